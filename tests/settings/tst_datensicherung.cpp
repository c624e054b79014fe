/*
 * Tests how the database on the stick is backed up into one file, brought back from such a file
 * and emptied, first through the functions and then through the two windows that call them. A test
 * that needs a program builds its own TestProgramm, so no data pass from one test to the next. It
 * queues the answers to the dialogs in t.fragen before the call, because the call takes them from
 * there. Afterwards it reads the recorded messages, the bytes of the files and the state of the
 * connection. The failure tests look for the same outcome: old data still there, program still
 * running, no half-written file left.
 */
#include "altstick.h"
#include "dateiinhalt.h"
#include "domain/datensicherung.h"
#include "domain/einstellungen.h"
#include "domain/sicherungsdatei.h"
#include "schreibgrenze.h"
#include "settings/datensicherung_gui.h"
#include "settings/frmdatensicherung.h"
#include "settings/frmdelete.h"
#include "store/anpassung.h"
#include "store/datenbank.h"
#include "store/profile.h"
#include "store/schema.h"
#include "store/schluesseldatei.h"
#include "store/verschluesselung.h"
#include "testprogramm.h"
#include "testregistry.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Built from the program's own folder and file name, so the byte comparisons look at the very file
// the program works on.
QString DbDatei(TestProgramm& t)
{
    return t.programm.pfad(Datenbank::DateiName);
}

// Writes the row by direct SQL under a fixed ID, so that tests can read it back by that ID. The
// name passes through FeldKodieren so that it is stored in the form AuswahlListe and
// BezeichnungLesen expect from this database.
void KlasseAnlegen(TestProgramm& t, int id, const QString& name)
{
    t.db().execute(u"INSERT INTO t_Klasse (ID, Name) VALUES (?, ?)"_s, {id, t.db().FeldKodieren(name)});
}

// Reads through the program's own list query, not raw SQL, so a match also shows that the open
// connection can still read and decode the data. Tests compare the whole list, which also catches
// a class that should be gone.
QStringList KlassenNamen(TestProgramm& t)
{
    QStringList namen;
    for (const AuswahlEintrag& e : t.db().AuswahlListe(u"Klasse"_s))
        namen.append(e.Text);
    return namen;
}

// The table name is joined into the statement because SQL cannot bind an identifier as a
// parameter. Pass only fixed names written in a test.
int Anzahl(Datenbank& db, const QString& tabelle)
{
    return db.wert(u"SELECT count(*) FROM "_s + tabelle).toInt();
}

// A backup made now with the backup routine itself.
QString SicherungAnlegen(TestProgramm& t, const QString& name)
{
    const QString ziel = t.ordner.filePath(name);
    t.fragen.dateien = {ziel};
    // qFatal ends the run because QVERIFY returns without a value and so cannot be used in a
    // function that returns a string.
    if (!DatenSichern(t.programm))
        qFatal("backup failed");
    // The success message of this backup is dropped, so that a test can count the messages of the
    // call it examines from zero.
    t.fragen.meldungen.clear();
    return ziel;
}

// A file to restore that holds this stick's data with a change: a backup of the stick (its
// database under its key, with its locks), or a plain database of an earlier version.
QString Veraendert(TestProgramm& t, bool alteDatenbank, const std::function<void(Datenbank&)>& aendern)
{
    // In this branch aendern runs after AltKodieren, so the change meets a file whose fields are
    // already coded. Text that a test inserts there stays as it was written.
    if (alteDatenbank) {
        const QString datei = t.ordner.filePath(u"IAS20070315.DAS"_s);
        Datenbank alt;
        alt.dateiOeffnen(datei, true);
        BasisSchemaAnlegen(alt);
        AltKodieren(alt, u"frueher"_s);
        aendern(alt);
        return datei;
    }
    // The change is made on a copy, so the stick's own database keeps its bytes and can serve as
    // the reference afterwards.
    const QString kopie = t.ordner.filePath(u"kopie.XLS"_s);
    if (!QFile::copy(DbDatei(t), kopie))
        qFatal("copy failed");
    {
        // The connection lives in its own block, so it is gone before the copy is packed below.
        // The key has to be set before the file is opened, since the copy is encrypted under it.
        Datenbank db;
        db.schluesselSetzen(t.db().datenschluessel());
        db.dateiOeffnen(kopie);
        aendern(db);
    }
    // The container is put together directly from the key file and the changed copy, without
    // DatenSichern. This gives a file with valid locks and a readable database, so a refusal can
    // only come from the content of the database.
    const QString sicherung = t.ordner.filePath(u"fremd.DAS"_s);
    Sicherungsdatei::schreiben(sicherung, DateiInhalt(SchluesseldateiPfad(t.ordner.path())), kopie,
                               [](const QString&) {});
    QFile::remove(kopie);
    return sicherung;
}

} // namespace

// Covers the functions without a window. Where a call should be refused, the tests often queue a
// Yes all the same: the data must then be saved by the refusal itself and not by a missing
// consent.
class DatenSicherungTest : public QObject
{
    Q_OBJECT
private slots:
    void sicherungsName()
    {
        // Year, month and day are joined as four, two and two digits. The second date shows the
        // padding: 2 January 2026 gives 20260102, so names sort by date.
        QCOMPARE(SicherungsName(QDate(2007, 3, 15)), u"IAS20070315.DAS"_s);
        QCOMPARE(SicherungsName(QDate(2026, 1, 2)), u"IAS20260102.DAS"_s);
    }

    // A backup holds the encrypted database and the locks of the key file, nothing in the clear.
    void sichern()
    {
        TestProgramm t;
        t.einrichten();
        KlasseAnlegen(t, 1, u"Metall 10 Lindqvist"_s);
        QTemporaryDir platte;
        // The chosen name equals the one the program should propose on the test clock's day. The
        // proposal is checked separately through dateiVorgaben, because the queued answer alone
        // would hide a wrong one.
        const QString ziel = platte.filePath(u"IAS20261213.DAS"_s);
        t.fragen.dateien = {ziel};

        QVERIFY(DatenSichern(t.programm));

        QCOMPARE(t.fragen.dateiVorgaben.size(), 1);
        QCOMPARE(QFileInfo(t.fragen.dateiVorgaben.first()).fileName(), u"IAS20261213.DAS"_s);
        QCOMPARE(t.fragen.meldungen.size(), 1);
        QCOMPARE(t.fragen.letzterText(), u"Datensicherung war erfolgreich!"_s);
        QCOMPARE(t.fragen.meldungen.last().titel, u"Datensicherung"_s);
        QCOMPARE(t.fragen.meldungen.last().symbol, Rueckfragen::Symbol::Information);
        // The connection must be usable again after a backup; reading the class list below proves
        // it with a real query.
        QVERIFY(t.db().istOffen());
        QCOMPARE(KlassenNamen(t), QStringList{u"Metall 10 Lindqvist"_s});
        const QByteArray inhalt = DateiInhalt(ziel);
        QVERIFY(inhalt.startsWith("PULTINO-DATENSICHERUNG 1\n"));
        // The database forms the end of the container, byte for byte as it lies on the stick. This
        // is why its encryption carries over into the backup without a second step.
        QVERIFY(inhalt.endsWith(DateiInhalt(DbDatei(t))));
        for (const QByteArray& klar :
             {QByteArray("Metall 10"), QByteArray("Lindqvist"), QByteArray("Hafenweg")})
            QVERIFY2(!inhalt.contains(klar), klar.constData());
        QCOMPARE(Sicherungsdatei::ArtVon(ziel), Sicherungsdatei::Art::Sicherung);
        // The copy opens with the stick's key; its locks open with the password of today.
        const QString kopie = platte.filePath(u"kopie.XLS"_s);
        const Schluesseldatei schluessel = Schluesseldatei::ausDaten(Sicherungsdatei::auspacken(ziel, kopie));
        // The return value of auspacken is the key file part of the container, while the database
        // part goes to kopie. The finder text must survive the trip as well.
        QCOMPARE(schluessel.finder, Besitzer());
        const std::optional<Datenschluessel> k = schluessel.mitPasswortOeffnen(TestPasswort);
        // k is tested before it is dereferenced: a password that opens no lock gives an empty
        // optional.
        QVERIFY(k && *k == t.db().datenschluessel());
        Datenbank db;
        db.schluesselSetzen(*k);
        db.dateiOeffnen(kopie);
        QCOMPARE(db.BezeichnungLesen(u"Klasse"_s, 1), u"Metall 10 Lindqvist"_s);
    }

    // Plain data are never written into a backup.
    void sichernOhneEinrichtung()
    {
        // einrichten is left out on purpose, so the database is still unencrypted.
        TestProgramm t;
        QTemporaryDir platte;
        const QString ziel = platte.filePath(u"IAS.DAS"_s);
        t.fragen.dateien = {ziel};
        QVERIFY(!DatenSichern(t.programm));
        QVERIFY(t.fragen.letzterText().contains(u"unverschlüsselte Daten werden nicht gesichert"_s));
        // No file may appear at all, not even an empty one that could later be taken for a backup.
        QVERIFY(!QFileInfo::exists(ziel));
        QVERIFY(t.db().istOffen());
    }

    // Two backups on one day: the second proposes the same name and replaces the first.
    void gleicherTagUeberschreibt()
    {
        TestProgramm t;
        t.einrichten();
        QTemporaryDir platte;
        const QString ziel = platte.filePath(SicherungsName(t.uhr.heute()));
        // The older file has other content under the same name, so the first backup already has
        // something to replace.
        Schreiben(ziel, "ältere Sicherung, die länger ist als nichts");
        // Two answers for two dialogs; each call of DatenSichern takes one.
        t.fragen.dateien = {ziel, ziel};
        QVERIFY(DatenSichern(t.programm));
        // The class added between the backups makes the second one differ from the first. The
        // check of the file's end against the current database then fails if the first backup were
        // still in place.
        KlasseAnlegen(t, 1, u"Zweite Sicherung"_s);
        QVERIFY(DatenSichern(t.programm));
        QCOMPARE(t.fragen.dateiVorgaben.at(0), t.fragen.dateiVorgaben.at(1));
        QVERIFY(DateiInhalt(ziel).endsWith(DateiInhalt(DbDatei(t))));
        // Exactly one file in the folder also means that no temporary file of the replacement is
        // left beside it.
        QCOMPARE(QDir(platte.path()).entryList(QDir::Files), QStringList{QFileInfo(ziel).fileName()});
    }

    void sichernAbgebrochen()
    {
        TestProgramm t;
        t.einrichten();
        // A null string stands for a cancelled file dialog. Cancelling is not an error: the call
        // answers false and shows no message.
        t.fragen.dateien = {QString()};
        QVERIFY(!DatenSichern(t.programm));
        QVERIFY(t.fragen.meldungen.isEmpty());
        QVERIFY(t.db().istOffen());
    }

    void sichernScheitert_data()
    {
        QTest::addColumn<QString>("ziel");
        QTest::newRow("Ordner fehlt") << u"fehlt/IAS.DAS"_s;
        QTest::newRow("Ziel ist ein Ordner") << u"ordner"_s;
        // QDir::filePath returns an absolute path unchanged, so this row leaves the temporary
        // folder and points into /proc, where no ordinary file can be created, not even by root.
        QTest::newRow("nicht beschreibbar") << u"/proc/IAS20261213.DAS"_s;
    }
    void sichernScheitert()
    {
        QFETCH(QString, ziel);
        TestProgramm t;
        t.einrichten();
        QTemporaryDir platte;
        // The folder is made for all three rows, but only the second uses it as its target. The
        // first row names a folder that does not exist.
        QVERIFY(QDir(platte.path()).mkdir(u"ordner"_s));
        t.fragen.dateien = {QDir(platte.path()).filePath(ziel)};

        QVERIFY(!DatenSichern(t.programm));

        QCOMPARE(t.fragen.meldungen.size(), 1);
        const auto& m = t.fragen.meldungen.first();
        QVERIFY2(m.text.startsWith(u"Bei der Datensicherung ist folgender Fehler aufgetreten: \n"_s),
                 qPrintable(m.text));
        QCOMPARE(m.titel, u"Fehler bei der Datensicherung"_s);
        QCOMPARE(m.symbol, Rueckfragen::Symbol::Fehler);
        QVERIFY(t.db().istOffen());
        // A failed backup must not end the program; the teacher can go on working and try another
        // place.
        QVERIFY(!t.programm.beendet());
    }

    // A full disk gives the error message, never the success, and the older backup stays.
    void sichernPlatteVoll()
    {
        TestProgramm t;
        t.einrichten();
        QTemporaryDir platte;
        const QString ziel = platte.filePath(SicherungsName(t.uhr.heute()));
        Schreiben(ziel, "die Sicherung von gestern");
        t.fragen.dateien = {ziel};
        {
            // The limit lives in its own block, so it is lifted before the checks read and list
            // files. It is set to 16 * 1024 = 16384, which is less than the backup needs, so the
            // write breaks off partway.
            Schreibgrenze grenze(16 * 1024);
            QVERIFY(!DatenSichern(t.programm));
        }
        QCOMPARE(t.fragen.meldungen.size(), 1);
        QVERIFY2(t.fragen.letzterText().startsWith(
                     u"Bei der Datensicherung ist folgender Fehler aufgetreten: \n"_s),
                 qPrintable(t.fragen.letzterText()));
        QCOMPARE(t.fragen.meldungen.last().titel, u"Fehler bei der Datensicherung"_s);
        // The old content can only survive if the new backup is first written elsewhere and takes
        // the name once it is complete.
        QCOMPARE(DateiInhalt(ziel), QByteArray("die Sicherung von gestern"));
        QCOMPARE(QDir(platte.path()).entryList(QDir::Files), QStringList{QFileInfo(ziel).fileName()});
        QVERIFY(t.db().istOffen());
    }

    // A damaged database is not backed up: the teacher is told so, with the advice to restore
    // the last good backup, and that backup (same name as today's) stays as it was.
    void sichernBeschaedigt()
    {
        TestProgramm t;
        t.einrichten();
        // 300 rows make the database large enough to spread over a number of pages, so that there
        // is content to damage.
        for (int id = 1; id <= 300; ++id)
            KlasseAnlegen(t, id, u"Klasse %1"_s.arg(id));
        QTemporaryDir platte;
        const QString ziel = platte.filePath(SicherungsName(t.uhr.heute()));
        t.fragen.dateien = {ziel};
        QVERIFY(DatenSichern(t.programm));
        // The bytes of the good backup are kept as the reference for the end of the test.
        const QByteArray gut = DateiInhalt(ziel);
        // The connection is closed before the file is changed underneath it, so that the later
        // backup reads the damaged page from the file and not from memory. Reopening still
        // succeeds, so the damage has to be found by the backup itself.
        t.db().DatenbankSchliessen();
        SeiteBeschaedigen(DbDatei(t));
        t.oeffnen();
        // The first backup left its success message behind; without clearing, the count of one
        // below would be wrong.
        t.fragen.meldungen.clear();
        t.fragen.dateien = {ziel};

        QVERIFY(!DatenSichern(t.programm));

        QCOMPARE(t.fragen.meldungen.size(), 1);
        const auto& m = t.fragen.meldungen.first();
        QVERIFY2(m.text.startsWith(u"Ihre Datenbank auf dem Stick ist beschädigt"_s), qPrintable(m.text));
        QVERIFY(m.text.contains(u"letzte gute Datensicherung zurück"_s));
        QCOMPARE(m.symbol, Rueckfragen::Symbol::Fehler);
        // The text is written for the teacher; the technical finding goes into the details and
        // must not be lost.
        QVERIFY(!m.details.isEmpty());
        QCOMPARE(DateiInhalt(ziel), gut);
        QCOMPARE(QDir(platte.path()).entryList(QDir::Files), QStringList{QFileInfo(ziel).fileName()});
    }

    // The backup itself only answers: plain data are refused with the connection left open; a
    // failed write is thrown with the connection closed for the caller to open again, and the
    // stick's database stays as it was.
    void sicherungSchreibenStill()
    {
        TestProgramm ohneEinrichtung;
        QTemporaryDir platte;
        const QString ziel = platte.filePath(u"IAS.DAS"_s);
        // Refusal comes back as a result and not as an exception, because nothing has failed and
        // the caller only has to choose the message.
        QCOMPARE(SicherungSchreiben(ohneEinrichtung.programm, ziel).ergebnis,
                 Sicherung::Ergebnis::Unverschluesselt);
        QVERIFY(ohneEinrichtung.db().istOffen());
        QVERIFY(!QFileInfo::exists(ziel));

        TestProgramm t;
        t.einrichten();
        KlasseAnlegen(t, 1, u"Bleibt"_s);
        // A folder under the target's name makes the write fail, after the checks that come before
        // it have passed.
        QVERIFY(QDir(platte.path()).mkdir(u"ordner"_s));
        const QByteArray vorher = DateiInhalt(DbDatei(t));
        QVERIFY_THROWS_EXCEPTION(DatenbankFehler,
                                 SicherungSchreiben(t.programm, platte.filePath(u"ordner"_s)));
        QVERIFY(!t.db().istOffen());
        QVERIFY(DateiInhalt(DbDatei(t)) == vorher);
        // Neither path may show a message. That is the task of the caller, which is why
        // DatenSichern has its own tests for the texts.
        QVERIFY(ohneEinrichtung.fragen.meldungen.isEmpty());
        QVERIFY(t.fragen.meldungen.isEmpty());
        // Does what the caller has to do after the exception: open the database again. The class
        // is still there, so the failed write cost no data.
        t.oeffnen();
        QCOMPARE(KlassenNamen(t), QStringList{u"Bleibt"_s});
    }

    // The restore asks for the key of a backup's time through its caller until the caller gives
    // up, and tells no one; nothing on the stick changes and its temporary files are gone.
    void rekonstruktionFragtNurUeberDenAufrufer()
    {
        TestProgramm anderer;
        anderer.einrichten(u"damals-geheim"_s);
        const QString sicherung = SicherungAnlegen(anderer, u"damals.DAS"_s);
        TestProgramm t;
        t.einrichten();
        KlasseAnlegen(t, 1, u"Bleibt"_s);
        // Records the argument of each call. It is false on the first request and true once an
        // answer has failed, which lets the caller word the second question differently.
        QList<bool> gefragt;
        {
            Rekonstruktion rekonstruktion(t.programm);
            QVERIFY(!rekonstruktion.vorbereiten(sicherung, [&](bool nochmal) -> std::optional<QString> {
                gefragt.append(nochmal);
                // The size is read after the append: on calls 1 and 2 it is below 3 and a wrong
                // password goes back, on call 3 the empty optional gives up. That yields the
                // recorded list false, true, true.
                if (gefragt.size() < 3)
                    return u"falsch-geraten"_s;
                return std::nullopt;
            }));
            // The same object is used again after the failed attempt. The callback is empty
            // because the file is missing and the call throws before it needs a key.
            QVERIFY_THROWS_EXCEPTION(KeineSicherung,
                                     rekonstruktion.vorbereiten(t.ordner.filePath(u"fehlt.DAS"_s), {}));
        }
        QCOMPARE(gefragt, (QList<bool>{false, true, true}));
        QVERIFY(t.fragen.meldungen.isEmpty());
        QVERIFY(t.db().istOffen());
        QCOMPARE(KlassenNamen(t), QStringList{u"Bleibt"_s});
        // The pattern catches each file whose name begins with that of the database. It is checked
        // after the block, when the Rekonstruktion object has been destroyed.
        QCOMPARE(QDir(t.ordner.path()).entryList({u"IAS.XLS*"_s}, QDir::Files), QStringList{u"IAS.XLS"_s});
    }

    void rekonstruieren()
    {
        TestProgramm t;
        t.einrichten();
        KlasseAnlegen(t, 1, u"Gesichert"_s);
        const QString sicherung = SicherungAnlegen(t, u"IAS20261201.DAS"_s);
        // Added after the backup, so the two states differ: a successful restore must lose this
        // class and keep the first.
        KlasseAnlegen(t, 2, u"Nach der Sicherung"_s);
        const QByteArray jetzt = DateiInhalt(DbDatei(t));
        t.fragen.dateien = {sicherung};
        t.fragen.antworten = {Rueckfragen::Antwort::Ja};

        QVERIFY(DatenRekonstruieren(t.programm));

        // Two messages: the question before the data are replaced and the notice of success. The
        // backup opens with the stick's own key, so no password is asked for.
        QCOMPARE(t.fragen.meldungen.size(), 2);
        const auto& frage = t.fragen.meldungen.first();
        QCOMPARE(frage.text, u"Mit der Datenrekonstruktion wird ein alter Stand Ihrer Daten auf den Stick "
                             u"zurückgebracht. Der momentane Stand geht dabei verloren. Wollen Sie dies?"_s);
        QCOMPARE(frage.titel, u"Achtung!"_s);
        QCOMPARE(frage.symbol, Rueckfragen::Symbol::Frage);
        QCOMPARE(frage.knoepfe, Rueckfragen::Knoepfe::JaNeinAbbrechen);
        QCOMPARE(t.fragen.letzterText(),
                 u"Daten wurden erfolgreich rekonstruiert! Bitte starten Sie das Programm neu..."_s);
        QCOMPARE(t.fragen.meldungen.last().titel, u"Datenrekonstruktion"_s);
        // The program is over after a restore and its connection stays closed, since whatever it
        // still holds in memory belongs to the data that were replaced.
        QVERIFY(t.programm.beendet());
        QVERIFY(!t.db().istOffen());
        // The data of before stay beside the restored ones; no temporary file is left.
        QCOMPARE(DateiInhalt(DbDatei(t) + u".alt"_s), jetzt);
        QCOMPARE(QDir(t.ordner.path()).entryList({u"IAS.XLS*"_s}, QDir::Files),
                 (QStringList{u"IAS.XLS"_s, u"IAS.XLS.alt"_s}));

        // Opening again plays the part of the restart that the message asks for.
        t.oeffnen();
        QCOMPARE(KlassenNamen(t), QStringList{u"Gesichert"_s});
    }

    // A backup of another stick, or from before the key changed, opens with the password or
    // the recovery key of its time; the restored data then take the stick's key, so the
    // password of today opens them.
    void rekonstruierenMitFremdemSchluessel_data()
    {
        QTest::addColumn<bool>("wiederherstellung");
        QTest::newRow("Passwort von damals") << false;
        QTest::newRow("Wiederherstellungsschlüssel von damals") << true;
    }
    void rekonstruierenMitFremdemSchluessel()
    {
        QFETCH(bool, wiederherstellung);
        // A second program with its own folder and password stands for another stick. Its database
        // has a different key, so the key of t cannot open the backup.
        TestProgramm anderer;
        // einrichten returns the recovery key, which the second row uses in place of the password.
        const QString schluessel = anderer.einrichten(u"damals-geheim"_s);
        KlasseAnlegen(anderer, 1, u"Von damals"_s);
        const QString sicherung = SicherungAnlegen(anderer, u"damals.DAS"_s);

        TestProgramm t;
        t.einrichten();
        KlasseAnlegen(t, 1, u"Heute"_s);
        t.fragen.dateien = {sicherung};
        t.fragen.antworten = {Rueckfragen::Antwort::Ja};
        // The first input is wrong to force a second request. The recovery key is typed in lower
        // case to show that its letters may be entered either way.
        t.fragen.eingaben = {u"falsch-geraten"_s,
                             wiederherstellung ? schluessel.toLower() : u"damals-geheim"_s};
        QVERIFY(DatenRekonstruieren(t.programm));
        // The backup is read before the question whether to replace the data.
        QCOMPARE(t.fragen.meldungen.size(), 4);
        // The four messages in order are the request for the password, the request after the wrong
        // input, the question about replacing the data, and the success. Requests for input are
        // recorded in the same list as the messages.
        QVERIFY(t.fragen.meldungen.at(0).text.startsWith(
            u"Diese Datensicherung wurde mit einem anderen Passwort"_s));
        QVERIFY(
            t.fragen.meldungen.at(1).text.startsWith(u"Diese Eingabe öffnet die Datensicherung nicht."_s));
        QCOMPARE(t.fragen.meldungen.at(2).knoepfe, Rueckfragen::Knoepfe::JaNeinAbbrechen);

        Datenbank db;
        // Opens the stick from its folder with a fresh connection, as a new start would. This
        // works only if the restored database now has the key that the stick's key file holds.
        StickOeffnen(db, t.ordner.path());
        QCOMPARE(db.BezeichnungLesen(u"Klasse"_s, 1), u"Von damals"_s);
        // The integrity check covers the whole file, not just the one row read above, because the
        // change of key rewrites it.
        QCOMPARE(db.pruefen(), u"ok"_s);
    }

    void rekonstruierenFremdOhnePasswort()
    {
        TestProgramm anderer;
        anderer.einrichten(u"damals-geheim"_s);
        const QString sicherung = SicherungAnlegen(anderer, u"damals.DAS"_s);
        TestProgramm t;
        t.einrichten();
        KlasseAnlegen(t, 1, u"Bleibt"_s);
        const QByteArray vorher = DateiInhalt(DbDatei(t));
        t.fragen.dateien = {sicherung};
        // The Yes would allow the replacement, but no input is queued for the password, which
        // counts as giving up. The restore must therefore stop before it gets that far.
        t.fragen.antworten = {Rueckfragen::Antwort::Ja};
        QVERIFY(!DatenRekonstruieren(t.programm));
        QCOMPARE(t.fragen.letzterText(), u"Ihre Daten wurden nicht verändert."_s);
        QVERIFY(!t.programm.beendet());
        QVERIFY(t.db().istOffen());
        QCOMPARE(KlassenNamen(t), QStringList{u"Bleibt"_s});
        // The .alt copy is made when the data are replaced, so its absence shows that the
        // replacement never began.
        QVERIFY(!QFileInfo::exists(DbDatei(t) + u".alt"_s));
        QCOMPARE(QDir(t.ordner.path()).entryList({u"IAS.XLS*"_s}, QDir::Files), QStringList{u"IAS.XLS"_s});
        // The bytes are compared once the connection is closed, so that no open connection has a
        // hand in the file.
        t.db().DatenbankSchliessen();
        QVERIFY(DateiInhalt(DbDatei(t)) == vorher);
    }

    void rekonstruktionNichtBestaetigt_data()
    {
        QTest::addColumn<Rueckfragen::Antwort>("antwort");
        // No and Cancel lead to the same result: a refusal leaves the data as they are.
        QTest::newRow("Nein") << Rueckfragen::Antwort::Nein;
        QTest::newRow("Abbrechen") << Rueckfragen::Antwort::Abbrechen;
    }
    void rekonstruktionNichtBestaetigt()
    {
        QFETCH(Rueckfragen::Antwort, antwort);
        TestProgramm t;
        t.einrichten();
        const QString sicherung = SicherungAnlegen(t, u"alt.DAS"_s);
        // The class is missing from the backup, so a restore carried out by mistake would show as
        // an empty list.
        KlasseAnlegen(t, 1, u"Bleibt"_s);
        t.fragen.dateien = {sicherung};
        t.fragen.antworten = {antwort};
        QVERIFY(!DatenRekonstruieren(t.programm));
        // Only the question itself was shown; declining brings no further message.
        QCOMPARE(t.fragen.meldungen.size(), 1);
        QVERIFY(!t.programm.beendet());
        QVERIFY(t.db().istOffen());
        QCOMPARE(KlassenNamen(t), QStringList{u"Bleibt"_s});
        QVERIFY(!QFileInfo::exists(DbDatei(t) + u".alt"_s));
    }

    void rekonstruktionAbgebrochen()
    {
        TestProgramm t;
        t.einrichten();
        t.fragen.dateien = {QString()};
        QVERIFY(!DatenRekonstruieren(t.programm));
        QVERIFY(t.fragen.meldungen.isEmpty());
        QVERIFY(t.db().istOffen());
    }

    // A file that is not a backup of this program never replaces the data.
    void keineDatensicherung_data()
    {
        QTest::addColumn<QString>("art");
        // These rows are a readable file with other content, a file of zero bytes and a name
        // without a file. The user gets the same text for each of them.
        QTest::newRow("Text") << u"text"_s;
        QTest::newRow("leer") << u"leer"_s;
        QTest::newRow("fehlt") << u"fehlt"_s;
    }
    void keineDatensicherung()
    {
        QFETCH(QString, art);
        TestProgramm t;
        t.einrichten();
        KlasseAnlegen(t, 1, u"Bleibt"_s);
        const QString datei = t.ordner.filePath(u"falsch.DAS"_s);
        // For "fehlt" neither branch runs, so the file never comes into being.
        if (art == u"text"_s) {
            Schreiben(datei, "Name;Vorname\nMeier;Anna\n");
        } else if (art == u"leer"_s) {
            Schreiben(datei, {});
        }
        const QByteArray vorher = DateiInhalt(DbDatei(t));
        t.fragen.dateien = {datei};
        t.fragen.antworten = {Rueckfragen::Antwort::Ja};

        QVERIFY(!DatenRekonstruieren(t.programm));

        // One message means that the file was refused before the question about replacing the data
        // was asked.
        QCOMPARE(t.fragen.meldungen.size(), 1);
        const auto& m = t.fragen.meldungen.first();
        QCOMPARE(m.text,
                 u"Die Datei '"_s + QDir::toNativeSeparators(datei) +
                     u"' ist keine Datensicherung von Pultino.\nIhre Daten wurden nicht verändert."_s);
        QCOMPARE(m.symbol, Rueckfragen::Symbol::Fehler);
        QVERIFY(!t.programm.beendet());
        QVERIFY(t.db().istOffen());
        QCOMPARE(DateiInhalt(DbDatei(t)), vorher);
        QCOMPARE(KlassenNamen(t), QStringList{u"Bleibt"_s});
        QVERIFY(!QFileInfo::exists(DbDatei(t) + u".alt"_s));
    }

    // A database that has the program's table names but not its shape, or objects of its own,
    // is refused before anything on the stick changes: it could run code in the program's
    // statements or feed it names that it puts into SQL.
    void fremdeDatenbankAbgelehnt_data()
    {
        QTest::addColumn<bool>("alteDatenbank");
        QTest::addColumn<QString>("anweisungen"); // one statement per line
        QTest::addColumn<QString>("befund");
        // Each entry holds a name, the statements and a part of the expected finding. A lone *
        // stands for dropping tables in the test function. The last case shows why names are
        // checked: Tabelle in t_Log is 'Schüler WHERE ID > ? --', which with t_ in front matches
        // the odd table. Put into a statement, it would add a condition and turn the rest into a
        // comment.
        const QList<std::array<QString, 3>> faelle = {
            {u"Trigger"_s,
             u"CREATE TRIGGER weg AFTER INSERT ON t_Schüler BEGIN DELETE FROM t_Schüler; DELETE FROM t_Klasse; END"_s,
             u"fremdes Objekt: trigger 'weg'"_s},
            {u"Sicht"_s, u"CREATE VIEW alle AS SELECT * FROM t_Klasse"_s, u"fremdes Objekt: view 'alle'"_s},
            {u"andere Felder"_s, u"DROP TABLE t_Betrieb\nCREATE TABLE t_Betrieb (ID INTEGER, Firma TEXT)"_s,
             u"'t_Betrieb' hat das unbekannte Feld"_s},
            {u"nur zwei Tabellen"_s, u"*"_s, u"fehlt die Tabelle"_s},
            {u"neuere Version"_s, u"ALTER TABLE t_Schüler ADD COLUMN Zukunft TEXT"_s,
             u"'t_Schüler' hat das unbekannte Feld 'Zukunft"_s},
            {u"SQL im Tabellennamen"_s,
             u"CREATE TABLE \"t_Schüler WHERE ID > ? --\" (ID INTEGER)\n"
             u"INSERT INTO t_Log (ID, LFD, KZ, Tabelle, tID) VALUES (99, 0, 1, 'Schüler WHERE ID > ? --', 0)"_s,
             u"unbekannte Tabelle 't_Schüler WHERE ID > ? --'"_s},
        };
        // Every case becomes two rows, once inside an encrypted backup and once in a plain
        // database of an earlier version, since the two take different ways into the program. Six
        // cases give twelve rows.
        for (const auto& [name, anweisungen, befund] : faelle) {
            QTest::newRow(qPrintable(name + u", Datensicherung"_s)) << false << anweisungen << befund;
            QTest::newRow(qPrintable(name + u", frühere Version"_s)) << true << anweisungen << befund;
        }
    }
    void fremdeDatenbankAbgelehnt()
    {
        QFETCH(bool, alteDatenbank);
        QFETCH(QString, anweisungen);
        QFETCH(QString, befund);
        TestProgramm t;
        t.einrichten();
        KlasseAnlegen(t, 1, u"Bleibt"_s);
        const QString datei = Veraendert(t, alteDatenbank, [&](Datenbank& db) {
            // Leaves just the two named tables, so the file looks familiar by its names but lacks
            // the others.
            if (anweisungen == u"*"_s) {
                for (const QString& tabelle : db.tabellen()) {
                    if (tabelle != u"t_Klasse"_s && tabelle != u"t_Schüler"_s)
                        db.execute(u"DROP TABLE \""_s + tabelle + u'"');
                }
                return;
            }
            // Statements are split at line ends and not at semicolons, because the body of the
            // trigger contains semicolons of its own.
            for (const QString& anweisung : anweisungen.split(u'\n'))
                db.execute(anweisung);
        });
        // The reference bytes are taken with the connection closed, and the comparison at the end
        // is made the same way, so like is compared with like.
        t.db().DatenbankSchliessen();
        const QByteArray vorher = DateiInhalt(DbDatei(t));
        t.oeffnen();
        t.fragen.dateien = {datei};
        t.fragen.antworten = {Rueckfragen::Antwort::Ja};

        QVERIFY(!DatenRekonstruieren(t.programm));

        QCOMPARE(t.fragen.meldungen.size(), 1);
        const auto& m = t.fragen.meldungen.first();
        QCOMPARE(m.text,
                 u"Die Datei '"_s + QDir::toNativeSeparators(datei) +
                     u"' ist keine Datensicherung von Pultino.\nIhre Daten wurden nicht verändert."_s);
        // The message is the same for each kind of foreign file; only the details name what was
        // found, so they show that the right check refused it.
        QVERIFY2(m.details.contains(befund), qPrintable(m.details));
        QVERIFY(!t.programm.beendet());
        QCOMPARE(KlassenNamen(t), QStringList{u"Bleibt"_s});
        t.db().DatenbankSchliessen();
        QCOMPARE(DateiInhalt(DbDatei(t)), vorher);
        QCOMPARE(QDir(t.ordner.path()).entryList({u"IAS.XLS*"_s}, QDir::Files), QStringList{u"IAS.XLS"_s});
    }

    // The copy of the data kept by the last restore can itself be brought back: it is read
    // before the current data take its place.
    void alteKopieZurueckholen()
    {
        TestProgramm t;
        t.einrichten();
        KlasseAnlegen(t, 1, u"Vorher"_s);
        // This is the very name under which the restore puts away the current data, so the source
        // of the restore is also the target of its safety copy.
        const QString alt = DbDatei(t) + u".alt"_s;
        QVERIFY(QFile::copy(DbDatei(t), alt));
        // Changed after the copy was made: the stick now says Jetzt and the copy Vorher. After the
        // restore the two must have changed places.
        t.db().execute(u"UPDATE t_Klasse SET Name = ?"_s, {t.db().FeldKodieren(u"Jetzt"_s)});
        t.fragen.dateien = {alt};
        t.fragen.antworten = {Rueckfragen::Antwort::Ja};

        QVERIFY(DatenRekonstruieren(t.programm));

        QCOMPARE(t.fragen.letzterText(),
                 u"Daten wurden erfolgreich rekonstruiert! Bitte starten Sie das Programm neu..."_s);
        t.oeffnen();
        QCOMPARE(KlassenNamen(t), QStringList{u"Vorher"_s});
        // The former data in .alt are opened with the stick's present key, so they remain usable
        // for yet another restore.
        Datenbank davor;
        davor.schluesselSetzen(t.db().datenschluessel());
        davor.dateiOeffnen(alt);
        QCOMPARE(davor.BezeichnungLesen(u"Klasse"_s, 1), u"Jetzt"_s);
    }

    // A file larger than any backup (or than the stick's free space) is not even read.
    void zuGrosseDatei()
    {
        TestProgramm t;
        t.einrichten();
        const QString datei = t.ordner.filePath(u"riesig.DAS"_s);
        {
            // The block closes the file before the restore looks at it.
            QFile f(datei);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The file begins with the first line of a real backup, so it is not refused for its
            // beginning and the size check has to stop it.
            QVERIFY(f.write("PULTINO-DATENSICHERUNG 1\n") > 0);
            QVERIFY(f.resize((qint64(4) << 30) + 1)); // sparse: takes no room
        }
        t.fragen.dateien = {datei};
        t.fragen.antworten = {Rueckfragen::Antwort::Ja};
        QVERIFY(!DatenRekonstruieren(t.programm));
        QCOMPARE(t.fragen.meldungen.size(), 1);
        QVERIFY(t.fragen.letzterText().contains(u"ist keine Datensicherung von Pultino"_s));
        QVERIFY2(t.fragen.meldungen.last().details.contains(u"größer als jede Datensicherung"_s),
                 qPrintable(t.fragen.meldungen.last().details));
        // Nothing was unpacked beside the database, so a file of this size cannot fill the stick.
        QCOMPARE(QDir(t.ordner.path()).entryList({u"IAS.XLS*"_s}, QDir::Files), QStringList{u"IAS.XLS"_s});
    }

    // A backup, or a copy of the stick's database, that was cut off is refused with the error;
    // nothing changes.
    void abgeschnitteneSicherung_data()
    {
        QTest::addColumn<bool>("datenbankkopie");
        QTest::newRow("Datensicherung") << false;
        QTest::newRow("Kopie der Datenbank") << true;
    }
    void abgeschnitteneSicherung()
    {
        QFETCH(bool, datenbankkopie);
        TestProgramm t;
        t.einrichten();
        // 200 rows make the file long enough that a cut leaves a recognisable beginning and loses
        // part of the data.
        for (int id = 1; id <= 200; ++id)
            KlasseAnlegen(t, id, u"Klasse %1"_s.arg(id));
        QString sicherung = t.ordner.filePath(u"kopie.XLS"_s);
        if (datenbankkopie)
            QVERIFY(QFile::copy(DbDatei(t), sicherung));
        else
            sicherung = SicherungAnlegen(t, u"ganz.DAS"_s);
        const QByteArray ganz = DateiInhalt(sicherung);
        // A copy of the database loses half its bytes, a backup its last 4096. From 100000 bytes
        // this would leave 50000 or 95904. The database stands at the end of a backup, so the cut
        // hits it while the header and the locks remain whole.
        Schreiben(sicherung, ganz.left(ganz.size() - (datenbankkopie ? ganz.size() / 2 : 4096)));
        const QByteArray vorher = DateiInhalt(DbDatei(t));
        t.fragen.dateien = {sicherung};
        t.fragen.antworten = {Rueckfragen::Antwort::Ja};
        QVERIFY(!DatenRekonstruieren(t.programm));
        QVERIFY2(t.fragen.letzterText().startsWith(
                     u"Bei der Datenrekonstruktion ist folgender Fehler aufgetreten"_s),
                 qPrintable(t.fragen.letzterText()));
        // The file is recognised as one of the program's own, so it is called damaged and not
        // foreign.
        QVERIFY(t.fragen.letzterText().contains(u"Die Datensicherung ist beschädigt."_s));
        QVERIFY(!t.fragen.meldungen.last().details.isEmpty());
        QCOMPARE(t.fragen.meldungen.size(), 1); // no question about replacing the data
        QVERIFY(t.db().istOffen());
        QCOMPARE(DateiInhalt(DbDatei(t)), vorher);
        // No temporary file of the restore is left (the lock, when there is one, is the program's).
        QStringList dateien = QDir(t.ordner.path()).entryList({u"IAS.XLS*"_s}, QDir::Files);
        // removeOne does nothing when the name is not in the list, so the check holds with and
        // without the lock.
        dateien.removeOne(u"IAS.XLS.lock"_s);
        QCOMPARE(dateien, QStringList{u"IAS.XLS"_s});
    }

    // A plain backup of an earlier version is converted like an old stick: decoded and
    // encrypted under the stick's key; its schema is upgraded at the next start.
    void aeltereSicherungWirdUmgestellt()
    {
        TestProgramm t;
        t.einrichten();
        const QString sicherung = t.ordner.filePath(u"IAS20070315.DAS"_s);
        {
            // The plain name goes in first and AltKodieren then codes it, which gives the state a
            // stick of that time would have. The block ends the connection before the file is
            // restored.
            Datenbank alt;
            alt.dateiOeffnen(sicherung, true);
            BasisSchemaAnlegen(alt);
            alt.execute(u"INSERT INTO t_Klasse (ID, Name) VALUES (1, ?)"_s, {u"Alt 07"_s});
            AltKodieren(alt, u"frueher"_s);
        }
        // The file ends in .DAS like a backup, so its kind has to come from its content and not
        // from its name.
        QCOMPARE(Sicherungsdatei::ArtVon(sicherung), Sicherungsdatei::Art::AlteDatenbank);
        t.fragen.dateien = {sicherung};
        t.fragen.antworten = {Rueckfragen::Antwort::Ja};
        QVERIFY(DatenRekonstruieren(t.programm));
        // The data came in plain and must lie encrypted on the stick, without a start of the
        // program in between.
        QCOMPARE(DateiartVon(DbDatei(t)), Dateiart::Verschluesselt);

        Datenbank neuStart;
        StickOeffnen(neuStart, t.ordner.path());
        // The restore converts the encryption but leaves the tables alone: t_Lehrer appears only
        // after SchemaAnpassen.
        QVERIFY(!neuStart.tabelleVorhanden(u"t_Lehrer"_s));
        QCOMPARE(SchemaAnpassen(neuStart), 0);
        QVERIFY(neuStart.tabelleVorhanden(u"t_Lehrer"_s));
        QVERIFY(neuStart.tabelleVorhanden(u"t_KlasseSchüler"_s));
        QCOMPARE(neuStart.BezeichnungLesen(u"Klasse"_s, 1), u"Alt 07"_s);
        // The raw field is read here, without the decoding of BezeichnungLesen. It already holds
        // the clear name, so the old field coding is gone and only the encryption of the file
        // protects it.
        QCOMPARE(neuStart.wert(u"SELECT Name FROM t_Klasse"_s).toString(), u"Alt 07"_s);
    }

    void rekonstruktionScheitert()
    {
        TestProgramm t;
        t.einrichten();
        const QString sicherung = SicherungAnlegen(t, u"gut.DAS"_s);
        // The backup was made before this class, so the class is found at the end only if the
        // current data stayed in place.
        KlasseAnlegen(t, 1, u"Bleibt"_s);
        const QByteArray vorher = DateiInhalt(DbDatei(t));
        // The safety copy cannot be written: a folder holds its name.
        QVERIFY(QDir(t.ordner.path()).mkdir(Datenbank::DateiName + u".alt"_s));
        t.fragen.dateien = {sicherung};
        t.fragen.antworten = {Rueckfragen::Antwort::Ja};

        QVERIFY(!DatenRekonstruieren(t.programm));

        // The question was asked and answered with Yes, and the failure came after it. This is the
        // late case, where the replacement has already been agreed to.
        QCOMPARE(t.fragen.meldungen.size(), 2);
        const auto& m = t.fragen.meldungen.last();
        QVERIFY2(m.text.startsWith(u"Bei der Datenrekonstruktion ist folgender Fehler aufgetreten: \n"_s),
                 qPrintable(m.text));
        QCOMPARE(m.titel, u"Fehler bei der Datensicherung"_s);
        QVERIFY(!t.programm.beendet());
        // The database must be open again after the failure, since the program goes on running
        // with it.
        QVERIFY(t.db().istOffen());
        QCOMPARE(DateiInhalt(DbDatei(t)), vorher);
        QCOMPARE(KlassenNamen(t), QStringList{u"Bleibt"_s});
    }

    void alleDatenLoeschen()
    {
        TestProgramm t;
        t.einrichten();
        Datenbank& db = t.db();
        // Each of these tables gets at least one row before the deletion. A table that joins the
        // list needs a row here too, or the check for more than zero rows fails.
        const QStringList geleert = {u"t_Schüler"_s,       u"t_Klasse"_s,          u"t_Betrieb"_s,
                                     u"t_Beruf"_s,         u"t_DruckProtokoll"_s,  u"t_Event"_s,
                                     u"t_Gefehlt"_s,       u"t_Textblock"_s,       u"t_Log"_s,
                                     u"t_KlasseSchüler"_s, u"t_UniversalStunden"_s};
        KlasseAnlegen(t, 1, u"Alt 1"_s);
        db.execute(u"INSERT INTO t_Schüler (ID, Name, Vorname, KlassenID) VALUES (1, ?, ?, 1)"_s,
                   {db.FeldKodieren(u"Meier"_s), db.FeldKodieren(u"Anna"_s)});
        db.execute(u"INSERT INTO t_Betrieb (ID, Name) VALUES (1, ?)"_s, {db.FeldKodieren(u"Werft"_s)});
        db.execute(u"INSERT INTO t_Beruf (ID, Name) VALUES (1, ?)"_s, {db.FeldKodieren(u"Mechaniker"_s)});
        db.execute(u"INSERT INTO t_DruckProtokoll (ID, Name) VALUES (1, ?)"_s, {db.FeldKodieren(u"Liste"_s)});
        db.execute(u"INSERT INTO t_Event (ID, Name, KlassenID) VALUES (1, ?, 1)"_s,
                   {db.FeldKodieren(u"Ausflug"_s)});
        db.execute(u"INSERT INTO t_Gefehlt (ID, SchülerID) VALUES (1, 1)"_s);
        db.execute(u"INSERT INTO t_Textblock (ID, Name) VALUES (1, ?)"_s, {db.FeldKodieren(u"Gruß"_s)});
        db.execute(u"INSERT INTO t_KlasseSchüler (KlassenID, SchülerID) VALUES (1, 1)"_s);
        db.execute(
            u"INSERT INTO t_UniversalStunden (ID, Datum, Stunden) VALUES (1, '2026-12-14 00:00:00', 6)"_s);
        // This write is handed the program's log, unlike the direct inserts above. The profile is
        // a setting, so its value is looked for again after the deletion.
        ProfilSchreiben(db, t.programm.log, u"LV Width Test"_s, u"100|"_s);
        // Checks the starting point: an empty table would pass the later test for zero rows
        // without proving anything.
        for (const QString& tabelle : geleert)
            QVERIFY2(Anzahl(db, tabelle) > 0, qPrintable(tabelle));
        // Settings and basic lists outlive the deletion. Their row counts are noted beforehand and
        // compared by position, so vorher has to keep the order of this list.
        const QStringList bleiben = {u"t_Passwort"_s, u"t_FeierTage"_s, u"t_Bundesland"_s, u"t_FehlGrund"_s,
                                     u"t_Profile"_s};
        QList<int> vorher;
        for (const QString& tabelle : bleiben)
            vorher.append(Anzahl(db, tabelle));

        QVERIFY(AlleDatenLoeschen(t.programm));

        QCOMPARE(t.fragen.meldungen.size(), 1);
        QCOMPARE(t.fragen.letzterText(),
                 u"Ihr Datenbestand wurde bereinigt...\nStarten Sie das Programm neu..."_s);
        QCOMPARE(t.fragen.meldungen.last().symbol, Rueckfragen::Symbol::Information);
        QVERIFY(t.programm.beendet());
        // The mark in the settings is set once the deletion has succeeded; the failure test below
        // finds it empty.
        QCOMPARE(t.programm.IniLesen(Ini::Daten), u"OK"_s);

        // Opens the database again as the next start would. db refers to the object inside t, so
        // it can be used further after this call.
        t.oeffnen();
        for (const QString& tabelle : geleert)
            QVERIFY2(Anzahl(db, tabelle) == 0, qPrintable(tabelle));
        for (int i = 0; i < bleiben.size(); ++i)
            QVERIFY2(Anzahl(db, bleiben.at(i)) == vorher.at(i), qPrintable(bleiben.at(i)));
        // Nothing of it can be undone, and a new class starts without old links.
        t.programm.log.UndoMenueAktualisieren();
        QVERIFY(!t.programm.log.undoMoeglich());
        // With the table empty, numbering starts again at 1. A pupil left over with KlassenID 1
        // would then turn up in the next class to be created, which is why the following line
        // looks for one.
        QCOMPARE(db.NaechsteID(u"Klasse"_s), 1);
        QVERIFY(db.AuswahlListe(u"Schüler"_s, u"WHERE KlassenID = ?"_s, {1}).isEmpty());
        QCOMPARE(ProfilLesen(db, u"LV Width Test"_s), u"100|"_s);
    }

    void loeschenScheitertOhneAenderung()
    {
        TestProgramm t;
        KlasseAnlegen(t, 1, u"Bleibt"_s);
        // The missing table makes one step of the deletion fail. The class must still be there
        // afterwards: either everything is emptied or nothing.
        t.db().execute(u"DROP TABLE t_Textblock"_s);
        QVERIFY(!AlleDatenLoeschen(t.programm));
        QCOMPARE(t.fragen.meldungen.size(), 1);
        QCOMPARE(t.fragen.meldungen.first().symbol, Rueckfragen::Symbol::Fehler);
        QVERIFY(!t.programm.beendet());
        QCOMPARE(KlassenNamen(t), QStringList{u"Bleibt"_s});
        // Without the mark the next start cannot take the data for deleted.
        QVERIFY(t.programm.IniLesen(Ini::Daten).isEmpty());
    }
};
PULTINO_TEST(DatenSicherungTest)

class FrmDatenSicherungTest : public QObject
{
    Q_OBJECT

    template <typename T> static T* element(QWidget* form, const QString& name)
    {
        // findChild gives null when the name is missing or belongs to another type. Stopping here
        // with the name is clearer than a crash at the first use of the pointer.
        T* w = form->findChild<T*>(name);
        if (!w)
            qFatal("no %s", qPrintable(name));
        return w;
    }

private slots:
    void sicherungsfenster()
    {
        TestProgramm t;
        t.einrichten();
        frmDatenSicherung form(t.programm);
        form.show();
        QCOMPARE(form.windowTitle(), u"Datensicherung / Datenrekonstruktion"_s);
        QCOMPARE(
            element<QLabel>(&form, u"lblText"_s)->text(),
            u"Sichern Sie regelmäßig Ihre Daten vom Stick auf Ihre Festplatte. So ist es bei Fehlern auf dem "
            u"Stick oder bei Verlust des Sticks möglich, Ihre Daten wieder zu rekonstruieren.\n"_s);
        auto* ende = element<QPushButton>(&form, u"btnEnde"_s);
        QCOMPARE(ende->toolTip(), u"Fenster schliessen"_s);
        QVERIFY(!ende->icon().isNull());
        QCOMPARE(element<QAbstractButton>(&form, u"Command1"_s)->text(), u"Datensicherung"_s);
        QCOMPARE(element<QAbstractButton>(&form, u"Command2"_s)->text(), u"Datenrekonstruktion"_s);

        const QString ziel = t.ordner.filePath(u"knopf.DAS"_s);
        t.fragen.dateien = {ziel};
        // The click runs the whole backup with the queued file name before it returns, so the file
        // can be checked at once.
        QTest::mouseClick(element<QAbstractButton>(&form, u"Command1"_s), Qt::LeftButton);
        QVERIFY(QFileInfo(ziel).isFile());
        QVERIFY(form.isVisible());

        t.fragen.dateien = {ziel};
        // The window stays open after a declined restore, because the program goes on.
        t.fragen.antworten = {Rueckfragen::Antwort::Nein};
        QTest::mouseClick(element<QAbstractButton>(&form, u"Command2"_s), Qt::LeftButton);
        QVERIFY(form.isVisible());
        QVERIFY(!t.programm.beendet());

        t.fragen.dateien = {ziel};
        // The same backup is restored after a Yes. The program has ended by then, so the window
        // has to close itself.
        t.fragen.antworten = {Rueckfragen::Antwort::Ja};
        QTest::mouseClick(element<QAbstractButton>(&form, u"Command2"_s), Qt::LeftButton);
        QVERIFY(t.programm.beendet());
        QVERIFY(!form.isVisible());
    }

    void sicherungsfensterSchliessen()
    {
        TestProgramm t;
        // No einrichten here: opening and closing the window must work with plain data too and
        // must not start a backup.
        frmDatenSicherung form(t.programm);
        form.show();
        QTest::mouseClick(element<QPushButton>(&form, u"btnEnde"_s), Qt::LeftButton);
        QVERIFY(!form.isVisible());
        QVERIFY(t.fragen.meldungen.isEmpty());
        QVERIFY(t.db().istOffen());
    }

    void loeschfenster()
    {
        TestProgramm t;
        // The class is the witness of this test: it must survive the Enter key and be gone after
        // the click on btnOK.
        KlasseAnlegen(t, 1, u"Weg"_s);
        frmDelete form(t.programm);
        form.show();
        QCOMPARE(form.windowTitle(), u"Alle Daten löschen"_s);
        auto* text = element<QLabel>(&form, u"Label1"_s);
        QCOMPARE(text->text(),
                 u"Achtung!\nMit dieser Funktion werden alle bisher vorhandenen Daten gelöscht!\n"
                 u"Klicken Sie nur OK, wenn Sie sich ganz sicher sind..."_s);
        // alignment() can hold a vertical flag as well, so the horizontal one is tested with a bit
        // mask and not by equality.
        QVERIFY(text->alignment() & Qt::AlignHCenter);
        auto* ende = element<QPushButton>(&form, u"btnEnde"_s);
        QCOMPARE(ende->toolTip(), u"Kalender schliessen"_s);
        QVERIFY(!ende->icon().isNull());
        // Enter alone must not delete.
        QTest::keyClick(&form, Qt::Key_Return);
        // The key closes the window, so Enter reaches a harmless button and not btnOK.
        QVERIFY(!form.isVisible());
        QVERIFY(!t.programm.beendet());
        QCOMPARE(KlassenNamen(t), QStringList{u"Weg"_s});

        // The window was only hidden by closing, so the same object can be shown again for the
        // real deletion.
        form.show();
        QTest::mouseClick(element<QPushButton>(&form, u"btnOK"_s), Qt::LeftButton);
        QVERIFY(!form.isVisible());
        QVERIFY(t.programm.beendet());
        QCOMPARE(t.programm.IniLesen(Ini::Daten), u"OK"_s);
        // The deletion ended the program, so the database is opened again before the list is read.
        t.oeffnen();
        QVERIFY(KlassenNamen(t).isEmpty());
    }
};
PULTINO_TEST(FrmDatenSicherungTest)

#include "tst_datensicherung.moc"
