// What a lost stick gives away: nothing of the database's values, in the database file, its
// journal, the key file or a backup.
#include "dateiinhalt.h"
#include "domain/datensicherung.h"
#include "settings/datensicherung_gui.h"
#include "store/datenbank.h"
#include "store/schluesseldatei.h"
#include "store/verschluesselung.h"
#include "testprogramm.h"
#include "testregistry.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A class, companies and students with their contact data and absences with health reasons.
void SchuleAnlegen(Datenbank& db)
{
    db.execute(u"INSERT INTO t_Klasse (ID, Name) VALUES (1, 'Pflegeassistenz 24')"_s);
    db.execute(u"INSERT INTO t_Betrieb (ID, Name, Strasse, Ort, Telefon) VALUES "
               u"(1, 'Seniorenstift Abendrot', 'Rosenweg 17', 'Wuppertal', '0202 556677')"_s);
    const QStringList namen = {u"Yılmaz"_s, u"Łukasz"_s, u"O'Neil"_s, u"Brandenburger"_s};
    for (int id = 1; id <= namen.size(); ++id) {
        db.execute(
            u"INSERT INTO t_Schüler (ID, Name, Vorname, KlassenID, BetriebsID, Strasse, Ort, eMail, Handy) "
            u"VALUES (?, ?, ?, 1, 1, ?, ?, ?, ?)"_s,
            {id, namen.at(id - 1), u"Vorname%1x"_s.arg(id), u"Kastanienallee %1"_s.arg(id), u"Remscheid"_s,
             u"schueler%1@post.example"_s.arg(id), u"0170 99988%1"_s.arg(id)});
        db.execute(u"INSERT INTO t_Gefehlt (ID, SchülerID, Datum, AnfText, AnfFehlGrundID) VALUES "
                   u"(?, ?, '2026-12-01 00:00:00', ?, 1)"_s,
                   {id, id, u"Attest wegen Bronchitis %1"_s.arg(id)});
    }
}

// Every text of the database that could be recognised: values of five characters and more,
// and the names of the tables.
QSet<QByteArray> Klartexte(Datenbank& db)
{
    QSet<QByteArray> texte;
    for (const auto& [tabelle, zeilen] : db.zeilenZahlen()) {
        Q_UNUSED(zeilen);
        texte.insert(tabelle.toUtf8());
        for (Datensatz satz = db.oeffnen(u"SELECT * FROM \""_s + tabelle + u'"'); !satz.eof();
             satz.moveNext()) {
            for (int i = 0; i < satz.feldAnzahl(); ++i) {
                const QVariant wert = satz.wert(i);
                if (wert.typeId() == QMetaType::QString && wert.toString().size() >= 5)
                    texte.insert(wert.toString().toUtf8());
            }
        }
    }
    return texte;
}

void KeinKlartext(const QByteArray& bytes, const QSet<QByteArray>& texte, const char* wo)
{
    QVERIFY2(!bytes.isEmpty(), wo);
    for (const QByteArray& text : texte)
        QVERIFY2(!bytes.contains(text),
                 qPrintable(QString::fromUtf8(wo) + u": "_s + QString::fromUtf8(text)));
}

} // namespace

class VerschluesselungTest : public QObject
{
    Q_OBJECT
private slots:
    // The program loads the encrypting engine only, and keeps temporary data in memory.
    void nurDieVerschluesselndeEngine()
    {
        TestProgramm t;
        t.einrichten();
        QVERIFY(!t.db().wert(u"PRAGMA cipher_version"_s).toString().isEmpty());
        QCOMPARE(t.db().wert(u"PRAGMA temp_store"_s).toInt(), 2);
        QCOMPARE(t.db().wert(u"PRAGMA cipher_page_size"_s).toInt(), Verschluesselung::Seitengroesse);
        QFile karte(u"/proc/self/maps"_s);
        QVERIFY(karte.open(QIODevice::ReadOnly));
        const QByteArray geladen = karte.readAll();
        QVERIFY(geladen.contains("libsqlcipher"));
        QVERIFY(!geladen.contains("libsqlite3"));
    }

    // A stick with known students is written and closed; none of its values, nor a table name,
    // is in the database file, in its journal while a change is on the way, in the key file or in
    // a backup.
    void keinKlartextAufDemStick()
    {
        TestProgramm t;
        t.einrichten();
        SchuleAnlegen(t.db());
        const QSet<QByteArray> texte = Klartexte(t.db());
        QVERIFY(texte.contains("Yılmaz") && texte.contains("Attest wegen Bronchitis 1"));
        QVERIFY(texte.contains("Krankmeldung") && texte.contains("Lindqvist"));

        QByteArray journal;
        {
            Datenbank::Transaktion aenderung(t.db());
            t.db().execute(u"UPDATE t_Schüler SET Ort = 'Solingen'"_s);
            t.db().execute(u"UPDATE t_Gefehlt SET AnfText = 'geändert'"_s);
            journal = DateiInhalt(t.programm.pfad(Datenbank::DateiName + u"-journal"_s));
            aenderung.commit();
        }
        KeinKlartext(journal, texte, "Journal");

        QTemporaryDir platte;
        const QString sicherung = platte.filePath(u"IAS20261213.DAS"_s);
        t.fragen.dateien = {sicherung};
        QVERIFY(DatenSichern(t.programm));
        t.db().DatenbankSchliessen();
        KeinKlartext(DateiInhalt(t.programm.pfad(Datenbank::DateiName)), texte, "IAS.XLS");
        KeinKlartext(DateiInhalt(sicherung), texte, "Datensicherung");
        // The key file holds the owner's finder text on purpose, and nothing else of the data.
        QSet<QByteArray> ohneFinder = texte;
        for (const QString& finder : {TestBesitzer().Name, TestBesitzer().Vorname, TestBesitzer().Schule,
                                      TestBesitzer().Strasse, TestBesitzer().PLZ, TestBesitzer().Ort})
            ohneFinder.remove(finder.toUtf8());
        KeinKlartext(DateiInhalt(SchluesseldateiPfad(t.programm.Programmordner())), ohneFinder, "IAS.KEY");
    }

    // Without the key the plain engine sees no database at all.
    void ohneSchluesselKeineDatenbank()
    {
        TestProgramm t;
        t.einrichten();
        SchuleAnlegen(t.db());
        t.db().DatenbankSchliessen();
        QProcess sqlite;
        sqlite.start(u"sqlite3"_s,
                     {t.programm.pfad(Datenbank::DateiName), u"SELECT count(*) FROM t_Schüler"_s});
        QVERIFY2(sqlite.waitForFinished(30000), qPrintable(sqlite.errorString()));
        QVERIFY(sqlite.exitCode() != 0);
        const QString fehler = QString::fromUtf8(sqlite.readAllStandardError());
        QVERIFY2(fehler.contains(u"file is not a database"_s) ||
                     fehler.contains(u"file is encrypted or is not a database"_s),
                 qPrintable(fehler));
        QVERIFY(sqlite.readAllStandardOutput().isEmpty());
    }
};

PULTINO_TEST(VerschluesselungTest)
#include "tst_verschluesselung.moc"
