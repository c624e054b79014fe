/*
 * Catches F1 through an event filter on the whole application, so it sees the keys of other
 * windows too and has to pick out its own.
 */
#include "dialogs/hilfetaste_gui.h"

#include "basis/aussenwelt.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

HilfeTaste::HilfeTaste(QWidget* fenster, Aussenwelt& welt, std::function<QString()> stichwort)
    : QObject(fenster), m_fenster(fenster), m_welt(welt), m_stichwort(std::move(stichwort))
{
    qApp->installEventFilter(this);
}

bool HilfeTaste::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (ereignis->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(ereignis)->key() != Qt::Key_F1)
        return false;
    const auto* widget = qobject_cast<const QWidget*>(objekt);
    // Widgets of another window, such as a dialog opened on top, keep their F1.
    if (!widget || widget->window() != m_fenster)
        return false;
    m_welt.hilfeZeigen(Aussenwelt::Hilfe::Stichwort, m_stichwort());
    return true;
}
