/*
 * Tests the change log in t_Log and the undo built on it. A caller logs a record while it still
 * holds its old values, then changes or deletes it; DatensatzVorbereiten does the logging and
 * opens the record for writing in one call. RueckgaengigMitMeldungen takes back the newest entry,
 * drops it from the log and reports failures through the fixture's message recorder, and undoStand
 * supplies the menu text that most tests compare. The first class works on small fixture tables,
 * the second repeats the main path on the program's real schema.
 */
#include "basis/fehler.h"
#include "mainwindow/rueckgaengig.h"
#include "store/profile.h"
#include "store/tabellen.h"
#include "storefixture.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>

namespace {
const QString Betrieb = QStringLiteral("Betrieb");
const QString Alle = QStringLiteral("Alle");
const QString NichtMoeglich = QStringLiteral("Rückgängig: nicht möglich");

// One row of t_Log. Rows with the same id form one entry and lfd numbers them from 0; kz is the
// kind of change and tID the ID of the record in the named table.
struct LogZeile
{
    int id, lfd, kz;
    QString tabelle;
    int tID;
    QString text;
    QDateTime zeit;
};

// Oldest entry first and the pieces of an entry in order, so the texts can simply be joined and
// at(0) is the oldest row.
QList<LogZeile> logZeilen(Datenbank& db)
{
    QList<LogZeile> zeilen;
    for (Datensatz s = db.oeffnen(QStringLiteral("SELECT * FROM t_Log ORDER BY ID, LFD")); !s.eof();
         s.moveNext())
        zeilen.append({s.wert(QStringLiteral("ID")).toInt(), s.wert(QStringLiteral("LFD")).toInt(),
                       s.wert(QStringLiteral("KZ")).toInt(), s.wert(QStringLiteral("Tabelle")).toString(),
                       s.wert(QStringLiteral("tID")).toInt(), s.wert(QStringLiteral("Text")).toString(),
                       s.wert(QStringLiteral("TimeStamp")).toDateTime()});
    return zeilen;
}

// Backslashes must be doubled first. The other way round, the backslash added before a bar would
// be doubled too, and "a|b" would end up with two of them.
QString maskiert(QString text)
{
    return text.replace(u'\\', QStringLiteral("\\\\")).replace(u'|', QStringLiteral("\\|"));
}

// A record of t_Alle with a value in every field.
QVariantList vollerSatz(Datenbank& db)
{
    // The first value is the ID. The text "a|b\c" holds both characters that need escaping, and
    // the last one has a line break, which is logged unchanged.
    return {1,
            db.FeldKodieren(QStringLiteral("Zoe")),
            -3,
            7,
            123456,
            1.5,
            0.1,
            true,
            QDateTime(QDate(2026, 2, 28), QTime(13, 45, 10)),
            QStringLiteral("a|b\\c"),
            QStringLiteral("Zeile 1\nZeile 2")};
}

// Expects a record that is already being edited or added, and ends that with update(). It starts
// at 1 because the ID belongs to the caller. Fields beyond the end of the list are left alone,
// which undoLeereWerte uses to get a record of Nulls.
void satzSchreiben(Datensatz& satz, const QVariantList& werte)
{
    for (int i = 1; i < werte.size(); ++i)
        satz.setzeWert(i, werte.at(i));
    satz.update();
}

void alleAnlegen(Datenbank& db, const QVariantList& werte)
{
    // The condition matches nothing; the set is opened only to add a record to it.
    Datensatz satz = db.oeffnen(SqlWhere(Alle) + QStringLiteral("0 = 1"));
    satz.addNew();
    satz.setzeWert(0, werte.at(0));
    satzSchreiben(satz, werte);
}

// Differs from vollerSatz in every field but the ID, so a field that undo forgets cannot pass by
// chance.
QVariantList anderer(Datenbank& db)
{
    return {1,
            db.FeldKodieren(QStringLiteral("Neu")),
            5,
            9,
            42,
            -2.25,
            1e20,
            false,
            QDateTime(QDate(2000, 1, 1), QTime(0, 0)),
            QStringLiteral("anders"),
            QStringLiteral("anders")};
}
} // namespace

class ProtokollTest : public QObject
{
    Q_OBJECT
private slots:
    // The value text must not depend on the system's number format.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    // The default locale is shared by the whole process, so the German one must not outlive this
    // class.
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    void logNeu()
    {
        StoreFixture f;
        // Before the first entry the text carries an ampersand; the texts set later have none, see
        // NichtMoeglich.
        QCOMPARE(UndoBeschriftung(f.log.undoStand()), QStringLiteral("&Rückgängig: nicht möglich"));
        QVERIFY(!f.log.undoMoeglich());
        // Attached after the fixture is built, so only the signal of the one entry below is
        // counted.
        QSignalSpy spy(&f.log, &Protokoll::undoGeaendert);
        f.log.LogNeu(5, Betrieb);
        const QList<LogZeile> z = logZeilen(f.db);
        QCOMPARE(z.size(), 1);
        QCOMPARE(z[0].id, 1);
        QCOMPARE(z[0].lfd, 0);
        QCOMPARE(z[0].kz, 1);
        QCOMPARE(z[0].tabelle, Betrieb);
        QCOMPARE(z[0].tID, 5);
        // A new record has no old values to keep, so its entry has no text.
        QCOMPARE(z[0].text, QString());
        // The time comes from the fixture's clock, which makes an exact comparison possible.
        QCOMPARE(z[0].zeit, f.uhr.zeit);
        QCOMPARE(UndoBeschriftung(f.log.undoStand()), QStringLiteral("Rückgängig: Betrieb Neu"));
        QVERIFY(f.log.undoMoeglich());
        QCOMPARE(spy.size(), 1);
    }

    void logSatz_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("text");
        QTest::newRow("Änderung") << int(Protokoll::Aenderung)
                                  << QStringLiteral("Rückgängig: Betrieb Änderung");
        QTest::newRow("Löschen") << int(Protokoll::Loeschen) << QStringLiteral("Rückgängig: Betrieb Löschen");
    }

    void logSatz()
    {
        QFETCH(int, art);
        QFETCH(QString, text);
        StoreFixture f;
        // An earlier entry, so that the one under test must get ID 2 and the menu must switch from
        // "Neu". LogNeu takes the number 9 although no such record exists.
        f.log.LogNeu(9, Betrieb);
        const int id = f.betriebAnlegen(QStringLiteral("Alpha"), QStringLiteral("x"));
        Datensatz satz = f.db.oeffnen(SqlID(Betrieb) + u'?', {id});
        if (art == Protokoll::Aenderung)
            f.log.LogAenderung(id, Betrieb, satz);
        else
            f.log.LogLoeschen(id, Betrieb, satz);
        const QList<LogZeile> z = logZeilen(f.db);
        QCOMPARE(z.size(), 2);
        QCOMPARE(z[1].id, 2);
        QCOMPARE(z[1].kz, art);
        QCOMPARE(z[1].tID, id);
        // The fields stand in table order, ID first, and each is closed by a bar, also the last.
        QCOMPARE(z[1].text, QStringLiteral("1|Alpha|x|"));
        QCOMPARE(UndoBeschriftung(f.log.undoStand()), text);
        QVERIFY(f.log.undoMoeglich());
        // Logging sets the menu text directly, this call works it out again from t_Log; both ways
        // must agree.
        f.log.UndoMenueAktualisieren();
        QCOMPARE(UndoBeschriftung(f.log.undoStand()), text);
    }

    // One text form per type, stored texts as they are, "|" and "\" escaped.
    void werteText()
    {
        StoreFixture f;
        const QVariantList werte = vollerSatz(f.db);
        alleAnlegen(f.db, werte);
        f.log.LogAenderung(1, Alle, f.db.oeffnen(SqlID(Alle) + QStringLiteral("1")));
        // The decimal point must stay a point under the German locale set above. True becomes 1,
        // and the date is written year first.
        const QString erwartet =
            QStringLiteral("1|") + maskiert(werte.at(1).toString()) +
            QStringLiteral("|-3|7|123456|1.5|0.1|1|2026-02-28 13:45:10|a\\|b\\\\c|Zeile 1\nZeile 2|");
        // The entry may spread over several rows, so they are joined before comparing.
        QString text;
        for (const LogZeile& z : logZeilen(f.db))
            text += z.text;
        QCOMPARE(text, erwartet);
    }

    void undoStelltJedesFeldWieder()
    {
        StoreFixture f;
        const QVariantList werte = vollerSatz(f.db);
        alleAnlegen(f.db, werte);
        Datensatz satz = f.db.oeffnen(SqlID(Alle) + QStringLiteral("1"));
        const QVariantList gespeichert = f.zeile(Alle, 1);
        // Storage alone must already keep date and time, otherwise the comparison after the undo
        // would say nothing about the log.
        QCOMPARE(gespeichert.at(8), werte.at(8));
        satz.edit();
        // Logged between edit() and the new values: the entry takes its text from the record as it
        // is now.
        f.log.LogAenderung(1, Alle, satz);
        satzSchreiben(satz, anderer(f.db));
        // Makes sure the change really arrived, or the undo would have nothing to prove.
        QCOMPARE(f.zeile(Alle, 1), anderer(f.db));

        RueckgaengigMitMeldungen(f.log, f.fragen);
        QCOMPARE(f.zeile(Alle, 1), gespeichert);
        QCOMPARE(f.db.BezeichnungLesen(Alle, 1), QStringLiteral("Zoe"));
        QCOMPARE(f.fragen.meldungen.size(), 0);
        QVERIFY(logZeilen(f.db).isEmpty());
        QCOMPARE(UndoBeschriftung(f.log.undoStand()), NichtMoeglich);
        QVERIFY(!f.log.undoMoeglich());
    }

    // Null is logged as nothing; undo writes "-" into text fields and Null elsewhere.
    void undoLeereWerte()
    {
        StoreFixture f;
        // Only the ID is given, so the ten other fields stay Null.
        alleAnlegen(f.db, {1});
        Datensatz satz = f.db.oeffnen(SqlID(Alle) + QStringLiteral("1"));
        f.log.LogAenderung(1, Alle, satz);
        // One bar closes the ID and ten more close the empty fields.
        QCOMPARE(logZeilen(f.db).at(0).text, QStringLiteral("1") + QString(11, u'|'));
        satz.edit();
        satzSchreiben(satz, anderer(f.db));

        RueckgaengigMitMeldungen(f.log, f.fragen);
        const QVariantList z = f.zeile(Alle, 1);
        QCOMPARE(z.at(1).toString(), QStringLiteral("-"));
        QCOMPARE(z.at(9).toString(), QStringLiteral("-"));
        // Field 10 holds text in vollerSatz too, yet it comes back as Null and not as "-" like
        // fields 1 and 9.
        for (int i : {2, 3, 4, 5, 6, 7, 8, 10})
            QVERIFY2(z.at(i).isNull(), qPrintable(QString::number(i)));
        QCOMPARE(f.fragen.meldungen.size(), 0);
    }

    void undoSchuelerMitLeererBemerkung()
    {
        StoreFixture f;
        const int id =
            f.schuelerAnlegen(QStringLiteral("Meier"), QStringLiteral("Eva"), QStringLiteral("w"), 1);
        // An empty text instead of Null. The log cannot tell the two apart, so undo writes "-"
        // here as well and does not bring back the empty text.
        f.db.execute(QStringLiteral("UPDATE t_Schüler SET Bemerkung = '' WHERE ID = ?"), {id});
        Datensatz satz = f.db.oeffnen(SqlID(QStringLiteral("Schüler")) + u'?', {id});
        QCOMPARE(DatensatzVorbereiten(f.db, f.log, satz), id);
        satz.setzeWert(QStringLiteral("Bemerkung"), QStringLiteral("fehlt oft"));
        satz.setzeWert(QStringLiteral("Name"), f.db.FeldKodieren(QStringLiteral("Meier-Lang")));
        satz.update();
        QCOMPARE(UndoBeschriftung(f.log.undoStand()), QStringLiteral("Rückgängig: Schüler Änderung"));

        RueckgaengigMitMeldungen(f.log, f.fragen);
        QCOMPARE(f.db.wert(QStringLiteral("SELECT Bemerkung FROM t_Schüler")).toString(),
                 QStringLiteral("-"));
        QCOMPARE(f.db.SchuelerNameVorname(id), QStringLiteral("Meier, Eva"));
    }

    // Names in any letters and with apostrophes come back exactly.
    void undoBeliebigeNamen()
    {
        StoreFixture f;
        // Kodierung::FeldKodieren alone would turn the apostrophe into a double quote; on the way
        // through the database and the log it must survive, as must letters outside that alphabet.
        for (const QString& name :
             {QStringLiteral("Yılmaz"), QStringLiteral("Łukasz"), QStringLiteral("O'Neil")}) {
            const int id = f.schuelerAnlegen(name, QStringLiteral("Şahin"), QStringLiteral("m"), 1);
            Datensatz satz = f.db.oeffnen(SqlID(QStringLiteral("Schüler")) + u'?', {id});
            QCOMPARE(DatensatzVorbereiten(f.db, f.log, satz), id);
            satz.setzeWert(QStringLiteral("Name"), f.db.FeldKodieren(QStringLiteral("Anders")));
            satz.update();
            // Undone within the loop, so each name starts again with an empty log.
            RueckgaengigMitMeldungen(f.log, f.fragen);
            QCOMPARE(f.db.SchuelerNameVorname(id), name + QStringLiteral(", Şahin"));
        }
        QCOMPARE(f.fragen.meldungen.size(), 0);
    }

    void undoGeloeschterSatz()
    {
        StoreFixture f;
        alleAnlegen(f.db, vollerSatz(f.db));
        const QVariantList gespeichert = f.zeile(Alle, 1);
        // An older entry that must stay; the menu has to show it once the deletion is taken back.
        f.log.LogNeu(7, Betrieb);
        Datensatz satz = f.db.oeffnen(SqlID(Alle) + QStringLiteral("1"));
        // The entry must come before remove(), as the log is then the only place that still holds
        // the values.
        f.log.LogLoeschen(1, Alle, satz);
        satz.remove();
        QVERIFY(f.zeile(Alle, 1).isEmpty());

        RueckgaengigMitMeldungen(f.log, f.fragen);
        // The record returns under its old ID, since it is looked up as number 1.
        QCOMPARE(f.zeile(Alle, 1), gespeichert);
        QCOMPARE(UndoBeschriftung(f.log.undoStand()), QStringLiteral("Rückgängig: Betrieb Neu"));
        QVERIFY(f.log.undoMoeglich());
    }

    // A log entry naming a table with SQL in its name (a crafted file can hold both) never
    // reaches a statement: the undo is refused and the students stay.
    void undoMitSqlImTabellennamen()
    {
        StoreFixture f;
        f.schuelerAnlegen(QStringLiteral("Meier"), QStringLiteral("Eva"), QStringLiteral("w"), 1);
        f.schuelerAnlegen(QStringLiteral("Ott"), QStringLiteral("Jan"), QStringLiteral("m"), 1);
        // The table really exists, so a mere check for its presence would let the name through.
        // Pasted into a delete statement, the name would turn into a condition on t_Schüler with
        // "--" hiding the rest, and with the logged tID 0 "ID > 0" would match both students.
        f.db.execute(QStringLiteral("CREATE TABLE \"t_Schüler WHERE ID > ? --\" (ID INTEGER)"));
        f.db.execute(QStringLiteral("INSERT INTO t_Log (ID, LFD, KZ, Tabelle, tID) VALUES (1, 0, 1, ?, 0)"),
                     {QStringLiteral("Schüler WHERE ID > ? --")});

        RueckgaengigMitMeldungen(f.log, f.fragen);

        QCOMPARE(f.db.wert(QStringLiteral("SELECT count(*) FROM t_Schüler")).toInt(), 2);
        QCOMPARE(f.fragen.meldungen.size(), 1);
        QCOMPARE(f.fragen.letzterText(),
                 QStringLiteral("Die Tabelle 't_Schüler WHERE ID > ? --' wurde nicht gefunden."));
    }

    void undoNeuerSatz()
    {
        StoreFixture f;
        const int bleibt = f.betriebAnlegen(QStringLiteral("bleibt"));
        // No record has the ID 0, so the set is empty and DatensatzVorbereiten starts a new record
        // instead of editing one.
        Datensatz satz = f.db.oeffnen(SqlID(Betrieb) + QStringLiteral("0"));
        const int neu = DatensatzVorbereiten(f.db, f.log, satz);
        // The new ID is one above the highest in the table, and it is already in the record's
        // first field before update().
        QCOMPARE(neu, bleibt + 1);
        QCOMPARE(satz.wert(0).toInt(), neu);
        satz.setzeWert(QStringLiteral("Name"), f.db.FeldKodieren(QStringLiteral("neu")));
        satz.update();
        QCOMPARE(logZeilen(f.db).at(0).kz, int(Protokoll::Neu));
        QCOMPARE(logZeilen(f.db).at(0).tID, neu);

        RueckgaengigMitMeldungen(f.log, f.fragen);
        // Undoing a new record deletes it and leaves its neighbour alone.
        QCOMPARE(f.db.AuswahlListe(Betrieb).size(), 1);
        QCOMPARE(f.db.BezeichnungLesen(Betrieb, bleibt), QStringLiteral("bleibt"));
        QCOMPARE(UndoBeschriftung(f.log.undoStand()), NichtMoeglich);
    }

    // Repeated undo walks back newest first, one entry per call.
    void undoSchrittfolge()
    {
        StoreFixture f;
        // The table is still empty, so this finds nothing and the preparation adds record 1. The
        // same statement in the loop finds that record and leads to an edit.
        Datensatz satz = f.db.oeffnen(SqlID(Betrieb) + QStringLiteral("1"));
        DatensatzVorbereiten(f.db, f.log, satz);
        satz.setzeWert(QStringLiteral("Name"), f.db.FeldKodieren(QStringLiteral("eins")));
        satz.update();
        for (const QString& name : {QStringLiteral("zwei"), QStringLiteral("drei")}) {
            Datensatz aendern = f.db.oeffnen(SqlID(Betrieb) + QStringLiteral("1"));
            DatensatzVorbereiten(f.db, f.log, aendern);
            aendern.setzeWert(QStringLiteral("Name"), f.db.FeldKodieren(name));
            aendern.update();
        }
        // The log now holds the new record, then the change away from "eins", then the one away
        // from "zwei". The undos therefore give "zwei", "eins" and finally no record.
        RueckgaengigMitMeldungen(f.log, f.fragen);
        QCOMPARE(f.db.BezeichnungLesen(Betrieb, 1), QStringLiteral("zwei"));
        QCOMPARE(UndoBeschriftung(f.log.undoStand()), QStringLiteral("Rückgängig: Betrieb Änderung"));
        RueckgaengigMitMeldungen(f.log, f.fragen);
        QCOMPARE(f.db.BezeichnungLesen(Betrieb, 1), QStringLiteral("eins"));
        QCOMPARE(UndoBeschriftung(f.log.undoStand()), QStringLiteral("Rückgängig: Betrieb Neu"));
        RueckgaengigMitMeldungen(f.log, f.fragen);
        QCOMPARE(f.db.BezeichnungLesen(Betrieb, 1), QString());
        QCOMPARE(UndoBeschriftung(f.log.undoStand()), NichtMoeglich);
    }

    void stueckelung_data()
    {
        QTest::addColumn<QString>("bemerkung");
        QTest::addColumn<QList<int>>("laengen");
        // "1|Alpha|" + Bemerkung + "|"
        QTest::newRow("255") << QString(246, u'x') << QList<int>{255};
        // 8 characters in front, 247 and the closing bar make 256, one too many for a single row.
        QTest::newRow("256") << QString(247, u'x') << QList<int>{255, 1};
        // The bar is escaped to two characters, and the cut falls between them: 8 + 246 + the
        // backslash fill the first row, the bar itself and the closing bar go to the second. Undo
        // must join the rows before it resolves the escapes.
        QTest::newRow("Strich an der Grenze") << QString(246, u'x') + u'|' << QList<int>{255, 2};
        QTest::newRow("Rückstrich an der Grenze") << QString(246, u'x') + u'\\' << QList<int>{255, 2};
        // 240 characters with 120 bars grow to 360 by escaping; with the 9 around them that is 369
        // = 255 + 114.
        QTest::newRow("lang mit Strichen") << QStringLiteral("a|b|").repeated(60) << QList<int>{255, 114};
    }

    void stueckelung()
    {
        QFETCH(QString, bemerkung);
        QFETCH(QList<int>, laengen);
        StoreFixture f;
        const int id = f.betriebAnlegen(QStringLiteral("Alpha"), bemerkung);
        Datensatz satz = f.db.oeffnen(SqlID(Betrieb) + u'?', {id});
        satz.edit();
        f.log.LogAenderung(id, Betrieb, satz);
        satz.setzeWert(QStringLiteral("Bemerkung"), QStringLiteral("neu"));
        satz.update();
        const QList<LogZeile> z = logZeilen(f.db);
        QCOMPARE(z.size(), laengen.size());
        for (int i = 0; i < z.size(); ++i) {
            QCOMPARE(z[i].lfd, i);
            // The pieces share one ID, which is what lets a single undo take them all.
            QCOMPARE(z[i].id, 1);
            QCOMPARE(z[i].text.size(), laengen.at(i));
        }
        RueckgaengigMitMeldungen(f.log, f.fragen);
        QCOMPARE(f.db.wert(QStringLiteral("SELECT Bemerkung FROM t_Betrieb")).toString(), bemerkung);
        QVERIFY(logZeilen(f.db).isEmpty());
    }

    // The rows of one entry are written together or not at all.
    void eintragGanzOderGarNicht()
    {
        StoreFixture f;
        const int id = f.betriebAnlegen(QStringLiteral("Alpha"), QString(300, u'x'));
        // 300 characters need a second row, and the trigger refuses exactly that one. The first
        // row has been inserted by then and must be rolled back, or undo would later find half an
        // entry.
        f.db.execute(QStringLiteral("CREATE TRIGGER zweite BEFORE INSERT ON t_Log WHEN NEW.LFD = 1 "
                                    "BEGIN SELECT RAISE(ABORT, 'voll'); END"));
        Datensatz satz = f.db.oeffnen(SqlID(Betrieb) + u'?', {id});
        QVERIFY_THROWS_EXCEPTION(DatenbankFehler, f.log.LogLoeschen(id, Betrieb, satz));
        QVERIFY(logZeilen(f.db).isEmpty());
    }

    void markeSchliesstVerlauf()
    {
        StoreFixture f;
        const int id = f.betriebAnlegen(QStringLiteral("Alpha"));
        f.log.LogNeu(id, Betrieb);
        f.log.LogMarke();
        QCOMPARE(UndoBeschriftung(f.log.undoStand()),
                 QStringLiteral("Rückgängig: Betrieb Neu")); // the marker leaves the menu
        const QList<LogZeile> z = logZeilen(f.db);
        QCOMPARE(z.size(), 2);
        QCOMPARE(z[1].id, 2);
        QCOMPARE(z[1].kz, int(Protokoll::Marke));
        // The marker is an entry of its own with the next ID, filed under the table name "Log" and
        // with no record behind it.
        QCOMPARE(z[1].tabelle, QStringLiteral("Log"));
        QCOMPARE(z[1].tID, 0);
        QCOMPARE(z[1].text, QString());

        // Only this refresh reads the marker as the newest entry and closes the undo.
        f.log.UndoMenueAktualisieren();
        QCOMPARE(UndoBeschriftung(f.log.undoStand()), NichtMoeglich);
        QVERIFY(!f.log.undoMoeglich());
        RueckgaengigMitMeldungen(f.log, f.fragen);
        // An undo that meets the marker changes nothing and does not consume it, so the entry
        // below stays out of reach.
        QCOMPARE(logZeilen(f.db).size(), 2);
        QCOMPARE(f.db.BezeichnungLesen(Betrieb, id), QStringLiteral("Alpha"));
        QCOMPARE(UndoBeschriftung(f.log.undoStand()), NichtMoeglich);
    }

    void undoLeeresLog()
    {
        StoreFixture f;
        QSignalSpy spy(&f.log, &Protokoll::undoGeaendert);
        RueckgaengigMitMeldungen(f.log, f.fragen);
        QCOMPARE(UndoBeschriftung(f.log.undoStand()), NichtMoeglich);
        QVERIFY(!f.log.undoMoeglich());
        // The menu is updated even though nothing was undone, and that without a message.
        QCOMPARE(spy.size(), 1);
        QVERIFY(f.fragen.meldungen.isEmpty());
    }

    void undoFehler_data()
    {
        QTest::addColumn<QString>("vorbereitung");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("details");
        // The three rows fail at different points: the record is gone, the table is gone, or the
        // database refuses the update.
        QTest::newRow("Satz fehlt") << QStringLiteral("DELETE FROM t_Betrieb")
                                    << QStringLiteral("Kein aktueller Datensatz.") << QString();
        QTest::newRow("Tabelle fehlt")
            << QStringLiteral("DROP TABLE t_Betrieb")
            << QStringLiteral("Die Tabelle 't_Betrieb' wurde nicht gefunden.") << QString();
        QTest::newRow("Datenbank lehnt ab")
            << QStringLiteral("CREATE TRIGGER sperre BEFORE UPDATE ON t_Betrieb "
                              "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")
            << QStringLiteral("Die Änderung verstößt gegen eine Regel der Datenbank")
            << QStringLiteral("gesperrt");
    }

    // The entry is gone; the error is shown (the engine's words in the details) and the menu
    // shows the next entry.
    void undoFehler()
    {
        QFETCH(QString, vorbereitung);
        QFETCH(QString, meldung);
        QFETCH(QString, details);
        StoreFixture f;
        // The marker lies lowest, followed by the new record and the change, one row each.
        f.log.LogMarke();
        const int id = f.betriebAnlegen(QStringLiteral("Alpha"));
        f.log.LogNeu(id, Betrieb);
        f.log.LogAenderung(id, Betrieb, f.db.oeffnen(SqlID(Betrieb) + u'?', {id}));
        // Must run after logging, because LogAenderung still needs the table and the record.
        f.db.execute(vorbereitung);

        RueckgaengigMitMeldungen(f.log, f.fragen);
        QCOMPARE(f.fragen.meldungen.size(), 1);
        // Only the beginning is compared, so the message may go on after the fixed words.
        QVERIFY2(f.fragen.meldungen[0].text.startsWith(meldung), qPrintable(f.fragen.meldungen[0].text));
        QVERIFY2(f.fragen.meldungen[0].details.startsWith(details),
                 qPrintable(f.fragen.meldungen[0].details));
        QCOMPARE(f.fragen.meldungen[0].titel, QStringLiteral("Rückgängig"));
        QCOMPARE(f.fragen.meldungen[0].symbol, Rueckfragen::Symbol::Fehler);
        // Of three entries the change is used up although its undo failed; otherwise each further
        // undo would run into the same error.
        QCOMPARE(logZeilen(f.db).size(), 2);
        QCOMPARE(UndoBeschriftung(f.log.undoStand()), QStringLiteral("Rückgängig: Betrieb Neu"));
    }

    void undoUnbekannteArt()
    {
        StoreFixture f;
        // Written straight into the table, since the kind 7 is none that the log methods above
        // produce.
        f.db.execute(QStringLiteral(
            "INSERT INTO t_Log (ID, LFD, KZ, Tabelle, tID, Text) VALUES (1, 0, 7, 'Betrieb', 1, '')"));
        f.log.UndoMenueAktualisieren();
        // With no word for the kind, the text ends after the table name and a blank. Undo stays
        // enabled, and only running it reports the error and removes the entry.
        QCOMPARE(UndoBeschriftung(f.log.undoStand()), QStringLiteral("Rückgängig: Betrieb "));
        QVERIFY(f.log.undoMoeglich());
        RueckgaengigMitMeldungen(f.log, f.fragen);
        QCOMPARE(f.fragen.letzterText(),
                 QStringLiteral("Programmfehler: UNDO kann nicht ausgeführt werden."));
        QVERIFY(logZeilen(f.db).isEmpty());
        QCOMPARE(UndoBeschriftung(f.log.undoStand()), NichtMoeglich);
    }

    void datensatzVorbereitenOhneFrom()
    {
        StoreFixture f;
        // A statement without FROM offers no table to log under.
        Datensatz satz = f.db.oeffnen(QStringLiteral("SELECT 1"));
        try {
            DatensatzVorbereiten(f.db, f.log, satz);
            QFAIL("a set without a table was prepared");
        } catch (const DatenbankFehler& e) {
            QCOMPARE(e.meldung(), QStringLiteral("Fehler: SELECT 1\nBitte melden!"));
        }
        // The refusal must come first: a record left in editing or a stray log entry would outlast
        // the error.
        QVERIFY(!satz.imBearbeiten());
        QVERIFY(logZeilen(f.db).isEmpty());
    }

    void datensatzVorbereitenVorhandenerSatz()
    {
        StoreFixture f;
        f.betriebAnlegen(QStringLiteral("Alpha"));
        const int id = f.betriebAnlegen(QStringLiteral("Beta"), QStringLiteral("alt"));
        // Lower-case keywords must not hide the table, and the entry names it without the "t_".
        // The match is the second record, so the ID returned has to come from the record found.
        Datensatz satz = f.db.oeffnen(QStringLiteral("select * from t_Betrieb where Name = ?"),
                                      {f.db.FeldKodieren(QStringLiteral("Beta"))});
        QCOMPARE(DatensatzVorbereiten(f.db, f.log, satz), id);
        QVERIFY(satz.imBearbeiten());
        const LogZeile z = logZeilen(f.db).at(0);
        QCOMPARE(z.kz, int(Protokoll::Aenderung));
        QCOMPARE(z.tabelle, Betrieb);
        QCOMPARE(z.tID, id);
        // The entry holds "alt", the value from before any change.
        QVERIFY(z.text.endsWith(QStringLiteral("|alt|")));
    }
};
PULTINO_TEST(ProtokollTest)

// The change log on the real schema of a prepared stick.
class ProtokollImProgrammTest : public QObject
{
    Q_OBJECT
private slots:
    // Follows one student through adding, changing and two undos, and compares every field of the
    // real table after the first.
    void schuelerNeuAendernRueckgaengig()
    {
        TestProgramm t;
        Programm& p = t.programm;
        Datensatz neu = p.db.oeffnen(SqlID(Tabelle::Schueler) + QStringLiteral("0"));
        const int id = DatensatzVorbereiten(p.db, p.log, neu);
        QCOMPARE(id, 1);
        // Coded fields get the coded form of an empty text instead of staying Null; the ID is
        // skipped. Name and first name are overwritten right after.
        for (int i = 1; i < neu.feldAnzahl(); ++i) {
            if (neu.feldInfo(i).kodiert())
                neu.setzeWert(i, p.db.FeldKodieren(QString()));
        }
        neu.setzeWert(QStringLiteral("Name"), p.db.FeldKodieren(QStringLiteral("Meier")));
        neu.setzeWert(QStringLiteral("Vorname"), p.db.FeldKodieren(QStringLiteral("Eva")));
        neu.setzeWert(QStringLiteral("MW"), QStringLiteral("w"));
        neu.setzeWert(QStringLiteral("Geburtsdatum"), QDate(2008, 5, 17));
        // Left empty on purpose: the undo has to turn it into "-".
        neu.setzeWert(QStringLiteral("Bemerkung"), QString());
        neu.update();
        QCOMPARE(UndoBeschriftung(p.log.undoStand()), QStringLiteral("Rückgängig: Schüler Neu"));

        Datensatz vorher = p.db.oeffnen(SqlID(Tabelle::Schueler) + u'?', {id});
        QVariantList erwartet;
        for (int i = 0; i < vorher.feldAnzahl(); ++i) {
            // Builds the expected record before the change. Text fields that are empty or Null
            // become "-", as undo writes them; other fields must come back unchanged.
            const bool leererText =
                vorher.feldInfo(i).typ == FeldTyp::Text && vorher.wert(i).toString().isEmpty();
            erwartet.append(leererText ? QVariant(QStringLiteral("-")) : vorher.wert(i));
        }
        // Logs the old values and starts editing, so it has to come after the loop above and
        // before the first setzeWert.
        QCOMPARE(DatensatzVorbereiten(p.db, p.log, vorher), id);
        vorher.setzeWert(QStringLiteral("Name"), p.db.FeldKodieren(QStringLiteral("Schulz")));
        vorher.setzeWert(QStringLiteral("Geburtsdatum"), QDate(2009, 1, 2));
        vorher.setzeWert(QStringLiteral("Bemerkung"), QStringLiteral("neu"));
        vorher.update();
        QCOMPARE(UndoBeschriftung(p.log.undoStand()), QStringLiteral("Rückgängig: Schüler Änderung"));

        RueckgaengigMitMeldungen(p.log, p.fragen);
        QCOMPARE(p.db.SchuelerNameVorname(id), QStringLiteral("Meier, Eva"));
        Datensatz danach = p.db.oeffnen(SqlID(Tabelle::Schueler) + u'?', {id});
        for (int i = 0; i < danach.feldAnzahl(); ++i)
            QCOMPARE(danach.wert(i), erwartet.at(i));
        QCOMPARE(danach.wert(QStringLiteral("Bemerkung")).toString(), QStringLiteral("-"));
        QCOMPARE(UndoBeschriftung(p.log.undoStand()), QStringLiteral("Rückgängig: Schüler Neu"));

        RueckgaengigMitMeldungen(p.log, p.fragen);
        // The second undo removes the student altogether, and an unknown ID gives an empty name.
        QCOMPARE(p.db.SchuelerNameVorname(id), QString());
        QVERIFY(t.fragen.meldungen.isEmpty());
    }

    void profilSchreiben()
    {
        TestProgramm t;
        Programm& p = t.programm;
        ProfilSchreiben(p.db, p.log, QStringLiteral("Passwort"), QStringLiteral("0"));
        QCOMPARE(ProfilLesen(p.db, QStringLiteral("Passwort")), QStringLiteral("0"));
        QCOMPARE(UndoBeschriftung(p.log.undoStand()), QStringLiteral("Rückgängig: Profile Neu"));
        // Working the text out again from the stored log must not change what writing the profile
        // has set.
        p.log.UndoMenueAktualisieren();
        QCOMPARE(UndoBeschriftung(p.log.undoStand()), QStringLiteral("Rückgängig: Profile Neu"));
    }
};
PULTINO_TEST(ProtokollImProgrammTest)
#include "tst_protokoll.moc"
