#pragma once

#include <QDate>
#include <QList>
#include <QString>

class Datenbank;
class KlassenTag;
class Programm;
struct KlassenDaten;

// A day on which an event of the class cancelled lessons.
struct AusfallEintrag
{
    QDate Datum;
    QString Name;
    QString Text;
    int Minuten = 0;
};

// The lessons of the period in minutes, and the teaching days the whole school was free or
// a holiday fell on.
struct AusfallSumme
{
    int Geplant = 0;
    int Ausgefallen = 0;
    int FreieTage = 0;

    int Stattgefunden() const { return Geplant - Ausgefallen; }
};

// One entry per day of the period von ... bis on which an event of the class (not of the
// whole school) falls on one of the class's teaching days, sorted by date; entries of one day
// in the order of the events' IDs. An event with a late start or an early end costs those
// minutes, else the day's lessons. Nothing without a whole period.
QList<AusfallEintrag> AusfallEintraegeLesen(Datenbank& db, const KlassenTag& klasse, const QDate& von,
                                            const QDate& bis);

// The cancelled minutes of the entries; each day of the period with lessons in the class's
// week is either free (a school-wide event or a holiday) or planned with those lessons.
AusfallSumme AusfallSummeBilden(Programm& programm, const KlassenDaten& klasse,
                                const QList<AusfallEintrag>& eintraege, const QDate& von, const QDate& bis);
