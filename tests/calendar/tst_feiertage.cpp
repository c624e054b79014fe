/*
 * Checks the German public holiday rules at three levels: the date formulas alone, the engine that
 * reads rules from a program's table, and whole years for all sixteen states. Expected dates come
 * from separate calculations below, so a mistake in the tested functions is not repeated in the
 * expectation. The engine tests build a fresh program with the default rules, choose a state, and
 * then ask for the weight and name of a day. The engine keeps its state and computed years between
 * calls, so changing the state or writing rules directly has to be followed by a reset.
 */
#include "dialogs/feiertage_gui.h"
#include "domain/einstellungen.h"
#include "domain/feiertage.h"
#include "domain/programm.h"
#include "mainwindow/rueckgaengig.h"
#include "store/profile.h"
#include "store/protokoll.h"
#include "store/sql.h"
#include "store/tabellen.h"
#include "testprogramm.h"
#include "testregistry.h"

#include <QMap>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The states in the numbering of t_Bundesland.
enum Land
{
    // Counting starts at 1 because the engine reports 0 for a state it does not know. The same
    // numbers appear in the semicolon lists of the rules, so the order must not change.
    BW = 1,
    BY,
    BE,
    BB,
    HB,
    HH,
    HE,
    MV,
    NI,
    NW,
    RP,
    SL,
    SN,
    ST,
    SH,
    TH
};

// Indexed by Land, so the unused first entry keeps Baden-Württemberg at 1 and Thüringen at 16. The
// spelling is what the engine looks up when a test writes the name into the settings.
const QStringList LandNamen = {
    QString(),
    QStringLiteral("Baden-Württemberg"),
    QStringLiteral("Bayern"),
    QStringLiteral("Berlin"),
    QStringLiteral("Brandenburg"),
    QStringLiteral("Bremen"),
    QStringLiteral("Hamburg"),
    QStringLiteral("Hessen"),
    QStringLiteral("Mecklenburg-Vorpommern"),
    QStringLiteral("Niedersachsen"),
    QStringLiteral("Nordrhein-Westfalen"),
    QStringLiteral("Rheinland-Pfalz"),
    QStringLiteral("Saarland"),
    QStringLiteral("Sachsen"),
    QStringLiteral("Sachsen-Anhalt"),
    QStringLiteral("Schleswig-Holstein"),
    QStringLiteral("Thüringen"),
};

// Easter by the epact method (golden number, century corrections), independent of the
// program's two algorithms.
QDate osternNachEpakte(int jahr)
{
    // Worked for 2007: g = 13, c = 21, x = 3, z = 1 and d = 2495. That gives e = 161 % 30 = 11 and
    // n = 33; the step to Sunday makes it 39, which is 8 April.
    const int g = jahr % 19 + 1;
    const int c = jahr / 100 + 1;
    const int x = 3 * c / 4 - 12;
    const int z = (8 * c + 5) / 25 - 5;
    const int d = 5 * jahr / 4 - x - 10;
    // For the years tested here the sum stays positive, so the remainder needs no correction for
    // negative values.
    int e = (11 * g + 20 + z - x) % 30;
    // The two exceptions move the full moon one day earlier. In 1954, g = 17 and e = 25 becomes
    // 26, which leads to 18 April; without this step the result would be 25 April.
    if ((e == 25 && g > 11) || e == 24)
        ++e;
    // n counts days from 1 March, so 32 means 1 April. A full moon before 21 March is too early
    // for Easter, and the next one, 30 days later, is taken.
    int n = 44 - e;
    if (n < 21)
        n += 30;
    // Adds between one and seven days, never zero: a full moon that itself falls on a Sunday puts
    // Easter a week later.
    n = n + 7 - (d + n) % 7;
    return n > 31 ? QDate(jahr, 4, n - 31) : QDate(jahr, 3, n);
}

// The Sunday before the first Sunday of Advent lies between 20 and 26 November.
QDate bussUndBettagNachTotensonntag(int jahr)
{
    // Seven consecutive dates contain exactly one Sunday, so the loop moves at most six days. For
    // 2007 it goes from Tuesday 20 to Sunday 25 November.
    QDate sonntag(jahr, 11, 20);
    while (sonntag.dayOfWeek() != Qt::Sunday)
        sonntag = sonntag.addDays(1);
    // Four days before a Sunday is a Wednesday, here between 16 and 22 November; 25 November 2007
    // gives the 21st.
    return sonntag.addDays(-4);
}

// The holidays on working days (Monday to Saturday) of a state and year from 1990 on, from
// the states' holiday laws, written without the rule table; plus what the program adds on
// purpose: Rosenmontag in Nordrhein-Westfalen, Fronleichnam in all of Sachsen and Thüringen
// and the half days 24 and 31 December.
QMap<QDate, double> erwarteteFeiertage(int land, int jahr)
{
    // Every movable day below is a distance from this one date, so the model depends on the epact
    // calculation and not on the program's own Easter.
    const QDate ostern = osternNachEpakte(jahr);
    QMap<QDate, double> tage;
    // The date is the key, so two holidays on one day count once. In 2008 Easter is 23 March, and
    // Ascension, 39 days later, falls on 1 May; both have weight 1, so the order of the two calls
    // does not matter.
    auto feiertag = [&](const QDate& tag, double wertung = 1) { tage.insert(tag, wertung); };
    auto in = [land](std::initializer_list<int> laender) {
        return std::find(laender.begin(), laender.end(), land) != laender.end();
    };

    feiertag(QDate(jahr, 1, 1));
    feiertag(ostern.addDays(-2));
    feiertag(ostern.addDays(1));
    feiertag(QDate(jahr, 5, 1));
    feiertag(ostern.addDays(39));
    feiertag(ostern.addDays(50));
    feiertag(QDate(jahr, 10, 3));
    feiertag(QDate(jahr, 12, 25));
    feiertag(QDate(jahr, 12, 26));
    feiertag(QDate(jahr, 12, 24), 0.5);
    feiertag(QDate(jahr, 12, 31), 0.5);
    if (in({BW, BY, ST}))
        feiertag(QDate(jahr, 1, 6));
    // Each state has its own first year: 8 March counts in Berlin from 2019 and in
    // Mecklenburg-Vorpommern only from 2023.
    if ((land == BE && jahr >= 2019) || (land == MV && jahr >= 2023))
        feiertag(QDate(jahr, 3, 8));
    if (land == NW)
        feiertag(ostern.addDays(-48));
    // Two single years and not a range: 8 May 2021 is an ordinary day in Berlin again.
    if (land == BE && (jahr == 2020 || jahr == 2025))
        feiertag(QDate(jahr, 5, 8));
    if (in({BW, BY, HE, NW, RP, SL, SN, TH}))
        feiertag(ostern.addDays(60));
    if (land == SL)
        feiertag(QDate(jahr, 8, 15));
    if (land == TH && jahr >= 2019)
        feiertag(QDate(jahr, 9, 20));
    // Three cases joined by "or": five states in every year covered, all states in 2017, and four
    // northern states from 2018 on. Bayern therefore has the day in 2017 but not in 2018.
    if (in({BB, MV, SN, ST, TH}) || jahr == 2017 || (in({HB, HH, NI, SH}) && jahr >= 2018))
        feiertag(QDate(jahr, 10, 31));
    if (in({BW, BY, NW, RP, SL}))
        feiertag(QDate(jahr, 11, 1));
    // Up to 1994 the day counts in every state, afterwards only in Sachsen.
    if (land == SN || jahr <= 1994)
        feiertag(bussUndBettagNachTotensonntag(jahr));

    // Sundays are removed at the end, since any fixed date can fall on one; 24 December 2017 did.
    // erase() already returns the next entry, so the iterator may advance only in the other
    // branch.
    for (auto it = tage.begin(); it != tage.end();) {
        if (it.key().dayOfWeek() == Qt::Sunday)
            it = tage.erase(it);
        else
            ++it;
    }
    return tage;
}

// A program whose rule table holds the defaults.
struct FeiertagsProgramm : TestProgramm
{
    // Writes the default rules into the program's table before a test body runs. Tests that need
    // the database set up before the rules are written have to use TestProgramm directly.
    FeiertagsProgramm() { FeiertageErstbelegen(programm); }

    // The reset belongs to the change: once the engine has found a state it keeps it, and a new
    // name in the settings alone would have no effect.
    void landSetzen(const QString& name)
    {
        programm.IniSchreiben(Ini::Bundesland, name);
        FeiertageZuruecksetzen(programm);
    }
    FeierTage& engine() { return FeierTage::von(programm); }

    // Leaves the engine untouched, so years already computed would still be answered from the old
    // rules. The tests call regelAnfuegen() next, which resets it.
    void regelnLeeren() { db().execute(QStringLiteral("DELETE FROM t_FeierTage")); }
    // The defaults describe a full holiday without year limits. A blank state list means all
    // states, while a list such as "10;" restricts the rule to the numbers in it.
    void regelAnfuegen(int id, const QString& name, const QString& laender, const QString& formel,
                       double wertung = 1, int von = 0, int bis = 9999)
    {
        Datensatz tabelle = db().oeffnen(SqlTabelle(Tabelle::FeierTage));
        // The fields follow the order of the rule structure, with the two years and the weight
        // before the formula, which differs from the order of this method's parameters.
        FeiertagSchreiben(db(), tabelle, {id, name, laender, von, bis, wertung, formel});
        FeiertageZuruecksetzen(programm);
    }
    // Compared before and after an action to show that it left no log entry.
    int logZeilen() { return db().wert(QStringLiteral("SELECT COUNT(*) FROM t_Log")).toInt(); }
};

// Stops when the date leaves the year, so leap years give 366 days without a special case.
QList<QDate> ueberJahr(int jahr)
{
    QList<QDate> tage;
    for (QDate tag(jahr, 1, 1); tag.year() == jahr; tag = tag.addDays(1))
        tage.append(tag);
    return tage;
}

} // namespace

// Tests the functions that work on a formula, a year or a state list alone. None of them needs a
// program or a database, so a failure here points to the calculation and not to the engine.
class FeiertagsDatumTest : public QObject
{
    Q_OBJECT
private slots:
    // The rows cover the earliest and latest possible Easter, 22 March and 25 April, the years in
    // which the date is moved a week earlier, and one year on each side of the table of constants.
    void ostern_data()
    {
        QTest::addColumn<int>("jahr");
        QTest::addColumn<QDate>("sonntag");
        QTest::newRow("2007") << 2007 << QDate(2007, 4, 8);
        QTest::newRow("2008 früh") << 2008 << QDate(2008, 3, 23);
        QTest::newRow("1981: 26 wird 19") << 1981 << QDate(1981, 4, 19);
        QTest::newRow("1954: 25 wird 18") << 1954 << QDate(1954, 4, 18);
        QTest::newRow("2049: 25 wird 18") << 2049 << QDate(2049, 4, 18);
        QTest::newRow("1818 frühester") << 1818 << QDate(1818, 3, 22);
        QTest::newRow("2038 spätester") << 2038 << QDate(2038, 4, 25);
        QTest::newRow("2285 nach der Tabelle") << 2285 << QDate(2285, 3, 22);
        QTest::newRow("1693 vor der Tabelle") << 1693 << QDate(1693, 3, 22);
    }
    void ostern()
    {
        QFETCH(int, jahr);
        QFETCH(QDate, sonntag);
        QCOMPARE(OsterSonntag(jahr), sonntag);
        // The formula without a distance must give the same day as the direct call.
        QCOMPARE(FeiertagsDatum(QStringLiteral("#Ostern"), jahr), sonntag);
    }

    // Inside 1700–2199 the table of constants, outside it the general algorithm.
    void osternJedesJahr()
    {
        // 1583 is the first full year of the Gregorian calendar. The range crosses both ends of
        // the table, so a jump between the two algorithms would show up here.
        for (int jahr = 1583; jahr <= 4099; ++jahr) {
            const QDate sonntag = OsterSonntag(jahr);
            QVERIFY2(sonntag == osternNachEpakte(jahr), qPrintable(QString::number(jahr)));
            // Checks the weekday separately, so that an error shared by both calculations could
            // still be noticed.
            QCOMPARE(sonntag.dayOfWeek(), int(Qt::Sunday));
        }
    }

    // The rows include both extremes. When 25 December is a Sunday, as in 2011, the day is 16
    // November, the earliest possible; when it is a Monday, as in 2017, it is 22 November, the
    // latest.
    void bussUndBettag_data()
    {
        QTest::addColumn<int>("jahr");
        QTest::addColumn<QDate>("tag");
        QTest::newRow("2007") << 2007 << QDate(2007, 11, 21);
        QTest::newRow("2008") << 2008 << QDate(2008, 11, 19);
        QTest::newRow("1954") << 1954 << QDate(1954, 11, 17);
        QTest::newRow("1994: 25.12. ist Sonntag") << 1994 << QDate(1994, 11, 16);
        QTest::newRow("2011: 25.12. ist Sonntag") << 2011 << QDate(2011, 11, 16);
        QTest::newRow("2017: 25.12. ist Montag") << 2017 << QDate(2017, 11, 22);
    }
    void bussUndBettag()
    {
        QFETCH(int, jahr);
        QFETCH(QDate, tag);
        QCOMPARE(BussUndBettag(jahr), tag);
        QCOMPARE(FeiertagsDatum(QStringLiteral("#bb"), jahr), tag);
    }

    void bussUndBettagJedesJahr()
    {
        for (int jahr = 1583; jahr <= 2500; ++jahr)
            QVERIFY2(BussUndBettag(jahr) == bussUndBettagNachTotensonntag(jahr),
                     qPrintable(QString::number(jahr)));
    }

    // A formula is either day and month with a closing dot, or a name after "#". Anything else
    // gives an invalid date, and so does a day missing from that year, such as 29 February 2007.
    void formel_data()
    {
        QTest::addColumn<QString>("formel");
        QTest::addColumn<int>("jahr");
        QTest::addColumn<QDate>("tag");
        QTest::newRow("fester Tag") << "01.05." << 2007 << QDate(2007, 5, 1);
        QTest::newRow("einstellig") << "1.5." << 2007 << QDate(2007, 5, 1);
        QTest::newRow("29.02. im Schaltjahr") << "29.02." << 2008 << QDate(2008, 2, 29);
        QTest::newRow("29.02. im Gemeinjahr") << "29.02." << 2007 << QDate();
        QTest::newRow("Rosenmontag") << "#Ostern-48" << 2007 << QDate(2007, 2, 19);
        QTest::newRow("klein geschrieben") << "#ostern+60" << 2007 << QDate(2007, 6, 7);
        // A number without a sign is added: 8 April plus 5 days is 13 April 2007. Text that is not
        // a number counts as a distance of zero, as the next row shows.
        QTest::newRow("Zahl ohne Vorzeichen") << "#Ostern5" << 2007 << QDate(2007, 4, 13);
        QTest::newRow("Rest ohne Zahl") << "#OsternX" << 2007 << QDate(2007, 4, 8);
        QTest::newRow("ohne #") << "Ostern" << 2007 << QDate();
        QTest::newRow("mit Jahr") << "06.01.2007" << 2007 << QDate();
        QTest::newRow("leer") << "" << 2007 << QDate();
    }
    void formel()
    {
        QFETCH(QString, formel);
        QFETCH(int, jahr);
        QFETCH(QDate, tag);
        QCOMPARE(FeiertagsDatum(formel, jahr), tag);
    }

    // Found by fuzzing: a distance beyond any int once overflowed while rounding.
    void riesigerAbstandVonOstern()
    {
        for (const QString& formel :
             {QStringLiteral("#Ostern+111111111111"), QStringLiteral("#Ostern-99999999999")}) {
            // Both distances are beyond the range of a 32-bit int. The exact result is left open;
            // it must be a valid date outside 2007, so that it cannot hit a day of the year asked
            // for.
            const QDate tag = FeiertagsDatum(formel, 2007);
            QVERIFY(tag.isValid());
            QVERIFY(tag.year() != 2007);
        }
    }

    // BerechnungPruefen() checks what a user enters and returns an error text, or nothing when the
    // formula is accepted. Blanks around the formula are allowed, but blanks inside are reported
    // before the Easter part is judged.
    void formelPruefen_data()
    {
        QTest::addColumn<QString>("formel");
        QTest::addColumn<QString>("fehler");
        const QString leerstellen = QStringLiteral("Berechnung enthält Leerstellen.");
        const QString ostern = QStringLiteral("Osterformel enthält Fehler.");
        const QString unbekannt = QStringLiteral("Berechnungsformel unbekannt.");
        QTest::newRow("01.01.") << "01.01." << QString();
        // Accepted although most years lack this day, whereas 31.02. exists in no year and is
        // rejected below.
        QTest::newRow("29.02.") << "29.02." << QString();
        QTest::newRow("äußere Blanks") << " 06.01. " << QString();
        QTest::newRow("#bb") << "#bb" << QString();
        QTest::newRow("#Ostern") << "#Ostern" << QString();
        QTest::newRow("#ostern+1") << "#ostern+1" << QString();
        QTest::newRow("#Ostern-48") << "#Ostern-48" << QString();
        QTest::newRow("#Ostern5") << "#Ostern5" << QString();
        QTest::newRow("#Ostern+a") << "#Ostern+a" << ostern;
        QTest::newRow("#Ostern+") << "#Ostern+" << ostern;
        QTest::newRow("#Ostern+1,5") << "#Ostern+1,5" << ostern;
        QTest::newRow("#Ostern +1") << "#Ostern +1" << leerstellen;
        QTest::newRow("Ostern") << "Ostern" << unbekannt;
        QTest::newRow("leer") << "" << unbekannt;
        QTest::newRow("31.02.") << "31.02." << unbekannt;
        QTest::newRow("mit Jahr") << "06.01.2007" << unbekannt;
        QTest::newRow("#BBx") << "#BBx" << unbekannt;
    }
    void formelPruefen()
    {
        QFETCH(QString, formel);
        QFETCH(QString, fehler);
        QCOMPARE(BerechnungPruefen(formel), fehler);
    }

    // Every row asks for state 10. Entries have to be compared as whole numbers, since "110;" and
    // "101;" contain the digits 10 without meaning that state. Semicolons at either end and
    // surrounding blanks make no difference.
    void landInListe_data()
    {
        QTest::addColumn<QString>("liste");
        QTest::addColumn<bool>("gilt");
        QTest::newRow("10") << "10" << true;
        QTest::newRow("10;") << "10;" << true;
        QTest::newRow("110;") << "110;" << false;
        QTest::newRow("101;") << "101;" << false;
        QTest::newRow("1;2;10;11;12;") << "1;2;10;11;12;" << true;
        QTest::newRow(";1;10;") << ";1;10;" << true;
        QTest::newRow("Blanks") << "  10; " << true;
    }
    void landInListe()
    {
        QFETCH(QString, liste);
        QFETCH(bool, gilt);
        QCOMPARE(BundeslandInListe(liste, 10), gilt);
    }

    // Adding state 10 appends it to the text, while removing it rebuilds the list with a semicolon
    // at both ends. A list that already matches the wish comes back unchanged, including its
    // punctuation.
    void listeAendern_data()
    {
        QTest::addColumn<QString>("liste");
        QTest::addColumn<bool>("gilt");
        QTest::addColumn<QString>("neu");
        QTest::newRow("angehängt") << "1;2;14;" << true << "1;2;14;10";
        QTest::newRow("schon enthalten") << "1;10;" << true << "1;10;";
        // A blank list stands for all states, so taking one out means writing down the fifteen
        // others.
        QTest::newRow("aus allen genommen") << " " << false << ";1;2;3;4;5;6;7;8;9;11;12;13;14;15;16;";
        QTest::newRow("aus der Mitte") << "1;10;11;" << false << ";1;11;";
        QTest::newRow("letztes ohne ;") << "10" << false << "";
        QTest::newRow("letztes mit ;") << "10;" << false << "";
        QTest::newRow("nicht enthalten") << "1;2;" << false << "1;2;";
    }
    void listeAendern()
    {
        QFETCH(QString, liste);
        QFETCH(bool, gilt);
        QFETCH(QString, neu);
        // The full set of numbers is needed to spell out a blank list when one state is removed
        // from it.
        const QList<int> alle = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
        QCOMPARE(BundeslandListeAendern(liste, 10, gilt, alle), neu);
    }

    // The first nineteen rules keep their numbers; the rules added after them never give a
    // day that another rule gives for the same state.
    void ergaenzteRegelnOhneDoppelteTage()
    {
        const QList<FeiertagsRegel>& regeln = StandardFeiertage();
        // The numbers must stay fixed and in order: other tests take rule 1 for Neujahr and find
        // rule 2 at index 1.
        for (int i = 0; i < 19; ++i)
            QCOMPARE(regeln.at(i).ID, i + 1);
        for (int land = BW; land <= TH; ++land) {
            for (int jahr = 1900; jahr <= 2200; ++jahr) {
                QMap<QDate, int> tage; // day -> ID of the first rule giving it
                for (const FeiertagsRegel& r : regeln) {
                    // A blank list has to be tested separately, because it means every state and
                    // holds no number to find.
                    const bool gilt =
                        r.BundesLand.trimmed().isEmpty() || BundeslandInListe(r.BundesLand, land);
                    const QDate tag = FeiertagsDatum(r.Berechnung, jahr);
                    // Both year limits are inclusive. Formulas without a day in this year, such as
                    // 29.02. in a common year, are skipped as well.
                    if (!gilt || jahr < r.Abjahr || jahr > r.BisJahr || !tag.isValid())
                        continue;
                    // Two of the first nineteen rules may share a day, as Ascension and 1 May do
                    // in 2008. A shared day is an error only if one of the two rules has a number
                    // above 19.
                    const bool doppelt = tage.contains(tag) && (r.ID > 19 || tage.value(tag) > 19);
                    QVERIFY2(!doppelt, qPrintable(r.Name + u' ' + tag.toString(Qt::ISODate)));
                    tage.insert(tag, r.ID);
                }
            }
        }
    }
};
PULTINO_TEST(FeiertagsDatumTest)

class FeiertagsEngineTest : public QObject
{
    Q_OBJECT
private slots:
    // The defaults read the same before and after the data are encoded, and when they are
    // written into data that are already encoded.
    void nordrheinWestfalen2007_data()
    {
        QTest::addColumn<int>("kodierung");
        QTest::newRow("Klartext") << 0;
        QTest::newRow("danach kodiert") << 1;
        QTest::newRow("in kodierte Daten geschrieben") << 2;
    }
    void nordrheinWestfalen2007()
    {
        QFETCH(int, kodierung);
        // A plain TestProgramm, because FeiertagsProgramm would write the rules in its constructor
        // and the third case needs the setup to come first.
        TestProgramm t;
        if (kodierung == 2)
            t.einrichten();
        FeiertageErstbelegen(t.programm);
        if (kodierung == 1)
            t.einrichten();
        FeierTage& engine = FeierTage::von(t.programm);
        // Fills the list for one year; the loop below reads it through FeiertagsListe(). No state
        // was chosen in this test, and the engine is expected to use Nordrhein-Westfalen.
        engine.FeiertageBerechnen(2007);
        QCOMPARE(engine.BundeslandNummer(), int(NW));
        QStringList liste;
        for (const Feiertag& f : engine.FeiertagsListe())
            liste.append(f.Datum.toString(QStringLiteral("dd.MM.")) + u' ' + f.Name + u' ' +
                         QString::number(f.Wertung));
        // The list is in date order and, unlike the yearly comparison further down, includes
        // Sundays such as Ostersonntag. Half days carry 0.5.
        const QStringList erwartet = {
            u"01.01. Neujahr 1"_s,
            u"19.02. Rosenmontag 1"_s,
            u"06.04. Karfreitag 1"_s,
            u"08.04. Ostersonntag 1"_s,
            u"09.04. Ostermontag 1"_s,
            u"01.05. Maifeiertag 1"_s,
            u"17.05. Christi Himmelfahrt 1"_s,
            u"27.05. Pfingstsonntag 1"_s,
            u"28.05. Pfingstmontag 1"_s,
            u"07.06. Fronleichnam 1"_s,
            u"03.10. Tag der Deutschen Einheit 1"_s,
            u"01.11. Allerheiligen 1"_s,
            u"24.12. Heiligabend 0.5"_s,
            u"25.12. 1. Weihnachtstag 1"_s,
            u"26.12. 2. Weihnachtstag 1"_s,
            u"31.12. Silvester 0.5"_s,
        };
        QCOMPARE(liste, erwartet);
        // Neither day belongs to this state in 2007: 6 January is kept elsewhere, and Buß- und
        // Bettag ended here after 1994. A day without a holiday has weight 0 and no name.
        QCOMPARE(engine.FeiertagsWertung(QDate(2007, 1, 6)), 0.0);
        QCOMPARE(engine.FeiertagsName(QDate(2007, 11, 21)), QString());
    }

    // The first and last year of a rule both count. 17 June is a holiday from 1954 to 1989, so the
    // rows test each limit together with the year just outside it.
    void jahresgrenzen_data()
    {
        QTest::addColumn<QDate>("tag");
        QTest::addColumn<QString>("name");
        QTest::newRow("17. Juni 1953") << QDate(1953, 6, 17) << QString();
        QTest::newRow("17. Juni 1954") << QDate(1954, 6, 17) << "17. Juni";
        QTest::newRow("17. Juni 1989") << QDate(1989, 6, 17) << "17. Juni";
        QTest::newRow("17. Juni 1990") << QDate(1990, 6, 17) << QString();
        QTest::newRow("3. Oktober 1989") << QDate(1989, 10, 3) << QString();
        QTest::newRow("3. Oktober 1990") << QDate(1990, 10, 3) << "Tag der Deutschen Einheit";
        QTest::newRow("3. Oktober 2100") << QDate(2100, 10, 3) << "Tag der Deutschen Einheit";
        QTest::newRow("1. Mai 1932") << QDate(1932, 5, 1) << QString();
        QTest::newRow("1. Mai 1933") << QDate(1933, 5, 1) << "Maifeiertag";
    }
    void jahresgrenzen()
    {
        QFETCH(QDate, tag);
        QFETCH(QString, name);
        FeiertagsProgramm t;
        t.landSetzen(QStringLiteral("Niedersachsen")); // no Fronleichnam, which fell on 17 June 1954
        QCOMPARE(FeiertagsName(t.programm, tag), name);
        QCOMPARE(FeiertagsWertung(t.programm, tag), name.isEmpty() ? 0.0 : 1.0);
    }

    // When two rules give the same day, the first in the table decides.
    void ersteRegelEntscheidet()
    {
        FeiertagsProgramm t;
        // In 1954 Easter was 18 April, so Fronleichnam, 60 days later, fell on 17 June. Both rules
        // apply in Nordrhein-Westfalen, and the earlier one names the day.
        QCOMPARE(FeiertagsName(t.programm, QDate(1954, 6, 17)), QStringLiteral("Fronleichnam"));
        t.regelAnfuegen(50, QStringLiteral("Zweiter Neujahrstag"), QStringLiteral(" "),
                        QStringLiteral("01.01."), 0.5);
        QCOMPARE(FeiertagsName(t.programm, QDate(2007, 1, 1)), QStringLiteral("Neujahr"));
        QCOMPARE(FeiertagsWertung(t.programm, QDate(2007, 1, 1)), 1.0);
    }

    // The overloads with a time use only the date: 14:30 on Easter Sunday has full weight, and
    // 23:59 on the Tuesday after it is not rounded into another day. An invalid date has no name.
    void halbeTageUndUhrzeit()
    {
        FeiertagsProgramm t;
        QCOMPARE(FeiertagsWertung(t.programm, QDate(2007, 12, 24)), 0.5);
        QCOMPARE(FeiertagsWertung(t.programm, QDate(2007, 12, 31)), 0.5);
        const QDateTime nachmittag(QDate(2007, 4, 8), QTime(14, 30));
        QCOMPARE(FeiertagsWertung(t.programm, nachmittag), 1.0);
        QCOMPARE(FeiertagsName(t.programm, nachmittag), QStringLiteral("Ostersonntag"));
        QCOMPARE(FeiertagsWertung(t.programm, QDateTime(QDate(2007, 4, 10), QTime(23, 59))), 0.0);
        QCOMPARE(FeiertagsName(t.programm, QDate()), QString());
    }

    void eigeneRegeln()
    {
        FeiertagsProgramm t;
        t.einrichten();
        t.regelnLeeren();
        // Five rules, each testing one condition: a day missing in common years, two rules for one
        // day, a state number that only looks like 10, and a formula without "#".
        t.regelAnfuegen(1, QStringLiteral("Schalttag"), QStringLiteral("10"), QStringLiteral("29.02."));
        t.regelAnfuegen(2, QStringLiteral("Erster"), QStringLiteral("10;"), QStringLiteral("03.03."), 0.5);
        t.regelAnfuegen(3, QStringLiteral("Zweiter"), QStringLiteral(" "), QStringLiteral("03.03."));
        t.regelAnfuegen(4, QStringLiteral("Fremd"), QStringLiteral("110;"), QStringLiteral("04.03."));
        t.regelAnfuegen(5, QStringLiteral("Unbekannt"), QStringLiteral(" "), QStringLiteral("Ostern"));
        QCOMPARE(FeiertagsName(t.programm, QDate(2008, 2, 29)), QStringLiteral("Schalttag"));
        // In a common year the leap day is dropped, not moved to 28 February or 1 March.
        QCOMPARE(FeiertagsName(t.programm, QDate(2007, 2, 28)), QString());
        QCOMPARE(FeiertagsName(t.programm, QDate(2007, 3, 1)), QString());
        // The first rule of the table decides weight and name of a day.
        QCOMPARE(FeiertagsName(t.programm, QDate(2007, 3, 3)), QStringLiteral("Erster"));
        QCOMPARE(FeiertagsWertung(t.programm, QDate(2007, 3, 3)), 0.5);
        QCOMPARE(FeiertagsWertung(t.programm, QDate(2007, 3, 4)), 0.0);
        FeierTage& engine = t.engine();
        engine.FeiertageBerechnen(2007);
        // Only the two rules for 3 March remain in 2007. The list holds both of them, although a
        // lookup by date answers with the first.
        QCOMPARE(engine.FeiertagsListe().size(), 2);
        // A formula that cannot be read is passed over without a message to the user.
        QVERIFY(t.fragen.meldungen.isEmpty());
    }

    // An unknown state keeps only the rules for all states, and is looked up again for
    // every new year until it is found.
    void unbekanntesLand()
    {
        FeiertagsProgramm t;
        t.landSetzen(QStringLiteral("Atlantis"));
        QCOMPARE(FeiertagsName(t.programm, QDate(2007, 1, 1)), QStringLiteral("Neujahr"));
        // 7 June 2007 is Fronleichnam, a rule limited to certain states, so an unknown state does
        // not get it.
        QCOMPARE(FeiertagsWertung(t.programm, QDate(2007, 6, 7)), 0.0);
        QCOMPARE(t.engine().BundeslandNummer(), 0);
        // Written without a reset on purpose, to show when the engine looks again by itself. The
        // lower-case name must be found too.
        t.programm.IniSchreiben(Ini::Bundesland, QStringLiteral("bayern"));
        QCOMPARE(FeiertagsWertung(t.programm, QDate(2007, 1, 6)), 0.0); // same year: kept
        QCOMPARE(FeiertagsName(t.programm, QDate(2008, 1, 6)), QStringLiteral("Hl. Drei Könige"));
        QCOMPARE(t.engine().BundeslandNummer(), int(BY));
        // A found state is kept until the engine is reset.
        t.programm.IniSchreiben(Ini::Bundesland, QStringLiteral("Berlin"));
        // Still Bayern: 6 January is a holiday there but not in Berlin, so the weight shows which
        // state is in use, even in a year not computed before.
        QCOMPARE(FeiertagsWertung(t.programm, QDate(2009, 1, 6)), 1.0);
        FeiertageZuruecksetzen(t.programm);
        QCOMPARE(FeiertagsWertung(t.programm, QDate(2009, 1, 6)), 0.0);
        QCOMPARE(t.engine().BundeslandNummer(), int(BE));
    }

    void leererLandnameHeisstNordrheinWestfalen()
    {
        FeiertagsProgramm t;
        t.landSetzen(QString());
        // This rule belongs to Nordrhein-Westfalen alone: Easter on 8 April minus 48 days is 19
        // February.
        QCOMPARE(FeiertagsName(t.programm, QDate(2007, 2, 19)), QStringLiteral("Rosenmontag"));
        QCOMPARE(t.engine().BundeslandNummer(), int(NW));
    }

    // Every program has its own engine; nothing is shared between them.
    void engineJeProgramm()
    {
        FeiertagsProgramm a;
        FeiertagsProgramm b;
        b.landSetzen(QStringLiteral("Bayern"));
        QCOMPARE(&FeierTage::von(a.programm), &FeierTage::von(a.programm));
        QVERIFY(&FeierTage::von(a.programm) != &FeierTage::von(b.programm));
        // Program a was given no state and must not pick up Bayern from b, although both are asked
        // about the same day.
        QCOMPARE(FeiertagsWertung(a.programm, QDate(2007, 1, 6)), 0.0);
        QCOMPARE(FeiertagsWertung(b.programm, QDate(2007, 1, 6)), 1.0);
    }

    // A logged change of a rule and its undo reach the engine without an explicit reset.
    void aenderungUndRueckgaengig()
    {
        FeiertagsProgramm t;
        // This first question makes the engine compute 2007. Without it, the new weight below
        // could come from a first calculation and would not prove that a stored year is discarded.
        QCOMPARE(FeiertagsWertung(t.programm, QDate(2007, 1, 1)), 1.0);
        Datensatz satz = t.db().oeffnen(SqlID(Tabelle::FeierTage) + u'?', {1});
        // Has to come before the value is changed, so that the update is logged and can be undone
        // below.
        DatensatzVorbereiten(t.db(), t.programm.log, satz);
        satz.setzeWert(QStringLiteral("Wertung"), 0.5);
        satz.update();
        QCOMPARE(FeiertagsWertung(t.programm, QDate(2007, 1, 1)), 0.5);
        RueckgaengigMitMeldungen(t.programm.log, t.programm.fragen);
        QCOMPARE(FeiertagsWertung(t.programm, QDate(2007, 1, 1)), 1.0);
    }

    // A rule deleted after the editors read it is never written back as a new row.
    void geloeschteRegelEntstehtNichtNeu()
    {
        FeiertagsProgramm t;
        // Deletes by plain SQL, behind the back of the rule functions. The counts are taken
        // afterwards, so they describe the state that the three calls must leave unchanged.
        t.db().execute(QStringLiteral("DELETE FROM t_FeierTage WHERE ID = 2"));
        const int regeln = t.db().wert(QStringLiteral("SELECT COUNT(*) FROM t_FeierTage")).toInt();
        const int log = t.logZeilen();

        // Index 1 holds the rule with ID 2, the one just deleted. Saving it must fail with an
        // error, whereas the two calls after it report the missing rule only through their return
        // values.
        QVERIFY_THROWS_EXCEPTION(DatenbankFehler,
                                 FeiertagsRegelSpeichern(t.programm, StandardFeiertage().at(1)));
        QCOMPARE(FeiertageImLandSetzen(t.programm, NW, {{2, true}}), QStringList());
        QVERIFY(!FeiertagsRegelLoeschen(t.programm, 2));

        QCOMPARE(t.db().wert(QStringLiteral("SELECT COUNT(*) FROM t_FeierTage")).toInt(), regeln);
        QCOMPARE(t.logZeilen(), log);
    }

    // Only the key "NEU", in any case, restores the defaults. Other values leave the rules, the
    // texts and the key itself as they are.
    void vorbelegen_data()
    {
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<bool>("zurueckgesetzt");
        QTest::newRow("NEU") << "NEU" << true;
        QTest::newRow("neu") << "neu" << true;
        QTest::newRow("OK") << "OK" << false;
        QTest::newRow("leer") << "" << false;
    }
    void vorbelegen()
    {
        QFETCH(QString, schluessel);
        QFETCH(bool, zurueckgesetzt);
        FeiertagsProgramm t;
        t.regelnLeeren();
        t.regelAnfuegen(7, QStringLiteral("Eigener"), QStringLiteral(" "), QStringLiteral("02.02."));
        ProfilVorbelegen(t.db(), QStringLiteral("LV 1/1"), QStringLiteral("Geändert"));
        t.programm.IniSchreiben(Ini::Feiertage, schluessel);
        // Asks before the reset so that 2007 is already computed. The same question afterwards
        // shows that the engine dropped its old days along with the old rules.
        QCOMPARE(FeiertagsName(t.programm, QDate(2007, 2, 2)), QStringLiteral("Eigener"));
        const int log = t.logZeilen();

        FeiertageVorbelegen(t.programm);

        const int regeln = t.db().wert(QStringLiteral("SELECT COUNT(*) FROM t_FeierTage")).toInt();
        // The defaults replace the table and are not added to it, so the user's own rule must not
        // be counted.
        QCOMPARE(regeln, zurueckgesetzt ? int(StandardFeiertage().size()) : 1);
        QCOMPARE(FeiertagsName(t.programm, QDate(2007, 2, 2)), zurueckgesetzt ? QString() : u"Eigener"_s);
        QCOMPARE(t.programm.IniLesen(Ini::Feiertage), zurueckgesetzt ? u"OK"_s : schluessel);
        QCOMPARE(ProfilLesen(t.db(), QStringLiteral("LV 1/1")),
                 zurueckgesetzt ? u"Attestierte Fehlzeiten"_s : u"Geändert"_s);
        // Restoring the defaults leaves no log entry, unlike a rule changed through a prepared
        // record.
        QCOMPARE(t.logZeilen(), log);
        QVERIFY(t.fragen.meldungen.isEmpty());
    }

    // The database refuses the defaults part-way: the rules stay as they were, the key stays
    // "NEU" for the next start, and only the start's part asks to try again.
    void vorbelegenScheitert()
    {
        FeiertagsProgramm t;
        t.regelnLeeren();
        t.regelAnfuegen(7, QStringLiteral("Eigener"), QStringLiteral(" "), QStringLiteral("02.02."));
        t.programm.IniSchreiben(Ini::Feiertage, u"NEU"_s);
        // Created after the test's own rule, which it would otherwise block as well. It refuses
        // inserts only, so if the old rules are removed first, they must come back when the
        // defaults fail.
        t.db().execute(
            u"CREATE TRIGGER voll BEFORE INSERT ON t_FeierTage BEGIN SELECT RAISE(ABORT, 'voll'); END"_s);

        QString meldung;
        try {
            // Called directly, the function passes the error on and shows nothing. Its text is
            // kept, because FeiertageVorbelegen() must show the same one after its request to try
            // again.
            FeiertageErstbelegen(t.programm);
            QFAIL("the refused defaults were not reported");
        } catch (const DatenbankFehler& fehler) {
            meldung = fehler.meldung();
        }
        QVERIFY(t.fragen.meldungen.isEmpty());
        FeiertageVorbelegen(t.programm);

        QCOMPARE(t.fragen.meldungen.size(), 1);
        QCOMPARE(t.fragen.letzterText(), u"Bitte Versuch wiederholen...\n"_s + meldung);
        QCOMPARE(t.db().wert(QStringLiteral("SELECT COUNT(*) FROM t_FeierTage")).toInt(), 1);
        QCOMPARE(FeiertagsName(t.programm, QDate(2007, 2, 2)), QStringLiteral("Eigener"));
        // The key may change to "OK" only after the defaults are stored; otherwise the next start
        // would not try again.
        QCOMPARE(t.programm.IniLesen(Ini::Feiertage), u"NEU"_s);
    }

    // The texts contain placeholders such as #Date, #Min and #Anz, which must be stored exactly as
    // written here.
    void vorgabetexte()
    {
        FeiertagsProgramm t;
        const QString block = QStringLiteral("Datum: #Date #Min Minuten entspricht #Std45 Unterrichtstunden");
        const QMap<QString, QString> erwartet = {
            {u"LV 1/1"_s, u"Attestierte Fehlzeiten"_s},
            {u"LV 1/2"_s, block},
            {u"LV 1/3"_s, QString()},
            {u"LV 2/1"_s, u"An folgenden Tagen gab es betriebliche Fehlzeiten"_s},
            {u"LV 2/2"_s, block},
            {u"LV 3/1"_s, u"Weitere entschuldigte Fehlzeiten"_s},
            {u"LV 3/2"_s, block},
            {u"LV 4/1"_s, u"#Anz unentschuldigte Fehlzeiten"_s},
            {u"LV 4/2"_s, block},
            {u"LV 4/3"_s, QString()},
            {u"LV 5/1"_s, u"Davon unentschuldigt verspätet insgesamt #Anz mal"_s},
            {u"LV 5/2"_s, u"Datum: #Date #Min Minuten"_s},
            {u"LV 5/3"_s, QString()},
        };
        for (auto it = erwartet.cbegin(); it != erwartet.cend(); ++it)
            QCOMPARE(ProfilLesen(t.db(), it.key()), it.value());
        // Each underscore in the pattern stands for one character. The count includes two rows
        // beyond the thirteen keys compared above.
        const int zeilen =
            t.db().wert(QStringLiteral("SELECT COUNT(*) FROM t_Profile WHERE Name LIKE 'LV _/_'")).toInt();
        QCOMPARE(zeilen, 15);
    }

    // The rules read the same on an encrypted stick, where they are stored as written.
    void gespeichertVerschluesselt()
    {
        FeiertagsProgramm t;
        t.einrichten();
        // Makes the engine read the rules again after the setup, so the name below comes from the
        // encrypted database.
        FeiertageZuruecksetzen(t.programm);
        QVERIFY(t.db().verschluesselt());
        // Reads the column by plain SQL without any decoding step, which shows that the rule's
        // name is stored as readable text inside the encrypted database.
        QCOMPARE(t.db().wert(QStringLiteral("SELECT Name FROM t_FeierTage WHERE ID = 1")).toString(),
                 QStringLiteral("Neujahr"));
        QCOMPARE(FeiertagsName(t.programm, QDate(2031, 1, 1)), QStringLiteral("Neujahr"));
    }
};
PULTINO_TEST(FeiertagsEngineTest)

class FeiertagsGesetzTest : public QObject
{
    Q_OBJECT
private slots:
    // Every state, every year 1990–2100: the holidays on working days are the statutory
    // ones (with the program's additions), each with the right weight.
    void jedesLandJedesJahr()
    {
        // One program serves all sixteen states; landSetzen() resets the engine each time, so no
        // day of the previous state is carried over.
        FeiertagsProgramm t;
        t.einrichten();
        for (int land = BW; land <= TH; ++land) {
            t.landSetzen(LandNamen.at(land));
            FeierTage& engine = t.engine();
            for (int jahr = 1990; jahr <= 2100; ++jahr) {
                QMap<QDate, double> ergebnis;
                // Asks for each day of the year, so a holiday on an unexpected date is found as
                // well as a missing one. Sundays are left out because the model leaves them out
                // too.
                for (const QDate& tag : ueberJahr(jahr)) {
                    const double wertung = engine.FeiertagsWertung(tag);
                    if (wertung != 0 && tag.dayOfWeek() != Qt::Sunday)
                        ergebnis.insert(tag, wertung);
                }
                const QMap<QDate, double> erwartet = erwarteteFeiertage(land, jahr);
                // The weights can be compared exactly, since 0.5 and 1 have exact binary values.
                if (ergebnis != erwartet) {
                    QStringList zuviel, fehlt;
                    for (auto it = ergebnis.cbegin(); it != ergebnis.cend(); ++it) {
                        // No weight is ever -1, so a missing day always differs. A day present on
                        // both sides with different weights appears in both lists of the message.
                        if (erwartet.value(it.key(), -1) != it.value())
                            zuviel.append(it.key().toString(Qt::ISODate));
                    }
                    for (auto it = erwartet.cbegin(); it != erwartet.cend(); ++it) {
                        if (ergebnis.value(it.key(), -1) != it.value())
                            fehlt.append(it.key().toString(Qt::ISODate));
                    }
                    // QFAIL leaves the test, so only the first state and year that differ are
                    // reported.
                    QFAIL(qPrintable(LandNamen.at(land) + u' ' + QString::number(jahr) +
                                     QStringLiteral(": zu viel ") + zuviel.join(u',') +
                                     QStringLiteral(", fehlt ") + fehlt.join(u',')));
                }
            }
        }
    }

    // Single days written out, so the law model above is checked too.
    void stichtage_data()
    {
        // Most rows come in pairs around a change in the law, such as Berlin's 8 March in 2018 and
        // 2019, or show the same day in two states. The names are checked too, which the yearly
        // comparison does not do.
        QTest::addColumn<int>("land");
        QTest::addColumn<QDate>("tag");
        QTest::addColumn<QString>("name");
        QTest::newRow("BE Frauentag 2019") << int(BE) << QDate(2019, 3, 8) << "Internationaler Frauentag";
        QTest::newRow("BE kein Frauentag 2018") << int(BE) << QDate(2018, 3, 8) << QString();
        QTest::newRow("MV Frauentag 2023") << int(MV) << QDate(2023, 3, 8) << "Internationaler Frauentag";
        QTest::newRow("MV kein Frauentag 2022") << int(MV) << QDate(2022, 3, 8) << QString();
        QTest::newRow("BE 8. Mai 2020") << int(BE) << QDate(2020, 5, 8) << "Tag der Befreiung";
        QTest::newRow("BE 8. Mai 2025") << int(BE) << QDate(2025, 5, 8) << "Tag der Befreiung";
        QTest::newRow("BE kein 8. Mai 2021") << int(BE) << QDate(2021, 5, 8) << QString();
        QTest::newRow("TH Weltkindertag 2019") << int(TH) << QDate(2019, 9, 20) << "Weltkindertag";
        QTest::newRow("TH kein Weltkindertag 2018") << int(TH) << QDate(2018, 9, 20) << QString();
        QTest::newRow("SL Mariä Himmelfahrt 2024") << int(SL) << QDate(2024, 8, 15) << "Mariä Himmelfahrt";
        QTest::newRow("BY keine Mariä Himmelfahrt") << int(BY) << QDate(2024, 8, 15) << QString();
        QTest::newRow("BB Reformationstag 1990") << int(BB) << QDate(1990, 10, 31) << "Reformationstag";
        QTest::newRow("HB Reformationstag 2017") << int(HB) << QDate(2017, 10, 31) << "Reformationstag";
        QTest::newRow("HB kein Reformationstag 2016") << int(HB) << QDate(2016, 10, 31) << QString();
        QTest::newRow("HB Reformationstag 2018") << int(HB) << QDate(2018, 10, 31) << "Reformationstag";
        QTest::newRow("BY Reformationstag 2017") << int(BY) << QDate(2017, 10, 31) << "Reformationstag";
        QTest::newRow("BY kein Reformationstag 2018") << int(BY) << QDate(2018, 10, 31) << QString();
        QTest::newRow("BY Buß- und Bettag 1994") << int(BY) << QDate(1994, 11, 16) << "Buß- und Bettag";
        QTest::newRow("BY kein Buß- und Bettag 1995") << int(BY) << QDate(1995, 11, 22) << QString();
        // The same date as the row before, but in the one state that kept the holiday after 1994.
        QTest::newRow("SN Buß- und Bettag 1995") << int(SN) << QDate(1995, 11, 22) << "Buß- und Bettag";
        QTest::newRow("SN Buß- und Bettag 2026") << int(SN) << QDate(2026, 11, 18) << "Buß- und Bettag";
        QTest::newRow("ST Hl. Drei Könige") << int(ST) << QDate(2026, 1, 6) << "Hl. Drei Könige";
        // 1 November 2026 is a Sunday, a day the yearly comparison skips.
        QTest::newRow("HE kein Allerheiligen") << int(HE) << QDate(2026, 11, 1) << QString();
        QTest::newRow("SH keine Fronleichnam") << int(SH) << QDate(2026, 6, 4) << QString();
        QTest::newRow("RP Fronleichnam 2026") << int(RP) << QDate(2026, 6, 4) << "Fronleichnam";
    }
    void stichtage()
    {
        QFETCH(int, land);
        QFETCH(QDate, tag);
        QFETCH(QString, name);
        FeiertagsProgramm t;
        t.landSetzen(LandNamen.at(land));
        QCOMPARE(FeiertagsName(t.programm, tag), name);
        // The weight follows from the name: each holiday listed here is a full day, and a row
        // without a name expects 0.
        QCOMPARE(FeiertagsWertung(t.programm, tag), name.isEmpty() ? 0.0 : 1.0);
    }
};
PULTINO_TEST(FeiertagsGesetzTest)

#include "tst_feiertage.moc"
