#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Datenbank;
class Programm;

// One entry of t_Event as the event dialog edits it: a day or run of days without (full)
// lessons for all classes (KlassenID 0) or for one class.
struct Unterrichtsausfall
{
    int ID = 0;
    QString Name;
    int KlassenID = 0;
    QDate DatumVon;
    QDate DatumBis;
    QString Text;
    bool AnfStd = true; // unit of AnfAnzahl: lessons of 45 minutes, else minutes
    double AnfAnzahl = 0;
    bool EndStd = true;
    double EndAnzahl = 0;
};

// The marked days (slots 1 ... of EventDaten; slot 0 is the anchor) as runs of consecutive
// days, each "dd.MM.yyyy - dd.MM.yyyy"; a single day gives the same date twice.
QStringList ZeitraeumeBilden(const QList<QDate>& eventDaten);
// First and last day of such a line; invalid dates when the line is no range.
QPair<QDate, QDate> ZeitraumAusZeile(const QString& zeile);

// Rounds to the nearest whole number, halves to the even neighbour.
int RundenGerade(double wert);
// The lessons an entry costs: the late start (in lessons, rounded) plus the early end.
int AusfallStunden(double anfAnzahl, bool anfStd, double endAnzahl, bool endStd);

// More lessons than this in one entry are unusual enough to be confirmed by the user.
constexpr int StundenOhneRueckfrage = 8;
// The lessons the class has on the weekday of tag; none when the class is not stored.
std::optional<int> UnterrichtAmTag(Datenbank& db, int klassenID, const QDate& tag);

// The entry of all classes or of the given class that covers the day; the first one found.
std::optional<Unterrichtsausfall> EventZumTag(Datenbank& db, const QDate& tag, int klassenID);
// The entries of the class in ID order; with mitSchulweiten also those of all classes.
QList<Unterrichtsausfall> EventsDerKlasse(Datenbank& db, int klassenID, bool mitSchulweiten);
// The entries of all classes that cover a day of the period von ... bis.
QList<Unterrichtsausfall> SchulweiteEvents(Datenbank& db, const QDate& von, const QDate& bis);
// Appends one row per date range, all with the same texts and amounts, each logged as new.
// Gives the IDs written.
QList<int> EventsAnlegen(Programm& programm, const Unterrichtsausfall& vorlage,
                         const QStringList& zeitraeume);
// Changes name, text and amounts of the stored entry (old values logged); dates and class stay.
void EventAendern(Programm& programm, const Unterrichtsausfall& eintrag);
// Deletes the entry after logging it.
void EventLoeschen(Programm& programm, int id);
// The decoded name of an entry, the empty text when there is none.
QString EventName(Datenbank& db, int id);
