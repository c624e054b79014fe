/*
 * Checks how a list is split into printed pages and drawn, first with the bare functions and then
 * through the preview window. The first class builds lists with Liste, lets TabelleTeilen work out
 * row and column pages, and hands that division to TabelleZeichnen, which paints on a recording
 * surface whose texts, fills and lines can be queried. The second class opens the window with a
 * callback that returns its member list, then clicks buttons and reads page label, messages and
 * PDF text. Division and drawing have to use the same list, because the division holds only row
 * counts and column bounds.
 */
#include "dialogs/drucker_gui.h"
#include "drawing/seite.h"
#include "drawing/tabellenseiten.h"
#include "drawing/zeichenflaeche.h"
#include "druckvorschau.h"
#include "print/frmdruck.h"
#include "print/frmdruck_tabelle.h"
#include "testprogramm.h"
#include "testregistry.h"

#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

constexpr double Pixel = Zeichenflaeche::TwipsProPixel;
// Compared with == when the messages are counted, so it has to match the program's wording to the
// last character.
const QString ZuBreit = u"Mindestens eine Spalte Ihrer tabellarischen Ansicht ist zu breit für diese "
                        u"Druckausgabe..., bitte korrigieren Sie diese in der Anzeige des Hauptfensters."_s;

// Each cell names its own place, counted from 1: row 41, column 3 holds "Z41S3". A test can
// therefore tell from one text which row and column landed on a page. With zeilen = 0 the list has
// headings but no rows.
ListenInhalt Liste(const QList<int>& breiten, int zeilen, int punkte = 10, bool fett = false)
{
    ListenInhalt liste;
    for (int i = 0; i < breiten.size(); ++i)
        liste.spalten.append({u"Spalte "_s + QString::number(i + 1), breiten.at(i), Qt::AlignLeft});
    for (int z = 0; z < zeilen; ++z) {
        QStringList zeile;
        for (int i = 0; i < breiten.size(); ++i)
            zeile << u"Z"_s + QString::number(z + 1) + u"S"_s + QString::number(i + 1);
        liste.zeilen.append(zeile);
    }
    // The font belongs to the list because the row height is taken from it, and with it the number
    // of rows on a page.
    liste.schrift.setPointSize(punkte);
    liste.schrift.setBold(fett);
    return liste;
}

Seite Papier()
{
    // Twips: 8.5 x 11 inches at 1440 to the inch. The tests that draw on it divide the list by
    // 10240 x 13840, which is 2000 less each way for the margins.
    return SeitenGeometrie(1.0, 12240, 15840, 10);
}

AufzeichnendeFlaeche Zeichnen(const ListenInhalt& liste, const Tabellenteilung& teilung, int seite = 1,
                              int spaltenSeite = 1, const Seite& papier = Papier())
{
    AufzeichnendeFlaeche flaeche;
    // The fixed date and time make the "Gedruckt am" line predictable, so it can be compared as a
    // whole text.
    TabelleZeichnen(flaeche, papier, liste, teilung, seite, spaltenSeite,
                    QDateTime(QDate(2026, 12, 13), QTime(9, 30, 5)));
    return flaeche;
}

QList<int> Zeilen(const Tabellenteilung& teilung, int anzahl)
{
    QList<int> zeilen;
    // Pages count from 1. An empty list still has one page, which gives {0} and not an empty
    // result.
    for (int seite = 1; seite <= teilung.SeitenAnzahl; ++seite)
        zeilen << teilung.ZeilenAuf(seite, anzahl);
    return zeilen;
}

} // namespace

class TabellenseitenTest : public QObject
{
    Q_OBJECT

private slots:
    // Row pages of R rows (one row of the height is kept for the headings) and column pages
    // that take columns while they fit the width.
    void teilung_data()
    {
        QTest::addColumn<QList<int>>("breiten");
        QTest::addColumn<int>("zeilen");
        // Column bounds: page k takes the columns from entry k up to, but not including, entry k +
        // 1. {0, 2, 3} means columns 0 and 1 on the first page and column 2 on the second.
        QTest::addColumn<QList<int>>("grenzen");
        QTest::addColumn<QList<int>>("zeilenJeSeite");
        QTest::addColumn<bool>("zuBreit");
        QTest::newRow("80 Zeilen") << QList<int>{3000} << 80 << QList<int>{0, 1} << QList<int>{40, 40}
                                   << false;
        // One row more than two full pages, so a third page carries a single row.
        QTest::newRow("81 Zeilen") << QList<int>{3000} << 81 << QList<int>{0, 1} << QList<int>{40, 40, 1}
                                   << false;
        QTest::newRow("leere Liste") << QList<int>{3000} << 0 << QList<int>{0, 1} << QList<int>{0} << false;
        // 4000 + 4000 = 8000 fits into 10000, a third column would make 12000 and starts a new
        // page.
        QTest::newRow("4000 4000 4000")
            << QList<int>{4000, 4000, 4000} << 3 << QList<int>{0, 2, 3} << QList<int>{3} << false;
        // The limit itself still fits: 6000 + 4000 fill the first page exactly, and 10000 alone
        // fills the second without counting as too wide.
        QTest::newRow("genau die Breite")
            << QList<int>{6000, 4000, 10000} << 3 << QList<int>{0, 2, 3} << QList<int>{3} << false;
        // 12000 exceeds the page, so that column gets a page of its own and sets the flag; the
        // columns after it are gathered again, 2000 + 3000 = 5000 on one page.
        QTest::newRow("zu breite Spalte allein")
            << QList<int>{2000, 12000, 2000, 3000} << 3 << QList<int>{0, 1, 2, 4} << QList<int>{3} << true;
        // A too wide column in first place must not leave an empty page before it: the bounds
        // start 0, 1 and not 0, 0.
        QTest::newRow("zu breit zuerst")
            << QList<int>{12000, 2000} << 3 << QList<int>{0, 1, 2} << QList<int>{3} << true;
        // Without columns there is still one column page, an empty one from 0 to 0, and the rows
        // are divided as usual.
        QTest::newRow("keine Spalten") << QList<int>{} << 2 << QList<int>{0, 0} << QList<int>{2} << false;
    }
    void teilung()
    {
        QFETCH(QList<int>, breiten);
        QFETCH(int, zeilen);
        // The height is one twip short of 42 rows: 12599 / 300 gives 41 whole rows, one goes to
        // the headings and 40 remain. Rounding up would print a row beyond the margin.
        const Tabellenteilung teilung = TabelleTeilen(Liste(breiten, zeilen), 10000, 41 * 300 + 299, 300);
        QCOMPARE(teilung.ZeilenProSeite, 40);
        QTEST(teilung.SpaltenGrenzen, "grenzen");
        QTEST(Zeilen(teilung, zeilen), "zeilenJeSeite");
        QTEST(teilung.zuBreit, "zuBreit");
    }

    void seitenText_data()
    {
        QTest::addColumn<int>("zeilen");
        QTest::addColumn<int>("seite");
        QTest::addColumn<int>("spaltenSeite");
        QTest::addColumn<QString>("text");
        // 81 rows at 40 a page make three row pages, and three columns of 4000 on a width of 10000
        // make two column pages, hence "3b" as the last page.
        QTest::newRow("erste") << 81 << 1 << 1 << u"1a von 3b"_s;
        QTest::newRow("letzte") << 81 << 3 << 2 << u"3b von 3b"_s;
        QTest::newRow("eine Seite") << 5 << 1 << 1 << u"1a von 1b"_s;
    }
    void seitenText()
    {
        QFETCH(int, zeilen);
        const Tabellenteilung teilung =
            TabelleTeilen(Liste({4000, 4000, 4000}, zeilen), 10000, 41 * 300, 300);
        QFETCH(int, seite);
        QFETCH(int, spaltenSeite);
        QTEST(TabellenSeitenText(teilung, seite, spaltenSeite), "text");
        QCOMPARE(SpaltenBuchstabe(26), u"z"_s);
        // After z the letters go on with two places, so a 27th column page still has a label.
        QCOMPARE(SpaltenBuchstabe(27), u"aa"_s);
    }

    // Page 2b of 81 rows: the second row page's rows, only the third column, in its place
    // with the heading band, every second data row shaded and the header above the table.
    void seiteZeichnen()
    {
        const ListenInhalt liste = Liste({4000, 4000, 4000}, 81);
        const double zeile = TabellenZeilenhoehe(liste.schrift);
        const Tabellenteilung teilung = TabelleTeilen(liste, 10240, 13840, zeile);
        QCOMPARE(teilung.SpaltenSeitenAnzahl(), 2);
        // The row height depends on the font measured on this machine, so the expected row numbers
        // are derived from r and not written down.
        const int r = teilung.ZeilenProSeite;
        const AufzeichnendeFlaeche f = Zeichnen(liste, teilung, 2, 2);
        const Seite papier = Papier();

        QVERIFY(f.text(u"Gedruckt am: 13.12.2026 09:30:05"_s));
        const QString seitenText = u"Seite: 2b von "_s + QString::number(teilung.SeitenAnzahl) + u'b';
        const auto* kopf = f.text(seitenText);
        QVERIFY2(kopf, qPrintable(f.texte().join(u'|')));
        // The label is set flush right: its right edge meets the margin whatever its length.
        QCOMPARE(kopf->ort.right(), papier.SeitenBreite - papier.RechterRand);
        QVERIFY(kopf->ort.bottom() < papier.ObererRand);

        const auto* titel = f.text(u"Spalte 3"_s);
        QVERIFY(titel);
        // Column 3 starts at the left margin although two columns precede it in the list; the text
        // stands two pixels inside the cell.
        QCOMPARE(titel->ort.left(), papier.LinkerRand + 2 * Pixel);
        QCOMPARE(titel->ort.top(), papier.ObererRand + 2 * Pixel);
        QVERIFY(!f.text(u"Spalte 1"_s));
        const auto* erste = f.text(u"Z"_s + QString::number(r + 1) + u"S3"_s);
        QVERIFY(erste);
        QCOMPARE(erste->ort.top(), papier.ObererRand + zeile + 2 * Pixel);
        // Row r closes page 1 and must not be repeated at the top of page 2.
        QVERIFY(!f.text(u"Z"_s + QString::number(r) + u"S3"_s));

        const int n = teilung.ZeilenAuf(2, 81);
        const auto fuellungen = f.alle(AufzeichnendeFlaeche::Art::Fuellung);
        // One fill for the heading band and one for each second row; with n = 5 that is 1 + 2 = 3.
        // The checks on the second fill below need at least two rows on this page.
        QCOMPARE(fuellungen.size(), 1 + n / 2);
        QCOMPARE(fuellungen.first().farbe, QColor(170, 170, 170));
        QCOMPARE(fuellungen.at(1).farbe, QColor(200, 200, 150));
        // The band takes the first row height and data row 1 the next, so the first shaded row,
        // data row 2, begins two heights below the margin.
        QCOMPARE(fuellungen.at(1).ort.top(), papier.ObererRand + 2 * zeile);
        const auto rahmen = f.alle(AufzeichnendeFlaeche::Art::Rahmen);
        QCOMPARE(rahmen.size(), 1);
        QCOMPARE(rahmen.first().ort, QRectF(papier.LinkerRand, papier.ObererRand, 4000, (n + 1) * zeile));
        // n row lines and one line after the column.
        QCOMPARE(f.alle(AufzeichnendeFlaeche::Art::Linie).size(), n + 1);
    }

    // Texts that do not fit end in "..." inside the cell; right and centred texts keep
    // their side; the columns follow the list's order, at any scale.
    void zellen_data()
    {
        QTest::addColumn<double>("massstab");
        QTest::newRow("100%") << 1.0;
        QTest::newRow("50%") << 0.5;
    }
    void zellen()
    {
        QFETCH(double, massstab);
        ListenInhalt liste;
        liste.schrift.setPointSize(10);
        liste.spalten = {{u"Name"_s, 1500, Qt::AlignLeft},
                         {u"Betrag"_s, 900, Qt::AlignRight},
                         {u"Kl."_s, 1200, Qt::AlignHCenter}};
        liste.zeilen = {{u"Schmidt-Übelacker, Marie-Luise"_s, u"1234567890123"_s, u"BFS"_s},
                        {u"Ng"_s, u"17"_s, u"BFS 10a mit sehr langem Namen"_s}};
        const Seite papier = SeitenGeometrie(massstab, 12240, 15840, 10);
        // The list is divided in unscaled measures, the same for both scales; only the paper and
        // the drawn positions shrink.
        const Tabellenteilung teilung =
            TabelleTeilen(liste, 10240, 13840, TabellenZeilenhoehe(liste.schrift));
        const AufzeichnendeFlaeche f = Zeichnen(liste, teilung, 1, 1, papier);
        const double rand = 2 * Pixel * massstab;
        double links = papier.LinkerRand;
        QList<double> lagen;
        for (const ListenSpalte& spalte : liste.spalten) {
            const double breite = spalte.breite * massstab;
            for (const auto& e : f.alle(AufzeichnendeFlaeche::Art::Text)) {
                // A text belongs to the column in which its left edge lies. Texts above the upper
                // margin are the page header and would otherwise be taken for cells.
                if (e.ort.left() < links || e.ort.left() >= links + breite || e.ort.top() < papier.ObererRand)
                    continue;
                // The hundredth of a twip allows for rounding in the floating-point sums.
                QVERIFY2(e.ort.right() <= links + breite - rand + 0.01, qPrintable(e.text));
                if (spalte.ausrichtung & Qt::AlignRight)
                    QCOMPARE(e.ort.right(), links + breite - rand);
                if (spalte.ausrichtung & Qt::AlignHCenter)
                    QVERIFY(qAbs(e.ort.center().x() - (links + breite / 2)) < 1);
            }
            lagen << f.text(spalte.titel)->ort.left();
            links += breite;
        }
        QVERIFY(std::is_sorted(lagen.begin(), lagen.end()));
        const QStringList texte = f.texte();
        // The beginning of a text is kept and its end is cut, in the right-aligned and the centred
        // column too.
        for (const QString& gekuerzt : {u"Schmidt-"_s, u"12345"_s, u"BFS 10a"_s}) {
            const auto treffer = std::find_if(texte.begin(), texte.end(), [&](const QString& t) {
                return t.startsWith(gekuerzt) && t.endsWith(u"..."_s);
            });
            QVERIFY2(treffer != texte.end(), qPrintable(gekuerzt + u" in "_s + texte.join(u'|')));
        }
        QVERIFY(f.text(u"Ng"_s));
        QVERIFY(f.text(u"17"_s));
    }

    void kuerzen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("breite");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("passt") << u"Köln"_s << 2000.0 << u"Köln"_s;
        // Where not even a short beginning fits beside the dots, the cell stays empty.
        QTest::newRow("zu kurz für zwei Zeichen") << u"Mönchengladbach"_s << 300.0 << QString();
        QTest::newRow("ein Zeichen zu breit") << u"W"_s << 10.0 << QString();
        QTest::newRow("leer") << QString() << 10.0 << QString();
    }
    void kuerzen()
    {
        QFETCH(QString, text);
        QFETCH(double, breite);
        AufzeichnendeFlaeche f;
        f.setFontSize(10);
        QTEST(ZelleKuerzen(f, text, breite), "ergebnis");
        const QString lang = u"Mönchengladbach-Rheydt"_s;
        const QString kurz = ZelleKuerzen(f, lang, 1500);
        QVERIFY(kurz.endsWith(u"..."_s));
        QVERIFY(f.TextWidth(kurz) <= 1500);
        // The cut must be as late as possible. kurz.size() - 3 characters were kept, so lang.at()
        // of that number is the first one dropped; putting it back before the dots has to exceed
        // the width.
        QVERIFY(f.TextWidth(kurz.chopped(3) + lang.at(kurz.size() - 3) + u"..."_s) > 1500);
    }
};

// The preview of the list: navigation over row and column pages, the message about a too
// wide column at every drawing, and every page in a PDF.
class TabellenVorschauTest : public QObject
{
    Q_OBJECT

    QPointer<frmDruck> fenster;
    // The callback given to the window returns this member as it is at that moment, so a test
    // changes the list here and the next drawing shows it.
    ListenInhalt liste;

    frmDruck* Oeffnen(TestProgramm& t)
    {
        fenster = TabelleZeigen(t.programm, [this] { return liste; });
        return fenster;
    }
    // Three column pages and three row pages on the printer's paper.
    void DreiMalDrei()
    {
        // 0.6 of the usable width: one column fits, two need 1.2 of it, so each column gets its
        // own page. On paper 12240 wide that is 6144 of 10240.
        const int breite = int((DruckerBreite() - 2000) * 0.6);
        liste = Liste({breite, breite, breite}, 0, 9, true);
        // The empty list serves only to learn how many rows fit. It has the same font as the final
        // one, since another row height would give another count.
        const Tabellenteilung leer = TabelleTeilen(liste, DruckerBreite() - 2000, DruckerHoehe() - 2000,
                                                   TabellenZeilenhoehe(liste.schrift));
        liste = Liste({breite, breite, breite}, 2 * leer.ZeilenProSeite + 1, 9, true);
    }
    QString Anzeige() { return fenster->btnJM(4)->text(); }
    // Enabled buttons as digits, the four for column pages before the slash and the four for row
    // pages after it. "0011/0011" on page 1a means only forward moves are possible both ways.
    QString Freigaben()
    {
        QString text;
        for (int i = 0; i < 4; ++i)
            text += fenster->btnJM(i)->isEnabled() ? u'1' : u'0';
        text += u'/';
        for (int i = 0; i < 4; ++i)
            text += fenster->btnNamen(i)->isEnabled() ? u'1' : u'0';
        return text;
    }

private slots:
    // Runs after each test function, also after a failed one, so no window is carried into the
    // next test. The QPointer is null afterwards, and deleting null does nothing.
    void cleanup() { delete fenster; }

    void blaettern()
    {
        TestProgramm t;
        DreiMalDrei();
        Oeffnen(t);
        QTRY_VERIFY(fenster->isVisible());
        QCOMPARE(fenster->windowTitle(), u"Tabellarische Auflistung"_s);
        QCOMPARE(fenster->Grundschrift(), 9.0);
        QVERIFY(fenster->btnJM(4)->isVisible());
        QVERIFY(fenster->btnNamen(0)->isVisible());
        QCOMPARE(Anzeige(), u"1a von 3c"_s);
        QCOMPARE(Freigaben(), u"0011/0011"_s);
        fenster->btnJM(2)->click();
        QCOMPARE(Anzeige(), u"1b von 3c"_s);
        QCOMPARE(Freigaben(), u"1111/0011"_s);
        // Jumps to the last row page and keeps the column page: 1b becomes 3b.
        fenster->btnNamen(3)->click();
        QCOMPARE(Anzeige(), u"3b von 3c"_s);
        QCOMPARE(Freigaben(), u"1111/1100"_s);
        fenster->btnJM(3)->click();
        QCOMPARE(Anzeige(), u"3c von 3c"_s);
        QCOMPARE(Freigaben(), u"1100/1100"_s);
        // One step back in each direction: 3c to 2c by rows, then 2c to 2b by columns.
        fenster->btnNamen(1)->click();
        fenster->btnJM(1)->click();
        QCOMPARE(Anzeige(), u"2b von 3c"_s);

        // The list is read at every drawing: shorter now, the page number falls back to 1a.
        liste.zeilen = liste.zeilen.mid(0, 3);
        fenster->NeuZeichnen();
        QCOMPARE(Anzeige(), u"1a von 1c"_s);
        QCOMPARE(Freigaben(), u"0011/0000"_s);
    }

    // Every page goes into the PDF, column pages inside row pages; the preview keeps its page.
    void alleSeitenAlsPdf()
    {
        TestProgramm t;
        DreiMalDrei();
        Oeffnen(t);
        QTRY_VERIFY(fenster->isVisible());
        fenster->btnNamen(2)->click();
        fenster->btnJM(2)->click();
        QCOMPARE(Anzeige(), u"2b von 3c"_s);
        // Three row pages times three column pages. Counted through, 2b is (2 - 1) * 3 + 2 = 5,
        // the number expected again after printing.
        QCOMPARE(fenster->modus().SeitenAnzahl(), 9);
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(u"tabelle.pdf"_s);
        t.fragen.meldungen.clear();
        // The prepared answer for the file question; it must be set before the click, which asks
        // for the file and prints.
        t.fragen.dateien = {datei};
        kind<QToolButton>(fenster, u"btnButton(2)"_s)->click();
        QVERIFY(t.fragen.meldungen.isEmpty());
        QCOMPARE(fenster->modus().AktuelleSeite(), 5);

        const QString text = PdfText(datei, true);
        QStringList seiten;
        auto treffer = QRegularExpression(u"Seite: (\\d[a-c]) von 3c"_s).globalMatch(text);
        while (treffer.hasNext())
            seiten << treffer.next().captured(1);
        QCOMPARE(seiten, (QStringList{u"1a"_s, u"1b"_s, u"1c"_s, u"2a"_s, u"2b"_s, u"2c"_s, u"3a"_s, u"3b"_s,
                                      u"3c"_s}));
        // The extracted text has one form feed for each page, so this also finds blank pages that
        // carry no label.
        QCOMPARE(text.count(u'\f'), 9);
        const int letzte = int(liste.zeilen.size());
        QVERIFY(text.contains(u"Z"_s + QString::number(letzte) + u"S3"_s));
    }

    // The message comes at every drawing while a column is too wide, and each printed page.
    void zuBreiteSpalte()
    {
        TestProgramm t;
        // A column as wide as the whole paper cannot fit between the margins; the second one, 2000
        // wide, moves to column page b.
        liste = Liste({int(DruckerBreite()), 2000}, 3);
        Oeffnen(t);
        QTRY_VERIFY(fenster->isVisible());
        const auto zaehlen = [&] {
            return std::count_if(t.fragen.meldungen.begin(), t.fragen.meldungen.end(), [](const auto& m) {
                return m.text == ZuBreit && m.titel == u"Tabellarische Auflistung"_s &&
                       m.symbol == Rueckfragen::Symbol::Information;
            });
        };
        // Opening may draw more than once, so the later counts are taken relative to this one.
        const auto geoeffnet = zaehlen();
        QVERIFY(geoeffnet >= 1);
        QCOMPARE(Anzeige(), u"1a von 1b"_s);
        fenster->btnJM(2)->click();
        QCOMPARE(zaehlen(), geoeffnet + 1);
        QCOMPARE(Anzeige(), u"1b von 1b"_s);

        QTemporaryDir ordner;
        t.fragen.dateien = {ordner.filePath(u"breit.pdf"_s)};
        kind<QToolButton>(fenster, u"btnButton(2)"_s)->click();
        QCOMPARE(zaehlen(), geoeffnet + 4); // two printed pages, then the preview drawn again

        // 3000 + 2000 fit side by side now, so column page b disappears, the preview returns to 1a
        // and no further message is added.
        liste.spalten[0].breite = 3000;
        fenster->NeuZeichnen();
        QCOMPARE(zaehlen(), geoeffnet + 4);
        QCOMPARE(Anzeige(), u"1a von 1a"_s);
    }
};

// Both classes have Q_OBJECT in a .cpp file, so the generated .moc file has to be included after
// their definitions.
PULTINO_TEST(TabellenseitenTest)
PULTINO_TEST(TabellenVorschauTest)
#include "tst_tabelle.moc"
