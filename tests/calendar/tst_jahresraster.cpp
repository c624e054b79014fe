/*
 * Checks the measures, date arithmetic and drawing of the year grid without opening a window.
 * Aufzeichnen() draws twelve months on a surface that records its calls, and the tests search
 * these entries for fills, lines and texts. Drawing and DatumAnPosition() have to agree, so cells
 * that came out of the drawing are turned back into dates with the same RasterMasse and the same
 * start. Expected places are mostly worked out from the fields of RasterMasse, and so follow the
 * measures when these change.
 */
#include "drawing/jahresraster.h"
#include "drawing/zeichenflaeche.h"
#include "testregistry.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The screen picture at 96 dpi.
RasterMasse Schirm()
{
    return RasterMasse::Bildschirm(11025, 7935, 15);
}

// Draws the grid on a recording; Christmas Day counts as a holiday, every day gets a
// grey fill so the cells can be found.
QList<RasterTag> Aufzeichnen(AufzeichnendeFlaeche& flaeche, const QDate& start,
                             const RasterMasse& masse = Schirm())
{
    // The default colours are used, on which the fixed colour values expected in the tests below
    // depend.
    const JahresRaster raster(masse, start, KalenderFarben{});
    // The drawing calls back for the days: the first function tells whether a day is a holiday
    // (1.0) or not (0.0), the second fills the cell, and the text it returns ends up as tipp in
    // the day's RasterTag.
    return raster.zeichnen(
        flaeche, [](const QDate& tag) { return tag.month() == 12 && tag.day() == 25 ? 1.0 : 0.0; },
        [](Zeichenflaeche& f, const QDate& tag, const QRectF& zelle) {
            JahresRaster::ZelleFuellen(f, zelle, Qt::gray);
            return tag.toString(u"dd.MM."_s);
        });
}

QList<AufzeichnendeFlaeche::Eintrag> Fuellungen(const AufzeichnendeFlaeche& flaeche, const QColor& farbe)
{
    // Keeps the order that alle() delivers; rahmenUndBeschriftung() relies on it when it picks
    // bars by index.
    QList<AufzeichnendeFlaeche::Eintrag> gefunden;
    for (const auto& e : flaeche.alle(AufzeichnendeFlaeche::Art::Fuellung)) {
        if (e.farbe == farbe)
            gefunden.append(e);
    }
    return gefunden;
}

} // namespace

class JahresRasterTest : public QObject
{
    Q_OBJECT
private slots:
    // A click at the centre of every drawn day number finds that day, for starts in
    // January, in a leap year's August and in December (across two year ends).
    void datumAnPositionUmkehrungDerZeichnung_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::newRow("Januar 2008") << QDate(2008, 1, 1);
        QTest::newRow("August 2007") << QDate(2007, 8, 1);
        QTest::newRow("Dezember 2026") << QDate(2026, 12, 1);
    }
    void datumAnPositionUmkehrungDerZeichnung()
    {
        QFETCH(QDate, start);
        AufzeichnendeFlaeche flaeche;
        const QList<RasterTag> tage = Aufzeichnen(flaeche, start);
        // The span from 1 January 2008 and the one from 1 August 2007 both contain 29 February
        // 2008 and give 366 days; the one from December 2026 gives 365.
        QCOMPARE(tage.size(), start.daysTo(start.addYears(1)));
        const RasterMasse masse = Schirm();
        for (const RasterTag& tag : tage) {
            // The centre is as far from the borders as possible, so rounding cannot move the point
            // into a neighbouring cell.
            const QPointF mitte = tag.zelle.center();
            QCOMPARE(DatumAnPosition(masse, start, mitte.x(), mitte.y()), std::optional<QDate>(tag.datum));
            // The number is drawn inside its own cell.
            const auto* text = flaeche.text(QString::number(tag.datum.day()));
            QVERIFY(text);
        }
        // Every day number is centred in the cell the overlay area covers.
        const QList<AufzeichnendeFlaeche::Eintrag> zahlen = flaeche.alle(AufzeichnendeFlaeche::Art::Text);
        int geprueft = 0;
        for (const RasterTag& tag : tage) {
            for (const auto& z : zahlen) {
                // A number such as 5 is drawn in twelve months and may be a week number too. The
                // text alone therefore does not identify the day; the centre of the number must
                // also lie in this day's cell.
                if (z.text == QString::number(tag.datum.day()) && tag.zelle.contains(z.ort.center())) {
                    QCOMPARE(DatumAnPosition(masse, start, z.ort.center().x(), z.ort.center().y()),
                             std::optional<QDate>(tag.datum));
                    ++geprueft;
                    // Stops at the first hit, so a day is counted at most once and the total below
                    // cannot be reached by double hits.
                    break;
                }
            }
        }
        // A day whose number was not found skips the comparison in the loop silently; only this
        // count reveals it.
        QCOMPARE(geprueft, tage.size());
    }

    // Points on the grid that are no day.
    void datumAnPositionOhneTag_data()
    {
        const RasterMasse ms = Schirm();
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        // Column 0 of a block holds the week numbers, so 1.5 widths from its left edge is the
        // middle of the first day column, Monday. In the same way row 0 holds the weekday names
        // and 1.5 heights is the middle of the first week. Both points lie in the first block.
        const double tagSpalte = ms.m + 1.5 * ms.w;
        const double ersteWoche = ms.h + 1.5 * ms.c;
        QTest::newRow("Kopfband") << tagSpalte << ms.h / 2;
        QTest::newRow("Wochentagsnamen") << tagSpalte << ms.h + ms.c / 2;
        // Half a width from the block's edge is the middle of column 0, level with a real week.
        QTest::newRow("Kalenderwochen") << ms.m + ms.w / 2 << ersteWoche;
        QTest::newRow("Rand links") << ms.m / 2 << ersteWoche;
        // January 2008 starts on a Tuesday: Monday of the first week is December.
        QTest::newRow("Vortag im Vormonat") << tagSpalte << ersteWoche;
        // January 2008 has 5 weeks; the sixth row is empty.
        QTest::newRow("unter der letzten Woche") << ms.m + 3.5 * ms.w << ms.h + 6.5 * ms.c;
        // Three rows of blocks, each B high, lie above; 10 more units down is in the strip below
        // the last months.
        QTest::newRow("Streifen unten") << tagSpalte << 3 * ms.B + 10;
        // Four blocks with their separators fill the width, so this point lies just past the
        // December side of the grid.
        QTest::newRow("rechts neben dem Raster") << 4 * (ms.A + ms.m) + 5 << ersteWoche;
        QTest::newRow("negativ") << -50.0 << -50.0;
    }
    void datumAnPositionOhneTag()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        // A point without a day gives no value at all, neither an invalid date nor the nearest
        // day.
        QCOMPARE(DatumAnPosition(Schirm(), QDate(2008, 1, 1), x, y), std::nullopt);
    }

    // The weeks run from Monday, so the blank days before the 1st count as well. January 2011
    // begins on Saturday: 5 blanks + 31 days = 36, which needs a sixth row. February 2010 has no
    // blanks and 28 days, exactly 4 rows.
    void wochenImMonat_data()
    {
        QTest::addColumn<int>("monat");
        QTest::addColumn<int>("jahr");
        QTest::addColumn<int>("wochen");
        QTest::newRow("Oktober 2007 beginnt Montag") << 10 << 2007 << 5;
        QTest::newRow("Februar 2010 Montag, 28 Tage") << 2 << 2010 << 4;
        QTest::newRow("Januar 2011 beginnt Samstag, 31 Tage") << 1 << 2011 << 6;
        QTest::newRow("Februar 2009 beginnt Sonntag") << 2 << 2009 << 5;
        // The exact fit at the upper end: 6 blanks + 29 days = 35, which still goes into 5 rows.
        QTest::newRow("Februar 2004 Schaltjahr, Sonntag") << 2 << 2004 << 5;
        QTest::newRow("Mai 2021 beginnt Samstag") << 5 << 2021 << 6;
    }
    void wochenImMonat()
    {
        QFETCH(int, monat);
        QFETCH(int, jahr);
        QFETCH(int, wochen);
        QCOMPARE(WochenImMonat(monat, jahr), wochen);
    }

    // Compares day by day with QDate::weekNumber(), which counts by ISO 8601. The turn of the year
    // is the hard part: 1 January 2027 is a Friday and still belongs to week 53 of 2026.
    void kalenderWocheIstIso8601()
    {
        for (QDate tag(1990, 1, 1); tag.year() <= 2100; tag = tag.addDays(1)) {
            // A plain comparison with QFAIL names the date that differs; QCOMPARE would show just
            // the two week numbers.
            if (KalenderWoche(tag) != tag.weekNumber())
                QFAIL(qPrintable(tag.toString(Qt::ISODate)));
        }
    }

    void namen()
    {
        QCOMPARE(MonatsName(3), u"März"_s);
        QCOMPARE(MonatsName(12), u"Dezember"_s);
        // Numbering starts with Sunday as 1, and 8 is Sunday again, so a week from Monday to
        // Sunday can run from 2 to 8 without wrapping. 0 has no name.
        QCOMPARE(WochentagKurz(0), QString());
        QCOMPARE(WochentagKurz(1), u"So"_s);
        QCOMPARE(WochentagKurz(2), u"Mo"_s);
        QCOMPARE(WochentagKurz(8), u"So"_s);
    }

    // The titles run on across the year end, each centred in its block's band.
    void monatsTitelUeberDenJahreswechsel()
    {
        AufzeichnendeFlaeche flaeche;
        Aufzeichnen(flaeche, QDate(2007, 8, 1));
        const RasterMasse ms = Schirm();
        const QStringList erwartet = {u"August 2007"_s,   u"September 2007"_s, u"Oktober 2007"_s,
                                      u"November 2007"_s, u"Dezember 2007"_s,  u"Januar 2008"_s,
                                      u"Februar 2008"_s,  u"März 2008"_s,      u"April 2008"_s,
                                      u"Mai 2008"_s,      u"Juni 2008"_s,      u"Juli 2008"_s};
        // The index is both the month's distance from the start and the number of its block:
        // August 2007 is 0, January 2008 is 5.
        for (int i = 0; i < erwartet.size(); ++i) {
            const auto* titel = flaeche.text(erwartet.at(i));
            QVERIFY2(titel, qPrintable(erwartet.at(i)));
            QVERIFY(titel->fett);
            QCOMPARE(titel->punkte, 12.0);
            QCOMPARE(titel->farbe, QColor(240, 240, 240));
            const QPointF ecke = ms.BlockEcke(i);
            // The middle of the title may differ by less than one unit from the middle of the
            // block, which leaves room for rounding.
            QVERIFY(qAbs(titel->ort.center().x() - (ecke.x() + ms.A / 2)) < 1);
            QVERIFY(titel->ort.top() >= ecke.y() && titel->ort.bottom() <= ecke.y() + ms.h + 1);
        }
    }

    // Header bands, separator bars, lines, week numbers and weekday names of a block.
    void rahmenUndBeschriftung()
    {
        AufzeichnendeFlaeche flaeche;
        Aufzeichnen(flaeche, QDate(2007, 10, 1));
        const RasterMasse ms = Schirm();
        // One header band for each row of blocks, not one for each month.
        QCOMPARE(Fuellungen(flaeche, QColor(0, 0, 140)).size(), 3);
        const auto balken = Fuellungen(flaeche, QColor(0, 0, 170));
        // Five upright bars enclose and separate the four columns of blocks, and the sixth runs
        // across the bottom.
        QCOMPARE(balken.size(), 6);
        for (int k = 0; k < 5; ++k) {
            QCOMPARE(balken.at(k).ort.left(), k * (ms.A + ms.m));
            QCOMPARE(balken.at(k).ort.width(), ms.m);
            // The upright bars end exactly where the bottom bar begins, so the two neither overlap
            // nor leave a gap.
            QCOMPARE(balken.at(k).ort.bottom(), ms.H - 200);
        }
        QCOMPARE(balken.at(5).ort.top(), ms.H - 200);
        QCOMPARE(balken.at(5).ort.width(), ms.W);
        // Three lines per block.
        QCOMPARE(flaeche.alle(AufzeichnendeFlaeche::Art::Linie).size(), 36);
        // October 2007: weeks 40 to 44; the weekday names in slot 8.
        const QStringList texte = flaeche.texte();
        // 1 October 2007 is the Monday of week 40 and the 31st lies in week 44. Both numbers are
        // above 31, so they cannot be mistaken for day numbers.
        for (const QString& woche : {u"40"_s, u"44"_s})
            QVERIFY(texte.contains(woche));
        const auto* montag = flaeche.text(u"Mo"_s);
        QVERIFY(montag);
        QCOMPARE(montag->farbe, QColor(0, 0, 50));
        QCOMPARE(texte.count(u"So"_s), 12);
    }

    // Sundays and holidays are bold red, other days blue and not bold.
    void tagesFarben()
    {
        AufzeichnendeFlaeche flaeche;
        const QList<RasterTag> tage = Aufzeichnen(flaeche, QDate(2026, 1, 1));
        auto zahlIn = [&](const QDate& tag) -> const AufzeichnendeFlaeche::Eintrag* {
            // Works out the cell from the date alone instead of taking it from the drawn days,
            // which checks ZellenRechteck() against the drawing as well.
            const QRectF zelle = ZellenRechteck(Schirm(), QDate(2026, 1, 1), tag);
            // Must go by reference: the address of the entry is returned and points into
            // flaeche.eintraege, so it stays valid as long as nothing more is drawn there.
            for (const auto& e : flaeche.eintraege) {
                if (e.art == AufzeichnendeFlaeche::Art::Text && e.text == QString::number(tag.day()) &&
                    zelle.contains(e.ort.center()))
                    return &e;
            }
            return nullptr;
        };
        // 1 March 2026 is a Sunday and the 2nd a Monday. 25 December 2026 is a Friday, so its red
        // can come only from the holiday function and not from the weekday.
        const auto* sonntag = zahlIn(QDate(2026, 3, 1));
        const auto* feiertag = zahlIn(QDate(2026, 12, 25));
        const auto* werktag = zahlIn(QDate(2026, 3, 2));
        QVERIFY(sonntag && feiertag && werktag);
        QCOMPARE(sonntag->farbe, QColor(255, 0, 0));
        QVERIFY(sonntag->fett);
        QCOMPARE(feiertag->farbe, QColor(255, 0, 0));
        QVERIFY(feiertag->fett);
        QCOMPARE(werktag->farbe, QColor(0, 0, 255));
        QVERIFY(!werktag->fett);
        QCOMPARE(werktag->punkte, 8.0);
        QCOMPARE(tage.at(0).tipp, u"01.01."_s);
    }

    // On portrait paper the grid keeps the screen picture's proportions inside offsets of 60 pixels.
    void papier()
    {
        const RasterMasse ms = RasterMasse::Papier(11906, 16838, 11025, 7935, 15);
        // 60 pixels at 15 units each make the offset of 900; it is taken off on both sides, hence
        // the 1800 below.
        QCOMPARE(ms.links, 900.0);
        QCOMPARE(ms.oben, 900.0);
        const double breite = 11906 - 90;
        QCOMPARE(ms.W, breite - 1800);
        // Width decides on portrait paper: 11816 * 7935 / 11025 is about 8504.3, and less the
        // offsets about 6704.3. The result is no whole number, so it is compared with a tolerance.
        QVERIFY(qAbs(ms.H - (breite * 7935 / 11025 - 1800)) < 1e-6);
        const RasterMasse quer = RasterMasse::Papier(16838, 11906, 11025, 7935, 15);
        // On landscape paper the width would ask for a height of about 12054, more than the 11816
        // there are, so the paper's height sets the limit.
        QCOMPARE(quer.H, 11906 - 90 - 1800.0);
        // A day's cell is found again on paper, offsets included.
        const QRectF zelle = ZellenRechteck(ms, QDate(2008, 1, 1), QDate(2008, 5, 17));
        QVERIFY(zelle.left() > ms.links);
        // May 2008 is the fifth block and thus begins the second row of blocks, so the way back
        // has to handle the vertical step too.
        QCOMPARE(DatumAnPosition(ms, QDate(2008, 1, 1), zelle.center().x(), zelle.center().y()),
                 std::optional<QDate>(QDate(2008, 5, 17)));
    }
};
PULTINO_TEST(JahresRasterTest)

#include "tst_jahresraster.moc"
