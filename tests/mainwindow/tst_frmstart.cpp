/*
 * Tests the main window from start to close, first against a fixture and finally through
 * Programmstart with real Qt dialogs. Fenster bundles a TestProgramm with a frmStart; a test calls
 * starten() on it, adds zeigen() where exposure, focus or layout matters, and then reads controls
 * by object name. Messages, help calls and opened addresses are recorded in t.fragen and t.welt,
 * so nothing blocks there. Closing also closes the database, so tests that look at the log
 * afterwards have to open it again.
 */
#include "absence/frmbirthday.h"
#include "app/start_gui.h"
#include "basis/helfer.h"
#include "basis/hersteller.h"
#include "dialogs/twips_gui.h"
#include "domain/anmeldung.h"
#include "domain/einstellungen.h"
#include "domain/stick.h"
#include "hauptfenster.h"
#include "mainwindow/frmstart.h"
#include "store/anpassung.h"
#include "store/kodierung.h"
#include "store/tabellen.h"
#include "testprogramm.h"
#include "testregistry.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <memory>

using namespace Qt::StringLiterals;

// Lets the answer travel as a column type in the data table of schliessenFragtBeiAenderungen.
Q_DECLARE_METATYPE(Rueckfragen::Antwort)

namespace {

// A started main window on a fresh stick; the window opens the database itself.
struct Fenster
{
    // Both ini keys are written before the window is built, so that its start finds them. Calling
    // starten() is left to the test, which checks the result and may prepare more beforehand.
    explicit Fenster(const QString& ew = u"0"_s, const QString& daten = {}) : t(false)
    {
        t.programm.IniSchreiben(Ini::EW, ew);
        t.programm.IniSchreiben(Ini::Daten, daten);
        w = std::make_unique<frmStart>(t.programm, OhneAnmeldeDialog);
    }

    template <class T> T* teil(const QString& name) const
    {
        T* gefunden = w->findChild<T*>(name);
        // A wrong name returns null, and most callers dereference the result directly. The warning
        // then names the control before the test crashes.
        if (!gefunden)
            qWarning("no control %s", qPrintable(name));
        return gefunden;
    }
    QAction* aktion(const QString& name) const { return teil<QAction>(name); }
    QToolButton* knopf(const QString& name) const { return teil<QToolButton>(name); }
    int anzahl(const QString& sql) { return t.db().wert(sql).toInt(); }
    void zeigen()
    {
        w->show();
        // A failing QVERIFY leaves just this helper: the test is recorded as failed, but its next
        // lines still run.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }

    // Members are destroyed in reverse order, so the window must stay declared after the
    // TestProgramm whose programm it was given.
    TestProgramm t;
    std::unique_ptr<frmStart> w;
};

// What the main window and the greeting windows go through, in order: the main window's
// activation and paintings, the greetings being shown.
struct Ereignisfolge : QObject
{
    explicit Ereignisfolge(QWidget* hauptfenster) : m_hauptfenster(hauptfenster)
    {
        // A filter on the application also sees windows that do not exist yet, which is needed
        // because the greetings are created later. Qt drops the filter when this object is
        // destroyed.
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        // ActivationChange arrives on gaining and on losing activation; the check of
        // isActiveWindow keeps the gain alone.
        if (objekt == m_hauptfenster && ereignis->type() == QEvent::ActivationChange &&
            m_hauptfenster->isActiveWindow())
            texte.append(u"aktiviert"_s);
        else if (objekt == m_hauptfenster && ereignis->type() == QEvent::Paint)
            texte.append(u"gemalt"_s);
        else if (qobject_cast<frmBirthDay*>(objekt) && ereignis->type() == QEvent::Show)
            texte.append(u"Gruß"_s);
        // Returning false passes the event on, so recording does not change the behaviour under
        // test.
        return false;
    }

    QStringList texte;

private:
    QWidget* m_hauptfenster;
};

int klasseAnlegen(Datenbank& db, const QString& name)
{
    // The row is written past the window and the log. A test that wants the overview or the undo
    // entry to react has to trigger a refresh or call LogNeu with the returned ID.
    const int id = db.NaechsteID(Tabelle::Klasse);
    db.execute(u"INSERT INTO t_Klasse (ID, Name) VALUES (?, ?)"_s, {id, db.FeldKodieren(name)});
    return id;
}

} // namespace

// Pins the wording for the indexes 0 to 5: class, student, company, profession, subject, teacher.
// The count selects the form: 0 gives the request to create one, 1 a singular sentence, 2 the word
// "zwei", and from 3 on digits.
class UebersichtTextTest : public QObject
{
    Q_OBJECT
private slots:
    void texte_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<QString>("text");
        QTest::newRow("keine Klasse") << 0 << 0
                                      << u"Es sind noch keine Klassen angelegt.\n"
                                         u"Bitte zu Beginn mindestens eine neue Klasse anlegen."_s;
        // Students are the exception among the zero texts, as the second line with the request is
        // absent.
        QTest::newRow("keine Schüler: nur eine Zeile") << 1 << 0 << u"Es sind noch keine Schüler angelegt."_s;
        QTest::newRow("kein Betrieb") << 2 << 0
                                      << u"Es sind noch keine Betriebe angelegt.\n"
                                         u"Bitte zu Beginn mindestens einen neuen Betrieb anlegen."_s;
        QTest::newRow("kein Beruf") << 3 << 0
                                    << u"Es sind noch keine Berufe angelegt.\n"
                                       u"Bitte zu Beginn mindestens einen neuen Beruf anlegen."_s;
        QTest::newRow("kein Fach") << 4 << 0
                                   << u"Es sind noch keine Fächer angelegt.\n"
                                      u"Bitte zu Beginn mindestens ein neues Fach anlegen."_s;
        QTest::newRow("kein Lehrer") << 5 << 0
                                     << u"Es sind noch keine Lehrer angelegt.\n"
                                        u"Bitte zu Beginn mindestens einen neuen Lehrer anlegen."_s;
        QTest::newRow("eine Klasse") << 0 << 1 << u"Es ist bereits 1 Klasse angelegt."_s;
        QTest::newRow("ein Schüler") << 1 << 1 << u"Es ist bereits 1 Schüler angelegt."_s;
        QTest::newRow("zwei Betriebe") << 2 << 2 << u"Es sind zwei Betriebe angelegt."_s;
        QTest::newRow("zwei Fächer") << 4 << 2 << u"Es sind zwei Fächer angelegt."_s;
        QTest::newRow("drei Berufe") << 3 << 3 << u"Es sind 3 Berufe angelegt."_s;
        // A four-digit count shows that no thousands separator is inserted.
        QTest::newRow("viele Schüler") << 1 << 1234 << u"Es sind 1234 Schüler angelegt."_s;
    }
    void texte()
    {
        QFETCH(int, index);
        QFETCH(int, anzahl);
        QFETCH(QString, text);
        QCOMPARE(UebersichtText(index, anzahl), text);
    }
};
PULTINO_TEST(UebersichtTextTest)

class FrmStartTest : public QObject
{
    Q_OBJECT
private slots:
    void menueEintraege_data()
    {
        QTest::addColumn<QString>("menue");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("taste");
        QTest::addColumn<bool>("aktiv");
        // The object name doubles as the row name, so a failure names the menu entry. An empty
        // shortcut text means that the entry has no key.
        const auto zeile = [](const char* menue, const char* name, const QString& text, const QString& taste,
                              bool aktiv) {
            QTest::newRow(name) << QString::fromLatin1(menue) << QString::fromLatin1(name) << text << taste
                                << aktiv;
        };
        zeile("mnuDatei", "mnuNeu(0)", u"Neue &Klasse"_s, {}, true);
        zeile("mnuDatei", "mnuNeu(1)", u"Neuer &Schüler"_s, {}, true);
        zeile("mnuDatei", "mnuNeu(2)", u"Neuer &Betrieb"_s, {}, true);
        zeile("mnuDatei", "mnuNeu(3)", u"Neuer &Beruf"_s, {}, true);
        zeile("mnuDatei", "mnuEnde", u"&Beenden"_s, {}, true);
        // With nothing logged yet, undo starts out disabled and says so in its own text.
        zeile("mnuBearbeiten", "mnuUndo", u"&Rückgängig: nicht möglich"_s, u"Ctrl+Z"_s, false);
        zeile("mnuBearbeiten", "mnuAktualisieren", u"&Aktualisieren"_s, u"F5"_s, true);
        zeile("mnuBearbeiten", "mnuSpaltenAufStandardBreite", u"&Spalten auf Standardbreite"_s, {}, false);
        zeile("mnuExtern", "mnuImport", u"&Import Daten"_s, {}, true);
        zeile("mnuExtern", "mnuExport", u"&Export Daten"_s, {}, true);
        zeile("mnuExtern", "mnuSerienbrief", u"&Serienbriefe erzeugen"_s, {}, true);
        zeile("mnuExtern", "mnuBriefAnDenBetrieb", u"Brief an den &Betrieb"_s, {}, true);
        zeile("mnuExtern", "mnuBriefAnEinenSchueler", u"Brief an einen &Schüler"_s, {}, true);
        zeile("mnuExtern", "mnuDatenSicherung", u"&Datensicherung auf Festplatte"_s, {}, true);
        zeile("mnuExtern", "mnuDatenrekonstruktion", u"Datenrekonstruktion von Festplatte"_s, {}, true);
        zeile("mnuEinstellungen", "mnuEinst(0)", u"&Generelle freie Tage"_s, {}, true);
        zeile("mnuEinstellungen", "mnuEinst(1)", u"Unterrichtsausfall für eine &Klasse"_s, {}, true);
        zeile("mnuEinstellungen", "mnuEinst(2)", u"Geburtstage"_s, {}, true);
        // This entry exists because Fenster leaves the ini key Daten empty by default; with "OK"
        // there it would be missing and the row would fail.
        zeile("mnuEinstellungen", "mnuEinst(3)", u"Alle Daten löschen"_s, {}, true);
        zeile("mnuFrageZeichen", "mnuInhalt", u"&Inhalt"_s, {}, true);
        zeile("mnuFrageZeichen", "mnuIndex", u"Inde&x"_s, {}, true);
        zeile("mnuFrageZeichen", "mnuSuchen", u"&Suchen"_s, {}, true);
        zeile("mnuFrageZeichen", "mnuInfo", u"&Info"_s, {}, true);
    }
    void menueEintraege()
    {
        QFETCH(QString, menue);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, taste);
        QFETCH(bool, aktiv);
        Fenster f;
        QVERIFY(f.w->starten());
        QAction* eintrag = f.aktion(name);
        QVERIFY(eintrag);
        // The name search covers the whole window, so belonging to the right menu needs a check of
        // its own.
        QVERIFY(f.teil<QMenu>(menue)->actions().contains(eintrag));
        QCOMPARE(eintrag->text(), text);
        // The portable form keeps the comparison independent of the system language, which would
        // otherwise show Ctrl translated.
        QCOMPARE(eintrag->shortcut().toString(QKeySequence::PortableText), taste);
        QCOMPARE(eintrag->isEnabled(), aktiv);
    }

    void menueLeiste()
    {
        Fenster f;
        QVERIFY(f.w->starten());
        QStringList titel;
        QStringList namen;
        for (QAction* a : f.w->menuBar()->actions()) {
            titel << a->text();
            // An entry of the bar carries its menu, and the object name sits on that menu rather
            // than on the action.
            namen << a->menu()->objectName();
        }
        QCOMPARE(titel,
                 (QStringList{u"&Datei"_s, u"&Bearbeiten"_s, u"&Extern"_s, u"&Einstellungen"_s, u"?"_s}));
        QCOMPARE(namen, (QStringList{u"mnuDatei"_s, u"mnuBearbeiten"_s, u"mnuExtern"_s, u"mnuEinstellungen"_s,
                                     u"mnuFrageZeichen"_s}));
        // The popup menus belong to the window but never to the menu bar.
        for (const auto& [name, text] :
             {std::pair{u"mnuFehlZeit"_s, u"Fehlzeit"_s}, std::pair{u"mnuAuswertung"_s, u"Auswertung"_s},
              std::pair{u"mnuListViewAusWahl"_s, u"ListViewAuswahl"_s}}) {
            auto* popup = f.teil<QMenu>(name);
            QVERIFY(popup);
            QCOMPARE(popup->title(), text);
            QVERIFY(!namen.contains(name));
        }
    }

    // The ini key Daten decides whether the entry for deleting all data is offered: empty leaves
    // four entries in the settings menu, "OK" leaves three.
    void alleDatenLoeschenNachSchluesselDaten_data()
    {
        QTest::addColumn<QString>("daten");
        QTest::addColumn<int>("eintraege");
        QTest::newRow("leer") << QString() << 4;
        QTest::newRow("OK") << u"OK"_s << 3;
    }
    void alleDatenLoeschenNachSchluesselDaten()
    {
        QFETCH(QString, daten);
        QFETCH(int, eintraege);
        Fenster f(u"0"_s, daten);
        QVERIFY(f.w->starten());
        QStringList namen;
        for (QAction* a : f.teil<QMenu>(u"mnuEinstellungen"_s)->actions()) {
            // Separators are actions too and would spoil the count.
            if (!a->isSeparator())
                namen << a->objectName();
        }
        QCOMPARE(namen.size(), eintraege);
        // The expected count also says whether the entry must be there: 4 means present, 3 means
        // absent.
        QCOMPARE(namen.contains(u"mnuEinst(3)"_s), eintraege == 4);
    }

    // A missing key must act like an empty one. Fenster always writes the key, so this test
    // overwrites the ini file with raw text and builds the window itself.
    void fehlenderSchluesselDatenBietetLoeschenAn()
    {
        TestProgramm t(false);
        QFile datei(t.programm.EinstellungsDatei());
        QVERIFY(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
        datei.write("[Program]\r\nEW=1\r\n");
        datei.close();
        frmStart w(t.programm, OhneAnmeldeDialog);
        QVERIFY(w.starten());
        QVERIFY(w.findChild<QAction*>(u"mnuEinst(3)"_s));
    }

    void startZeigtUebersicht()
    {
        Fenster f;
        QVERIFY(f.w->starten());
        QCOMPARE(f.w->windowTitle(), u"Pultino  "_s + VersionsText());
        // HauptfensterZugang gives the tests access to the window's Tag, which names the current
        // view and also serves as the help keyword in f1OeffnetDieHilfeZumTag.
        QCOMPARE(HauptfensterZugang::Tag(*f.w), u"Übersicht"_s);
        QVERIFY(f.t.db().istOffen());
        QVERIFY(f.t.programm.werte.Angemeldet);
        auto* tv = f.teil<QTreeWidget>(u"TV"_s);
        QCOMPARE(tv->topLevelItemCount(), 1);
        QCOMPARE(tv->currentItem(), tv->topLevelItem(0));
        QCOMPARE(f.teil<QLabel>(u"lblÜberschrift"_s)->text(), tv->currentItem()->text(0));
        // The window is not shown here, so isVisible() would be false for every child. isHidden()
        // tells whether the control itself is hidden and therefore works before showing.
        QVERIFY(!f.teil<QFrame>(u"Picture1(6)"_s)->isHidden());
        QVERIFY(f.teil<QTreeView>(u"LV"_s)->isHidden());
        for (int i = 0; i <= 5; ++i)
            QVERIFY(f.teil<QFrame>(SteuerelementName(u"Picture1"_s, i))->isHidden());
        for (const QString& name :
             {u"btnSave"_s, u"btnDelete"_s, u"btnDruck"_s, u"btnExport"_s, u"btnNew"_s, u"btnFarbe"_s,
              u"btnSuchen"_s, u"btnEnde"_s, u"btnJM(0)"_s, u"btnNamen(3)"_s})
            QVERIFY2(f.knopf(name)->isHidden(), qPrintable(name));
        QCOMPARE(f.knopf(u"btnSave"_s)->toolTip(), u"Speichern"_s);
        QCOMPARE(f.knopf(u"btnDelete"_s)->toolTip(), u"Löschen"_s);
        QCOMPARE(f.knopf(u"btnDruck"_s)->toolTip(), u"Drucken"_s);
        QCOMPARE(f.knopf(u"btnExport"_s)->toolTip(), u"Spalten ein/ausblenden und Export"_s);
        // A normal start must not put any message in front of the user.
        QVERIFY(f.t.fragen.meldungen.isEmpty());
    }

    // Birthday greetings open after the activated main window has been painted, never inside
    // its activation.
    void geburtstageNachDemZeichnen()
    {
        Fenster f;
        QVERIFY(f.w->starten());
        // The student turns 17 today by the program's own clock, which makes a greeting due. The
        // row must exist before the window is shown, because activation sets the greeting off.
        f.t.db().execute(
            u"INSERT INTO t_Schüler (ID, Name, Vorname, MW, Geburtsdatum) VALUES (1, ?, ?, 'w', ?)"_s,
            {f.t.db().FeldKodieren(u"Meier"_s), f.t.db().FeldKodieren(u"Anna"_s),
             f.t.programm.uhr.heute().addYears(-17)});
        // Recording starts before the window is shown, otherwise the first activation could be
        // missed.
        Ereignisfolge folge(f.w.get());
        f.zeigen();
        f.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
        // The greeting opens from the event loop some time after activation, so the check is
        // repeated until it appears.
        QTRY_VERIFY(folge.texte.contains(u"Gruß"_s));
        const qsizetype aktiviert = folge.texte.indexOf(u"aktiviert"_s);
        QVERIFY(aktiviert >= 0);
        // The search starts at the activation, because a painting before it proves nothing. In
        // "gemalt aktiviert gemalt Gruß" the positions are 1, 2 and 3, which passes; without a
        // later painting indexOf gives -1 and the check fails.
        const qsizetype gemalt = folge.texte.indexOf(u"gemalt"_s, aktiviert);
        QVERIFY2(gemalt > aktiviert && gemalt < folge.texte.indexOf(u"Gruß"_s),
                 qPrintable(folge.texte.join(u' ')));
        // The greetings are children of the main window; deleting them here closes them before the
        // fixture is torn down.
        qDeleteAll(f.w->findChildren<frmBirthDay*>());
    }

    void uebersichtZaehltDieTabellen()
    {
        Fenster f;
        QVERIFY(f.w->starten());
        klasseAnlegen(f.t.db(), u"FI21"_s);
        klasseAnlegen(f.t.db(), u"FI22"_s);
        // The rows came in by plain SQL, so the overview shows the new counts only after a
        // refresh.
        f.aktion(u"mnuAktualisieren"_s)->trigger();
        QCOMPARE(f.teil<QPushButton>(u"Command1(0)"_s)->text(), u"Es sind zwei Klassen angelegt."_s);
        QCOMPARE(f.teil<QPushButton>(u"Command1(1)"_s)->text(), u"Es sind noch keine Schüler angelegt."_s);
        QCOMPARE(f.teil<QPushButton>(u"Command1(3)"_s)->text(), UebersichtText(3, 0));
        // Top to bottom: professions, companies, classes, students; subjects and teachers stay hidden.
        int oben = -1;
        for (const int i : {3, 2, 0, 1}) {
            auto* knopf = f.teil<QPushButton>(SteuerelementName(u"Command1"_s, i));
            QVERIFY(!knopf->isHidden());
            QVERIFY(knopf->isEnabled());
            QVERIFY(knopf->y() > oben);
            oben = knopf->y();
        }
        QVERIFY(f.teil<QPushButton>(u"Command1(4)"_s)->isHidden());
        QVERIFY(f.teil<QPushButton>(u"Command1(5)"_s)->isHidden());
    }

    void undoFolgtDemProtokoll()
    {
        Fenster f;
        QVERIFY(f.w->starten());
        QAction* undo = f.aktion(u"mnuUndo"_s);
        const int id = klasseAnlegen(f.t.db(), u"FI23"_s);
        // The log entry alone has to update the undo action; no refresh is triggered in between.
        f.t.programm.log.LogNeu(id, Tabelle::Klasse);
        QCOMPARE(undo->text(), u"Rückgängig: Klasse Neu"_s);
        QVERIFY(undo->isEnabled());

        undo->trigger();
        // Undoing a creation deletes the created row again, which leaves the table empty.
        QCOMPARE(f.anzahl(u"SELECT COUNT(*) FROM t_Klasse"_s), 0);
        QCOMPARE(undo->text(), u"Rückgängig: nicht möglich"_s);
        QVERIFY(!undo->isEnabled());
        // The tree was rebuilt, so the overview counts again.
        QCOMPARE(f.teil<QPushButton>(u"Command1(0)"_s)->text(), UebersichtText(0, 0));
    }

    void schliessenSchreibtMarkeUndSchliesstDatenbank()
    {
        Fenster f;
        QVERIFY(f.w->starten());
        f.zeigen();
        // The count is taken after the start, so the difference at the end comes from closing
        // alone. Rows with KZ = 0 are the markers that closing writes.
        const int vorher = f.anzahl(u"SELECT COUNT(*) FROM t_Log WHERE KZ = 0"_s);
        f.aktion(u"mnuEnde"_s)->trigger();
        QVERIFY(!f.w->isVisible());
        QVERIFY(!f.t.db().istOffen());
        QVERIFY(f.t.programm.beendet());
        QVERIFY(f.t.fragen.meldungen.isEmpty());

        // Closing has shut the database, so it must be opened again before the log can be read.
        f.t.oeffnen();
        QCOMPARE(f.anzahl(u"SELECT COUNT(*) FROM t_Log WHERE KZ = 0"_s), vorher + 1);
        // Sorting by descending ID puts the newest row first, and wert reads from that one: the
        // marker is the last thing written.
        QCOMPARE(f.t.db().wert(u"SELECT Tabelle FROM t_Log ORDER BY ID DESC"_s).toString(), u"Log"_s);
    }

    // Cancel must leave everything as it was, while No discards the changes and closes.
    void schliessenFragtBeiAenderungen_data()
    {
        QTest::addColumn<Rueckfragen::Antwort>("antwort");
        QTest::addColumn<bool>("geschlossen");
        QTest::newRow("Abbrechen bleibt offen") << Rueckfragen::Antwort::Abbrechen << false;
        QTest::newRow("Nein schliesst") << Rueckfragen::Antwort::Nein << true;
    }
    void schliessenFragtBeiAenderungen()
    {
        QFETCH(Rueckfragen::Antwort, antwort);
        QFETCH(bool, geschlossen);
        Fenster f;
        QVERIFY(f.w->starten());
        f.zeigen();
        const int vorher = f.anzahl(u"SELECT COUNT(*) FROM t_Log"_s);
        // The accessor returns a reference, so the test can set the flag without editing a record.
        // The answer queued next is what the question receives.
        HauptfensterZugang::DatenVeraendert(*f.w) = true;
        f.t.fragen.antworten = {antwort};
        QCOMPARE(f.w->close(), geschlossen);
        QCOMPARE(f.t.fragen.letzterText(), u"Daten wurden verändert. Wollen Sie diese Daten speichern?"_s);
        QCOMPARE(f.w->isVisible(), !geschlossen);
        QCOMPARE(f.t.db().istOffen(), !geschlossen);
        if (!geschlossen) {
            // After a cancel the changes still count as unsaved, and no row of any kind has
            // reached the log, so a second attempt to close would ask again.
            QVERIFY(HauptfensterZugang::DatenVeraendert(*f.w));
            QCOMPARE(f.anzahl(u"SELECT COUNT(*) FROM t_Log"_s), vorher);
        }
    }

    void nachDemEndeLaeuftKeinSchliessen()
    {
        Fenster f;
        QVERIFY(f.w->starten());
        f.zeigen();
        HauptfensterZugang::DatenVeraendert(*f.w) = true;
        // Once the program is marked as ended, close() must go through without the question,
        // although the flag for changed data is set. No answer is queued, and the empty message
        // list proves that nobody asked.
        f.t.programm.beenden();
        QVERIFY(f.w->close());
        QVERIFY(f.t.fragen.meldungen.isEmpty());
    }

    void editionWaehltLogoUndAnschrift_data()
    {
        QTest::addColumn<QString>("ew");
        QTest::addColumn<int>("edition");
        QTest::newRow("1") << u"1"_s << 1;
        // Leading blanks and trailing text around the number are ignored, so " 1a" gives 1; an
        // empty value gives 0.
        QTest::newRow("1 mit Blank und Rest") << u" 1a"_s << 1;
        QTest::newRow("0") << u"0"_s << 0;
        QTest::newRow("2") << u"2"_s << 2;
        QTest::newRow("leer") << QString() << 0;
    }
    void editionWaehltLogoUndAnschrift()
    {
        QFETCH(QString, ew);
        QFETCH(int, edition);
        Fenster f(ew);
        QVERIFY(f.w->starten());
        QCOMPARE(f.t.programm.werte.Edition, edition);
        const Hersteller& h = HerstellerDerEdition(edition);
        QCOMPARE(f.teil<QLabel>(u"lblAnschrift"_s)->text(), h.Strasse + u'\n' + h.Ort + u'\n' + h.Telefon);
        // The second logo belongs to edition 1 alone. Every other tested value, 2 included, shows
        // the first one, so exactly one logo is unhidden.
        QCOMPARE(f.teil<QLabel>(u"Image2(1)"_s)->isHidden(), edition != 1);
        QCOMPARE(f.teil<QLabel>(u"Image2(0)"_s)->isHidden(), edition == 1);
        // Both pictures must be loaded, whichever of them is shown.
        QVERIFY(!f.teil<QLabel>(u"Image2(0)"_s)->pixmap().isNull());
        QVERIFY(!f.teil<QLabel>(u"Image2(1)"_s)->pixmap().isNull());
    }

    void logoUndAnschriftOeffnenWebUndMail()
    {
        Fenster f(u"1"_s);
        QVERIFY(f.w->starten());
        f.zeigen();
        f.t.welt.oeffnenGelingt = false; // a failing browser goes unnoticed
        QTest::mouseClick(f.teil<QLabel>(u"Image2(1)"_s), Qt::LeftButton);
        QCOMPARE(f.t.welt.geoeffnet.size(), 1);
        QCOMPARE(f.t.welt.geoeffnet.first(), QUrl(HerstellerDerEdition(1).Web));
        QTest::mouseClick(f.teil<QLabel>(u"lblAnschrift"_s), Qt::LeftButton);
        // The size is now 2, so each click opened exactly one address: the logo the web page, the
        // address label a mail.
        QCOMPARE(f.t.welt.geoeffnet.size(), 2);
        QCOMPARE(f.t.welt.geoeffnet.last().scheme(), u"mailto"_s);
        QVERIFY(f.t.welt.geoeffnet.last().toString().contains(HerstellerDerEdition(1).SupportMail));
        QVERIFY(f.t.fragen.meldungen.isEmpty());
    }

    void kleinerAlsDerEntwurfSchnapptZurueck()
    {
        Fenster f;
        QVERIFY(f.w->starten());
        f.zeigen();
        // The design size is given in twips, 1440 to the inch. At 96 dpi 15 twips make one pixel,
        // so 12510 by 7620 becomes 834 by 508, well above the 300 by 200 requested below.
        const QSize entwurf = TwipsGroesse(12510, 7620, f.w.get());
        QCOMPARE(f.w->centralWidget()->size(), entwurf);
        f.w->resize(300, 200);
        // The window corrects its size through later events, so the comparison is retried instead
        // of made once.
        QTRY_COMPARE(f.w->centralWidget()->size(), entwurf);
        QCOMPARE(f.teil<QTreeView>(u"LV"_s)->geometry(), TwipsRechteck(4380, 1500, 8055, 6045, f.w.get()));
    }

    void wachsenVergroessertDieBereiche()
    {
        Fenster f;
        QVERIFY(f.w->starten());
        f.zeigen();
        auto* save = f.knopf(u"btnSave"_s);
        // The save button is hidden after the start. It has to be shown and arranged first, so
        // that its recorded place is a real toolbar slot.
        save->show();
        f.w->WerkzeugleisteAnordnen();
        const QRect saveVorher = save->geometry();
        QStringList namen = {u"TV"_s, u"LV"_s, u"lblÜberschrift"_s};
        for (int i = 0; i <= 6; ++i)
            namen << SteuerelementName(u"Picture1"_s, i);
        QHash<QString, QRect> vorher;
        for (const QString& name : namen)
            vorher[name] = f.teil<QWidget>(name)->geometry();

        // Different amounts for width and height expose a control that mixes up the two
        // directions.
        const QSize zuwachs(150, 90);
        f.w->resize(f.w->size() + zuwachs);
        // The list grows both ways, so its size signals that the resize has been handled. The
        // geometries below can then be compared directly.
        QTRY_COMPARE(f.teil<QWidget>(u"LV"_s)->size(), vorher[u"LV"_s].size() + zuwachs);
        const auto groesse = [&](const QString& name) { return f.teil<QWidget>(name)->geometry(); };
        // adjusted() moves the right and bottom edges only: the tree grows by 90 in height and
        // keeps its width, while the heading grows by 150 in width and keeps its height.
        QCOMPARE(groesse(u"TV"_s), vorher[u"TV"_s].adjusted(0, 0, 0, zuwachs.height()));
        QCOMPARE(groesse(u"lblÜberschrift"_s),
                 vorher[u"lblÜberschrift"_s].adjusted(0, 0, zuwachs.width(), 0));
        for (int i = 0; i <= 4; ++i) {
            const QString name = SteuerelementName(u"Picture1"_s, i);
            QCOMPARE(groesse(name), vorher[name].adjusted(0, 0, zuwachs.width(), zuwachs.height()));
        }
        // The last two panels keep their size and place, unlike panels 0 to 4.
        QCOMPARE(groesse(u"Picture1(5)"_s), vorher[u"Picture1(5)"_s]);
        QCOMPARE(groesse(u"Picture1(6)"_s), vorher[u"Picture1(6)"_s]);
        // The toolbar hangs on the right edge, so the button moves by the added width without
        // growing.
        QCOMPARE(save->geometry(), saveVorher.translated(zuwachs.width(), 0));
    }

    void werkzeugleisteVonRechts()
    {
        Fenster f;
        QVERIFY(f.w->starten());
        auto* save = f.knopf(u"btnSave"_s);
        auto* exportKnopf = f.knopf(u"btnExport"_s);
        const int schritt = TwipsZuPixel(510, f.w.get());
        // Read while the buttons are still hidden: the save button already sits in the rightmost
        // slot, from which the others are measured.
        const int rechts = save->x();
        save->show();
        exportKnopf->show();
        f.w->WerkzeugleisteAnordnen();
        QCOMPARE(save->x(), rechts);
        // Hidden buttons take no room. With just these two shown, export moves up to the slot next
        // to save, although six slots lie between them when all are shown.
        QCOMPARE(exportKnopf->x(), rechts - schritt);

        // The order of this list is the order of the slots from right to left. Button i lies i
        // steps left of save, so btnEnde at index 7 is seven steps away.
        const QStringList folge = {u"btnSave"_s,  u"btnDelete"_s, u"btnSuchen"_s, u"btnDruck"_s,
                                   u"btnFarbe"_s, u"btnNew"_s,    u"btnExport"_s, u"btnEnde"_s};
        for (const QString& name : folge)
            f.knopf(name)->show();
        f.w->WerkzeugleisteAnordnen();
        for (int i = 0; i < folge.size(); ++i)
            QCOMPARE(f.knopf(folge.at(i))->x(), rechts - i * schritt);
        QCOMPARE(f.knopf(u"btnDelete"_s)->y(), save->y());
    }

    void f1OeffnetDieHilfeZumTag()
    {
        Fenster f;
        QVERIFY(f.w->starten());
        f.zeigen();
        // Counts the F1 presses that get as far as the tree. A filter on the tree runs before the
        // tree handles the key but after any filter on the application.
        struct Zaehler : QObject
        {
            int f1 = 0;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1)
                    ++f1;
                return false;
            }
        } zaehler;
        auto* tv = f.teil<QTreeWidget>(u"TV"_s);
        tv->installEventFilter(&zaehler);
        tv->setFocus();
        QTest::keyClick(tv, Qt::Key_F1);
        QCOMPARE(f.t.welt.hilfen.size(), 1);
        QCOMPARE(f.t.welt.hilfen.first().first, Aussenwelt::Hilfe::Stichwort);
        QCOMPARE(f.t.welt.hilfen.first().second, u"Übersicht"_s);
        QCOMPARE(zaehler.f1, 0); // swallowed before the tree saw it

        QTest::keyClick(tv, Qt::Key_Down);
        // Another key must not open the help, so the count stays at 1.
        QCOMPARE(f.t.welt.hilfen.size(), 1);
    }

    void fehlendeDatenbankBeendetOhneFenster()
    {
        TestProgramm t(false);
        // The removal must succeed, otherwise the start would find a database and the test would
        // prove nothing.
        QVERIFY(QFile::remove(t.programm.pfad(Datenbank::DateiName)));
        frmStart w(t.programm, OhneAnmeldeDialog);
        QVERIFY(!w.starten());
        QVERIFY(t.programm.beendet());
        QVERIFY(!w.isVisible());
        QCOMPARE(t.fragen.meldungen.size(), 1);
        const auto& meldung = t.fragen.meldungen.first();
        QCOMPARE(meldung.text,
                 u"Bitte überprüfen Sie Ihren Stick. Eventuell haben Sie den Schreibschutz drin.\n"
                 u"Sollte sich das Problem nicht beheben lassen, sollten Sie die Datei 'IAS.XLS' "
                 u"auf dem Stick austauschen...\n"
                 u"Pultino wird beendet!"_s);
        QVERIFY(meldung.titel.isEmpty());
        QCOMPARE(meldung.symbol, Rueckfragen::Symbol::Information);
        QCOMPARE(meldung.knoepfe, Rueckfragen::Knoepfe::OK);
        // Nothing was written: no database came into being, so no marker either.
        QVERIFY(!QFile::exists(t.programm.pfad(Datenbank::DateiName)));
        // Closing a window whose start failed must neither ask nor report anything more.
        QVERIFY(w.close());
        QCOMPARE(t.fragen.meldungen.size(), 1);
    }

    void misslungeneAnpassungBeendet()
    {
        TestProgramm t;
        t.programm.IniSchreiben(Ini::EW, u"1"_s);
        // Without t_Lehrer the last step runs again and fails on the existing t_Fach.
        t.db().execute(u"DROP TABLE t_Lehrer"_s);
        // Counted while the database is still open, as the reference for the check at the end.
        const int marken = t.db().wert(u"SELECT COUNT(*) FROM t_Log WHERE KZ = 0"_s).toInt();
        // The window opens the database itself, so the test's own connection is closed first.
        t.db().DatenbankSchliessen();
        frmStart w(t.programm, OhneAnmeldeDialog);
        QVERIFY(!w.starten());
        QVERIFY(t.programm.beendet());
        QVERIFY(!t.db().istOffen());
        QCOMPARE(t.fragen.meldungen.size(), 1);
        const auto& meldung = t.fragen.meldungen.first();
        QCOMPARE(meldung.text, AnpassungFehlerText(4, 1));
        QVERIFY(meldung.titel.isEmpty());
        QCOMPARE(meldung.symbol, Rueckfragen::Symbol::Keins);
        QCOMPARE(meldung.knoepfe, Rueckfragen::Knoepfe::OK);
        t.db().DatenbankOeffnen(t.programm.Programmordner());
        // A start that breaks off leaves the number of markers unchanged, so the log does not
        // claim a normal close.
        QCOMPARE(t.db().wert(u"SELECT COUNT(*) FROM t_Log WHERE KZ = 0"_s).toInt(), marken);
    }
};
PULTINO_TEST(FrmStartTest)

// The program as it starts from main(), with Qt's own dialogs.
class ProgrammstartTest : public QObject
{
    Q_OBJECT
private slots:
    void ohneDatenbankEndetNachDerMeldung()
    {
        // The folder is empty, so the start finds no database in it.
        QTemporaryDir ordner;
        QStringList gesehen;
        // Programmstart blocks until the program ends, so a repeating timer does the user's part.
        // It fires inside the message box's own event loop, and clicking OK there lets the start
        // go on.
        QTimer wache;
        connect(&wache, &QTimer::timeout, this, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                gesehen << box->windowTitle() << box->text() << QString::number(box->icon());
                box->button(QMessageBox::Ok)->click();
            }
        });
        wache.start(20);
        QCOMPARE(Programmstart(ordner.path(), u"pultino"_s), 1);
        // Each box adds title, text and icon, so three entries mean exactly one box; a second
        // would make six.
        QCOMPARE(gesehen.size(), 3);
        QCOMPARE(gesehen.at(0), u"Pultino"_s);
        QVERIFY(gesehen.at(1).startsWith(u"Bitte überprüfen Sie Ihren Stick."_s));
        QCOMPARE(gesehen.at(2), QString::number(QMessageBox::Information));
        // The failed start must not leave a main window behind, not even a hidden one.
        for (QWidget* fenster : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<frmStart*>(fenster));
    }

    // The whole way of a normal day: the password dialog, the main window, closing it.
    void anmeldenUndSchliessenBeendetDasProgramm()
    {
        TestProgramm t;
        t.einrichten();
        // The program under test opens the same folder with a database object of its own.
        t.db().DatenbankSchliessen();
        bool angemeldet = false;
        bool gezeigt = false;
        QTimer wache;
        connect(&wache, &QTimer::timeout, this, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            // The flag limits the login to one attempt: the timer keeps firing, and without the
            // flag it would fill in the dialog again if that were still open.
            if (dialog && dialog->objectName() == u"frmPasswort"_s && !angemeldet) {
                angemeldet = true;
                dialog->findChild<QLineEdit*>(u"Text1(0)"_s)->setText(TestPasswort);
                dialog->findChild<QPushButton*>(u"Command1(0)"_s)->click();
            }
            for (QWidget* fenster : QApplication::topLevelWidgets()) {
                // The window is closed once it is visible, so the test also proves that a
                // successful login leads to a shown window. Closing it ends Programmstart.
                if (qobject_cast<frmStart*>(fenster) && fenster->isVisible()) {
                    gezeigt = true;
                    fenster->close();
                }
            }
        });
        wache.start(20);
        QCOMPARE(Programmstart(t.ordner.path(), u"pultino"_s), 0);
        QVERIFY(angemeldet);
        QVERIFY(gezeigt);
        // A fresh connection reads what the finished program left on disk. The newest log row must
        // be the marker with KZ 0 that an orderly close writes.
        Datenbank db;
        StickOeffnen(db, t.ordner.path());
        QCOMPARE(db.wert(u"SELECT KZ FROM t_Log ORDER BY ID DESC"_s).toInt(), 0);
    }
};
PULTINO_TEST(ProgrammstartTest)

#include "tst_frmstart.moc"
