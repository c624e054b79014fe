/*
 * Drives the main window through its controls and checks what arrives in the database, the tree,
 * the recorded messages and the undo log. Each test builds its own Hauptfenster, so no records
 * carry over from one test to the next. Where a test needs records at the start, it stores them
 * before starten(), then clicks tree paths or triggers actions and edits fields looked up by name.
 * Questions from the window are answered from f.t.fragen, which also records their text and title
 * for the checks.
 */
#include "hauptfenster.h"
#include "mainwindow/rueckgaengig.h"
#include "store/datensatz.h"
#include "testregistry.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

// QTest columns and QFETCH carry values as QVariant, so the enum has to be a known metatype before
// it can be a column of the question test.
Q_DECLARE_METATYPE(Rueckfragen::Antwort)

class PaneTest : public QObject
{
    Q_OBJECT

    static QLineEdit* text(Hauptfenster& f, int i)
    {
        return f.teil<QLineEdit>(SteuerelementName(u"txtDaten"_s, i));
    }
    // QVERIFY returns from the function it stands in. If the button is disabled, the test is
    // marked as failed and the click is skipped, but the calling test goes on with its next line.
    static void speichern(Hauptfenster& f)
    {
        auto* knopf = f.teil<QToolButton>(u"btnSave"_s);
        QVERIFY(knopf->isEnabled());
        knopf->click();
    }
    // SqlID() supplies the query up to the comparison, and the id is bound to the added
    // placeholder. A missing row gives a null string, which can't equal any of the names the tests
    // expect.
    QString gespeicherterName(Hauptfenster& f, const QString& tabelle, int id)
    {
        Datensatz satz = f.db().oeffnen(SqlID(tabelle) + u"?"_s, {id});
        return satz.eof() ? QString() : f.db().FeldLesen(satz, u"Name"_s);
    }

private slots:
    void neuerSchuelerMitNeuemBetriebLegtDenBetriebAn()
    {
        Hauptfenster f;
        const int klasse = f.klasse(u"FI21"_s);
        const int beruf = f.benannt(Tabelle::Beruf, u"Koch"_s);
        // This company takes ID 1, so the one created by saving must get ID 2, as checked below.
        // Without it, a wrongly reused first company could not be told from a new one.
        f.benannt(Tabelle::Betrieb, u"Alte Firma"_s);
        QVERIFY(f.starten());
        f.teil<QAction>(u"mnuNeu(1)"_s)->trigger();
        // The class's school days are taken over for a new student.
        QCOMPARE(f.teil<QDateEdit>(u"DTPicker1(2)"_s)->date(), QDate(2026, 8, 1));
        QCOMPARE(f.teil<QDateEdit>(u"DTPicker1(3)"_s)->date(), QDate(2027, 7, 31));
        auto* betrieb = f.teil<QComboBox>(u"cmbDaten(1)"_s);
        // The text matches no stored company, so saving has to create one and put its ID into the
        // student's BetriebsID.
        betrieb->setEditText(u"Neue Werft"_s);
        text(f, 3)->insert(u"Kühn"_s);
        QTest::keyClicks(text(f, 4), u"Lea"_s);
        QTest::keyClicks(text(f, 13), u"W"_s);
        QTest::keyClicks(text(f, 6), u"31.02.2008"_s);
        QVERIFY(HauptfensterZugang::DatenVeraendert(*f.w));
        speichern(f);

        QCOMPARE(f.t.fragen.letzterText(), u"Daten wurden erfolgreich gespeichert"_s);
        QCOMPARE(f.t.fragen.meldungen.last().titel, u"Speichern"_s);
        const int neuerBetrieb = f.anzahl(u"SELECT MAX(ID) FROM t_Betrieb"_s);
        QCOMPARE(neuerBetrieb, 2);
        QCOMPARE(gespeicherterName(f, Tabelle::Betrieb, neuerBetrieb), u"Neue Werft"_s);
        // No WHERE is needed, because the student just saved is the only one in this test's
        // database.
        Datensatz schueler = f.db().oeffnen(u"SELECT * FROM t_Schüler"_s);
        QVERIFY(!schueler.eof());
        QCOMPARE(schueler.wert(u"BetriebsID"_s).toInt(), neuerBetrieb);
        QCOMPARE(schueler.wert(u"KlassenID"_s).toInt(), klasse);
        QCOMPARE(schueler.wert(u"BerufsID"_s).toInt(), beruf);
        // An impossible date is no date and is not written; an empty field not of size 50 gets "-".
        QVERIFY(schueler.istNull(u"Geburtsdatum"_s));
        QCOMPARE(schueler.wert(u"Internet"_s).toString(), u"-"_s);
        const int id = schueler.wert(u"ID"_s).toInt();
        // Class membership is kept in the link table as well as in the student's KlassenID, so
        // saving must write both.
        QCOMPARE(f.anzahl(u"SELECT COUNT(*) FROM t_KlasseSchüler WHERE KlassenID = ? AND SchülerID = ?"_s,
                          {klasse, id}),
                 1);
        // Saving a new record rebuilds the tree, where the student now shows everywhere.
        QCOMPARE(f.tv()->currentItem(), f.tv()->topLevelItem(0));
        QVERIFY(f.knoten({u"Klasse"_s, u"FI21"_s, u"Kühn, Lea"_s}));
        QVERIFY(f.knoten({u"Betrieb"_s, u"Neue Werft"_s, u"Kühn, Lea"_s}));
        QVERIFY(text(f, 18)->text().isEmpty());
        // The student and then, while its fields are written, the company are logged.
        QCOMPARE(UndoBeschriftung(f.t.programm.log.undoStand()), u"Rückgängig: Betrieb Neu"_s);
        // The newest undo step names the company, so the student's own entry is looked up in t_Log
        // by table and ID.
        QCOMPARE(
            f.anzahl(u"SELECT COUNT(*) FROM t_Log WHERE Tabelle = ? AND tID = ?"_s, {Tabelle::Schueler, id}),
            1);
    }

    // In contrast to the saving test, field 13 gets "x" instead of "W", and company and birth date
    // stay untouched. The window then reports no changed data and keeps the save button disabled,
    // although both names are filled in.
    void unvollstaendigerSchuelerBleibtUngespeichert()
    {
        Hauptfenster f;
        f.klasse(u"FI21"_s);
        f.benannt(Tabelle::Beruf, u"Koch"_s);
        QVERIFY(f.starten());
        f.teil<QAction>(u"mnuNeu(1)"_s)->trigger();
        text(f, 3)->insert(u"Kühn"_s);
        QTest::keyClicks(text(f, 4), u"Lea"_s);
        QTest::keyClicks(text(f, 13), u"x"_s);
        QVERIFY(!HauptfensterZugang::DatenVeraendert(*f.w));
        QVERIFY(!f.teil<QToolButton>(u"btnSave"_s)->isEnabled());
    }

    // Names take every letter and the apostrophe; a box holds as many characters as its field,
    // counted as characters.
    void eingabeNimmtJedesZeichen()
    {
        Hauptfenster f;
        QVERIFY(f.starten());
        f.teil<QAction>(u"mnuNeu(1)"_s)->trigger();
        // The trailing space leaves the cursor behind "O'Neil ", so the insert() that follows
        // appends the second name there.
        QTest::keyClicks(text(f, 3), u"O'Neil "_s);
        text(f, 3)->insert(u"Yılmaz 漢"_s);
        QCOMPARE(text(f, 3)->text(), u"O'Neil Yılmaz 漢"_s);
        QTest::keyClicks(text(f, 21), u"a'b"_s);
        QCOMPARE(text(f, 21)->text(), u"a'b"_s);
        QTest::keyClicks(f.teil<QComboBox>(u"cmbDaten(1)"_s)->lineEdit(), u"X'Y"_s);
        QCOMPARE(f.teil<QComboBox>(u"cmbDaten(1)"_s)->currentText(), u"X'Y"_s);
        // This character lies outside the basic plane and takes two UTF-16 units in a QString,
        // which is what makes the two ways of counting differ.
        const QString gesicht = QString::fromUcs4(U"\U0001F642");
        text(f, 4)->setText(QString());
        // 98 letters and two faces are 100 characters but 102 UTF-16 units. A limit of 100 units
        // would already be used up after the first face and would refuse the second. insert() is
        // used because, like typing, it is held to the validator.
        text(f, 4)->insert(QString(98, u'x') + gesicht + gesicht);
        QCOMPARE(text(f, 4)->text(), QString(98, u'x') + gesicht + gesicht);
        // The box now holds its 100 characters, so one more letter must leave the text unchanged.
        text(f, 4)->insert(u"z"_s);
        QCOMPARE(text(f, 4)->text(), QString(98, u'x') + gesicht + gesicht);
    }

    void geburtstagBleibtBeiLeeremText()
    {
        Hauptfenster f;
        const int klasse = f.klasse(u"FI21"_s);
        const int beruf = f.benannt(Tabelle::Beruf, u"Koch"_s);
        const int betrieb = f.benannt(Tabelle::Betrieb, u"Werft"_s);
        const int id = f.schueler(u"Ott"_s, u"Eva"_s, u"w"_s, {klasse}, betrieb, beruf);
        f.db().execute(u"UPDATE t_Schüler SET Geburtsdatum = ? WHERE ID = ?"_s, {QDate(2008, 5, 4), id});
        QVERIFY(f.starten());
        f.klicken({u"Schüler"_s, u"Ott, Eva"_s});
        QCOMPARE(text(f, 6)->text(), u"04.05.2008"_s);
        text(f, 6)->clear();
        // This gives the save a real change. Its arrival in Religion proves that the record was
        // written while the emptied birth date kept its stored value.
        QTest::keyClicks(text(f, 22), u"ev."_s);
        speichern(f);
        Datensatz satz = f.db().oeffnen(u"SELECT * FROM t_Schüler WHERE ID = ?"_s, {id});
        QCOMPARE(satz.wert(u"Geburtsdatum"_s).toDateTime().date(), QDate(2008, 5, 4));
        QCOMPARE(f.db().FeldLesen(satz, u"Religion"_s), u"ev."_s);
        // A stored record stays in its pane.
        QVERIFY(!f.teil<QFrame>(u"Picture1(1)"_s)->isHidden());
        QCOMPARE(UndoBeschriftung(f.t.programm.log.undoStand()), u"Rückgängig: Schüler Änderung"_s);
    }

    // The end date is moved from 31 July 2027 back to 1 August 2026. Saving must answer with the
    // message about the period and leave the stored DatumBis as it was.
    void fehlenderSchuelerZeitraumWirdAbgelehnt()
    {
        Hauptfenster f;
        const int klasse = f.klasse(u"FI21"_s);
        const int id = f.schueler(u"Ott"_s, u"Eva"_s, u"w"_s, {klasse}, 0, f.benannt(Tabelle::Beruf, u"K"_s));
        QVERIFY(f.starten());
        f.klicken({u"Schüler"_s, u"Ott, Eva"_s});
        f.teil<QComboBox>(u"cmbDaten(1)"_s)->setEditText(u"Werft"_s);
        f.teil<QDateEdit>(u"DTPicker1(3)"_s)->setDate(QDate(2026, 8, 1));
        speichern(f);
        QCOMPARE(f.t.fragen.letzterText(), u"Von Bis Datum nur ein Tag bzw. unplausibel!"_s);
        QCOMPARE(f.db().wert(u"SELECT DatumBis FROM t_Schüler WHERE ID = ?"_s, {id}).toDateTime().date(),
                 QDate(2027, 7, 31));
    }

    // The column names must match the variables in QFETCH. "pane" is the index of the Picture1
    // frame that has to be visible afterwards: 3 for the profession being edited, 0 for the class
    // that was clicked.
    void frageSpeichernBeimVerlassen_data()
    {
        QTest::addColumn<Rueckfragen::Antwort>("antwort");
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<int>("pane");
        QTest::newRow("Ja speichert und bleibt") << Rueckfragen::Antwort::Ja << u"Bäckerin"_s << 3;
        QTest::newRow("Nein verwirft") << Rueckfragen::Antwort::Nein << u"Bäcker"_s << 0;
        QTest::newRow("Abbrechen bleibt") << Rueckfragen::Antwort::Abbrechen << u"Bäcker"_s << 3;
    }
    void frageSpeichernBeimVerlassen()
    {
        QFETCH(Rueckfragen::Antwort, antwort);
        QFETCH(QString, gespeichert);
        QFETCH(int, pane);
        Hauptfenster f;
        const int beruf = f.benannt(Tabelle::Beruf, u"Bäcker"_s);
        f.klasse(u"FI21"_s);
        QVERIFY(f.starten());
        f.klicken({u"Beruf"_s, u"Bäcker"_s});
        QTest::keyClicks(text(f, 1), u"in"_s);
        QVERIFY(HauptfensterZugang::DatenVeraendert(*f.w));
        // The question comes up during the click on the class, so its answer has to be queued
        // before that click.
        f.t.fragen.antworten = {antwort};
        f.klicken({u"Klasse"_s, u"FI21"_s});
        // The question is taken from the front of the list, since a save after Ja can add a
        // message of its own behind it.
        QCOMPARE(f.t.fragen.meldungen.first().text,
                 u"Daten wurden verändert. Wollen Sie diese Daten speichern?"_s);
        QCOMPARE(f.t.fragen.meldungen.first().titel, u"Speichern?"_s);
        QCOMPARE(gespeicherterName(f, Tabelle::Beruf, beruf), gespeichert);
        QVERIFY(!f.teil<QFrame>(SteuerelementName(u"Picture1"_s, pane))->isHidden());
        // Covers both Ja and Abbrechen: the selection returns to the profession and the box keeps
        // the edited text, whether or not it was stored. The tree entry reads "Bäcker" in both
        // cases.
        if (pane == 3) {
            QCOMPARE(f.tv()->currentItem()->text(0), u"Bäcker"_s);
            QCOMPARE(text(f, 1)->text(), u"Bäckerin"_s);
        }
        QCOMPARE(f.t.fragen.unerwartet, 0);
    }

    // Each row names a table, the tree path to its single record and the refusal expected when
    // that record is deleted.
    void loeschRegeln_data()
    {
        QTest::addColumn<QString>("tabelle");
        QTest::addColumn<QStringList>("pfad");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("Klasse mit Schülern") << Tabelle::Klasse << QStringList{u"Klasse"_s, u"FI21"_s}
                                             << u"Die Klasse kann nicht gelöscht werden, da sich noch "
                                                u"Schüler in dieser Klasse befinden. Löschen "
                                                u"Sie bitte zuerst diese Schüler."_s;
        QTest::newRow("Beruf in Gebrauch") << Tabelle::Beruf << QStringList{u"Beruf"_s, u"Koch"_s}
                                           << u"Da es noch Schüler mit dieser Berufsbezeichung gibt, kann "
                                              u"diese nicht gelöscht werden. Bitte "
                                              u"zuerst die betreffenden Schüler löschen..."_s;
        QTest::newRow("Betrieb in Gebrauch")
            << Tabelle::Betrieb << QStringList{u"Betrieb"_s, u"Werft"_s}
            << u"Für diesen Betrieb sind noch Schüler vorhanden. Bitte löschen Sie diese zuerst..."_s;
    }
    void loeschRegeln()
    {
        QFETCH(QString, tabelle);
        QFETCH(QStringList, pfad);
        QFETCH(QString, meldung);
        Hauptfenster f;
        const int klasse = f.klasse(u"FI21"_s);
        // One student refers to the class, the company and the profession at once, so the same
        // setup makes the record of every row undeletable.
        f.schueler(u"Ott"_s, u"Eva"_s, u"w"_s, {klasse}, f.benannt(Tabelle::Betrieb, u"Werft"_s),
                   f.benannt(Tabelle::Beruf, u"Koch"_s));
        QVERIFY(f.starten());
        f.klicken(pfad);
        f.teil<QToolButton>(u"btnDelete"_s)->click();
        QCOMPARE(f.t.fragen.letzterText(), meldung);
        QCOMPARE(f.t.fragen.meldungen.last().titel, u"Löschen nicht möglich"_s);
        // The table started with one record, so a count of 1 shows that the refusal came without
        // deleting it.
        QCOMPARE(f.anzahl(u"SELECT COUNT(*) FROM "_s + Tabelle::Voll(tabelle)), 1);
    }

    void leereKlasseWirdMitMitgliedschaftenGeloescht()
    {
        Hauptfenster f;
        const int klasse = f.klasse(u"FI21"_s);
        // No student with ID 99 exists here. The membership row alone must not block the deletion,
        // unlike the real student in loeschRegeln, and it has to disappear together with the
        // class.
        f.db().execute(u"INSERT INTO t_KlasseSchüler (KlassenID, SchülerID) VALUES (?, 99)"_s, {klasse});
        QVERIFY(f.starten());
        f.klicken({u"Klasse"_s, u"FI21"_s});
        f.teil<QToolButton>(u"btnDelete"_s)->click();
        QCOMPARE(f.anzahl(u"SELECT COUNT(*) FROM t_Klasse"_s), 0);
        QCOMPARE(f.anzahl(u"SELECT COUNT(*) FROM t_KlasseSchüler"_s), 0);
        QVERIFY(!f.knoten({u"Klasse"_s, u"FI21"_s}));
        f.teil<QAction>(u"mnuUndo"_s)->trigger();
        QVERIFY(f.knoten({u"Klasse"_s, u"FI21"_s}));
    }

    void bildWirdSkaliertUndZentriert()
    {
        Hauptfenster f;
        const int klasse = f.klasse(u"FI21"_s);
        const int id = f.schueler(u"Ott"_s, u"Eva"_s, u"w"_s, {klasse}, 0, 0);
        // QImage::save() creates no folders, so Bilder must exist before the picture is written.
        QDir(f.t.programm.Programmordner()).mkpath(u"Bilder"_s);
        QImage bild(400, 300, QImage::Format_RGB32);
        bild.fill(Qt::red);
        QVERIFY(bild.save(f.t.programm.pfad(u"Bilder/eva.png"_s)));
        f.db().execute(u"UPDATE t_Schüler SET Picture = ? WHERE ID = ?"_s, {u"eva.png"_s, id});
        QVERIFY(f.starten());
        f.klicken({u"Schüler"_s, u"Ott, Eva"_s});
        auto* gross = f.teil<QLabel>(u"Image1(1)"_s);
        // The frame is 148 x 148 inside its border: width decides, height follows, centred.
        QCOMPARE(gross->geometry(), QRect(1, 1 + (148 - 111) / 2, 148, 111));
        QCOMPARE(text(f, 5)->text(), u"eva.png"_s);

        // Only a bare name inside Bilder/ is ever opened: a stored path loses its folders.
        f.db().execute(u"UPDATE t_Schüler SET Picture = ? WHERE ID = ?"_s, {u"../../eva.png"_s, id});
        // The record was changed directly in the database, so the test leaves the student and
        // selects it again to have the fields and the picture loaded anew.
        f.klicken({u"Klasse"_s});
        f.klicken({u"Schüler"_s, u"Ott, Eva"_s});
        QCOMPARE(text(f, 5)->text(), u"eva.png"_s);
        QVERIFY(!gross->isHidden());
        // A missing file leaves the frame empty.
        f.db().execute(u"UPDATE t_Schüler SET Picture = ? WHERE ID = ?"_s, {u"fehlt.jpg"_s, id});
        f.klicken({u"Klasse"_s});
        f.klicken({u"Schüler"_s, u"Ott, Eva"_s});
        QVERIFY(gross->isHidden());
        // The label showed the red picture before, so its pixmap must be cleared as well as
        // hidden, or the previous image would still be held.
        QVERIFY(gross->pixmap().isNull());
    }
};
PULTINO_TEST(PaneTest)

#include "tst_frmstart_panes.moc"
