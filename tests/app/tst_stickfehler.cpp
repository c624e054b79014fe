/*
 * Starts the program on a database file that is missing, damaged, foreign or write-protected, and
 * checks that it ends with exit code 1 and a single message. Two further tests cover the lock file
 * beside the database: a running program keeps a second one out, while a stale or unreadable lock
 * is passed over without a message. Each test prepares the files first and opens the database
 * afterwards, through frmStart or DatenbankOeffnenOderBeenden.
 */
#include "dateiinhalt.h"
#include "dateirechte.h"
#include "dialogs/stickzugang_gui.h"
#include "mainwindow/frmstart.h"
#include "store/datenbank.h"
#include "testprogramm.h"
#include "testregistry.h"

#include <QFile>
#include <QLockFile>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTest>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

const QString StickMeldung = u"Bitte überprüfen Sie Ihren Stick."_s;
const QString AnpassungMeldung = u"Die Anpassung(1) der Daten konnte nicht vorgenommen werden!"_s;
const QString ZweiterStart = u"Pultino arbeitet bereits mit diesem Stick."_s;

QString Datenbankdatei(TestProgramm& t)
{
    return t.programm.pfad(u"IAS.XLS"_s);
}

// Puts a valid SQLite file without the program's tables in place of the database. It can be
// opened, so the failure comes only when the data is adapted.
void FremdeDatenbank(const QString& datei)
{
    // Without this, sqlite3_open would open the existing database and the table would merely be
    // added to it.
    QFile::remove(datei);
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(datei.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_exec(db,
                 "CREATE TABLE rezepte (id INTEGER, titel TEXT); INSERT INTO rezepte VALUES (1, 'Suppe');",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

} // namespace

// Whatever happened to the database file, the start tells the user and ends cleanly.
class StickFehlerTest : public QObject
{
    Q_OBJECT

private slots:
    void beschaedigteDatenbank_data()
    {
        QTest::addColumn<QString>("schaden");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("fehlt") << u"fehlt"_s << StickMeldung;
        // SQLite accepts an empty file as a database without tables, so this row gets the message
        // about adapting the data and not the one about the stick.
        QTest::newRow("leer") << u"leer"_s << AnpassungMeldung;
        QTest::newRow("abgeschnitten") << u"abgeschnitten"_s << StickMeldung;
        QTest::newRow("zufall") << u"zufall"_s << StickMeldung;
        QTest::newRow("fremde Datenbank") << u"fremd"_s << AnpassungMeldung;
        QTest::newRow("schreibgeschützt") << u"schreibgeschuetzt"_s << StickMeldung;
        QTest::newRow("Ordner schreibgeschützt") << u"ordner"_s << StickMeldung;
    }

    void beschaedigteDatenbank()
    {
        QFETCH(QString, schaden);
        QFETCH(QString, meldung);
        TestProgramm t(false);
        const QString datei = Datenbankdatei(t);
        QFile f(datei);
        if (schaden == u"fehlt") {
            QVERIFY(f.remove());
        } else if (schaden == u"leer") {
            Schreiben(datei, {});
        } else if (schaden == u"abgeschnitten") {
            QVERIFY(f.open(QIODevice::ReadOnly));
            // The first third keeps the start of the file intact but loses later pages. It is read
            // and closed before the same file is overwritten.
            const QByteArray anfang = f.read(f.size() / 3);
            f.close();
            Schreiben(datei, anfang);
        } else if (schaden == u"zufall") {
            QByteArray zufall(64 * 1024, Qt::Uninitialized);
            // The fixed seed gives the same bytes in every run, so a failure can be repeated.
            QRandomGenerator gen(4711);
            for (char& c : zufall)
                c = char(gen.bounded(256));
            Schreiben(datei, zufall);
        } else if (schaden == u"fremd") {
            FremdeDatenbank(datei);
        } else if (schaden == u"schreibgeschuetzt") {
            QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::ReadUser));
        }
        const QString ordner = t.programm.Programmordner();
        const QFile::Permissions ordnerRechte = QFile::permissions(ordner);
        // Gives the folder its rights back on every way out, including a skip or a failed check.
        // It is declared after the program and so runs first, while the folder still exists.
        const auto zurueck = qScopeGuard([&] { QFile::setPermissions(ordner, ordnerRechte); });
        if (schaden == u"ordner") {
            t.oeffnen(); // a stick in daily use: nothing left to adapt that could fail first
            t.programm.db.DatenbankSchliessen();
            // Reading and entering the folder stay allowed, but no new file, such as the lock, can
            // be created beside the database.
            QVERIFY(QFile::setPermissions(ordner, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser |
                                                      QFile::ExeUser));
        }

        const Dateirechte rechte;
        // Root may write despite the permission bits, so the protected rows would prove nothing.
        // The check stands before the start and skips whichever row is running.
        if (!rechte.wirksam())
            QSKIP("file permissions cannot be made to bind this root process");
        frmStart fenster(t.programm, OhneAnmeldeDialog);
        QVERIFY(!fenster.starten());
        QVERIFY(t.programm.beendet());
        QCOMPARE(t.programm.endeCode(), 1);
        QCOMPARE(t.fragen.meldungen.size(), 1);
        QVERIFY2(t.fragen.letzterText().startsWith(meldung), qPrintable(t.fragen.letzterText()));
    }

    // A second program on the same stick is refused until the first has ended.
    void zweiterStartWirdAbgewiesen()
    {
        TestProgramm erster(false);
        QVERIFY(DatenbankOeffnenOderBeenden(erster.programm));

        // The second program gets its own dialogs, so the refusal cannot be mixed up with messages
        // of the first.
        SkriptRueckfragen fragen;
        AufzeichnendeAussenwelt welt;
        FesteUhr uhr;
        Programm zweiter(erster.programm.Programmordner(), u"pultino"_s, fragen, welt, uhr);
        // The exit does nothing here, so the refusal can be read from endeCode() afterwards.
        zweiter.setzeAusstieg([](int) {});
        QVERIFY(!DatenbankOeffnenOderBeenden(zweiter));
        QVERIFY(fragen.letzterText().startsWith(ZweiterStart));
        QCOMPARE(zweiter.endeCode(), 1);
        QVERIFY(!zweiter.db.istOffen());

        // The first program object still exists, so it is beenden() that has to release the lock,
        // not the destructor.
        erster.programm.beenden();
        Programm dritter(erster.programm.Programmordner(), u"pultino"_s, fragen, welt, uhr);
        QVERIFY(DatenbankOeffnenOderBeenden(dritter));
    }

    // A lock left behind by a crash here or on another computer, or one that a stick pulled
    // out while it was written left empty or unreadable, does not block the stick.
    void liegengebliebeneSperre_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        // Builds the lines QLockFile writes: process number, program name and computer name.
        const auto sperre = [](qint64 prozess, const QString& rechner) -> QByteArray {
            return QByteArray::number(prozess) + "\npultino\n" + rechner.toUtf8() + "\n";
        };
        QTest::newRow("beendeter Prozess hier") << sperre(999999999, QSysInfo::machineHostName());
        // The number belongs to this running test, so only the foreign computer name shows that
        // the lock is stale.
        QTest::newRow("anderer Rechner") << sperre(QCoreApplication::applicationPid(), u"schulrechner-07"_s);
        QTest::newRow("leer") << QByteArray();
        // The length is given because the content starts with a zero byte, at which a plain C
        // string would end.
        QTest::newRow("unlesbar") << QByteArray("\x00\xff\x13 kein Inhalt einer Sperre", 26);
    }

    void liegengebliebeneSperre()
    {
        QFETCH(QByteArray, inhalt);
        TestProgramm t(false);
        Schreiben(t.programm.pfad(u"IAS.XLS.lock"_s), inhalt);
        QVERIFY(DatenbankOeffnenOderBeenden(t.programm));
        QVERIFY(t.fragen.meldungen.isEmpty());
    }
};

PULTINO_TEST(StickFehlerTest)
#include "tst_stickfehler.moc"
