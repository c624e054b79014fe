// A stick pulled or a program killed in the middle of a bulk write: the database must open
// afterwards with the whole operation or none of it. A child process (this test executable,
// started again) runs the operation and kills itself after a given number of changed rows.
#include "altstick.h"
#include "dateiinhalt.h"
#include "domain/anmeldung.h"
#include "domain/csv.h"
#include "domain/import.h"
#include "store/datenbank.h"
#include "store/schluesseldatei.h"
#include "store/verschluesselung.h"
#include "testprogramm.h"
#include "testregistry.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sqlite3.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const char* const KindVariable = "PULTINO_ABBRUCH";
const QString Umstellen = u"umstellen"_s;
const QString AltesPasswort = u"alt-geheim"_s;
const QString Importieren = u"import"_s;
constexpr int Schuelerzahl = 400;
constexpr int BisZumEnde = 0;   // the child finishes the operation and exits normally
constexpr int NachDemEnde = -1; // the child is killed after the operation returned

// ---- the child ----

int abbruchNach = 0;
int geaendert = 0;

void ZeileGeaendert(void*, int, const char*, const char*, sqlite3_int64)
{
    if (++geaendert == abbruchNach)
        ::kill(::getpid(), SIGKILL);
}

// Every connection the child opens counts its changed rows. (Nothing may be read here: an
// encrypted database gets its key only after the connection is open.)
int VerbindungEinrichten(sqlite3* db, char**, const sqlite3_api_routines*)
{
    sqlite3_update_hook(db, ZeileGeaendert, nullptr);
    return SQLITE_OK;
}

// The conversion of an old stick runs as after its login; the import on a set-up stick.
void OperationAusfuehren(Programm& programm, const QString& art)
{
    Anmeldung anmeldung(programm, Schlossaufwand::Minimal());
    anmeldung.AnmeldeZustand();
    if (art == Umstellen) {
        if (!anmeldung.PasswortPruefen(AltesPasswort) || !anmeldung.Umstellen(AltesPasswort))
            qFatal("conversion refused");
        return;
    }
    if (!anmeldung.PasswortPruefen(TestPasswort))
        qFatal("login refused");
    // The tiny page cache makes the engine write changed pages into the file before the
    // commit, as with a big operation.
    programm.db.execute(u"PRAGMA cache_size=10"_s);
    CsvDatei datei;
    if (!CsvDateiLesen(programm.pfad(u"schueler.csv"_s), datei))
        qFatal("import file missing");
    const QString tabelle = u"Schüler"_s;
    Import import(programm, tabelle, ImportZeilenAufbauen(programm.db, tabelle, datei, {}));
    import.ausfuehren(datei);
}

[[noreturn]] void AlsKindLaufen(const QString& auftrag)
{
    const QStringList teile = auftrag.split(u'|');
    abbruchNach = teile.at(2).toInt();
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(VerbindungEinrichten));
    SkriptRueckfragen fragen;
    AufzeichnendeAussenwelt welt;
    FesteUhr uhr;
    Programm programm(teile.at(1), u"pultino"_s, fragen, welt, uhr);
    OperationAusfuehren(programm, teile.at(0));
    if (abbruchNach == NachDemEnde)
        ::kill(::getpid(), SIGKILL);
    programm.db.DatenbankSchliessen();
    // Reaching this point with a row limit means the operation changed fewer rows than planned.
    std::_Exit(abbruchNach == BisZumEnde ? 0 : 3);
}

// ---- the parent ----

struct KindErgebnis
{
    QProcess::ExitStatus status;
    int code;
};

KindErgebnis KindStarten(const QString& art, const QString& ordner, int abbruch)
{
    QProcess kind;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QString::fromLatin1(KindVariable), art + u'|' + ordner + u'|' + QString::number(abbruch));
    kind.setProcessEnvironment(umgebung);
    kind.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    kind.start(QCoreApplication::applicationFilePath(), {u"-klasse"_s, u"AbbruchTest"_s, u"-silent"_s});
    if (!kind.waitForFinished(120000))
        qFatal("child did not end");
    return {kind.exitStatus(), kind.exitCode()};
}

// Every table with its declaration and every stored value, as SQLite holds them.
QStringList Inhalt(Datenbank& db)
{
    QStringList inhalt;
    Datensatz tabellen =
        db.oeffnen(u"SELECT name, sql FROM sqlite_master WHERE type = 'table' ORDER BY name"_s);
    for (; !tabellen.eof(); tabellen.moveNext()) {
        const QString name = tabellen.wert(0).toString();
        inhalt.append(tabellen.wert(1).toString());
        Datensatz zeilen = db.oeffnen(u"SELECT * FROM \""_s + name + u"\" ORDER BY rowid"_s);
        for (; !zeilen.eof(); zeilen.moveNext()) {
            QStringList werte;
            for (int i = 0; i < zeilen.feldAnzahl(); ++i)
                werte.append(zeilen.wert(i).isNull() ? u"<null>"_s : zeilen.wert(i).toString());
            inhalt.append(name + u": "_s + werte.join(u'|'));
        }
    }
    return inhalt;
}

QString Pruefung(Datenbank& db)
{
    return db.wert(u"PRAGMA integrity_check"_s).toString();
}

void SchuelerAnlegen(Datenbank& db)
{
    Datenbank::Transaktion transaktion(db);
    for (int id = 1; id <= Schuelerzahl; ++id) {
        db.execute(u"INSERT INTO t_Schüler (ID, Name, Vorname, Ort) VALUES (?, ?, ?, ?)"_s,
                   {id, db.FeldKodieren(u"Name%1"_s.arg(id)), db.FeldKodieren(u"Vorname%1"_s.arg(id)),
                    db.FeldKodieren(u"Köln"_s)});
    }
    transaktion.commit();
}

// A stick with a school's worth of students: for the conversion one of an earlier version,
// for the import a set-up one with an import file that updates every student and adds as many
// again in new classes.
void StickVorbereiten(TestProgramm& t, const QString& art)
{
    if (art == Umstellen) {
        t.db().DatenbankSchliessen();
        QFile::remove(t.programm.pfad(Datenbank::DateiName));
        AltenStickSchreiben(t.programm.Programmordner(), AltesPasswort, TestBesitzer(), SchuelerAnlegen);
        t.db().DatenbankOeffnen(t.programm.Programmordner());
        return;
    }
    t.einrichten();
    SchuelerAnlegen(t.db());
    QString csv = u"Name;Vorname;Klasse;Ort\r\n"_s;
    for (int id = 1; id <= 2 * Schuelerzahl; ++id)
        csv += u"Name%1;Vorname%1;K%2;Düsseldorf\r\n"_s.arg(id).arg(id % 20);
    QFile datei(t.programm.pfad(u"schueler.csv"_s));
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.write(csv.toUtf8());
}

// The contents as the program reads them: decoded, with the stick's key.
QStringList GelesenerInhalt(const QString& ordner, const QString& passwort)
{
    Datenbank db;
    StickOeffnen(db, ordner, passwort);
    if (db.pruefen() != u"ok"_s)
        return {u"beschädigt"_s};
    QStringList inhalt;
    for (Datensatz satz = db.oeffnen(u"SELECT * FROM t_Schüler ORDER BY ID"_s); !satz.eof(); satz.moveNext())
        inhalt.append(db.FeldLesen(satz, u"Name"_s) + u' ' + db.FeldLesen(satz, u"Vorname"_s) + u' ' +
                      db.FeldLesen(satz, u"Ort"_s));
    return inhalt;
}

bool Kopieren(const QString& ordner, const QString& ziel)
{
    for (const QString& name : {Datenbank::DateiName, Schluesseldatei::DateiName, u"schueler.csv"_s}) {
        const QString quelle = ordner + u'/' + name;
        if (QFile::exists(quelle) && !QFile::copy(quelle, ziel + u'/' + name))
            return false;
    }
    return true;
}

} // namespace

class AbbruchTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString auftrag = qEnvironmentVariable(KindVariable);
        if (!auftrag.isEmpty())
            AlsKindLaufen(auftrag);
    }

    void ganzOderGarNicht_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<int>("abbruch");
        QTest::addColumn<bool>("vollzogen");
        // Rows changed: the conversion copies every row into the encrypted file, then decodes
        // the 400 students; the import updates 400 students, creates 20 classes and 400 more
        // students with their class links.
        QTest::newRow("Umstellen, erste Zeile") << Umstellen << 1 << false;
        QTest::newRow("Umstellen, beim Kopieren") << Umstellen << Schuelerzahl / 2 << false;
        QTest::newRow("Umstellen, beim Entschlüsseln") << Umstellen << Schuelerzahl + 250 << false;
        QTest::newRow("Umstellen, danach") << Umstellen << NachDemEnde << true;
        QTest::newRow("Import, erste Zeile") << Importieren << 1 << false;
        QTest::newRow("Import, mittendrin") << Importieren << Schuelerzahl << false;
        QTest::newRow("Import, fast fertig") << Importieren << 2 * Schuelerzahl << false;
        QTest::newRow("Import, danach") << Importieren << NachDemEnde << true;
    }

    // Killed before its commit the operation is gone entirely; killed after it, it is there
    // entirely. Either way the file is sound. A conversion killed on the way leaves the old
    // plain file untouched, so the old stick keeps working and the next start converts it.
    void ganzOderGarNicht()
    {
        QFETCH(QString, art);
        QFETCH(int, abbruch);
        QFETCH(bool, vollzogen);
        if (art == Umstellen) {
            UmstellungAbbrechen(abbruch, vollzogen);
            return;
        }

        TestProgramm t;
        StickVorbereiten(t, art);
        const QStringList vorher = Inhalt(t.db());
        t.db().DatenbankSchliessen();
        const QString original = t.programm.pfad(Datenbank::DateiName);
        const QByteArray vorherBytes = DateiInhalt(original);

        QTemporaryDir fertig;
        QVERIFY(Kopieren(t.programm.Programmordner(), fertig.path()));
        const KindErgebnis ganz = KindStarten(art, fertig.path(), BisZumEnde);
        QCOMPARE(ganz.status, QProcess::NormalExit);
        QCOMPARE(ganz.code, 0);
        Datenbank nachherDb;
        StickOeffnen(nachherDb, fertig.path());
        const QStringList nachher = Inhalt(nachherDb);
        QVERIFY(nachher != vorher);

        const KindErgebnis abgebrochen = KindStarten(art, t.programm.Programmordner(), abbruch);
        QCOMPARE(abgebrochen.status, QProcess::CrashExit);
        const QString journal = original + u"-journal"_s;
        const bool dateiVeraendert = DateiInhalt(original) != vorherBytes;
        // Killed inside the transaction: the journal is there and, past the first row,
        // changed pages had already reached the file.
        QCOMPARE(QFileInfo(journal).size() > 0, !vollzogen);
        if (!vollzogen && abbruch > 1)
            QVERIFY(dateiVeraendert);

        Datenbank db;
        StickOeffnen(db, t.programm.Programmordner());
        QCOMPARE(Pruefung(db), u"ok"_s);
        const QStringList danach = Inhalt(db);
        QCOMPARE(danach.size(), (vollzogen ? nachher : vorher).size());
        QVERIFY(danach == (vollzogen ? nachher : vorher));
        // Opening rolled the changed pages back and removed the journal.
        if (dateiVeraendert && !vollzogen)
            QVERIFY(!QFileInfo::exists(journal));
    }

private:
    void UmstellungAbbrechen(int abbruch, bool vollzogen)
    {
        TestProgramm t;
        StickVorbereiten(t, Umstellen);
        const QStringList vorher = GelesenerInhalt(t.programm.Programmordner(), AltesPasswort);
        QCOMPARE(vorher.size(), Schuelerzahl);
        QCOMPARE(vorher.first(), u"Name1 Vorname1 Köln"_s);
        t.db().DatenbankSchliessen();
        const QString original = t.programm.pfad(Datenbank::DateiName);
        const QByteArray vorherBytes = DateiInhalt(original);

        const KindErgebnis abgebrochen = KindStarten(Umstellen, t.programm.Programmordner(), abbruch);
        QCOMPARE(abgebrochen.status, QProcess::CrashExit);
        if (!vollzogen) {
            QCOMPARE(DateiartVon(original), Dateiart::Klartext);
            QVERIFY(DateiInhalt(original) == vorherBytes);
            // The next start converts the stick as if nothing had happened.
            const KindErgebnis erneut = KindStarten(Umstellen, t.programm.Programmordner(), BisZumEnde);
            QCOMPARE(erneut.status, QProcess::NormalExit);
            QCOMPARE(erneut.code, 0);
        }
        QCOMPARE(DateiartVon(original), Dateiart::Verschluesselt);
        QVERIFY(!QFileInfo::exists(original + u".neu"_s));
        QCOMPARE(GelesenerInhalt(t.programm.Programmordner(), AltesPasswort), vorher);
    }
};

PULTINO_TEST(AbbruchTest)
#include "tst_abbruch.moc"
