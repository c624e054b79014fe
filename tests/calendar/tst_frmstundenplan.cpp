/*
 * Drives the lesson plan window of one class with simulated mouse clicks and compares tool tips,
 * picture colours, messages and stored rows. A PlanFenster first puts the class, its period and an
 * optional plan into the fixture; oeffnen() then builds the window, and the helpers that look up
 * widgets need it to exist. Answers are queued in t.fragen.antworten before the click that raises
 * the question, and the messages gathered in t.fragen are compared afterwards. The window's
 * UniversalPlan() and the table are checked separately, because a click changes the first and
 * saving the second.
 */
#include "calendar/frmstundenplan.h"
#include "kalenderfixture.h"
#include "testregistry.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// A class from 15 August 2007 to 31 July 2008 with its plan window open.
struct PlanFenster
{
    // Declared before fenster and therefore destroyed after it; the window is built on t.programm,
    // which has to outlive it.
    KalenderProgramm t;
    int klasse = 0;
    std::unique_ptr<frmStundenPlan> fenster;

    // Prepares data and leaves fenster null, so a test can still add events before oeffnen(), as
    // verweigerungen() does.
    explicit PlanFenster(const QList<PlanTag>& plan = {})
    {
        klasse = t.klasse(u"FI1"_s);
        Programmwerte& w = t.programm.werte;
        w.PlanKlassenID = klasse;
        w.PlanKlassenName = u"FI1"_s;
        w.PlanVon = QDate(2007, 8, 15);
        w.PlanBis = QDate(2008, 7, 31);
        UniversalPlanSchreiben(t.db(), klasse, plan);
    }
    void oeffnen()
    {
        fenster = std::make_unique<frmStundenPlan>(t.programm);
        fenster->show();
    }
    TagesFlaeche* flaeche(const QDate& tag)
    {
        // The areas are numbered from the first day shown: with a start on 1 August 2007, 3
        // September is 33 days later and gives lblTag(33). The index depends on KalenderStart(),
        // so it is worked out anew on each call.
        return kind<TagesFlaeche>(fenster.get(), u"lblTag(%1)"_s.arg(fenster->KalenderStart().daysTo(tag)));
    }
    void klicken(const QDate& tag) { QTest::mouseClick(flaeche(tag), Qt::LeftButton); }
    void zaehler(int stunden)
    {
        // Writes the field directly instead of stepping with the UpDown1 buttons, so a test
        // reaches its number at once.
        kind<QLineEdit>(fenster.get(), u"txtStunden"_s)->setText(QString::number(stunden));
    }
    QToolButton* knopf(const QString& name) { return kind<QToolButton>(fenster.get(), name); }
    // Counts the rows in the table, not the days planned in the window, and so tells whether
    // saving has really written.
    int zeilen() { return t.anzahl(u"SELECT COUNT(*) FROM t_UniversalStunden WHERE ID = ?"_s, {klasse}); }
};

// The name of the day is put in front without a space, as in "Brückentag! Hier können ...".
const QString KeineStunden = u"! Hier können keine Stunden festgelegt werden."_s;

} // namespace

class FrmStundenPlanTest : public QObject
{
    Q_OBJECT
private slots:
    // The window opens on the month of the first school day; days before it are black.
    void oeffnen()
    {
        PlanFenster p({{QDate(2007, 9, 3), 4}});
        p.oeffnen();
        QCOMPARE(p.fenster->windowTitle(), u"Universeller Stundenplan für Klasse: FI1"_s);
        QCOMPARE(p.fenster->KalenderStart(), QDate(2007, 8, 1));
        QCOMPARE(
            kind<QLabel>(p.fenster.get(), u"lblHinweis"_s)->text(),
            u"Eingabe oder Ändern der Planstunden für den Zeitraum vom 15.08.2007 bis 31.07.2008\n"
            "Geben Sie eine Stundenzahl vor und markieren Sie dann mit der Maus die betreffenden Tage..."_s);
        QCOMPARE(kind<QLineEdit>(p.fenster.get(), u"txtStunden"_s)->text(), u"0"_s);
        // A plan loaded from the table is no change, so there is nothing to save yet.
        QVERIFY(!p.knopf(u"btnSave"_s)->isEnabled());
        QCOMPARE(p.flaeche(QDate(2007, 9, 3))->toolTip(), u"4 Stunden"_s);
        const QImage& bild = p.fenster->bild()->bild();
        // Widget geometry is in logical pixels, the picture in device pixels. At a ratio of 2 the
        // logical position 12 is pixel 24; without the factor the sample would come from another
        // cell.
        const qreal v = bild.devicePixelRatio();
        auto farbe = [&](const QDate& tag) {
            const QRect zelle = p.flaeche(tag)->geometry();
            return bild.pixelColor(int((zelle.left() + 2) * v), int((zelle.top() + 2) * v));
        };
        // Three states side by side: the last day before the period, a day with 4 lessons, and a
        // day inside the period that has none.
        QCOMPARE(farbe(QDate(2007, 8, 14)), QColor(Qt::black));
        QCOMPARE(farbe(QDate(2007, 9, 3)), QColor(Qt::white));
        QCOMPARE(farbe(QDate(2007, 8, 16)), QColor(200, 200, 0));
    }

    // Every refusal has its message and leaves the plan; a half holiday and a late start take lessons.
    void verweigerungen_data()
    {
        QTest::addColumn<QDate>("tag");
        QTest::addColumn<int>("stunden");
        // An empty meldung means that the click is accepted; verweigerungen() derives the expected
        // plan size, change flag and button state from it.
        QTest::addColumn<QString>("meldung");
        // ersetzenUndSpeichern() plans this same Tuesday without trouble, so the refusal can come
        // only from the count of 0.
        QTest::newRow("Zähler 0")
            << QDate(2007, 9, 4) << 0
            << u"Legen Sie bitte vor dem Markieren oben links eine Stundenanzahl fest."_s;
        // One day before PlanVon, right at the edge of the period.
        QTest::newRow("vor dem Zeitraum")
            << QDate(2007, 8, 14) << 3
            << u"Sie können keine Stunden außerhalb des eingestellten Zeitraums für diese Klasse festlegen."_s;
        QTest::newRow("Sonntag") << QDate(2007, 9, 2) << 3
                                 << u"Für Sonntag können keine Stunden festgelegt werden."_s;
        // The explicit QString gives the value exactly the column's type, whatever type the
        // concatenation yields; QTest checks the types of a row against its columns.
        QTest::newRow("freier Tag") << QDate(2007, 11, 2) << 3 << QString(u"Brückentag"_s + KeineStunden);
        // The test creates no event for this day, so its name has to come from the program's own
        // holidays.
        QTest::newRow("1. Weihnachtstag")
            << QDate(2007, 12, 25) << 3 << QString(u"1. Weihnachtstag"_s + KeineStunden);
        QTest::newRow("Heiligabend") << QDate(2007, 12, 24) << 3 << QString();
        QTest::newRow("späterer Beginn") << QDate(2007, 11, 5) << 3 << QString();
    }
    void verweigerungen()
    {
        QFETCH(QDate, tag);
        QFETCH(int, stunden);
        QFETCH(QString, meldung);
        PlanFenster p;
        // Both events are stored before oeffnen(), so the window already finds them when it is
        // built. They exist for each row of the table, though one row each clicks on them.
        p.t.event(u"Brückentag"_s, QDate(2007, 11, 2), QDate(2007, 11, 2));
        p.t.event(u"Konferenz"_s, QDate(2007, 11, 5), QDate(2007, 11, 5), 0, 2);
        p.oeffnen();
        p.zaehler(stunden);
        p.klicken(tag);
        // For an accepted day this compares with an empty text, so a click that plans lessons must
        // not raise a message either.
        QCOMPARE(p.t.fragen.letzterText(), meldung);
        QCOMPARE(p.fenster->geaendert(), meldung.isEmpty());
        QCOMPARE(p.fenster->UniversalPlan().size(), meldung.isEmpty() ? 1 : 0);
        QCOMPARE(p.knopf(u"btnSave"_s)->isEnabled(), meldung.isEmpty());
    }

    // A new number replaces the day's lessons; the tool tip follows.
    void ersetzenUndSpeichern()
    {
        PlanFenster p;
        p.oeffnen();
        // The counter starts at 0, so five steps up make it 5.
        for (int i = 0; i < 5; ++i)
            QTest::mouseClick(p.knopf(u"UpDown1(0)"_s), Qt::LeftButton);
        p.klicken(QDate(2007, 9, 4));
        QCOMPARE(p.flaeche(QDate(2007, 9, 4))->toolTip(), u"5 Stunden"_s);
        QTest::mouseClick(p.knopf(u"UpDown1(1)"_s), Qt::LeftButton);
        QTest::mouseClick(p.knopf(u"UpDown1(1)"_s), Qt::LeftButton);
        // The second click on the same day overwrites: two steps down from 5 leave 3, and the plan
        // then holds 3 for that day, not 5 + 3 = 8.
        p.klicken(QDate(2007, 9, 4));
        // Comparing the whole list also shows that the day has one entry and not two.
        QCOMPARE(p.fenster->UniversalPlan(), (QList<PlanTag>{{QDate(2007, 9, 4), 3}}));
        QCOMPARE(p.flaeche(QDate(2007, 9, 4))->toolTip(), u"3 Stunden"_s);
        p.zaehler(1);
        p.klicken(QDate(2007, 9, 5));
        QCOMPARE(p.flaeche(QDate(2007, 9, 5))->toolTip(), u"1 Stunde"_s);

        // Saving asks first; only Yes writes.
        p.t.fragen.antworten = {Rueckfragen::Antwort::Abbrechen, Rueckfragen::Antwort::Ja};
        // Answers are used up in the order of the list: this click gets Abbrechen and leaves the
        // table empty, the next one gets Ja and writes.
        QTest::mouseClick(p.knopf(u"btnSave"_s), Qt::LeftButton);
        QCOMPARE(p.zeilen(), 0);
        QVERIFY(
            p.t.fragen.letzterText().startsWith(u"Achtung, diese Aktion kann mit der Rückgängig-Funktion"_s));
        QTest::mouseClick(p.knopf(u"btnSave"_s), Qt::LeftButton);
        // Read back from the database rather than from the window, so the check covers what was
        // stored.
        QCOMPARE(UniversalPlanLesen(p.t.db(), p.klasse),
                 (QList<PlanTag>{{QDate(2007, 9, 4), 3}, {QDate(2007, 9, 5), 1}}));
        QVERIFY(!p.knopf(u"btnSave"_s)->isEnabled());
        // Saved: closing asks nothing.
        const int meldungen = int(p.t.fragen.meldungen.size());
        p.fenster->reject();
        QCOMPARE(p.t.fragen.meldungen.size(), meldungen);
        QVERIFY(!p.fenster->isVisible());
    }

    // Above 8 every further step asks; the counter does not go below 0.
    void zaehlerGrenzen()
    {
        PlanFenster p;
        p.oeffnen();
        p.zaehler(8);
        // One answer for each of the three clicks: Nein keeps the counter at 8, the two Ja take it
        // to 9 and then 10.
        p.t.fragen.antworten = {Rueckfragen::Antwort::Nein, Rueckfragen::Antwort::Ja,
                                Rueckfragen::Antwort::Ja};
        auto* hoch = p.knopf(u"UpDown1(0)"_s);
        auto* text = kind<QLineEdit>(p.fenster.get(), u"txtStunden"_s);
        QTest::mouseClick(hoch, Qt::LeftButton);
        QCOMPARE(text->text(), u"8"_s);
        QCOMPARE(p.t.fragen.letzterText(),
                 u"Sind Sie sicher, mehr als 8 Stunden für diesen Tag einzutragen?"_s);
        QCOMPARE(p.t.fragen.meldungen.last().titel, u"Daten OK?"_s);
        QTest::mouseClick(hoch, Qt::LeftButton);
        QTest::mouseClick(hoch, Qt::LeftButton);
        QCOMPARE(text->text(), u"10"_s);
        // The refused step counts as well, so three clicks make three messages and none was left
        // out after the first Ja.
        QCOMPARE(p.t.fragen.meldungen.size(), 3);
        // The first step down goes from 1 to 0, the second has to stay there instead of giving -1.
        p.zaehler(1);
        QTest::mouseClick(p.knopf(u"UpDown1(1)"_s), Qt::LeftButton);
        QTest::mouseClick(p.knopf(u"UpDown1(1)"_s), Qt::LeftButton);
        QCOMPARE(text->text(), u"0"_s);
    }

    // Removal mode takes out planned days; a day without lessons changes nothing.
    void entfernen()
    {
        // Three days in a row, so that taking out the middle one shows whether its neighbours
        // stay.
        PlanFenster p({{QDate(2007, 9, 3), 4}, {QDate(2007, 9, 4), 2}, {QDate(2007, 9, 5), 6}});
        p.oeffnen();
        auto* knopf = kind<QPushButton>(p.fenster.get(), u"btnEntfernen"_s);
        auto* rahmen = kind<QFrame>(p.fenster.get(), u"fraEntfernen"_s);
        QCOMPARE(knopf->text(), u"Einige Unterrichtstage entfernen"_s);
        QVERIFY(!rahmen->isVisible());
        QTest::mouseClick(knopf, Qt::LeftButton);
        QCOMPARE(knopf->text(), u"Fertig"_s);
        QVERIFY(rahmen->isVisible());
        // The day after the last planned one has no lessons: the click must neither set the change
        // flag nor raise a message.
        p.klicken(QDate(2007, 9, 6));
        QVERIFY(!p.fenster->geaendert());
        QVERIFY(p.t.fragen.meldungen.isEmpty());
        p.klicken(QDate(2007, 9, 4));
        QCOMPARE(p.fenster->UniversalPlan(),
                 (QList<PlanTag>{{QDate(2007, 9, 3), 4}, {QDate(2007, 9, 5), 6}}));
        QVERIFY(p.knopf(u"btnSave"_s)->isEnabled());
        // The tool tip has to go together with the entry, or the day would still name its 2
        // lessons.
        QCOMPARE(p.flaeche(QDate(2007, 9, 4))->toolTip(), QString());
        QTest::mouseClick(knopf, Qt::LeftButton);
        QVERIFY(!rahmen->isVisible());
    }

    // Closing with changes: No keeps the table, Cancel keeps the window, Yes saves.
    void schliessen_data()
    {
        QTest::addColumn<QList<Rueckfragen::Antwort>>("antworten");
        QTest::addColumn<bool>("offen");
        // One row is stored before the window opens, so 1 means nothing was written and 2 means
        // that 4 September was added.
        QTest::addColumn<int>("zeilen");
        using A = Rueckfragen::Antwort;
        QTest::newRow("Nein") << QList<A>{A::Nein} << false << 1;
        QTest::newRow("Abbrechen") << QList<A>{A::Abbrechen} << true << 1;
        // Two answers are needed: the first agrees to save on closing, the second confirms the
        // question that saving itself asks.
        QTest::newRow("Ja") << QList<A>{A::Ja, A::Ja} << false << 2;
    }
    void schliessen()
    {
        QFETCH(QList<Rueckfragen::Antwort>, antworten);
        QFETCH(bool, offen);
        QFETCH(int, zeilen);
        PlanFenster p({{QDate(2007, 9, 3), 4}});
        p.oeffnen();
        p.zaehler(2);
        p.klicken(QDate(2007, 9, 4));
        p.t.fragen.antworten = antworten;
        QTest::mouseClick(p.knopf(u"btnEnde"_s), Qt::LeftButton);
        // Takes the first message and not the last, because in the row "Ja" the question about
        // saving follows it.
        QCOMPARE(p.t.fragen.meldungen.first().text,
                 u"Daten wurden verändert. Wollen Sie diese Daten speichern?"_s);
        QCOMPARE(p.fenster->isVisible(), offen);
        QCOMPARE(p.zeilen(), zeilen);
        QCOMPARE(p.t.fragen.unerwartet, 0);
    }

    // A right click on a day with an entry only names it.
    void rechtsklickNenntEintrag()
    {
        PlanFenster p;
        p.oeffnen();
        QTest::mouseClick(p.flaeche(QDate(2007, 10, 3)), Qt::RightButton);
        QMenu* menue = p.fenster->findChild<QMenu*>(u"mnuPopUp"_s);
        QVERIFY(menue);
        // Waits with the event loop running, since the menu need not be on screen when the click
        // returns.
        QTRY_VERIFY(menue->isVisible());
        QCOMPARE(menue->actions().first()->text(), u"&Feiertag: Tag der Deutschen Einheit"_s);
        QVERIFY(!menue->actions().first()->isEnabled());
        // An open popup takes the mouse input, so it is closed before the window goes.
        menue->close();
        QVERIFY(p.fenster->UniversalPlan().isEmpty());
    }
};
PULTINO_TEST(FrmStundenPlanTest)

#include "tst_frmstundenplan.moc"
