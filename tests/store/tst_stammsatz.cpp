// The records of the main window's panes: read, written and deleted by table and ID, each
// write one step of the change log that undo reverses.
#include "domain/stammsatz.h"
#include "store/datensatz.h"
#include "store/protokoll.h"
#include "store/sql.h"
#include "store/tabellen.h"
#include "testprogramm.h"
#include "testregistry.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The tests share one TestProgramm and with it one database and one log. init() empties the tables
// before each test, and klasse() inserts its rows by plain SQL, so that log entries come from the
// step under test.
class StammsatzTest : public QObject
{
    Q_OBJECT

    TestProgramm t;

    Datenbank& db() { return t.db(); }
    int anzahl(const QString& sql, const QVariantList& werte = {}) { return db().wert(sql, werte).toInt(); }
    // Writes past Speichervorgang and so without a log entry; nichtAbgeschlossenBleibtNichts
    // relies on this when it expects an empty t_Log. The name is encoded here, as plain SQL does
    // not do it. Periode and MO are not set.
    int klasse(const QString& name)
    {
        const int id = db().NaechsteID(Tabelle::Klasse);
        db().execute(
            u"INSERT INTO t_Klasse (ID, Name, ErsterSchultag, LetzterSchultag) VALUES (?, ?, ?, ?)"_s,
            {id, db().FeldKodieren(name), QDate(2026, 8, 1), DatumNull()});
        return id;
    }
    // The record must exist, because the result of lesen() is used without a check. It is read
    // anew each time and so shows what the database holds, not what a Speichervorgang was given.
    QString gespeicherterText(const QString& tabelle, int id, const QString& feld)
    {
        return Stammsatz::lesen(db(), tabelle, id)->text(feld);
    }
    // Takes back the latest step and expects no notes from it. A failing QCOMPARE leaves only this
    // helper: the test counts as failed, but its following lines still run.
    void rueckgaengig()
    {
        QStringList hinweise;
        t.programm.log.Rueckgaengig(hinweise);
        QCOMPARE(hinweise, QStringList());
    }

private slots:
    // Qt Test calls this before each test and each data row. The log is emptied too, as some tests
    // compare its number of entries with 0.
    void init()
    {
        for (const QString& tabelle :
             {Tabelle::Klasse, Tabelle::KlasseSchueler, Tabelle::Betrieb, Tabelle::Beruf, Tabelle::LOG})
            db().execute(u"DELETE FROM "_s + Tabelle::Voll(tabelle));
    }

    void lesenDecodiertTexteUndKenntLeereTage()
    {
        const int id = klasse(u"FI21"_s);
        const std::optional<Stammsatz> satz = Stammsatz::lesen(db(), Tabelle::Klasse, id);
        QVERIFY(satz);
        // Asked for in lower case: the field Name has to be found regardless of case.
        QCOMPARE(satz->text(u"name"_s), u"FI21"_s);
        QCOMPARE(satz->tag(u"ErsterSchultag"_s), QDate(2026, 8, 1));
        // Day 0 and Null both mean no day.
        QVERIFY(!satz->tag(u"LetzterSchultag"_s).isValid());
        // klasse() leaves Periode unset, so it is Null, and asking for it as a day gives an
        // invalid date instead of an error.
        QVERIFY(satz->wert(u"Periode"_s).isNull());
        QVERIFY(!satz->tag(u"Periode"_s).isValid());
        QVERIFY(!Stammsatz::lesen(db(), Tabelle::Klasse, id + 1));
    }

    // An encoded field stores the text encoded and reads it back as typed; another text field
    // stores a blank text as "-". The old values go into the log, and undo restores them.
    void aendernWirdProtokolliertUndRueckgaengigGemacht()
    {
        const int id = klasse(u"FI21"_s);
        {
            // The block destroys the finished step before the checks read the database.
            Speichervorgang vorgang(t.programm, Tabelle::Klasse, id);
            QCOMPARE(vorgang.id(), id);
            vorgang.text(u"Name"_s, u"FI22 "_s);
            // Periode is not encoded, so two blanks are stored as "-".
            vorgang.text(u"Periode"_s, u"  "_s);
            vorgang.wert(u"MO"_s, 6);
            vorgang.abschliessen();
        }
        QCOMPARE(anzahl(u"SELECT COUNT(*) FROM t_Klasse"_s), 1);
        // The stored value is the encoding of the text with its trailing blank, whereas reading
        // gives FI22 without it.
        QCOMPARE(db().wert(u"SELECT Name FROM t_Klasse"_s).toString(), db().FeldKodieren(u"FI22 "_s));
        QCOMPARE(gespeicherterText(Tabelle::Klasse, id, u"Name"_s), u"FI22"_s);
        QCOMPARE(gespeicherterText(Tabelle::Klasse, id, u"Periode"_s), u"-"_s);
        QCOMPARE(t.letzterLog(), qMakePair(int(Protokoll::Aenderung), id));

        rueckgaengig();
        QCOMPARE(gespeicherterText(Tabelle::Klasse, id, u"Name"_s), u"FI21"_s);
        // klasse() did not set MO. Whether undo brings back Null or 0, toInt() gives 0; the 6 must
        // be gone.
        QCOMPARE(anzahl(u"SELECT MO FROM t_Klasse"_s), 0);
    }

    void neuerSatzBekommtDieNaechsteID()
    {
        const int alt = klasse(u"FI21"_s);
        // Without an ID the step creates a record. Its ID is known right away, before
        // abschliessen(), so callers can already refer to it.
        Speichervorgang vorgang(t.programm, Tabelle::Klasse, std::nullopt);
        QCOMPARE(vorgang.id(), alt + 1);
        vorgang.text(u"Name"_s, u"FI22"_s);
        vorgang.abschliessen();
        QCOMPARE(gespeicherterText(Tabelle::Klasse, alt + 1, u"Name"_s), u"FI22"_s);
        QCOMPARE(t.letzterLog(), qMakePair(int(Protokoll::Neu), alt + 1));
        // Undoing a new record removes it, which leaves the one from klasse(). The step object
        // still exists here, but it is finished and must not hinder the undo.
        rueckgaengig();
        QCOMPARE(anzahl(u"SELECT COUNT(*) FROM t_Klasse"_s), 1);
    }

    // A record deleted meanwhile is not written again, and a step that does not end leaves
    // neither the record nor its log entry.
    void nichtAbgeschlossenBleibtNichts()
    {
        const int id = klasse(u"FI21"_s);
        db().execute(u"DELETE FROM t_Klasse"_s);
        // The constructor itself has to throw, before a field is set, and must leave no log entry.
        QVERIFY_THROWS_EXCEPTION(DatenbankFehler, Speichervorgang(t.programm, Tabelle::Klasse, id));
        QCOMPARE(anzahl(u"SELECT COUNT(*) FROM t_Log"_s), 0);
        {
            // Leaves the block without abschliessen(), so the destructor has to discard the step.
            Speichervorgang vorgang(t.programm, Tabelle::Klasse, std::nullopt);
            vorgang.text(u"Name"_s, u"FI22"_s);
        }
        QCOMPARE(anzahl(u"SELECT COUNT(*) FROM t_Klasse"_s), 0);
        QCOMPARE(anzahl(u"SELECT COUNT(*) FROM t_Log"_s), 0);
    }

    void loeschenNimmtDieMitgliedschaftenMit()
    {
        const int id = klasse(u"FI21"_s);
        const int andere = klasse(u"FI22"_s);
        // Student 7 is in both classes. Deleting the first must take only its own membership
        // along, so one of the two rows remains. No student record is needed for this.
        db().execute(u"INSERT INTO t_KlasseSchüler (KlassenID, SchülerID) VALUES (?, 7), (?, 7)"_s,
                     {id, andere});
        StammsatzLoeschen(t.programm, Tabelle::Klasse, id);
        QVERIFY(!Stammsatz::lesen(db(), Tabelle::Klasse, id));
        QCOMPARE(anzahl(u"SELECT COUNT(*) FROM t_KlasseSchüler"_s), 1);
        QCOMPARE(t.letzterLog(), qMakePair(int(Protokoll::Loeschen), id));
        rueckgaengig();
        QCOMPARE(gespeicherterText(Tabelle::Klasse, id, u"Name"_s), u"FI21"_s);
        // A record gone already is no error and logs nothing.
        const int eintraege = anzahl(u"SELECT COUNT(*) FROM t_Log"_s);
        // No record has this ID, since the two classes were the only ones.
        StammsatzLoeschen(t.programm, Tabelle::Klasse, id + 5);
        QCOMPARE(anzahl(u"SELECT COUNT(*) FROM t_Log"_s), eintraege);
    }

    // An empty third column means that no record is expected. Only Betrieb is added when missing;
    // Klasse and Beruf are merely looked up.
    void verweisFindetOderLegtBetriebAn_data()
    {
        QTest::addColumn<QString>("tabelle");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("gespeichert"); // the name of the record found or added
        // Blanks around the name must not prevent the match.
        QTest::newRow("Klasse vorhanden") << Tabelle::Klasse << u" FI21 "_s << u"FI21"_s;
        QTest::newRow("Klasse fehlt") << Tabelle::Klasse << u"FI99"_s << QString();
        QTest::newRow("Beruf fehlt") << Tabelle::Beruf << u"Koch"_s << QString();
        QTest::newRow("Betrieb vorhanden") << Tabelle::Betrieb << u"Werft"_s << u"Werft"_s;
        QTest::newRow("Betrieb neu") << Tabelle::Betrieb << u"Neue Werft "_s << u"Neue Werft"_s;
        // A blank name still adds a Betrieb, stored as "-".
        QTest::newRow("Betrieb ohne Namen") << Tabelle::Betrieb << u"  "_s << u"-"_s;
    }
    void verweisFindetOderLegtBetriebAn()
    {
        QFETCH(QString, tabelle);
        QFETCH(QString, name);
        QFETCH(QString, gespeichert);
        klasse(u"FI21"_s);
        db().execute(u"INSERT INTO t_Betrieb (ID, Name) VALUES (1, ?)"_s, {db().FeldKodieren(u"Werft"_s)});
        const int vorher = anzahl(u"SELECT COUNT(*) FROM "_s + Tabelle::Voll(tabelle));
        const int id = VerweisID(t.programm, tabelle, name);
        // ID 0 stands for no record found.
        QCOMPARE(id != 0, !gespeichert.isEmpty());
        if (id != 0)
            QCOMPARE(gespeicherterText(tabelle, id, u"Name"_s), gespeichert);
        const bool angelegt = anzahl(u"SELECT COUNT(*) FROM "_s + Tabelle::Voll(tabelle)) > vorher;
        // Works both ways: a new record must be the latest log entry, and a record merely found
        // must not appear there as new.
        QCOMPARE(angelegt, t.letzterLog() == qMakePair(int(Protokoll::Neu), id));
        // True for "Neue Werft " and the blank name, false for Werft, which exists, and for the
        // other tables.
        QCOMPARE(angelegt, tabelle == Tabelle::Betrieb && gespeichert != u"Werft"_s);
    }

    void textGrenzenNurFuerBegrenzteTextfelder()
    {
        const QHash<QString, int> grenzen = TextGrenzen(db(), Tabelle::Betrieb);
        // The limit of the encoded field Name comes from textGrenze() for size 50 rather than from
        // a fixed number. PLZ and Ausbilder are not encoded and are expected with their plain
        // sizes.
        QCOMPARE(grenzen.value(u"name"_s), db().textGrenze(FeldInfo{u"Name"_s, FeldTyp::Text, 50, true, {}}));
        QCOMPARE(grenzen.value(u"plz"_s), 10);
        QCOMPARE(grenzen.value(u"ausbilder"_s), 100);
        // ID is not a text field and has no entry, so a caller has to expect missing keys.
        QVERIFY(!grenzen.contains(u"id"_s));
        // The keys are in lower case and QHash distinguishes case, so a lookup must use lower-case
        // names.
        QVERIFY(!grenzen.contains(u"Name"_s));
    }
};
PULTINO_TEST(StammsatzTest)

#include "tst_stammsatz.moc"
