/*
 * Works out the public holidays of the configured state from rules in the database and answers
 * what weight and name a given day has. A rule holds a formula, a span of years and a list of
 * states. The engine FeierTage keeps the parsed rules of its state and the dates of one year, and
 * fills both when a day is first asked for. Functions here that save or delete a rule reset it
 * afterwards, so the next question reads the table again. The rest edits the state lists and puts
 * the standard rules in place at start.
 */
#include "domain/feiertage.h"

#include "domain/einstellungen.h"
#include "domain/programm.h"
#include "store/profile.h"
#include "store/sql.h"
#include "store/tabellen.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// Compared without regard to case. Its length is also used to cut off the distance that follows,
// as in "#Ostern-48".
const QString OsternWort = QStringLiteral("#Ostern");
const QString BussUndBettagWort = QStringLiteral("#BB");

// Gauss's rule with the constants M and N of the centuries 1700 to 2199.
QDate osternNachTabelle(int jahr)
{
    const int a = jahr % 19;
    const int b = jahr % 4;
    const int c = jahr % 7;
    int m = 0;
    int n = 0;
    // The steps build on each other, so their order matters: 1850 ends with 23 and 4, 1950 with 24
    // and 5, 2150 with 24 and 6.
    if (jahr >= 1700) {
        m = 23;
        n = 3;
    }
    if (jahr >= 1800)
        n = 4;
    if (jahr >= 1900) {
        m = 24;
        n = 5;
    }
    if (jahr >= 2100)
        n = 6;
    // For 2024: a = 10, b = 0, c = 1, so d = 214 % 30 = 4, e = 33 % 7 = 5 and s = 9, which gives
    // 31 March.
    const int d = (19 * a + m) % 30;
    const int e = (2 * b + 4 * c + 6 * d + n) % 7;
    const int s = d + e;
    if (s + 22 < 32)
        return QDate(jahr, 3, s + 22);
    // March has 31 days, so s + 22 becomes s - 9 in April. Two exceptions move the date a week
    // earlier: 1981 gives 26 and becomes 19 April; 1954 gives 25 with d = 28 and a = 16 and
    // becomes 18 April.
    int tag = s - 9;
    if (tag == 26)
        tag = 19;
    else if (tag == 25 && d == 28 && a > 10)
        tag = 18;
    return QDate(jahr, 4, tag);
}

// The anonymous Gregorian algorithm; valid for every Gregorian year.
QDate osternGregorianisch(int jahr)
{
    const int a = jahr % 19;
    const int b = jahr / 100;
    const int c = jahr % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    // Month and day come from the same sum, as quotient and remainder by 31. For 2200, h = 10, l =
    // 5 and m = 0 give 129, so month 4 and day 5 + 1 = 6.
    const int monat = (h + l - 7 * m + 114) / 31;
    const int tag = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(jahr, monat, tag);
}

// isDigit alone would also accept digits of other scripts, hence the ASCII test. An empty text is
// no number, which makes "#Ostern+" an error in BerechnungPruefen.
bool nurZiffern(const QString& text)
{
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 128 && c.isDigit(); });
}

bool enthaeltLeerstelle(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

// Name and value of one entry that FeiertageErstbelegen hands to ProfilVorbelegen.
struct Vorgabetext
{
    QString name;
    QString wert;
};

// The texts of the absence listing for the first five reasons: top line, block, bottom line.
QList<Vorgabetext> AuflistungsTexte()
{
    const QString block = QStringLiteral("Datum: #Date #Min Minuten entspricht #Std45 Unterrichtstunden");
    const QStringList kopf = {
        QStringLiteral("Attestierte Fehlzeiten"),
        QStringLiteral("An folgenden Tagen gab es betriebliche Fehlzeiten"),
        QStringLiteral("Weitere entschuldigte Fehlzeiten"),
        QStringLiteral("#Anz unentschuldigte Fehlzeiten"),
        QStringLiteral("Davon unentschuldigt verspätet insgesamt #Anz mal"),
    };
    QList<Vorgabetext> texte;
    for (int i = 0; i < kopf.size(); ++i) {
        // Builds the names "LV 1/1" to "LV 5/3": the reason before the slash, the part of the
        // listing after it.
        const QString name = QStringLiteral("LV %1/").arg(i + 1);
        // The fifth group lists late arrivals, so its block gives the minutes without converting
        // them into lessons.
        const bool verspaetet = i == 4;
        texte.append({name + u'1', kopf.at(i)});
        texte.append({name + u'2', verspaetet ? QStringLiteral("Datum: #Date #Min Minuten") : block});
        texte.append({name + u'3', QString()});
    }
    return texte;
}

} // namespace

// ---- dates and formulas ------------------------------------------------------------

QDate OsterSonntag(int jahr)
{
    // Outside these centuries the table has no constants, so the general algorithm takes over.
    if (jahr >= 1700 && jahr <= 2199)
        return osternNachTabelle(jahr);
    return osternGregorianisch(jahr);
}

QDate BussUndBettag(int jahr)
{
    // For 2024, 25 December is a Wednesday (3): back to Sunday 22 December, then 32 days to 20
    // November. If Christmas is itself a Sunday, the 7 leads to the Sunday a week earlier. The
    // result is a Wednesday in each case, since 32 days are five weeks less three days.
    const QDate weihnachten(jahr, 12, 25);
    // Monday = 1 ... Sunday = 7 is just the distance back to the last Sunday before it.
    return weihnachten.addDays(-weihnachten.dayOfWeek() - 32);
}

// Easter is passed in, so a whole year's list needs it worked out only once. The result can be
// invalid, for "29.02." in a common year or when there is no formula, so callers must test it
// before use.
QDate FeiertagsFormel::datum(int jahr, const QDate& ostern) const
{
    switch (art) {
    case Art::FesterTag:
        return QDate(jahr, monat, tag);
    case Art::Ostern:
        return ostern.addDays(tage);
    case Art::BussUndBettag:
        return BussUndBettag(jahr);
    case Art::Keine:
        break;
    }
    return {};
}

// Does not report errors: a text it can't read gives the formula as constructed by default.
// BerechnungPruefen supplies the message for the user.
FeiertagsFormel FormelLesen(const QString& berechnung)
{
    // A fixed day is "d.m." with one or two digits each; it must exist at least in a leap year.
    static const QRegularExpression festerTag(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.$"));
    const QString f = berechnung.trimmed();
    FeiertagsFormel formel;
    const QRegularExpressionMatch treffer = festerTag.match(f);
    if (treffer.hasMatch()) {
        const int tag = treffer.captured(1).toInt();
        const int monat = treffer.captured(2).toInt();
        // 2000 is a leap year, so "29.02." is accepted here, while "31.02." fits the pattern but
        // is refused.
        if (QDate(2000, monat, tag).isValid()) {
            formel.art = FeiertagsFormel::Art::FesterTag;
            formel.tag = tag;
            formel.monat = monat;
        }
        return formel;
    }
    if (f.startsWith(OsternWort, Qt::CaseInsensitive)) {
        formel.art = FeiertagsFormel::Art::Ostern;
        // Typed by hand: an absurd distance must not overflow; a century either way is plenty.
        constexpr double HoechstAbstand = 36500;
        // "#Ostern-48" gives -48, and "#Ostern" alone gives 0. The value is limited while still a
        // double, because rounding a number beyond the int range is undefined.
        formel.tage =
            qRound(std::clamp(FuehrendeKommazahl(f.mid(OsternWort.size())), -HoechstAbstand, HoechstAbstand));
    } else if (f.compare(BussUndBettagWort, Qt::CaseInsensitive) == 0) {
        formel.art = FeiertagsFormel::Art::BussUndBettag;
    }
    return formel;
}

QDate FeiertagsDatum(const QString& berechnung, int jahr)
{
    return FormelLesen(berechnung).datum(jahr, OsterSonntag(jahr));
}

QString BerechnungPruefen(const QString& berechnung)
{
    const QString f = berechnung.trimmed();
    // The text is already trimmed, so blanks around the formula are accepted and only those inside
    // it are refused.
    if (enthaeltLeerstelle(f))
        return QStringLiteral("Berechnung enthält Leerstellen.");
    const FeiertagsFormel formel = FormelLesen(f);
    if (formel.art == FeiertagsFormel::Art::FesterTag || formel.art == FeiertagsFormel::Art::BussUndBettag)
        return {};
    if (formel.art == FeiertagsFormel::Art::Ostern) {
        // After a sign only digits may follow: "#Ostern+39" passes, "#Ostern+" and "#Ostern+3a" do
        // not.
        const QString rest = f.mid(OsternWort.size());
        if (rest.isEmpty() || (rest.at(0) != u'+' && rest.at(0) != u'-') || nurZiffern(rest.mid(1)))
            return {};
        return QStringLiteral("Osterformel enthält Fehler.");
    }
    return QStringLiteral("Berechnungsformel unbekannt.");
}

// The added semicolons make the test match whole numbers: 1 is found in "1;2;14;" but not in
// "10;11". A semicolon at the end of the list makes no difference.
bool BundeslandInListe(const QString& liste, int land)
{
    const QString umschlossen = u';' + liste.trimmed() + u';';
    return umschlossen.contains(u';' + QString::number(land) + u';');
}

// Adds the state to the list or takes it out, and gives the empty text when no state is left.
// Elsewhere an empty list means every state, so a caller must not store that result;
// FeiertageImLandSetzen checks for it.
QString BundeslandListeAendern(const QString& liste, int land, bool gilt, const QList<int>& alleLaender)
{
    QString neu = liste.trimmed();
    // An empty list stands for every state, so it is written out first; otherwise there would be
    // nothing to take a single state from.
    if (neu.isEmpty()) {
        QStringList alle;
        for (int nummer : alleLaender)
            alle.append(QString::number(nummer));
        neu = alle.join(u';');
    }
    // Taking 2 out of "1;2;3" turns ";1;2;3;" into ";1;3;". The outer semicolons stay, which
    // BundeslandInListe copes with.
    const QString eintrag = u';' + QString::number(land) + u';';
    const QString umschlossen = u';' + neu + u';';
    if (gilt && !umschlossen.contains(eintrag))
        neu += u';' + QString::number(land);
    else if (!gilt && umschlossen.contains(eintrag))
        neu = QString(umschlossen).replace(eintrag, QStringLiteral(";"));
    // One pass does not rescan what it has replaced, so ";;;" becomes ";;" first and ";" only in
    // the second pass. Adding 2 to "1;14;" gives "1;14;;2" and then "1;14;2".
    neu.replace(QStringLiteral(";;"), QStringLiteral(";"));
    neu.replace(QStringLiteral(";;"), QStringLiteral(";"));
    return neu == QStringLiteral(";") ? QString() : neu;
}

// ---- states and rules in the database -----------------------------------------------

QList<AuswahlEintrag> StaatenListe(Datenbank& db)
{
    // Columns are read by position: 0 is the ID and 1 the name.
    QList<AuswahlEintrag> staaten;
    for (Datensatz satz = db.oeffnen(SqlTabelle(Tabelle::Bundesland)); !satz.eof(); satz.moveNext())
        staaten.append({satz.wert(0).toInt(), db.FeldLesen(satz, 1), 1});
    return staaten;
}

// Compares without regard to case or blanks around the searched name. 0 means not found, and the
// engine takes that as a state still unknown.
int BundeslandNummerVon(Datenbank& db, const QString& name)
{
    const QString gesucht = name.trimmed();
    for (const AuswahlEintrag& staat : StaatenListe(db)) {
        if (staat.Text.compare(gesucht, Qt::CaseInsensitive) == 0)
            return staat.ID;
    }
    return 0;
}

QString BundeslandName(const QString& einstellungsDatei)
{
    const QString name = IniLesen(einstellungsDatei, Ini::Program, Ini::Bundesland).trimmed();
    // A blank or absent setting falls back to this state, so the engine has a name to look up in
    // any case.
    return name.isEmpty() ? QStringLiteral("Nordrhein-Westfalen") : name;
}

namespace {

// Gives a set at eof when the rule no longer exists; callers that may meet this test for it.
Datensatz RegelOeffnen(Datenbank& db, int id)
{
    return db.oeffnen(SqlID(Tabelle::FeierTage) + u'?', {id});
}

// Null years and weight read as 0, 9999 and 1.
FeiertagsRegel RegelAusSatz(Datenbank& db, const Datensatz& satz)
{
    FeiertagsRegel regel;
    regel.ID = satz.wert(QStringLiteral("ID")).toInt();
    regel.Name = db.FeldLesen(satz, QStringLiteral("Name"));
    regel.BundesLand = db.FeldLesen(satz, QStringLiteral("BundesLand"));
    regel.Abjahr = WertOderStandard(satz.wert(QStringLiteral("Abjahr")), 0).toInt();
    regel.BisJahr = WertOderStandard(satz.wert(QStringLiteral("BisJahr")), 9999).toInt();
    regel.Wertung = WertOderStandard(satz.wert(QStringLiteral("Wertung")), 1.0).toDouble();
    regel.Berechnung = db.FeldLesen(satz, QStringLiteral("Berechnung"));
    return regel;
}

// Sets every field but the ID of a row being edited or added; the texts are encoded.
void RegelSetzen(Datenbank& db, Datensatz& satz, const FeiertagsRegel& regel)
{
    satz.setzeWert(QStringLiteral("Name"), db.FeldKodieren(regel.Name));
    // This column gets a fixed value and is not read back by RegelAusSatz.
    satz.setzeWert(QStringLiteral("Staat"), 0);
    satz.setzeWert(QStringLiteral("BundesLand"), db.FeldKodieren(regel.BundesLand));
    satz.setzeWert(QStringLiteral("Abjahr"), regel.Abjahr);
    satz.setzeWert(QStringLiteral("BisJahr"), regel.BisJahr);
    satz.setzeWert(QStringLiteral("Wertung"), regel.Wertung);
    satz.setzeWert(QStringLiteral("Berechnung"), db.FeldKodieren(regel.Berechnung));
}

// The state list a rule gets.
struct NeueListe
{
    int id;
    QString name;
    QString liste;
};

// Only computes the lists and writes nothing, so the caller can look at the outcome before any row
// changes. A rule deleted in the meantime is left out.
QList<NeueListe> NeueListen(Datenbank& db, int land, const QList<RegelImLand>& regeln)
{
    QList<int> alleLaender;
    for (const AuswahlEintrag& staat : StaatenListe(db))
        alleLaender.append(staat.ID);
    QList<NeueListe> neu;
    for (const RegelImLand& regel : regeln) {
        const Datensatz satz = RegelOeffnen(db, regel.ID);
        if (satz.eof())
            continue;
        neu.append({regel.ID, db.FeldLesen(satz, QStringLiteral("Name")),
                    BundeslandListeAendern(db.FeldLesen(satz, QStringLiteral("BundesLand")), land, regel.gilt,
                                           alleLaender)});
    }
    return neu;
}

// Writes all lists in one transaction, so a failure halfway leaves none of them changed. The
// caller must have ruled out empty lists.
void ListenSchreiben(Programm& programm, const QList<NeueListe>& neu)
{
    Datenbank& db = programm.db;
    Datenbank::Transaktion transaktion(db);
    for (const NeueListe& regel : neu) {
        Datensatz satz = RegelOeffnen(db, regel.id);
        // The row has to be prepared, with the log at hand, before its new list is set.
        DatensatzVorbereiten(db, programm.log, satz);
        satz.setzeWert(QStringLiteral("BundesLand"), db.FeldKodieren(regel.liste));
        satz.update();
    }
    transaktion.commit();
}

} // namespace

QList<FeiertagsRegel> FeiertagsRegelnLesen(Datenbank& db)
{
    QList<FeiertagsRegel> regeln;
    for (Datensatz satz = db.oeffnen(SqlTabelle(Tabelle::FeierTage)); !satz.eof(); satz.moveNext())
        regeln.append(RegelAusSatz(db, satz));
    return regeln;
}

// ID 0 adds a rule, any other ID changes an existing one. Gives the ID of the stored rule.
int FeiertagsRegelSpeichern(Programm& programm, const FeiertagsRegel& regel)
{
    Datenbank& db = programm.db;
    int id = regel.ID;
    {
        Datenbank::Transaktion transaktion(db);
        // The condition "0 = 1" matches no row, so the set is empty and a new row gets added.
        Datensatz satz = id == 0 ? db.oeffnen(SqlWhere(Tabelle::FeierTage) + QStringLiteral("0 = 1"))
                                 : RegelOeffnen(db, id);
        // Without this test a rule deleted in the meantime would look like the empty set of a new
        // one and be added again.
        if (id != 0 && satz.eof())
            throw DatenbankFehler(QStringLiteral("Der Feiertag ist nicht mehr vorhanden."));
        id = DatensatzVorbereiten(db, programm.log, satz);
        RegelSetzen(db, satz, regel);
        satz.update();
        transaktion.commit();
    }
    // Runs after the inner block has committed and closed the transaction, so the engine rereads
    // the stored state.
    FeiertageZuruecksetzen(programm);
    return id;
}

bool FeiertagsRegelLoeschen(Programm& programm, int id)
{
    {
        Datenbank::Transaktion transaktion(programm.db);
        Datensatz satz = RegelOeffnen(programm.db, id);
        if (satz.eof())
            return false;
        // The log takes the contents from the row, so it must come before remove().
        programm.log.LogLoeschen(id, Tabelle::FeierTage, satz);
        satz.remove();
        transaktion.commit();
    }
    FeiertageZuruecksetzen(programm);
    return true;
}

// Either all lists are written or none. The result names the rules that would be left without a
// state; when it is empty, the changes have been stored. One such rule is enough to hold back the
// others too.
QStringList FeiertageImLandSetzen(Programm& programm, int land, const QList<RegelImLand>& regeln)
{
    const QList<NeueListe> neu = NeueListen(programm.db, land, regeln);
    QStringList ohneLand;
    for (const NeueListe& regel : neu) {
        if (regel.liste.isEmpty())
            ohneLand.append(regel.name);
    }
    if (ohneLand.isEmpty())
        ListenSchreiben(programm, neu);
    return ohneLand;
}

// Built once, at the first call. A holiday whose states or years changed is split into several
// rules. Reformationstag is one: state 6 gets it for 2017 from rule 21 and from 2018 on from rule
// 22, while state 4 has it since 1990 from rule 20.
const QList<FeiertagsRegel>& StandardFeiertage()
{
    const QString alle = AlleBundeslaender;
    // States: 1 BW, 2 BY, 3 BE, 4 BB, 5 HB, 6 HH, 7 HE, 8 MV, 9 NI, 10 NW, 11 RP, 12 SL,
    // 13 SN, 14 ST, 15 SH, 16 TH. After the first nineteen come the statutory holidays
    // they lack; no two rules give the same day for the same state.
    static const QList<FeiertagsRegel> regeln = {
        {1, QStringLiteral("Neujahr"), alle, 0, 9999, 1, QStringLiteral("01.01.")},
        {2, QStringLiteral("Hl. Drei Könige"), QStringLiteral("1;2;14;"), 0, 9999, 1,
         QStringLiteral("06.01.")},
        {3, QStringLiteral("Rosenmontag"), QStringLiteral("10"), 0, 9999, 1, QStringLiteral("#Ostern-48")},
        {4, QStringLiteral("Karfreitag"), alle, 0, 9999, 1, QStringLiteral("#Ostern-2")},
        {5, QStringLiteral("Ostersonntag"), alle, 0, 9999, 1, QStringLiteral("#Ostern")},
        {6, QStringLiteral("Ostermontag"), alle, 0, 9999, 1, QStringLiteral("#Ostern+1")},
        {7, QStringLiteral("Maifeiertag"), alle, 1933, 9999, 1, QStringLiteral("01.05.")},
        {8, QStringLiteral("Christi Himmelfahrt"), alle, 0, 9999, 1, QStringLiteral("#Ostern+39")},
        {9, QStringLiteral("Pfingstsonntag"), alle, 0, 9999, 1, QStringLiteral("#Ostern+49")},
        {10, QStringLiteral("Pfingstmontag"), alle, 0, 9999, 1, QStringLiteral("#Ostern+50")},
        {11, QStringLiteral("Fronleichnam"), QStringLiteral("1;2;7;10;11;12;13;16;"), 0, 9999, 1,
         QStringLiteral("#Ostern+60")},
        {12, QStringLiteral("17. Juni"), alle, 1954, 1989, 1, QStringLiteral("17.06.")},
        {13, QStringLiteral("Tag der Deutschen Einheit"), alle, 1990, 9999, 1, QStringLiteral("03.10.")},
        {14, QStringLiteral("Allerheiligen"), QStringLiteral("1;2;10;11;12;"), 0, 9999, 1,
         QStringLiteral("01.11.")},
        {15, QStringLiteral("Buß- und Bettag"), QStringLiteral("13"), 0, 9999, 1, QStringLiteral("#BB")},
        {16, QStringLiteral("Heiligabend"), alle, 0, 9999, 0.5, QStringLiteral("24.12.")},
        {17, QStringLiteral("1. Weihnachtstag"), alle, 0, 9999, 1, QStringLiteral("25.12.")},
        {18, QStringLiteral("2. Weihnachtstag"), alle, 0, 9999, 1, QStringLiteral("26.12.")},
        {19, QStringLiteral("Silvester"), alle, 0, 9999, 0.5, QStringLiteral("31.12.")},
        {20, QStringLiteral("Reformationstag"), QStringLiteral("4;8;13;14;16;"), 1990, 9999, 1,
         QStringLiteral("31.10.")},
        {21, QStringLiteral("Reformationstag"), QStringLiteral("1;2;3;5;6;7;9;10;11;12;15;"), 2017, 2017, 1,
         QStringLiteral("31.10.")},
        {22, QStringLiteral("Reformationstag"), QStringLiteral("5;6;9;15;"), 2018, 9999, 1,
         QStringLiteral("31.10.")},
        {23, QStringLiteral("Internationaler Frauentag"), QStringLiteral("3;"), 2019, 9999, 1,
         QStringLiteral("08.03.")},
        {24, QStringLiteral("Internationaler Frauentag"), QStringLiteral("8;"), 2023, 9999, 1,
         QStringLiteral("08.03.")},
        {25, QStringLiteral("Weltkindertag"), QStringLiteral("16;"), 2019, 9999, 1, QStringLiteral("20.09.")},
        {26, QStringLiteral("Mariä Himmelfahrt"), QStringLiteral("12;"), 0, 9999, 1,
         QStringLiteral("15.08.")},
        {27, QStringLiteral("Buß- und Bettag"), QStringLiteral("1;2;3;4;5;6;7;8;9;10;11;12;14;15;16;"), 0,
         1994, 1, QStringLiteral("#BB")},
        {28, QStringLiteral("Tag der Befreiung"), QStringLiteral("3;"), 2020, 2020, 1,
         QStringLiteral("08.05.")},
        {29, QStringLiteral("Tag der Befreiung"), QStringLiteral("3;"), 2025, 2025, 1,
         QStringLiteral("08.05.")},
    };
    return regeln;
}

// Unlike FeiertagsRegelSpeichern this sets the ID itself and makes no log entry, so the standard
// rules keep their fixed numbers.
void FeiertagSchreiben(Datenbank& db, Datensatz& tabelle, const FeiertagsRegel& regel)
{
    tabelle.addNew();
    tabelle.setzeWert(QStringLiteral("ID"), regel.ID);
    RegelSetzen(db, tabelle, regel);
    tabelle.update();
}

// Adds to whatever the table holds, so the caller has to empty it first, as FeiertageErstbelegen
// does.
void StandardFeiertageSchreiben(Datenbank& db)
{
    Datenbank::Transaktion transaktion(db);
    Datensatz tabelle = db.oeffnen(SqlTabelle(Tabelle::FeierTage));
    for (const FeiertagsRegel& regel : StandardFeiertage())
        FeiertagSchreiben(db, tabelle, regel);
    transaktion.commit();
}

// ---- the engine -----------------------------------------------------------------------

FeierTage::FeierTage(Datenbank& db, const QString& einstellungsDatei, QObject* eltern)
    : QObject(eltern), m_db(db), m_einstellungen(einstellungsDatei)
{
}

FeierTage& FeierTage::von(Programm& programm)
{
    // The engine hangs below the change log object, so it lives exactly as long as the
    // program and every program (every test) has its own.
    if (auto* engine = programm.log.findChild<FeierTage*>(QString(), Qt::FindDirectChildrenOnly))
        return *engine;
    // The log object is its Qt parent and deletes it, so callers must not.
    auto* engine = new FeierTage(programm.db, programm.EinstellungsDatei(), &programm.log);
    // A logged change or an undo may have touched the rules.
    QObject::connect(&programm.log, &Protokoll::undoGeaendert, engine, &FeierTage::FeiertageZuruecksetzen);
    return *engine;
}

// Only forgets; the next question about a day loads again. Year 0 means that nothing is computed,
// which can't clash with a real day because QDate has no year 0.
void FeierTage::FeiertageZuruecksetzen()
{
    m_jahr = 0;
    m_land = 0;
    m_regelnGeladen = false;
    m_regeln.clear();
    m_liste.clear();
}

void FeierTage::BundeslandErmitteln()
{
    // A state once found is kept until the next reset, so a changed setting takes effect only
    // after that.
    if (m_land == 0)
        m_land = BundeslandNummerVon(m_db, BundeslandName(m_einstellungen));
}

// Reads the rule table once; only the rules of the configured state are kept. While the
// state is unknown the rules are read again for every year, so a state added later is found.
void FeierTage::RegelnLaden()
{
    // The filter below needs the state, so it has to be determined first.
    BundeslandErmitteln();
    m_regeln.clear();
    for (const FeiertagsRegel& regel : FeiertagsRegelnLesen(m_db)) {
        // A rule with an empty list applies in every state. While the state is unknown (0), these
        // are the rules that remain.
        if (!regel.BundesLand.isEmpty() && !BundeslandInListe(regel.BundesLand, m_land))
            continue;
        // The formula is parsed here once, so a change of year only needs date arithmetic.
        m_regeln.append(
            {regel.Abjahr, regel.BisJahr, regel.Wertung, regel.Name, FormelLesen(regel.Berechnung)});
    }
    m_regelnGeladen = true;
}

// Holds one year at a time: questions within the same year cost nothing more, another year
// replaces the list.
void FeierTage::FeiertageBerechnen(int jahr)
{
    if (jahr == m_jahr)
        return;
    if (!m_regelnGeladen || m_land == 0)
        RegelnLaden();
    // FeiertagsListeAufbauen reads the year from this field, so it must be set before the call.
    m_jahr = jahr;
    FeiertagsListeAufbauen();
}

void FeierTage::FeiertagsListeAufbauen()
{
    m_liste.clear();
    const QDate ostern = OsterSonntag(m_jahr);
    for (const Regel& regel : std::as_const(m_regeln)) {
        // Both years are inclusive: a rule from 1954 to 1989 still counts in 1989 and no longer in
        // 1990.
        if (m_jahr < regel.Abjahr || m_jahr > regel.BisJahr)
            continue;
        const QDate datum = regel.formel.datum(m_jahr, ostern);
        // Drops rules without a date in this year, such as "29.02." in 2023 or an unreadable
        // formula.
        if (datum.isValid())
            m_liste.append({datum, regel.Wertung, regel.Name});
    }
}

// The pointer leads into m_liste and is valid only until another year is computed or the engine is
// reset, so the callers take their value from it at once.
const Feiertag* FeierTage::eintrag(const QDate& tag)
{
    if (!tag.isValid())
        return nullptr;
    FeiertageBerechnen(tag.year());
    // When two rules give the same day, the first in the table decides.
    for (const Feiertag& feiertag : std::as_const(m_liste)) {
        if (feiertag.Datum == tag)
            return &feiertag;
    }
    return nullptr;
}

// 0 means no holiday; a half day such as Heiligabend in the standard rules gives 0.5.
double FeierTage::FeiertagsWertung(const QDate& datum)
{
    const Feiertag* feiertag = eintrag(datum);
    return feiertag ? feiertag->Wertung : 0.0;
}

QString FeierTage::FeiertagsName(const QDate& datum)
{
    const Feiertag* feiertag = eintrag(datum);
    return feiertag ? feiertag->Name : QString();
}

// This and the functions below go through the program's one engine and so share its loaded rules
// and year.
double FeiertagsWertung(Programm& programm, const QDateTime& datum)
{
    return FeierTage::von(programm).FeiertagsWertung(datum);
}

double FeiertagsWertung(Programm& programm, const QDate& datum)
{
    return FeierTage::von(programm).FeiertagsWertung(datum);
}

QString FeiertagsName(Programm& programm, const QDateTime& datum)
{
    return FeierTage::von(programm).FeiertagsName(datum);
}

QString FeiertagsName(Programm& programm, const QDate& datum)
{
    return FeierTage::von(programm).FeiertagsName(datum);
}

void FeiertageZuruecksetzen(Programm& programm)
{
    FeierTage::von(programm).FeiertageZuruecksetzen();
}

// ---- reset at start ------------------------------------------------------------------

void FeiertageErstbelegen(Programm& programm)
{
    // Runs only when the setting says "NEU", in any case; with another value the user's own rules
    // stay untouched.
    if (programm.IniLesen(Ini::Feiertage).trimmed().compare(QStringLiteral("NEU"), Qt::CaseInsensitive) != 0)
        return;
    Datenbank::Transaktion transaktion(programm.db);
    // Clears the table so that the standard rules with their IDs 1 to 29 meet no old rows. Because
    // it is in the same transaction as the refill, a failure brings the old rules back.
    programm.db.execute(QStringLiteral("DELETE FROM ") + Tabelle::Voll(Tabelle::FeierTage));
    StandardFeiertageSchreiben(programm.db);
    for (const Vorgabetext& text : AuflistungsTexte())
        ProfilVorbelegen(programm.db, text.name, text.wert);
    transaktion.commit();
    // Set only after the commit: if something fails before, the setting still says "NEU" and the
    // next run tries again.
    programm.IniSchreiben(Ini::Feiertage, QStringLiteral("OK"));
    FeiertageZuruecksetzen(programm);
}
