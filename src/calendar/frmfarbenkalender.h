#pragma once

#include "domain/kalenderfarben.h"

#include <QDialog>
#include <QList>

class JahresFenster;
class Programm;
class QLabel;
class QPushButton;

// Opens the colour dialog of a calendar window modally. Each chosen colour is drawn at once;
// closing keeps the colours as they were at the last save (or at opening).
void FarbenKalenderZeigen(Programm& programm, JahresFenster& kalender);

// "Kalenderfarben": the eleven colours of the year grid.
class frmFarbenKalender : public QDialog
{
    Q_OBJECT
public:
    frmFarbenKalender(Programm& programm, JahresFenster& kalender, QWidget* eltern = nullptr);

    void done(int ergebnis) override;

private:
    void aufbauen();
    void FarbeWaehlen(int slot);
    void FarbenMerken();
    void FarbeZeigen(int slot);

    Programm& m_programm;
    JahresFenster& m_kalender;
    KalenderFarben m_gemerkt;
    QList<QLabel*> Label1;
    QList<QPushButton*> Command1;
};
