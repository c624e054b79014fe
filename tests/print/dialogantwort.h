#pragma once

#include "bedienung.h"
#include "dialogs/frmdatumvonbis.h"

#include <QApplication>
#include <QDateEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

// Answers the period dialog: sets the start and, if given, the end date and takes them with OK.
inline void ZeitraumEingeben(frmDatumVonBis* dialog, const QDate& von, const QDate& bis = {})
{
    dialog->findChild<QDateEdit*>(QStringLiteral("DTPicker1(0)"))->setDate(von);
    if (bis.isValid())
        dialog->findChild<QDateEdit*>(QStringLiteral("DTPicker1(1)"))->setDate(bis);
    dialog->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
}
