/*
 * Drives the help viewer through its own controls on the delivered manual and checks which page,
 * tab and list entries it shows. zeigen() is the entry point: it takes the kind of request and an
 * optional keyword, and the tests then type, click or follow links. An AufzeichnendeAussenwelt
 * records what the viewer would hand to the system, so no mail program or browser opens. The last
 * test goes through QtAussenwelt instead and checks how long its viewer lives and that it is
 * reused.
 */
#include "app/aussenwelt_gui.h"
#include "help/frmhilfe.h"
#include "testprogramm.h"
#include "testregistry.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

using namespace Qt::StringLiterals;

namespace {

QString Handbuch()
{
    return QStringLiteral(PULTINO_QUELLEN) + u"/resources/hilfe"_s;
}

QStringList Texte(const QListWidget* liste)
{
    QStringList texte;
    for (int i = 0; i < liste->count(); ++i)
        texte.append(liste->item(i)->text());
    return texte;
}

void Klicken(QListWidget* liste, int zeile)
{
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                      liste->visualItemRect(liste->item(zeile)).center());
}

// Hidden windows are in topLevelWidgets() as well, so a viewer that was closed but not destroyed
// still counts. The test for the single viewer relies on this.
QList<frmHilfe*> OffeneBetrachter()
{
    QList<frmHilfe*> fenster;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* hilfe = qobject_cast<frmHilfe*>(w))
            fenster.append(hilfe);
    }
    return fenster;
}

// The viewer on the delivered manual, with its controls.
struct Betrachter
{
    // Must stay above fenster: members are built in the order of their declaration, and fenster
    // receives welt in its initializer.
    AufzeichnendeAussenwelt welt;
    frmHilfe fenster{Handbuch(), welt};

    // The controls are looked up by type and object name, so renaming one in the viewer breaks
    // these helpers at run time and not at compile time.
    QTabWidget* tabs() { return kind<QTabWidget>(&fenster, u"tabNavigation"_s); }
    QLineEdit* index() { return kind<QLineEdit>(&fenster, u"txtIndex"_s); }
    QListWidget* indexListe() { return kind<QListWidget>(&fenster, u"lstIndex"_s); }
    QLineEdit* suche() { return kind<QLineEdit>(&fenster, u"txtSuchen"_s); }
    QListWidget* treffer() { return kind<QListWidget>(&fenster, u"lstTreffer"_s); }
    QListWidget* inhalt() { return kind<QListWidget>(&fenster, u"lstInhalt"_s); }
    QTextBrowser* seite() { return kind<QTextBrowser>(&fenster, u"txtSeite"_s); }
};

} // namespace

class HilfeFensterTest : public QObject
{
    Q_OBJECT
private slots:
    void stichwortZeigtSeite()
    {
        Betrachter b;
        b.fenster.zeigen(Aussenwelt::Hilfe::Stichwort, u"Fehlzeiteneingabe"_s);
        QVERIFY(b.fenster.isVisible());
        QCOMPARE(b.fenster.aktuelleSeite(), u"fehlzeiten.html"_s);
        QCOMPARE(b.fenster.windowTitle(), u"Pultino - Hilfe - Fehlzeiten eintragen"_s);
        QVERIFY(b.seite()->toPlainText().contains(u"Komplett gefehlt"_s));
        // Tab 0 is the contents, 1 the index and 2 the search. The entry of the shown page is
        // marked in the contents even though the page was reached by keyword.
        QCOMPARE(b.tabs()->currentIndex(), 0);
        QCOMPARE(b.inhalt()->currentItem()->text(), u"Fehlzeiten eintragen"_s);
        QVERIFY(b.welt.geoeffnet.isEmpty());
    }

    void unbekanntesStichwortOeffnetDenIndex_data()
    {
        QTest::addColumn<QString>("stichwort");
        QTest::addColumn<QString>("filter");
        // The blanks are tidied before the text becomes the filter. No index entry contains
        // "Suchauswahl Lehrer" as a whole, so the list falls back to entries with either word.
        QTest::newRow("unbekannt") << u"Suchauswahl  Lehrer "_s << u"Suchauswahl Lehrer"_s;
        QTest::newRow("ohne Stichwort") << QString() << QString();
    }
    void unbekanntesStichwortOeffnetDenIndex()
    {
        QFETCH(QString, stichwort);
        QFETCH(QString, filter);
        Betrachter b;
        b.fenster.zeigen(Aussenwelt::Hilfe::Stichwort, stichwort);
        QVERIFY(b.fenster.isVisible());
        QCOMPARE(b.tabs()->currentIndex(), 1);
        QCOMPARE(b.index()->text(), filter);
        // The index tab opens beside the start page, so the page area is not left blank.
        QCOMPARE(b.fenster.aktuelleSeite(), u"index.html"_s);
        const QStringList eintraege = Texte(b.indexListe());
        if (filter.isEmpty()) {
            // Compared with the directory instead of a fixed number, so the manual can grow
            // without a change here.
            QCOMPARE(eintraege.size(), b.fenster.verzeichnis().stichwoerter().size());
        } else {
            QVERIFY(eintraege.contains(u"Suchauswahl Klasse"_s));
            for (const QString& e : eintraege)
                QVERIFY2(e.contains(u"Suchauswahl"_s) || e.contains(u"Lehrer"_s, Qt::CaseInsensitive),
                         qPrintable(e));
        }
    }

    void indexFiltertBeimTippenUndOeffnetMitEingabe()
    {
        Betrachter b;
        b.fenster.zeigen(Aussenwelt::Hilfe::Index);
        // Typed key by key, so the list is filtered while the text grows. Return then opens a page
        // although no row was clicked.
        QTest::keyClicks(b.index(), u"klassenb"_s);
        QCOMPARE(Texte(b.indexListe()), QStringList({u"Klassenbuch"_s, u"Klassenbuch Symbole"_s}));
        QTest::keyClick(b.index(), Qt::Key_Return);
        QCOMPARE(b.fenster.aktuelleSeite(), u"klassenbuch.html"_s);

        // Replaces the old filter text in one step; the list must follow this as it follows
        // typing, or row 0 would still be a Klassenbuch entry.
        b.index()->setText(u"Feiertage"_s);
        Klicken(b.indexListe(), 0);
        QCOMPARE(b.fenster.aktuelleSeite(), u"feiertage.html"_s);
    }

    void sucheZeigtTrefferUndMarkiertDasWort()
    {
        Betrachter b;
        b.fenster.zeigen(Aussenwelt::Hilfe::Suchen);
        QCOMPARE(b.tabs()->currentIndex(), 2);
        QTest::keyClicks(b.suche(), u"schreibschutz"_s);
        // The search starts with Return, so the hits are read after this key.
        QTest::keyClick(b.suche(), Qt::Key_Return);
        QVERIFY(Texte(b.treffer()).contains(u"Wenn der Stick verloren geht"_s));
        // The label is built from the actual count, with the singular for one page, so the test
        // holds however many pages match.
        QCOMPARE(kind<QLabel>(&b.fenster, u"lblTreffer"_s)->text(),
                 QString::number(b.treffer()->count()) +
                     (b.treffer()->count() == 1 ? u" Seite"_s : u" Seiten"_s) + u" gefunden:"_s);
        // The earlier check for this title matters: indexOf gives -1 for a missing one, and there
        // is no such row to click.
        Klicken(b.treffer(), Texte(b.treffer()).indexOf(u"Wenn der Stick verloren geht"_s));
        QCOMPARE(b.fenster.aktuelleSeite(), u"stick.html"_s);
        // Opening a hit selects the search word in the page. The selection covers just the typed
        // part, and it is lowered because the page may write it with a capital.
        QCOMPARE(b.seite()->textCursor().selectedText().toLower(), u"schreibschutz"_s);

        b.suche()->setText(u"Quantenchromodynamik"_s);
        QTest::keyClick(b.suche(), Qt::Key_Return);
        QCOMPARE(b.treffer()->count(), 0);
        QCOMPARE(kind<QLabel>(&b.fenster, u"lblTreffer"_s)->text(),
                 u"Keine Seite enthält alle Suchwörter."_s);
    }

    void inhaltUndVerweise()
    {
        Betrachter b;
        // Opens another page first, so that the start page afterwards proves that the contents
        // request really switched.
        b.fenster.zeigen(Aussenwelt::Hilfe::Stichwort, u"Klasse"_s);
        b.fenster.zeigen(Aussenwelt::Hilfe::Inhalt);
        QCOMPARE(b.fenster.aktuelleSeite(), u"index.html"_s);
        QCOMPARE(b.inhalt()->count(), b.fenster.verzeichnis().seiten().size());
        // The contents list holds the pages in the order of seiten(), so row 3 and index 3 mean
        // the same page.
        Klicken(b.inhalt(), 3);
        QCOMPARE(b.fenster.aktuelleSeite(), b.fenster.verzeichnis().seiten().at(3).datei);

        // Links between pages stay in the viewer; mail and web links go to the system.
        emit b.seite()->anchorClicked(QUrl(u"klassenbuch.html#symbole"_s));
        // The anchor is not part of the current page's name.
        QCOMPARE(b.fenster.aktuelleSeite(), u"klassenbuch.html"_s);
        QVERIFY(b.welt.geoeffnet.isEmpty());
        const QUrl mail(u"mailto:support@kestrova.example"_s);
        emit b.seite()->anchorClicked(mail);
        QCOMPARE(b.welt.geoeffnet, QList<QUrl>({mail}));
        QCOMPARE(b.fenster.aktuelleSeite(), u"klassenbuch.html"_s);
        // The mail link must leave no step in the history: a single step back from the Klassenbuch
        // page leads to the page chosen in the contents.
        b.seite()->backward();
        QCOMPARE(b.fenster.aktuelleSeite(), b.fenster.verzeichnis().seiten().at(3).datei);
    }

    void fehlendeHilfeIstKeinFehler()
    {
        QTemporaryDir leer;
        AufzeichnendeAussenwelt welt;
        frmHilfe fenster(leer.path() + u"/Hilfe"_s, welt);
        // All four kinds of request are tried, since each takes its own way to a page or list that
        // is empty here.
        for (const auto art : {Aussenwelt::Hilfe::Stichwort, Aussenwelt::Hilfe::Inhalt,
                               Aussenwelt::Hilfe::Index, Aussenwelt::Hilfe::Suchen})
            fenster.zeigen(art, u"Übersicht"_s);
        QVERIFY(fenster.isVisible());
        QCOMPARE(fenster.aktuelleSeite(), QString());
        QVERIFY(kind<QTextBrowser>(&fenster, u"txtSeite"_s)->toPlainText().contains(u"nicht vorhanden"_s));
        QCOMPARE(kind<QListWidget>(&fenster, u"lstIndex"_s)->count(), 0);
    }

    void ausEinemModalenDialogBedienbar()
    {
        Betrachter b;
        QDialog dialog;
        // An application-modal dialog blocks input to the other windows. Help opened from it would
        // be visible but dead unless the viewer is modal too.
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        QCOMPARE(QApplication::activeModalWidget(), &dialog);
        b.fenster.zeigen(Aussenwelt::Hilfe::Stichwort, u"Betriebseingabe"_s);
        QCOMPARE(b.fenster.windowModality(), Qt::ApplicationModal);
        QVERIFY(b.fenster.isVisible());
        dialog.close();
        b.fenster.zeigen(Aussenwelt::Hilfe::Inhalt);
        // The modality is decided anew with each request. If it stayed modal, the viewer would now
        // block the rest of the program.
        QCOMPARE(b.fenster.windowModality(), Qt::NonModal);
        // Qt applies a new modality to a window only while it is hidden, so the viewer must be
        // shown again after the switch.
        QVERIFY(b.fenster.isVisible());
    }

    // The program's services keep one viewer, which never keeps the program running.
    void einBetrachterFuerDasProgramm()
    {
        QTemporaryDir programmordner;
        // Links the manual into the program folder under the name Hilfe instead of copying it.
        QVERIFY(QFile::link(Handbuch(), programmordner.filePath(u"Hilfe"_s)));
        {
            // Lives in its own block, so that its destructor runs before the final check.
            QtAussenwelt welt(programmordner.path());
            welt.hilfeZeigen(Aussenwelt::Hilfe::Stichwort, u"Kalender"_s);
            welt.hilfeZeigen(Aussenwelt::Hilfe::Stichwort, u"Serienbrief"_s);
            const QList<frmHilfe*> offen = OffeneBetrachter();
            QCOMPARE(offen.size(), 1);
            QCOMPARE(offen.first()->aktuelleSeite(), u"serienbrief.html"_s);
            // Without this attribute Qt ignores the window when it decides whether the last one
            // has closed, so an open viewer cannot keep the program alive.
            QVERIFY(!offen.first()->testAttribute(Qt::WA_QuitOnClose));
            offen.first()->close();
            welt.hilfeZeigen(Aussenwelt::Hilfe::Index, {});
            // The same pointer as before: closing only hid the viewer, and the next request shows
            // it again.
            QCOMPARE(OffeneBetrachter(), offen);
            QVERIFY(offen.first()->isVisible());
        }
        // The viewer has no other owner, so it must go together with the QtAussenwelt that created
        // it.
        QVERIFY(OffeneBetrachter().isEmpty());
    }
};
PULTINO_TEST(HilfeFensterTest)

#include "tst_hilfe_fenster.moc"
