/*
 * Checks the class pane of the main window: editing the weekly timetable, the average it shows,
 * the tests before saving, and what ends up in the database. A repeating plan is one text in
 * t_Klasse.Periode with seven entries per week, each closed by a semicolon. A class without such a
 * plan has zero weeks and takes its lessons from dated rows in t_UniversalStunden. A test inserts
 * its classes, calls starten(), opens the class through the tree or the new-record action, works
 * the spin buttons and saves. Message boxes are recorded in f.t.fragen, and an answer must be
 * queued there before the click that asks.
 */
#include "hauptfenster.h"
#include "store/datensatz.h"
#include "testregistry.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>

using namespace Qt::StringLiterals;

// The lesson boxes are numbered through all four weeks: index = (week - 1) * 7 + weekday, with
// Monday as 0. Boxes 0 to 27 hold lessons, and index 28 is the number of weeks.
class KlassenPaneTest : public QObject
{
    Q_OBJECT

    static QLineEdit* tag(Hauptfenster& f, int i)
    {
        return f.teil<QLineEdit>(SteuerelementName(u"txtWochenTag"_s, i));
    }
    static void drehen(Hauptfenster& f, int i, bool hoch, int mal = 1)
    {
        // Each spin control is a container with one button up and one down, found by object name.
        // click() runs the connected code before it returns, so a limit or a question takes effect
        // before the next round of the loop.
        auto* knoepfe = f.teil<QWidget>(SteuerelementName(u"UpDown1"_s, i));
        auto* knopf = knoepfe->findChild<QToolButton*>(hoch ? u"hoch"_s : u"runter"_s);
        for (int n = 0; n < mal; ++n)
            knopf->click();
    }
    static bool sichtbar(Hauptfenster& f, int woche)
    {
        // Weeks count from 1 here, unlike the boxes and weekdays. The answer is valid without
        // showing the window.
        return !f.teil<QFrame>(SteuerelementName(u"fraWoche"_s, woche))->isHidden();
    }
    static QString periode(Hauptfenster& f, int id)
    {
        return f.db().wert(u"SELECT Periode FROM t_Klasse WHERE ID = ?"_s, {id}).toString();
    }

private slots:
    // Seven entries make one week. 2 + 2 + 0 + 6 gives 10 lessons, shown with two decimals and a
    // comma. Weeks 2 to 4 and the button for the individual timetable stay hidden, because the
    // plan repeats.
    void einWochenplanZeigtDenDurchschnitt()
    {
        Hauptfenster f;
        f.klasse(u"FI21"_s, u"2;2;0;6;0;0;0;"_s);
        QVERIFY(f.starten());
        f.klicken({u"Klasse"_s, u"FI21"_s});
        QCOMPARE(tag(f, 28)->text(), u"1"_s);
        const QStringList erwartet = {u"2"_s, u"2"_s, u"0"_s, u"6"_s, u"0"_s, u"0"_s, u"0"_s};
        for (int i = 0; i < 7; ++i)
            QCOMPARE(tag(f, i)->text(), erwartet.at(i));
        for (int woche = 2; woche <= 4; ++woche)
            QVERIFY(!sichtbar(f, woche));
        QCOMPARE(f.teil<QLabel>(u"lblStundenProWoche"_s)->text(), u"10,00"_s);
        QCOMPARE(f.t.programm.werte.PlanKlassenName, u"FI21"_s);
        QVERIFY(f.teil<QPushButton>(u"btnUneinheitlich"_s)->isHidden());
    }

    // A class without a repeating plan offers its individual timetable; the pane shows the
    // average of the plan kept there, read again when the timetable closes.
    void individuellerPlanOeffnetDenStundenplan()
    {
        Hauptfenster f;
        // From Monday 3 to Sunday 16 August are two full weeks, so 6 + 8 lessons give an average
        // of 7,00.
        const int id = f.klasse(u"FI22"_s, {}, QDate(2026, 8, 3), QDate(2026, 8, 16));
        f.db().execute(u"INSERT INTO t_UniversalStunden (ID, Datum, Stunden) VALUES (?, ?, 6), (?, ?, 8)"_s,
                       {id, QDate(2026, 8, 4), id, QDate(2026, 8, 11)});
        QVERIFY(f.starten());
        f.klicken({u"Klasse"_s, u"FI22"_s});
        auto* knopf = f.teil<QPushButton>(u"btnUneinheitlich"_s);
        QVERIFY(!knopf->isHidden());
        QVERIFY(knopf->isEnabled());
        QCOMPARE(f.teil<QLabel>(u"lblStundenProWoche"_s)->text(), u"7,00"_s);

        QString titel;
        // The click further down blocks while the timetable is open. The timer is therefore set
        // first and fires inside the dialog's own event loop. Capturing by reference works because
        // the click returns only after the dialog has closed.
        QTimer::singleShot(0, [&] {
            QWidget* plan = QApplication::activeModalWidget();
            QVERIFY(plan && plan->objectName() == u"frmStundenPlan");
            titel = plan->windowTitle();
            // Removing the 8 lessons while the timetable is open leaves 6 in two weeks. The 3,00
            // afterwards can only come from reading the plan again on closing.
            f.db().execute(u"DELETE FROM t_UniversalStunden WHERE Stunden = 8"_s);
            plan->close();
        });
        knopf->click();
        QCOMPARE(titel, u"Universeller Stundenplan für Klasse: FI22"_s);
        QCOMPARE(f.teil<QLabel>(u"lblStundenProWoche"_s)->text(), u"3,00"_s);

        // Without a name the plan has nobody to belong to.
        f.teil<QLineEdit>(u"txtDaten(0)"_s)->clear();
        drehen(f, 0, true);
        QVERIFY(!knopf->isEnabled());
    }

    // Follows a change of the week count all the way into the database: the second week appears,
    // counts in the average, and is stored with its empty days.
    void zweiteWocheWirdMitVierzehnEintraegenGespeichert()
    {
        Hauptfenster f;
        const int id = f.klasse(u"FI21"_s, u"2;2;0;6;0;0;0;"_s);
        QVERIFY(f.starten());
        f.klicken({u"Klasse"_s, u"FI21"_s});
        drehen(f, 28, true);
        QCOMPARE(tag(f, 28)->text(), u"2"_s);
        QVERIFY(sichtbar(f, 2));
        QVERIFY(!sichtbar(f, 3));
        drehen(f, 8, true, 3);                                                // Tuesday of week 2
        QCOMPARE(f.teil<QLabel>(u"lblStundenProWoche"_s)->text(), u"6,50"_s); // (10 + 3) / 2
        QVERIFY(f.teil<QToolButton>(u"btnSave"_s)->isEnabled());
        f.teil<QToolButton>(u"btnSave"_s)->click();
        QCOMPARE(f.t.fragen.letzterText(), u"Daten wurden erfolgreich gespeichert"_s);
        // The zeros are written out, so position alone says which day an entry belongs to: the 3
        // is the ninth entry, box 8. A semicolon also follows the last entry, hence 14 of them for
        // two weeks.
        QCOMPARE(periode(f, id), u"2;2;0;6;0;0;0;0;3;0;0;0;0;0;"_s);
        QCOMPARE(periode(f, id).count(u';'), 14);
        QCOMPARE(f.db().wert(u"SELECT DI FROM t_Klasse WHERE ID = ?"_s, {id}).toInt(), 2);
    }

    void wochenanzahlBleibtZwischenEinsUndVier()
    {
        Hauptfenster f;
        f.klasse(u"FI21"_s, u"1;0;0;0;0;0;0;"_s);
        QVERIFY(f.starten());
        f.klicken({u"Klasse"_s, u"FI21"_s});
        // Three steps lead from 1 to 4 without a message. The fourth is refused: the value stays
        // and a single box explains why.
        drehen(f, 28, true, 3);
        QCOMPARE(tag(f, 28)->text(), u"4"_s);
        QVERIFY(sichtbar(f, 4));
        QVERIFY(f.t.fragen.meldungen.isEmpty());
        drehen(f, 28, true);
        QCOMPARE(tag(f, 28)->text(), u"4"_s);
        QCOMPARE(f.t.fragen.meldungen.size(), 1);
        QVERIFY(
            f.t.fragen.letzterText().startsWith(u"Ein sich wiederholender Stundenplan wird in der Regel"_s));
        QCOMPARE(f.t.fragen.meldungen.last().knoepfe, Rueckfragen::Knoepfe::OK);
        // Five steps down from 4 reach 1 after three, and the other two have no effect. Lessons
        // have their own lower limit, 0, checked with the box after it.
        drehen(f, 28, false, 5);
        QCOMPARE(tag(f, 28)->text(), u"1"_s);
        QVERIFY(!sichtbar(f, 2));
        drehen(f, 1, false);
        QCOMPARE(tag(f, 1)->text(), u"0"_s);
    }

    void mehrAlsAchtStundenFragtNach_data()
    {
        QTest::addColumn<Rueckfragen::Antwort>("antwort");
        QTest::addColumn<QString>("wert");
        // The question comes on the step from 8 to 9. With Nein the step is dropped and the box
        // keeps 8, with Ja it goes through.
        QTest::newRow("Nein behält 8") << Rueckfragen::Antwort::Nein << u"8"_s;
        QTest::newRow("Ja gibt 9") << Rueckfragen::Antwort::Ja << u"9"_s;
    }
    void mehrAlsAchtStundenFragtNach()
    {
        QFETCH(Rueckfragen::Antwort, antwort);
        QFETCH(QString, wert);
        Hauptfenster f;
        f.klasse(u"FI21"_s, u"8;0;0;0;0;0;0;"_s);
        QVERIFY(f.starten());
        f.klicken({u"Klasse"_s, u"FI21"_s});
        // The question is asked during the click in drehen(), so the answer has to be waiting
        // before it.
        f.t.fragen.antworten = {antwort};
        drehen(f, 0, true);
        QCOMPARE(tag(f, 0)->text(), wert);
        QCOMPARE(f.t.fragen.letzterText(),
                 u"Sind Sie sicher, mehr als 8 Stunden Regelschulzeit für diesen Tag einzutragen?"_s);
        QCOMPARE(f.t.fragen.meldungen.last().titel, u"Daten OK?"_s);
    }

    void pruefungenVorDemSpeichern_data()
    {
        QTest::addColumn<QString>("plan");
        QTest::addColumn<bool>("heute");
        QTest::addColumn<QStringList>("meldungen");
        const QString datum = u"Von Bis Datum nur ein Tag bzw. unplausibel!"_s;
        const QString stunden = u"Es wurde keine Stunden eingetragen"_s;
        // Each row breaks one rule or both. The second has one lesson in two weeks, an average of
        // 0.5, which is below the minimum of one although a lesson was entered. When both rules
        // fail, both messages appear, the dates first.
        QTest::newRow("beide Daten heute") << u"5;0;0;0;0;0;0;"_s << true << QStringList{datum};
        QTest::newRow("unter einer Stunde pro Woche")
            << u"0;0;0;0;0;0;0;1;0;0;0;0;0;0;"_s << false << QStringList{stunden};
        QTest::newRow("alles zugleich") << u"0;0;0;0;0;0;0;"_s << true << QStringList{datum, stunden};
    }
    void pruefungenVorDemSpeichern()
    {
        QFETCH(QString, plan);
        QFETCH(bool, heute);
        QFETCH(QStringList, meldungen);
        Hauptfenster f;
        const int id = f.klasse(u"FI21"_s, plan);
        QVERIFY(f.starten());
        f.klicken({u"Klasse"_s, u"FI21"_s});
        if (heute) {
            // Today comes from the test's clock, the same one the program is given, so the result
            // does not depend on the day the test runs.
            f.teil<QDateEdit>(u"DTPicker1(0)"_s)->setDate(f.t.uhr.heute());
            f.teil<QDateEdit>(u"DTPicker1(1)"_s)->setDate(f.t.uhr.heute());
        }
        // Saving is disabled until something changes, so a letter is added to the name. It also
        // serves as evidence: the database must still hold "FI21" after the refusal.
        f.teil<QLineEdit>(u"txtDaten(0)"_s)->insert(u"a"_s);
        f.teil<QToolButton>(u"btnSave"_s)->click();
        QStringList gezeigt;
        for (const auto& m : f.t.fragen.meldungen)
            gezeigt << m.text;
        // Comparing the whole list also rules out a success message after the warnings.
        QCOMPARE(gezeigt, meldungen);
        QCOMPARE(f.t.fragen.meldungen.last().titel, u"Speichern"_s);
        Datensatz satz = f.db().oeffnen(u"SELECT * FROM t_Klasse WHERE ID = ?"_s, {id});
        QCOMPARE(f.db().FeldLesen(satz, u"Name"_s), u"FI21"_s);
    }

    // A class with an individual plan (no weeks) is saved like any other: renamed, new dates.
    void klasseMitIndividuellemPlanWirdGespeichert()
    {
        Hauptfenster f;
        const int id = f.klasse(u"Block 1"_s, {}, QDate(2026, 8, 3), QDate(2026, 8, 16));
        f.db().execute(u"INSERT INTO t_UniversalStunden (ID, Datum, Stunden) VALUES (?, ?, 6)"_s,
                       {id, QDate(2026, 8, 4)});
        QVERIFY(f.starten());
        f.klicken({u"Klasse"_s, u"Block 1"_s});
        // Zero weeks is how the pane marks an individual plan, and saving must not take it for a
        // plan without lessons.
        QCOMPARE(tag(f, 28)->text(), u"0"_s);
        auto* name = f.teil<QLineEdit>(u"txtDaten(0)"_s);
        // Typing replaces selected text. Without the selection the keys would be added to the old
        // name.
        name->selectAll();
        QTest::keyClicks(name, u"Block 2"_s);
        // The longer period has four weeks. Its 6 lessons still average 1.5, so the minimum of one
        // lesson per week is met.
        f.teil<QDateEdit>(u"DTPicker1(1)"_s)->setDate(QDate(2026, 8, 30));
        f.teil<QToolButton>(u"btnSave"_s)->click();
        QCOMPARE(f.t.fragen.letzterText(), u"Daten wurden erfolgreich gespeichert"_s);
        Datensatz satz = f.db().oeffnen(u"SELECT * FROM t_Klasse WHERE ID = ?"_s, {id});
        QCOMPARE(f.db().FeldLesen(satz, u"Name"_s), u"Block 2"_s);
        QCOMPARE(satz.wert(u"LetzterSchultag"_s).toDateTime().date(), QDate(2026, 8, 30));
    }

    // The boxes of weeks a class does not have are empty, whatever the class shown before had;
    // raising its weeks saves no lessons of another class.
    void wochenJenseitsDesPlansSindLeer()
    {
        Hauptfenster f;
        // This class fills boxes 7 to 11 with 2. It is opened first so that the next class would
        // show these values if the pane did not clear them.
        f.klasse(u"Zwei"_s, u"1;1;1;1;1;0;0;2;2;2;2;2;0;0;"_s);
        const int id = f.klasse(u"Eine"_s, u"3;0;0;0;0;0;0;"_s);
        QVERIFY(f.starten());
        f.klicken({u"Klasse"_s, u"Zwei"_s});
        QCOMPARE(tag(f, 7)->text(), u"2"_s);
        f.klicken({u"Klasse"_s, u"Eine"_s});
        for (int i = 7; i < 28; ++i)
            QCOMPARE(tag(f, i)->text(), u"0"_s);
        // With the new week empty, 3 lessons in two weeks give 1,50. Ten leftover lessons would
        // have made it 6,50 and would have been saved with this class.
        drehen(f, 28, true);
        QCOMPARE(f.teil<QLabel>(u"lblStundenProWoche"_s)->text(), u"1,50"_s);
        f.teil<QToolButton>(u"btnSave"_s)->click();
        QCOMPARE(periode(f, id), u"3;0;0;0;0;0;0;0;0;0;0;0;0;0;"_s);
    }

    // The weekday headings stand above their boxes in the window's design size and in a wide one.
    // With PULTINO_BILDER set to a folder, the pane is saved there in both sizes.
    void wochentageStehenUeberIhrenFeldern_data()
    {
        QTest::addColumn<int>("breite");
        QTest::newRow("Entwurfsgröße") << 0;
        QTest::newRow("breit") << 1900;
    }
    void wochentageStehenUeberIhrenFeldern()
    {
        QFETCH(int, breite);
        Hauptfenster f;
        f.klasse(u"FI21"_s, u"2;2;0;6;0;0;0;1;1;1;1;1;0;0;"_s);
        QVERIFY(f.starten());
        // The size is set before the window is shown, so the layout is calculated for it from the
        // start. Width 0 keeps the size the window comes with.
        if (breite > 0)
            f.w->resize(breite, 1000);
        f.klicken({u"Klasse"_s, u"FI21"_s});
        f.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
        // Positions are final only after the pending layout events have run, so they are processed
        // before anything is measured.
        QApplication::processEvents();
        const QString ordner = qEnvironmentVariable("PULTINO_BILDER");
        if (!ordner.isEmpty())
            QVERIFY(f.w->grab().save(QDir(ordner).filePath(u"klasse_%1.png"_s.arg(breite))));
        auto* plan = f.teil<QWidget>(u"fraPlan"_s);
        // Headings and boxes have different parents, so their own coordinates cannot be compared.
        // Both centres are converted to the plan frame first.
        const auto mitte = [plan](QWidget* w) { return w->mapTo(plan, w->rect().center()).x(); };
        // A heading is compared with the same weekday in both weeks: heading 2 with boxes 2 and 9.
        // Two pixels of difference are allowed, as centres are rounded to whole pixels.
        for (int wochentag = 0; wochentag < 6; ++wochentag) {
            const int kopf = mitte(f.teil<QLabel>(SteuerelementName(u"Frame1"_s, wochentag)));
            for (int woche = 0; woche < 2; ++woche) {
                const int feld = mitte(tag(f, woche * 7 + wochentag)->parentWidget());
                QVERIFY2(
                    std::abs(kopf - feld) <= 2,
                    qPrintable(
                        u"Tag %1, Woche %2: %3 / %4"_s.arg(wochentag).arg(woche + 1).arg(kopf).arg(feld)));
            }
        }
    }

    // The plan of a new class that was never saved is not inherited by the next new class,
    // which gets the same number.
    void verlassenerPlanWirdEntfernt()
    {
        Hauptfenster f;
        const int id = f.klasse(u"FI21"_s, {}, QDate(2026, 8, 3), QDate(2026, 8, 16));
        // The second row belongs to id + 1, the number the next new class will get, and stands for
        // a plan someone entered and then abandoned. Opening a new class must remove it and leave
        // the stored class's plan alone.
        f.db().execute(u"INSERT INTO t_UniversalStunden (ID, Datum, Stunden) VALUES (?, ?, 6), (?, ?, 7)"_s,
                       {id, QDate(2026, 8, 4), id + 1, QDate(2026, 8, 5)});
        QVERIFY(f.starten());
        f.teil<QAction>(u"mnuNeu(0)"_s)->trigger();
        QCOMPARE(f.anzahl(u"SELECT COUNT(*) FROM t_UniversalStunden WHERE ID = ?"_s, {id + 1}), 0);
        QCOMPARE(f.anzahl(u"SELECT COUNT(*) FROM t_UniversalStunden WHERE ID = ?"_s, {id}), 1);
    }

    // A click on the weekly lessons lets the teacher save the class as it stands.
    void klickAufWochenstundenErlaubtSpeichern()
    {
        Hauptfenster f;
        f.klasse(u"FI21"_s, u"2;2;0;6;0;0;0;"_s);
        QVERIFY(f.starten());
        f.klicken({u"Klasse"_s, u"FI21"_s});
        auto* speichern = f.teil<QToolButton>(u"btnSave"_s);
        // First proves that nothing has changed yet. The click alters no value, so it alone must
        // be what enables saving.
        QVERIFY(!speichern->isEnabled());
        QTest::mouseClick(f.teil<QLabel>(u"lblStundenProWoche"_s), Qt::LeftButton);
        QVERIFY(speichern->isEnabled());
    }

    // A new class without weeks follows its individual plan: without lessons there it is refused.
    void neueKlasseOhneWochenKannNichtGespeichertWerden()
    {
        Hauptfenster f;
        QVERIFY(f.starten());
        f.teil<QAction>(u"mnuNeu(0)"_s)->trigger();
        // A new class starts on the test clock's current day. The end date is moved later so that
        // only the lessons can stand in the way of saving.
        QCOMPARE(f.teil<QDateEdit>(u"DTPicker1(0)"_s)->date(), f.t.uhr.heute());
        QCOMPARE(f.teil<QDateEdit>(u"DTPicker1(0)"_s)->displayFormat(), u"dd.MM.yyyy"_s);
        QCOMPARE(tag(f, 28)->text(), u"0"_s);
        QVERIFY(!f.teil<QPushButton>(u"btnUneinheitlich"_s)->isHidden());
        f.teil<QDateEdit>(u"DTPicker1(1)"_s)->setDate(QDate(2027, 7, 1));
        QTest::keyClicks(f.teil<QLineEdit>(u"txtDaten(0)"_s), u"FI9"_s);
        // Four lessons are entered while the class has zero weeks. They do not count, because with
        // zero weeks only the individual plan does, and that is empty.
        drehen(f, 0, true, 4);
        f.teil<QToolButton>(u"btnSave"_s)->click();
        QCOMPARE(f.t.fragen.letzterText(), u"Es wurde keine Stunden eingetragen"_s);
        QCOMPARE(f.anzahl(u"SELECT COUNT(*) FROM t_Klasse"_s), 0);

        // With one week the same four lessons become a repeating plan: the average is 4,00, the
        // individual timetable is no longer offered and saving succeeds without any other input.
        drehen(f, 28, true);
        QVERIFY(f.teil<QPushButton>(u"btnUneinheitlich"_s)->isHidden());
        QCOMPARE(f.teil<QLabel>(u"lblStundenProWoche"_s)->text(), u"4,00"_s);
        f.teil<QToolButton>(u"btnSave"_s)->click();
        QCOMPARE(f.t.fragen.letzterText(), u"Daten wurden erfolgreich gespeichert"_s);
        QCOMPARE(f.db().wert(u"SELECT Periode FROM t_Klasse"_s).toString(), u"4;0;0;0;0;0;0;"_s);
        // The new class must be in the tree right after saving, without the test asking for a
        // rebuild.
        QVERIFY(f.knoten({u"Klasse"_s, u"FI9"_s}));
    }
};
PULTINO_TEST(KlassenPaneTest)

#include "tst_frmstart_klasse.moc"
