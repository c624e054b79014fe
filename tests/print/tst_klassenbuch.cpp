/*
 * Checks the class register from the lesson plan up to the drawn page. The first tests cover how
 * weekly hours, a period text or an individual plan become a repeating pattern of lessons per day,
 * and how events shorten a day. The next load a Klassenbuch from a test database, draw it on a
 * recording surface and compare columns, headers, symbols and hit points; datenLaden comes before
 * drawing, and cell size, headers and column dates are read after it. The last test covers
 * shortened texts. The test clock stands at 13 December 2026, a Sunday.
 */
#include "buchfixture.h"
#include "domain/klassentag.h"
#include "drawing/texteinpassen.h"
#include "testregistry.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Lessons from Monday to Saturday: six on the first five days, none on Saturday.
const QList<int> MoBisFr = {6, 6, 6, 6, 6, 0};
const QColor Rot(255, 0, 0);

// Draws the register with the given number of columns from the start date; the page keeps
// what the register changed (bottom margin, name column).
AufzeichnendeFlaeche Zeichnen(Klassenbuch& buch, int spalten, const QDate& start, Seite& seite)
{
    // SeiteZeichnen works out its columns from these two fields, so both are set before the call.
    buch.AnzahlTage = spalten;
    buch.StartDatum = start;
    AufzeichnendeFlaeche flaeche;
    flaeche.setFontSize(12 * seite.Massstab);
    buch.SeiteZeichnen(flaeche, seite);
    return flaeche;
}

// For tests that look at the recording or at what the register itself keeps. The page is a local
// landscape page, so its changed margin and name column are lost on return.
AufzeichnendeFlaeche Zeichnen(Klassenbuch& buch, int spalten, const QDate& start)
{
    Seite seite = Papier(true);
    return Zeichnen(buch, spalten, start, seite);
}

// Allows one unit on each side, so that rounding in the text position does not fail a test.
bool Enthaelt(const QRectF& feld, const QRectF& text)
{
    return feld.adjusted(-1, -1, 1, 1).contains(text);
}

} // namespace

class KlassentagTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the first school day, the period text and the pattern expected from them. The
    // pattern's first entry belongs to the first school day, whatever weekday that is.
    void tagesMuster_data()
    {
        QTest::addColumn<QDate>("erster");
        QTest::addColumn<QString>("periode");
        QTest::addColumn<QString>("muster");
        // Monday to Saturday have 1 to 6 lessons and Sunday 0, so the first number shows the
        // weekday the pattern starts on: from Wednesday, 2 December, it reads 3;4;5;6;0;1;2.
        const QList<QPair<QDate, QString>> wochentage = {
            {QDate(2026, 11, 30), u"1;2;3;4;5;6;0;"_s}, {QDate(2026, 12, 1), u"2;3;4;5;6;0;1;"_s},
            {QDate(2026, 12, 2), u"3;4;5;6;0;1;2;"_s},  {QDate(2026, 12, 3), u"4;5;6;0;1;2;3;"_s},
            {QDate(2026, 12, 4), u"5;6;0;1;2;3;4;"_s},  {QDate(2026, 12, 5), u"6;0;1;2;3;4;5;"_s},
            {QDate(2026, 12, 6), u"0;1;2;3;4;5;6;"_s},
        };
        for (const auto& [erster, muster] : wochentage)
            QTest::addRow("Wochenstunden ab %s", qPrintable(erster.toString(u"dddd"_s)))
                << erster << QString() << muster;
        // A period of blanks and a dash counts as none, so the weekly hours apply.
        QTest::newRow("leere Periode aus Strichen") << QDate(2026, 12, 2) << u" - "_s << u"3;4;5;6;0;1;2;"_s;
        // The period text starts on a Monday. A start on Wednesday moves its first two entries to
        // the end, so the two 8s from the front come last.
        QTest::newRow("Periode zweier Wochen ab Mittwoch")
            << QDate(2026, 12, 2) << u"8;8;0;0;0;0;0;0;0;8;8;0;0;0;"_s << u"0;0;0;0;0;0;0;8;8;0;0;0;8;8;"_s;
        // A Sunday start stands one day before the period's Monday: the pattern begins with 0, and
        // the period follows from its first entry, without its last one.
        QTest::newRow("Periode ab Sonntag")
            << QDate(2026, 12, 6) << u"8;8;0;0;0;0;0;0;0;8;8;0;0;0;"_s << u"0;8;8;0;0;0;0;0;0;0;8;8;0;0;"_s;
        // The entries are separated at the semicolons, not by character position: 10 stays one
        // entry and moves to second place, while the closing 12 does not appear in the pattern.
        QTest::newRow("zweistellige Stunden ab Sonntag")
            << QDate(2026, 12, 6) << u"10;0;0;0;0;0;12;"_s << u"0;10;0;0;0;0;0;"_s;
    }
    void tagesMuster()
    {
        QFETCH(QDate, erster);
        QFETCH(QString, periode);
        QFETCH(QString, muster);
        KlassenDaten klasse;
        // Slots 2 to 7 hold Monday to Saturday with the values 1 to 6; the two slots before them
        // are 0.
        klasse.WochenStunden = {0, 0, 1, 2, 3, 4, 5, 6};
        klasse.ErsterSchultag = erster;
        // The period of 100 days does not lengthen the pattern: weekly hours give seven entries, a
        // two-week period text fourteen.
        klasse.LetzterSchultag = erster.addDays(100);
        klasse.Periode = periode;
        QCOMPARE(TagesMusterBilden(klasse), muster);
    }

    // The individual plan counts day by day from the first to the last school day; days
    // without a row have no lessons. A period text takes precedence over it.
    void einzelplan()
    {
        BuchProgramm t;
        // Five days from Tuesday to Saturday give a pattern of five entries, with lessons just on
        // the second and fourth day.
        t.klasse(1, MoBisFr, QDate(2026, 12, 1), QDate(2026, 12, 5));
        for (const auto& [tag, stunden] :
             QList<QPair<QDate, int>>{{QDate(2026, 12, 2), 3}, {QDate(2026, 12, 4), 5}})
            t.db().execute(u"INSERT INTO t_UniversalStunden (ID, Datum, Stunden) VALUES (1, ?, ?)"_s,
                           {tag, stunden});
        KlassenTag plan(KlassenDatenLaden(t.db(), 1, t.uhr.heute()));
        QCOMPARE(plan.TagesMuster(), u"0;3;0;5;0;"_s);
        QCOMPARE(plan.StundenAmTag(QDate(2026, 12, 4)), 5);
        // 7 December is six days after the first; 6 modulo 5 is 1, the entry with 3 lessons.
        QCOMPARE(plan.MusterEintrag(QDate(2026, 12, 7)), 3); // the plan repeats after the period

        t.db().execute(u"UPDATE t_Klasse SET Periode = '2;0;0;0;0;0;0;'"_s);
        // The class is loaded again because plan was built from the earlier data. The period's
        // Monday has 2 lessons, and as the class starts on a Tuesday that entry moves to the end.
        QCOMPARE(KlassenTag(KlassenDatenLaden(t.db(), 1, t.uhr.heute())).TagesMuster(), u"0;0;0;0;0;0;2;"_s);
    }

    // StundenAmTag answers 0 outside the school period, while MusterEintrag carries the pattern on
    // beyond its end.
    void stundenAmTag()
    {
        BuchProgramm t;
        t.klasse(1, {6, 4, 0, 0, 8, 0}, QDate(2026, 11, 30), QDate(2026, 12, 18));
        const KlassenTag plan(KlassenDatenLaden(t.db(), 1, t.uhr.heute()));
        QCOMPARE(plan.StundenAmTag(QDate(2026, 12, 7)), 6);
        QCOMPARE(plan.StundenAmTag(QDate(2026, 12, 8)), 4);
        QCOMPARE(plan.StundenAmTag(QDate(2026, 12, 11)), 8);
        QCOMPARE(plan.StundenAmTag(QDate(2026, 12, 12)), 0);
        QCOMPARE(plan.StundenAmTag(QDate(2026, 11, 29)), 0);
        // 21 December is a Monday, so the 0 comes from the end of the period and not from the
        // weekday.
        QCOMPARE(plan.StundenAmTag(QDate(2026, 12, 21)), 0);
        // Same day without the limit: 21 days after the first, 21 modulo 7 is 0, which is Monday's
        // 6.
        QCOMPARE(plan.MusterEintrag(QDate(2026, 12, 21)), 6);
    }

    // A class without dates runs from today for 15 days.
    void fehlendeDaten()
    {
        BuchProgramm t;
        t.db().execute(u"INSERT INTO t_Klasse (ID, Name, MO) VALUES (3, ?, 2)"_s,
                       {t.db().FeldKodieren(u"K"_s)});
        // The date passed in replaces the missing first day: 13 December, and 15 days later 28
        // December. The value of column MO lands in slot 2.
        const KlassenDaten klasse = KlassenDatenLaden(t.db(), 3, t.uhr.heute());
        QCOMPARE(klasse.ErsterSchultag, QDate(2026, 12, 13));
        QCOMPARE(klasse.LetzterSchultag, QDate(2026, 12, 28));
        QCOMPARE(klasse.WochenStunden[2], 2);
    }

    // Lessons left for a student after an event takes time from the start (anf) or the end (end)
    // of the day. The flag beside an amount tells whether it counts lessons or minutes. Class -1
    // means no event, 0 one for the whole school.
    void unterrichtsstunden_data()
    {
        QTest::addColumn<int>("klasse");
        QTest::addColumn<double>("anf");
        QTest::addColumn<bool>("anfStd");
        QTest::addColumn<double>("end");
        QTest::addColumn<bool>("endStd");
        QTest::addColumn<QDate>("tag");
        QTest::addColumn<int>("stunden");
        const QDate montag(2026, 12, 14);
        QTest::newRow("ohne Ausfall") << -1 << 0.0 << false << 0.0 << false << montag << 6;
        // 45 minutes make one lesson, so 90 minutes take two of the six.
        QTest::newRow("90 Minuten später") << 1 << 90.0 << false << 0.0 << false << montag << 4;
        // The two ends add up: one lesson and 45 minutes take two lessons, although their units
        // differ.
        QTest::newRow("eine Stunde und 45 Minuten früher")
            << 1 << 1.0 << true << 45.0 << false << montag << 4;
        // 67.5 minutes are 1.5 lessons and 112.5 are 2.5. Both become 2, so a half goes to the
        // even number; plain rounding up would leave 3 lessons in the second case.
        QTest::newRow("1,5 Stunden rundet auf 2") << 1 << 67.5 << false << 0.0 << false << montag << 4;
        QTest::newRow("2,5 Stunden rundet auf 2") << 1 << 112.5 << false << 0.0 << false << montag << 4;
        // An event with both amounts at 0 takes nothing off the day's lessons here.
        QTest::newRow("ganzer Tag ohne Mengen") << 1 << 0.0 << false << 0.0 << false << montag << 6;
        QTest::newRow("schulweit") << 0 << 2.0 << true << 0.0 << false << montag << 4;
        QTest::newRow("andere Klasse") << 2 << 2.0 << true << 0.0 << false << montag << 6;
        QTest::newRow("Sonntag") << -1 << 0.0 << false << 0.0 << false << QDate(2026, 12, 13) << 0;
        QTest::newRow("Samstag der Klasse") << -1 << 0.0 << false << 0.0 << false << QDate(2026, 12, 12) << 3;
    }
    // The function under test gets the student and not the class, so the class and its events have
    // to be found through the student.
    void unterrichtsstunden()
    {
        QFETCH(int, klasse);
        QFETCH(double, anf);
        QFETCH(bool, anfStd);
        QFETCH(double, end);
        QFETCH(bool, endStd);
        QFETCH(QDate, tag);
        QFETCH(int, stunden);
        BuchProgramm t;
        // Saturday has 3 lessons here, unlike MoBisFr, for the row that asks about a Saturday.
        t.klasse(1, {6, 6, 6, 6, 6, 3}, QDate(2026, 11, 30), QDate(2026, 12, 18));
        const int schueler = t.schueler(1, u"Kaya"_s, u"Deniz"_s);
        if (klasse >= 0)
            t.event(u"Ausfall"_s, klasse, QDate(2026, 12, 14), QDate(2026, 12, 14), anf, anfStd, end, endStd);
        QCOMPARE(UnterrichtsstundenAmTag(t.db(), tag, schueler), stunden);
    }
};
PULTINO_TEST(KlassentagTest)

class KlassenbuchTest : public QObject
{
    Q_OBJECT

private slots:
    // Eleven Fridays in a row; the holidays among them are coloured, not left out.
    void nurFreitags()
    {
        BuchProgramm t;
        t.klasse(1, {0, 0, 0, 0, 6, 0}, QDate(2026, 11, 30), QDate(2027, 3, 26));
        t.schueler(1, u"Kaya"_s, u"Deniz"_s);
        Klassenbuch buch(t.programm, 1);
        buch.datenLaden();
        // Loading puts the start on today, a Sunday. The first column is then the next day with
        // lessons, Friday, 18 December.
        QCOMPARE(buch.StartDatum, QDate(2026, 12, 13));
        Zeichnen(buch, 11, buch.StartDatum);
        QCOMPARE(buch.SpaltenDatum().size(), 11);
        // The eleventh Friday is 26 February, still inside the school period, so no column falls
        // beyond its end.
        for (int i = 0; i < 11; ++i)
            QCOMPARE(buch.SpaltenDatum().at(i), QDate(2026, 12, 18).addDays(7 * i));
        QCOMPARE(buch.Koepfe().at(1).Tag, u"F:25.12.2026"_s);
        QCOMPARE(buch.Koepfe().at(1).Tooltip, u"1. Weihnachtstag"_s);
        QCOMPARE(buch.Koepfe().at(2).Tag, u"F:01.01.2027"_s);
        QCOMPARE(buch.Koepfe().at(3).Tag, u"D:08.01.2027"_s);
    }

    // 5 December is a Saturday. The columns begin with the following Monday, and they are worked
    // out although the class has no students.
    void startOhneUnterricht()
    {
        BuchProgramm t;
        t.klasse(1, MoBisFr, QDate(2026, 11, 30), QDate(2026, 12, 18));
        Klassenbuch buch(t.programm, 1);
        buch.datenLaden();
        Zeichnen(buch, 3, QDate(2026, 12, 5));
        QCOMPARE(buch.SpaltenDatum(),
                 QList<QDate>({QDate(2026, 12, 7), QDate(2026, 12, 8), QDate(2026, 12, 9)}));
    }

    // Past the last school day the pattern goes on, the columns red: "A:" unless a holiday.
    void nachDemLetztenSchultag()
    {
        BuchProgramm t;
        t.klasse(1, MoBisFr, QDate(2026, 11, 30), QDate(2026, 12, 18));
        t.schueler(1, u"Kaya"_s, u"Deniz"_s);
        Klassenbuch buch(t.programm, 1);
        buch.datenLaden();
        Seite seite = Papier(true);
        const AufzeichnendeFlaeche flaeche = Zeichnen(buch, 8, QDate(2026, 12, 17), seite);
        // Thursday and Friday are the last school days. The weekend is skipped, and the holidays
        // of 24 and 25 December keep their "F:" even outside the period.
        QCOMPARE(KopfTags(buch),
                 QStringList({u"D:17.12.2026"_s, u"D:18.12.2026"_s, u"A:21.12.2026"_s, u"A:22.12.2026"_s,
                              u"A:23.12.2026"_s, u"F:24.12.2026"_s, u"F:25.12.2026"_s, u"A:28.12.2026"_s}));
        const TagesKopf& ausserhalb = buch.Koepfe().at(2);
        QCOMPARE(ausserhalb.Tooltip, u"Ausserhalb des Zeitraums"_s);
        // Drawing sets a bottom margin of 2000 at full scale, and the red columns reach down to
        // it.
        const double unten = seite.SeitenHoehe - 2000;
        QCOMPARE(ausserhalb.Bereich.bottom(), unten);
        const auto fuellungen = flaeche.alle(AufzeichnendeFlaeche::Art::Fuellung);
        // One fill has to match in colour, left edge, top and bottom, which rules out a red header
        // cell alone.
        const bool spalteRot = std::any_of(fuellungen.begin(), fuellungen.end(), [&](const auto& f) {
            return f.farbe == Rot && f.ort.left() == ausserhalb.Bereich.left() && f.ort.bottom() == unten &&
                   f.ort.top() == seite.ObererRand;
        });
        QVERIFY(spalteRot);
        // An ordinary day's area is just the header cell, one cell high, while that of a red
        // column runs down the page.
        QCOMPARE(buch.Koepfe().at(1).Bereich.height(), buch.Zelle());
    }

    // A holiday inside a free-day event stays a holiday; a free day of the whole school is
    // "G:", a shortened day of the class "H:" with only its header cell red.
    void feiertageUndEvents()
    {
        BuchProgramm t;
        t.klasse(1, MoBisFr, QDate(2026, 11, 30), QDate(2027, 3, 26));
        t.schueler(1, u"Kaya"_s, u"Deniz"_s);
        t.event(u"Weihnachtsferien"_s, 1, QDate(2026, 12, 21), QDate(2027, 1, 6));
        t.event(u"Pädagogischer Tag"_s, 0, QDate(2026, 12, 16), QDate(2026, 12, 16));
        // The conference takes an amount off a day of this class, which gives "H:". The sports day
        // two lines of events later is shortened as well but applies to the whole school, and that
        // makes it "G:".
        t.event(u"Zeugniskonferenz"_s, 1, QDate(2026, 12, 17), QDate(2026, 12, 17), 2);
        t.event(u"Sportfest"_s, 0, QDate(2026, 12, 18), QDate(2026, 12, 18), 0, true, 3);
        Klassenbuch buch(t.programm, 1);
        buch.datenLaden();
        Seite seite = Papier(true);
        const AufzeichnendeFlaeche flaeche = Zeichnen(buch, 6, QDate(2026, 12, 16), seite);
        QCOMPARE(KopfTags(buch), QStringList({u"G:16.12.2026"_s, u"H:17.12.2026"_s, u"G:18.12.2026"_s,
                                              u"V:21.12.2026"_s, u"V:22.12.2026"_s, u"V:23.12.2026"_s}));
        QCOMPARE(buch.Koepfe().at(0).Tooltip, u"Pädagogischer Tag"_s);
        QCOMPARE(buch.Koepfe().at(1).Bereich.height(), buch.Zelle());
        QCOMPARE(buch.Koepfe().at(3).Bereich.bottom(), seite.SeitenHoehe - 2000);

        // Second drawing with the same register: the headers are replaced, not appended. 24
        // December lies within the class holidays, yet the public holiday decides its letter and
        // tooltip.
        Zeichnen(buch, 2, QDate(2026, 12, 23));
        QCOMPARE(KopfTags(buch), QStringList({u"V:23.12.2026"_s, u"F:24.12.2026"_s}));
        QCOMPARE(buch.Koepfe().at(1).Tooltip, FeiertagsName(t.programm, QDate(2026, 12, 24)));
        // The comparison above would also hold for two empty names, so the tooltip is checked for
        // content.
        QVERIFY(!buch.Koepfe().at(1).Tooltip.isEmpty());
        Q_UNUSED(flaeche);
    }

    // One row for each limit on the cell size: with 30 students the height decides, with 3 the
    // width.
    void zellengroesse_data()
    {
        QTest::addColumn<int>("schueler");
        QTest::newRow("30 Schüler") << 30;
        QTest::newRow("3 Schüler") << 3;
    }
    // The cells are squares; all students fit on the page, and the columns fill its width
    // when few students leave room.
    void zellengroesse()
    {
        QFETCH(int, schueler);
        BuchProgramm t;
        t.klasse(1, MoBisFr, QDate(2026, 11, 30), QDate(2027, 3, 26));
        // The number is padded to two digits, so sorting by name gives the same order as counting
        // and the last one created stands in the last row.
        for (int i = 0; i < schueler; ++i)
            t.schueler(1, u"Nachname%1"_s.arg(i, 2, 10, QChar(u'0')), u"Vorname"_s);
        Klassenbuch buch(t.programm, 1);
        buch.datenLaden();
        Seite seite = Papier(true);
        AufzeichnendeFlaeche flaeche;
        flaeche.setFontSize(12);
        buch.AnzahlTage = 11;
        buch.SeiteZeichnen(flaeche, seite);
        // Computed after drawing, because the bottom margin and the name column get their final
        // values there. The header takes a row of its own, hence one more than the students.
        const double hoehe = (seite.SeitenHoehe - seite.ObererRand - seite.UntererRand) / (schueler + 1);
        const double breite =
            (seite.SeitenBreite - seite.LinkerRand - seite.RechterRand - seite.NamensSpalte) / 11;
        QCOMPARE(buch.Zelle(), std::min(hoehe, breite));
        // Pins down which limit applies, which the minimum alone would not show.
        QCOMPARE(buch.Zelle(), schueler == 30 ? hoehe : breite);
        // Row 0 is the header, so student number n starts n cells below the top margin.
        const double letzteZeile = seite.ObererRand + schueler * buch.Zelle();
        QVERIFY(letzteZeile + buch.Zelle() <= seite.SeitenHoehe - seite.UntererRand + 0.01);
        const auto* letzter = flaeche.text(u"Nachname%1, Vorname"_s.arg(schueler - 1, 2, 10, QChar(u'0')));
        QVERIFY(letzter);
        QVERIFY(letzter->ort.top() >= letzteZeile && letzter->ort.bottom() <= letzteZeile + buch.Zelle() + 1);
        // The name column has to hold the text and 6 pixels of 15 units, 90 in total.
        QVERIFY(seite.NamensSpalte >= flaeche.TextWidth(letzter->text) + 6 * 15 - 0.01);
    }

    // Heading, class line, footer, day headers and the name column in their places.
    void seitenaufbau()
    {
        BuchProgramm t;
        t.klasse(1, MoBisFr, QDate(2026, 11, 30), QDate(2027, 3, 26));
        t.schueler(1, u"Yilmaz"_s, u"Ece"_s);
        // Added after Yilmaz on purpose: the register has to sort by name and not by the order of
        // entry.
        t.schueler(1, u"Albers"_s, u"Tom"_s);
        Klassenbuch buch(t.programm, 1);
        buch.datenLaden();
        // At half scale the margins and fonts halve: the 12 point font becomes 6, and the bottom
        // margin of 2000 becomes 1000.
        Seite seite = Papier(false, 0.5);
        const AufzeichnendeFlaeche flaeche = Zeichnen(buch, 2, QDate(2026, 12, 14), seite);
        const auto* klasse = flaeche.text(u"Klasse: BFS 10a"_s);
        QVERIFY(klasse);
        QCOMPARE(klasse->ort.topLeft(), QPointF(500, 250));
        QCOMPARE(klasse->punkte, 6.0);
        const auto* fuss = flaeche.text(u"Datum:                        Unterschrift des Klassenlehrers:"_s);
        QVERIFY(fuss);
        QVERIFY(fuss->fett);
        // The footer stands a third of the bottom margin below the end of the table.
        QCOMPARE(fuss->ort.top(), seite.SeitenHoehe - 1000 + 1000 / 3.0);
        QCOMPARE(seite.UntererRand, 1000.0);
        const QStringList texte = flaeche.texte();
        QVERIFY(texte.indexOf(u"Albers, Tom"_s) < texte.indexOf(u"Yilmaz, Ece"_s));
        const auto* datum = flaeche.text(u"14.12."_s);
        QVERIFY(datum);
        QVERIFY(!datum->fett);
        const QRectF kopf = buch.Koepfe().at(0).Bereich;
        // The header cell is split in two: the date in the upper half, the weekday with its number
        // of lessons in the lower.
        QVERIFY(Enthaelt(QRectF(kopf.left(), kopf.top(), kopf.width(), kopf.height() / 2), datum->ort));
        const auto* tag = flaeche.text(u"Mo 6"_s);
        QVERIFY(tag);
        QVERIFY(Enthaelt(QRectF(kopf.left(), kopf.center().y(), kopf.width(), kopf.height() / 2), tag->ort));
        QVERIFY(flaeche.text(u"Di 6"_s));
    }

    // An excused late arrival of two lessons with the reason "K": a cross, K upper left,
    // 2 in the first band and h in the second band of the right half.
    void verspaetungsSymbol()
    {
        BuchProgramm t;
        t.klasse(1, MoBisFr, QDate(2026, 11, 30), QDate(2027, 3, 26));
        const int schueler = t.schueler(1, u"Kaya"_s, u"Deniz"_s);
        // The late arrival is given as amount, lessons instead of minutes, excused, and reason.
        t.fehlzeit(schueler, QDate(2026, 12, 14), false, {2, true, true, 6});
        Klassenbuch buch(t.programm, 1);
        buch.datenLaden();
        Seite seite = Papier(true);
        const AufzeichnendeFlaeche flaeche = Zeichnen(buch, 5, QDate(2026, 12, 14), seite);
        const double z = buch.Zelle();
        // Cell of the first student on the first day: one row below the header and directly right
        // of the name column.
        const QRectF zelle(seite.LinkerRand + seite.NamensSpalte, seite.ObererRand + z, z, z);
        const auto linien = flaeche.alle(AufzeichnendeFlaeche::Art::Linie);
        // A recorded line keeps its start in the rectangle's top left and its end in the bottom
        // right, so both end points are compared.
        const auto gibt = [&](QLineF linie) {
            return std::any_of(linien.begin(), linien.end(), [&](const auto& e) {
                return QLineF(e.ort.topLeft(), e.ort.bottomRight()) == linie;
            });
        };
        // The cross starts 45 units, 3 pixels, inside the cell and ends 90 units, 6 pixels, before
        // its far edge.
        QVERIFY(gibt(QLineF(zelle.center().x(), zelle.top() + 45, zelle.center().x(), zelle.bottom() - 90)));
        QVERIFY(gibt(QLineF(zelle.left() + 45, zelle.center().y(), zelle.right() - 90, zelle.center().y())));
        const auto* k = flaeche.text(u"K"_s);
        QVERIFY(k);
        QVERIFY(Enthaelt(QRectF(zelle.topLeft(), zelle.size() / 2), k->ort));
        const auto* zwei = flaeche.text(u"2"_s);
        const auto* h = flaeche.text(u"h"_s);
        QVERIFY(zwei && h);
        // The right half is centred at three quarters of the cell's width. Its four bands are a
        // quarter cell high, so their centres lie at 1, 3, 5 and 7 eighths; a late arrival uses
        // the first two.
        QVERIFY(qAbs(zwei->ort.center().x() - (zelle.left() + 0.75 * z)) < 1);
        QVERIFY(qAbs(zwei->ort.center().y() - (zelle.top() + z / 8)) < 1);
        QVERIFY(qAbs(h->ort.center().y() - (zelle.top() + 3 * z / 8)) < 1);
        // The number has to fit its band, so its text may not be taller than a quarter of the
        // cell.
        QVERIFY(zwei->ort.height() <= z / 4 + 0.01);
        QVERIFY(!flaeche.text(u"min"_s));
    }

    // Whole day excused upper left, early departure in minutes in bands 3 and 4; no letter
    // for a part that is not excused.
    void weitereSymbole()
    {
        BuchProgramm t;
        t.klasse(1, MoBisFr, QDate(2026, 11, 30), QDate(2027, 3, 26));
        const int a = t.schueler(1, u"Albers"_s, u"Tom"_s);
        const int b = t.schueler(1, u"Brandt"_s, u"Lea"_s);
        t.fehlzeit(a, QDate(2026, 12, 14), true, {0, false, true, 1});
        // The empty braces leave out the late arrival; the early departure follows as 30 minutes,
        // not excused.
        t.fehlzeit(b, QDate(2026, 12, 14), false, {}, {30, false, false, 4});
        Klassenbuch buch(t.programm, 1);
        buch.datenLaden();
        Seite seite = Papier(true);
        const AufzeichnendeFlaeche flaeche = Zeichnen(buch, 5, QDate(2026, 12, 14), seite);
        const double z = buch.Zelle();
        const double x = seite.LinkerRand + seite.NamensSpalte;
        const auto* attest = flaeche.text(u"A"_s);
        QVERIFY(attest);
        QVERIFY(Enthaelt(QRectF(x, seite.ObererRand + z, z / 2, z / 2), attest->ort));
        QVERIFY(!flaeche.text(u"U"_s));
        const auto* dreissig = flaeche.text(u"30"_s);
        const auto* minuten = flaeche.text(u"min"_s);
        QVERIFY(dreissig && minuten);
        // Brandt sorts after Albers and is in row 2, two cells below the top margin.
        const double zeile2 = seite.ObererRand + 2 * z;
        QVERIFY(qAbs(dreissig->ort.center().y() - (zeile2 + 5 * z / 8)) < 1);
        QVERIFY(qAbs(minuten->ort.center().y() - (zeile2 + 7 * z / 8)) < 1);
    }

    // Days before a student joined are crossed out in red, 4 pixels inside the cell.
    void mitgliedschaft()
    {
        BuchProgramm t;
        t.klasse(1, MoBisFr, QDate(2026, 11, 30), QDate(2027, 3, 26));
        t.schueler(1, u"Kaya"_s, u"Deniz"_s, QDate(2026, 12, 15));
        Klassenbuch buch(t.programm, 1);
        buch.datenLaden();
        Seite seite = Papier(true);
        const AufzeichnendeFlaeche flaeche = Zeichnen(buch, 3, QDate(2026, 12, 14), seite);
        const double z = buch.Zelle();
        // The fill keeps 60 units, 4 pixels of 15, from each side of the cell.
        const QRectF erwartet = QRectF(seite.LinkerRand + seite.NamensSpalte, seite.ObererRand + z, z, z)
                                    .adjusted(60, 60, -60, -60);
        const auto fuellungen = flaeche.alle(AufzeichnendeFlaeche::Art::Fuellung);
        // The student joins on the second of the three days, so one cell is crossed out. No
        // holiday or event falls on these days, so nothing else is filled.
        QCOMPARE(fuellungen.size(), 1);
        QCOMPARE(fuellungen.first().ort, erwartet);
        QCOMPARE(fuellungen.first().farbe, Rot);
    }

    // The rows are the members of the class through the class links, whatever class a
    // student's own record names, each with its school period and its absences; a student of
    // another class stays out with its absences.
    void mitgliederUeberKlassenverknuepfung()
    {
        BuchProgramm t;
        t.klasse(1, MoBisFr, QDate(2026, 8, 3), QDate(2027, 6, 30));
        t.klasse(2, MoBisFr, QDate(2026, 8, 3), QDate(2027, 6, 30), {}, u"FOS 12"_s);
        const int kaya = t.schueler(1, u"Kaya"_s, u"Deniz"_s);
        const int yilmaz = t.schueler(2, u"Yilmaz"_s, u"Can"_s, QDate(2026, 9, 1), QDate(2027, 1, 29));
        // Yilmaz was created in class 2 and gets a second link to class 1. Brandt has no such link
        // and must not appear, nor may the absence entered for Brandt.
        t.db().execute(u"INSERT INTO t_KlasseSchüler (KlassenID, SchülerID) VALUES (?, ?)"_s, {1, yilmaz});
        const int brandt = t.schueler(2, u"Brandt"_s, u"Lea"_s);
        const QDate montag(2026, 12, 14);
        t.fehlzeit(yilmaz, montag, true);
        t.fehlzeit(brandt, montag.addDays(1), true);

        Klassenbuch buch(t.programm, 1);
        buch.datenLaden();
        QCOMPARE(buch.schueler().size(), 2);
        const BuchSchueler& erster = buch.schueler().at(0);
        const BuchSchueler& zweiter = buch.schueler().at(1);
        QCOMPARE(erster.ID, kaya);
        QVERIFY(erster.Fehlzeiten.isEmpty());
        QCOMPARE(zweiter.ID, yilmaz);
        QCOMPARE(zweiter.Text, u"Yilmaz, Can"_s);
        QCOMPARE(zweiter.DatumVon, QDate(2026, 9, 1));
        QCOMPARE(zweiter.DatumBis, QDate(2027, 1, 29));
        // The keys are compared as a whole, so an absence of another student filed under Yilmaz
        // would fail here.
        QCOMPARE(zweiter.Fehlzeiten.keys(), QList<QDate>{montag});
        QVERIFY(zweiter.Fehlzeiten.value(montag).Gefehlt);
    }

    // For a class taught Monday to Friday whose period ends on a Friday the last page ends
    // with that Friday: at most five teaching days back.
    void letzteSeite_data()
    {
        QTest::addColumn<int>("spalten");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("ersteSpalte");
        QTest::newRow("N = 11") << 11 << QDate(2026, 12, 14) << QDate(2026, 12, 14);
        QTest::newRow("N = 3") << 3 << QDate(2026, 12, 16) << QDate(2026, 12, 16);
    }
    void letzteSeite()
    {
        QFETCH(int, spalten);
        QFETCH(QDate, start);
        QFETCH(QDate, ersteSpalte);
        BuchProgramm t;
        t.klasse(1, MoBisFr, QDate(2026, 11, 30), QDate(2026, 12, 18));
        Klassenbuch buch(t.programm, 1);
        buch.datenLaden();
        buch.AnzahlTage = spalten;
        // Step 3 goes to the last page and depends on AnzahlTage, which is therefore set first.
        buch.Datumsnavigation(3);
        QCOMPARE(buch.StartDatum, start);
        Zeichnen(buch, spalten, buch.StartDatum);
        QCOMPARE(buch.SpaltenDatum().first(), ersteSpalte);
        const QStringList tags = KopfTags(buch);
        // The last school day is in column 5 with 11 columns and in column 3 with 3, index 4 and
        // 2.
        QCOMPARE(tags.indexOf(u"D:18.12.2026"_s), std::min(spalten, 5) - 1);
        // With 11 columns the rest lie past the period and may not carry "D:". With 3 columns the
        // loop does not run.
        for (int i = 5; i < tags.size(); ++i)
            QVERIFY2(!tags.at(i).startsWith(u"D:"_s), qPrintable(tags.at(i)));
    }

    // Step 0 goes to the first school day, 1 back and 2 forward by one teaching day. The weekend
    // is skipped, so Monday the 14th leads back to Friday the 11th, and at both ends of the period
    // the date stays put.
    void datumsnavigation()
    {
        BuchProgramm t;
        t.klasse(1, MoBisFr, QDate(2026, 11, 30), QDate(2026, 12, 18));
        Klassenbuch buch(t.programm, 1);
        buch.datenLaden();
        buch.StartDatum = QDate(2026, 12, 14);
        buch.Datumsnavigation(1);
        QCOMPARE(buch.StartDatum, QDate(2026, 12, 11));
        buch.Datumsnavigation(2);
        QCOMPARE(buch.StartDatum, QDate(2026, 12, 14));
        buch.Datumsnavigation(0);
        QCOMPARE(buch.StartDatum, QDate(2026, 11, 30));
        buch.Datumsnavigation(1);
        QCOMPARE(buch.StartDatum, QDate(2026, 11, 30));
        buch.StartDatum = QDate(2026, 12, 18);
        buch.Datumsnavigation(2);
        QCOMPARE(buch.StartDatum, QDate(2026, 12, 18));
    }

    // btnNamen(0) leaves only the last student in row 1; the other buttons step and return.
    void namensnavigation()
    {
        BuchProgramm t;
        t.klasse(1, MoBisFr, QDate(2026, 11, 30), QDate(2027, 3, 26));
        for (const QString& name : {u"Albers"_s, u"Brandt"_s, u"Celik"_s})
            t.schueler(1, name, u"Kim"_s);
        Klassenbuch buch(t.programm, 1);
        buch.datenLaden();
        buch.Namensnavigation(0);
        // StartZeile counts from 1, so the third of three students comes first on the page.
        QCOMPARE(buch.StartZeile, 3);
        Seite seite = Papier(true);
        const AufzeichnendeFlaeche flaeche = Zeichnen(buch, 3, QDate(2026, 12, 14), seite);
        QVERIFY(!flaeche.text(u"Albers, Kim"_s));
        QVERIFY(!flaeche.text(u"Brandt, Kim"_s));
        const auto* celik = flaeche.text(u"Celik, Kim"_s);
        QVERIFY(celik);
        QVERIFY(celik->ort.top() > seite.ObererRand + buch.Zelle());
        QVERIFY(celik->ort.bottom() < seite.ObererRand + 2 * buch.Zelle());
        // PositionInZeile turns a row on the page into a position in the list; a row below the
        // last student gives 0.
        QCOMPARE(buch.PositionInZeile(1), 3);
        QCOMPARE(buch.PositionInZeile(2), 0);
        // Step 1 moves on by one student, 2 back by one and 3 to the beginning. The position stays
        // between 1 and the number of students.
        buch.Namensnavigation(1);
        QCOMPARE(buch.StartZeile, 3);
        buch.Namensnavigation(2);
        QCOMPARE(buch.StartZeile, 2);
        buch.Namensnavigation(3);
        QCOMPARE(buch.StartZeile, 1);
        buch.Namensnavigation(2);
        QCOMPARE(buch.StartZeile, 1);
    }

    // Positions count from 1, whereas schueler() is indexed from 0, so at(1) is the second
    // student.
    void schuelerVerschieben()
    {
        BuchProgramm t;
        t.klasse(1, MoBisFr, QDate(2026, 11, 30), QDate(2027, 3, 26));
        for (const QString& name : {u"Albers"_s, u"Brandt"_s, u"Celik"_s})
            t.schueler(1, name, u"Kim"_s);
        Klassenbuch buch(t.programm, 1);
        buch.datenLaden();
        // Moving the first one up or the last one down is refused and does not mark the register
        // as changed.
        QVERIFY(!buch.NachOben(1));
        QVERIFY(!buch.NachUnten(3));
        QVERIFY(!buch.Geaendert);
        // The order becomes Brandt, Albers, Celik, and after the next move Brandt, Celik, Albers.
        QVERIFY(buch.NachUnten(1));
        QCOMPARE(buch.schueler().at(1).Text, u"Albers, Kim"_s);
        QVERIFY(buch.NachOben(3));
        QCOMPARE(buch.schueler().at(1).Text, u"Celik, Kim"_s);
        QVERIFY(buch.Geaendert);
        // Loading again restores the order by name, so these moves had changed just the list in
        // memory.
        buch.SchuelerLaden();
        QCOMPARE(buch.schueler().at(1).Text, u"Brandt, Kim"_s);
    }

    // Trefferpunkt turns a point on the page into row and column. It needs a drawing first, since
    // the cell size and the width of the name column come from it.
    void trefferpunkt()
    {
        BuchProgramm t;
        t.klasse(1, MoBisFr, QDate(2026, 11, 30), QDate(2027, 3, 26));
        t.schueler(1, u"Kaya"_s, u"Deniz"_s);
        Klassenbuch buch(t.programm, 1);
        buch.datenLaden();
        Seite seite = Papier(true);
        Zeichnen(buch, 5, QDate(2026, 12, 14), seite);
        const double z = buch.Zelle();
        const double namen = seite.LinkerRand + seite.NamensSpalte;
        QVERIFY(!buch.Trefferpunkt(QPointF(seite.LinkerRand - 1, seite.ObererRand + 1.5 * z)).imRahmen);
        // Row 0 is the header and column 0 the name column, so a point left of the first day gives
        // row 1, column 0.
        const auto name = buch.Trefferpunkt(QPointF(namen - 10, seite.ObererRand + 1.5 * z));
        QVERIFY(name.imRahmen);
        QCOMPARE(name.zeile, 1);
        QCOMPARE(name.spalte, 0);
        // Two and a half cells right of the names lies in the third day, column 3.
        const auto zelle = buch.Trefferpunkt(QPointF(namen + 2.5 * z, seite.ObererRand + 1.2 * z));
        QCOMPARE(zelle.zeile, 1);
        QCOMPARE(zelle.spalte, 3);
        QCOMPARE(buch.Trefferpunkt(QPointF(namen + 0.5 * z, seite.ObererRand + 0.5 * z)).zeile, 0);
    }
};
PULTINO_TEST(KlassenbuchTest)

// Shortened texts fit the width less 3 pixels; numbers that do not fit are never cut.
class TextEinpassenTest : public QObject
{
    Q_OBJECT

private slots:
    void einpassen()
    {
        AufzeichnendeFlaeche flaeche;
        flaeche.setFontSize(12);
        const QString name = u"Zimmermann, Marie-Luise"_s;
        // Room for the surname plus 45 units, the 3 pixels of 15 that the function keeps free.
        const double breite = flaeche.TextWidth(u"Zimmermann"_s) + 45;
        const QString kurz = TextEinpassen(flaeche, name, breite);
        QVERIFY(name.startsWith(kurz));
        QVERIFY(flaeche.TextWidth(kurz) <= breite - 45);
        // One more character would no longer fit, so the shortened text is the longest one
        // possible.
        QVERIFY(flaeche.TextWidth(name.left(kurz.size() + 1)) > breite - 45);
        QCOMPARE(TextEinpassen(flaeche, name, flaeche.TextWidth(name) + 45), name);
        // A cut number would read as a different value, so "#####" takes its place.
        QCOMPARE(TextEinpassen(flaeche, u"123456789"_s, 300), u"#####"_s);
        QCOMPARE(TextEinpassen(flaeche, u"12"_s, 3000), u"12"_s);
        // A width of 40 is less than the 45 kept free; the text then comes back whole instead of
        // empty.
        QCOMPARE(TextEinpassen(flaeche, name, 40), name);
    }
};
PULTINO_TEST(TextEinpassenTest)

#include "tst_klassenbuch.moc"
