/*
 * Starts a main window on prepared data, triggers its buttons and menu actions, and checks what
 * reaches the other parts of the program. Print previews are found as children of the window,
 * messages and help requests are read from the test program's records, and letters are read back
 * from disk. Data is stored before starten, so that the tree already holds the nodes the tests go
 * to. Each test builds its own Hauptfenster, so counts of previews and files start from nothing.
 */
#include "hauptfenster.h"
#include "print/frmdruck.h"
#include "testregistry.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

// The main window opens the other parts of the program with what its panes show.
class AnbindungTest : public QObject
{
    Q_OBJECT

    static QList<frmDruck*> vorschauen(Hauptfenster& f) { return f.w->findChildren<frmDruck*>(); }

private slots:
    // Takes the button through two refusals and then a success: a class without a plan, a class
    // with unsaved input, and the same class once saved. After each refusal the message is checked
    // and also that no preview was opened.
    void klassenbuchAusDemKlassenPane()
    {
        Hauptfenster f;
        const int mit = f.klasse(u"FI21"_s, u"6;0;6;0;0;0;0;"_s);
        f.klasse(u"FI22"_s);
        QVERIFY(f.starten());

        f.klicken({u"Klasse"_s, u"FI22"_s});
        f.teil<QPushButton>(u"btnKlassenBuch"_s)->click();
        QVERIFY(f.t.fragen.letzterText().startsWith(u"Es kann kein Klassenbuch gezeigt werden"_s));
        QVERIFY(vorschauen(f).isEmpty());

        f.klicken({u"Klasse"_s, u"FI21"_s});
        QTest::keyClicks(f.teil<QLineEdit>(u"txtDaten(0)"_s), u"x"_s);
        f.teil<QPushButton>(u"btnKlassenBuch"_s)->click();
        QCOMPARE(f.t.fragen.letzterText(), u"Bitte zuerst Daten speichern."_s);
        QVERIFY(vorschauen(f).isEmpty());

        // Takes back the x typed above, so that saving clears the unsaved state without changing
        // the class.
        QTest::keyClick(f.teil<QLineEdit>(u"txtDaten(0)"_s), Qt::Key_Backspace);
        f.teil<QToolButton>(u"btnSave"_s)->click();
        f.teil<QPushButton>(u"btnKlassenBuch"_s)->click();
        QCOMPARE(vorschauen(f).size(), 1);
        QCOMPARE(vorschauen(f).first()->funktion(), u"Klassenbuch"_s);
        QCOMPARE(f.t.programm.werte.AktuelleKlassenID, mit);
    }

    // A class with an individual plan has no lessons in its week, but a register.
    void klassenbuchMitIndividuellemPlan()
    {
        Hauptfenster f;
        const int id = f.klasse(u"FI23"_s, {}, QDate(2026, 8, 3), QDate(2027, 7, 16));
        // The lessons hang on the class by its ID, and 14 December 2026 lies between its first and
        // last day of school. The class itself is stored without a Periode, so this row alone sets
        // it apart from the class that is refused in the test above.
        f.db().execute(u"INSERT INTO t_UniversalStunden (ID, Datum, Stunden) VALUES (?, ?, 6)"_s,
                       {id, QDate(2026, 12, 14)});
        QVERIFY(f.starten());
        f.klicken({u"Klasse"_s, u"FI23"_s});
        f.teil<QPushButton>(u"btnKlassenBuch"_s)->click();
        QCOMPARE(vorschauen(f).size(), 1);
    }

    // From the tree's menu the class is shown first, so the checks see the right class.
    void klassenbuchUndKarteikarteAusDemBaum()
    {
        Hauptfenster f;
        const int klasse = f.klasse(u"FI21"_s, u"6;0;6;0;0;0;0;"_s);
        const int anna = f.schueler(u"Meyer"_s, u"Anna"_s, u"W"_s, {klasse}, 0, 0);
        QVERIFY(f.starten());

        QMenu* menue = f.rechtsKlick(f.knoten({u"Klasse"_s, u"FI21"_s}));
        QVERIFY(menue);
        menue->close();
        // The action is triggered directly after the menu has closed. The test never selects the
        // node itself, so the window has to take it from the right click.
        f.teil<QAction>(u"mnuKlassenBuch"_s)->trigger();
        QCOMPARE(f.tv()->currentItem(), f.knoten({u"Klasse"_s, u"FI21"_s}));
        QCOMPARE(vorschauen(f).size(), 1);

        menue = f.rechtsKlick(f.knoten({u"Schüler"_s, u"Meyer, Anna"_s}));
        QVERIFY(menue);
        menue->close();
        f.teil<QAction>(u"mnuKK"_s)->trigger();
        // The class register's preview is still a child of the window, so the index card makes
        // two.
        QCOMPARE(vorschauen(f).size(), 2);
        QCOMPARE(f.t.programm.werte.KarteikartenSatz, anna);
    }

    void hilfeMenue()
    {
        Hauptfenster f;
        QVERIFY(f.starten());
        f.teil<QAction>(u"mnuInhalt"_s)->trigger();
        f.teil<QAction>(u"mnuIndex"_s)->trigger();
        f.teil<QAction>(u"mnuSuchen"_s)->trigger();
        const QList<QPair<Aussenwelt::Hilfe, QString>> erwartet = {
            {Aussenwelt::Hilfe::Inhalt, {}}, {Aussenwelt::Hilfe::Index, {}}, {Aussenwelt::Hilfe::Suchen, {}}};
        // Compares the whole list, so a missing, doubled or swapped request fails as well.
        QCOMPARE(f.t.welt.hilfen, erwartet);
    }

    // The student's menu offers the templates of the folder as they are when it opens.
    void vorlagenImSchuelerMenue()
    {
        Hauptfenster f;
        f.schueler(u"Meyer"_s, u"Anna"_s, u"W"_s, {}, 0, 0);
        QVERIFY(f.starten());
        QMenu* menue = f.rechtsKlick(f.knoten({u"Schüler"_s, u"Meyer, Anna"_s}));
        auto* vorlagen = f.teil<QMenu>(u"mnuVorlagen"_s);
        // No template has been stored yet, so the submenu's entry must be hidden although the
        // student's menu is open.
        QVERIFY(!vorlagen->menuAction()->isVisible());
        menue->close();

        QFile vorlage(f.t.programm.pfad(u"Vorlagen/Einladung.txt"_s));
        QVERIFY(vorlage.open(QIODevice::WriteOnly));
        vorlage.write("Liebe ##Vorname#,\r\n");
        // Closing writes the buffered text to disk, which has to happen before the window reads
        // the folder and the template.
        vorlage.close();
        // Only a second right click can show the new file, since the window has been running since
        // before it was written.
        menue = f.rechtsKlick(f.knoten({u"Schüler"_s, u"Meyer, Anna"_s}));
        QVERIFY(vorlagen->menuAction()->isVisible());
        QCOMPARE(vorlagen->actions().size(), 1);
        menue->close();
        vorlagen->actions().first()->trigger();
        const QStringList briefe = QDir(f.t.programm.pfad(u"Briefe"_s)).entryList(QDir::Files);
        QCOMPARE(briefe.size(), 1);
        QFile brief(f.t.programm.pfad(u"Briefe/"_s + briefe.first()));
        QVERIFY(brief.open(QIODevice::ReadOnly));
        // The placeholder ##Vorname# has become the student's first name. Only the beginning is
        // compared, so the line ending is left open.
        QVERIFY(brief.readAll().startsWith("Liebe Anna"));
    }
};

PULTINO_TEST(AnbindungTest)
#include "tst_anbindung.moc"
