/*
 * Tests the help in three layers: the delivered manual itself, the reader that turns HTML pages
 * into keywords, contents, index and search, and the main window's F1 key. The manual tests read
 * the source tree and change nothing there, while the reader tests write small pages into a
 * temporary folder that is emptied before each test. A HilfeVerzeichnis is built after the pages
 * it should find have been written. The F1 test joins the layers: the keyword the window asks for
 * must lead to a page of the real manual.
 */
#include "domain/hilfe.h"
#include "domain/stick.h"
#include "hauptfenster.h"
#include "testregistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Points into the source tree, so the result does not depend on the working directory.
// PULTINO_QUELLEN must expand to a string literal, because QStringLiteral accepts nothing else.
QString Handbuch()
{
    return QStringLiteral(PULTINO_QUELLEN) + u"/resources/hilfe"_s;
}

// Must stay void, since QVERIFY leaves a function with a plain return; on failure the test is
// marked failed but the caller runs on. Existing content is replaced. The folder must already
// exist, because opening a file does not create it.
void Schreiben(const QString& datei, const QString& text)
{
    QFile f(datei);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

// Builds a page with two traps for the text reader: the word "versteckt" stands in the style block
// and "keywords" in a meta tag, and neither may turn up as page text. The arguments go in
// unescaped, so callers write entities themselves.
QString Seite(const QString& titel, const QString& stichwoerter, const QString& inhalt)
{
    return u"<html><head><meta charset=\"utf-8\"><meta name=\"keywords\" content=\""_s + stichwoerter +
           u"\"><title>"_s + titel + u"</title><style>p { color: versteckt; }</style></head><body>"_s +
           inhalt + u"</body></html>"_s;
}

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison in the caller.
QString Lesen(const QString& datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Returns what the first capture group matched, so the pattern needs one. Matches keep document
// order and repeats stay in the list.
QStringList Attribute(const QString& html, const QString& muster)
{
    QStringList werte;
    const QRegularExpression ausdruck(muster, QRegularExpression::CaseInsensitiveOption);
    for (auto it = ausdruck.globalMatch(html); it.hasNext();)
        werte.append(it.next().captured(1));
    return werte;
}

// Collects the index word of each entry in the given order, so that a test can compare the whole
// list at once.
QStringList Dateien(const QList<HilfeIndexEintrag>& eintraege)
{
    QStringList dateien;
    for (const HilfeIndexEintrag& e : eintraege)
        dateien.append(e.wort);
    return dateien;
}

} // namespace

// The manual as delivered: every window's help keyword leads to its page, and the pages hold
// together (titles, keywords, links, pictures).
class HandbuchTest : public QObject
{
    Q_OBJECT
private slots:
    void fensterStichwortHatSeite_data()
    {
        QTest::addColumn<QString>("stichwort");
        QTest::addColumn<QString>("seite");
        // The main window asks with two different keywords, before and after the start, and both
        // lead to the same page.
        QTest::newRow("Hauptfenster vor dem Start") << u"Hauptfenster"_s << u"uebersicht.html"_s;
        QTest::newRow("Übersicht") << u"Übersicht"_s << u"uebersicht.html"_s;
        QTest::newRow("Klasse") << u"Klasse"_s << u"klasse.html"_s;
        QTest::newRow("Schüler") << u"Schüler"_s << u"schueler.html"_s;
        QTest::newRow("Betrieb") << u"Betrieb"_s << u"betrieb.html"_s;
        QTest::newRow("Beruf") << u"Beruf"_s << u"beruf.html"_s;
        QTest::newRow("Import") << u"Import von Daten"_s << u"import.html"_s;
        QTest::newRow("Export") << u"Export von Daten"_s << u"export.html"_s;
        QTest::newRow("Info") << u"Info"_s << u"info.html"_s;
        // The search dialog builds its keyword from the table, such as "Suchauswahl Klasse", so
        // all four variants must be listed as keywords of the one page.
        for (const QString& tabelle : {u"Klasse"_s, u"Schüler"_s, u"Betrieb"_s, u"Beruf"_s})
            QTest::addRow("Suchauswahl %s", qPrintable(tabelle))
                << u"Suchauswahl "_s + tabelle << u"suchauswahl.html"_s;
        QTest::newRow("Betriebseingabe") << u"Betriebseingabe"_s << u"betrieb.html"_s;
        QTest::newRow("Fehlzeiteneingabe") << u"Fehlzeiteneingabe"_s << u"fehlzeiten.html"_s;
        QTest::newRow("Feiertage") << u"Feiertage"_s << u"feiertage.html"_s;
        QTest::newRow("Kalender") << u"Kalender"_s << u"kalender.html"_s;
        QTest::newRow("Serienbrief") << u"Serienbrief"_s << u"serienbrief.html"_s;
        QTest::newRow("Passwort") << u"Einleitung"_s << u"einleitung.html"_s;
        QTest::newRow("Schülerauswahl") << u"Welche Schüler?"_s << u"export.html"_s;
        QTest::newRow("Klassenbuch") << u"Klassenbuch"_s << u"klassenbuch.html"_s;
    }
    void fensterStichwortHatSeite()
    {
        QFETCH(QString, stichwort);
        QFETCH(QString, seite);
        const HilfeVerzeichnis hilfe(Handbuch());
        QCOMPARE(hilfe.seiteZumStichwort(stichwort), seite);
    }

    void seitenHabenTitelUndEindeutigeStichwoerter()
    {
        const HilfeVerzeichnis hilfe(Handbuch());
        // Guards the loop below: with a wrong folder the list would be empty and the loop would
        // pass without checking anything.
        QVERIFY(hilfe.seiten().size() > 15);
        QCOMPARE(hilfe.start(), u"index.html"_s);
        // Maps the case-folded keyword to the page that claimed it first. Lookup ignores case, so
        // "Klasse" and "klasse" on two pages would leave it open which page F1 shows. The failure
        // message names both pages.
        QMap<QString, QString> seiteDesWortes;
        for (const HilfeSeite& seite : hilfe.seiten()) {
            QVERIFY2(!seite.titel.isEmpty(), qPrintable(seite.datei));
            QVERIFY2(!seite.stichwoerter.isEmpty(), qPrintable(seite.datei));
            // Counts the extracted text and not the HTML, so a page whose body was not read
            // properly fails even if its file is large.
            QVERIFY2(seite.text.size() > 300, qPrintable(seite.datei));
            for (const QString& wort : seite.stichwoerter) {
                const QString schluessel = wort.toCaseFolded();
                QVERIFY2(!seiteDesWortes.contains(schluessel),
                         qPrintable(wort + u" in "_s + seiteDesWortes.value(schluessel) + u" und "_s +
                                    seite.datei));
                seiteDesWortes.insert(schluessel, seite.datei);
            }
        }
    }

    void verweiseUndBilderFuehrenZuVorhandenenDateien()
    {
        const QDir ordner(Handbuch());
        const HilfeVerzeichnis hilfe(Handbuch());
        for (const HilfeSeite& seite : hilfe.seiten()) {
            const QString html = Lesen(ordner.filePath(seite.datei));
            // The capture stops before a #, so "klasse.html#teil" is checked as "klasse.html".
            // Targets are resolved against the manual folder.
            for (const QString& ziel : Attribute(html, u"href=\"([^\"#:]*)"_s)) {
                QVERIFY2(QFileInfo(ordner.filePath(ziel)).isFile(),
                         qPrintable(seite.datei + u" → "_s + ziel));
            }
            // Other attributes may stand before src, so the pattern skips anything up to it within
            // the same tag.
            for (const QString& bild : Attribute(html, u"<img\\s[^>]*src=\"([^\"]+)\""_s)) {
                const QFileInfo datei(ordner.filePath(bild));
                QVERIFY2(datei.isFile(), qPrintable(seite.datei + u" → "_s + bild));
                // The limit is 120 * 1024 = 122880 bytes for one picture.
                QVERIFY2(datei.size() < 120 * 1024, qPrintable(bild + u" ist zu groß"_s));
                // Decodes the whole picture, because a damaged file would still pass the checks
                // for existence and size.
                QVERIFY2(!QImageReader(datei.filePath()).read().isNull(), qPrintable(bild));
            }
        }
    }

    void inhaltErreichtJedeSeite()
    {
        const HilfeVerzeichnis hilfe(Handbuch());
        // Collects the pages linked from the start page. Anchors are cut off, and full web
        // addresses do not match because the capture may not contain a colon.
        const QStringList kapitel =
            Attribute(Lesen(QDir(Handbuch()).filePath(u"index.html"_s)), u"href=\"([^\"#:]+\\.html)"_s);
        for (const HilfeSeite& seite : hilfe.seiten()) {
            // The start page needs no link to itself. Any other page missing here could be reached
            // by index or search but not by reading from the start.
            if (seite.datei != u"index.html"_s)
                QVERIFY2(kapitel.contains(seite.datei), qPrintable(seite.datei));
        }
        // The contents list the chapters in the order of the start page.
        QCOMPARE(hilfe.seiten().at(1).datei, kapitel.first());
    }

    void sucheFindetSeiteAmText_data()
    {
        QTest::addColumn<QString>("anfrage");
        QTest::addColumn<QString>("ersteSeite");
        QTest::newRow("ein Wort") << u"Schreibschutzschalter"_s << u"stick.html"_s;
        QTest::newRow("Groß/Klein egal") << u"SCHREIBSCHUTZSCHALTER"_s << u"stick.html"_s;
        // The query need not be a whole word of the page; a part of a longer word counts as a hit.
        QTest::newRow("Wortteil") << u"Versetzung"_s << u"listen.html"_s;
        QTest::newRow("alle Wörter") << u"Attest Krankmeldung"_s << u"fehlzeiten.html"_s;
        QTest::newRow("nicht vorhanden") << u"Quantenchromodynamik"_s << QString();
        // A query of blanks has no words left to search for and must give no hits, not all pages.
        QTest::newRow("leer") << u"  "_s << QString();
    }
    void sucheFindetSeiteAmText()
    {
        QFETCH(QString, anfrage);
        QFETCH(QString, ersteSeite);
        const QList<HilfeTreffer> treffer = HilfeVerzeichnis(Handbuch()).suchen(anfrage);
        // Checks the best-ranked page alone, so new pages may add hits as long as they rank lower.
        // The empty case is handled first because first() needs a non-empty list.
        QCOMPARE(treffer.isEmpty() ? QString() : treffer.first().datei, ersteSeite);
    }
};
PULTINO_TEST(HandbuchTest)

// Reading the pages: keywords, titles and text, contents order, index filter and search.
class HilfeVerzeichnisTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_ordner;

    // Writes into the temporary folder under a relative name. The content need not be HTML, and a
    // subfolder in the name must have been created before.
    void seite(const QString& datei, const QString& html)
    {
        Schreiben(QDir(m_ordner.path()).filePath(datei), html);
    }

private slots:
    // Qt Test calls this before each test function. The folder belongs to the class and is shared,
    // so without the clearing, pages of one test would appear in the contents and index of the
    // next.
    void init()
    {
        QVERIFY(m_ordner.isValid());
        QDir(m_ordner.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_ordner.path()));
    }

    void seiteLesen()
    {
        // The keyword list is split at semicolons, trimmed, and stripped of empty parts, and the
        // double blank in "Beta  Gamma" shrinks to one. In the text, named, decimal and
        // hexadecimal entities are decoded exactly once: "&amp;lt;" becomes "&lt;" and not "<".
        // Heading and paragraph are kept apart by a blank although none stands between their tags.
        const HilfeSeite s = HilfeSeiteLesen(
            u"a.html"_s,
            Seite(u"Gr&uuml;&szlig;e &amp; Dank"_s, u" Alpha ;Beta  Gamma;; "_s,
                  u"<h1>Kopf</h1><p>Fl&#252;gel&nbsp;und&#x20;T&uuml;r &amp;lt;b&amp;gt;</p>"_s));
        QCOMPARE(s.stichwoerter, QStringList({u"Alpha"_s, u"Beta Gamma"_s}));
        QCOMPARE(s.titel, u"Grüße & Dank"_s);
        QCOMPARE(s.text, u"Kopf Flügel und Tür &lt;b&gt;"_s);
        QVERIFY(!s.text.contains(u"versteckt"_s)); // styles are no text
    }

    void stichwortOhneGrossKleinUndLeerzeichen()
    {
        seite(u"a.html"_s, Seite(u"A"_s, u"Suchauswahl Klasse; Übersicht"_s, u"x"_s));
        const HilfeVerzeichnis hilfe(m_ordner.path());
        QCOMPARE(hilfe.seiteZumStichwort(u"  suchauswahl   KLASSE "_s), u"a.html"_s);
        QCOMPARE(hilfe.seiteZumStichwort(u"übersicht"_s), u"a.html"_s);
        // Lookup compares the whole keyword. The first word of "Suchauswahl Klasse" alone finds
        // nothing, and neither does an empty keyword.
        QCOMPARE(hilfe.seiteZumStichwort(u"Suchauswahl"_s), QString());
        QCOMPARE(hilfe.seiteZumStichwort(QString()), QString());
    }

    void inhaltFolgtDerStartseite()
    {
        // The links set the order z, a. The anchor on a.html is ignored, the second link to z.html
        // adds no second entry, and the web link adds none at all.
        seite(u"index.html"_s,
              Seite(u"Start"_s, u"Inhalt"_s,
                    u"<a href=\"z.html\">Z</a> <a href=\"a.html#teil\">A</a> "
                    u"<a href=\"z.html\">Z noch mal</a> <a href=\"https://x.example/b.html\">w</a>"_s));
        seite(u"a.html"_s, Seite(u"Erstes"_s, u"A"_s, u"a"_s));
        seite(u"z.html"_s, Seite(u"Zweites"_s, u"Z"_s, u"z"_s));
        // These two pages are not linked, so they follow at the end, sorted by title: "Anhang"
        // before "Bemerkungen", although by file name m.html would come first.
        seite(u"n.html"_s, Seite(u"Anhang"_s, u"N"_s, u"n"_s));
        seite(u"m.html"_s, Seite(u"Bemerkungen"_s, u"M"_s, u"m"_s));
        const HilfeVerzeichnis hilfe(m_ordner.path());
        QStringList reihenfolge;
        for (const HilfeSeite& s : hilfe.seiten())
            reihenfolge.append(s.datei);
        QCOMPARE(reihenfolge,
                 QStringList({u"index.html"_s, u"z.html"_s, u"a.html"_s, u"n.html"_s, u"m.html"_s}));
        QCOMPARE(hilfe.start(), u"index.html"_s);
    }

    void ohneStartseiteUndOhneSeiten()
    {
        // An empty folder and a missing one are treated alike: no pages and no start page, and no
        // error.
        QVERIFY(HilfeVerzeichnis(m_ordner.path()).leer());
        QCOMPARE(HilfeVerzeichnis(m_ordner.path()).start(), QString());
        QVERIFY(HilfeVerzeichnis(m_ordner.path() + u"/fehlt"_s).leer());
        // Without index.html the first page by title becomes the start: "Beta" in b.html comes
        // before "Zeta" in a.html.
        seite(u"b.html"_s, Seite(u"Beta"_s, u"B"_s, u"b"_s));
        seite(u"a.html"_s, Seite(u"Zeta"_s, u"A"_s, u"a"_s));
        QCOMPARE(HilfeVerzeichnis(m_ordner.path()).start(), u"b.html"_s);
    }

    void indexFilter()
    {
        seite(u"a.html"_s, Seite(u"A"_s, u"Suchauswahl Klasse; Lehrerzimmer; Ärger"_s, u"a"_s));
        seite(u"b.html"_s, Seite(u"B"_s, u"Betrieb; Zeugnis"_s, u"b"_s));
        const HilfeVerzeichnis hilfe(m_ordner.path());
        // German order: Ä sorts with A.
        QCOMPARE(Dateien(hilfe.stichwoerter()), QStringList({u"Ärger"_s, u"Betrieb"_s, u"Lehrerzimmer"_s,
                                                             u"Suchauswahl Klasse"_s, u"Zeugnis"_s}));
        // An empty filter hides nothing, which leaves the three keywords of the first page and the
        // two of the second.
        QCOMPARE(Dateien(hilfe.stichwoerterZu(QString())).size(), 5);
        // The text may begin inside a word and run across a blank, as long as the entry contains
        // it in one piece.
        QCOMPARE(Dateien(hilfe.stichwoerterZu(u"auswahl kl"_s)), QStringList({u"Suchauswahl Klasse"_s}));
        // Nothing contains the whole text: its single words still find related entries.
        QCOMPARE(Dateien(hilfe.stichwoerterZu(u"Suchauswahl Lehrer"_s)),
                 QStringList({u"Lehrerzimmer"_s, u"Suchauswahl Klasse"_s}));
        QVERIFY(hilfe.stichwoerterZu(u"Quark"_s).isEmpty());
    }

    void sucheZaehltTrefferUndVerlangtAlleWoerter()
    {
        seite(u"a.html"_s, Seite(u"Klassenbuch"_s, u"A"_s, u"Die Klasse und das Klassenbuch."_s));
        // "Klasse" occurs once here, so this page ranks second for that word. It is also the one
        // page with "fehlen", so a query for both words leaves it alone in the result.
        seite(u"b.html"_s, Seite(u"Schüler"_s, u"B"_s, u"Jede Klasse hat Schüler. Schüler fehlen."_s));
        const HilfeVerzeichnis hilfe(m_ordner.path());
        const QList<HilfeTreffer> klasse = hilfe.suchen(u"klasse"_s);
        QCOMPARE(klasse.size(), 2);
        QCOMPARE(klasse.first().datei, u"a.html"_s); // title, "Klasse" and "Klassenbuch": 3 hits
        QCOMPARE(klasse.first().anzahl, 3);
        QCOMPARE(hilfe.suchen(u"Klasse fehlen"_s).size(), 1);
        QCOMPARE(hilfe.suchen(u"Klasse fehlen"_s).first().titel, u"Schüler"_s);
        // Both words stand in the files, one in the style block and one in the meta tag, but not
        // in what a reader sees.
        QVERIFY(hilfe.suchen(u"versteckt"_s).isEmpty());
        QVERIFY(hilfe.suchen(u"keywords"_s).isEmpty());
    }

    // A new stick gets the manual beside the program, subfolders included.
    void hilfeKommtAufDenStick()
    {
        const QDir quelle(m_ordner.path());
        seite(u"a.html"_s, u"neu"_s);
        // The subfolder has to exist before a file can be written into it.
        QVERIFY(quelle.mkpath(u"bilder"_s));
        seite(u"bilder/b.png"_s, u"bild"_s);
        QTemporaryDir stick;
        QVERIFY(QDir(stick.path()).mkpath(u"Hilfe"_s));
        // An outdated page already lies on the stick, so the test shows that copying overwrites
        // and does not skip existing files.
        Schreiben(stick.filePath(u"Hilfe/a.html"_s), u"alt"_s);
        // The target is the root of the stick; the copy goes into its folder Hilfe.
        HilfeKopieren(quelle.path(), stick.path());
        QCOMPARE(Lesen(stick.filePath(u"Hilfe/a.html"_s)), u"neu"_s);
        QCOMPARE(Lesen(stick.filePath(u"Hilfe/bilder/b.png"_s)), u"bild"_s);

        // Source and target are both the Hilfe folder on the stick. A copy that cleared its target
        // first would destroy its own source here, so the page must still read "neu" afterwards.
        // The missing source in the next call must leave the stick as it is too.
        HilfeKopieren(stick.filePath(u"Hilfe"_s), stick.path()); // the same folder
        HilfeKopieren(stick.filePath(u"fehlt"_s), stick.path());
        QCOMPARE(Lesen(stick.filePath(u"Hilfe/a.html"_s)), u"neu"_s);
    }
};
PULTINO_TEST(HilfeVerzeichnisTest)

// F1 in the main window asks for the keyword of what it shows, and the manual has a page for it.
class HauptfensterHilfeTest : public QObject
{
    Q_OBJECT
private slots:
    void f1NachAnzeige_data()
    {
        QTest::addColumn<QStringList>("pfad");
        QTest::addColumn<QString>("stichwort");
        // The path lists the captions from the root of the tree down to the clicked node. An empty
        // path means that F1 is pressed right after the start, without a click.
        QTest::newRow("nach dem Start") << QStringList() << u"Übersicht"_s;
        QTest::newRow("Schüler") << QStringList({u"Schüler"_s, u"Ott, Eva"_s}) << u"Schüler"_s;
        // The clicked node decides and not the branch it hangs in: a student below a class asks
        // for the student page.
        QTest::newRow("Schüler unter der Klasse")
            << QStringList({u"Klasse"_s, u"FI21"_s, u"Ott, Eva"_s}) << u"Schüler"_s;
        QTest::newRow("Klasse") << QStringList({u"Klasse"_s, u"FI21"_s}) << u"Klasse"_s;
        QTest::newRow("Betrieb") << QStringList({u"Betrieb"_s, u"Werft"_s}) << u"Betrieb"_s;
        QTest::newRow("Beruf") << QStringList({u"Beruf"_s, u"Koch"_s}) << u"Beruf"_s;
    }
    void f1NachAnzeige()
    {
        QFETCH(QStringList, pfad);
        QFETCH(QString, stichwort);
        Hauptfenster f;
        // One student linked to a class, a company and an occupation gives every path in the table
        // a node. The records are created before starten().
        const int klasse = f.klasse(u"FI21"_s);
        f.schueler(u"Ott"_s, u"Eva"_s, u"w"_s, {klasse}, f.benannt(Tabelle::Betrieb, u"Werft"_s),
                   f.benannt(Tabelle::Beruf, u"Koch"_s));
        QVERIFY(f.starten());
        if (!pfad.isEmpty()) {
            // Checked before the click, so that a missing node is reported as such and not as a
            // wrong keyword.
            QVERIFY(f.knoten(pfad));
            f.klicken(pfad);
        }
        // The key goes to the tree and not to the window, as it would when the user has just
        // clicked a node.
        QTest::keyClick(f.tv(), Qt::Key_F1);
        QCOMPARE(f.t.welt.hilfen.size(), 1);
        QCOMPARE(f.t.welt.hilfen.first().first, Aussenwelt::Hilfe::Stichwort);
        QCOMPARE(f.t.welt.hilfen.first().second, stichwort);
        // Closes the chain from window to manual: a keyword that the window sends but no page
        // lists fails here.
        QVERIFY(!HilfeVerzeichnis(Handbuch()).seiteZumStichwort(stichwort).isEmpty());
    }
};
PULTINO_TEST(HauptfensterHilfeTest)

#include "tst_hilfe.moc"
