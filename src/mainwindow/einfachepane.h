#pragma once

#include "mainwindow/datensatzpane.h"

#include <QList>

// The pane of a record that is text boxes only: a company, Picture1(2), a profession,
// Picture1(3), a subject, Picture1(4), or a teacher, Picture1(5). One labelled box per line.
class EinfachePane : public DatensatzPane
{
    Q_OBJECT
public:
    static EinfachePane* Betrieb(Programm& programm, QWidget* eltern);
    static EinfachePane* Beruf(Programm& programm, QWidget* eltern);
    static EinfachePane* Fach(Programm& programm, QWidget* eltern);
    static EinfachePane* Lehrer(Programm& programm, QWidget* eltern);

    bool speicherbar() const override;

private:
    // A text box txtDaten(index) for the field; one without a label joins the line before it
    // (postcode and town). The record is saved only with every required box filled.
    struct Feld
    {
        int index;
        QString name;
        QString beschriftung;
        bool pflicht = false;
    };
    EinfachePane(Programm& programm, int nummer, const QString& tabelle, const QList<Feld>& felder,
                 QWidget* eltern);

    QList<int> m_pflicht;
};
