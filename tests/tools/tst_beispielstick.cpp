/*
 * Writes one demo stick into the folder of a TestProgramm, opens it with the demo password and
 * checks its database, photos, templates and import files. The slots share the single program
 * object in m_t, which initTestCase fills and cleanupTestCase releases. Qt Test runs the slots in
 * the order of their declaration, and the import test adds students to the shared database, so it
 * has to stay behind the slots that count them. Dates are measured with the program's own clock,
 * the one the stick was generated with.
 */
#include "bestandspruefung.h"
#include "demo/beispielstick.h"
#include "domain/anmeldung.h"
#include "domain/brief.h"
#include "domain/csv.h"
#include "domain/import.h"
#include "domain/klassentag.h"
#include "domain/vorlage.h"
#include "domain/zuordnung.h"
#include "store/datenbank.h"
#include "store/schluesseldatei.h"
#include "store/tabellen.h"
#include "store/verschluesselung.h"
#include "testprogramm.h"
#include "testregistry.h"

#include <QDir>
#include <QImage>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

// The demo stick is what a teacher sees first: it must open like a used stick and hold a
// believable school with every kind of data the windows and reports show.
class BeispielStickTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProgramm> m_t;

    Datenbank& db() { return m_t->db(); }
    // Reads the first value of the query as a number. A value that is no number becomes 0, so it
    // suits count queries, where 0 has a clear meaning.
    int anzahl(const QString& sql, const QVariantList& werte = {}) { return db().wert(sql, werte).toInt(); }

private slots:
    // Writing the stick takes a moment; every test reads the same one, the import test last.
    void initTestCase()
    {
        m_t = std::make_unique<TestProgramm>(false);
        BeispielStickAnlegen(m_t->ordner.path(), m_t->uhr.heute(), true, Schlossaufwand::Minimal());
        // The password has to yield the key before anything is opened. If it does not, the check
        // below ends initTestCase, and Qt Test then runs none of the test slots.
        const auto schluessel = Schluesseldatei::lesen(SchluesseldateiPfad(m_t->ordner.path()))
                                    .mitPasswortOeffnen(BeispielPasswort);
        QVERIFY(schluessel);
        // The database file is already encrypted, so the key must be set before oeffnen() reads
        // it.
        m_t->db().schluesselSetzen(*schluessel);
        m_t->oeffnen();
    }

    void cleanupTestCase() { m_t.reset(); }

    void oeffnetMitDemPasswort()
    {
        Anmeldung anmeldung(m_t->programm);
        QCOMPARE(anmeldung.AnmeldeZustand(), 0);
        QVERIFY(!anmeldung.einrichten());
        QCOMPARE(m_t->programm.werte.BesitzerName, u"Berger"_s);
        // Both attempts use the same Anmeldung, so a wrong password must not keep the right one
        // from working afterwards.
        QVERIFY(!anmeldung.PasswortPruefen(u"Pultino!"_s));
        QVERIFY(anmeldung.PasswortPruefen(BeispielPasswort));
        QCOMPARE(m_t->fragen.unerwartet, 0);
        // The stick is encrypted, as after a first set-up; the names are stored as typed.
        QCOMPARE(DateiartVon(m_t->programm.pfad(Datenbank::DateiName)), Dateiart::Verschluesselt);
        QVERIFY(db().verschluesselt());
        QCOMPARE(db().wert(u"SELECT Name FROM t_Klasse WHERE ID = ?"_s, {BeispielKlasse::Kfz}).toString(),
                 u"KFZ 25B"_s);
    }

    void klassenMitIhrenPlaenen()
    {
        QCOMPARE(anzahl(u"SELECT count(*) FROM t_Klasse"_s), 4);
        const QDate heute = m_t->uhr.heute();
        const KlassenTag kfz(KlassenDatenLaden(db(), BeispielKlasse::Kfz, heute));
        // Fourteen semicolons stand for two weeks of seven days.
        QCOMPARE(kfz.daten().Periode.count(u';'), 14);
        // The two weeks differ: Thursday has lessons in the first week only.
        const QDate donnerstag = kfz.daten().ErsterSchultag.addDays(3);
        // The first school day has to be a Monday for three days later to be a Thursday. Day 3 has
        // 6 lessons, day 10 has none and day 17 has 6 again, which shows that the plan repeats
        // after 14 days.
        QCOMPARE(kfz.StundenAmTag(donnerstag), 6);
        QCOMPARE(kfz.StundenAmTag(donnerstag.addDays(7)), 0);
        QCOMPARE(kfz.StundenAmTag(donnerstag.addDays(14)), 6);

        // The block class is taught only in the weeks of its individual plan.
        const KlassenTag block(KlassenDatenLaden(db(), BeispielKlasse::Informatik, heute));
        QVERIFY(block.daten().Einzelplan.size() >= 30);
        // The size check above also guards this call, since firstKey() must not be used on an
        // empty map. The key is the earliest planned day, so seven days before it lies outside the
        // plan.
        const QDate blocktag = block.daten().Einzelplan.firstKey();
        QVERIFY(block.StundenAmTag(blocktag) > 0);
        QCOMPARE(block.StundenAmTag(blocktag.addDays(-7)), 0);

        // The term runs around today.
        QVERIFY(kfz.daten().ErsterSchultag < heute && kfz.daten().LetzterSchultag > heute);
        // Free days of the school and events of single classes.
        QVERIFY(anzahl(u"SELECT count(*) FROM t_Event WHERE KlassenID = 0"_s) >= 3);
        // DISTINCT counts classes, not events: five events of one class count as 1.
        QVERIFY(anzahl(u"SELECT count(DISTINCT KlassenID) FROM t_Event WHERE KlassenID <> 0"_s) >= 3);
    }

    void schuelerMitLesbarenFotos()
    {
        const int schueler = anzahl(u"SELECT count(*) FROM t_Schüler"_s);
        QVERIFY2(schueler >= 75 && schueler <= 85, qPrintable(QString::number(schueler)));
        // The classes are expected under the IDs 1 to 4. Four times 15 is only 60, so this bound
        // per class does not replace the total of at least 75.
        for (int klasse = 1; klasse <= 4; ++klasse)
            QVERIFY(anzahl(u"SELECT count(*) FROM t_Schüler WHERE KlassenID = ?"_s, {klasse}) >= 15);
        QCOMPARE(SchuelerAusserhalbIhrerKlasse(db()), 0);
        QCOMPARE(
            anzahl(u"SELECT count(*) FROM t_Schüler WHERE BetriebsID NOT IN (SELECT ID FROM t_Betrieb) OR "
                   u"BerufsID NOT IN (SELECT ID FROM t_Beruf)"_s),
            0);

        const QDir bilder(m_t->programm.pfad(u"Bilder"_s));
        QSet<QString> endungen;
        for (Datensatz satz = db().oeffnen(u"SELECT Picture FROM t_Schüler"_s); !satz.eof();
             satz.moveNext()) {
            const QString name = satz.wert(0).toString();
            // The image stays null when the file is missing or cannot be decoded, so one check
            // covers both.
            const QImage bild(bilder.filePath(name));
            QVERIFY2(!bild.isNull() && bild.height() > bild.width(), qPrintable(name));
            endungen.insert(QFileInfo(name).suffix());
        }
        // Comparing the whole set demands that both formats occur and that no photo uses another
        // ending.
        QCOMPARE(endungen, (QSet<QString>{u"png"_s, u"jpg"_s}));
    }

    // Each row holds an SQL condition. The test slot of the same name runs once per row and puts
    // the condition behind WHERE, so a new kind of absence needs only a new row here.
    void fehlzeitenJederArt_data()
    {
        QTest::addColumn<QString>("bedingung");
        QTest::newRow("ganzer Tag") << u"Gefehlt = 1"_s;
        QTest::newRow("Verspätung in Minuten") << u"Gefehlt = 0 AND AnfAnzahl > 0 AND AnfStd = 0"_s;
        QTest::newRow("Verspätung in Stunden") << u"Gefehlt = 0 AND AnfAnzahl > 0 AND AnfStd = 1"_s;
        QTest::newRow("früher gegangen") << u"Gefehlt = 0 AND EndAnzahl > 0 AND EndStd = 1"_s;
        QTest::newRow("entschuldigt") << u"(AnfEntschuldigt = 1 OR EndEntschuldigt = 1)"_s;
        QTest::newRow("unentschuldigt") << u"AnfFehlGrundID > 0 AND AnfEntschuldigt = 0"_s;
        QTest::newRow("mit Bemerkung") << u"(AnfText IS NOT NULL OR EndText IS NOT NULL)"_s;
        // arg() replaces both %1 with the same number; reason 2 gives "(AnfFehlGrundID = 2 OR
        // EndFehlGrundID = 2)".
        for (int grund = 1; grund <= 6; ++grund)
            QTest::addRow("Grund %d", grund) << u"(AnfFehlGrundID = %1 OR EndFehlGrundID = %1)"_s.arg(grund);
    }

    void fehlzeitenJederArt()
    {
        QFETCH(QString, bedingung);
        QVERIFY(anzahl(u"SELECT count(*) FROM t_Gefehlt WHERE "_s + bedingung) > 0);
    }

    // Absences fall on days the student's class had lessons, before today, one per day.
    void fehlzeitenAnUnterrichtstagen()
    {
        const QDate heute = m_t->uhr.heute();
        QHash<int, KlassenTag> plaene;
        // Each plan is loaded once and looked up by class ID, instead of being loaded again for
        // every absence.
        for (int klasse = 1; klasse <= 4; ++klasse)
            plaene.insert(klasse, KlassenTag(KlassenDatenLaden(db(), klasse, heute)));
        int gesamt = 0;
        for (Datensatz satz =
                 db().oeffnen(u"SELECT g.Datum, s.KlassenID FROM t_Gefehlt g JOIN t_Schüler s ON "
                              u"s.ID = g.SchülerID"_s);
             !satz.eof(); satz.moveNext(), ++gesamt) {
            const QDate tag = satz.wert(0).toDate();
            QVERIFY(tag < heute);
            QVERIFY2(plaene.value(satz.wert(1).toInt()).StundenAmTag(tag) > 0, qPrintable(tag.toString()));
        }
        // The checks in the loop would also pass on an empty result, so the number of rows seen
        // has to be tested too.
        QVERIFY(gesamt >= 150);
        QCOMPARE(DoppelteFehlzeiten(db()), 0);
    }

    void vorlagenMitPlatzhaltern()
    {
        QStringList vorlagen = VorlagenDateien(m_t->programm);
        vorlagen.append(StandardVorlage(m_t->programm));
        // Three template files and the standard template appended above.
        QCOMPARE(vorlagen.size(), 4);
        for (const QString& pfad : vorlagen) {
            Vorlage vorlage;
            QVERIFY2(vorlage.laden(pfad), qPrintable(pfad));
            QStringList namen;
            for (const Platzhalter& p : vorlage.PlatzhalterSuchen(u"##"_s, u"#"_s))
                namen.append(p.name);
            QVERIFY2(namen.contains(u"Name"_s) && namen.contains(u"DatumHeute"_s),
                     qPrintable(namen.join(u',')));
        }
    }

    // The mapping file names a column of its CSV file for every field it maps, and the
    // import reads all records into the existing classes.
    void zuordnungImportiertIhreCsvDatei()
    {
        const QStringList zuordnungen = ZuordnungsDateien(m_t->programm.pfad(u"ImportExport"_s));
        QCOMPARE(zuordnungen.size(), 1);
        const QStringList zuordnung = ZuordnungLaden(zuordnungen.first());
        CsvDatei csv;
        QVERIFY(CsvDateiLesen(m_t->programm.pfad(u"ImportExport/Schulverwaltung.csv"_s), csv));
        QCOMPARE(csv.zeilen.size(), 5);

        const QList<ImportZeile> zeilen = ImportZeilenAufbauen(db(), Tabelle::Schueler, csv, zuordnung);
        int zugeordnet = 0;
        for (const ImportZeile& zeile : zeilen) {
            // Only fields that take their value from the CSV file need a column. A field without a
            // mapping, or with a fixed value, is skipped and not counted.
            const std::optional<QString> quelle = ZuordnungsWert(zuordnung, zeile.titel);
            if (!quelle || FesterWert(*quelle))
                continue;
            QVERIFY2(zeile.spalte >= 0, qPrintable(zeile.titel));
            ++zugeordnet;
        }
        QCOMPARE(zugeordnet, 14);

        // Counted before the import runs, as the expected total and the ID looked up below are
        // derived from it.
        const int vorher = anzahl(u"SELECT count(*) FROM t_Schüler"_s);
        const ImportErgebnis ergebnis = Import(m_t->programm, Tabelle::Schueler, zeilen).ausfuehren(csv);
        QCOMPARE(ergebnis.datensaetze, 5);
        QCOMPARE(anzahl(u"SELECT count(*) FROM t_Schüler"_s), vorher + 5);
        QCOMPARE(anzahl(u"SELECT count(*) FROM t_Klasse"_s), 4);
        QCOMPARE(anzahl(u"SELECT count(*) FROM t_Betrieb"_s), 16);

        // Relies on student IDs running from 1 without gaps and on the import continuing them.
        // With 80 students before, the five new ones get 81 to 85, and this is 84, the fourth.
        Datensatz neu = db().oeffnen(u"SELECT * FROM t_Schüler WHERE ID = ?"_s, {vorher + 4});
        QVERIFY(!neu.eof());
        QCOMPARE(db().FeldLesen(neu, u"Name"_s), u"Özkan"_s);
        QCOMPARE(db().FeldLesen(neu, u"Strasse"_s), u"Lindenallee 2; Hinterhaus"_s);
        QCOMPARE(neu.wert(u"KlassenID"_s).toInt(), BeispielKlasse::Kfz);
        QCOMPARE(neu.wert(u"Geburtsdatum"_s).toDate(), QDate(2006, 9, 19));
    }
};

PULTINO_TEST(BeispielStickTest)
#include "tst_beispielstick.moc"
