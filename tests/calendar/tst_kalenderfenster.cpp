/*
 * Operates the year calendar, its colour dialog and the period dialog with simulated input and
 * compares marks, menus, picture colours and stored entries. A date is turned into the area lying
 * over its cell, and clicks go to that area. A modal dialog holds up the click that opens it, so
 * the steps inside it are scheduled with a timer beforehand. Colours and printer choices are
 * likewise queued in t.fragen before they are needed. Windows and dialogs share their state
 * through t.programm.werte, so values such as the mode have to be set before a window is built.
 */
#include "calendar/frmfarbenkalender.h"
#include "calendar/frmfeiertage.h"
#include "calendar/frmkalender.h"
#include "calendar/frmstundenplan.h"
#include "dialogs/drucker_gui.h"
#include "dialogs/frmdatumvonbis.h"
#include "dialogs/frmevent.h"
#include "dialogs/frmsuchauswahl.h"
#include "kalenderfixture.h"
#include "testregistry.h"

#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// The index counts from the first month shown: with a start on 1 January 2026, 1 March is
// lblTag(59). After navigating, the same date belongs to another area, so the result should not be
// kept across a change of the start.
TagesFlaeche* flaeche(JahresFenster& fenster, const QDate& tag)
{
    const qint64 index = fenster.KalenderStart().daysTo(tag);
    return kind<TagesFlaeche>(&fenster, u"lblTag(%1)"_s.arg(index));
}

void klicken(JahresFenster& fenster, const QDate& tag, Qt::KeyboardModifiers tasten = {},
             Qt::MouseButton knopf = Qt::LeftButton)
{
    TagesFlaeche* ziel = flaeche(fenster, tag);
    // The position is in the area's own coordinates, hence rect() and not geometry().
    QTest::mouseClick(ziel, knopf, tasten, ziel->rect().center());
}

// The colour of the picture inside a day's cell, away from its number.
QColor zellFarbe(JahresFenster& fenster, const QDate& tag)
{
    // The areas lie on the picture, so their geometry also gives the place in it, once it is
    // scaled from logical to device pixels.
    const QRect zelle = flaeche(fenster, tag)->geometry();
    const QImage& bild = fenster.bild()->bild();
    const qreal v = bild.devicePixelRatio();
    return bild.pixelColor(QPoint(int((zelle.left() + 2) * v), int((zelle.top() + 2) * v)));
}

QAction* aktion(QWidget* fenster, const QString& name)
{
    // The action belongs to the menu and is found by name whether the menu is open or not; so a
    // test can hide the menu first and trigger the action afterwards.
    return kind<QMenu>(fenster, u"mnuPopUp"_s)->findChild<QAction*>(name);
}

// Runs once the next modal dialog of that type is open.
template <typename Dialog> void wennOffen(QWidget* eltern, std::function<void(Dialog*)> schritt)
{
    // Has to be called before the click that opens the dialog. The timer fires once an event loop
    // runs, which is then the dialog's own. The step is captured by value because this function
    // has long returned by that time; what the caller's lambda captures by reference must still be
    // alive, though. With eltern as context the timer dies with the window.
    QTimer::singleShot(0, eltern, [eltern, schritt] {
        // Searches below eltern by type, so the dialog must have that window as an ancestor.
        Dialog* dialog = eltern->findChild<Dialog*>();
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        schritt(dialog);
    });
}

// The expected fills: Markiert for marked days, Generell for entries of all classes and for
// birthdays, EineKlasse for entries of the chosen class.
const QColor Markiert(0, 200, 255);
const QColor Generell(200, 200, 200);
const QColor EineKlasse(233, 244, 94);

} // namespace

class FrmKalenderTest : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test function. An animated menu would appear with a delay and make the
    // checks of its visibility depend on time.
    void init() { QApplication::setEffectEnabled(Qt::UI_AnimateMenu, false); }

    // Click, Shift+click and Ctrl+click mark four days; the new entry lists two ranges and
    // saves two rows with the same name, which the calendar then shows.
    void markierenUndNeuerEintrag()
    {
        KalenderProgramm t;
        t.programm.werte.KalenderModus = Kalenderart::Schule;
        frmKalender kalender(t.programm);
        kalender.show();
        QCOMPARE(kalender.windowTitle(), u"Kalender freie Tage"_s);
        QCOMPARE(kalender.KalenderStart(), QDate(2026, 1, 1));
        auto* save = kind<QToolButton>(&kalender, u"btnSave"_s);
        QVERIFY(!save->isEnabled());
        QVERIFY(!kind<QToolButton>(&kalender, u"btnDelete"_s)->isEnabled());

        // The plain click marks 1 March, Shift extends this to the 3rd and so adds the 2nd as
        // well, and Ctrl adds the 10th without dropping the others.
        klicken(kalender, QDate(2026, 3, 1));
        klicken(kalender, QDate(2026, 3, 3), Qt::ShiftModifier);
        klicken(kalender, QDate(2026, 3, 10), Qt::ControlModifier);
        QCOMPARE(MarkierteTage(t.programm.werte.EventDaten),
                 (QList<QDate>{QDate(2026, 3, 1), QDate(2026, 3, 2), QDate(2026, 3, 3), QDate(2026, 3, 10)}));
        QVERIFY(save->isEnabled());
        // 2 March was never clicked itself; its colour shows that the range was filled in between.
        QCOMPARE(zellFarbe(kalender, QDate(2026, 3, 2)), Markiert);

        QStringList liste;
        // Scheduled before the click on btnSave, which returns only when the dialog is closed. By
        // then liste has been filled through the reference and can be compared.
        wennOffen<frmEvent>(&kalender, [&](frmEvent* dialog) {
            auto* zeilen = kind<QListWidget>(dialog, u"List1"_s);
            for (int i = 0; i < zeilen->count(); ++i)
                liste.append(zeilen->item(i)->text());
            QTest::keyClicks(kind<QLineEdit>(dialog, u"Text1(0)"_s), u"Projekttage"_s);
            QTest::mouseClick(kind<QPushButton>(dialog, u"btnSave"_s), Qt::LeftButton);
        });
        QTest::mouseClick(save, Qt::LeftButton);
        // Days in a row are joined into one range; the single day becomes a range with the same
        // start and end.
        QCOMPARE(liste, (QStringList{u"01.03.2026 - 03.03.2026"_s, u"10.03.2026 - 10.03.2026"_s}));
        // One row for each range, not for each of the four days. Class 0 marks an entry for all
        // classes.
        QCOMPARE(t.anzahl(u"SELECT COUNT(*) FROM t_Event WHERE KlassenID = 0"_s), 2);
        // Saving uses up the marks. Otherwise the button would stay enabled and the next click
        // would meet the entries just made.
        QVERIFY(t.programm.werte.EventDaten.isEmpty());
        QVERIFY(!save->isEnabled());
        QCOMPARE(zellFarbe(kalender, QDate(2026, 3, 2)), Generell);
        // The name was typed once, yet the second range carries it too.
        QCOMPARE(flaeche(kalender, QDate(2026, 3, 10))->toolTip(), u"Projekttage"_s);
        QCOMPARE(t.fragen.unerwartet, 0);
    }

    // A marked day that already has an entry (here a holiday) refuses a new entry.
    void markierungBestehtBereits()
    {
        KalenderProgramm t;
        frmKalender kalender(t.programm);
        kalender.show();
        // 2 October is free and only the 3rd is a holiday: one occupied day is enough to refuse
        // the whole marking.
        klicken(kalender, QDate(2026, 10, 2));
        klicken(kalender, QDate(2026, 10, 3), Qt::ShiftModifier);
        QTest::mouseClick(kind<QToolButton>(&kalender, u"btnSave"_s), Qt::LeftButton);
        QCOMPARE(t.fragen.letzterText(), u"Markierung besteht bereits an dieser Stelle!"_s);
        QCOMPARE(t.fragen.meldungen.last().titel, u"Kalender"_s);
        // The refusal keeps both marks, so the selection can be changed instead of made again.
        QCOMPARE(MarkierteTage(t.programm.werte.EventDaten).size(), 2);
    }

    // Right click: a holiday is only named; a day without entry shows no menu.
    void feiertagsMenue()
    {
        KalenderProgramm t;
        frmKalender kalender(t.programm);
        kalender.show();
        QCOMPARE(flaeche(kalender, QDate(2026, 10, 3))->toolTip(), u"Tag der Deutschen Einheit"_s);
        klicken(kalender, QDate(2026, 10, 3), {}, Qt::RightButton);
        QMenu* menue = kalender.popup();
        QTRY_VERIFY(menue->isVisible());
        QCOMPARE(aktion(&kalender, u"mnuEintrag"_s)->text(), u"&Feiertag: Tag der Deutschen Einheit"_s);
        for (const QString& name : {u"mnuNeu"_s, u"mnuEintrag"_s, u"mnuLöschen"_s})
            QVERIFY(!aktion(&kalender, name)->isEnabled());
        // Hidden before the next right click; if it stayed open, the check that no menu appears
        // would see the old one.
        menue->hide();
        klicken(kalender, QDate(2026, 10, 6), {}, Qt::RightButton);
        QVERIFY(!menue->isVisible());
    }

    // Right click on an event: change and delete name it; deleting goes through the dialog.
    void eintragLoeschenUeberMenue()
    {
        KalenderProgramm t;
        t.event(u"Herbstferien"_s, QDate(2026, 10, 12), QDate(2026, 10, 24));
        frmKalender kalender(t.programm);
        kalender.show();
        klicken(kalender, QDate(2026, 10, 14), {}, Qt::RightButton);
        QTRY_VERIFY(kalender.popup()->isVisible());
        // The day that was clicked is stored, not the first day of the holidays. The range from
        // the 12th to the 24th is found through any day in it.
        QCOMPARE(t.programm.werte.EventDatum, QDate(2026, 10, 14));
        QCOMPARE(aktion(&kalender, u"mnuEintrag"_s)->text(), u"&Eintrag ändern: Herbstferien"_s);
        QCOMPARE(aktion(&kalender, u"mnuLöschen"_s)->text(), u"&Löschen: Herbstferien"_s);
        QVERIFY(aktion(&kalender, u"mnuLöschen"_s)->isEnabled());
        QVERIFY(!aktion(&kalender, u"mnuNeu"_s)->isEnabled());
        kalender.popup()->hide();
        // Scheduled before trigger(), which does not return until the dialog has closed.
        wennOffen<frmEvent>(&kalender, [](frmEvent* dialog) {
            QCOMPARE(dialog->windowTitle(), u"Unterrichtsausfall Löschen"_s);
            QTest::mouseClick(kind<QPushButton>(dialog, u"btnDelete"_s), Qt::LeftButton);
        });
        aktion(&kalender, u"mnuLöschen"_s)->trigger();
        // The 13 days are one row, so deleting from the 14th removes the entire range.
        QCOMPARE(t.anzahl(u"SELECT COUNT(*) FROM t_Event"_s), 0);
        QCOMPARE(flaeche(kalender, QDate(2026, 10, 14))->toolTip(), QString());
        // A marked day offers only a new entry.
        klicken(kalender, QDate(2026, 10, 14));
        // The left click before it marks the day, and this turns the menu round: new is allowed,
        // change is not.
        klicken(kalender, QDate(2026, 10, 14), {}, Qt::RightButton);
        QTRY_VERIFY(kalender.popup()->isVisible());
        QVERIFY(aktion(&kalender, u"mnuNeu"_s)->isEnabled());
        QVERIFY(!aktion(&kalender, u"mnuEintrag"_s)->isEnabled());
        // The name from the earlier right click must be gone; the same action is used again and
        // has to get its plain text back.
        QCOMPARE(aktion(&kalender, u"mnuEintrag"_s)->text(), u"&Eintrag ändern"_s);
        kalender.popup()->hide();
    }

    // The navigation moves across the year end and forgets the marked days.
    void navigation()
    {
        KalenderProgramm t;
        frmKalender kalender(t.programm);
        kalender.show();
        klicken(kalender, QDate(2026, 1, 5));
        // The outer buttons 0 and 3 go back and forward by a year, the inner ones 1 and 2 by a
        // month.
        auto jm = [&](int i) {
            QTest::mouseClick(kind<QToolButton>(&kalender, u"btnJM(%1)"_s.arg(i)), Qt::LeftButton);
        };
        jm(1);
        QCOMPARE(kalender.KalenderStart(), QDate(2025, 12, 1));
        // The marks are dropped with the move, so btnSave has nothing left to save and is disabled
        // again.
        QVERIFY(t.programm.werte.EventDaten.isEmpty());
        QVERIFY(!kind<QToolButton>(&kalender, u"btnSave"_s)->isEnabled());
        jm(3);
        QCOMPARE(kalender.KalenderStart(), QDate(2026, 12, 1));
        jm(2);
        QCOMPARE(kalender.KalenderStart(), QDate(2027, 1, 1));
        jm(0);
        QCOMPARE(kalender.KalenderStart(), QDate(2026, 1, 1));
        // 1 January 2028 is shown in the 366th area of a leap year's span.
        jm(2);
        jm(3);
        // From January 2026, one month and one year forward give 1 February 2027.
        QCOMPARE(kalender.KalenderStart(), QDate(2027, 2, 1));
        // The span ends on 31 January 2028, before that year's 29 February. It has 365 days, and
        // its last one is lblTag(364).
        QVERIFY(flaeche(kalender, QDate(2028, 1, 31))->isVisible());
        QCOMPARE(kalender.bild()->tage().size(), 365);
        // Areas count from 0, so lblTag(365) is the 366th. It exists for spans that contain a 29
        // February and has to be hidden in the others, or it would lie on the grid without a day.
        QVERIFY(!kind<TagesFlaeche>(&kalender, u"lblTag(365)"_s)->isVisible());
    }

    // The birthday view: tool tip with both names, no marking, the right-click menu names them.
    void geburtstage()
    {
        KalenderProgramm t;
        const int klasse = t.klasse(u"FI1"_s);
        // The two share day and month but not the year of birth. Both must appear on 5 May of the
        // year shown, joined in one tool tip.
        t.schueler(u"Anna"_s, u"Alt"_s, QDate(1990, 5, 5), klasse);
        t.schueler(u"Ben"_s, u"Bauer"_s, QDate(1991, 5, 5), klasse);
        t.programm.werte.KalenderModus = Kalenderart::Geburtstage;
        frmKalender kalender(t.programm);
        kalender.show();
        QCOMPARE(kalender.windowTitle(), u"Geburtstage"_s);
        QCOMPARE(flaeche(kalender, QDate(2026, 5, 5))->toolTip(), u"Anna Alt(FI1); Ben Bauer(FI1)"_s);
        QCOMPARE(zellFarbe(kalender, QDate(2026, 5, 5)), Generell);
        // Holidays are no entries here.
        QCOMPARE(flaeche(kalender, QDate(2026, 10, 3))->toolTip(), QString());
        klicken(kalender, QDate(2026, 5, 5));
        // A click marks nothing in this mode, so no new entry can be started from the birthday
        // view.
        QVERIFY(t.programm.werte.EventDaten.isEmpty());
        klicken(kalender, QDate(2026, 5, 5), {}, Qt::RightButton);
        QTRY_VERIFY(kalender.popup()->isVisible());
        QCOMPARE(aktion(&kalender, u"mnuEintrag"_s)->text(), u"&Eintrag: Anna Alt(FI1); Ben Bauer(FI1)"_s);
        for (const QString& name : {u"mnuNeu"_s, u"mnuEintrag"_s, u"mnuLöschen"_s})
            QVERIFY(!aktion(&kalender, name)->isEnabled());
        kalender.popup()->hide();
    }

    // Mode 1 asks for the class once and shows its entries besides those of all classes.
    void eineKlasse()
    {
        KalenderProgramm t;
        const int fi1 = t.klasse(u"FI1"_s);
        const int fi2 = t.klasse(u"FI2"_s);
        t.event(u"Exkursion"_s, QDate(2026, 6, 10), QDate(2026, 6, 10), fi1);
        // An entry of the other class, there to show that the filter leaves it out.
        t.event(u"Praktikum"_s, QDate(2026, 6, 11), QDate(2026, 6, 11), fi2);
        t.event(u"Ferien"_s, QDate(2026, 7, 20), QDate(2026, 7, 21));
        t.programm.werte.KalenderModus = Kalenderart::Klasse;
        t.programm.werte.SuchErgebnis = u"WHERE KlassenID = 99"_s; // emptied when the window loads
        int gefragt = 0;
        // wennOffen() cannot be used here, since the class is asked for while no calendar window
        // exists yet to serve as parent. The dialog is therefore taken from the application as its
        // active modal widget.
        QTimer::singleShot(0, [&] {
            auto* auswahl = qobject_cast<frmSuchAuswahl*>(QApplication::activeModalWidget());
            QVERIFY(auswahl);
            ++gefragt;
            auto* liste = kind<QListWidget>(auswahl, u"List1"_s);
            liste->setCurrentItem(liste->findItems(u"FI1"_s, Qt::MatchExactly).first());
            QTest::mouseClick(kind<QPushButton>(auswahl, u"btnSave"_s), Qt::LeftButton);
        });
        frmKalender kalender(t.programm);
        kalender.show();
        // Counted inside the timer function, so 1 proves that the dialog did appear and was
        // answered.
        QCOMPARE(gefragt, 1);
        QCOMPARE(kalender.windowTitle(), u"Kalender freie Tage Klasse: FI1"_s);
        QCOMPARE(t.programm.werte.GewaehlteKlassenID, fi1);
        QCOMPARE(flaeche(kalender, QDate(2026, 6, 10))->toolTip(), u"Exkursion"_s);
        // The colour tells whose entry it is: the excursion of the chosen class has its own, while
        // the holidays entered for all classes keep the general one.
        QCOMPARE(zellFarbe(kalender, QDate(2026, 6, 10)), EineKlasse);
        QCOMPARE(flaeche(kalender, QDate(2026, 6, 11))->toolTip(), QString());
        QCOMPARE(zellFarbe(kalender, QDate(2026, 7, 20)), Generell);
        // Redrawing does not ask again.
        kalender.FarbenAktualisieren();
        QCOMPARE(t.fragen.unerwartet, 0);
    }

    // "F" opens the holiday rules and redraws afterwards; F1 opens the window's help page.
    void feiertageUndHilfe()
    {
        KalenderProgramm t;
        frmKalender kalender(t.programm);
        kalender.show();
        auto* f = kind<QPushButton>(&kalender, u"btnFeierTage"_s);
        QCOMPARE(f->toolTip(), u"Feiertage einstellen"_s);
        // The flag is needed because a dialog that never opened would leave the lambda unused and
        // its checks unnoticed.
        bool geoeffnet = false;
        wennOffen<frmFeierTage>(&kalender, [&](frmFeierTage* dialog) {
            geoeffnet = true;
            dialog->reject();
        });
        QTest::mouseClick(f, Qt::LeftButton);
        QVERIFY(geoeffnet);
        QTest::keyClick(&kalender, Qt::Key_F1);
        // The fixture records the call instead of showing a page; the second part of the record is
        // the window's title.
        QCOMPARE(t.welt.hilfen.size(), 1);
        QCOMPARE(t.welt.hilfen.first().second, u"Kalender freie Tage"_s);
    }

    // Printing to a PDF file through the printer dialog; a cancelled dialog prints nothing.
    void drucken()
    {
        KalenderProgramm t;
        t.event(u"Herbstferien"_s, QDate(2026, 10, 12), QDate(2026, 10, 24));
        frmKalender kalender(t.programm);
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(u"kalender.pdf"_s);
        // A reference to the program's own printer, so that settings made here apply when the
        // window prints.
        QPrinter& drucker = ProgrammDrucker();
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(datei);
        // The first click meets a cancelled dialog, the second a confirmed one. The order matters:
        // the file must not exist after the first, or the second check would prove nothing.
        t.fragen.druckerAntworten = {false, true};
        auto* druck = kind<QToolButton>(&kalender, u"btnDruck"_s);
        QCOMPARE(druck->toolTip(), u"Kalender drucken"_s);
        QTest::mouseClick(druck, Qt::LeftButton);
        QVERIFY(!QFile::exists(datei));
        QVERIFY(t.fragen.meldungen.isEmpty());
        QTest::mouseClick(druck, Qt::LeftButton);
        // The size only has to show that pages with content were written; the exact bytes of a PDF
        // are no stable measure.
        QVERIFY(QFile(datei).size() > 1000);
        QCOMPARE(t.fragen.letzterText(), u"Druckvorgang wurde gestartet..."_s);
        // The printer outlasts this test while the temporary folder does not, so a later print
        // would otherwise still aim at the removed folder.
        drucker.setOutputFileName(QString());
    }
};
PULTINO_TEST(FrmKalenderTest)

class FrmFarbenKalenderTest : public QObject
{
    Q_OBJECT
private slots:
    // A chosen colour is drawn at once; closing without saving brings the former colour
    // back, closing after saving keeps it.
    void abbrechenUndSpeichern()
    {
        KalenderProgramm t;
        frmKalender kalender(t.programm);
        kalender.show();
        const QColor rot(255, 0, 0);
        {
            // The calendar is passed twice: once as the window whose colours are changed, once as
            // the parent. The block ends the dialog's life before the second one is built.
            frmFarbenKalender dialog(t.programm, kalender, &kalender);
            QCOMPARE(kind<QPushButton>(&dialog, u"Command1(4)"_s)->text(), u"HinterGrundFarbe"_s);
            // The dialog itself is not shown, so isVisible() would be false for all its buttons;
            // isHidden() tells whether this one was hidden on purpose.
            QVERIFY(kind<QPushButton>(&dialog, u"Command1(0)"_s)->isHidden());
            t.fragen.farben = {rot};
            QTest::mouseClick(kind<QPushButton>(&dialog, u"Command1(4)"_s), Qt::LeftButton);
            // The button's index is also that of the colour: 4 is HinterGrund, as 9 is Markierung
            // further down.
            QCOMPARE(kalender.farben()[KalenderFarben::HinterGrund], rot);
            // The empty strip below the months shows the background.
            const QImage& bild = kalender.bild()->bild();
            // Here the place is given directly in device pixels, three rows above the lower edge
            // of the picture, so no scaling is needed.
            QCOMPARE(bild.pixelColor(bild.width() / 2, bild.height() - 3), rot);
            QCOMPARE(kind<QLabel>(&dialog, u"Label1(4)"_s)->palette().color(QPalette::Window), rot);
            // A cancelled colour dialog changes nothing.
            t.fragen.farben = {std::nullopt};
            // An empty optional stands for the cancelled colour dialog, so Markierung has to keep
            // its value.
            QTest::mouseClick(kind<QPushButton>(&dialog, u"Command1(9)"_s), Qt::LeftButton);
            QCOMPARE(kalender.farben()[KalenderFarben::Markierung], QColor(0, 200, 255));
            dialog.reject();
        }
        // Red had already been drawn; reject() without a save must set the former colours, here
        // still the defaults.
        QCOMPARE(kalender.farben(), KalenderFarben{});
        {
            frmFarbenKalender dialog(t.programm, kalender, &kalender);
            t.fragen.farben = {rot};
            QTest::mouseClick(kind<QPushButton>(&dialog, u"Command1(4)"_s), Qt::LeftButton);
            // Saving comes before closing: it makes red the colour that btnEnde then leaves in
            // place.
            QTest::mouseClick(kind<QPushButton>(&dialog, u"btnSave"_s), Qt::LeftButton);
            QTest::mouseClick(kind<QPushButton>(&dialog, u"btnEnde"_s), Qt::LeftButton);
        }
        QCOMPARE(kalender.farben()[KalenderFarben::HinterGrund], rot);
        // The colours live only while the window is open.
        frmKalender neu(t.programm);
        // A second window on the same program starts with the defaults, although the first one
        // still shows red.
        QCOMPARE(neu.farben(), KalenderFarben{});
    }
};
PULTINO_TEST(FrmFarbenKalenderTest)

class FrmDatumVonBisTest : public QObject
{
    Q_OBJECT
private slots:
    void schnellKnoepfe_data()
    {
        QTest::addColumn<QDate>("heute");
        QTest::addColumn<int>("knopf");
        QTest::addColumn<QDate>("von");
        QTest::addColumn<QDate>("bis");
        // February 2008 has 29 days, so the end must come from the calendar and not from a fixed
        // length.
        QTest::newRow("Aktueller Monat")
            << QDate(2008, 2, 15) << 1 << QDate(2008, 2, 1) << QDate(2008, 2, 29);
        // In January the previous month lies in the year before.
        QTest::newRow("Vormonat") << QDate(2008, 1, 10) << 0 << QDate(2007, 12, 1) << QDate(2007, 12, 31);
        QTest::newRow("Nächster Monat")
            << QDate(2007, 11, 20) << 2 << QDate(2007, 12, 1) << QDate(2007, 12, 31);
        // The opposite case: month 12 + 1 must become January of the next year, not month 13.
        QTest::newRow("Nächster Monat im Dezember")
            << QDate(2007, 12, 5) << 2 << QDate(2008, 1, 1) << QDate(2008, 1, 31);
    }
    void schnellKnoepfe()
    {
        QFETCH(QDate, heute);
        QFETCH(int, knopf);
        QFETCH(QDate, von);
        QFETCH(QDate, bis);
        KalenderProgramm t;
        // The clock is set before the dialog is built, since the period shown at first is worked
        // out from it.
        t.uhr.zeit = QDateTime(heute, QTime(8, 0));
        t.programm.werte.DialogTitel = u"Fehlzeitenauswertung"_s;
        frmDatumVonBis dialog(t.programm);
        QCOMPARE(kind<QLabel>(&dialog, u"lblTitel"_s)->text(), u"Fehlzeitenauswertung"_s);
        // Without a chosen period the current month is shown.
        QCOMPARE(kind<QDateEdit>(&dialog, u"DTPicker1(0)"_s)->date(), QDate(heute.year(), heute.month(), 1));
        // The index picks the month relative to the clock: 0 is the one before, 1 the current, 2
        // the one after.
        QTest::mouseClick(kind<QPushButton>(&dialog, u"Command1(%1)"_s.arg(knopf)), Qt::LeftButton);
        QCOMPARE(kind<QDateEdit>(&dialog, u"DTPicker1(0)"_s)->date(), von);
        QCOMPARE(kind<QDateEdit>(&dialog, u"DTPicker1(1)"_s)->date(), bis);
        QTest::mouseClick(kind<QPushButton>(&dialog, u"btnOK"_s), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The dates reach the shared values through btnOK, and from there the caller takes them.
        QCOMPARE(t.programm.werte.ZeitraumVon, von);
        QCOMPARE(t.programm.werte.ZeitraumBis, bis);
    }

    // A chosen period is shown again; closing without OK keeps it.
    void gewaehlterZeitraum()
    {
        KalenderProgramm t;
        // Spans more than two months and ends in the middle of one, so it cannot be confused with
        // a period the dialog works out itself.
        t.programm.werte.ZeitraumVon = QDate(2026, 9, 1);
        t.programm.werte.ZeitraumBis = QDate(2026, 11, 15);
        frmDatumVonBis dialog(t.programm);
        QCOMPARE(kind<QDateEdit>(&dialog, u"DTPicker1(0)"_s)->date(), QDate(2026, 9, 1));
        QCOMPARE(kind<QDateEdit>(&dialog, u"DTPicker1(1)"_s)->date(), QDate(2026, 11, 15));
        // Changes the date fields first, so that reject() has something to discard; the shared
        // values must still hold the old period afterwards.
        QTest::mouseClick(kind<QPushButton>(&dialog, u"Command1(0)"_s), Qt::LeftButton);
        dialog.reject();
        QCOMPARE(t.programm.werte.ZeitraumVon, QDate(2026, 9, 1));
        QCOMPARE(t.programm.werte.ZeitraumBis, QDate(2026, 11, 15));
    }
};
PULTINO_TEST(FrmDatumVonBisTest)

#include "tst_kalenderfenster.moc"
