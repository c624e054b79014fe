#pragma once

#include "domain/ausfalldaten.h"
#include "domain/klassentag.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class Programm;
class Zeichenflaeche;
struct Seite;

// The lesson cancellations of one class over the period ZeitraumVon ... ZeitraumBis: one
// ruled page, continued on further pages when the entries do not fit.
class Ausfallbericht
{
public:
    Ausfallbericht(Programm& programm, int klassenID);

    // The class and its day pattern.
    void datenLaden();
    // Entries and summary of the period, read again.
    void berechnen();

    const QList<AusfallEintrag>& eintraege() const { return m_eintraege; }
    const AusfallSumme& summe() const { return m_summe; }

    QString Titel() const;
    // "Montag: 6; Freitag: 4; ": the weekdays with lessons.
    QString Wochentage() const;
    // Heading and text of each summary row; the percent rows only when lessons were planned.
    QList<QStringList> Zusammenfassung() const;

    // Pages for the last computed entries on paper of this geometry; the split is the same
    // at every scale.
    int SeitenAnzahl(const Seite& seite) const;
    // Draws page nummer (kept within 1 ... SeitenAnzahl) of the last computed entries.
    void SeiteZeichnen(Zeichenflaeche& flaeche, const Seite& seite, int nummer) const;

private:
    struct Seitenplan;
    Seitenplan Planen(const Seite& seite) const;

    Programm& m_programm;
    int m_klassenID;
    KlassenTag m_klassenTag;
    QList<AusfallEintrag> m_eintraege;
    AusfallSumme m_summe;
};

// "0,0" in the system's decimal separator, without group separators.
QString Zehntel(double wert);
