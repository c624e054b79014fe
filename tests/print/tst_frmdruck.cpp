/*
 * Tests the print preview window from the outside: a test builds a program with a small class,
 * opens the window, works its buttons, combo boxes and mouse, and then checks widgets, page
 * geometry, database or written PDF. Dialogs and menus are answered from inside the test, either
 * by answers put into t.fragen beforehand or by a lambda given to Sobald before the click that
 * opens them. The tests share the window pointer and the program-wide printer, so cleanup() resets
 * both between runs. The register's own state is read through Vorschau(), while the page on screen
 * is reached as a widget through Seite().
 */
#include "buchfixture.h"
#include "dialogantwort.h"
#include "dialogs/drucker_gui.h"
#include "dialogs/frmevent.h"
#include "dialogs/frmfehlzeit.h"
#include "drawing/karteikarte.h"
#include "druckvorschau.h"
#include "print/frmdruck.h"
#include "print/frmdruck_klassenbuch.h"
#include "testregistry.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Compared as a whole with the last message shown, so a change of wording in the window must be
// repeated here.
const QString Bereichsmeldung = u"Der Prozentwert für die Ansicht muss zwischen 10% und 200% liegen."_s;

// A class taught Monday to Friday with three students, Christmas inside the period.
struct VorschauProgramm : BuchProgramm
{
    // Kept in the order of creation, which is also the alphabetical order of the names. The tests
    // rely on this: register row 2 is ids.at(1), Brandt.
    QList<int> ids;
    VorschauProgramm()
    {
        klasse(1, {6, 6, 6, 6, 6, 0}, QDate(2026, 11, 30), QDate(2027, 3, 26));
        for (const QString& name : {u"Albers"_s, u"Brandt"_s, u"Celik"_s})
            ids << schueler(1, name, u"Kim"_s);
    }
};

// Counts by title only, so messages with other titles do not disturb the result. The cast is there
// because std::count_if returns a wider type and QCOMPARE wants both sides to have the same type.
int MeldungenMit(const SkriptRueckfragen& fragen, const QString& titel)
{
    return int(std::count_if(fragen.meldungen.begin(), fragen.meldungen.end(),
                             [&](const auto& m) { return m.titel == titel; }));
}

// Picks the entry by keyboard, as a user would: Return triggers the active action and closes the
// menu. QVERIFY leaves only this function when the action is missing; the caller carries on.
void Waehlen(QMenu* menu, const QString& name)
{
    QAction* aktion = menu->findChild<QAction*>(name);
    QVERIFY(aktion);
    menu->setActiveAction(aktion);
    QTest::keyClick(menu, Qt::Key_Return);
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data supplies the rows for its
// namesake, and cleanup() follows every row. The window is held in a QPointer because it may
// delete itself on closing; the pointer then turns null instead of dangling.
class FrmDruckTest : public QObject
{
    Q_OBJECT

    QPointer<frmDruck> fenster;

    // Stores the window in the member before returning it, so the helpers below and cleanup() work
    // on the same window. The result is null when the mode is not offered.
    frmDruck* Oeffnen(TestProgramm& t, const QString& funktion = u"Klassenbuch"_s)
    {
        fenster = DruckZeigen(t.programm, funktion);
        return fenster;
    }
    // Needs an open window in register mode. The cast to a reference throws std::bad_cast for any
    // other mode, so the index card test does not use it.
    KlassenbuchVorschau& Vorschau() { return dynamic_cast<KlassenbuchVorschau&>(fenster->modus()); }
    QComboBox* Zoom() { return kind<QComboBox>(fenster, u"cmbSize"_s); }
    QWidget* Seite() { return kind<QWidget>(fenster, u"picDruck"_s); }

private slots:
    void cleanup()
    {
        // Deleting a null pointer does nothing, so this also suits a test whose window never
        // opened or is already gone.
        delete fenster;
        // Orientation and output file belong to the program's printer, not to the window. Without
        // the reset, a test that chose landscape or printed to a file would change the page of the
        // tests after it.
        DruckerAusrichtungSetzen(1);
        ProgrammDrucker().setOutputFileName(QString());
    }

    void unbekannterModusWirdNichtAngeboten()
    {
        VorschauProgramm t;
        QVERIFY(!Oeffnen(t, u"Tabellarische Auflistung"_s));
        // The odd capitals show that the mode name is matched without regard to case.
        QVERIFY(Oeffnen(t, u"klassenBUCH"_s));
    }

    // Opening: caption, zoom list at "Seitenbreite", portrait, the register's controls; the
    // missing printer is reported once per window, not at every redraw.
    void oeffnen()
    {
        VorschauProgramm t;
        QVERIFY(Oeffnen(t));
        QCOMPARE(fenster->windowTitle(), u"Klassenbuch"_s);
        QCOMPARE(Zoom()->currentText(), u"Seitenbreite"_s);
        QCOMPARE(Zoom()->count(), 10);
        QCOMPARE(kind<QComboBox>(fenster, u"cmbOrientation"_s)->currentText(), u"Hoch"_s);
        QVERIFY(fenster->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(!fenster->isModal());
        auto* ausfall = kind<QPushButton>(fenster, u"btnUnterrichtsAusfall"_s);
        QVERIFY(ausfall->isVisible());
        QVERIFY(ausfall->isEnabled());
        QCOMPARE(kind<QLineEdit>(fenster, u"txtAnzahlTage"_s)->text(), u"11"_s);
        // One label per day shown, so the count has to follow the number in txtAnzahlTage. The
        // parentheses are part of the object names and must be escaped in the pattern.
        QCOMPARE(fenster->findChildren<QLabel*>(QRegularExpression(u"^lblText\\(\\d+\\)$"_s)).size(), 11);
        // Depends on the machine running the test: with a printer installed no message is due,
        // otherwise exactly one.
        const int erwartet = DruckerVorhanden() ? 0 : 1;
        QCOMPARE(MeldungenMit(t.fragen, u"Drucker fehlt"_s), erwartet);
        // The new zoom and the extra day both redraw the page. The message count compared below
        // must still be the one from opening.
        ZoomSetzen(fenster, u"100%"_s);
        kind<QToolButton>(fenster, u"UpDown1(0)"_s)->click();
        QCOMPARE(kind<QLineEdit>(fenster, u"txtAnzahlTage"_s)->text(), u"12"_s);
        QCOMPARE(fenster->findChildren<QLabel*>(QRegularExpression(u"^lblText\\(\\d+\\)$"_s)).size(), 12);
        QCOMPARE(MeldungenMit(t.fragen, u"Drucker fehlt"_s), erwartet);
        QTest::keyClick(fenster, Qt::Key_F1);
        QCOMPARE(t.welt.hilfen.size(), 1);
    }

    void zoom_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("massstab");
        QTest::addColumn<bool>("meldung");
        QTest::newRow("150") << u"150"_s << u"150%"_s << 1.5 << false;
        QTest::newRow("75%") << u"75%"_s << u"75%"_s << 0.75 << false;
        // 5 lies below the lower limit of 10, 300 above the upper limit of 200, and the last row
        // is no number at all. All three end in the same message and the same restored text.
        QTest::newRow("5") << u"5"_s << u"Seitenbreite"_s << 0.0 << true;
        QTest::newRow("300") << u"300"_s << u"Seitenbreite"_s << 0.0 << true;
        QTest::newRow("Text") << u"gross"_s << u"Seitenbreite"_s << 0.0 << true;
    }
    // A typed zoom is checked when the box loses the focus; out of range it is refused and
    // the text from before comes back (massstab 0: unchanged).
    void zoom()
    {
        QFETCH(QString, eingabe);
        QFETCH(QString, text);
        QFETCH(double, massstab);
        QFETCH(bool, meldung);
        VorschauProgramm t;
        Oeffnen(t);
        // Read from the window because the scale for "Seitenbreite" depends on the window's width
        // and cannot be written into the table as a fixed number.
        const double vorher = fenster->Massstab();
        // Opening may already have reported a missing printer; left in place, that text would be
        // taken for the answer to the typed zoom.
        t.fragen.meldungen.clear();
        ZoomSetzen(fenster, eingabe);
        QCOMPARE(Zoom()->currentText(), text);
        QCOMPARE(fenster->Massstab(), massstab == 0 ? vorher : massstab);
        QCOMPARE(t.fragen.letzterText(), meldung ? Bereichsmeldung : QString());
    }

    void ganzeSeiteGetippt()
    {
        VorschauProgramm t;
        Oeffnen(t);
        ZoomSetzen(fenster, u"Ganze Seite"_s);
        const QWidget* bereich = kind<QWidget>(fenster, u"picContainer"_s);
        // Each ratio is the scale at which the page would just fill the area in that direction.
        // The smaller one fits both, and 0.95 leaves a margin: ratios of 0.8 and 0.6 give 0.6 *
        // 0.95 = 0.57.
        const double breite = PixelZuTwips(bereich->width(), fenster) / DruckerBreite();
        const double hoehe = PixelZuTwips(bereich->height(), fenster) / DruckerHoehe();
        QCOMPARE(fenster->Massstab(), std::min(breite, hoehe) * 0.95);
        // These words are no number either, yet they must be accepted, unlike "gross" in the zoom
        // test. Only the range message is excluded, since a missing printer may have been reported
        // on opening.
        QVERIFY(t.fragen.letzterText() != Bereichsmeldung);
        QVERIFY(Seite()->height() <= bereich->height());
    }

    void fettAbHundertProzent_data()
    {
        QTest::addColumn<QString>("zoom");
        QTest::addColumn<bool>("fett");
        QTest::newRow("75%") << u"75%"_s << false;
        // The limit itself counts as bold.
        QTest::newRow("100%") << u"100%"_s << true;
        QTest::newRow("150%") << u"150%"_s << true;
    }
    void fettAbHundertProzent()
    {
        QFETCH(QString, zoom);
        QFETCH(bool, fett);
        VorschauProgramm t;
        Oeffnen(t);
        ZoomSetzen(fenster, zoom);
        QCOMPARE(fenster->SeitenschriftFett(), fett);
        // The font size grows in step with the zoom: 75% gives 9, 150% gives 18.
        QCOMPARE(fenster->Seitenschrift(), 12 * fenster->Massstab());
    }

    // "Quer" turns the program's printer, so the page swaps width and height.
    void querformat()
    {
        VorschauProgramm t;
        Oeffnen(t);
        // A fixed percentage keeps the scale the same when the page turns. With "Seitenbreite" it
        // would be fitted anew to the wider page, and the two sides would not simply swap.
        ZoomSetzen(fenster, u"50%"_s);
        const double breite = fenster->seite().SeitenBreite;
        const double hoehe = fenster->seite().SeitenHoehe;
        kind<QComboBox>(fenster, u"cmbOrientation"_s)->setCurrentIndex(1);
        // The second entry of the list, index 1, stands for orientation 2 of the printer;
        // cleanup() goes back to 1.
        QCOMPARE(DruckerAusrichtung(), 2);
        QCOMPARE(fenster->seite().SeitenBreite, hoehe);
        QCOMPARE(fenster->seite().SeitenHoehe, breite);
        // No zoom factor is applied here: the page measures convert straight into the pixels of
        // the page widget.
        QCOMPARE(Seite()->width(), TwipsZuPixel(hoehe, fenster));
    }

    // Smaller than designed snaps back; growing moves the tool buttons and grows the page area.
    void groesse()
    {
        VorschauProgramm t;
        Oeffnen(t);
        const QSize design = TwipsGroesse(frmDruck::DesignBreite, frmDruck::DesignHoehe, fenster);
        fenster->resize(design.width() - 200, design.height() - 100);
        QCOMPARE(fenster->size(), design);
        auto* schliessen = kind<QToolButton>(fenster, u"btnButton(0)"_s);
        auto* bereich = kind<QWidget>(fenster, u"picContainer"_s);
        auto* balken = kind<QScrollBar>(fenster, u"VScroll1"_s);
        // Taken only after the window has snapped back, so the shifts below are measured from the
        // design size.
        const QRect knopf = schliessen->geometry();
        const QRect flaeche = bereich->geometry();
        const int rechts = balken->x();
        const double vorher = fenster->Massstab();
        fenster->resize(design.width() + 120, design.height() + 60);
        // The button moves right by the added 120 but not down; the page area keeps its top left
        // corner and gains 120 in width and 60 in height.
        QCOMPARE(schliessen->geometry(), knopf.translated(120, 0));
        QCOMPARE(bereich->geometry(), flaeche.adjusted(0, 0, 120, 60));
        QCOMPARE(balken->x(), rechts + 120);
        QVERIFY(fenster->Massstab() > vorher); // "Seitenbreite" follows the new width
    }

    // After every redraw the page sits 100 twips from the page area's top left.
    void seiteNachNeuzeichnenObenLinks()
    {
        VorschauProgramm t;
        Oeffnen(t);
        // The page must be larger than its area here, because a scroll bar clamps setValue() to
        // its range and without room to scroll the page would not move.
        ZoomSetzen(fenster, u"200%"_s);
        auto* h = kind<QScrollBar>(fenster, u"HScroll1"_s);
        auto* v = kind<QScrollBar>(fenster, u"VScroll1"_s);
        const QPoint ecke(TwipsZuPixel(100, fenster), TwipsZuPixel(100, fenster));
        QCOMPARE(Seite()->pos(), ecke);
        h->setValue(50);
        v->setValue(100);
        QVERIFY(Seite()->x() < ecke.x());
        QVERIFY(Seite()->y() < ecke.y());
        // Triggers a redraw, which must put the page and both scroll bars back to the start.
        fenster->btnJM(2)->click();
        QCOMPARE(Seite()->pos(), ecke);
        QCOMPARE(h->value(), 0);
        QCOMPARE(v->value(), 0);
    }

    // A right click into a cell opens the absence dialog for that student and day; the page
    // shows the new absence at once.
    void rechtsklickInZelle()
    {
        VorschauProgramm t;
        Oeffnen(t);
        ZoomSetzen(fenster, u"100%"_s);
        // Lists count from 0 and cells from 1: the click on row 2, column 2 below belongs to the
        // student ids.at(1) and the date at(1).
        const QDate tag = Vorschau().buch().SpaltenDatum().at(1);
        bool gesehen = false;
        // Has to be set up before the click, because the dialog is worked through while
        // mouseClick() is still running. The flag gesehen proves that the lambda ran; otherwise a
        // dialog that never opens would go unnoticed.
        Sobald<frmFehlZeit>(this, [&](frmFehlZeit* dialog) {
            gesehen = true;
            QCOMPARE(t.programm.werte.AktuellerSchuelerID, t.ids.at(1));
            QCOMPARE(t.programm.werte.FehlzeitDatum, tag);
            auto* minuten = kind<QLineEdit>(dialog, u"txtMinuten(0)"_s);
            // Clears whatever the field holds, so that 20 replaces it instead of being added to
            // it.
            minuten->selectAll();
            QTest::keyClick(minuten, Qt::Key_Backspace);
            QTest::keyClicks(minuten, u"20"_s);
            kind<QPushButton>(dialog, u"btnSave"_s)->click();
        });
        QTest::mouseClick(Seite(), Qt::RightButton, {}, KlassenbuchZelle(*fenster, Vorschau().buch(), 2, 2));
        QVERIFY(gesehen);
        QCOMPARE(Vorschau().buch().schueler().at(1).Fehlzeiten.value(tag).Anf.Anzahl, 20.0);

        // The left button and the header do nothing.
        QTest::mouseClick(Seite(), Qt::LeftButton, {}, KlassenbuchZelle(*fenster, Vorschau().buch(), 2, 2));
        QVERIFY(!QApplication::activeModalWidget());
    }

    // After printing or saving a PDF the preview still shows the screen page, and a right click
    // finds the student and day under the mouse, not those of the printed page's geometry.
    void rechtsklickNachDruck_data()
    {
        QTest::addColumn<bool>("pdf");
        QTest::newRow("Drucker") << false;
        QTest::newRow("PDF") << true;
    }
    void rechtsklickNachDruck()
    {
        QFETCH(bool, pdf);
        VorschauProgramm t;
        QTemporaryDir ordner;
        Oeffnen(t);
        ZoomSetzen(fenster, u"150%"_s);
        // Cell size, click position and date are all taken before printing. If printing left its
        // own geometry behind, the same point would hit another student or day.
        const double zelle = Vorschau().buch().Zelle();
        const QPoint ziel = KlassenbuchZelle(*fenster, Vorschau().buch(), 3, 2);
        const QDate tag = Vorschau().buch().SpaltenDatum().at(1);
        if (pdf) {
            t.fragen.dateien = {ordner.filePath(u"klassenbuch.pdf"_s)};
            kind<QToolButton>(fenster, u"btnButton(2)"_s)->click();
        } else {
            // With an output file set, QPrinter writes a PDF instead of using a real printer. The
            // scripted answer true accepts the printer dialog.
            ProgrammDrucker().setOutputFileName(ordner.filePath(u"druck.pdf"_s));
            t.fragen.druckerAntworten = {true};
            kind<QToolButton>(fenster, u"btnButton(1)"_s)->click();
        }
        QCOMPARE(Vorschau().buch().Zelle(), zelle);
        bool gesehen = false;
        Sobald<frmFehlZeit>(this, [&](frmFehlZeit* dialog) {
            gesehen = true;
            QCOMPARE(t.programm.werte.AktuellerSchuelerID, t.ids.at(2));
            QCOMPARE(t.programm.werte.FehlzeitDatum, tag);
            // Only the student and day matter here, so the dialog is left without saving.
            dialog->reject();
        });
        QTest::mouseClick(Seite(), Qt::RightButton, {}, ziel);
        QVERIFY(gesehen);
    }

    void schuelerNachUnten()
    {
        VorschauProgramm t;
        Oeffnen(t);
        ZoomSetzen(fenster, u"100%"_s);
        bool gesehen = false;
        Sobald<QMenu>(this, [&](QMenu* menu) {
            gesehen = true;
            QCOMPARE(menu->objectName(), u"mnuSchüler"_s);
            // The click goes to row 1, and the first student cannot move further up.
            QVERIFY(!menu->findChild<QAction*>(u"mnuNachOben"_s)->isEnabled());
            Waehlen(menu, u"mnuNachUnten"_s);
        });
        // Column 0 holds the names; a right click there brings up the student menu, not the
        // absence dialog.
        QTest::mouseClick(Seite(), Qt::RightButton, {}, KlassenbuchZelle(*fenster, Vorschau().buch(), 1, 0));
        // Keeps processing events until the menu has been handled, which need not have happened
        // when mouseClick() returns.
        QTRY_VERIFY(gesehen);
        QCOMPARE(Vorschau().buch().schueler().at(0).Text, u"Brandt, Kim"_s);
        QVERIFY(Vorschau().buch().Geaendert);
    }

    // "Eintrag neu" on a day's header opens the event dialog for that day, and the entry
    // belongs to the register's class; what another window chose before is kept.
    void neuerEintragGehoertZurKlasse()
    {
        VorschauProgramm t;
        // Stands for a choice made in another window, for class 9 rather than the register's class
        // 1. It must neither end up in the new entry nor be overwritten.
        t.programm.werte.SuchErgebnis = u"WHERE KlassenID = 9"_s;
        Oeffnen(t);
        ZoomSetzen(fenster, u"100%"_s);
        auto* kopf = kind<QLabel>(fenster, u"lblText(2)"_s);
        // Holds "D:" followed by the date as dd.MM.yyyy; mid(2) below cuts off the prefix for the
        // comparison with the event's date.
        const QString tag = kopf->property("Tag").toString();
        QVERIFY(tag.startsWith(u"D:"_s));
        bool dialog = false;
        Sobald<QMenu>(this, [&](QMenu* menu) {
            QCOMPARE(menu->objectName(), u"mnuPopUp"_s);
            QVERIFY(!menu->findChild<QAction*>(u"mnuAendern"_s)->isEnabled());
            // Nested because the event dialog opens as a result of the menu choice, so its handler
            // must be in place before Waehlen() presses Return.
            Sobald<frmEvent>(this, [&](frmEvent* event) {
                dialog = true;
                const Programmwerte& w = t.programm.werte;
                QCOMPARE(w.EventModus, Eventaktion::Neu);
                QCOMPARE(w.EventDaten.value(1).toString(u"dd.MM.yyyy"_s), tag.mid(2));
                QCOMPARE(w.GewaehlteKlassenID, 1);
                QTest::keyClicks(event->findChild<QLineEdit*>(u"Text1(0)"_s), u"Wandertag"_s);
                QTest::mouseClick(event->findChild<QPushButton*>(u"btnSave"_s), Qt::LeftButton);
            });
            Waehlen(menu, u"mnuNeu"_s);
        });
        QTest::mouseClick(kopf, Qt::LeftButton);
        QTRY_VERIFY(dialog);
        // The highest ID is the entry just saved.
        QCOMPARE(t.db().wert(u"SELECT KlassenID FROM t_Event ORDER BY ID DESC LIMIT 1"_s).toInt(), 1);
        QCOMPARE(t.programm.werte.SuchErgebnis, u"WHERE KlassenID = 9"_s);
    }

    // Printing starts with the first student whatever the preview shows.
    void druckAbErstemSchueler()
    {
        VorschauProgramm t;
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(u"druck.pdf"_s);
        ProgrammDrucker().setOutputFileName(datei);
        Oeffnen(t);
        // Moves the preview on to the third student, so a print run that took over this position
        // would leave out Albers.
        fenster->btnNamen(0)->click();
        QCOMPARE(Vorschau().buch().StartZeile, 3);
        t.fragen.druckerAntworten = {true};
        kind<QToolButton>(fenster, u"btnButton(1)"_s)->click();
        QCOMPARE(t.fragen.letzterText(), u"Druckvorgang wurde gestartet..."_s);
        QCOMPARE(Vorschau().buch().StartZeile, 1);
        const QString text = PdfText(datei, true);
        QVERIFY2(text.contains(u"Albers, Kim"_s), qPrintable(text));
        QVERIFY(text.contains(u"Celik, Kim"_s));

        // A cancelled printer dialog prints nothing and says nothing.
        QFile::remove(datei);
        t.fragen.meldungen.clear();
        t.fragen.druckerAntworten = {false};
        kind<QToolButton>(fenster, u"btnButton(1)"_s)->click();
        QVERIFY(t.fragen.meldungen.isEmpty());
        QVERIFY(!QFile::exists(datei));
    }

    // The PDF holds the page the print run prints, in the preview's orientation.
    void alsPdf()
    {
        VorschauProgramm t;
        // 14 December 2026 is a Monday and so a teaching day. Counted from 30 November it is the
        // eleventh: five, five more, then this one.
        t.fehlzeit(t.ids.at(0), QDate(2026, 12, 14), true, {0, false, true, 6});
        QTemporaryDir ordner;
        // Given without a suffix on purpose: the PDF is looked for below under the name with
        // ".pdf" added.
        const QString datei = ordner.filePath(u"klassenbuch"_s);
        Oeffnen(t);
        kind<QComboBox>(fenster, u"cmbOrientation"_s)->setCurrentIndex(1);
        t.fragen.meldungen.clear();
        t.fragen.dateien = {datei};
        kind<QToolButton>(fenster, u"btnButton(2)"_s)->click();
        QVERIFY(t.fragen.meldungen.isEmpty());
        const QString text = PdfText(datei + u".pdf"_s, true);
        for (const QString& erwartet : {u"Klasse: BFS 10a"_s, u"Albers, Kim"_s, u"Brandt, Kim"_s,
                                        u"Celik, Kim"_s, u"14.12."_s, u"Unterschrift des Klassenlehrers:"_s})
            QVERIFY2(text.contains(erwartet), qPrintable(erwartet));
        // A point is 1/72 inch, so this is 11 by 8.5 inches. The longer side comes first because
        // "Quer" was chosen above.
        QVERIFY(PdfInfo(datei + u".pdf"_s).contains(u"792 x 612 pts"_s));
    }

    void pdfFehler()
    {
        VorschauProgramm t;
        Oeffnen(t);
        t.fragen.meldungen.clear();
        // The directory does not exist, so the file cannot be created. Exactly one message must
        // report that.
        t.fragen.dateien = {u"/nicht/vorhanden/klassenbuch.pdf"_s};
        kind<QToolButton>(fenster, u"btnButton(2)"_s)->click();
        QCOMPARE(t.fragen.meldungen.size(), 1);
        QCOMPARE(t.fragen.meldungen.first().titel, u"Druckerfehler"_s);

        t.fragen.meldungen.clear();
        // An empty name is what Qt's file dialogs return when the user cancels; that is no error
        // and must stay silent.
        t.fragen.dateien = {QString()};
        kind<QToolButton>(fenster, u"btnButton(2)"_s)->click();
        QVERIFY(t.fragen.meldungen.isEmpty());
    }

    void karteikarteAlsPdf()
    {
        BuchProgramm t;
        KarteikartenDaten daten;
        daten.SchuelerID = t.schueler(0, u"Meier"_s, u"Anna"_s);
        daten.Vorname = u"Anna"_s;
        daten.Name = u"Meier"_s;
        daten.Strasse = u"Lindenweg 4"_s;
        // Bypasses Oeffnen() but still stores the window in the member, so that cleanup() deletes
        // it.
        fenster = KarteikarteZeigen(t.programm, daten);
        QCOMPARE(fenster->windowTitle(), u"Karteikarte"_s);
        QVERIFY(!fenster->btnJM(0)->isVisible());
        QTemporaryDir ordner;
        t.fragen.dateien = {ordner.filePath(u"karte.pdf"_s)};
        kind<QToolButton>(fenster, u"btnButton(2)"_s)->click();
        const QString text = PdfText(ordner.filePath(u"karte.pdf"_s), true);
        // The card prints the first name first, while the register lists "Albers, Kim".
        QVERIFY(text.contains(u"Anna Meier"_s));
        QVERIFY(text.contains(u"Lindenweg 4"_s));
    }
};
// The moc file is included below because the class with Q_OBJECT is defined in this source file;
// its meta-object code needs the full class definition above it.
PULTINO_TEST(FrmDruckTest)

#include "tst_frmdruck.moc"
