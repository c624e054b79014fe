#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <array>

class Datenbank;

// What the reports need of a class to know its teaching days.
struct KlassenDaten
{
    int ID = 0;
    QString Name;
    // Lessons per weekday, Sunday = 1 ... Saturday = 7 (Sunday always 0); index 0 unused.
    std::array<int, 8> WochenStunden{};
    QDate ErsterSchultag;
    QDate LetzterSchultag;
    QString Periode;             // lesson counts per day, each followed by ";", weeks starting Monday
    QMap<QDate, int> Einzelplan; // the individual plan: lessons per date
};

// Sunday = 1 ... Saturday = 7.
int WochentagNummer(const QDate& tag);

// The class's row; a missing first school day counts as today, a missing last one as
// today + 15 days. An unknown class gives an ID of 0.
KlassenDaten KlassenDatenLaden(Datenbank& db, int klassenID, const QDate& heute);

// The lesson counts from the first school day on, repeating: the individual plan day by day,
// else the period (or the weekly hours) turned to start at the first school day's weekday.
QString TagesMusterBilden(const KlassenDaten& klasse);

// A class's teaching days: the day pattern and the lessons of each date.
class KlassenTag
{
public:
    KlassenTag() = default;
    explicit KlassenTag(KlassenDaten daten);

    const KlassenDaten& daten() const { return m_daten; }
    // The class data read again; the day pattern stays.
    void datenErsetzen(KlassenDaten daten) { m_daten = std::move(daten); }
    const QString& TagesMuster() const { return m_muster; }

    // The pattern's entry for a day from the first school day on, also past the last one.
    int MusterEintrag(const QDate& tag) const;
    // The lessons of a date inside the school period, 0 outside it.
    int StundenAmTag(const QDate& tag) const;
    // The first day on or after the given one (and not before the first school day) whose
    // pattern entry has lessons; invalid when the pattern has none.
    QDate NaechsterUnterrichtstag(const QDate& ab) const;
    bool imZeitraum(const QDate& tag) const;

private:
    KlassenDaten m_daten;
    QString m_muster;
    QList<int> m_eintraege;
    bool m_mitUnterricht = false;
};

// The lessons the student's main class has on that weekday, less the lessons that events of
// the class or the whole school cut on that date (45 minutes a lesson, halves to even).
int UnterrichtsstundenAmTag(Datenbank& db, const QDate& tag, int schuelerID);

// The same count as UnterrichtsstundenAmTag for many days and students: reads the students'
// main-class weekday hours and all events once, so an evaluation over a whole stick does not
// query the database per day.
class UnterrichtsstundenRechner
{
public:
    explicit UnterrichtsstundenRechner(Datenbank& db);

    int Stunden(const QDate& tag, int schuelerID);

private:
    // An event as the days (Julian day numbers) whose start it covers.
    struct Ausfall
    {
        qint64 ErsterTag = 0;
        qint64 LetzterTag = 0;
        double Minuten = 0;
    };
    // Sunday = 1 ... Saturday = 7; index 0 unused.
    using Wochenstunden = std::array<int, 8>;

    int gekuerzteStunden(int klassenID, const QDate& tag);

    QHash<int, int> m_klasseDesSchuelers;
    QHash<int, Wochenstunden> m_klassenStunden;
    QHash<int, QList<Ausfall>> m_ausfaelle;    // by class, 0 for the whole school
    QHash<QPair<int, qint64>, int> m_gekuerzt; // (class, Julian day) -> lessons cut
};
