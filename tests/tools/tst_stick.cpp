/*
 * Tests how a stick folder is made and checked, on two levels. StickTest calls StickOrdnerAnlegen
 * directly and looks at the files, Ini values and database it leaves behind, while
 * StickWerkzeugTest starts the built command-line tool as a process of its own and judges its exit
 * code, its output and the resulting folder. Both use the helpers of the unnamed namespace, which
 * build the paths and plant a database with a marker table, so that a test can tell afterwards
 * which database a file holds. Folders are made anew in each test, so the tests do not build on
 * one another.
 */
#include "altstick.h"
#include "domain/einstellungen.h"
#include "domain/feiertage.h"
#include "domain/stick.h"
#include "store/datenbank.h"
#include "store/schluesseldatei.h"
#include "store/verschluesselung.h"
#include "testprogramm.h"
#include "testregistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QString dbPfad(const QString& ordner)
{
    return QDir(ordner).filePath(Datenbank::DateiName);
}

QString iniPfad(const QString& ordner)
{
    return QDir(ordner).filePath(ProgrammDateiName + u".Ini"_s);
}

QString iniWert(const QString& ordner, const QString& schluessel)
{
    return IniLesen(iniPfad(ordner), Ini::Program, schluessel);
}

// A database that holds data of its own, recognisable by a table no stick has.
void EigeneDatenbankAnlegen(const QString& pfad)
{
    Datenbank db;
    db.dateiOeffnen(pfad, true);
    db.execute(u"CREATE TABLE t_Eigenes (ID LONG)"_s);
    db.execute(u"INSERT INTO t_Eigenes (ID) VALUES (42)"_s);
}

// The table is looked for first, so the SELECT never runs on a database without it. The value 42
// shows that the row survived and not just the table.
bool HatEigeneDaten(const QString& pfad)
{
    Datenbank db;
    db.dateiOeffnen(pfad);
    return db.tabelleVorhanden(u"t_Eigenes"_s) && db.wert(u"SELECT ID FROM t_Eigenes"_s).toInt() == 42;
}

// Replaces the content of an existing file; the folder must already exist. A failed QVERIFY leaves
// only this helper: the test is marked as failed, but the calling slot goes on.
void DateiSchreiben(const QString& pfad, const QByteArray& inhalt)
{
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.write(inhalt);
}

} // namespace

class StickTest : public QObject
{
    Q_OBJECT
private slots:
    void ordnerAufbau()
    {
        QTemporaryDir tmp;
        // Neither "neu" nor "stick" exists yet, so the parent folder has to be created as well.
        const QString ordner = tmp.filePath(u"neu/stick"_s);
        StickOrdnerAnlegen(ordner);
        QDir dir(ordner);
        // Hidden entries are listed too, so an unexpected hidden file would also make the
        // comparison fail.
        QStringList eintraege = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        // The sort compares character codes, which puts capitals before small letters: IAS.XLS
        // comes before ImportExport, and pultino.Ini comes last.
        eintraege.sort();
        QCOMPARE(eintraege, (QStringList{u"Bilder"_s, u"Briefe"_s, u"Hilfe"_s, u"IAS.XLS"_s,
                                         u"ImportExport"_s, u"Vorlagen"_s, u"pultino.Ini"_s}));
        QCOMPARE(iniWert(ordner, Ini::Feiertage), u"NEU"_s);
        QCOMPARE(iniWert(ordner, Ini::EW), u"0"_s);
        QCOMPARE(iniWert(ordner, Ini::Bundesland), u"Nordrhein-Westfalen"_s);
        QCOMPARE(iniWert(ordner, Ini::TageVorGeburtstag), u"3"_s);
        QCOMPARE(iniWert(ordner, Ini::TageNachGeburtstag), u"3"_s);
        // A null and an empty QString compare as equal, so this holds for a missing entry and for
        // an empty one.
        QCOMPARE(iniWert(ordner, Ini::Daten), QString());
    }

    // A new stick holds no owner, no password and no secret of any kind; it is plain until
    // its first set-up encrypts it.
    void neuerStickOhneGeheimnisse()
    {
        QTemporaryDir tmp;
        StickOrdnerAnlegen(tmp.path());
        // The file type is read before the database is opened, so it shows the file exactly as it
        // was delivered.
        QCOMPARE(DateiartVon(dbPfad(tmp.path())), Dateiart::Klartext);
        QVERIFY(!QFileInfo::exists(SchluesseldateiPfad(tmp.path())));
        Datenbank db;
        db.DatenbankOeffnen(tmp.path());
        QCOMPARE(db.wert(u"SELECT count(*) FROM t_Passwort"_s).toInt(), 0);
        QCOMPARE(db.wert(u"SELECT count(*) FROM t_Profile"_s).toInt(), 0);
        QVERIFY(!db.tabelleVorhanden(u"t_Date"_s));
        QCOMPARE(db.wert(u"SELECT count(*) FROM t_Log"_s).toInt(), 0);
        // The default holiday rules and the reference data come with the stick.
        QCOMPARE(db.wert(u"SELECT count(*) FROM t_FeierTage"_s).toInt(), int(StandardFeiertage().size()));
        // The count alone would not notice wrong contents, so one rule is looked up by its ID and
        // compared by name.
        QCOMPARE(db.wert(u"SELECT Name FROM t_FeierTage WHERE ID = ?"_s, {StandardFeiertage().first().ID})
                     .toString(),
                 StandardFeiertage().first().Name);
        QVERIFY(db.tabelleVorhanden(u"t_FehlGrund"_s));
        QCOMPARE(db.wert(u"SELECT count(*) FROM t_Bundesland"_s).toInt(), 16);
    }

    // Texts of an earlier version are decoded; Null fields and plain fields stay as they are.
    void kodierungAufhebenLaesstNullUndKlartext()
    {
        TestProgramm t;
        AltKodieren(t.db(), u"frueher"_s);
        // One row covers three cases: Name is stored encoded, Vorname is not given and stays Null,
        // and Picture is plain text.
        t.db().execute(u"INSERT INTO t_Schüler (ID, Name, Picture) VALUES (1, ?, 'bild.jpg')"_s,
                       {t.db().FeldKodieren(u"Meier"_s)});
        QVERIFY(t.db().KodierungAufheben());
        Datensatz satz = t.db().oeffnen(u"SELECT * FROM t_Schüler WHERE ID = 1"_s);
        QCOMPARE(satz.wert(u"Name"_s).toString(), u"Meier"_s);
        // Asks for Null itself, because a Null and an empty text would both read as an empty
        // string.
        QVERIFY(satz.istNull(u"Vorname"_s));
        QCOMPARE(satz.wert(u"Picture"_s).toString(), u"bild.jpg"_s);
    }

    void vorhandeneDatenbankBleibt()
    {
        QTemporaryDir tmp;
        EigeneDatenbankAnlegen(dbPfad(tmp.path()));
        // A new stick gets "NEU" here, so finding "OK" after the refused call proves that the Ini
        // file was not rewritten.
        QVERIFY(IniSchreiben(iniPfad(tmp.path()), Ini::Program, Ini::Feiertage, u"OK"_s));
        QVERIFY_THROWS_EXCEPTION(DatenbankFehler, StickOrdnerAnlegen(tmp.path()));
        QVERIFY(HatEigeneDaten(dbPfad(tmp.path())));
        QCOMPARE(iniWert(tmp.path(), Ini::Feiertage), u"OK"_s);
        // The refusal has to come before any file is moved, so no backup may appear.
        QVERIFY(!QFileInfo::exists(dbPfad(tmp.path()) + u".alt"_s));
    }

    void ersetzenBehaeltAlteDatenbank()
    {
        QTemporaryDir tmp;
        const QString ordner = tmp.path();
        EigeneDatenbankAnlegen(dbPfad(ordner));
        // An older backup is already in the way. It has to give place to the database being
        // replaced, which the check of the .alt file below confirms.
        DateiSchreiben(dbPfad(ordner) + u".alt"_s, "eine noch ältere Datei");
        DateiSchreiben(SchluesseldateiPfad(ordner), "die Schlösser der bisherigen Datenbank");
        const QString ini = iniPfad(ordner);
        // Three of the four values set here must survive the replacement. Feiertage alone goes
        // from "OK" back to "NEU", while TageVorGeburtstag, which is not set here, receives its
        // default of 3.
        QVERIFY(IniSchreiben(ini, Ini::Program, Ini::EW, u"1"_s));
        QVERIFY(IniSchreiben(ini, Ini::Program, Ini::Bundesland, u"Bayern"_s));
        QVERIFY(IniSchreiben(ini, Ini::Program, Ini::Feiertage, u"OK"_s));
        QVERIFY(IniSchreiben(ini, Ini::Program, Ini::Daten, u"OK"_s));

        StickOrdnerAnlegen(ordner, true);

        QVERIFY(HatEigeneDaten(dbPfad(ordner) + u".alt"_s));
        QVERIFY(!HatEigeneDaten(dbPfad(ordner)));
        // The old database keeps the key that opens it; the new one has none yet.
        QVERIFY(!QFileInfo::exists(SchluesseldateiPfad(ordner)));
        // Only the size is compared, and it is counted in bytes: in UTF-8 the "ö" takes two.
        QCOMPARE(QFile(SchluesseldateiPfad(ordner) + u".alt"_s).size(),
                 qint64(QByteArray("die Schlösser der bisherigen Datenbank").size()));
        QCOMPARE(iniWert(ordner, Ini::Feiertage), u"NEU"_s);
        QCOMPARE(iniWert(ordner, Ini::EW), u"1"_s);
        QCOMPARE(iniWert(ordner, Ini::Bundesland), u"Bayern"_s);
        QCOMPARE(iniWert(ordner, Ini::Daten), u"OK"_s);
        QCOMPARE(iniWert(ordner, Ini::TageVorGeburtstag), u"3"_s);
        // No temporary file is left behind.
        QCOMPARE(QDir(ordner).entryList({u"IAS.XLS*"_s}, QDir::Files).size(), 2);
    }

    // The delivered database reaches the full schema at the program's first start.
    void testProgrammStartetAufNeuemStick()
    {
        TestProgramm t;
        QVERIFY(t.db().istOffen());
        QVERIFY(t.db().tabelleVorhanden(u"t_StundenPlanProKlasse"_s));
        QCOMPARE(t.db().wert(u"SELECT count(*) FROM t_Passwort"_s).toInt(), 0);
        QCOMPARE(t.programm.IniLesen(Ini::Feiertage), u"NEU"_s);
    }
};
PULTINO_TEST(StickTest)

// The command-line tool as the build and the maker run it.
class StickWerkzeugTest : public QObject
{
    Q_OBJECT

    QString m_werkzeug;

    struct Lauf
    {
        // The exit code of the tool, or -1 if it did not start, crashed or ran out of time. Since
        // the tests expect 0, 1 or 2, -1 fails each of them.
        int code;
        QString ausgabe;
        QString fehler;
    };

    // Runs the tool to its end and collects what it wrote. The arguments go to the process as a
    // list without a shell, so blanks in a folder name do no harm.
    Lauf starten(const QStringList& argumente, const QByteArray& eingabe = {})
    {
        QProcess p;
        p.start(m_werkzeug, argumente);
        p.write(eingabe);
        // Closing the channel gives the tool an end of input. Without it, a tool that reads on
        // would wait until the time limit.
        p.closeWriteChannel();
        if (!p.waitForFinished(60000))
            return {-1, {}, p.errorString()};
        // An exit code means something only after a normal exit, so a crash is turned into -1.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

private slots:
    void initTestCase()
    {
        // The tool is expected one folder above the one that holds the test program.
        m_werkzeug = QDir(QCoreApplication::applicationDirPath()).filePath(u"../pultino-stick"_s);
        QVERIFY2(QFileInfo(m_werkzeug).isExecutable(), qPrintable(m_werkzeug));
    }

    void legtOrdnerAnUndKopiertProgramm()
    {
        QTemporaryDir tmp;
        const QString ordner = tmp.filePath(u"stick"_s);
        const Lauf lauf = starten({ordner});
        QVERIFY2(lauf.code == 0, qPrintable(lauf.fehler));
        QVERIFY(lauf.ausgabe.contains(u"fehlerfrei"_s));
        QVERIFY(QFileInfo(dbPfad(ordner)).isFile());
        QCOMPARE(iniWert(ordner, Ini::Feiertage), u"NEU"_s);
        const QString programm = QFileInfo(m_werkzeug).dir().filePath(u"stick/"_s + ProgrammDateiName);
        // The program is copied only if the build has put it beside the tool; otherwise this check
        // is left out.
        if (QFileInfo::exists(programm))
            QVERIFY(QFileInfo(QDir(ordner).filePath(ProgrammDateiName)).isExecutable());
    }

    // The program goes with everything the build assembled beside it, files with their
    // permissions; the library folder of an older program does not keep its libraries.
    void kopiertDenProgrammordner()
    {
        const QDir quelle(QFileInfo(m_werkzeug).dir().filePath(u"stick"_s));
        QVERIFY(QFileInfo(quelle.filePath(u"lib"_s)).isDir());
        QTemporaryDir tmp;
        const QDir ziel(tmp.path());
        QVERIFY(ziel.mkpath(u"lib"_s));
        // Planted as a leftover of an older program. Copying new files over the folder would leave
        // it there, so the old lib folder has to be cleared.
        DateiSchreiben(ziel.filePath(u"lib/libalt.so.1"_s), "die Bibliothek eines älteren Programms");

        const Lauf lauf = starten({tmp.path()});
        QVERIFY2(lauf.code == 0, qPrintable(lauf.fehler));

        QVERIFY(!QFileInfo::exists(ziel.filePath(u"lib/libalt.so.1"_s)));
        QStringList teile{ProgrammDateiName, u"qt.conf"_s, u"LIESMICH.txt"_s};
        QDirIterator bibliotheken(quelle.filePath(u"lib"_s), QDir::Files, QDirIterator::Subdirectories);
        // The path relative to the source folder is also the place where the file must lie on the
        // stick.
        while (bibliotheken.hasNext())
            teile << quelle.relativeFilePath(bibliotheken.next());
        // Makes sure that the list really reached the nested plugin folders; with an empty list of
        // libraries the loop below would prove little.
        QVERIFY(teile.contains(u"lib/plugins/platforms/libqoffscreen.so"_s));
        for (const QString& teil : teile) {
            const QFileInfo von(quelle.filePath(teil));
            const QFileInfo nach(ziel.filePath(teil));
            QVERIFY2(nach.isFile() && nach.size() == von.size(), qPrintable(teil));
            QCOMPARE(nach.permissions(), von.permissions());
        }
    }

    void vorhandeneDatenbankNurMitNeu()
    {
        QTemporaryDir tmp;
        const QString ordner = tmp.path();
        EigeneDatenbankAnlegen(dbPfad(ordner));

        const Lauf verweigert = starten({ordner});
        // A refusal ends with code 1 and names the option that allows the replacement.
        QCOMPARE(verweigert.code, 1);
        QVERIFY2(verweigert.fehler.contains(u"--neu"_s), qPrintable(verweigert.fehler));
        QVERIFY(HatEigeneDaten(dbPfad(ordner)));

        const Lauf ersetzt = starten({u"--neu"_s, ordner});
        QVERIFY2(ersetzt.code == 0, qPrintable(ersetzt.fehler));
        QVERIFY(HatEigeneDaten(dbPfad(ordner) + u".alt"_s));
        QVERIFY(!HatEigeneDaten(dbPfad(ordner)));
    }

    // The check of a stick for support: one line per table with its rows; an encrypted stick
    // needs the password or the recovery key on standard input.
    void pruefen()
    {
        TestProgramm t;
        // Set-up returns the recovery key, which is kept as the second secret to try.
        const QString wiederherstellung = t.einrichten();
        for (int id = 1; id <= 3; ++id)
            t.db().execute(u"INSERT INTO t_Schüler (ID, Name) VALUES (?, ?)"_s, {id, u"Yılmaz %1"_s.arg(id)});
        // The database is closed before the tool opens the same file from another process.
        t.db().DatenbankSchliessen();
        const QString ordner = t.programm.Programmordner();

        // Password and recovery key must give the same result. The line break ends the input as
        // the Enter key would.
        for (const QString& geheimnis : {TestPasswort, wiederherstellung}) {
            const Lauf lauf = starten({u"--pruefen"_s, ordner}, geheimnis.toUtf8() + '\n');
            QVERIFY2(lauf.code == 0, qPrintable(lauf.fehler));
            const QStringList zeilen = lauf.ausgabe.split(u'\n', Qt::SkipEmptyParts);
            QVERIFY(zeilen.contains(u"t_Schüler 3"_s));
            QVERIFY(zeilen.contains(u"t_FehlGrund 6"_s));
            // Accepts a name without blanks, one space and a number, as in "t_Schüler 3". Anything
            // else the tool wrote to its standard output would fail here.
            static const QRegularExpression form(u"^\\S+ \\d+$"_s);
            for (const QString& zeile : zeilen)
                QVERIFY2(form.match(zeile).hasMatch(), qPrintable(zeile));
        }
        const Lauf falsch = starten({u"--pruefen"_s, ordner}, "geraten\n");
        QCOMPARE(falsch.code, 1);
        // With a wrong secret not even a part of the table list may be printed.
        QVERIFY(falsch.ausgabe.isEmpty());
        QVERIFY2(falsch.fehler.contains(u"passt nicht"_s), qPrintable(falsch.fehler));
    }

    // A stick that is not set up needs no secret.
    void pruefenNeuerStick()
    {
        QTemporaryDir tmp;
        StickOrdnerAnlegen(tmp.path());
        // No input is passed, so the tool meets the end of input at once if it asks for a secret.
        const Lauf lauf = starten({u"--pruefen"_s, tmp.path()});
        QVERIFY2(lauf.code == 0, qPrintable(lauf.fehler));
        QVERIFY(lauf.ausgabe.split(u'\n').contains(u"t_Bundesland 16"_s));
    }

    void pruefenBeschaedigt()
    {
        TestProgramm t;
        t.einrichten();
        for (int id = 1; id <= 300; ++id)
            t.db().execute(u"INSERT INTO t_Klasse (ID, Name) VALUES (?, ?)"_s, {id, u"Klasse %1"_s.arg(id)});
        t.db().DatenbankSchliessen();
        QFile datei(dbPfad(t.programm.Programmordner()));
        QVERIFY(datei.open(QIODevice::ReadWrite));
        // Goes to 1000 bytes before the end: in a file of 50000 bytes that is 49000. The mode
        // ReadWrite keeps the rest of the file, so the six bytes written next replace old ones and
        // the size stays the same.
        datei.seek(datei.size() - 1000);
        datei.write("kaputt");
        // Closing writes out the buffered bytes, so the tool started next reads the damaged file.
        datei.close();
        const Lauf lauf =
            starten({u"--pruefen"_s, t.programm.Programmordner()}, TestPasswort.toUtf8() + '\n');
        QCOMPARE(lauf.code, 1);
        QVERIFY2(lauf.fehler.startsWith(u"Fehler: "_s), qPrintable(lauf.fehler));
    }

    void ohneOrdnerZeigtAufruf()
    {
        const Lauf lauf = starten({});
        // Code 2 stands for a wrong call, apart from code 1 for a task that failed.
        QCOMPARE(lauf.code, 2);
        QVERIFY(lauf.fehler.contains(u"ORDNER"_s));
    }
};
PULTINO_TEST(StickWerkzeugTest)

#include "tst_stick.moc"
