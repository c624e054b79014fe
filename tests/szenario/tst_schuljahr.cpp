/*
 * Plays one continuous story through the program's windows: set-up, class, students, calendar,
 * absences, letters, export, undo, backup with restore, and reports. The test functions run in the
 * order they are declared and share one stick, so a later one relies on the records of the earlier
 * ones and cannot run alone. Modal windows block the call that opens them, so ImFenster works them
 * from a timer, while file dialogs and messages are answered from the queues in fragen(). The
 * constants and the list of absences serve both as input and as the source of the figures expected
 * in the reports.
 */
#include "bedienung.h"
#include "calendar/frmkalender.h"
#include "dialogs/steuerelementname.h"
#include "drawing/klassenbuch.h"
#include "druckvorschau.h"
#include "mainwindow/frmstart.h"
#include "print/frmdruck.h"
#include "print/frmdruck_klassenbuch.h"
#include "settings/frmwiederherstellungsschluessel.h"
#include "store/datenbank.h"
#include "store/datensatz.h"
#include "store/tabellen.h"
#include "testprogramm.h"
#include "testregistry.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <cmath>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Typed at the set-up and at both later logins, so the three have to agree.
const QString Passwort = u"Herbst-Laub26"_s;
const QString Klasse = u"HBF 11"_s;
const QString Gespeichert = u"Daten wurden erfolgreich gespeichert"_s;

void Klicken(QWidget* fenster, const QString& knopf)
{
    QTest::mouseClick(kind<QAbstractButton>(fenster, knopf), Qt::LeftButton);
}

// Runs schritt on the modal window of that name once ausloesen has opened it. A window the
// step leaves open, and any other modal window that appears instead, is closed after a few
// seconds, so the walk never hangs on a dialog. Gives whether the window was seen.
bool ImFenster(const QString& name, const std::function<void(QWidget*)>& schritt,
               const std::function<void()>& ausloesen)
{
    // The timer is needed because ausloesen does not return while a modal window is open; its
    // ticks arrive through the event loop of that window. Calls can be nested: a step may open a
    // further window with its own ImFenster, and ausloesen may itself be an ImFenster when one
    // action leads to two windows.
    bool gesehen = false;
    int runden = 0;
    QTimer wache;
    wache.setInterval(10);
    QObject::connect(&wache, &QTimer::timeout, [&] {
        // A QPointer, because the step may close the window and have it deleted; the check after
        // schritt then sees null instead of a dangling pointer.
        QPointer<QWidget> aktiv = QApplication::activeModalWidget();
        if (aktiv && aktiv->objectName() == name && !gesehen) {
            gesehen = true;
            schritt(aktiv);
            if (aktiv && aktiv->isVisible())
                aktiv->close();
            // Once the step has run, the watch is over: windows that appear later during ausloesen
            // are not closed by it. The counter in the other branch grows just on ticks with some
            // modal window open, so 300 ticks of 10 ms mean roughly three seconds.
            wache.stop();
        } else if (aktiv && ++runden > 300) {
            qWarning("closing the unexpected window %s", qPrintable(aktiv->objectName()));
            aktiv->close();
            wache.stop();
        }
    });
    wache.start();
    ausloesen();
    // Also reached when no window opened at all; gesehen is then still false and the caller's
    // check fails.
    wache.stop();
    return gesehen;
}

// The school year of the walk: one class taught Monday (6), Tuesday (4) and Thursday (6).
const QDate ErsterSchultag(2026, 8, 24);
const QDate LetzterSchultag(2027, 7, 9);
// A Monday to a Saturday, both days included. The span covers two teaching weeks, so six teaching
// days of the class fall into it: the 12th, 13th, 15th, 19th, 20th and 22nd.
const QDate HerbstferienVon(2026, 10, 12);
const QDate HerbstferienBis(2026, 10, 24);
const QDate Betriebsversammlung(2026, 11, 5); // a Thursday; the class starts two lessons later
const QDate RegisterStart(2026, 11, 2);       // the Monday the register is opened at

// One absence as the teacher enters it: the whole day, or a late arrival and an early
// departure in minutes or lessons, with its reason.
struct Eintrag
{
    // Written as "surname, first name", the text the tree and the register show. The tests find
    // the register row by it and split it at the comma to look up the record.
    QString schueler;
    QDate tag;
    bool ganzerTag = false;
    // An amount of 0 means that this part is not entered. The flag after each amount gives its
    // unit: true for lessons, false for minutes. With ganzerTag set, the amounts do not count.
    double spaeter = 0;
    bool spaeterStd = false;
    double frueher = 0;
    bool fruehStd = false;
    bool entschuldigt = false;
    QString grund;
};

const QList<Eintrag>& Eintraege()
{
    // The list covers the cases the reports tell apart: whole days of 6 and 4 lessons, minutes and
    // lessons, late and early, excused and not. In minutes the entries come to 270, 30, 90, 45 and
    // 180. A change here moves the expected report figures with it, but the listing's lateness
    // line in berichte also leans on which entries are unexcused.
    static const QList<Eintrag> eintraege = {
        {u"Albers, Jana"_s, QDate(2026, 11, 2), true, 0, false, 0, false, true, u"Attest"_s},
        {u"Brück, Tim"_s, QDate(2026, 11, 3), false, 30, false, 0, false, false, u"Verspätung"_s},
        {u"Albers, Jana"_s, Betriebsversammlung, false, 0, false, 2, true, true, u"Attest"_s},
        {u"Celik, Deniz"_s, QDate(2026, 11, 9), false, 1, true, 0, false, true, u"entschuldigt"_s},
        {u"Dorn, Eva"_s, QDate(2026, 11, 10), true, 0, false, 0, false, false, u"unentschuldigt"_s},
    };
    return eintraege;
}

void Anhaken(QWidget* dialog, const QString& name, bool an)
{
    // A real click runs the window's own handlers, but it toggles a check box, so it is sent just
    // when the state differs. A radio button can be switched on this way, not off; the callers ask
    // for true there.
    auto* knopf = kind<QAbstractButton>(dialog, name);
    if (knopf->isChecked() != an)
        QTest::mouseClick(knopf, Qt::LeftButton);
    // A failed check leaves just this helper. The test is marked as failed, but the calling code
    // goes on.
    QCOMPARE(knopf->isChecked(), an);
}

void Menge(QWidget* dialog, int teil, double anzahl, bool stunden)
{
    // teil is 0 for the late arrival and 1 for the early departure. The old content is selected
    // and deleted first, since Tippen would otherwise add to it.
    auto* feld = kind<QLineEdit>(dialog, SteuerelementName(u"txtMinuten"_s, teil));
    feld->selectAll();
    QTest::keyClick(feld, Qt::Key_Backspace);
    Tippen(feld, QString::number(anzahl));
    // Lessons are option 1 for the late arrival and 2 for the early departure.
    const int option = teil == 0 ? (stunden ? 1 : 0) : (stunden ? 2 : 3);
    // Minutes are option 0 for the late arrival and 3 for the early departure. Two lessons of
    // early departure thus type "2" and choose option 2.
    Anhaken(dialog, SteuerelementName(u"Option1"_s, option), true);
}

void FehlzeitAusfuellen(QWidget* dialog, const Eintrag& e)
{
    Anhaken(dialog, u"Check2"_s, e.ganzerTag);
    for (int teil = 0; teil < 2; ++teil) {
        auto* grund = kind<QComboBox>(dialog, SteuerelementName(u"Combo1"_s, teil));
        // findText gives -1 for a reason the list does not hold; the comparison below then stops
        // the entry before it is saved under a wrong reason.
        grund->setCurrentIndex(grund->findText(e.grund));
        QCOMPARE(grund->currentText(), e.grund);
    }
    if (e.spaeter > 0)
        Menge(dialog, 0, e.spaeter, e.spaeterStd);
    if (e.frueher > 0)
        Menge(dialog, 1, e.frueher, e.fruehStd);
    // Both parts get the same excuse state, whichever of them has an amount. The check in
    // fehlzeitenImKlassenbuch therefore accepts the mark in either column.
    Anhaken(dialog, u"Check1(0)"_s, e.entschuldigt);
    Anhaken(dialog, u"Check1(1)"_s, e.entschuldigt);
    Klicken(dialog, u"btnSave"_s);
}

// Lessons of the class by its plan: Monday 6, Tuesday 4, Thursday 6; none in the autumn
// holidays (no public holiday of the state falls on a teaching day in October and November 2026).
int PlanStunden(const QDate& tag)
{
    // Both ends are included, and this test comes before the weekday: Monday, 12 October gives 0,
    // Monday, 26 October gives 6.
    if (tag >= HerbstferienVon && tag <= HerbstferienBis)
        return 0;
    switch (tag.dayOfWeek()) {
    case Qt::Monday:
    case Qt::Thursday:
        return 6;
    case Qt::Tuesday:
        return 4;
    default:
        return 0;
    }
}

// The lessons the class had: the staff meeting takes the first two.
int GehalteneStunden(const QDate& tag)
{
    // On Thursday, 5 November this is 6 - 2 = 4. PlanStunden stays at 6 for that day, and the
    // difference is what the cancellation report has to show.
    return PlanStunden(tag) - (tag == Betriebsversammlung ? 2 : 0);
}

double Minuten(double anzahl, bool stunden)
{
    // A lesson counts 45 minutes, so 2 lessons are 90, while 30 minutes stay 30.
    return stunden ? anzahl * 45 : anzahl;
}

double Minuten(const Eintrag& e)
{
    // A whole day counts the lessons that took place, not those planned: Monday, 2 November gives
    // 6 * 45 = 270. The sum below is for partial days and adds both ends.
    if (e.ganzerTag)
        return GehalteneStunden(e.tag) * 45;
    return Minuten(e.spaeter, e.spaeterStd) + Minuten(e.frueher, e.fruehStd);
}

QString Ganz(double wert)
{
    // Halves are rounded away from zero: 30 minutes are 0.5 hours and appear as 1. The expected
    // lines match the reports just as long as both round alike.
    return QString::number(std::llround(wert));
}

} // namespace

// A teacher's school year, walked through the real windows on a fresh stick in a fixed order:
// each step builds on what the steps before it stored.
class SchuljahrTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProgramm> t;
    std::unique_ptr<Programm> spaeter; // the program of a later start on the same stick
    // Declared after both programs, so it is destroyed before the one it was built on.
    std::unique_ptr<frmStart> w;
    QTemporaryDir m_platte; // the hard disk that takes the backup

    // After a restart the later program takes over, and the helpers below follow it. A reference
    // taken from p() or db() before neuerProgrammstart must not be used afterwards.
    Programm& p() { return spaeter ? *spaeter : t->programm; }
    Datenbank& db() { return p().db; }
    SkriptRueckfragen& fragen() { return t->fragen; }
    template <typename T> T* teil(const QString& name) { return kind<T>(w.get(), name); }
    int anzahl(const QString& sql, const QVariantList& werte = {}) { return db().wert(sql, werte).toInt(); }
    // The name goes through FeldKodieren so that it is compared in the form in which it is stored.
    // A name that is not found gives 0, which callers use to tell that a record is missing.
    int id(const QString& tabelle, const QString& name)
    {
        return db()
            .wert(u"SELECT ID FROM "_s + Tabelle::Voll(tabelle) + u" WHERE Name = ?"_s,
                  {db().FeldKodieren(name)})
            .toInt();
    }
    int schuelerID(const QString& name, const QString& vorname)
    {
        return db()
            .wert(u"SELECT ID FROM t_Schüler WHERE Name = ? AND Vorname = ?"_s,
                  {db().FeldKodieren(name), db().FeldKodieren(vorname)})
            .toInt();
    }

    QTreeWidget* baum() { return teil<QTreeWidget>(u"TV"_s); }
    QTreeWidgetItem* knoten(const QStringList& pfad) { return Knoten(baum(), pfad); }
    QStringList kinder(const QStringList& pfad) { return KinderTexte(knoten(pfad)); }
    // Right-clicks the node and gives the popup menu it opened.
    QMenu* rechtsKlick(QTreeWidgetItem* k)
    {
        // The node is made current and scrolled into view first, since the position passed on is
        // the centre of its visible rectangle. The signal is emitted directly instead of sending a
        // mouse event.
        baum()->setCurrentItem(k);
        baum()->scrollToItem(k);
        emit baum()->customContextMenuRequested(baum()->visualItemRect(k).center());
        // Which of the two menus opens depends on the node. The menu is looked for right after the
        // signal, so this relies on a slot that shows it without waiting. It is still open on
        // return, and the caller hides it.
        for (const QString& name : {u"mnuAuswertung"_s, u"mnuFehlZeit"_s}) {
            auto* menue = teil<QMenu>(name);
            if (menue->isVisible())
                return menue;
        }
        return nullptr;
    }

    void speichern()
    {
        auto* knopf = teil<QToolButton>(u"btnSave"_s);
        // click() does nothing on a disabled button, so a pane that noticed no change is reported
        // here and not as a missing message.
        QVERIFY(knopf->isEnabled());
        // Without clearing, the confirmation of an earlier save could pass for this one.
        fragen().meldungen.clear();
        knopf->click();
        QCOMPARE(fragen().letzterText(), Gespeichert);
    }
    void drehen(int tag, int mal)
    {
        // UpDown1 is indexed by weekday from Monday as 0; index 28 sets the number of weeks. Each
        // click on "hoch" adds one, so the count has to start at 0 for mal to be the final value.
        auto* knopf = teil<QWidget>(SteuerelementName(u"UpDown1"_s, tag))->findChild<QToolButton*>(u"hoch"_s);
        for (int i = 0; i < mal; ++i)
            knopf->click();
    }
    // The index depends on the pane shown. As used here, 0 is the class name and 1 the profession;
    // for a student 3 is the surname, 4 the first name, 13 the sex and 19 the town.
    QLineEdit* feld(int i) { return teil<QLineEdit>(SteuerelementName(u"txtDaten"_s, i)); }

    // The first start (with the owner's set-up) and every later one: the password dialog
    // opens before the main window.
    void starten(const std::function<void(QWidget*)>& anmelden)
    {
        // The window is bound to the program p() gives at this moment, so a restart has to call
        // neuerProgrammstart first.
        w = std::make_unique<frmStart>(p());
        bool gestartet = false;
        // w->starten() returns after the password dialog is done, so its result is kept in
        // gestartet and checked separately from whether the dialog was seen.
        QVERIFY(ImFenster(u"frmPasswort"_s, anmelden, [&] { gestartet = w->starten(); }));
        QVERIFY(gestartet);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }
    void anmelden()
    {
        // A later login fills one password field and presses Command1(0); the first set-up fills
        // two and presses Command1(1).
        starten([](QWidget* dialog) {
            Tippen(kind<QLineEdit>(dialog, u"Text1(0)"_s), Passwort);
            Klicken(dialog, u"Command1(0)"_s);
        });
        QVERIFY(p().werte.Angemeldet);
    }
    // Closes the main window the way the user does; the program ends with the closing steps.
    void beenden()
    {
        QVERIFY(w->close());
        QVERIFY(p().beendet());
        // The window goes before the program it refers to is replaced by the next start.
        w.reset();
    }
    void neuerProgrammstart()
    {
        // The new program gets the same folder and the same scripted services, so queued answers
        // and recorded messages carry over. On a second restart it is constructed before the
        // assignment destroys its predecessor, whose window must already be gone.
        spaeter = std::make_unique<Programm>(t->ordner.path(), u"pultino"_s, t->fragen, t->welt, t->uhr);
        spaeter->setzeAusstieg([](int) {});
    }

    // Opens a report whose period is asked for at load, saves it as PDF and gives its text.
    QString berichtAlsPdf(const std::function<frmDruck*()>& oeffnen, const QDate& von, const QDate& bis,
                          const QString& name)
    {
        QPointer<frmDruck> fenster;
        // The preview asks for its period while it loads, so oeffnen returns after the date dialog
        // has been answered, and fenster is set by then.
        const bool zeitraum = ImFenster(
            u"frmDatumVonBis"_s,
            [&](QWidget* dialog) {
                kind<QDateEdit>(dialog, u"DTPicker1(0)"_s)->setDate(von);
                kind<QDateEdit>(dialog, u"DTPicker1(1)"_s)->setDate(bis);
                Klicken(dialog, u"btnOK"_s);
            },
            [&] { fenster = oeffnen(); });
        // The empty text makes the caller's search for report lines fail, which is how a missing
        // window shows up.
        if (!zeitraum || !fenster)
            return {};
        QAbstractButton* pdf = nullptr;
        // The button is found by its tooltip, not by an object name, so a change of that text
        // breaks the reports' tests. Without a match no file is written and the result holds no
        // report text.
        for (auto* knopf : fenster->findChildren<QToolButton*>()) {
            if (knopf->toolTip() == u"Als PDF speichern"_s)
                pdf = knopf;
        }
        const QString datei = m_platte.filePath(name);
        // The path has to be queued before the click, because the save dialog takes it from there.
        fragen().dateien = {datei};
        if (pdf)
            QTest::mouseClick(pdf, Qt::LeftButton);
        fenster->close();
        // One string with single blanks between words.
        return PdfText(datei, true).simplified();
    }
    // The preview a menu entry of the tree opens.
    frmDruck* ausMenue(const QString& eintrag)
    {
        teil<QAction>(eintrag)->trigger();
        // A preview closed earlier may still be a child of the main window until its deletion is
        // processed. Children are listed in the order they were added, so the last one is the new
        // one.
        const QList<frmDruck*> fenster = w->findChildren<frmDruck*>();
        return fenster.isEmpty() ? nullptr : fenster.last();
    }

private slots:
    void initTestCase()
    {
        // Menus appear at once instead of being animated, since rechtsKlick asks for their
        // visibility straight after opening them.
        QApplication::setEffectEnabled(Qt::UI_AnimateMenu, false);
        // The database is left unopened: the first login has to meet an untouched stick and do the
        // opening and the set-up itself.
        t = std::make_unique<TestProgramm>(false);
    }

    void cleanupTestCase()
    {
        // The order matters: the window refers to the running program, and the later program uses
        // the folder and services that belong to t.
        w.reset();
        spaeter.reset();
        t.reset();
    }

    // A new stick: the password twice, then the owner's data; the data are encrypted from now on.
    void ersteEinrichtung()
    {
        starten([](QWidget* dialog) {
            // Both fields get the same text. The button then opens the owner's form from inside
            // this step, which is why a second ImFenster is nested here.
            Tippen(kind<QLineEdit>(dialog, u"Text1(0)"_s), Passwort);
            Tippen(kind<QLineEdit>(dialog, u"Text1(1)"_s), Passwort);
            const bool besitzer = ImFenster(
                u"frmLizenzNehmer"_s,
                [](QWidget* form) {
                    Klicken(form, u"Option1(1)"_s);
                    // In the order of the fields Text1(0) to Text1(5): surname, first name,
                    // street, postcode, town, school.
                    const QStringList werte = {u"Brandes"_s, u"Katrin"_s,   u"Lindenweg 4"_s,
                                               u"44135"_s,   u"Dortmund"_s, u"Berufskolleg Nord"_s};
                    for (int i = 0; i < werte.size(); ++i)
                        Tippen(kind<QLineEdit>(form, SteuerelementName(u"Text1"_s, i)), werte.at(i));
                    // The recovery key is shown once the stick is encrypted; the owner keeps it.
                    Sobald<frmWiederherstellungsschluessel>(form->parent(), [](QWidget* fenster) {
                        kind<QCheckBox>(fenster, u"chkNotiert"_s)->setChecked(true);
                        Klicken(fenster, u"btnWeiter"_s);
                    });
                    // The watcher for the recovery key has to be armed before this click, which
                    // may not return until that window is closed. It hangs on the form's parent
                    // instead of the form, so it still works if the form is gone by then.
                    Klicken(form, u"btnSave"_s);
                },
                [&] { Klicken(dialog, u"Command1(1)"_s); });
            QVERIFY(besitzer);
        });
        QVERIFY(p().werte.Angemeldet);
        QCOMPARE(p().werte.BesitzerName, u"Brandes"_s);
        QCOMPARE(p().werte.BesitzerSchule, u"Berufskolleg Nord"_s);
        // From here on the file on the stick is encrypted, and the later starts have to unlock it
        // with the password.
        QVERIFY(db().verschluesselt());
        QCOMPARE(fragen().unerwartet, 0);
    }

    // A profession, then the class with a one-week plan of 16 lessons.
    void klasseMitPlan()
    {
        // mnuNeu(3) opens the pane for a profession, mnuNeu(0) for a class and mnuNeu(1) for a
        // student. The profession is saved now so that the import can refer to it later.
        teil<QAction>(u"mnuNeu(3)"_s)->trigger();
        Tippen(feld(1), u"Kaufleute für Büromanagement"_s);
        speichern();

        teil<QAction>(u"mnuNeu(0)"_s)->trigger();
        Tippen(feld(0), Klasse);
        teil<QDateEdit>(u"DTPicker1(0)"_s)->setDate(ErsterSchultag);
        teil<QDateEdit>(u"DTPicker1(1)"_s)->setDate(LetzterSchultag);
        drehen(28, 1); // one week
        drehen(0, 6);  // Monday
        drehen(1, 4);  // Tuesday
        drehen(3, 6);  // Thursday
        // The sum over one week: 6 + 4 + 6 = 16, shown with a decimal comma and two places.
        QCOMPARE(teil<QLabel>(u"lblStundenProWoche"_s)->text(), u"16,00"_s);
        speichern();

        const int klasse = id(Tabelle::Klasse, Klasse);
        QVERIFY(klasse > 0);
        Datensatz satz = db().oeffnen(u"SELECT * FROM t_Klasse WHERE ID = ?"_s, {klasse});
        // The plan is stored as one text with seven entries from Monday to Sunday, each closed by
        // a semicolon, with 0 for days without lessons.
        QCOMPARE(satz.wert(u"Periode"_s).toString(), u"6;4;0;6;0;0;0;"_s);
        QCOMPARE(satz.wert(u"ErsterSchultag"_s).toDateTime().date(), ErsterSchultag);
        QCOMPARE(satz.wert(u"LetzterSchultag"_s).toDateTime().date(), LetzterSchultag);
        QVERIFY(knoten({u"Klasse"_s, Klasse}));
    }

    // Two students typed into the student pane; the first names a new company.
    void schuelerEintippen()
    {
        const QList<QStringList> schueler = {{u"Albers"_s, u"Jana"_s, u"w"_s},
                                             {u"Brück"_s, u"Tim"_s, u"m"_s}};
        for (const QStringList& s : schueler) {
            teil<QAction>(u"mnuNeu(1)"_s)->trigger();
            // The pane is expected to propose the class and its first and last school day. The
            // test does not set them, so the students' membership in the class rests on these
            // defaults.
            QCOMPARE(teil<QComboBox>(u"cmbDaten(0)"_s)->currentText(), Klasse);
            QCOMPARE(teil<QDateEdit>(u"DTPicker1(2)"_s)->date(), ErsterSchultag);
            QCOMPARE(teil<QDateEdit>(u"DTPicker1(3)"_s)->date(), LetzterSchultag);
            // The company does not exist at the first student and is created by that save. The
            // second student names it again and must reuse the record, hence the count of 1 below.
            teil<QComboBox>(u"cmbDaten(1)"_s)->setEditText(u"Autohaus Lenz"_s);
            Tippen(feld(3), s.at(0));
            Tippen(feld(4), s.at(1));
            Tippen(feld(13), s.at(2));
            speichern();
        }
        QCOMPARE(anzahl(u"SELECT COUNT(*) FROM t_Betrieb"_s), 1);
        QCOMPARE(kinder({u"Klasse"_s, Klasse}), (QStringList{u"Albers, Jana"_s, u"Brück, Tim"_s}));
        QCOMPARE(kinder({u"Betrieb"_s, u"Autohaus Lenz"_s}),
                 (QStringList{u"Albers, Jana"_s, u"Brück, Tim"_s}));
    }

    // Two more students from the school office's file, through its mapping file.
    void schuelerImportieren()
    {
        const QString csv = t->ordner.filePath(u"ImportExport/HBF11.csv"_s);
        QFile datei(csv);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        // The first row names the columns and the mapping file refers to them. Class and one
        // company already exist under these names, while Stadtwerke Ost is new.
        datei.write(u"Nachname;Rufname;Geschlecht;Klasse;Betrieb;Eintritt;Austritt\r\n"
                    u"Celik;Deniz;m;HBF 11;Stadtwerke Ost;24.08.2026;09.07.2027\r\n"
                    u"Dorn;Eva;w;HBF 11;Autohaus Lenz;24.08.2026;09.07.2027\r\n"_s.toUtf8());
        // Closing writes out what is still buffered; the program reads the file through its own
        // handle afterwards.
        datei.close();
        QFile zuordnung(t->ordner.filePath(u"ImportExport/Schulbuero.INI"_s));
        QVERIFY(zuordnung.open(QIODevice::WriteOnly));
        // Left of the equals sign stands the program's field, right of it the column of the file.
        // A value in single quotes is a fixed text for each row: the file has no column for the
        // profession.
        zuordnung.write(
            u"[Schulbuero]\r\nName=Nachname\r\nVorname=Rufname\r\nMW=Geschlecht\r\nKlasse=Klasse\r\n"
            u"Betrieb=Betrieb\r\nBeruf='Kaufleute für Büromanagement'\r\n"
            u"DatumVon=Eintritt\r\nDatumBis=Austritt\r\n"_s.toUtf8());
        zuordnung.close();

        fragen().dateien = {csv};
        fragen().meldungen.clear();
        const bool gesehen = ImFenster(
            u"frmImport"_s,
            [](QWidget* form) {
                auto* fremd = kind<QComboBox>(form, u"cmbFremdSystem"_s);
                fremd->setCurrentIndex(fremd->findText(u"Schulbuero"_s));
                // A missing entry gives -1, and the first entry does not count either; the mapping
                // file must show up further down the list under its base name.
                QVERIFY(fremd->currentIndex() > 0);
                Klicken(form, u"btnSuchen"_s);
                Klicken(form, u"btnSave"_s);
            },
            [&] { teil<QAction>(u"mnuImport"_s)->trigger(); });
        QVERIFY(gesehen);
        QVERIFY2(fragen().letzterText().startsWith(u"Daten wurden erfolgreich importiert!\n\nNeu: "_s),
                 qPrintable(fragen().letzterText()));

        // Two typed and two imported students make 4. Class and profession stay at 1 because the
        // import finds them by name, and the companies rise from 1 to 2 through Stadtwerke Ost.
        QCOMPARE(anzahl(u"SELECT COUNT(*) FROM t_Schüler"_s), 4);
        QCOMPARE(anzahl(u"SELECT COUNT(*) FROM t_Klasse"_s), 1);
        QCOMPARE(anzahl(u"SELECT COUNT(*) FROM t_Beruf"_s), 1);
        QCOMPARE(anzahl(u"SELECT COUNT(*) FROM t_Betrieb"_s), 2);
        QCOMPARE(kinder({u"Betrieb"_s, u"Autohaus Lenz"_s}),
                 (QStringList{u"Albers, Jana"_s, u"Brück, Tim"_s, u"Dorn, Eva"_s}));
        // Imported students belong to their class like typed ones: under its node and in its register.
        QCOMPARE(kinder({u"Klasse"_s, Klasse}),
                 (QStringList{u"Albers, Jana"_s, u"Brück, Tim"_s, u"Celik, Deniz"_s, u"Dorn, Eva"_s}));
    }

    // The autumn holidays for the whole school, and a staff meeting that shortens one day of the class.
    void kalender()
    {
        auto tagKlicken = [](QWidget* kalender, const QDate& tag, Qt::KeyboardModifiers tasten = {}) {
            // The day cells are numbered from the calendar's first day as 0. Counted from 1
            // January 2026, 12 October is cell 284 and 5 November cell 308.
            const qint64 index = qobject_cast<frmKalender*>(kalender)->KalenderStart().daysTo(tag);
            auto* zelle = kind<QWidget>(kalender, SteuerelementName(u"lblTag"_s, int(index)));
            QTest::mouseClick(zelle, Qt::LeftButton, tasten, zelle->rect().center());
        };
        auto eintragen = [&](const QDate& von, const QDate& bis,
                             const std::function<void(QWidget*)>& ausfuellen) {
            // Captures by copy, because the returned step runs after this call has ended and its
            // parameters are gone.
            return [=](QWidget* kalender) {
                QCOMPARE(qobject_cast<frmKalender*>(kalender)->KalenderStart(), QDate(2026, 1, 1));
                tagKlicken(kalender, von);
                // The first click picks the start, and a click with Shift extends the selection to
                // the end. For a single day the second click is left out.
                if (bis != von)
                    tagKlicken(kalender, bis, Qt::ShiftModifier);
                QVERIFY(ImFenster(u"frmEvent"_s, ausfuellen, [&] { Klicken(kalender, u"btnSave"_s); }));
                Klicken(kalender, u"btnEnde"_s);
            };
        };

        const bool ferien =
            ImFenster(u"frmKalender"_s,
                      eintragen(HerbstferienVon, HerbstferienBis,
                                [](QWidget* ereignis) {
                                    Tippen(kind<QLineEdit>(ereignis, u"Text1(0)"_s), u"Herbstferien"_s);
                                    Klicken(ereignis, u"btnSave"_s);
                                }),
                      [&] { teil<QAction>(u"mnuEinst(0)"_s)->trigger(); });
        QVERIFY(ferien);

        auto klasseWaehlen = [](QWidget* auswahl) {
            auto* liste = kind<QListWidget>(auswahl, u"List1"_s);
            const auto treffer = liste->findItems(Klasse, Qt::MatchExactly);
            QCOMPARE(treffer.size(), 1);
            liste->setCurrentItem(treffer.first());
            Klicken(auswahl, u"btnSave"_s);
        };
        auto versammlung = eintragen(Betriebsversammlung, Betriebsversammlung, [](QWidget* ereignis) {
            Tippen(kind<QLineEdit>(ereignis, u"Text1(0)"_s), u"Betriebsversammlung"_s);
            Tippen(kind<QLineEdit>(ereignis, u"txtMinuten(0)"_s), u"2"_s);
            // The amount just typed means lessons because this option is already set. The record
            // must then show an amount of 2 and the lesson mark 1.
            QVERIFY(kind<QRadioButton>(ereignis, u"optStunden(0)"_s)->isChecked());
            Klicken(ereignis, u"btnSave"_s);
        });
        // One menu entry leads to two windows in turn, so two watchers run side by side. Each acts
        // just on the window with its own name: the outer one on the class selection, the inner
        // one on the calendar.
        const bool klasse = ImFenster(u"frmSuchAuswahl"_s, klasseWaehlen, [&] {
            // The class is chosen before the calendar opens.
            QVERIFY(ImFenster(u"frmKalender"_s, versammlung,
                              [&] { teil<QAction>(u"mnuEinst(1)"_s)->trigger(); }));
        });
        QVERIFY(klasse);

        const int klassenID = id(Tabelle::Klasse, Klasse);
        // An event for the whole school is stored with class 0, the staff meeting with the ID of
        // its class. Both records are needed for the cancellation report later.
        Datensatz ferienSatz = db().oeffnen(u"SELECT * FROM t_Event WHERE KlassenID = 0"_s);
        QVERIFY(!ferienSatz.eof());
        QCOMPARE(db().FeldLesen(ferienSatz, u"Name"_s), u"Herbstferien"_s);
        QCOMPARE(ferienSatz.wert(u"DatumVon"_s).toDateTime().date(), HerbstferienVon);
        QCOMPARE(ferienSatz.wert(u"DatumBis"_s).toDateTime().date(), HerbstferienBis);
        Datensatz klassenSatz = db().oeffnen(u"SELECT * FROM t_Event WHERE KlassenID = ?"_s, {klassenID});
        QVERIFY(!klassenSatz.eof());
        QCOMPARE(db().FeldLesen(klassenSatz, u"Name"_s), u"Betriebsversammlung"_s);
        QCOMPARE(klassenSatz.wert(u"DatumVon"_s).toDateTime().date(), Betriebsversammlung);
        QCOMPARE(klassenSatz.wert(u"AnfAnzahl"_s).toDouble(), 2.0);
        QCOMPARE(klassenSatz.wert(u"AnfStd"_s).toInt(), 1);
        QCOMPARE(anzahl(u"SELECT COUNT(*) FROM t_Event"_s), 2);
        QCOMPARE(fragen().unerwartet, 0);
    }

    // Absences entered by right clicks into the class register's day cells.
    void fehlzeitenImKlassenbuch()
    {
        QMenu* menue = rechtsKlick(knoten({u"Klasse"_s, Klasse}));
        QVERIFY(menue);
        // The right click is there to make the class the current one. The menu itself is closed
        // again and its entry triggered directly.
        menue->hide();
        teil<QAction>(u"mnuKlassenBuch"_s)->trigger();
        QPointer<frmDruck> buch = w->findChild<frmDruck*>();
        QVERIFY(buch);
        QCOMPARE(buch->funktion(), u"Klassenbuch"_s);
        // KlassenbuchZelle works out positions without a zoom factor, so the clicks hit the right
        // cells just at 100%.
        ZoomSetzen(buch, u"100%"_s);
        kind<QDateEdit>(buch, u"DTPicker1"_s)->setDate(RegisterStart);
        // Redraws for the new date before the columns and rows are read, so that the calculated
        // positions belong to the picture that is clicked.
        buch->NeuZeichnen();
        // The cast to a reference throws if the preview is in another mode, so the rest works on a
        // real register.
        auto& vorschau = dynamic_cast<KlassenbuchVorschau&>(buch->modus());
        QCOMPARE(vorschau.buch().SpaltenDatum().value(0), RegisterStart);
        QStringList zeilen;
        for (const BuchSchueler& s : vorschau.buch().schueler())
            zeilen << s.Text;
        QCOMPARE(zeilen,
                 (QStringList{u"Albers, Jana"_s, u"Brück, Tim"_s, u"Celik, Deniz"_s, u"Dorn, Eva"_s}));

        for (const Eintrag& e : Eintraege()) {
            // Students and days count from 1, as KlassenbuchZelle expects. indexOf gives -1 for a
            // missing entry, which becomes 0 and is caught by the check below before a wrong cell
            // is clicked. Brück, Tim has index 1 and so row 2.
            const int zeile = int(zeilen.indexOf(e.schueler)) + 1;
            const int spalte = int(vorschau.buch().SpaltenDatum().indexOf(e.tag)) + 1;
            QVERIFY2(zeile > 0 && spalte > 0, qPrintable(e.schueler + e.tag.toString(u" dd.MM."_s)));
            const bool gesehen = ImFenster(
                u"frmFehlZeit"_s, [&](QWidget* dialog) { FehlzeitAusfuellen(dialog, e); },
                [&] {
                    QTest::mouseClick(kind<QWidget>(buch, u"picDruck"_s), Qt::RightButton, {},
                                      KlassenbuchZelle(*buch, vorschau.buch(), zeile, spalte));
                });
            QVERIFY2(gesehen, qPrintable(e.schueler));
        }
        buch->close();
        // The window is deleted through the event loop some time after closing, so the test waits
        // until the QPointer has turned null.
        QTRY_VERIFY(!buch);

        QCOMPARE(anzahl(u"SELECT COUNT(*) FROM t_Gefehlt"_s), int(Eintraege().size()));
        for (const Eintrag& e : Eintraege()) {
            // Takes the text before the first comma as surname and the rest as first name: "Dorn,
            // Eva" becomes Dorn and Eva.
            const int schueler =
                schuelerID(e.schueler.section(u", "_s, 0, 0), e.schueler.section(u", "_s, 1));
            Datensatz satz = db().oeffnen(u"SELECT * FROM t_Gefehlt WHERE SchülerID = ? AND Datum = ?"_s,
                                          {schueler, e.tag});
            QVERIFY2(!satz.eof(), qPrintable(e.schueler));
            QCOMPARE(satz.wert(u"Gefehlt"_s).toInt() != 0, e.ganzerTag);
            QCOMPARE(satz.wert(u"AnfAnzahl"_s).toDouble(), e.spaeter);
            QCOMPARE(satz.wert(u"EndAnzahl"_s).toDouble(), e.frueher);
            // One mark is enough for an excused absence, whereas an unexcused one needs both
            // columns at 0.
            QCOMPARE(satz.wert(u"AnfEntschuldigt"_s).toInt() != 0 ||
                         satz.wert(u"EndEntschuldigt"_s).toInt() != 0,
                     e.entschuldigt);
        }
        QCOMPARE(fragen().unerwartet, 0);
    }

    // One letter per student of the class from a text template.
    void serienbrief()
    {
        const QString vorlage = t->ordner.filePath(u"Vorlagen/Elternbrief.txt"_s);
        QFile datei(vorlage);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        // A placeholder runs from ## to the next #, and the blanks inside belong to its width.
        datei.write("Liebe Eltern von ##Vorname   # ##Name      #, am ##Tag      # ist Elternsprechtag.");
        datei.close();
        fragen().dateien = {vorlage};
        fragen().meldungen.clear();
        // The single answer goes to the first message that appears, which has to be the question
        // about the number of letters. The closing message finds the queue empty and gets its OK
        // by default.
        fragen().antworten = {Rueckfragen::Antwort::Ja};
        const bool gesehen = ImFenster(
            u"frmSerienBrief"_s,
            [](QWidget* form) {
                Klicken(form, u"btnSuchen"_s);
                // Row 0 is not looked at; the placeholders fill rows 1 to 3 in the order in which
                // the template uses them.
                QCOMPARE(kind<QLabel>(form, u"Label1(1)"_s)->text(), u"Vorname"_s);
                QCOMPARE(kind<QLabel>(form, u"Label1(2)"_s)->text(), u"Name"_s);
                QCOMPARE(kind<QLabel>(form, u"Label1(3)"_s)->text(), u"Tag"_s);
                // The fields from the menu of each row's label.
                for (const auto& [zeile, eintrag] : {std::pair{1, 2}, std::pair{2, 1}}) {
                    // The request on the label tells the form which row the next field belongs to;
                    // the menu is then closed and the entry triggered directly. Row 1 (Vorname)
                    // gets entry 2, and row 2 (Name) gets entry 1.
                    emit kind<QLabel>(form, SteuerelementName(u"Label1"_s, zeile))
                        ->customContextMenuRequested({1, 1});
                    kind<QMenu>(form, u"FeldNamen"_s)->close();
                    kind<QAction>(form, SteuerelementName(u"mnuFeld"_s, eintrag))->trigger();
                }
                // The third row is not tied to a database field: its text is typed and is the same
                // in all letters.
                Tippen(kind<QLineEdit>(form, u"Text1(3)"_s), u"26.11.2026"_s);
                QVERIFY(ImFenster(
                    u"frmSuchAuswahl"_s,
                    [](QWidget* auswahl) {
                        auto* liste = kind<QListWidget>(auswahl, u"List1"_s);
                        liste->setCurrentItem(liste->findItems(Klasse, Qt::MatchExactly).value(0));
                        Klicken(auswahl, u"btnSave"_s);
                    },
                    [&] { kind<QAction>(form, u"mnu(2)"_s)->trigger(); }));
                QCOMPARE(kind<QLabel>(form, u"lblTitel"_s)->text(), u"Schüler einer Klasse"_s);
                Klicken(form, u"btnSave"_s);
            },
            [&] { teil<QAction>(u"mnuSerienbrief"_s)->trigger(); });
        QVERIFY(gesehen);
        QCOMPARE(fragen().meldungen.value(0).text, u"Sollen die 4 Serienbriefe erstellt werden?"_s);
        QCOMPARE(fragen().letzterText(), u"Serienbriefe wurden erstellt!"_s);
        QFile brief(t->ordner.filePath(u"Briefe/ElternbriefAlbers Jana.txt"_s));
        QVERIFY(brief.open(QIODevice::ReadOnly));
        // The blank before the comma is what remains of the name's padding after simplified() has
        // folded the runs of blanks.
        QCOMPARE(QString::fromLatin1(brief.readAll()).simplified(),
                 u"Liebe Eltern von Jana Albers , am 26.11.2026 ist Elternsprechtag."_s);
        // The ? asks for at least one more character after "Elternbrief", so a file with the
        // template's own name would not be counted as a letter.
        const QStringList briefe =
            QDir(t->ordner.filePath(u"Briefe"_s)).entryList({u"Elternbrief?*.txt"_s}, QDir::Files);
        QCOMPARE(briefe.size(), 4);
        QVERIFY(QDir(t->ordner.filePath(u"Vorlagen"_s))
                    .entryList({u"Elternbrief?*.txt"_s}, QDir::Files)
                    .isEmpty());
    }

    // The class's students as a file for the school office.
    void export_()
    {
        const QString ziel = t->ordner.filePath(u"ImportExport/HBF11_aus.csv"_s);
        fragen().dateien = {ziel};
        fragen().meldungen.clear();
        auto exportieren = [](QWidget* form) {
            Klicken(form, u"btnSuchen"_s);
            // Unticks the boxes from Check1(3) on until an index has no box. findChild is used on
            // purpose: kind would report the missing box that ends this loop as a failure.
            for (int i = 3; auto* haken = form->findChild<QCheckBox*>(SteuerelementName(u"Check1"_s, i)); ++i)
                haken->setChecked(false);
            Klicken(form, u"btnSave"_s);
            Klicken(form, u"btnEnde"_s);
        };
        const bool gesehen = ImFenster(
            u"frmSchülerAuswahl"_s,
            [](QWidget* auswahl) {
                auto* klassen = kind<QComboBox>(auswahl, u"Combo1(0)"_s);
                klassen->setCurrentIndex(klassen->findText(Klasse));
                Klicken(auswahl, u"btnSave"_s);
            },
            [&] {
                // As with the staff meeting, a single trigger brings up both windows, and each
                // watcher waits for its own name.
                QVERIFY(ImFenster(u"frmExport"_s, exportieren,
                                  [&] { teil<QAction>(u"mnuExport"_s)->trigger(); }));
            });
        QVERIFY(gesehen);
        QCOMPARE(fragen().letzterText(), u"Es wurden 4 Zeilen exportiert"_s);
        QFile datei(ziel);
        QVERIFY(datei.open(QIODevice::ReadOnly));
        const QStringList zeilen = QString::fromUtf8(datei.readAll()).split(u"\r\n"_s, Qt::SkipEmptyParts);
        // One heading and four students. Each field, the last one included, is followed by a
        // semicolon and a blank, which is why the expected lines end that way.
        QCOMPARE(zeilen.size(), 5);
        QCOMPARE(zeilen.first(), u"Name; Vorname; "_s);
        for (const QString& zeile : {u"Albers; Jana; "_s, u"Celik; Deniz; "_s, u"Dorn; Eva; "_s})
            QVERIFY2(zeilen.contains(zeile), qPrintable(zeile));
    }

    // A change in the student pane, taken back from the menu.
    void rueckgaengig()
    {
        baum()->setCurrentItem(knoten({u"Schüler"_s, u"Celik, Deniz"_s}));
        const int celik = schuelerID(u"Celik"_s, u"Deniz"_s);
        QCOMPARE(feld(3)->text(), u"Celik"_s);
        // Tippen adds to what the field already holds, so the stored town is checked by its
        // ending.
        Tippen(feld(19), u"Unna"_s);
        speichern();
        Datensatz satz = db().oeffnen(u"SELECT * FROM t_Schüler WHERE ID = ?"_s, {celik});
        QVERIFY(db().FeldLesen(satz, u"Ort"_s).endsWith(u"Unna"_s));
        auto* undo = teil<QAction>(u"mnuUndo"_s);
        QVERIFY(undo->isEnabled());
        QCOMPARE(undo->text(), u"Rückgängig: Schüler Änderung"_s);
        undo->trigger();
        // The record is read again, because the first query shows the state before the undo.
        satz = db().oeffnen(u"SELECT * FROM t_Schüler WHERE ID = ?"_s, {celik});
        QVERIFY(!db().FeldLesen(satz, u"Ort"_s).contains(u"Unna"_s));
        // The undo must take back the town and nothing else: the name and the place under the
        // class are still there.
        QCOMPARE(db().FeldLesen(satz, u"Name"_s), u"Celik"_s);
        QVERIFY(knoten({u"Klasse"_s, Klasse, u"Celik, Deniz"_s}));
    }

    // A backup to the hard disk; a student deleted by mistake afterwards; the restore after the
    // next start brings the backed-up state back.
    void sicherungNeustartRekonstruktion()
    {
        // Lies outside the stick's folder, so the restore cannot draw on anything the stick itself
        // still holds.
        const QString sicherung = m_platte.filePath(u"IAS20261213.DAS"_s);
        fragen().dateien = {sicherung};
        QVERIFY(ImFenster(
            u"frmDatenSicherung"_s,
            [](QWidget* form) {
                // In this window Command1 makes the backup and Command2 restores one; both take
                // the file from the queue.
                Klicken(form, u"Command1"_s);
                Klicken(form, u"btnEnde"_s);
            },
            [&] { teil<QAction>(u"mnuDatenSicherung"_s)->trigger(); }));
        QVERIFY(QFileInfo(sicherung).size() > 0);

        baum()->setCurrentItem(knoten({u"Schüler"_s, u"Dorn, Eva"_s}));
        QCOMPARE(feld(3)->text(), u"Dorn"_s);
        teil<QToolButton>(u"btnDelete"_s)->click();
        // 0 stands for no record: the student is gone after the backup was written.
        QCOMPARE(schuelerID(u"Dorn"_s, u"Eva"_s), 0);

        beenden();
        neuerProgrammstart();
        anmelden();
        // The deletion has survived the restart, so her later return can come just from the
        // backup.
        QVERIFY(!knoten({u"Schüler"_s, u"Dorn, Eva"_s}));

        fragen().dateien = {sicherung};
        // The restore asks before it overwrites the data; without this queued Yes the question
        // would be answered with Cancel.
        fragen().antworten = {Rueckfragen::Antwort::Ja};
        fragen().meldungen.clear();
        QVERIFY(ImFenster(
            u"frmDatenSicherung"_s, [](QWidget* form) { Klicken(form, u"Command2"_s); },
            [&] { teil<QAction>(u"mnuDatenrekonstruktion"_s)->trigger(); }));
        QCOMPARE(fragen().letzterText(),
                 u"Daten wurden erfolgreich rekonstruiert! Bitte starten Sie das Programm neu..."_s);
        QVERIFY(p().beendet());
        // The restore ends the program by itself, so beenden() is not used here. The window
        // disappears through the event loop, and the test waits for that before it drops the
        // window.
        QTRY_VERIFY(!w->isVisible());
        w.reset();

        // The restored data are read by a fresh program. The counts must equal those before the
        // deletion: 4 students, 5 absences and 2 events.
        neuerProgrammstart();
        anmelden();
        QVERIFY(knoten({u"Klasse"_s, Klasse, u"Dorn, Eva"_s}));
        QCOMPARE(anzahl(u"SELECT COUNT(*) FROM t_Schüler"_s), 4);
        QCOMPARE(anzahl(u"SELECT COUNT(*) FROM t_Gefehlt"_s), int(Eintraege().size()));
        QCOMPARE(anzahl(u"SELECT COUNT(*) FROM t_Event"_s), 2);
        QCOMPARE(p().werte.BesitzerName, u"Brandes"_s);
    }

    // After the restore every number of the three reports follows from the absences entered.
    void berichte()
    {
        // The fixed clock says 13 December 2026, so the evaluation ends on that day whenever the
        // test runs.
        const QDate heute = t->uhr.heute();
        const int klasse = id(Tabelle::Klasse, Klasse);
        Programmwerte& werte = p().werte;

        // The class's menu in the tree chooses the class for its evaluation and its cancellations.
        QMenu* menue = rechtsKlick(knoten({u"Klasse"_s, Klasse}));
        QVERIFY(menue);
        menue->hide();
        // The reports take their subject from these values and not from the menu entry, so a wrong
        // choice would be printed without an error.
        QCOMPARE(werte.AuswertungsArt, Auswertungsart::Klasse);
        QCOMPARE(werte.AuswertungsID, klasse);
        QCOMPARE(werte.AktuelleKlassenID, klasse);

        // The evaluation of the class from its first school day until today.
        const QString auswertung =
            berichtAlsPdf([&] { return ausMenue(u"mnuAusw"_s); }, ErsterSchultag, heute, u"Auswertung.pdf"_s);
        QVERIFY2(auswertung.contains(u"Klasse: HBF 11 Fehlzeitenauswertung"_s), qPrintable(auswertung));
        QVERIFY(auswertung.contains(u"Auswertungszeitraum: 24.08.2026 - 13.12.2026"_s));
        for (const QString& schueler :
             {u"Albers, Jana"_s, u"Brück, Tim"_s, u"Celik, Deniz"_s, u"Dorn, Eva"_s}) {
            // Worked through for Brück, Tim: one unexcused late arrival of 30 minutes gives "30 30
            // 0 1 1 1 1 1", as 0.5 hours and 0.67 lessons both round to 1. Albers, Jana has 270 +
            // 90 = 360 excused minutes and gives "360 0 360 6 0 8 0 0".
            double gesamt = 0;
            double unentschuldigt = 0;
            int verspaetet = 0;
            for (const Eintrag& e : Eintraege()) {
                if (e.schueler != schueler)
                    continue;
                gesamt += Minuten(e);
                if (!e.entschuldigt) {
                    unentschuldigt += Minuten(e);
                    // Late arrivals with the reasons "unentschuldigt" and "Verspätung" count.
                    verspaetet += e.spaeter > 0 ? 1 : 0;
                }
            }
            // The order of the columns: minutes in total, unexcused and excused, then hours in
            // total and unexcused, lessons in total and unexcused, and the number of late
            // arrivals.
            const QString zeile = QStringList{schueler,
                                              Ganz(gesamt),
                                              Ganz(unentschuldigt),
                                              Ganz(gesamt - unentschuldigt),
                                              Ganz(gesamt / 60),
                                              Ganz(unentschuldigt / 60),
                                              Ganz(gesamt / 45),
                                              Ganz(unentschuldigt / 45),
                                              QString::number(verspaetet)}
                                      .join(u' ');
            QVERIFY2(auswertung.contains(zeile), qPrintable(zeile + u"\n"_s + auswertung));
        }

        // The listing of each student over the same period, one line per absence.
        for (const QString& schueler : {u"Albers, Jana"_s, u"Brück, Tim"_s}) {
            // The right click on the student's node under the class makes that student the subject
            // of the listing, which the next check confirms.
            QMenu* schuelerMenue = rechtsKlick(knoten({u"Klasse"_s, Klasse, schueler}));
            QVERIFY(schuelerMenue);
            schuelerMenue->hide();
            QCOMPARE(werte.AktuellerSchuelerID,
                     schuelerID(schueler.section(u", "_s, 0, 0), schueler.section(u", "_s, 1)));
            const QString auflistung = berichtAlsPdf([&] { return ausMenue(u"mnuFehlzeitenAuflistung"_s); },
                                                     ErsterSchultag, heute, u"Auflistung.pdf"_s);
            QVERIFY2(auflistung.contains(u"Fehlzeitenauflistung 24.08.2026 - 13.12.2026"_s),
                     qPrintable(auflistung));
            QVERIFY(auflistung.contains(u"Name: "_s + schueler));
            int unentschuldigt = 0;
            for (const Eintrag& e : Eintraege()) {
                if (e.schueler != schueler)
                    continue;
                // For 5 November this becomes "Datum: 05.11.2026 90 Minuten entspricht 2
                // Unterrichtstunden".
                const QString zeile = u"Datum: "_s + e.tag.toString(u"dd.MM.yyyy"_s) + u' ' +
                                      Ganz(Minuten(e)) + u" Minuten entspricht "_s + Ganz(Minuten(e) / 45) +
                                      u" Unterrichtstunden"_s;
                QVERIFY2(auflistung.contains(zeile), qPrintable(zeile + u"\n"_s + auflistung));
                unentschuldigt += e.entschuldigt ? 0 : 1;
            }
            // The first section follows the company line at once: a company without a phone
            // number shows none.
            const QString abschnitt = unentschuldigt > 0
                                          ? QString::number(unentschuldigt) + u" unentschuldigte Fehlzeiten"_s
                                          : u"Attestierte Fehlzeiten"_s;
            QVERIFY2(auflistung.contains(u"Betrieb: Autohaus Lenz Tel: "_s + abschnitt),
                     qPrintable(auflistung));
            // The number of unexcused absences can stand for the number of late arrivals because
            // of the data: of the two students listed, just Brück has one, and it is a late
            // arrival. An unexcused whole day for either of them would need a count of its own.
            if (unentschuldigt > 0)
                QVERIFY(auflistung.contains(u"Davon unentschuldigt verspätet insgesamt "_s +
                                            QString::number(unentschuldigt) + u" mal"_s));
        }

        // The cancellations of October and November: the staff meeting, and the holidays as free days.
        const QDate von(2026, 10, 1);
        const QDate bis(2026, 11, 30);
        const QString ausfall = berichtAlsPdf([&] { return ausMenue(u"mnuUnterrichtsAusfall"_s); }, von, bis,
                                              u"Unterrichtsausfall.pdf"_s);
        // For October and November the plan gives 38 + 70 = 108 lessons, so geplant is 4860
        // minutes. The holidays are already left out of it and are counted in freieTage, which
        // comes to 6.
        int geplant = 0;
        int freieTage = 0;
        for (QDate tag = von; tag <= bis; tag = tag.addDays(1)) {
            geplant += PlanStunden(tag) * 45;
            // The weekday has to be tested as well, since PlanStunden also gives 0 for days on
            // which the class has no lessons at all.
            const bool unterrichtstag = tag.dayOfWeek() == Qt::Monday || tag.dayOfWeek() == Qt::Tuesday ||
                                        tag.dayOfWeek() == Qt::Thursday;
            freieTage += unterrichtstag && PlanStunden(tag) == 0 ? 1 : 0;
        }
        // (6 - 4) * 45 = 90 minutes, so 4770 of the 4860 took place: 106 of 108 lessons, or 98.1 %
        // held and 1.9 % cancelled.
        const int ausgefallen =
            (PlanStunden(Betriebsversammlung) - GehalteneStunden(Betriebsversammlung)) * 45;
        const int gehalten = geplant - ausgefallen;
        const QLocale ort;
        // Uses the default locale, so the decimal sign in the expected lines follows the system's
        // setting like the date above.
        auto zehntel = [&](double wert) { return ort.toString(wert, 'f', 1); };
        const QStringList erwartet = {
            u"Unterrichtsausfälle für die Klasse: HBF 11 vom 01.10.2026 bis 30.11.2026"_s,
            ort.toString(Betriebsversammlung, QLocale::ShortFormat) + u" / "_s +
                QString::number(ausgefallen) + u" Betriebsversammlung"_s,
            u"Wochentage Montag: 6; Dienstag: 4; Donnerstag: 6;"_s,
            u"Stattgefunden "_s + QString::number(gehalten) + u" Min von "_s + QString::number(geplant) +
                u" Min. Ausgefallen: "_s + QString::number(ausgefallen) + u" Min."_s,
            u"Stattgefunden "_s + zehntel(gehalten / 45.0) + u" Std von "_s + zehntel(geplant / 45.0) +
                u" Std. Ausgefallen: "_s + zehntel(ausgefallen / 45.0) + u" Std."_s,
            u"Stattgefunden "_s + zehntel(100.0 * gehalten / geplant) + u" % von 100 %. Ausgefallen: "_s +
                zehntel(100.0 * ausgefallen / geplant) + u" %."_s,
            u"Generelle freie Tage, die in die Unterrichtszeit fallen: "_s + QString::number(freieTage),
        };
        for (const QString& zeile : erwartet)
            QVERIFY2(ausfall.contains(zeile), qPrintable(zeile + u"\n"_s + ausfall));
        // The tests clear the messages but not this counter, and the restarts keep the same
        // fragen(). A value of 0 at the end therefore speaks for the whole walk, not just for the
        // reports.
        QCOMPARE(fragen().unerwartet, 0);
    }
};
// Enters the class in the registry at program start, which is how main finds it by name.
PULTINO_TEST(SchuljahrTest)

#include "tst_schuljahr.moc"
