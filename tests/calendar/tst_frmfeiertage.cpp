/*
 * Drives two dialogs over the holiday rules in t_FeierTage: one ticks rules for a chosen state,
 * the other edits, adds and deletes the rules themselves. Each test starts from the default rules
 * in a program of its own, acts through the widgets, and then compares the stored rule, the log
 * and the recorded messages. Many tests also ask the holiday engine for a date, because a save or
 * deletion has to reach its results as well as the table. A rule stores its states as numbers
 * separated by semicolons, and a rule without such a list holds for all states. The setting
 * Ini::Bundesland decides for which state the engine answers.
 */
#include "calendar/frmfeiertage.h"
#include "calendar/frmfeiertagsupdate.h"
#include "domain/einstellungen.h"
#include "domain/feiertage.h"
#include "domain/programm.h"
#include "mainwindow/rueckgaengig.h"
#include "store/protokoll.h"
#include "store/sql.h"
#include "store/tabellen.h"
#include "testprogramm.h"
#include "testregistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

// Both dialogs refuse a rule without a state with this sentence. The ticking dialog adds the name
// of the rule, so its test compares just the beginning.
const QString KeinLand = u"Ein Feiertag muss für mindestens ein Bundesland gelten."_s;

// A program with the default rules and the state Nordrhein-Westfalen.
struct DialogProgramm : TestProgramm
{
    // The default rules get fixed IDs on which the tests rely: 1 is Neujahr, 2 Hl. Drei Könige and
    // 3 Rosenmontag.
    DialogProgramm() { FeiertageErstbelegen(programm); }

    // Reads the stored list straight from the table. A missing row needs a text of its own, since
    // an empty result already means a rule for all states.
    QString laender(int id)
    {
        const Datensatz satz = db().oeffnen(SqlID(Tabelle::FeierTage) + u'?', {id});
        return satz.eof() ? u"(fehlt)"_s : db().FeldLesen(satz, u"BundesLand"_s);
    }
    QString name(int id)
    {
        const Datensatz satz = db().oeffnen(SqlID(Tabelle::FeierTage) + u'?', {id});
        return satz.eof() ? u"(fehlt)"_s : db().FeldLesen(satz, u"Name"_s);
    }
    // Counts each log ID once, even where several rows share it. Comparing the number before and
    // after a refused save shows that nothing was logged.
    int logEintraege() { return db().wert(u"SELECT COUNT(DISTINCT ID) FROM t_Log"_s).toInt(); }
};

// Gives the first row with exactly this text, or nullptr. The tests use the result without
// checking, so the name must exist; of several rules with one name, the later ones have to be
// reached by position.
QTreeWidgetItem* zeile(QTreeWidget* lv, const QString& text)
{
    const QList<QTreeWidgetItem*> treffer = lv->findItems(text, Qt::MatchExactly);
    return treffer.isEmpty() ? nullptr : treffer.first();
}

// Types as the user does, so the dialog sees an edit.
void eingeben(QLineEdit* feld, const QString& text)
{
    // The old text is removed by a key press of its own, because typing an empty text sends no
    // keys and would leave the old content selected but unchanged.
    feld->selectAll();
    QTest::keyClick(feld, Qt::Key_Backspace);
    QTest::keyClicks(feld, text);
}

// Replaces the selection by the given names. Each name must be in the list, because first() may
// not be called on an empty result, and the list must allow several selected items for more than
// one name to stay selected.
void waehlen(QListWidget* liste, const QStringList& namen)
{
    liste->clearSelection();
    for (const QString& name : namen)
        liste->findItems(name, Qt::MatchExactly).first()->setSelected(true);
}

QStringList eintraege(QListWidget* liste)
{
    QStringList texte;
    for (int i = 0; i < liste->count(); ++i)
        texte.append(liste->item(i)->text());
    return texte;
}

} // namespace

class FrmFeierTageTest : public QObject
{
    Q_OBJECT
private slots:
    // Pairs the stored setting with the state the dialog must then show. The rows cover a
    // different spelling of the case and a name that is not in the list.
    void oeffnen_data()
    {
        QTest::addColumn<QString>("einstellung");
        QTest::addColumn<QString>("gewaehlt");
        QTest::newRow("wie gespeichert") << "Nordrhein-Westfalen"
                                         << "Nordrhein-Westfalen";
        QTest::newRow("andere Schreibung") << "nordrhein-westfalen"
                                           << "Nordrhein-Westfalen";
        QTest::newRow("leer") << ""
                              << "Nordrhein-Westfalen";
        QTest::newRow("Sachsen") << "Sachsen"
                                 << "Sachsen";
        QTest::newRow("unbekannt") << "Atlantis"
                                   << "";
    }
    void oeffnen()
    {
        QFETCH(QString, einstellung);
        QFETCH(QString, gewaehlt);
        DialogProgramm t;
        // The setting has to be written before the dialog is built, since the preselected state is
        // checked without any further step.
        t.programm.IniSchreiben(Ini::Bundesland, einstellung);
        frmFeierTage dlg(t.programm);
        auto* combo = kind<QComboBox>(&dlg, u"Combo1"_s);
        auto* lv = kind<QTreeWidget>(&dlg, u"LV"_s);
        QCOMPARE(combo->count(), 16);
        QCOMPARE(combo->currentText(), gewaehlt);
        // Filling the box and setting the check marks while opening must not count as an edit.
        QVERIFY(!kind<QPushButton>(&dlg, u"btnSave"_s)->isEnabled());
        QVERIFY(!dlg.geaendert());
        // An unknown state selects nothing and leaves the list empty, so the row checks below
        // would have no items to work on.
        if (gewaehlt.isEmpty()) {
            QCOMPARE(lv->topLevelItemCount(), 0);
            return;
        }
        QCOMPARE(lv->topLevelItemCount(), StandardFeiertage().size());
        // Sachsen differs from Nordrhein-Westfalen in Rosenmontag and Allerheiligen. Neujahr and
        // Fronleichnam are ticked for both, Hl. Drei Könige for neither.
        const bool nrw = gewaehlt == u"Nordrhein-Westfalen"_s;
        QCOMPARE(zeile(lv, u"Neujahr"_s)->checkState(0), Qt::Checked);
        QCOMPARE(zeile(lv, u"Hl. Drei Könige"_s)->checkState(0), Qt::Unchecked);
        QCOMPARE(zeile(lv, u"Fronleichnam"_s)->checkState(0), Qt::Checked);
        QCOMPARE(zeile(lv, u"Rosenmontag"_s)->checkState(0), nrw ? Qt::Checked : Qt::Unchecked);
        QCOMPARE(zeile(lv, u"Allerheiligen"_s)->checkState(0), nrw ? Qt::Checked : Qt::Unchecked);
        // Rules of the same name differ in formula, years or weight, which the tool tip shows.
        QCOMPARE(zeile(lv, u"17. Juni"_s)->toolTip(0), u"17.06., 1954 bis 1989"_s);
        // An open end of the years is left out of the text: a missing last year gives "ab", a
        // missing first year "bis", and equal first and last years give "nur".
        QCOMPARE(zeile(lv, u"Maifeiertag"_s)->toolTip(0), u"01.05., ab 1933"_s);
        QCOMPARE(zeile(lv, u"Silvester"_s)->toolTip(0), u"31.12., Wertung 0.5"_s);
        // These two rows are taken by position, counted from 0, because a search by name would
        // stop at the first of several equal names.
        QCOMPARE(lv->topLevelItem(20)->toolTip(0), u"31.10., nur 2017"_s);
        QCOMPARE(lv->topLevelItem(26)->toolTip(0), u"#BB, bis 1994"_s);
    }

    // Checking a rule appends the state; the engine shows it at once.
    void hakenSetzen()
    {
        DialogProgramm t;
        t.einrichten();
        // Asking before the edit makes the engine work with the old rules. The 1.0 after the save
        // therefore shows that the dialog refreshed it, since the test itself resets nothing.
        QCOMPARE(FeiertagsWertung(t.programm, QDate(2007, 1, 6)), 0.0);
        frmFeierTage dlg(t.programm);
        zeile(kind<QTreeWidget>(&dlg, u"LV"_s), u"Hl. Drei Könige"_s)->setCheckState(0, Qt::Checked);
        auto* save = kind<QPushButton>(&dlg, u"btnSave"_s);
        QVERIFY(save->isEnabled());
        QVERIFY(dlg.geaendert());
        save->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // The rule held 1;2;14; before. The number of Nordrhein-Westfalen, 10, is put at the end
        // and not sorted in.
        QCOMPARE(t.laender(2), u"1;2;14;10"_s);
        QCOMPARE(t.letzterLog(), qMakePair(int(Protokoll::Aenderung), 2));
        QCOMPARE(t.programm.IniLesen(Ini::Bundesland), u"Nordrhein-Westfalen"_s);
        QCOMPARE(FeiertagsWertung(t.programm, QDate(2007, 1, 6)), 1.0);
        QVERIFY(t.fragen.meldungen.isEmpty());
    }

    // A rule for all states loses the chosen one and names the other fifteen.
    void hakenEntfernen()
    {
        DialogProgramm t;
        frmFeierTage dlg(t.programm);
        zeile(kind<QTreeWidget>(&dlg, u"LV"_s), u"Neujahr"_s)->setCheckState(0, Qt::Unchecked);
        kind<QPushButton>(&dlg, u"btnSave"_s)->click();
        // The rule had no list, so the dialog has to write out all numbers from 1 to 16 except 10.
        // This list also starts with a semicolon, unlike the one the rule editor writes in
        // zweiLaenderVerschieben().
        QCOMPARE(t.laender(1), u";1;2;3;4;5;6;7;8;9;11;12;13;14;15;16;"_s);
        QCOMPARE(FeiertagsWertung(t.programm, QDate(2007, 1, 1)), 0.0);
        t.programm.IniSchreiben(Ini::Bundesland, u"Hessen"_s);
        // The setting was written past the dialog after the engine had already answered for
        // Nordrhein-Westfalen, so the engine has to be reset before it answers for Hessen.
        FeiertageZuruecksetzen(t.programm);
        QCOMPARE(FeiertagsName(t.programm, QDate(2007, 1, 1)), u"Neujahr"_s);
    }

    // Taking the last state from a rule would make it hold for all states: refused, and
    // nothing of the save is written.
    void letztesLandBleibt()
    {
        DialogProgramm t;
        t.programm.IniSchreiben(Ini::Bundesland, u"Bayern"_s);
        frmFeierTage dlg(t.programm);
        dlg.show();
        auto* lv = kind<QTreeWidget>(&dlg, u"LV"_s);
        // The state is chosen before the ticks are changed, because the check marks belong to the
        // chosen state and are set anew when it changes.
        kind<QComboBox>(&dlg, u"Combo1"_s)->setCurrentText(u"Nordrhein-Westfalen"_s);
        zeile(lv, u"Rosenmontag"_s)->setCheckState(0, Qt::Unchecked);
        // This change would be valid on its own. It is there to show that one refused rule stops
        // the whole save: rule 2 must keep 1;2;14; afterwards.
        zeile(lv, u"Hl. Drei Könige"_s)->setCheckState(0, Qt::Checked);
        const int log = t.logEintraege();
        kind<QPushButton>(&dlg, u"btnSave"_s)->click();
        QCOMPARE(t.fragen.meldungen.size(), 1);
        QVERIFY(t.fragen.letzterText().startsWith(KeinLand));
        QVERIFY(t.fragen.letzterText().contains(u"\"Rosenmontag\""_s));
        QCOMPARE(t.fragen.meldungen.last().titel, u"Fehler beim Speichern"_s);
        QCOMPARE(t.fragen.meldungen.last().symbol, Rueckfragen::Symbol::Fehler);
        // Rosenmontag holds for state 10 alone, so removing it would leave the list empty.
        QCOMPARE(t.laender(3), u"10"_s);
        QCOMPARE(t.laender(2), u"1;2;14;"_s);
        QCOMPARE(t.logEintraege(), log);
        // The newly chosen state belongs to the same save and is not stored either; the dialog
        // stays open with its edits still pending.
        QCOMPARE(t.programm.IniLesen(Ini::Bundesland), u"Bayern"_s);
        QVERIFY(dlg.isVisible());
        QVERIFY(dlg.geaendert());
    }

    // Yes saves and closes, No closes without saving, and Cancel keeps the dialog open. Only Yes
    // may change the stored state.
    void landWaehlenUndSchliessen_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::addColumn<bool>("offen");
        QTest::addColumn<QString>("land");
        QTest::newRow("Ja") << int(Rueckfragen::Antwort::Ja) << false << "Bayern";
        QTest::newRow("Nein") << int(Rueckfragen::Antwort::Nein) << false << "Nordrhein-Westfalen";
        QTest::newRow("Abbrechen") << int(Rueckfragen::Antwort::Abbrechen) << true << "Nordrhein-Westfalen";
    }
    void landWaehlenUndSchliessen()
    {
        QFETCH(int, antwort);
        QFETCH(bool, offen);
        QFETCH(QString, land);
        DialogProgramm t;
        QCOMPARE(FeiertagsWertung(t.programm, QDate(2007, 1, 6)), 0.0);
        frmFeierTage dlg(t.programm);
        dlg.show();
        kind<QComboBox>(&dlg, u"Combo1"_s)->setCurrentText(u"Bayern"_s);
        QVERIFY(kind<QPushButton>(&dlg, u"btnSave"_s)->isEnabled());
        // Choosing a state shows its own check marks at once: Bayern is number 2 in the list
        // 1;2;14; of this rule.
        QCOMPARE(zeile(kind<QTreeWidget>(&dlg, u"LV"_s), u"Hl. Drei Könige"_s)->checkState(0), Qt::Checked);
        // The click below asks and takes its answer before it returns, so the answer has to be
        // queued first.
        t.fragen.antworten.append(Rueckfragen::Antwort(antwort));
        kind<QPushButton>(&dlg, u"btnEnde"_s)->click();
        QCOMPARE(t.fragen.meldungen.size(), 1);
        QCOMPARE(t.fragen.meldungen.first().text,
                 u"Daten wurden verändert. Wollen Sie diese Daten speichern?"_s);
        QCOMPARE(t.fragen.meldungen.first().knoepfe, Rueckfragen::Knoepfe::JaNeinAbbrechen);
        QCOMPARE(dlg.isVisible(), offen);
        QCOMPARE(t.programm.IniLesen(Ini::Bundesland), land);
        // The engine follows what was stored and not what the box shows. After Yes, 6 January
        // counts in full for Bayern; after No or Cancel it still counts nothing.
        QCOMPARE(FeiertagsWertung(t.programm, QDate(2007, 1, 6)), land == u"Bayern"_s ? 1.0 : 0.0);
    }

    // Closing by Escape, with no edit pending, must not raise the question that
    // landWaehlenUndSchliessen() gets.
    void schliessenOhneAenderungFragtNicht()
    {
        DialogProgramm t;
        frmFeierTage dlg(t.programm);
        dlg.show();
        QTest::keyClick(&dlg, Qt::Key_Escape);
        QVERIFY(!dlg.isVisible());
        QVERIFY(t.fragen.meldungen.isEmpty());
    }

    void hilfe()
    {
        DialogProgramm t;
        frmFeierTage dlg(t.programm);
        dlg.show();
        // A key bound as a shortcut works only in the active window, so the test waits for
        // activation before it presses F1. The key goes to the list, where the focus of a user may
        // well be, and not to the dialog.
        QApplication::setActiveWindow(&dlg);
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        QTest::keyClick(kind<QTreeWidget>(&dlg, u"LV"_s), Qt::Key_F1);
        // The help call is recorded in t.welt, which lets the test check the kind of call and the
        // keyword.
        QCOMPARE(t.welt.hilfen.size(), 1);
        QCOMPARE(t.welt.hilfen.first().first, Aussenwelt::Hilfe::Stichwort);
        QCOMPARE(t.welt.hilfen.first().second, u"Feiertage"_s);
    }

    // The rule editor opens from the context menu; afterwards the list shows the edited
    // rules and keeps the check marks not yet saved.
    void regelnAendern()
    {
        DialogProgramm t;
        frmFeierTage dlg(t.programm);
        dlg.show();
        auto* lv = kind<QTreeWidget>(&dlg, u"LV"_s);
        zeile(lv, u"Hl. Drei Könige"_s)->setCheckState(0, Qt::Checked);
        bool bearbeitet = false;
        // trigger() does not return while the modal editor is open. The work in the editor is
        // therefore scheduled beforehand and runs in the editor's own event loop.
        QTimer::singleShot(0, &dlg, [&] {
            auto* editor = qobject_cast<frmFeiertagsUpdate*>(QApplication::activeModalWidget());
            // If some other window or none is modal, the flag stays false and the check after
            // trigger() fails.
            if (!editor)
                return;
            eingeben(kind<QLineEdit>(editor, u"Text1(0)"_s), u"Neujahrstag"_s);
            kind<QPushButton>(editor, u"btnSave"_s)->click();
            // The editor has to be closed here, or trigger() would never come back.
            kind<QPushButton>(editor, u"btnEnde"_s)->click();
            bearbeitet = true;
        });
        auto* aendern = dlg.findChild<QAction*>(u"mnuÄndern"_s);
        QVERIFY(aendern);
        QCOMPARE(aendern->text(), u"Feiertage ändern"_s);
        QVERIFY(dlg.findChild<QMenu*>(u"mnuPopUp"_s)->actions().contains(aendern));
        aendern->trigger();
        QVERIFY(bearbeitet);
        // The row is taken by position because its name has just changed.
        QCOMPARE(lv->topLevelItem(0)->text(0), u"Neujahrstag"_s);
        QCOMPARE(zeile(lv, u"Hl. Drei Könige"_s)->checkState(0), Qt::Checked);
        // This save must add the pending tick to rule 2 without writing the old name of rule 1
        // back over the new one.
        kind<QPushButton>(&dlg, u"btnSave"_s)->click();
        QCOMPARE(t.laender(2), u"1;2;14;10"_s);
        QCOMPARE(t.name(1), u"Neujahrstag"_s);
    }
};
PULTINO_TEST(FrmFeierTageTest)

class FrmFeiertagsUpdateTest : public QObject
{
    Q_OBJECT
private slots:
    // The editor opens on the rule with the lowest ID. A rule for all states shows all sixteen in
    // the left list, which holds the states where it applies, and none in the right one. The two
    // move buttons stay disabled until something is selected.
    void ersteRegel()
    {
        DialogProgramm t;
        frmFeiertagsUpdate dlg(t.programm);
        QCOMPARE(dlg.windowTitle(), u"Feiertage Update"_s);
        QCOMPARE(dlg.aktuelleID(), 1);
        QCOMPARE(kind<QLineEdit>(&dlg, u"Text1(0)"_s)->text(), u"Neujahr"_s);
        QCOMPARE(kind<QLineEdit>(&dlg, u"Text1(1)"_s)->text(), u"0000"_s);
        QCOMPARE(kind<QLineEdit>(&dlg, u"Text1(2)"_s)->text(), u"9999"_s);
        QCOMPARE(kind<QLineEdit>(&dlg, u"Text1(3)"_s)->text(), u"1.0"_s);
        QCOMPARE(kind<QLineEdit>(&dlg, u"Text1(4)"_s)->text(), u"01.01."_s);
        QCOMPARE(kind<QListWidget>(&dlg, u"List1(0)"_s)->count(), 16);
        QCOMPARE(kind<QListWidget>(&dlg, u"List1(1)"_s)->count(), 0);
        QVERIFY(kind<QPushButton>(&dlg, u"btnDelete"_s)->isEnabled());
        QVERIFY(kind<QPushButton>(&dlg, u"btnNew"_s)->isEnabled());
        QVERIFY(!kind<QPushButton>(&dlg, u"btnSave"_s)->isEnabled());
        QVERIFY(!kind<QPushButton>(&dlg, u"btnJM(4)"_s)->isEnabled());
        QVERIFY(!kind<QPushButton>(&dlg, u"btnJM(5)"_s)->isEnabled());
        for (int i = 0; i < 6; ++i)
            QVERIFY(!kind<QPushButton>(&dlg, u"btnJM(%1)"_s.arg(i))->icon().isNull());
    }

    // Two states moved out of a rule for all states: the other fourteen are stored.
    void zweiLaenderVerschieben()
    {
        DialogProgramm t;
        t.einrichten();
        frmFeiertagsUpdate dlg(t.programm);
        auto* links = kind<QListWidget>(&dlg, u"List1(0)"_s);
        auto* rechts = kind<QListWidget>(&dlg, u"List1(1)"_s);
        auto* nachRechts = kind<QPushButton>(&dlg, u"btnJM(5)"_s);
        // The names are given in reverse on purpose: the right list must show them in the order of
        // the states, not in the order of selection.
        waehlen(links, {u"Berlin"_s, u"Bayern"_s});
        QVERIFY(nachRechts->isEnabled());
        nachRechts->click();
        QCOMPARE(eintraege(rechts), (QStringList{u"Bayern"_s, u"Berlin"_s}));
        QCOMPARE(links->count(), 14);
        QVERIFY(kind<QPushButton>(&dlg, u"btnSave"_s)->isEnabled());
        // Deleting is blocked while an edit is pending.
        QVERIFY(!kind<QPushButton>(&dlg, u"btnDelete"_s)->isEnabled());
        kind<QPushButton>(&dlg, u"btnSave"_s)->click();
        QVERIFY(t.fragen.meldungen.isEmpty());
        // Bayern and Berlin are the numbers 2 and 3, the two that are missing here.
        QCOMPARE(t.laender(1), u"1;4;5;6;7;8;9;10;11;12;13;14;15;16;"_s);
        QCOMPARE(t.letzterLog(), qMakePair(int(Protokoll::Aenderung), 1));
        QVERIFY(!kind<QPushButton>(&dlg, u"btnSave"_s)->isEnabled());
        // The setting changes without a dialog, so the engine is reset by hand. Berlin no longer
        // belongs to the rule, and New Year's Day counts nothing there.
        t.programm.IniSchreiben(Ini::Bundesland, u"Berlin"_s);
        FeiertageZuruecksetzen(t.programm);
        QCOMPARE(FeiertagsWertung(t.programm, QDate(2007, 1, 1)), 0.0);

        // A state moved back returns to its place.
        waehlen(rechts, {u"Berlin"_s});
        kind<QPushButton>(&dlg, u"btnJM(4)"_s)->click();
        // Index 1 is right because Bayern is still in the other list: Baden-Württemberg stands at
        // 0 and Berlin follows directly.
        QCOMPARE(links->item(1)->text(), u"Berlin"_s);
        QCOMPARE(eintraege(rechts), QStringList{u"Bayern"_s});
    }

    // Each row gives the five text fields in the order of the boxes, whether all states are
    // removed, and the messages in the order in which they must appear.
    void pruefen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("von");
        QTest::addColumn<QString>("bis");
        QTest::addColumn<QString>("wertung");
        QTest::addColumn<QString>("formel");
        QTest::addColumn<bool>("ohneLand");
        QTest::addColumn<QStringList>("fehler");
        // The word Ostern without a leading # is neither a date nor a known formula. Both faults
        // of the row have to appear in one message.
        QTest::newRow("Name und Formel")
            << ""
            << "0000"
            << "9999"
            << "1"
            << "Ostern" << false
            << QStringList{u"Fehlende Bezeichnung des Feiertages."_s, u"Berechnungsformel unbekannt."_s};
        // An empty year is not taken as an open end but refused as not numeric. An open end is
        // entered as 0000 or 9999.
        QTest::newRow("Zahlen") << "Tag"
                                << "19x"
                                << ""
                                << "halb"
                                << "01.01." << false
                                << QStringList{u"Jahresangabe VON ist nicht numerisch."_s,
                                               u"Jahresangabe BIS ist nicht numerisch."_s,
                                               u"Wertung nicht numerisch."_s};
        // The space before +1 gives just the message about spaces; the Easter formula is not
        // reported a second time.
        QTest::newRow("Leerstellen") << "Tag"
                                     << "0"
                                     << "9999"
                                     << "1"
                                     << "#Ostern +1" << false
                                     << QStringList{u"Berechnung enthält Leerstellen."_s};
        // A name of one space counts as missing, and the offset after #Ostern has to be a number,
        // so +a is refused.
        QTest::newRow("Osterformel") << " "
                                     << "0"
                                     << "9999"
                                     << "1"
                                     << "#Ostern+a" << false
                                     << QStringList{u"Fehlende Bezeichnung des Feiertages."_s,
                                                    u"Osterformel enthält Fehler."_s};
        // Saved as it stands, a rule without states would hold for all of them, the opposite of
        // what the lists show. It is refused instead.
        QTest::newRow("kein Land") << "Tag"
                                   << "0"
                                   << "9999"
                                   << "1"
                                   << "01.01." << true << QStringList{KeinLand};
    }
    void pruefen()
    {
        QFETCH(QString, name);
        QFETCH(QString, von);
        QFETCH(QString, bis);
        QFETCH(QString, wertung);
        QFETCH(QString, formel);
        QFETCH(bool, ohneLand);
        QFETCH(QStringList, fehler);
        DialogProgramm t;
        frmFeiertagsUpdate dlg(t.programm);
        const QStringList werte = {name, von, bis, wertung, formel};
        // The position in the list is also the index of the box, from Text1(0) for the name to
        // Text1(4) for the formula.
        for (int i = 0; i < werte.size(); ++i)
            eingeben(kind<QLineEdit>(&dlg, u"Text1(%1)"_s.arg(i)), werte.at(i));
        if (ohneLand) {
            kind<QListWidget>(&dlg, u"List1(0)"_s)->selectAll();
            kind<QPushButton>(&dlg, u"btnJM(5)"_s)->click();
        }
        // Taken after the input and right before the click, so that a difference could come only
        // from the refused save.
        const int log = t.logEintraege();
        kind<QPushButton>(&dlg, u"btnSave"_s)->click();
        QCOMPARE(t.fragen.meldungen.size(), 1);
        QCOMPARE(t.fragen.letzterText(), u"Daten wurden nicht gespeichert:\n"_s + fehler.join(u'\n'));
        QCOMPARE(t.fragen.meldungen.first().titel, u"Fehler beim Speichern"_s);
        QCOMPARE(t.fragen.meldungen.first().symbol, Rueckfragen::Symbol::Fehler);
        // All fields were overwritten in the dialog, yet the row must still be the default rule:
        // the check comes before any writing.
        QCOMPARE(t.name(1), u"Neujahr"_s);
        QCOMPARE(t.laender(1), QString());
        QCOMPARE(t.logEintraege(), log);
        // The input stays for correction.
        QCOMPARE(kind<QLineEdit>(&dlg, u"Text1(4)"_s)->text(), formel);
        QVERIFY(kind<QPushButton>(&dlg, u"btnSave"_s)->isEnabled());
    }

    // The spaces around the name are cut off, and a weight typed with a comma is accepted and
    // shown with a point after saving: 0,5 becomes 0.5.
    void speichernMitKomma()
    {
        DialogProgramm t;
        frmFeiertagsUpdate dlg(t.programm);
        eingeben(kind<QLineEdit>(&dlg, u"Text1(0)"_s), u"  Neujahr (halb) "_s);
        eingeben(kind<QLineEdit>(&dlg, u"Text1(1)"_s), u"2000"_s);
        eingeben(kind<QLineEdit>(&dlg, u"Text1(3)"_s), u"0,5"_s);
        kind<QPushButton>(&dlg, u"btnSave"_s)->click();
        QVERIFY(t.fragen.meldungen.isEmpty());
        QCOMPARE(t.name(1), u"Neujahr (halb)"_s);
        QCOMPARE(kind<QLineEdit>(&dlg, u"Text1(3)"_s)->text(), u"0.5"_s);
        QCOMPARE(kind<QLineEdit>(&dlg, u"Text1(1)"_s)->text(), u"2000"_s);
        // With 2000 as first year, 1 January 2007 gets the new weight of 0.5, while 1999 lies
        // before the range and gets 0.
        QCOMPARE(FeiertagsWertung(t.programm, QDate(2007, 1, 1)), 0.5);
        QCOMPARE(FeiertagsWertung(t.programm, QDate(1999, 1, 1)), 0.0);
    }

    // The buttons 0 to 3 go to the first, previous, next and last rule. At either end a further
    // step stays on the same rule and does not wrap around.
    void navigation()
    {
        DialogProgramm t;
        frmFeiertagsUpdate dlg(t.programm);
        auto klick = [&](int knopf) { kind<QPushButton>(&dlg, u"btnJM(%1)"_s.arg(knopf))->click(); };
        const int letzte = StandardFeiertage().last().ID;
        klick(1);
        QCOMPARE(dlg.aktuelleID(), 1);
        klick(3);
        QCOMPARE(dlg.aktuelleID(), letzte);
        klick(2);
        QCOMPARE(dlg.aktuelleID(), letzte);
        klick(1);
        QCOMPARE(dlg.aktuelleID(), letzte - 1);
        klick(0);
        QCOMPARE(dlg.aktuelleID(), 1);
        klick(2);
        QCOMPARE(dlg.aktuelleID(), 2);
        QCOMPARE(kind<QLineEdit>(&dlg, u"Text1(0)"_s)->text(), u"Hl. Drei Könige"_s);
        // Rule 2 stores 1;2;14;, so three names stand on the left and the other 13 of the 16 on
        // the right.
        QCOMPARE(eintraege(kind<QListWidget>(&dlg, u"List1(0)"_s)),
                 (QStringList{u"Baden-Württemberg"_s, u"Bayern"_s, u"Sachsen-Anhalt"_s}));
        QCOMPARE(kind<QListWidget>(&dlg, u"List1(1)"_s)->count(), 13);
    }

    // Leaving a rule drops its pending edit without a question. Going forward and back loads rule
    // 1 again from the table, which must show the old name and no pending edit.
    void navigationVerwirftAenderung()
    {
        DialogProgramm t;
        frmFeiertagsUpdate dlg(t.programm);
        eingeben(kind<QLineEdit>(&dlg, u"Text1(0)"_s), u"Anders"_s);
        QVERIFY(dlg.geaendert());
        kind<QPushButton>(&dlg, u"btnJM(2)"_s)->click();
        kind<QPushButton>(&dlg, u"btnJM(1)"_s)->click();
        QCOMPARE(kind<QLineEdit>(&dlg, u"Text1(0)"_s)->text(), u"Neujahr"_s);
        QVERIFY(!dlg.geaendert());
        QCOMPARE(t.name(1), u"Neujahr"_s);
        QVERIFY(t.fragen.meldungen.isEmpty());
    }

    // A new rule has the ID 0 until it is saved and starts with open years, full weight and all
    // states.
    void neueRegel()
    {
        DialogProgramm t;
        t.einrichten();
        frmFeiertagsUpdate dlg(t.programm);
        kind<QPushButton>(&dlg, u"btnNew"_s)->click();
        QCOMPARE(dlg.aktuelleID(), 0);
        QCOMPARE(kind<QLineEdit>(&dlg, u"Text1(0)"_s)->text(), QString());
        QCOMPARE(kind<QLineEdit>(&dlg, u"Text1(1)"_s)->text(), u"0000"_s);
        QCOMPARE(kind<QLineEdit>(&dlg, u"Text1(2)"_s)->text(), u"9999"_s);
        QCOMPARE(kind<QLineEdit>(&dlg, u"Text1(3)"_s)->text(), u"1.0"_s);
        QCOMPARE(kind<QListWidget>(&dlg, u"List1(0)"_s)->count(), 16);
        QVERIFY(!kind<QPushButton>(&dlg, u"btnNew"_s)->isEnabled());
        QVERIFY(!kind<QPushButton>(&dlg, u"btnDelete"_s)->isEnabled());
        // A new rule can be saved before anything is typed, whereas a stored rule needs an edit
        // first. Missing values are then caught by the check on saving.
        QVERIFY(kind<QPushButton>(&dlg, u"btnSave"_s)->isEnabled());
        eingeben(kind<QLineEdit>(&dlg, u"Text1(0)"_s), u"Schulfest"_s);
        eingeben(kind<QLineEdit>(&dlg, u"Text1(4)"_s), u"15.09."_s);
        kind<QPushButton>(&dlg, u"btnSave"_s)->click();
        QVERIFY(t.fragen.meldungen.isEmpty());
        // The new row gets the ID that follows the last default rule.
        const int neu = StandardFeiertage().last().ID + 1;
        QCOMPARE(dlg.aktuelleID(), neu);
        QCOMPARE(t.name(neu), u"Schulfest"_s);
        // All sixteen states stayed on the left, so the rule is stored without a list and not with
        // all the numbers.
        QCOMPARE(t.laender(neu), QString());
        QCOMPARE(t.letzterLog(), qMakePair(int(Protokoll::Neu), neu));
        QVERIFY(kind<QPushButton>(&dlg, u"btnDelete"_s)->isEnabled());
        QCOMPARE(FeiertagsName(t.programm, QDate(2007, 9, 15)), u"Schulfest"_s);
        // Going to the first and then to the last rule shows that the editor's own navigation has
        // taken in the new row.
        kind<QPushButton>(&dlg, u"btnJM(0)"_s)->click();
        kind<QPushButton>(&dlg, u"btnJM(3)"_s)->click();
        QCOMPARE(dlg.aktuelleID(), neu);
    }

    // New is pressed while rule 2 is shown. The next button then leads to rule 3, so the editor
    // has to remember its place although the current ID is 0 in between, and the draft leaves no
    // row behind.
    void neueRegelVerworfen()
    {
        DialogProgramm t;
        frmFeiertagsUpdate dlg(t.programm);
        kind<QPushButton>(&dlg, u"btnJM(2)"_s)->click();
        kind<QPushButton>(&dlg, u"btnNew"_s)->click();
        eingeben(kind<QLineEdit>(&dlg, u"Text1(0)"_s), u"Verworfen"_s);
        kind<QPushButton>(&dlg, u"btnJM(2)"_s)->click();
        QCOMPARE(dlg.aktuelleID(), 3);
        QCOMPARE(t.db().wert(u"SELECT COUNT(*) FROM t_FeierTage"_s).toInt(), StandardFeiertage().size());
    }

    void regelLoeschen()
    {
        DialogProgramm t;
        // The state is written before the engine is first asked, so no reset is needed here.
        t.programm.IniSchreiben(Ini::Bundesland, u"Bayern"_s);
        QCOMPARE(FeiertagsWertung(t.programm, QDate(2007, 1, 6)), 1.0);
        frmFeiertagsUpdate dlg(t.programm);
        kind<QPushButton>(&dlg, u"btnJM(2)"_s)->click();
        auto* loeschen = kind<QPushButton>(&dlg, u"btnDelete"_s);
        // No comes first and must leave the rule in place; the second click gets Yes and deletes
        // it.
        t.fragen.antworten = {Rueckfragen::Antwort::Nein, Rueckfragen::Antwort::Ja};
        loeschen->click();
        QCOMPARE(t.name(2), u"Hl. Drei Könige"_s);
        loeschen->click();
        QCOMPARE(t.fragen.meldungen.size(), 2);
        QCOMPARE(t.fragen.meldungen.last().text, u"Soll der Feiertag \"Hl. Drei Könige\" gelöscht werden?"_s);
        QCOMPARE(t.fragen.meldungen.last().knoepfe, Rueckfragen::Knoepfe::JaNein);
        QCOMPARE(t.name(2), u"(fehlt)"_s);
        // After a deletion the editor moves on to the following rule, here from 2 to 3.
        QCOMPARE(dlg.aktuelleID(), 3);
        QCOMPARE(t.letzterLog(), qMakePair(int(Protokoll::Loeschen), 2));
        QCOMPARE(FeiertagsWertung(t.programm, QDate(2007, 1, 6)), 0.0);

        // The deletion can be undone, and the holidays follow.
        RueckgaengigMitMeldungen(t.programm.log, t.programm.fragen);
        // The undone rule has to return under its old ID, and the engine has to count 6 January
        // again without a reset by the test.
        QCOMPARE(t.name(2), u"Hl. Drei Könige"_s);
        QCOMPARE(FeiertagsWertung(t.programm, QDate(2007, 1, 6)), 1.0);
    }

    // Two rules are left. Deleting the last one has no following rule to show, so the editor falls
    // back to rule 1. Deleting that one empties the table and closes the dialog.
    void letzteRegelLoeschen()
    {
        DialogProgramm t;
        t.db().execute(u"DELETE FROM t_FeierTage WHERE ID > 2"_s);
        frmFeiertagsUpdate dlg(t.programm);
        dlg.show();
        kind<QPushButton>(&dlg, u"btnJM(3)"_s)->click();
        t.fragen.antworten = {Rueckfragen::Antwort::Ja, Rueckfragen::Antwort::Ja};
        kind<QPushButton>(&dlg, u"btnDelete"_s)->click();
        QCOMPARE(dlg.aktuelleID(), 1);
        QVERIFY(dlg.isVisible());
        kind<QPushButton>(&dlg, u"btnDelete"_s)->click();
        QVERIFY(!dlg.isVisible());
        QCOMPARE(t.db().wert(u"SELECT COUNT(*) FROM t_FeierTage"_s).toInt(), 0);
    }

    // The table is emptied before the dialog is built. With no rule to show, exec() has to come
    // back by itself and without a message.
    void leereTabelleSchliesstSofort()
    {
        DialogProgramm t;
        t.db().execute(u"DELETE FROM t_FeierTage"_s);
        frmFeiertagsUpdate dlg(t.programm);
        QTimer::singleShot(2000, &dlg, &QDialog::accept); // guards against a dialog that stays open
        // The timer would end the dialog as Accepted, so Rejected proves that it closed on its
        // own.
        QCOMPARE(dlg.exec(), int(QDialog::Rejected));
        QVERIFY(t.fragen.meldungen.isEmpty());
    }

    // The boxes of a rule take every character.
    void apostrophBleibt()
    {
        DialogProgramm t;
        frmFeiertagsUpdate dlg(t.programm);
        auto* name = kind<QLineEdit>(&dlg, u"Text1(0)"_s);
        eingeben(name, u"Sankt Patrick's Day"_s);
        QCOMPARE(name->text(), u"Sankt Patrick's Day"_s);
        auto* formel = kind<QLineEdit>(&dlg, u"Text1(4)"_s);
        // This is no valid formula, but the box must not filter it: wrong input is reported on
        // saving, as in pruefen(), and not swallowed while typing.
        eingeben(formel, u"#Ostern'+1"_s);
        QCOMPARE(formel->text(), u"#Ostern'+1"_s);
    }
};
PULTINO_TEST(FrmFeiertagsUpdateTest)

#include "tst_frmfeiertage.moc"
