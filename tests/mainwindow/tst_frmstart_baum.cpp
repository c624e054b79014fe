/*
 * Starts the main window on a test database and checks its navigation tree: which nodes appear,
 * what a click on them opens at the right, and what a right click offers. Records a test needs go
 * in before starten(), because the tree is built from the database at that point and later inserts
 * need BaumAufbauen(). Nodes are found by their texts from the category downwards. A node carries
 * its record number, or "Neu", under Qt::UserRole and its picture number one role higher. Right
 * clicks also store the chosen record in the shared program values and in the window's filters,
 * which the menu actions use afterwards.
 */
#include "hauptfenster.h"
#include "testregistry.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

// QtTest runs the private slots one by one, and a slot ending in _data supplies the rows for its
// namesake. A new Hauptfenster is built inside the slot, so every data row starts with its own
// window and nothing carries over from the row before.
class BaumTest : public QObject
{
    Q_OBJECT

    static QString tag(const QTreeWidgetItem* k) { return k->data(0, Qt::UserRole).toString(); }

    // Callers compare the result as an ordered list, so an entry in the wrong place fails just
    // like a missing one. They also use it on nodes they have not expanded themselves.
    static QStringList kinder(QTreeWidgetItem* k) { return KinderTexte(k); }

    // Right-clicks the node and gives the menu that opened, if any.
    static QStringList sichtbar(QMenu* menue)
    {
        QStringList namen;
        // Visible is not the same as enabled: a greyed-out entry is still listed, which is why the
        // mail entries are checked separately with isEnabled(). An entry that opens a submenu is
        // reported under the submenu's object name.
        for (QAction* a : menue->actions()) {
            if (a->isVisible())
                namen << (a->menu() ? a->menu()->objectName() : a->objectName());
        }
        return namen;
    }

private slots:
    // An open popup menu would take the input of every later window.
    void cleanup()
    {
        // QtTest calls cleanup() after each test and data row, even when a check has failed and
        // left the test early. Popups can be stacked, so the loop closes the active one until none
        // remains.
        while (QWidget* offen = QApplication::activePopupWidget())
            offen->close();
    }

    // With no records the tree still has its fixed frame: one root, four categories in a set
    // order, and one entry for a new record in each.
    void leereDatenbankZeigtNurKategorienUndNeuKnoten()
    {
        Hauptfenster f;
        QVERIFY(f.starten());
        QTreeWidget* tv = f.tv();
        QCOMPARE(tv->topLevelItemCount(), 1);
        QTreeWidgetItem* wurzel = tv->topLevelItem(0);
        QCOMPARE(wurzel->text(0), u"Daten"_s);
        QCOMPARE(tag(wurzel), u"Daten"_s);
        QVERIFY(wurzel->isExpanded());
        QCOMPARE(tv->currentItem(), wurzel);
        QCOMPARE(kinder(wurzel), (QStringList{u"Klasse"_s, u"Schüler"_s, u"Betrieb"_s, u"Beruf"_s}));
        const QStringList tags = {u"0Klasse"_s, u"1Schüler"_s, u"2Betrieb"_s, u"3Beruf"_s};
        const QStringList neu = {u" Neue Klasse"_s, u" Neuer Schüler"_s, u" Neuer Betrieb"_s,
                                 u" Neuer Beruf"_s};
        // The category tag is its position followed by its name. For i = 1 the child must be
        // tagged "1Schüler" and hold the single entry " Neuer Schüler", whose own tag is "Neu".
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(tag(wurzel->child(i)), tags.at(i));
            QCOMPARE(kinder(wurzel->child(i)), QStringList{neu.at(i)});
            QCOMPARE(tag(wurzel->child(i)->child(0)), u"Neu"_s);
        }
        // The window is not shown in this test, so isVisible() would be false for any widget in
        // it. isHidden() reports only whether the widget itself was hidden, and so tells the panes
        // apart without a screen.
        QVERIFY(!f.teil<QFrame>(u"Picture1(6)"_s)->isHidden());
    }

    // A folder shows open while it is expanded; students show their own picture.
    void ordnerBildFolgtDemAufklappen()
    {
        Hauptfenster f;
        const int klasse = f.klasse(u"FI21"_s);
        f.schueler(u"Berg"_s, u"Anna"_s, u"w"_s, {klasse}, 0, 0);
        QVERIFY(f.starten());
        // QIcon has no comparison operator. Copies of one icon share a cache key, so this works
        // only as long as KnotenBild() hands out the same icon for the same number.
        const auto bild = [](const QTreeWidgetItem* k) { return k->icon(0).cacheKey(); };
        QTreeWidgetItem* ordner = f.knoten({u"Klasse"_s, u"FI21"_s});
        QCOMPARE(bild(f.tv()->topLevelItem(0)), Baum::KnotenBild(2).cacheKey());
        QCOMPARE(bild(ordner), Baum::KnotenBild(1).cacheKey());
        // Only the class node's own state decides its picture: after its parent has been opened,
        // expanding it turns picture 1 into 2 and collapsing it brings 1 back. The root already
        // has 2 because it starts expanded.
        f.knoten({u"Klasse"_s})->setExpanded(true);
        ordner->setExpanded(true);
        QCOMPARE(bild(ordner), Baum::KnotenBild(2).cacheKey());
        ordner->setExpanded(false);
        QCOMPARE(bild(ordner), Baum::KnotenBild(1).cacheKey());
        QCOMPARE(bild(f.knoten({u"Klasse"_s, u"FI21"_s, u"Berg, Anna"_s})), Baum::KnotenBild(4).cacheKey());
    }

    void schuelerErscheintUnterJederZugehoerigkeit()
    {
        Hauptfenster f;
        const int fi = f.klasse(u"FI21"_s);
        const int kurs = f.klasse(u"englisch kurs"_s);
        f.klasse(u"Leer"_s);
        const int betrieb = f.benannt(Tabelle::Betrieb, u"Werft Nord"_s);
        const int beruf = f.benannt(Tabelle::Beruf, u"Mechaniker"_s);
        // Anna belongs to two classes, a company and an occupation, so she must turn up in five
        // places, counting the student category. Ben has 0 for company and occupation, which means
        // none.
        const int anna = f.schueler(u"Berg"_s, u"Anna"_s, u"w"_s, {fi, kurs}, betrieb, beruf);
        f.schueler(u"Alt"_s, u"Ben"_s, u"m"_s, {fi}, 0, 0);
        QVERIFY(f.starten());

        // Sorting ignores case: by character code the small "e" of "englisch kurs" would come
        // after "FI21" and "Leer". The entry for a new record stays in front of them all.
        QCOMPARE(kinder(f.knoten({u"Klasse"_s})),
                 (QStringList{u" Neue Klasse"_s, u"englisch kurs"_s, u"FI21"_s, u"Leer"_s}));
        QCOMPARE(kinder(f.knoten({u"Klasse"_s, u"FI21"_s})), (QStringList{u"Alt, Ben"_s, u"Berg, Anna"_s}));
        QCOMPARE(kinder(f.knoten({u"Klasse"_s, u"englisch kurs"_s})), QStringList{u"Berg, Anna"_s});
        // A class without students is still listed. Its child list is empty because the entry for
        // a new record exists directly under the categories, not under a single class.
        QCOMPARE(kinder(f.knoten({u"Klasse"_s, u"Leer"_s})), QStringList{});
        QCOMPARE(kinder(f.knoten({u"Schüler"_s})),
                 (QStringList{u" Neuer Schüler"_s, u"Alt, Ben"_s, u"Berg, Anna"_s}));
        QCOMPARE(kinder(f.knoten({u"Betrieb"_s, u"Werft Nord"_s})), QStringList{u"Berg, Anna"_s});
        QCOMPARE(kinder(f.knoten({u"Beruf"_s, u"Mechaniker"_s})), QStringList{u"Berg, Anna"_s});
        QTreeWidgetItem* unterKlasse = f.knoten({u"Klasse"_s, u"FI21"_s, u"Berg, Anna"_s});
        // The tag is the student's number wherever the node hangs, so a click can load the record
        // without knowing the path. Picture 4 goes with "w" and 5 with "m".
        QCOMPARE(tag(unterKlasse), QString::number(anna));
        QCOMPARE(unterKlasse->data(0, Qt::UserRole + 1).toInt(), 4);
        QCOMPARE(f.knoten({u"Schüler"_s, u"Alt, Ben"_s})->data(0, Qt::UserRole + 1).toInt(), 5);
    }

    // A node's children are made when it first opens; before that it shows the expander only
    // when it has children, and a tree built again reads the data again.
    void knotenZeigenVorDemOeffnenObSieKinderHaben()
    {
        Hauptfenster f;
        const int fi = f.klasse(u"FI21"_s);
        const int leer = f.klasse(u"Leer"_s);
        f.schueler(u"Berg"_s, u"Anna"_s, u"w"_s, {fi}, 0, 0);
        QVERIFY(f.starten());
        // Asks the model, because childCount() is 0 for an unopened node whether or not it has
        // students. The node is looked up by path on each call, so no item pointer is kept across
        // BaumAufbauen().
        const auto aufklappbar = [&f](const QStringList& pfad) {
            QTreeWidgetItem* k = f.knoten(pfad);
            return f.tv()->model()->hasChildren(f.tv()->indexFromItem(k));
        };
        QCOMPARE(f.knoten({u"Klasse"_s, u"FI21"_s})->childCount(), 0);
        QVERIFY(aufklappbar({u"Klasse"_s, u"FI21"_s}));
        QVERIFY(!aufklappbar({u"Klasse"_s, u"Leer"_s}));

        // Eva joins the class that had no expander a moment ago. After the rebuild the same
        // question about "Leer" must be answered with yes, and opening the node must list her.
        f.schueler(u"Ott"_s, u"Eva"_s, u"w"_s, {leer}, 0, 0);
        f.w->BaumAufbauen();
        QVERIFY(aufklappbar({u"Klasse"_s, u"Leer"_s}));
        QCOMPARE(kinder(f.knoten({u"Klasse"_s, u"Leer"_s})), QStringList{u"Ott, Eva"_s});
        QCOMPARE(kinder(f.knoten({u"Schüler"_s})),
                 (QStringList{u" Neuer Schüler"_s, u"Berg, Anna"_s, u"Ott, Eva"_s}));
    }

    void knotenKlickWechseltDenRechtenBereich()
    {
        Hauptfenster f;
        // Qt reads an ampersand as a shortcut mark in some texts. Here it has to arrive unchanged
        // both in the heading and in the input field.
        const int betrieb = f.benannt(Tabelle::Betrieb, u"Kunz & Co"_s);
        const int beruf = f.benannt(Tabelle::Beruf, u"Bäcker"_s);
        const int klasse = f.klasse(u"BA1"_s, u"6;0;0;0;0;0;0;"_s);
        f.schueler(u"Ott"_s, u"Eva"_s, u"w"_s, {klasse}, betrieb, beruf);
        QVERIFY(f.starten());
        auto* label = f.teil<QLabel>(u"lblÜberschrift"_s);
        auto* save = f.teil<QToolButton>(u"btnSave"_s);
        auto* del = f.teil<QToolButton>(u"btnDelete"_s);

        f.klicken({u"Betrieb"_s, u"Kunz & Co"_s});
        QVERIFY(!f.teil<QFrame>(u"Picture1(2)"_s)->isHidden());
        QCOMPARE(label->text(), u"Kunz & Co"_s);
        QCOMPARE(HauptfensterZugang::AktuelleTabelle(*f.w), Tabelle::Betrieb);
        QCOMPARE(HauptfensterZugang::AktuellerSatz(*f.w), QString::number(betrieb));
        QCOMPARE(f.teil<QLineEdit>(u"txtDaten(7)"_s)->text(), u"Kunz & Co"_s);
        // An unchanged record offers nothing to save, so the save button is visible but disabled,
        // while deleting is possible at once.
        QVERIFY(!save->isHidden() && !save->isEnabled());
        QVERIFY(!del->isHidden() && del->isEnabled());

        // The path runs through a class but ends at a student. The pane follows the node itself,
        // not its category, so the student pane opens and the company pane must go.
        f.klicken({u"Klasse"_s, u"BA1"_s, u"Ott, Eva"_s});
        QVERIFY(!f.teil<QFrame>(u"Picture1(1)"_s)->isHidden());
        QVERIFY(f.teil<QFrame>(u"Picture1(2)"_s)->isHidden());
        QCOMPARE(HauptfensterZugang::AktuelleTabelle(*f.w), Tabelle::Schueler);
        QCOMPARE(f.teil<QLineEdit>(u"txtDaten(3)"_s)->text(), u"Ott"_s);

        // A category is not a record: the list takes the place of the pane, saving and deleting
        // disappear, and printing and the column reset become available.
        f.klicken({u"Klasse"_s});
        QVERIFY(!f.teil<QWidget>(u"LV"_s)->isHidden());
        QVERIFY(!f.teil<QToolButton>(u"btnDruck"_s)->isHidden());
        QVERIFY(save->isHidden() && del->isHidden());
        QVERIFY(f.teil<QAction>(u"mnuSpaltenAufStandardBreite"_s)->isEnabled());

        // For a record that does not exist yet the current record is the text "Neu" instead of a
        // number. There is nothing to delete, and the name field must be empty.
        f.klicken({u"Beruf"_s, u" Neuer Beruf"_s});
        QVERIFY(!f.teil<QFrame>(u"Picture1(3)"_s)->isHidden());
        QCOMPARE(HauptfensterZugang::AktuellerSatz(*f.w), u"Neu"_s);
        QVERIFY(del->isHidden());
        QVERIFY(f.teil<QLineEdit>(u"txtDaten(1)"_s)->text().isEmpty());
    }

    void neuKnopfUndMenueOeffnenDenNeuenDatensatz_data()
    {
        QTest::addColumn<int>("kategorie");
        QTest::addColumn<bool>("perMenue");
        // Button, menu action and pane share the category number, so one index drives the test.
        // Four categories and two ways in give eight rows.
        for (int i = 0; i < 4; ++i) {
            QTest::addRow("Command1(%d)", i) << i << false;
            QTest::addRow("mnuNeu(%d)", i) << i << true;
        }
    }
    void neuKnopfUndMenueOeffnenDenNeuenDatensatz()
    {
        QFETCH(int, kategorie);
        QFETCH(bool, perMenue);
        Hauptfenster f;
        f.klasse(u"FI21"_s);
        QVERIFY(f.starten());
        if (perMenue)
            f.teil<QAction>(SteuerelementName(u"mnuNeu"_s, kategorie))->trigger();
        else
            QTest::mouseClick(f.teil<QPushButton>(SteuerelementName(u"Command1"_s, kategorie)),
                              Qt::LeftButton);
        QVERIFY(!f.teil<QFrame>(SteuerelementName(u"Picture1"_s, kategorie))->isHidden());
        QCOMPARE(HauptfensterZugang::AktuellerSatz(*f.w), u"Neu"_s);
        // Both ways must also move the tree to the matching entry: for kategorie 2 that is the
        // first child of the third category. Otherwise tree and pane would show different things.
        QCOMPARE(f.tv()->currentItem(), f.tv()->topLevelItem(0)->child(kategorie)->child(0));
    }

    void rechtsKlickOhneMenue_data()
    {
        QTest::addColumn<QStringList>("pfad");
        // An empty path stands for the root. The student category is absent from these rows
        // because it does have a menu, checked in the next test.
        QTest::newRow("Wurzel") << QStringList{};
        QTest::newRow("Kategorie Klasse") << QStringList{u"Klasse"_s};
        QTest::newRow("Kategorie Betrieb") << QStringList{u"Betrieb"_s};
        QTest::newRow("Kategorie Beruf") << QStringList{u"Beruf"_s};
        QTest::newRow("neuer Schüler") << QStringList{u"Schüler"_s, u" Neuer Schüler"_s};
        QTest::newRow("neue Klasse") << QStringList{u"Klasse"_s, u" Neue Klasse"_s};
    }
    void rechtsKlickOhneMenue()
    {
        QFETCH(QStringList, pfad);
        Hauptfenster f;
        QVERIFY(f.starten());
        // Node positions and popup menus need a window that is really on screen, so the test waits
        // for it to be exposed before the right click.
        f.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
        QCOMPARE(f.rechtsKlick(f.knoten(pfad)), nullptr);
    }

    void rechtsKlickZeigtDieEintraegeDerKategorie()
    {
        Hauptfenster f;
        const int klasse = f.klasse(u"FI21"_s);
        // The two companies differ only in whether the stored mail text is a usable address. Anna
        // is with the reachable one and Ben with the other, which decides the state of the mail
        // entries further down.
        const int ohneMail = f.benannt(Tabelle::Betrieb, u"Ohne Mail"_s, u"keine-adresse"_s);
        const int mitMail = f.benannt(Tabelle::Betrieb, u"Mit Mail"_s, u"info@werft.de"_s);
        const int beruf = f.benannt(Tabelle::Beruf, u"Koch"_s);
        const int anna =
            f.schueler(u"Berg"_s, u"Anna"_s, u"w"_s, {klasse}, mitMail, beruf, u"anna@schule.de"_s);
        f.schueler(u"Alt"_s, u"Ben"_s, u"m"_s, {klasse}, ohneMail, beruf);
        QVERIFY(f.starten());
        f.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
        // Held as a reference, so each later check sees what the latest right click has written.
        Programmwerte& werte = f.t.programm.werte;

        QMenu* menue = f.rechtsKlick(f.knoten({u"Schüler"_s}));
        QVERIFY(menue && menue->objectName() == u"mnuAuswertung"_s);
        QCOMPARE(sichtbar(menue), QStringList{u"mnuAusw"_s});
        QCOMPARE(werte.AuswertungsArt, Auswertungsart::AlleSchueler);
        menue->close();

        menue = f.rechtsKlick(f.knoten({u"Klasse"_s, u"FI21"_s}));
        QVERIFY(menue && menue->objectName() == u"mnuAuswertung"_s);
        QCOMPARE(sichtbar(menue), (QStringList{u"mnuAusw"_s, u"mnuSchülerAnzeige"_s, u"mnuKlassenListe"_s,
                                               u"mnuKlassenBuch"_s, u"mnuUnterrichtsAusfall"_s}));
        // One right click on a class stores its number in four places. Reports read the program
        // values, while the student and class lists work from the two filters of the window.
        QCOMPARE(werte.AuswertungsID, klasse);
        QCOMPARE(werte.AktuelleKlassenID, klasse);
        QCOMPARE(HauptfensterZugang::KlassenFilter(*f.w), klasse);
        QCOMPARE(HauptfensterZugang::SchuelerFilter(*f.w),
                 (SchuelerUmfang{SchuelerUmfang::Art::Klasse, klasse}));
        menue->close();

        menue = f.rechtsKlick(f.knoten({u"Betrieb"_s, u"Ohne Mail"_s}));
        QVERIFY(menue);
        QVERIFY(sichtbar(menue).contains(u"mnueMailanBetrieb"_s));
        QVERIFY(!f.teil<QAction>(u"mnueMailanBetrieb"_s)->isEnabled());
        QCOMPARE(werte.AuswertungsArt, Auswertungsart::Betrieb);
        menue->close();

        menue = f.rechtsKlick(f.knoten({u"Betrieb"_s, u"Mit Mail"_s}));
        QVERIFY(f.teil<QAction>(u"mnueMailanBetrieb"_s)->isEnabled());
        menue->close();
        // The action is triggered after the menu has closed: the company chosen by the right click
        // has to stay remembered. Exactly one address opened shows that nothing was sent by merely
        // opening menus.
        f.teil<QAction>(u"mnueMailanBetrieb"_s)->trigger();
        QCOMPARE(f.t.welt.geoeffnet.size(), 1);
        QVERIFY(f.t.welt.geoeffnet.last().toString().contains(u"info@werft.de"_s));

        menue = f.rechtsKlick(f.knoten({u"Beruf"_s, u"Koch"_s}));
        QCOMPARE(sichtbar(menue).size(), 3);
        QCOMPARE(HauptfensterZugang::SchuelerFilter(*f.w),
                 (SchuelerUmfang{SchuelerUmfang::Art::Beruf, beruf}));
        menue->close();

        // A student under a class and directly under its category both get the student menu.
        for (const QStringList& pfad : {QStringList{u"Klasse"_s, u"FI21"_s, u"Berg, Anna"_s},
                                        QStringList{u"Schüler"_s, u"Berg, Anna"_s}}) {
            menue = f.rechtsKlick(f.knoten(pfad));
            QVERIFY(menue && menue->objectName() == u"mnuFehlZeit"_s);
            QCOMPARE(werte.AktuellerSchuelerID, anna);
            QVERIFY(f.teil<QAction>(u"mnueMailAnSchüler"_s)->isEnabled());
            QVERIFY(f.teil<QAction>(u"mnueMailanBetriebS"_s)->isEnabled());
            menue->close();
        }
        // From a student's menu the mail goes to the company stored with that student, so the
        // address must be that of "Mit Mail" although no company node was clicked this time.
        f.teil<QAction>(u"mnueMailanBetriebS"_s)->trigger();
        QVERIFY(f.t.welt.geoeffnet.last().toString().contains(u"info@werft.de"_s));
        f.teil<QAction>(u"mnueMailAnSchüler"_s)->trigger();
        QVERIFY(f.t.welt.geoeffnet.last().toString().contains(u"anna@schule.de"_s));

        // Ben has no address of his own and his company's is unusable, so both entries are
        // disabled. The reports and letters listed below do not depend on mail and stay enabled.
        menue = f.rechtsKlick(f.knoten({u"Schüler"_s, u"Alt, Ben"_s}));
        QVERIFY(!f.teil<QAction>(u"mnueMailAnSchüler"_s)->isEnabled());
        QVERIFY(!f.teil<QAction>(u"mnueMailanBetriebS"_s)->isEnabled());
        menue->close();
        for (const QString& name : {u"mnuAusw"_s, u"mnuFehlzeitenAuflistung"_s, u"mnuKK"_s,
                                    u"mnuBriefAnEinenSchueler1"_s, u"mnuBriefAnDenBetrieb1"_s})
            QVERIFY2(f.teil<QAction>(name)->isEnabled(), qPrintable(name));
    }
};
PULTINO_TEST(BaumTest)

#include "tst_frmstart_baum.moc"
