/*
 * Turns stored events, holidays and birthdays into one-day entries for the year grid, keeps the
 * marking made by clicks, and reads, replaces and clears the lesson plans of classes. The loaders
 * for events and birthdays return new lists, while the holiday step appends to the list it is
 * given. TageMarkieren and MarkierteTage share one list layout, the anchor first and the marked
 * days after it. Nothing is remembered between calls: the state lies in the database or in the
 * caller's lists.
 */
#include "domain/kalendertage.h"

#include "domain/geburtstage.h"
#include "store/datenbank.h"
#include "store/sql.h"
#include "store/tabellen.h"

#include <QHash>
#include <QStringList>

namespace {

QDate Tag(const Datensatz& satz, const QString& feld)
{
    return satz.wert(feld).toDateTime().date();
}

// A stored birth date; Null and day 0 count as none.
QDate GeburtsDatum(const Datensatz& satz)
{
    return GespeicherterTag(satz.wert(QStringLiteral("Geburtsdatum")));
}

bool ZwischenDen(const QDate& tag, const QDate& erster, const QDate& letzter)
{
    return tag.isValid() && tag >= erster && tag <= letzter;
}

} // namespace

QList<TagesEintrag> EventTageLaden(Datenbank& db, const QDate& erster, const QDate& letzter, int klassenID,
                                   bool nurGanzeTage)
{
    QString bedingung =
        QStringLiteral("(KlassenID = 0 OR KlassenID = ?) AND DatumVon <= ? AND DatumBis >= ?");
    if (nurGanzeTage)
        bedingung += QStringLiteral(" AND AnfAnzahl = 0 AND EndAnzahl = 0");
    QList<TagesEintrag> eintraege;
    // The values are bound in the order of the question marks: letzter limits DatumVon and erster
    // limits DatumBis. This is an overlap test, so an event that began before the range is found
    // too.
    for (Datensatz satz = db.oeffnen(SqlWhere(Tabelle::Event) + bedingung, {klassenID, letzter, erster});
         !satz.eof(); satz.moveNext()) {
        const int id = satz.wert(QStringLiteral("ID")).toInt();
        const int klasse = WertOderStandard(satz.wert(QStringLiteral("KlassenID")), 0).toInt();
        const QDate bis = Tag(satz, QStringLiteral("DatumBis"));
        // Each day of the event gets an entry, also those outside the range: an event from 30
        // April to 2 May, loaded for May, yields 30 April as well. An invalid start or end yields
        // none.
        for (QDate tag = Tag(satz, QStringLiteral("DatumVon")); tag.isValid() && tag <= bis;
             tag = tag.addDays(1))
            eintraege.append({id, tag, klasse});
    }
    return eintraege;
}

void FeiertageAnfuegen(QList<TagesEintrag>& eintraege, const QDate& erster, const QDate& letzter,
                       const std::function<double(const QDate&)>& feiertagsWertung)
{
    for (QDate tag = erster; tag <= letzter; tag = tag.addDays(1)) {
        if (tag.dayOfWeek() != Qt::Sunday && feiertagsWertung(tag) != 0)
            eintraege.append({-1, tag, 0});
    }
}

QList<TagesEintrag> GeburtstageLaden(Datenbank& db, const QDate& erster, const QDate& letzter)
{
    QList<TagesEintrag> eintraege;
    for (Datensatz satz =
             db.oeffnen(SqlWhere(Tabelle::Schueler) + QStringLiteral("Geburtsdatum <= ?"), {erster});
         !satz.eof(); satz.moveNext()) {
        const QDate geburt = GeburtsDatum(satz);
        if (!geburt.isValid())
            continue;
        // The range may cross New Year, so the first day's year is tried and then the last day's.
        // From 1 August 2024 to 31 July 2025, a birthday on 3 March gives 3 March 2024, which is
        // outside, then 3 March 2025, which is inside.
        QDate tag = GeburtstagImJahr(geburt, erster.year());
        if (!ZwischenDen(tag, erster, letzter))
            tag = GeburtstagImJahr(geburt, letzter.year());
        if (ZwischenDen(tag, erster, letzter))
            eintraege.append({satz.wert(QStringLiteral("ID")).toInt(), tag, 0});
    }
    return eintraege;
}

QString GeburtstagsNamen(Datenbank& db, const QDate& tag)
{
    QStringList namen;
    QHash<int, QString> klassen;
    for (Datensatz satz =
             db.oeffnen(SqlWhere(Tabelle::Schueler) + QStringLiteral("Geburtsdatum <= ?"), {tag});
         !satz.eof(); satz.moveNext()) {
        const QDate geburt = GeburtsDatum(satz);
        if (!geburt.isValid() || GeburtstagImJahr(geburt, tag.year()) != tag)
            continue;
        const int klasse = WertOderStandard(satz.wert(QStringLiteral("KlassenID")), 0).toInt();
        // Class names are kept for the length of the call, so students of the same class cost one
        // lookup.
        if (!klassen.contains(klasse))
            klassen.insert(klasse, db.BezeichnungLesen(Tabelle::Klasse, klasse));
        QString name =
            db.FeldLesen(satz, QStringLiteral("Vorname")) + u' ' + db.FeldLesen(satz, QStringLiteral("Name"));
        // A student without a class is named all the same.
        if (!klassen.value(klasse).isEmpty())
            name += u'(' + klassen.value(klasse) + u')';
        namen.append(name);
    }
    return namen.join(QStringLiteral("; "));
}

void TageMarkieren(QList<QDate>& eventDaten, const QDate& tag, Qt::KeyboardModifiers tasten)
{
    // Other modifier bits, such as the keypad flag, are dropped because the comparisons below need
    // an exact match.
    tasten &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    const bool anker = !eventDaten.isEmpty() && eventDaten.first().isValid();
    if (anker && tasten == Qt::ShiftModifier) {
        const QDate von = std::min(eventDaten.first(), tag);
        const QDate bis = std::max(eventDaten.first(), tag);
        // The clicked day becomes the new anchor, and the range follows in ascending order
        // whichever way it was drawn: anchor 5, click on 3 gives 3, 3, 4, 5.
        eventDaten = {tag};
        for (QDate d = von; d <= bis; d = d.addDays(1))
            eventDaten.append(d);
        return;
    }
    if (anker && tasten == Qt::ControlModifier) {
        // The search starts behind the anchor, so slot 0 stays in place even when its own day is
        // unmarked.
        const qsizetype stelle = eventDaten.indexOf(tag, 1);
        if (stelle > 0)
            eventDaten.removeAt(stelle);
        else
            eventDaten.append(tag);
        return;
    }
    // With an anchor, Alt or a combination of keys leaves the marking unchanged; without one, a
    // click with any keys starts a new marking.
    if (anker && tasten != Qt::NoModifier)
        return;
    eventDaten = {tag, tag};
}

QList<QDate> MarkierteTage(const QList<QDate>& eventDaten)
{
    return eventDaten.mid(1);
}

QList<PlanTag> UniversalPlanLesen(Datenbank& db, int klassenID)
{
    QList<PlanTag> plan;
    for (Datensatz satz = db.oeffnen(SqlID(Tabelle::UniversalStunden) + u'?', {klassenID}); !satz.eof();
         satz.moveNext())
        plan.append({Tag(satz, QStringLiteral("Datum")),
                     WertOderStandard(satz.wert(QStringLiteral("Stunden")), 0).toInt()});
    return plan;
}

void UniversalPlanSchreiben(Datenbank& db, int klassenID, const QList<PlanTag>& plan)
{
    Datenbank::Transaktion transaktion(db);
    db.execute(QStringLiteral("DELETE FROM ") + Tabelle::Voll(Tabelle::UniversalStunden) +
                   QStringLiteral(" WHERE ID = ?"),
               {klassenID});
    // The condition matches no row: the set is opened only to add to it. An empty plan therefore
    // just removes the old rows.
    Datensatz satz = db.oeffnen(SqlWhere(Tabelle::UniversalStunden) + QStringLiteral("0 = 1"));
    for (const PlanTag& tag : plan) {
        satz.addNew();
        satz.setzeWert(QStringLiteral("ID"), klassenID);
        satz.setzeWert(QStringLiteral("Datum"), tag.Datum);
        satz.setzeWert(QStringLiteral("Stunden"), tag.Stunden);
        satz.update();
    }
    transaktion.commit();
}

void VerwaisteUniversalPlaeneLoeschen(Datenbank& db)
{
    db.execute(QStringLiteral("DELETE FROM ") + Tabelle::Voll(Tabelle::UniversalStunden) +
               QStringLiteral(" WHERE ID NOT IN (SELECT ID FROM ") + Tabelle::Voll(Tabelle::Klasse) + u')');
}

QString StundenText(int stunden)
{
    return QString::number(stunden) + (stunden > 1 ? QStringLiteral(" Stunden") : QStringLiteral(" Stunde"));
}

bool IndividuellerPlanMoeglich(const QString& klassenName, const QDate& ersterSchultag,
                               const QDate& letzterSchultag, const QString& wochenanzahl)
{
    // The number of weeks is compared as text, so "00" or an empty field does not count as zero.
    return !klassenName.trimmed().isEmpty() && letzterSchultag > ersterSchultag &&
           wochenanzahl == QStringLiteral("0");
}
