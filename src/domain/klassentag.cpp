/*
 * Works out how many lessons fall on a date, in two separate ways. For a class, its row and
 * individual plan become a repeating list of counts that begins at the first school day, and
 * KlassenTag indexes that list by the distance in days. For a student, the main class's weekday
 * hours are reduced by the minutes that events cut. UnterrichtsstundenAmTag queries this on each
 * call, while UnterrichtsstundenRechner loads it once and remembers the cuts per class and day;
 * both must keep the same rules for events and rounding.
 */
#include "domain/klassentag.h"

#include "domain/unterrichtsausfall.h"
#include "store/datenbank.h"
#include "store/sql.h"
#include "store/tabellen.h"

#include <QDateTime>
#include <QStringList>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The order carries meaning: the entry at index i is the weekday number i + 2, so Monday must stay
// first.
const QStringList WochentagsFelder = {u"MO"_s, u"DI"_s, u"MI"_s, u"DO"_s, u"FR"_s, u"SA"_s};

QDate Tag(const QVariant& wert)
{
    return wert.toDateTime().date();
}

// Skipping empty parts keeps the closing ";" from adding an entry: "6;0;" gives two entries, not
// three.
QStringList Eintraege(const QString& muster)
{
    return muster.split(u';', Qt::SkipEmptyParts);
}

QString Verbunden(const QStringList& eintraege)
{
    QString text;
    for (const QString& eintrag : eintraege)
        text += eintrag + u';';
    return text;
}

// Writes one entry per calendar day of the school period, 0 for a day the plan does not name:
// three days with 4 lessons on the second give "0;4;0;". A last day before the first gives an
// empty pattern.
QString EinzelplanMuster(const KlassenDaten& klasse)
{
    QString muster;
    for (QDate tag = klasse.ErsterSchultag; tag <= klasse.LetzterSchultag; tag = tag.addDays(1))
        muster += QString::number(klasse.Einzelplan.value(tag, 0)) + u';';
    return muster;
}

// Turns a pattern that starts on Monday so that it starts on the given weekday.
QString Gedreht(const QString& muster, int wochentag)
{
    QStringList eintraege = Eintraege(muster);
    if (eintraege.isEmpty())
        return muster;
    if (wochentag == 1) {
        // Sunday: the week's last entry goes, a free Sunday comes first.
        eintraege.removeLast();
        eintraege.prepend(u"0"_s);
    } else {
        // Each step moves one day from the front to the end. A Wednesday start (4) moves two:
        // "1;2;3;4;5;6;0;" becomes "3;4;5;6;0;1;2;".
        for (int i = 2; i < wochentag && !eintraege.isEmpty(); ++i)
            eintraege.append(eintraege.takeFirst());
    }
    return Verbunden(eintraege);
}

// The weekday hours MO ... SA of a class row, Sunday (and index 0) 0.
std::array<int, 8> WochenstundenLesen(const Datensatz& klasse)
{
    std::array<int, 8> stunden{};
    for (int i = 0; i < WochentagsFelder.size(); ++i)
        stunden[i + 2] = klasse.wert(WochentagsFelder.at(i)).toInt();
    return stunden;
}

// The minutes an event cuts: each amount in lessons of 45 minutes or in minutes, Null as 0.
double AusfallMinuten(const Datensatz& event)
{
    const double anf = event.wert(u"AnfAnzahl"_s).toDouble();
    const double end = event.wert(u"EndAnzahl"_s).toDouble();
    // Start and end have their own unit: 2 lessons at the start and 30 minutes at the end make 90
    // + 30 = 120 minutes.
    return (event.wert(u"AnfStd"_s).toInt() == 1 ? anf * 45 : anf) +
           (event.wert(u"EndStd"_s).toInt() == 1 ? end * 45 : end);
}

} // namespace

// Qt counts Monday as 1 and Sunday as 7, so the remainder turns Sunday into 0 + 1 = 1 and Saturday
// into 6 + 1 = 7.
int WochentagNummer(const QDate& tag)
{
    return tag.dayOfWeek() % 7 + 1;
}

KlassenDaten KlassenDatenLaden(Datenbank& db, int klassenID, const QDate& heute)
{
    KlassenDaten klasse;
    // Set before the row is read, so these dates hold both for an unknown class and for a row
    // whose date fields are null.
    klasse.ErsterSchultag = heute;
    klasse.LetzterSchultag = heute.addDays(15);
    Datensatz satz = db.oeffnen(SqlID(Tabelle::Klasse) + u'?', {klassenID});
    if (satz.eof())
        return klasse;
    klasse.ID = klassenID;
    klasse.Name = db.FeldLesen(satz, u"Name"_s);
    klasse.WochenStunden = WochenstundenLesen(satz);
    if (!satz.istNull(u"ErsterSchultag"_s))
        klasse.ErsterSchultag = Tag(satz.wert(u"ErsterSchultag"_s));
    if (!satz.istNull(u"LetzterSchultag"_s))
        klasse.LetzterSchultag = Tag(satz.wert(u"LetzterSchultag"_s));
    // A row without this field leaves the period empty, and the plan or the weekly hours then
    // decide the pattern.
    if (satz.feldIndex(u"Periode"_s) >= 0)
        klasse.Periode = satz.wert(u"Periode"_s).toString();

    Datensatz plan = db.oeffnen(SqlWhere(Tabelle::UniversalStunden) + u"ID = ?"_s, {klassenID});
    for (; !plan.eof(); plan.moveNext())
        klasse.Einzelplan.insert(Tag(plan.wert(u"Datum"_s)), plan.wert(u"Stunden"_s).toInt());
    return klasse;
}

QString TagesMusterBilden(const KlassenDaten& klasse)
{
    QString periode = klasse.Periode;
    // Hyphens carry no count; a period made up of nothing else counts as empty and falls through
    // to the other sources.
    periode.remove(u'-');
    periode = periode.trimmed();
    // The plan's pattern is returned unturned, because it already begins at the first school day;
    // the two weekly forms below begin on Monday.
    if (periode.isEmpty() && !klasse.Einzelplan.isEmpty())
        return EinzelplanMuster(klasse);
    if (periode.isEmpty()) {
        for (int wochentag = 2; wochentag <= 7; ++wochentag)
            periode += QString::number(klasse.WochenStunden[wochentag]) + u';';
        // The free Sunday completes seven entries, without which the repetition would drift
        // against the weekdays.
        periode += u"0;"_s;
    }
    return Gedreht(periode, WochentagNummer(klasse.ErsterSchultag));
}

// The members are initialised in the order of their declaration, so m_daten is filled before the
// pattern is built from it; m_daten must stay declared ahead of m_muster.
KlassenTag::KlassenTag(KlassenDaten daten) : m_daten(std::move(daten)), m_muster(TagesMusterBilden(m_daten))
{
    for (const QString& eintrag : Eintraege(m_muster))
        m_eintraege.append(int(FuehrendeZahl(eintrag)));
    m_mitUnterricht = std::any_of(m_eintraege.begin(), m_eintraege.end(), [](int n) { return n > 0; });
}

// The distance to the first school day, modulo the pattern length, picks the entry: with 7
// entries, the day 8 days after the first one takes entry 1. The check for earlier days keeps the
// index from going negative.
int KlassenTag::MusterEintrag(const QDate& tag) const
{
    if (m_eintraege.isEmpty() || tag < m_daten.ErsterSchultag)
        return 0;
    return m_eintraege.at(m_daten.ErsterSchultag.daysTo(tag) % m_eintraege.size());
}

int KlassenTag::StundenAmTag(const QDate& tag) const
{
    return imZeitraum(tag) ? MusterEintrag(tag) : 0;
}

bool KlassenTag::imZeitraum(const QDate& tag) const
{
    return tag >= m_daten.ErsterSchultag && tag <= m_daten.LetzterSchultag;
}

QDate KlassenTag::NaechsterUnterrichtstag(const QDate& ab) const
{
    // Without this check a pattern of zeros would keep the loop below running for ever. With one
    // positive entry the loop ends within one length of the pattern, possibly on a day past the
    // last school day.
    if (!m_mitUnterricht)
        return {};
    QDate tag = std::max(ab, m_daten.ErsterSchultag);
    while (MusterEintrag(tag) <= 0)
        tag = tag.addDays(1);
    return tag;
}

int UnterrichtsstundenAmTag(Datenbank& db, const QDate& tag, int schuelerID)
{
    Datensatz schueler = db.oeffnen(u"SELECT t_Klasse.ID AS KlasseID, t_Klasse.MO, t_Klasse.DI, t_Klasse.MI, "
                                    "t_Klasse.DO, t_Klasse.FR, t_Klasse.SA FROM t_Schüler, t_Klasse "
                                    "WHERE t_Schüler.KlassenID = t_Klasse.ID AND t_Schüler.ID = ?"_s,
                                    {schuelerID});
    if (schueler.eof())
        return 0;
    const int klasse = schueler.wert(u"KlasseID"_s).toInt();
    const int stunden = WochenstundenLesen(schueler)[WochentagNummer(tag)];

    Datensatz events = db.oeffnen(
        SqlWhere(Tabelle::Event) + u"(KlassenID = 0 OR KlassenID = ?) AND DatumVon <= ? AND DatumBis >= ?"_s,
        {klasse, tag, tag});
    double minuten = 0;
    for (; !events.eof(); events.moveNext())
        minuten += AusfallMinuten(events);
    // The minutes of all events are added first and rounded once: two cuts of 30 minutes are 60 /
    // 45 = 1.33, so one lesson goes, where rounding each would take two.
    return stunden - RundenGerade(minuten / 45.0);
}

// Takes a snapshot: changes made to classes, students or events afterwards do not reach this
// object. Events with a null class or date are left out, as the comparisons in
// UnterrichtsstundenAmTag cannot match them either.
UnterrichtsstundenRechner::UnterrichtsstundenRechner(Datenbank& db)
{
    Datensatz schueler =
        db.oeffnen(u"SELECT t_Schüler.ID AS SchuelerID, t_Klasse.ID AS KlasseID, t_Klasse.MO, "
                   "t_Klasse.DI, t_Klasse.MI, t_Klasse.DO, t_Klasse.FR, t_Klasse.SA "
                   "FROM t_Schüler, t_Klasse WHERE t_Schüler.KlassenID = t_Klasse.ID"_s);
    for (; !schueler.eof(); schueler.moveNext()) {
        const int klasse = schueler.wert(u"KlasseID"_s).toInt();
        m_klasseDesSchuelers.insert(schueler.wert(u"SchuelerID"_s).toInt(), klasse);
        // Students of one class repeat its hours in the join, so the first such row is enough.
        if (!m_klassenStunden.contains(klasse))
            m_klassenStunden.insert(klasse, WochenstundenLesen(schueler));
    }

    Datensatz events =
        db.oeffnen(u"SELECT KlassenID, DatumVon, DatumBis, AnfStd, AnfAnzahl, EndStd, EndAnzahl "
                   "FROM t_Event WHERE KlassenID IS NOT NULL AND DatumVon IS NOT NULL "
                   "AND DatumBis IS NOT NULL"_s);
    for (; !events.eof(); events.moveNext()) {
        const QDateTime von = events.wert(u"DatumVon"_s).toDateTime();
        const QDateTime bis = events.wert(u"DatumBis"_s).toDateTime();
        if (!von.isValid() || !bis.isValid())
            continue;
        // The query compares with the day's start: an event from noon on covers the next day.
        const QDate erster = von.time() == QTime(0, 0) ? von.date() : von.date().addDays(1);
        // The end needs no shift, since any time on the last day is at or after that day's start.
        // An event from the 10th at noon to the 12th at 8:00 covers the 11th and the 12th.
        m_ausfaelle[events.wert(u"KlassenID"_s).toInt()].append(
            {erster.toJulianDay(), bis.date().toJulianDay(), AusfallMinuten(events)});
    }
}

int UnterrichtsstundenRechner::Stunden(const QDate& tag, int schuelerID)
{
    const auto klasse = m_klasseDesSchuelers.constFind(schuelerID);
    if (klasse == m_klasseDesSchuelers.constEnd())
        return 0;
    return m_klassenStunden.value(*klasse)[WochentagNummer(tag)] - gekuerzteStunden(*klasse, tag);
}

// The first question for a class and day adds up the events and stores the rounded result; later
// ones, also for other students of the class, are answered from m_gekuerzt.
int UnterrichtsstundenRechner::gekuerzteStunden(int klassenID, const QDate& tag)
{
    const QPair<int, qint64> schluessel(klassenID, tag.toJulianDay());
    const auto bekannt = m_gekuerzt.constFind(schluessel);
    if (bekannt != m_gekuerzt.constEnd())
        return *bekannt;
    const qint64 tagNummer = tag.toJulianDay();
    double minuten = 0;
    for (int klasse : {0, klassenID}) {
        for (const Ausfall& ausfall : m_ausfaelle.value(klasse)) {
            if (ausfall.ErsterTag <= tagNummer && ausfall.LetzterTag >= tagNummer)
                minuten += ausfall.Minuten;
        }
        // For class 0 both rounds of the loop would read the same list and count the events for
        // the whole school twice.
        if (klassenID == 0)
            break;
    }
    const int gekuerzt = RundenGerade(minuten / 45.0);
    m_gekuerzt.insert(schluessel, gekuerzt);
    return gekuerzt;
}
