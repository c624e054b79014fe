/*
 * Checks the report on cancelled lessons, from the figures to the printed page and the window.
 * Events go into the database and the period into programm.werte; bericht() then loads and
 * calculates, so both must be in place before it is called. Zeichnen records a page instead of
 * painting it, and the tests look up texts in that record and turn their positions into row
 * numbers with Zeile. The last test goes the user's way, from the register through the period
 * dialog to a PDF.
 */
#include "buchfixture.h"
#include "dialogantwort.h"
#include "dialogs/frmdatumvonbis.h"
#include "drawing/ausfallbericht.h"
#include "druckvorschau.h"
#include "print/frmdruck.h"
#include "print/frmdruck_ausfall.h"
#include "testregistry.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

// Monday 14 to Friday 18 December 2026: five teaching days of six lessons.
const QDate Montag(2026, 12, 14);
const QDate Dienstag(2026, 12, 15);
const QDate Mittwoch(2026, 12, 16);
const QDate Freitag(2026, 12, 18);
const QDate Samstag(2026, 12, 19);

// One class with id 1 and a preset period of one school week. Tests that need other days call
// zeitraum before bericht.
struct AusfallProgramm : BuchProgramm
{
    explicit AusfallProgramm(const QList<int>& stunden = {6, 6, 6, 6, 6, 0})
    {
        // The school year has to enclose the longest period used below, which runs to 16 April
        // 2027.
        klasse(1, stunden, QDate(2026, 8, 10), QDate(2027, 7, 16));
        zeitraum(Montag, Freitag);
    }
    void zeitraum(const QDate& von, const QDate& bis)
    {
        programm.werte.ZeitraumVon = von;
        programm.werte.ZeitraumBis = bis;
    }
    Ausfallbericht bericht()
    {
        // berechnen works on what datenLaden has read, so the order is fixed. Each call builds a
        // new report and therefore sees events added since the last one.
        Ausfallbericht b(programm, 1);
        b.datenLaden();
        b.berechnen();
        return b;
    }
};

QString Kurz(const QDate& tag)
{
    // Uses the locale of the machine, so the expected texts hold on any system setting.
    return QLocale().toString(tag, QLocale::ShortFormat);
}

// Numbers with one decimal as the system writes them.
QString Komma(const QString& text)
{
    // Replaces a point only between two digits: "28.0 Std." becomes "28,0 Std." where the comma is
    // the decimal sign. A date such as 14.12.2026 would be changed too, so pass no text containing
    // one.
    QString ergebnis = text;
    return ergebnis.replace(QRegularExpression(u"(\\d)\\.(\\d)"_s),
                            u"\\1"_s + QLocale().decimalPoint() + u"\\2"_s);
}

// The minutes of the entries in report order, which makes a whole result comparable with one list.
QList<int> Minuten(const Ausfallbericht& bericht)
{
    QList<int> minuten;
    for (const AusfallEintrag& eintrag : bericht.eintraege())
        minuten << eintrag.Minuten;
    return minuten;
}

AufzeichnendeFlaeche Zeichnen(const Ausfallbericht& bericht, const Seite& seite, int nummer = 1)
{
    AufzeichnendeFlaeche flaeche;
    // Gives the surface the font the page starts from, scaled like the paper.
    flaeche.setFontSize(12 * seite.Massstab);
    flaeche.setFontBold(true);
    bericht.SeiteZeichnen(flaeche, seite, nummer);
    return flaeche;
}

// The row a text stands in, counted from the top margin.
int Zeile(const AufzeichnendeFlaeche::Eintrag* text, const Seite& seite)
{
    // Rows are 300 twips high at scale 1. The centre is used because it lies well inside its row:
    // a centre 450 twips below the margin gives 1.5, cut to row 1. The text must have been found,
    // since a null pointer is not caught here.
    return int((text->ort.center().y() - seite.ObererRand) / (300 * seite.Massstab));
}

} // namespace

class AusfallberichtTest : public QObject
{
    Q_OBJECT

private slots:
    // Which days count and with how many minutes; the summary of the week.
    void eintraegeUndSumme_data()
    {
        QTest::addColumn<QList<QList<QVariant>>>("events"); // name, class, from, to, anf, anfStd, end, endStd
        QTest::addColumn<QList<int>>("minuten");
        QTest::addColumn<int>("geplant");
        QTest::addColumn<int>("freieTage");
        using E = QList<QVariant>;
        // The class has 5 x 6 x 45 = 1350 planned minutes in the period, and two lessons lost at
        // the start are 90.
        QTest::newRow("Beginn später um zwei Stunden")
            << QList<E>{{u"Beginn später"_s, 1, Dienstag, Dienstag, 2, true, 0, true}} << QList<int>{90}
            << 1350 << 0;
        // No amount at either end means the whole day: 6 x 45 = 270 minutes.
        QTest::newRow("ganzer Tag") << QList<E>{{u"Exkursion"_s, 1, Dienstag, Dienstag, 0, true, 0, true}}
                                    << QList<int>{270} << 1350 << 0;
        // 30 minutes at the start and one lesson at the end add up to 30 + 45 = 75.
        QTest::newRow("Minuten und Stunden gemischt")
            << QList<E>{{u"Konferenz"_s, 1, Dienstag, Dienstag, 30, false, 1, true}} << QList<int>{75} << 1350
            << 0;
        // Saturday has no lessons and lies outside the period, so the event yields no entry.
        QTest::newRow("Tag ohne Unterricht")
            << QList<E>{{u"Ausflug"_s, 1, Samstag, Samstag, 0, true, 0, true}} << QList<int>{} << 1350 << 0;
        QTest::newRow("andere Klasse zählt nicht")
            << QList<E>{{u"Exkursion"_s, 2, Dienstag, Dienstag, 0, true, 0, true}} << QList<int>{} << 1350
            << 0;
        // The event starts on 10 December, before the period; only Monday 14 and Tuesday 15
        // produce entries of 270 minutes each.
        QTest::newRow("über den Zeitraum hinaus nur die Tage darin")
            << QList<E>{{u"Praktikum"_s, 1, QDate(2026, 12, 10), Dienstag, 0, true, 0, true}}
            << QList<int>{270, 270} << 1350 << 0;
        // Class 0 means the whole school. Such a day is no cancelled lesson but a free day: it
        // leaves no entry and lowers the plan by 270 to 1080 minutes.
        QTest::newRow("schulweit frei")
            << QList<E>{{u"Pädagogischer Tag"_s, 0, Mittwoch, Mittwoch, 0, true, 0, true}} << QList<int>{}
            << 1080 << 1;
    }
    void eintraegeUndSumme()
    {
        QFETCH(QList<QList<QVariant>>, events);
        QFETCH(QList<int>, minuten);
        AusfallProgramm t;
        for (const QList<QVariant>& e : events)
            t.event(e[0].toString(), e[1].toInt(), e[2].toDate(), e[3].toDate(), e[4].toDouble(),
                    e[5].toBool(), e[6].toDouble(), e[7].toBool());
        const Ausfallbericht bericht = t.bericht();
        QCOMPARE(Minuten(bericht), minuten);
        QTEST(bericht.summe().Geplant, "geplant");
        QTEST(bericht.summe().FreieTage, "freieTage");
        // Derived from the expected entries instead of an own column, so total and entries cannot
        // drift apart.
        QCOMPARE(bericht.summe().Ausgefallen, std::accumulate(minuten.begin(), minuten.end(), 0));
    }

    // Sorted by date; entries of the same day keep the order they were read in.
    void nachDatumSortiert()
    {
        AusfallProgramm t;
        // Stored out of date order on purpose. Messe covers two days and splits into one entry for
        // each, with Prüfung between them; on the 14th Messe comes first because it was stored
        // first.
        t.event(u"Sport"_s, 1, Mittwoch, Mittwoch, 1);
        t.event(u"Messe"_s, 1, Montag, Dienstag);
        t.event(u"Prüfung"_s, 1, Montag, Montag, 0, true, 2);
        const Ausfallbericht bericht = t.bericht();
        QStringList namen;
        for (const AusfallEintrag& e : bericht.eintraege())
            namen << e.Name + u' ' + e.Datum.toString(u"dd"_s);
        QCOMPARE(namen, (QStringList{u"Messe 14"_s, u"Prüfung 14"_s, u"Messe 15"_s, u"Sport 16"_s}));
        QCOMPARE(Minuten(bericht), (QList<int>{270, 90, 270, 45}));
    }

    // Heiligabend counts half a holiday and Christmas a whole one: both are free days.
    void feiertageSindFreieTage()
    {
        AusfallProgramm t;
        // Monday to Sunday. Lessons remain on the 21st to 23rd, giving 3 x 270 = 810 minutes; the
        // 24th and 25th are free. The 26th is a Saturday without lessons and does not count as a
        // free day.
        t.zeitraum(QDate(2026, 12, 21), QDate(2026, 12, 27));
        const AusfallSumme summe = t.bericht().summe();
        QCOMPARE(summe.FreieTage, 2);
        QCOMPARE(summe.Geplant, 3 * 270);
    }

    // One page as it always looked: title, the entry in row 2, the summary from row n + 3,
    // no page number.
    void seiteMitEinemEintrag()
    {
        AusfallProgramm t;
        t.event(u"Beginn später"_s, 1, Dienstag, Dienstag, 2);
        const Ausfallbericht bericht = t.bericht();
        const Seite seite = Papier(false);
        QCOMPARE(bericht.SeitenAnzahl(seite), 1);
        const AufzeichnendeFlaeche f = Zeichnen(bericht, seite);
        // Each text with its expected row. One entry puts the summary at row 1 + 3 = 4. The
        // figures follow from 90 of 1350 minutes: 1260 / 45 = 28.0 lessons held, and 90 / 1350 =
        // 6.7 %.
        const QList<QPair<QString, int>> zeilen = {
            {u"Unterrichtsausfälle für die Klasse: BFS 10a vom 14.12.2026 bis 18.12.2026"_s, 0},
            {u"Einzelübersicht"_s, 1},
            {Kurz(Dienstag) + u" / 90"_s, 2},
            {u"Beginn später / "_s, 2},
            {u"Wochentage"_s, 4},
            {u"Montag: 6; Dienstag: 6; Mittwoch: 6; Donnerstag: 6; Freitag: 6; "_s, 4},
            {u"Unterricht (Min)"_s, 5},
            {u"Stattgefunden 1260 Min von 1350 Min. Ausgefallen: 90 Min."_s, 5},
            {u"Unterricht (Std)"_s, 6},
            {Komma(u"Stattgefunden 28.0 Std von 30.0 Std. Ausgefallen: 2.0 Std."_s), 6},
            {u"Unterricht (%)"_s, 7},
            {Komma(u"Stattgefunden 93.3 % von 100 %. Ausgefallen: 6.7 %."_s), 7},
            {u"Generelle freie Tage, die in die Unterrichtszeit fallen: 0"_s, 8},
        };
        for (const auto& [text, zeile] : zeilen) {
            const auto* eintrag = f.text(text);
            QVERIFY2(eintrag, qPrintable(text + u" fehlt in "_s + f.texte().join(u'|')));
            QCOMPARE(Zeile(eintrag, seite), zeile);
        }
        // With every listed text found, an equal count proves that nothing else was printed, such
        // as a page number.
        QCOMPARE(f.texte().size(), zeilen.size());
        // Second column starts after the first fifth of the frame.
        const double w = (seite.SeitenBreite - 2000) / 5;
        QVERIFY(f.text(u"Wochentage"_s)->ort.left() < seite.LinkerRand + w);
        QVERIFY(f.text(u"Beginn später / "_s)->ort.left() > seite.LinkerRand + w);
        const auto fuellungen = f.alle(AufzeichnendeFlaeche::Art::Fuellung);
        QCOMPARE(fuellungen.size(), 1);
        QCOMPARE(fuellungen.first().farbe, QColor(210, 210, 212));
    }

    // Nothing planned: the percent and free-day rows are left out; the summary of an empty
    // list begins in row 3.
    void ohneGeplantenUnterricht()
    {
        AusfallProgramm t({0, 0, 0, 0, 0, 0});
        const Ausfallbericht bericht = t.bericht();
        // A percentage of a plan of 0 minutes would divide by zero, which is why that row has to
        // disappear.
        QCOMPARE(bericht.summe().Geplant, 0);
        const Seite seite = Papier(false);
        const AufzeichnendeFlaeche f = Zeichnen(bericht, seite);
        QCOMPARE(Zeile(f.text(u"Wochentage"_s), seite), 3);
        QVERIFY(f.text(Komma(u"Stattgefunden 0.0 Std von 0.0 Std. Ausgefallen: 0.0 Std."_s)));
        QVERIFY(!f.text(u"Unterricht (%)"_s));
        for (const QString& text : f.texte())
            QVERIFY2(!text.startsWith(u"Generelle freie Tage"_s), qPrintable(text));
    }

    // A long period: every entry printed once, no text below the frame, the title rows on
    // every page, the summary after the last entry and "Seite n von m" on each page.
    void vieleEintraegeUeberMehrereSeiten_data()
    {
        QTest::addColumn<QDate>("bis");
        QTest::addColumn<int>("seiten");
        QTest::addColumn<bool>("summeAllein");
        // 44 entry rows on a portrait page at 300 twips a row; the summary needs 6.
        QTest::newRow("38 Tage auf einer Seite") << QDate(2027, 2, 3) << 1 << false;
        // The entries still fit on the first page but leave too little room for the 6 summary
        // rows, which move to the next page as a block.
        QTest::newRow("44 Tage, Summe auf eigener Seite") << QDate(2027, 2, 11) << 2 << true;
        QTest::newRow("90 Tage auf drei Seiten") << QDate(2027, 4, 16) << 3 << false;
    }
    void vieleEintraegeUeberMehrereSeiten()
    {
        QFETCH(QDate, bis);
        QFETCH(int, seiten);
        QFETCH(bool, summeAllein);
        AusfallProgramm t;
        t.zeitraum(QDate(2026, 12, 14), bis);
        t.event(u"Bauarbeiten"_s, 1, QDate(2026, 12, 14), bis, 1);
        const Ausfallbericht bericht = t.bericht();
        // The zoom of the preview must not change how the entries are split over pages.
        for (const double massstab : {1.0, 0.37})
            QCOMPARE(bericht.SeitenAnzahl(Papier(false, massstab)), seiten);

        const Seite seite = Papier(false);
        QStringList gedruckt;
        for (int nummer = 1; nummer <= seiten; ++nummer) {
            const AufzeichnendeFlaeche f = Zeichnen(bericht, seite, nummer);
            QCOMPARE(Zeile(f.text(u"Einzelübersicht"_s), seite), 1);
            QVERIFY(f.text(bericht.Titel()));
            const auto* angabe =
                f.text(u"Seite "_s + QString::number(nummer) + u" von "_s + QString::number(seiten));
            // The page number appears only when there is more than one page, so a single page must
            // not contain this text.
            QCOMPARE(angabe != nullptr, seiten > 1);
            for (const auto& e : f.alle(AufzeichnendeFlaeche::Art::Text)) {
                QVERIFY2(e.ort.bottom() <= seite.SeitenHoehe - seite.UntererRand, qPrintable(e.text));
                // Each day loses one lesson, so " / 45" at the end identifies an entry row among
                // titles and summary.
                if (e.text.endsWith(u" / 45"_s))
                    gedruckt << e.text;
            }
            const bool summe = f.text(u"Wochentage"_s);
            QCOMPARE(summe, nummer == seiten);
            // A page without entries places the summary like an empty list does, in row 3.
            if (summe && summeAllein)
                QCOMPARE(Zeile(f.text(u"Wochentage"_s), seite), 3);
        }
        QStringList erwartet;
        for (const AusfallEintrag& e : bericht.eintraege())
            erwartet << Kurz(e.Datum) + u" / 45"_s;
        // Comparing the rows gathered over the pages with the report's own list shows that none is
        // lost, doubled or out of order at a page break.
        QCOMPARE(gedruckt, erwartet);
    }

    // Opened from the register: the period is asked with the class's name, and the PDF
    // holds every page of a long report.
    void ausDemKlassenbuchMitAllenSeitenAlsPdf()
    {
        AusfallProgramm t;
        t.event(u"Bauarbeiten"_s, 1, QDate(2026, 12, 14), QDate(2027, 4, 16), 1);
        QPointer<frmDruck> buch = DruckZeigen(t.programm, u"Klassenbuch"_s);
        QVERIFY(buch);
        QString titel;
        // Registered before the click below, because the dialog is answered while click() is still
        // running.
        Sobald<frmDatumVonBis>(this, [&](frmDatumVonBis* dialog) {
            titel = dialog->findChild<QLabel*>(u"lblTitel"_s)->text();
            ZeitraumEingeben(dialog, QDate(2026, 12, 14), QDate(2027, 4, 16));
        });
        t.programm.werte.AktuelleKlassenID = 7; // the register keeps its own class
        kind<QPushButton>(buch, u"btnUnterrichtsAusfall"_s)->click();
        QCOMPARE(titel, u"BFS 10a"_s);
        QPointer<frmDruck> ausfall;
        // The button hands back no window, so it is searched among the top-level ones. The
        // register is a frmDruck too; funktion() tells the two apart.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<frmDruck*>(w); d && d->funktion() == u"Unterrichtsausfall"_s)
                ausfall = d;
        QVERIFY(ausfall);
        QTRY_VERIFY(ausfall->isVisible());
        QCOMPARE(ausfall->windowTitle(), u"Unterrichtsausfall"_s);
        QVERIFY(ausfall->modus().SeitenAnzahl() > 1);
        QVERIFY(ausfall->btnJM(4)->isVisible());
        // Moves to page 2, so that the check after saving can tell whether the PDF output
        // disturbed the page on display.
        ausfall->btnJM(2)->click();
        QCOMPARE(ausfall->btnJM(4)->text(),
                 u"Seite 2 von "_s + QString::number(ausfall->modus().SeitenAnzahl()));

        QTemporaryDir ordner;
        const QString datei = ordner.filePath(u"ausfall.pdf"_s);
        // Earlier messages are dropped so that one raised by saving would stand out. The file name
        // answers the coming save prompt in advance.
        t.fragen.meldungen.clear();
        t.fragen.dateien = {datei};
        kind<QToolButton>(ausfall, u"btnButton(2)"_s)->click();
        QVERIFY(t.fragen.meldungen.isEmpty());
        QCOMPARE(ausfall->modus().AktuelleSeite(), 2);
        const QString ausgabe = PdfInfo(datei);
        // The line end in the pattern keeps a count of 3 from matching 30 or more.
        QVERIFY2(ausgabe.contains(QRegularExpression(
                     u"Pages:\\s+"_s + QString::number(ausfall->modus().SeitenAnzahl()) + u"\\n"_s)),
                 qPrintable(ausgabe));
        delete ausfall;
        delete buch;
    }
};

PULTINO_TEST(AusfallberichtTest)
#include "tst_ausfallbericht.moc"
