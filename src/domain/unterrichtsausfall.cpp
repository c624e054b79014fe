/*
 * Turns marked calendar days into date ranges, works out how many lessons an absence costs, and
 * reads and writes the entries of the event table. Ranges travel as text lines: ZeitraeumeBilden
 * writes them and EventsAnlegen takes them apart again through ZeitraumAusZeile, so both sides
 * depend on the same date format. Creating, changing and deleting each run in one transaction and
 * make their log entry before they touch the row.
 */
#include "domain/unterrichtsausfall.h"

#include "domain/programm.h"
#include "store/datenbank.h"
#include "store/sql.h"
#include "store/tabellen.h"

#include <QPair>
#include <algorithm>
#include <cmath>

namespace {

const QString DatumsFormat = QStringLiteral("dd.MM.yyyy");
const QString Trenner = QStringLiteral(" - ");

QString Zeile(const QDate& von, const QDate& bis)
{
    return von.toString(DatumsFormat) + Trenner + bis.toString(DatumsFormat);
}

double Zahl(const Datensatz& satz, const QString& feld)
{
    return WertOderStandard(satz.wert(feld), 0).toDouble();
}

Unterrichtsausfall EventLesen(Datenbank& db, const Datensatz& satz)
{
    Unterrichtsausfall e;
    e.ID = int(Zahl(satz, QStringLiteral("ID")));
    e.Name = db.FeldLesen(satz, QStringLiteral("Name"));
    e.KlassenID = int(Zahl(satz, QStringLiteral("KlassenID")));
    // The stored value carries a time; just its day is kept.
    e.DatumVon = satz.wert(QStringLiteral("DatumVon")).toDateTime().date();
    e.DatumBis = satz.wert(QStringLiteral("DatumBis")).toDateTime().date();
    e.Text = db.FeldLesen(satz, QStringLiteral("Text"));
    // Whatever differs from 0 counts as true, so a stored -1 reads the same as the 1 written by
    // TexteUndMengenSchreiben.
    e.AnfStd = Zahl(satz, QStringLiteral("AnfStd")) != 0;
    e.AnfAnzahl = Zahl(satz, QStringLiteral("AnfAnzahl"));
    e.EndStd = Zahl(satz, QStringLiteral("EndStd")) != 0;
    e.EndAnzahl = Zahl(satz, QStringLiteral("EndAnzahl"));
    return e;
}

QList<Unterrichtsausfall> EventsLesen(Datenbank& db, Datensatz satz)
{
    QList<Unterrichtsausfall> events;
    for (; !satz.eof(); satz.moveNext())
        events.append(EventLesen(db, satz));
    return events;
}

// Leaves ID, class and dates alone, so EventAendern can use it on a stored row while EventsAnlegen
// sets those fields itself. The caller opens the row with addNew or edit beforehand and finishes
// with update.
void TexteUndMengenSchreiben(Datenbank& db, Datensatz& satz, const Unterrichtsausfall& e)
{
    satz.setzeWert(QStringLiteral("Name"), db.FeldKodieren(e.Name));
    satz.setzeWert(QStringLiteral("Text"), e.Text);
    satz.setzeWert(QStringLiteral("AnfStd"), e.AnfStd ? 1 : 0);
    satz.setzeWert(QStringLiteral("AnfAnzahl"), e.AnfAnzahl);
    satz.setzeWert(QStringLiteral("EndStd"), e.EndStd ? 1 : 0);
    satz.setzeWert(QStringLiteral("EndAnzahl"), e.EndAnzahl);
}

// The class's lessons on the weekday of the day; Sunday has none.
int KlassenStunden(const Datensatz& klasse, const QDate& tag)
{
    static const QStringList Felder = {QStringLiteral("MO"), QStringLiteral("DI"), QStringLiteral("MI"),
                                       QStringLiteral("DO"), QStringLiteral("FR"), QStringLiteral("SA")};
    // Qt counts Monday as 1 and Sunday as 7 and gives 0 for an invalid date, so 0 and 7 both end
    // in no lessons. Wednesday is 3 and reads Felder.at(2), "MI".
    const int wochentag = tag.dayOfWeek();
    return wochentag >= 1 && wochentag <= 6 ? int(Zahl(klasse, Felder.at(wochentag - 1))) : 0;
}

} // namespace

QStringList ZeitraeumeBilden(const QList<QDate>& eventDaten)
{
    QList<QDate> tage = eventDaten.mid(1);
    // Invalid dates must go before the runs are built, because daysTo gives 0 for them and would
    // join them to a neighbour.
    tage.removeAll(QDate());
    std::sort(tage.begin(), tage.end());
    QStringList zeilen;
    for (qsizetype i = 0; i < tage.size();) {
        qsizetype ende = i;
        // A distance of 0 also continues the run, so a day marked twice neither splits nor repeats
        // it: the 3rd, 4th, 4th and 7th of a month give two lines, 3rd to 4th and 7th to 7th.
        while (ende + 1 < tage.size() && tage.at(ende).daysTo(tage.at(ende + 1)) <= 1)
            ++ende;
        zeilen.append(Zeile(tage.at(i), tage.at(ende)));
        i = ende + 1;
    }
    return zeilen;
}

QPair<QDate, QDate> ZeitraumAusZeile(const QString& zeile)
{
    // A date in DatumsFormat is ten characters long, so the two ends of the line are enough and
    // the separator between them is not looked at.
    return {QDate::fromString(zeile.left(10), DatumsFormat),
            QDate::fromString(zeile.right(10), DatumsFormat)};
}

// Gives 2 for 2.5 and 4 for 3.5, where std::round would give 3 and 4.
int RundenGerade(double wert)
{
    // The default rounding mode of the floating-point unit is to nearest, ties to even.
    return int(std::nearbyint(wert));
}

int AusfallStunden(double anfAnzahl, bool anfStd, double endAnzahl, bool endStd)
{
    // The start is rounded by itself before the end is added, which can change the result: 70
    // minutes at both ends give 1.56, rounded to 2, then 2 + 1.56 = 3.56, rounded to 4, while the
    // plain sum of 3.11 would give 3.
    const int anfang = RundenGerade(anfStd ? anfAnzahl : anfAnzahl / 45.0);
    return RundenGerade(anfang + (endStd ? endAnzahl : endAnzahl / 45.0));
}

std::optional<int> UnterrichtAmTag(Datenbank& db, int klassenID, const QDate& tag)
{
    const Datensatz klasse = db.oeffnen(SqlID(Tabelle::Klasse) + u'?', {klassenID});
    // An unknown class must stay distinguishable from a class without lessons on that day, which
    // gives 0.
    if (klasse.eof())
        return std::nullopt;
    return KlassenStunden(klasse, tag);
}

std::optional<Unterrichtsausfall> EventZumTag(Datenbank& db, const QDate& tag, int klassenID)
{
    // There is no ORDER BY, so when several entries cover the day, the database decides which
    // comes first.
    const Datensatz satz =
        db.oeffnen(SqlWhere(Tabelle::Event) + QStringLiteral("DatumVon <= ? AND DatumBis >= ? AND "
                                                             "(KlassenID = 0 OR KlassenID = ?)"),
                   {tag, tag, klassenID});
    if (satz.eof())
        return std::nullopt;
    return EventLesen(db, satz);
}

QList<Unterrichtsausfall> EventsDerKlasse(Datenbank& db, int klassenID, bool mitSchulweiten)
{
    // ORDER BY applies to the whole condition, so with mitSchulweiten the school-wide entries are
    // mixed in by ID and do not form a block of their own.
    const QString bedingung = mitSchulweiten ? QStringLiteral("KlassenID = 0 OR KlassenID = ? ORDER BY ID")
                                             : QStringLiteral("KlassenID = ? ORDER BY ID");
    return EventsLesen(db, db.oeffnen(SqlWhere(Tabelle::Event) + bedingung, {klassenID}));
}

QList<Unterrichtsausfall> SchulweiteEvents(Datenbank& db, const QDate& von, const QDate& bis)
{
    // The stored dates carry a time: a start before the day after the period lies in it.
    return EventsLesen(db, db.oeffnen(SqlWhere(Tabelle::Event) +
                                          QStringLiteral("KlassenID = 0 AND DatumVon < ? AND DatumBis >= ?"),
                                      {bis.addDays(1), von}));
}

QList<int> EventsAnlegen(Programm& programm, const Unterrichtsausfall& vorlage, const QStringList& zeitraeume)
{
    Datenbank& db = programm.db;
    QList<int> ids;
    Datenbank::Transaktion transaktion(db);
    // The condition is never true: the record set starts empty and serves just to append rows.
    Datensatz satz = db.oeffnen(SqlWhere(Tabelle::Event) + QStringLiteral("0 = 1"));
    for (const QString& zeile : zeitraeume) {
        // The lines are not checked here; they must have the form that ZeitraeumeBilden gives.
        const auto [von, bis] = ZeitraumAusZeile(zeile);
        // The ID is asked for inside the loop, after the previous row has been written by update,
        // so that row already counts.
        const int id = db.NaechsteID(Tabelle::Event);
        programm.log.LogNeu(id, Tabelle::Event);
        satz.addNew();
        satz.setzeWert(QStringLiteral("ID"), id);
        satz.setzeWert(QStringLiteral("KlassenID"), vorlage.KlassenID);
        satz.setzeWert(QStringLiteral("DatumVon"), von);
        satz.setzeWert(QStringLiteral("DatumBis"), bis);
        TexteUndMengenSchreiben(db, satz, vorlage);
        satz.update();
        ids.append(id);
    }
    transaktion.commit();
    return ids;
}

void EventAendern(Programm& programm, const Unterrichtsausfall& eintrag)
{
    Datenbank& db = programm.db;
    Datenbank::Transaktion transaktion(db);
    Datensatz satz = db.oeffnen(SqlID(Tabelle::Event) + u'?', {eintrag.ID});
    // When the entry no longer exists, the method ends without a log entry and without a commit.
    if (satz.eof())
        return;
    // The log is handed the record while it still holds the old values, so this has to come before
    // edit.
    programm.log.LogAenderung(eintrag.ID, Tabelle::Event, satz);
    satz.edit();
    TexteUndMengenSchreiben(db, satz, eintrag);
    satz.update();
    transaktion.commit();
}

void EventLoeschen(Programm& programm, int id)
{
    Datenbank& db = programm.db;
    Datenbank::Transaktion transaktion(db);
    Datensatz satz = db.oeffnen(SqlID(Tabelle::Event) + u'?', {id});
    if (satz.eof())
        return;
    // Must precede remove, since the log takes the row's values from satz.
    programm.log.LogLoeschen(id, Tabelle::Event, satz);
    satz.remove();
    transaktion.commit();
}

QString EventName(Datenbank& db, int id)
{
    const Datensatz satz = db.oeffnen(SqlID(Tabelle::Event) + u'?', {id});
    return satz.eof() ? QString() : db.FeldLesen(satz, QStringLiteral("Name"));
}
