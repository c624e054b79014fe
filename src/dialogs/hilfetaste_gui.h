#pragma once

#include <QObject>
#include <QString>
#include <functional>

class Aussenwelt;
class QWidget;

// F1 anywhere in a window opens the help topic of the window's keyword, before the
// focused control sees the key (the window's key preview). Owned by the window.
class HilfeTaste : public QObject
{
    Q_OBJECT
public:
    HilfeTaste(QWidget* fenster, Aussenwelt& welt, std::function<QString()> stichwort);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    QWidget* m_fenster;
    Aussenwelt& m_welt;
    std::function<QString()> m_stichwort;
};
