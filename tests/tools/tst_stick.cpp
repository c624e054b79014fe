#include "app/stickvorbereiten.h"
#include "calendar/feiertage.h"
#include "settings/einstellungen.h"
#include "settings/stick.h"
#include "store/datenbank.h"
#include "store/profile.h"
#include "store/protokoll.h"
#include "testprogramm.h"
#include "testregistry.h"

#include <QCoreApplication>
#include <QDir>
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

bool HatEigeneDaten(const QString& pfad)
{
    Datenbank db;
    db.dateiOeffnen(pfad);
    return db.tabelleVorhanden(u"t_Eigenes"_s) && db.wert(u"SELECT ID FROM t_Eigenes"_s).toInt() == 42;
}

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
    void standardVorgaben()
    {
        const StickVorgaben v = StickVorgaben::Standard();
        QCOMPARE(v.NeuerStickWort, Datenbank::HauptschluesselWort());
        QVERIFY(QRegularExpression(u"^[A-Z]{3}$"_s).match(v.NeuerStickWort).hasMatch());
        QVERIFY(QRegularExpression(u"^[A-Z]{5}$"_s).match(v.ResetWort).hasMatch());
        QCOMPARE(v.Superpasswoerter.size(), 9);
        const QRegularExpression form(u"^[A-Za-z0-9][A-Za-z0-9 -]{5,13}[A-Za-z0-9]$"_s);
        QStringList codes;
        for (const QString& wort : v.Superpasswoerter) {
            QVERIFY2(form.match(wort).hasMatch(), qPrintable(wort));
            codes.append(Kodierung::CodeBilden(wort).toUpper());
        }
        QVERIFY(std::any_of(v.Superpasswoerter.begin(), v.Superpasswoerter.end(),
                            [](const QString& w) { return w.contains(u' '); }));
        QVERIFY(std::any_of(v.Superpasswoerter.begin(), v.Superpasswoerter.end(),
                            [](const QString& w) { return w.contains(u'-'); }));
        // Codes are compared without regard to case: each must be told apart from the others
        // and from the two markers.
        codes.append(Kodierung::CodeBilden(v.NeuerStickWort).toUpper());
        codes.append(Kodierung::CodeBilden(v.ResetWort).toUpper());
        codes.removeDuplicates();
        QCOMPARE(codes.size(), 11);
    }

    void ordnerAufbau()
    {
        QTemporaryDir tmp;
        const QString ordner = tmp.filePath(u"neu/stick"_s);
        StickOrdnerAnlegen(ordner, StickVorgaben::Standard());
        QDir dir(ordner);
        QStringList eintraege = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        eintraege.sort();
        QCOMPARE(eintraege, (QStringList{u"Bilder"_s, u"Briefe"_s, u"Hilfe"_s, u"IAS.XLS"_s,
                                         u"ImportExport"_s, u"Vorlagen"_s, u"pultino.Ini"_s}));
        QCOMPARE(iniWert(ordner, Ini::Feiertage), u"NEU"_s);
        QCOMPARE(iniWert(ordner, Ini::EW), u"0"_s);
        QCOMPARE(iniWert(ordner, Ini::Bundesland), u"Nordrhein-Westfalen"_s);
        QCOMPARE(iniWert(ordner, Ini::TageVorGeburtstag), u"3"_s);
        QCOMPARE(iniWert(ordner, Ini::TageNachGeburtstag), u"3"_s);
        QCOMPARE(iniWert(ordner, Ini::Daten), QString());
    }

    void passwortTabelle()
    {
        QTemporaryDir tmp;
        const StickVorgaben v = StickVorgaben::Standard();
        StickOrdnerAnlegen(tmp.path(), v);
        Datenbank db;
        db.DatenbankOeffnen(tmp.path());
        Datensatz satz = db.oeffnen(u"SELECT * FROM t_Passwort ORDER BY ID"_s);
        QCOMPARE(satz.recordCount(), 11);
        for (int id = 0; !satz.eof(); satz.moveNext(), ++id) {
            QCOMPARE(satz.wert(u"ID"_s).toInt(), id);
            const QString wort = (id == 0 || id == 10) ? v.NeuerStickWort : v.Superpasswoerter.at(id - 1);
            const QString code = satz.wert(u"Passwort"_s).toString();
            QCOMPARE(code, Kodierung::CodeBilden(wort));
            QCOMPARE(code.size(), 40);
            QCOMPARE(satz.wert(u"MW"_s).toString(), u"M"_s);
            for (const QString& feld :
                 {u"BesitzerName"_s, u"BesitzerVorname"_s, u"Schule"_s, u"Strasse"_s, u"PLZ"_s, u"Ort"_s})
                QCOMPARE(satz.wert(feld).toString(), v.NeuerStickWort);
        }
        // Nothing of a master password is stored in the clear.
        const QByteArray inhalt = [&] {
            QFile f(dbPfad(tmp.path()));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        QVERIFY(!inhalt.isEmpty());
        for (const QString& wort : v.Superpasswoerter)
            QVERIFY2(!inhalt.contains(wort.toUtf8()), qPrintable(wort));
        QCOMPARE(ProfilLesen(db, u"Passwort"_s), u"0"_s);
        // The default holiday rules come with the stick, stored plain until the first set-up.
        QCOMPARE(db.wert(u"SELECT count(*) FROM t_FeierTage"_s).toInt(), int(StandardFeiertage().size()));
        QCOMPARE(db.wert(u"SELECT Name FROM t_FeierTage WHERE ID = ?"_s, {StandardFeiertage().first().ID})
                     .toString()
                     .trimmed(),
                 StandardFeiertage().first().Name);
        QVERIFY(db.tabelleVorhanden(u"t_FehlGrund"_s));
        QCOMPARE(db.wert(u"SELECT count(*) FROM t_Bundesland"_s).toInt(), 16);
    }

    void vorhandeneDatenbankBleibt()
    {
        QTemporaryDir tmp;
        EigeneDatenbankAnlegen(dbPfad(tmp.path()));
        QVERIFY(IniSchreiben(iniPfad(tmp.path()), Ini::Program, Ini::Feiertage, u"OK"_s));
        QVERIFY_THROWS_EXCEPTION(DatenbankFehler, StickOrdnerAnlegen(tmp.path(), StickVorgaben::Standard()));
        QVERIFY(HatEigeneDaten(dbPfad(tmp.path())));
        QCOMPARE(iniWert(tmp.path(), Ini::Feiertage), u"OK"_s);
        QVERIFY(!QFileInfo::exists(dbPfad(tmp.path()) + u".alt"_s));
    }

    void ersetzenBehaeltAlteDatenbank()
    {
        QTemporaryDir tmp;
        const QString ordner = tmp.path();
        EigeneDatenbankAnlegen(dbPfad(ordner));
        DateiSchreiben(dbPfad(ordner) + u".alt"_s, "eine noch ältere Datei");
        const QString ini = iniPfad(ordner);
        QVERIFY(IniSchreiben(ini, Ini::Program, Ini::EW, u"1"_s));
        QVERIFY(IniSchreiben(ini, Ini::Program, Ini::Bundesland, u"Bayern"_s));
        QVERIFY(IniSchreiben(ini, Ini::Program, Ini::Feiertage, u"OK"_s));
        QVERIFY(IniSchreiben(ini, Ini::Program, Ini::Daten, u"OK"_s));

        StickOrdnerAnlegen(ordner, StickVorgaben::Standard(), true);

        QVERIFY(HatEigeneDaten(dbPfad(ordner) + u".alt"_s));
        QVERIFY(!HatEigeneDaten(dbPfad(ordner)));
        {
            Datenbank db;
            db.DatenbankOeffnen(ordner);
            QCOMPARE(db.wert(u"SELECT count(*) FROM t_Passwort"_s).toInt(), 11);
        }
        QCOMPARE(iniWert(ordner, Ini::Feiertage), u"NEU"_s);
        QCOMPARE(iniWert(ordner, Ini::EW), u"1"_s);
        QCOMPARE(iniWert(ordner, Ini::Bundesland), u"Bayern"_s);
        QCOMPARE(iniWert(ordner, Ini::Daten), u"OK"_s);
        QCOMPARE(iniWert(ordner, Ini::TageVorGeburtstag), u"3"_s);
        // No temporary file is left behind.
        QCOMPARE(QDir(ordner).entryList({u"IAS.XLS*"_s}, QDir::Files).size(), 2);
    }

    void vorgabenAusDatei()
    {
        QTemporaryDir tmp;
        const QString datei = tmp.filePath(u"vorgaben.ini"_s);
        DateiSchreiben(datei, "[Stick]\nSuperpasswort3=Eigenes-Wort9\nReset=ABCDE\n");
        const StickVorgaben v = StickVorgaben::ausDatei(datei);
        StickVorgaben erwartet = StickVorgaben::Standard();
        erwartet.Superpasswoerter[2] = u"Eigenes-Wort9"_s;
        QCOMPARE(v.Superpasswoerter, erwartet.Superpasswoerter);
        QCOMPARE(v.ResetWort, u"ABCDE"_s);
        QCOMPARE(v.NeuerStickWort, erwartet.NeuerStickWort);
    }

    void ungueltigeVorgaben_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::newRow("anderes Neu-Wort") << QByteArray("[Stick]\nNeuerStick=ABC\n");
        QTest::newRow("Neu-Wort klein") << QByteArray("[Stick]\nNeuerStick=qxz\n");
        QTest::newRow("Reset zu kurz") << QByteArray("[Stick]\nReset=ABCD\n");
        QTest::newRow("Passwort zu kurz") << QByteArray("[Stick]\nSuperpasswort1=Kurz12\n");
        QTest::newRow("Passwort zu lang") << QByteArray("[Stick]\nSuperpasswort9=Sechzehn1234567X\n");
        QTest::newRow("Bindestrich am Ende") << QByteArray("[Stick]\nSuperpasswort2=Wortende-\n");
        QTest::newRow("Sonderzeichen") << QByteArray("[Stick]\nSuperpasswort4=Wort'Ende1\n");
    }

    void ungueltigeVorgaben()
    {
        QFETCH(QByteArray, inhalt);
        QTemporaryDir tmp;
        const QString datei = tmp.filePath(u"vorgaben.ini"_s);
        DateiSchreiben(datei, inhalt);
        QVERIFY_THROWS_EXCEPTION(DatenbankFehler, StickVorgaben::ausDatei(datei));
    }

    void fehlendeVorgabenDatei()
    {
        QTemporaryDir tmp;
        QVERIFY_THROWS_EXCEPTION(DatenbankFehler, StickVorgaben::ausDatei(tmp.filePath(u"fehlt.ini"_s)));
    }

    // The delivered database reaches the full schema at the program's first start.
    void testProgrammStartetAufNeuemStick()
    {
        TestProgramm t;
        QVERIFY(t.db().istOffen());
        QVERIFY(t.db().tabelleVorhanden(u"t_StundenPlanProKlasse"_s));
        QCOMPARE(t.db().wert(u"SELECT count(*) FROM t_Passwort"_s).toInt(), 11);
        QCOMPARE(t.programm.IniLesen(Ini::Feiertage), u"NEU"_s);
    }
};
PULTINO_TEST(StickTest)

// The preparation the service code runs on the program's own stick, the same as the tool's.
class StickVorbereitenTest : public QObject
{
    Q_OBJECT

    static void KlasseAnlegen(TestProgramm& t, int id, const QString& name)
    {
        t.db().execute(u"INSERT INTO t_Klasse (ID, Name) VALUES (?, ?)"_s, {id, t.db().FeldKodieren(name)});
    }

    static int Anzahl(TestProgramm& t, const QString& sql) { return t.db().wert(sql).toInt(); }

private slots:
    void benutzterStickWirdNeu()
    {
        TestProgramm t;
        t.kodieren(u"alt-geheim"_s);
        KlasseAnlegen(t, 1, u"Tischler 11"_s);
        t.db().execute(u"UPDATE t_Passwort SET Passwort = 'x', BesitzerName = 'Meier' WHERE ID = 0"_s);
        t.db().execute(u"DELETE FROM t_Passwort WHERE ID = 4"_s);
        t.db().execute(u"DELETE FROM t_FeierTage"_s);
        ProfilSchreiben(t.db(), t.programm.log, FehlversuchProfil, u"3"_s);
        QVERIFY(Anzahl(t, u"SELECT count(*) FROM t_Log"_s) > 0);

        QVERIFY(StickVorbereiten(t.programm));

        QCOMPARE(t.fragen.meldungen.size(), 1);
        QCOMPARE(t.fragen.letzterText(), u"Der Stick wurde fehlerfrei erstellt..."_s);
        QCOMPARE(t.fragen.meldungen.last().titel, u"STICK"_s);
        QCOMPARE(t.fragen.meldungen.last().symbol, Rueckfragen::Symbol::Information);
        const StickVorgaben v = StickVorgaben::Standard();
        QCOMPARE(Anzahl(t, u"SELECT count(*) FROM t_Passwort"_s), 11);
        QCOMPARE(t.db().wert(u"SELECT Passwort FROM t_Passwort WHERE ID = 0"_s).toString(),
                 Kodierung::CodeBilden(v.NeuerStickWort));
        QCOMPARE(t.db().wert(u"SELECT Passwort FROM t_Passwort WHERE ID = 4"_s).toString(),
                 Kodierung::CodeBilden(v.Superpasswoerter.at(3)));
        QCOMPARE(Anzahl(t, u"SELECT count(*) FROM t_FeierTage"_s), int(StandardFeiertage().size()));
        QCOMPARE(ProfilLesen(t.db(), FehlversuchProfil), u"0"_s);
        QCOMPARE(Anzahl(t, u"SELECT count(*) FROM t_Profile WHERE Name = 'Passwort'"_s), 1);
        QCOMPARE(Anzahl(t, u"SELECT count(*) FROM t_Log"_s), 0);
        // The data are plain again and keep their content; the old key is gone.
        QCOMPARE(Anzahl(t, u"SELECT count(*) FROM t_Date WHERE ID = 2"_s), 0);
        QVERIFY(t.db().datenKlartext());
        QCOMPARE(t.db().wert(u"SELECT Name FROM t_Klasse WHERE ID = 1"_s).toString(),
                 Kodierung::KlartextForm(u"Tischler 11"_s));
        QCOMPARE(t.db().BezeichnungLesen(u"Klasse"_s, 1), u"Tischler 11"_s);
        QCOMPARE(t.db().BezeichnungLesen(u"Bundesland"_s, 10), u"Nordrhein-Westfalen"_s);

        // The next first set-up encodes them once, under the new owner's key.
        t.kodieren(u"neu-geheim"_s);
        t.db().schluesselVergessen();
        QCOMPARE(t.db().BezeichnungLesen(u"Klasse"_s, 1), u"Tischler 11"_s);
        QVERIFY(!t.db().wert(u"SELECT Name FROM t_Klasse WHERE ID = 1"_s).toString().contains(u"Tischler"_s));
    }

    void kodierungAufhebenOhneKodierung()
    {
        TestProgramm t;
        KlasseAnlegen(t, 1, u"Bleibt"_s);
        const QString vorher = t.db().wert(u"SELECT Name FROM t_Klasse WHERE ID = 1"_s).toString();
        QVERIFY(!t.db().KodierungAufheben());
        QCOMPARE(t.db().wert(u"SELECT Name FROM t_Klasse WHERE ID = 1"_s).toString(), vorher);
    }

    // Null fields stay Null; nothing but the encoded fields changes.
    void kodierungAufhebenLaesstNullUndKlartext()
    {
        TestProgramm t;
        t.kodieren();
        t.db().execute(u"INSERT INTO t_Schüler (ID, Name, Picture) VALUES (1, ?, 'bild.jpg')"_s,
                       {t.db().FeldKodieren(u"Meier"_s)});
        QVERIFY(t.db().KodierungAufheben());
        Datensatz satz = t.db().oeffnen(u"SELECT * FROM t_Schüler WHERE ID = 1"_s);
        QCOMPARE(satz.wert(u"Name"_s).toString(), Kodierung::KlartextForm(u"Meier"_s));
        QVERIFY(satz.istNull(u"Vorname"_s));
        QCOMPARE(satz.wert(u"Picture"_s).toString(), u"bild.jpg"_s);
    }

    // A failure keeps everything as it was: the password table, the rules and the encoding.
    void fehlerAendertNichts()
    {
        TestProgramm t;
        t.kodieren();
        KlasseAnlegen(t, 1, u"Bleibt"_s);
        t.db().execute(u"UPDATE t_Passwort SET BesitzerName = 'Meier' WHERE ID = 0"_s);
        const QString roh = t.db().wert(u"SELECT Name FROM t_Klasse WHERE ID = 1"_s).toString();
        t.db().execute(u"DROP TABLE t_FeierTage"_s);

        QVERIFY(!StickVorbereiten(t.programm));

        QCOMPARE(t.fragen.meldungen.size(), 1);
        QVERIFY(t.fragen.letzterText().startsWith(u"Fehler bei der Stick-Erstellung!!!\n"_s));
        QCOMPARE(t.fragen.meldungen.last().titel, u"STICK"_s);
        QCOMPARE(t.fragen.meldungen.last().symbol, Rueckfragen::Symbol::Fehler);
        QCOMPARE(t.db().wert(u"SELECT BesitzerName FROM t_Passwort WHERE ID = 0"_s).toString(), u"Meier"_s);
        QCOMPARE(t.db().wert(u"SELECT Name FROM t_Klasse WHERE ID = 1"_s).toString(), roh);
        QCOMPARE(Anzahl(t, u"SELECT count(*) FROM t_Date WHERE ID = 2"_s), 1);
        t.db().schluesselVergessen();
        QCOMPARE(t.db().BezeichnungLesen(u"Klasse"_s, 1), u"Bleibt"_s);
    }
};
PULTINO_TEST(StickVorbereitenTest)

// The command-line tool as the build and the maker run it.
class StickWerkzeugTest : public QObject
{
    Q_OBJECT

    QString m_werkzeug;

    struct Lauf
    {
        int code;
        QString ausgabe;
        QString fehler;
    };

    Lauf starten(const QStringList& argumente)
    {
        QProcess p;
        p.start(m_werkzeug, argumente);
        if (!p.waitForFinished(60000))
            return {-1, {}, p.errorString()};
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

private slots:
    void initTestCase()
    {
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
        if (QFileInfo::exists(programm))
            QVERIFY(QFileInfo(QDir(ordner).filePath(ProgrammDateiName)).isExecutable());
    }

    void vorhandeneDatenbankNurMitNeu()
    {
        QTemporaryDir tmp;
        const QString ordner = tmp.path();
        EigeneDatenbankAnlegen(dbPfad(ordner));

        const Lauf verweigert = starten({ordner});
        QCOMPARE(verweigert.code, 1);
        QVERIFY2(verweigert.fehler.contains(u"--neu"_s), qPrintable(verweigert.fehler));
        QVERIFY(HatEigeneDaten(dbPfad(ordner)));

        const Lauf ersetzt = starten({u"--neu"_s, ordner});
        QVERIFY2(ersetzt.code == 0, qPrintable(ersetzt.fehler));
        QVERIFY(HatEigeneDaten(dbPfad(ordner) + u".alt"_s));
        QVERIFY(!HatEigeneDaten(dbPfad(ordner)));
    }

    void vorgabenDatei()
    {
        QTemporaryDir tmp;
        const QString datei = tmp.filePath(u"vorgaben.ini"_s);
        DateiSchreiben(datei, "[Stick]\nSuperpasswort1=Eigenes Wort1\n");
        const QString ordner = tmp.filePath(u"stick"_s);
        const Lauf lauf = starten({u"--vorgaben"_s, datei, ordner});
        QVERIFY2(lauf.code == 0, qPrintable(lauf.fehler));
        Datenbank db;
        db.DatenbankOeffnen(ordner);
        QCOMPARE(db.wert(u"SELECT Passwort FROM t_Passwort WHERE ID = 1"_s).toString(),
                 Kodierung::CodeBilden(u"Eigenes Wort1"_s));

        const Lauf fehlt = starten({u"--vorgaben"_s, tmp.filePath(u"fehlt.ini"_s), tmp.filePath(u"b"_s)});
        QCOMPARE(fehlt.code, 1);
        QVERIFY(!QFileInfo::exists(tmp.filePath(u"b"_s)));
    }

    void ohneOrdnerZeigtAufruf()
    {
        const Lauf lauf = starten({});
        QCOMPARE(lauf.code, 2);
        QVERIFY(lauf.fehler.contains(u"ORDNER"_s));
    }
};
PULTINO_TEST(StickWerkzeugTest)

#include "tst_stick.moc"
