/*
 * Drives the company dialog the way a user does, by typing into its boxes and clicking, and then
 * checks three places: the dialog itself, the recorded messages and the t_Betrieb table. The name
 * in programm.werte.BetriebsName links caller and dialog: each test that stores something sets it
 * before the form is built, and a save by button writes the final name back there. Tests that read
 * or write the table call einrichten() first. Answers to questions are queued in t.fragen before
 * the step that asks them, and undo runs through programm.log.
 */
#include "bedienung.h"
#include "dialogs/frmbetrieb.h"
#include "mainwindow/rueckgaengig.h"
#include "store/sql.h"
#include "store/tabellen.h"
#include "testprogramm.h"
#include "testregistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// The boxes carry their index in the object name, so Box(form, 7) looks for txtDaten(7).
QLineEdit* Box(QWidget* form, int index)
{
    return kind<QLineEdit>(form, u"txtDaten("_s + QString::number(index) + u')');
}

// Clearing first keeps a value loaded from the database from mixing with the typed text, as with
// the phone number of an existing company.
void Ersetzen(QWidget* form, int index, const QString& text)
{
    Box(form, index)->clear();
    Tippen(Box(form, index), text);
}

void Speichern(QWidget* form)
{
    QTest::mouseClick(form->findChild<QPushButton*>(u"btnSave"_s), Qt::LeftButton);
}

int Anzahl(Datenbank& db, const QString& sql, const QVariantList& parameter = {})
{
    return db.wert(sql, parameter).toInt();
}

} // namespace

class TestFrmBetrieb : public QObject
{
    Q_OBJECT

    // The stored company of that name; eof when there is none.
    static Datensatz Betrieb(TestProgramm& t, const QString& name)
    {
        return t.db().oeffnen(SqlWhere(Tabelle::Betrieb) + u"Name = ?"_s, {t.db().FeldKodieren(name)});
    }

    static int Betriebe(TestProgramm& t) { return Anzahl(t.db(), u"SELECT COUNT(*) FROM t_Betrieb"_s); }

    // Enters a company through the dialog as the student pane's "N" does.
    static void Anlegen(TestProgramm& t, const QString& name, const QString& telefon)
    {
        // Must be set before the form is built, because the form takes the name of its company
        // from here.
        t.programm.werte.BetriebsName = name;
        frmBetrieb form(t.programm);
        form.show();
        Ersetzen(&form, 10, telefon);
        Speichern(&form);
        // A failed QVERIFY leaves only this helper; the calling test is marked as failed but runs
        // on.
        QVERIFY(form.gespeichert());
    }

private slots:
    void neuerBetriebWirdGespeichertUndIstRueckgaengigZuMachen()
    {
        TestProgramm t;
        t.einrichten();
        // Counted after einrichten(), so the test holds whatever number of companies the setup
        // leaves; below, only the difference of one matters.
        const int vorher = Betriebe(t);
        // The spaces around the name are there to be trimmed: the box, the stored row and
        // BetriebsName must all hold the name without them.
        t.programm.werte.BetriebsName = u"  Tischlerei Kühn  "_s;
        frmBetrieb form(t.programm);
        form.show();
        QCOMPARE(form.objectName(), u"frmBetrieb"_s);
        QCOMPARE(form.windowTitle(), u"Betriebseingabe"_s);
        QCOMPARE(Box(&form, 2)->text(), u"Tischlerei Kühn"_s);
        QCOMPARE(Box(&form, 7)->text(), QString());
        Tippen(Box(&form, 7), u"Hafenweg 3"_s);
        Tippen(Box(&form, 8), u"28195"_s);
        Tippen(Box(&form, 9), u"Bremen"_s);
        Tippen(Box(&form, 11), u"Frau Ekström"_s);
        Speichern(&form);

        // A successful save closes the dialog by itself. The form object still exists, so
        // gespeichert() can be asked afterwards.
        QVERIFY(!form.isVisible());
        QVERIFY(form.gespeichert());
        QCOMPARE(t.programm.werte.BetriebsName, u"Tischlerei Kühn"_s);
        QCOMPARE(t.fragen.letzterText(), u"Daten wurden erfolgreich gespeichert"_s);
        QCOMPARE(t.fragen.meldungen.last().titel, u"Speichern"_s);
        QCOMPARE(t.fragen.meldungen.last().symbol, Rueckfragen::Symbol::Information);

        QCOMPARE(Betriebe(t), vorher + 1);
        Datensatz satz = Betrieb(t, u"Tischlerei Kühn"_s);
        QVERIFY(!satz.eof());
        QCOMPARE(satz.wert(u"Name"_s).toString(), u"Tischlerei Kühn"_s); // stored as typed
        QCOMPARE(t.db().FeldLesen(satz, u"Strasse"_s), u"Hafenweg 3"_s);
        QCOMPARE(satz.wert(u"PLZ"_s).toString(), u"28195"_s);
        QCOMPARE(t.db().FeldLesen(satz, u"Ort"_s), u"Bremen"_s);
        QCOMPARE(satz.wert(u"Ausbilder"_s).toString(), u"Frau Ekström"_s);
        // Empty fields stored as typed read "-"; encoded ones read empty.
        QCOMPARE(satz.wert(u"Internet"_s).toString(), u"-"_s);
        QCOMPARE(satz.wert(u"Bemerkung"_s).toString(), u"-"_s);
        QCOMPARE(t.db().FeldLesen(satz, u"Telefon"_s), QString());
        QCOMPARE(satz.wert(u"ID"_s).toInt(), Anzahl(t.db(), u"SELECT MAX(ID) FROM t_Betrieb"_s));

        QVERIFY(t.programm.log.undoMoeglich());
        // Undoing an insert must remove the row again, so both the count and the lookup by name
        // are checked.
        RueckgaengigMitMeldungen(t.programm.log, t.programm.fragen);
        QCOMPARE(Betriebe(t), vorher);
        QVERIFY(Betrieb(t, u"Tischlerei Kühn"_s).eof());
    }

    void bestehenderBetriebWirdGeladenUndGeaendert()
    {
        TestProgramm t;
        t.einrichten();
        Anlegen(t, u"Bäckerei Brot"_s, u"0421 111"_s);
        // The ID is kept to show later that saving changed this very row and did not delete it and
        // insert a new one.
        const int id = Betrieb(t, u"Bäckerei Brot"_s).wert(u"ID"_s).toInt();
        const int anzahl = Betriebe(t);

        t.programm.werte.BetriebsName = u"Bäckerei Brot"_s;
        frmBetrieb form(t.programm);
        form.show();
        QCOMPARE(Box(&form, 10)->text(), u"0421 111"_s);
        // Anlegen() fills only the phone box, so box 27 was saved empty and comes back as a dash.
        QCOMPARE(Box(&form, 27)->text(), u"-"_s);
        // Loading counts as no change: closing asks nothing.
        form.close();
        QVERIFY(!form.isVisible());
        // Taken after the close, so the later check sees only what the second save adds: one
        // message.
        const int fragen = int(t.fragen.meldungen.size());

        form.show();
        Ersetzen(&form, 10, u"0421 222"_s);
        Speichern(&form);
        QCOMPARE(t.fragen.meldungen.size(), fragen + 1);
        QCOMPARE(Betriebe(t), anzahl);
        Datensatz satz = Betrieb(t, u"Bäckerei Brot"_s);
        QCOMPARE(satz.wert(u"ID"_s).toInt(), id);
        QCOMPARE(t.db().FeldLesen(satz, u"Telefon"_s), u"0421 222"_s);

        // One undo step takes back just the last save: the phone returns from 0421 222 to 0421
        // 111, and the company created by Anlegen() stays.
        RueckgaengigMitMeldungen(t.programm.log, t.programm.fragen);
        QCOMPARE(t.db().FeldLesen(Betrieb(t, u"Bäckerei Brot"_s), u"Telefon"_s), u"0421 111"_s);
    }

    // The name decides which row a save goes to. Saving Alt GmbH under the name Neu GmbH leaves
    // the old row alone and adds a second one, which also takes over the fields that were not
    // touched, here the phone number 1.
    void umbenennenLegtEinenZweitenBetriebAn()
    {
        TestProgramm t;
        t.einrichten();
        Anlegen(t, u"Alt GmbH"_s, u"1"_s);
        t.programm.werte.BetriebsName = u"Alt GmbH"_s;
        frmBetrieb form(t.programm);
        form.show();
        Ersetzen(&form, 2, u"Neu GmbH"_s);
        Speichern(&form);
        QCOMPARE(t.programm.werte.BetriebsName, u"Neu GmbH"_s);
        QVERIFY(!Betrieb(t, u"Alt GmbH"_s).eof());
        Datensatz neu = Betrieb(t, u"Neu GmbH"_s);
        QVERIFY(!neu.eof());
        QCOMPARE(t.db().FeldLesen(neu, u"Telefon"_s), u"1"_s);
    }

    // A name of blanks only is trimmed to nothing and then replaced by a dash, so the company is
    // stored and found under "-", and the caller gets that dash back as well.
    void leererNameSpeichertStrich()
    {
        TestProgramm t;
        t.einrichten();
        t.programm.werte.BetriebsName = u"   "_s;
        frmBetrieb form(t.programm);
        form.show();
        Tippen(Box(&form, 9), u"Kiel"_s);
        Speichern(&form);
        QCOMPARE(t.programm.werte.BetriebsName, u"-"_s);
        QCOMPARE(t.db().FeldLesen(Betrieb(t, u"-"_s), u"Ort"_s), u"Kiel"_s);
    }

    // Every character goes in; only the field's length limits a box.
    void eingabe_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Name mit Apostroph") << 2 << u"O'Neil"_s << u"O'Neil"_s;
        QTest::newRow("Ort mit fremden Zeichen") << 9 << u"Łódź"_s << u"Łódź"_s;
        // The apostrophe counts as a character: 12 are typed, the first ten stay and the final 01
        // is dropped.
        QTest::newRow("PLZ höchstens 10") << 8 << u"12'345678901"_s << u"12'3456789"_s;
        QTest::newRow("Bemerkung mit Apostroph") << 28 << u"sagt 'ja'"_s << u"sagt 'ja'"_s;
        QTest::newRow("Bemerkung nimmt fremde Zeichen") << 28 << u"Ł → Kraków"_s << u"Ł → Kraków"_s;
        QTest::newRow("Name höchstens 100") << 2 << QString(120, u'x') << QString(100, u'x');
        QTest::newRow("Ausbilder höchstens 100") << 11 << QString(120, u'y') << QString(100, u'y');
    }

    void eingabe()
    {
        QFETCH(int, index);
        QFETCH(QString, getippt);
        QFETCH(QString, erwartet);
        TestProgramm t;
        frmBetrieb form(t.programm);
        form.show();
        Tippen(Box(&form, index), getippt);
        // Compares the whole text of the box, so the box must have been empty before typing.
        QCOMPARE(Box(&form, index)->text(), erwartet);
    }

    void schliessenMitAenderungen_data()
    {
        QTest::addColumn<Rueckfragen::Antwort>("antwort");
        // offen is whether the form is still visible after Escape, gespeichert whether the company
        // is then in the table.
        QTest::addColumn<bool>("offen");
        QTest::addColumn<bool>("gespeichert");
        QTest::newRow("Ja speichert") << Rueckfragen::Antwort::Ja << false << true;
        QTest::newRow("Nein verwirft") << Rueckfragen::Antwort::Nein << false << false;
        QTest::newRow("Abbrechen bleibt") << Rueckfragen::Antwort::Abbrechen << true << false;
    }

    void schliessenMitAenderungen()
    {
        QFETCH(Rueckfragen::Antwort, antwort);
        QFETCH(bool, offen);
        QFETCH(bool, gespeichert);
        TestProgramm t;
        t.einrichten();
        t.programm.werte.BetriebsName = u"Werft Nord"_s;
        frmBetrieb form(t.programm);
        form.show();
        Tippen(Box(&form, 12), u"info@werft.example"_s);
        // Queued before the key press, because the question is asked and answered while keyClick()
        // is still running.
        t.fragen.antworten = {antwort};
        QTest::keyClick(Box(&form, 12), Qt::Key_Escape);

        // first() picks the question even when saving adds a message of its own after it.
        QCOMPARE(t.fragen.meldungen.first().text,
                 u"Daten wurden verändert. Wollen Sie diese Daten speichern?"_s);
        QCOMPARE(t.fragen.meldungen.first().titel, u"Speichern?"_s);
        QCOMPARE(form.isVisible(), offen);
        QCOMPARE(!Betrieb(t, u"Werft Nord"_s).eof(), gespeichert);
        QCOMPARE(t.programm.werte.BetriebsName, u"Werft Nord"_s);
    }

    void enterSpeichertUndF1ZeigtHilfe()
    {
        TestProgramm t;
        t.einrichten();
        t.programm.werte.BetriebsName = u"Kfz Meier"_s;
        bool ergebnis = false;
        // BetriebBearbeiten() returns only when its dialog is closed, so the key presses are
        // scheduled beforehand and run inside the dialog's event loop. F1 comes first while the
        // dialog is open; Return comes last, since it saves and closes and so lets the call below
        // return.
        QTimer::singleShot(0, this, [&] {
            QWidget* form = QApplication::activeModalWidget();
            QVERIFY(form);
            QTest::keyClick(Box(form, 10), Qt::Key_F1);
            Tippen(Box(form, 10), u"555"_s);
            QTest::keyClick(Box(form, 10), Qt::Key_Return);
        });
        ergebnis = BetriebBearbeiten(t.programm);
        QVERIFY(ergebnis);
        QCOMPARE(t.welt.hilfen.size(), 1);
        QCOMPARE(t.welt.hilfen.first().first, Aussenwelt::Hilfe::Stichwort);
        QCOMPARE(t.welt.hilfen.first().second, u"Betriebseingabe"_s);
        QCOMPARE(t.db().FeldLesen(Betrieb(t, u"Kfz Meier"_s), u"Telefon"_s), u"555"_s);
    }

    void fehlerBeimSpeichernVerliertNichts()
    {
        TestProgramm t;
        t.einrichten();
        t.programm.werte.BetriebsName = u"Ohne Tabelle"_s;
        frmBetrieb form(t.programm);
        form.show();
        Tippen(Box(&form, 9), u"Ulm"_s);
        // Dropped only after the form is open, so that loading still works and the save is the
        // step that fails.
        t.db().execute(u"DROP TABLE t_Betrieb"_s);
        Speichern(&form);
        QCOMPARE(t.fragen.letzterText(), u"Fehler bei der Datenspeicherung"_s);
        QCOMPARE(t.fragen.meldungen.last().symbol, Rueckfragen::Symbol::Fehler);
        // After a failed save the form stays open with the typed text and does not count as saved,
        // so the input can be saved again.
        QVERIFY(form.isVisible());
        QVERIFY(!form.gespeichert());
        QCOMPARE(Box(&form, 9)->text(), u"Ulm"_s);
        QCOMPARE(t.programm.werte.BetriebsName, u"Ohne Tabelle"_s);
    }
};

PULTINO_TEST(TestFrmBetrieb)
#include "tst_frmbetrieb.moc"
