#pragma once

#include "calendar/frmdatumvonbis.h"

#include <QApplication>
#include <QDateEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

// Runs the handler once a widget of the kind is the active modal window or popup.
template <typename T> void Sobald(QObject* kontext, std::function<void(T*)> handler)
{
    auto* timer = new QTimer(kontext);
    QObject::connect(timer, &QTimer::timeout, kontext, [timer, handler] {
        QWidget* aktiv = QApplication::activePopupWidget();
        if (!aktiv)
            aktiv = QApplication::activeModalWidget();
        if (T* gefunden = qobject_cast<T*>(aktiv)) {
            timer->stop();
            timer->deleteLater();
            handler(gefunden);
        }
    });
    timer->start(10);
}

// Answers the period dialog: sets the start and, if given, the end date and takes them with OK.
inline void ZeitraumEingeben(frmDatumVonBis* dialog, const QDate& von, const QDate& bis = {})
{
    dialog->findChild<QDateEdit*>(QStringLiteral("DTPicker1(0)"))->setDate(von);
    if (bis.isValid())
        dialog->findChild<QDateEdit*>(QStringLiteral("DTPicker1(1)"))->setDate(bis);
    dialog->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
}
