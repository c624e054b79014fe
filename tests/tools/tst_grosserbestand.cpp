#include "bestandspruefung.h"
#include "demo/grosserbestand.h"
#include "domain/anmeldung.h"
#include "store/datenbank.h"
#include "store/kodierung.h"
#include "testprogramm.h"
#include "testregistry.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The generated stock is what the benchmarks measure: it must look like a real stick.
class GrosserBestandTest : public QObject
{
    Q_OBJECT

    const BestandsUmfang klein{60, 8, 12, 5, 900, 30, 4};

    int anzahl(TestProgramm& t, const QString& sql) { return t.db().wert(sql).toInt(); }

private slots:
    // A larger stock grows in students, classes, companies and absences; professions and
    // events are those of one region and school and stay.
    void vielfaches()
    {
        const BestandsUmfang doppelt = klein.mal(2);
        QCOMPARE(doppelt.Schueler, 2 * klein.Schueler);
        QCOMPARE(doppelt.Klassen, 2 * klein.Klassen);
        QCOMPARE(doppelt.Betriebe, 2 * klein.Betriebe);
        QCOMPARE(doppelt.Fehlzeiten, 2 * klein.Fehlzeiten);
        QCOMPARE(doppelt.Berufe, klein.Berufe);
        QCOMPARE(doppelt.Ereignisse, klein.Ereignisse);
        QCOMPARE(doppelt.Schuljahre, klein.Schuljahre);
        QCOMPARE(klein.mal(1).Schueler, klein.Schueler);
        QVERIFY_THROWS_EXCEPTION(DatenbankFehler, klein.mal(0));
        QVERIFY_THROWS_EXCEPTION(DatenbankFehler, klein.mal(1001));
    }

    void mengenUndZusammenhaenge()
    {
        TestProgramm t;
        GrossenBestandAnlegen(t.db(), t.uhr.jetzt().date(), klein);
        QCOMPARE(anzahl(t, u"SELECT count(*) FROM t_Schüler"_s), klein.Schueler);
        QCOMPARE(anzahl(t, u"SELECT count(*) FROM t_Klasse"_s), klein.Klassen);
        QCOMPARE(anzahl(t, u"SELECT count(*) FROM t_Betrieb"_s), klein.Betriebe);
        QCOMPARE(anzahl(t, u"SELECT count(*) FROM t_Beruf"_s), klein.Berufe);
        QCOMPARE(anzahl(t, u"SELECT count(*) FROM t_Gefehlt"_s), klein.Fehlzeiten);
        QCOMPARE(anzahl(t, u"SELECT count(*) FROM t_Event"_s), klein.Ereignisse);

        // Every student belongs to its main class; some to a second one.
        QCOMPARE(SchuelerAusserhalbIhrerKlasse(t.db()), 0);
        QVERIFY(anzahl(t, u"SELECT count(*) FROM t_KlasseSchüler"_s) > klein.Schueler);
        // References point at existing records.
        QCOMPARE(anzahl(t,
                        u"SELECT count(*) FROM t_Schüler WHERE BetriebsID NOT IN (SELECT ID FROM t_Betrieb) "
                        u"OR BerufsID NOT IN (SELECT ID FROM t_Beruf) OR KlassenID NOT IN (SELECT ID FROM "
                        u"t_Klasse)"_s),
                 0);
        // One absence per student and day, never on a weekend, inside the ten years.
        QCOMPARE(DoppelteFehlzeiten(t.db()), 0);
        QCOMPARE(anzahl(t, u"SELECT count(*) FROM t_Gefehlt WHERE strftime('%w', Datum) IN ('0', '6')"_s), 0);
        // Every kind of absence occurs.
        QVERIFY(anzahl(t, u"SELECT count(*) FROM t_Gefehlt WHERE Gefehlt = 1"_s) > 0);
        QVERIFY(anzahl(t, u"SELECT count(*) FROM t_Gefehlt WHERE Gefehlt = 0 AND AnfAnzahl > 0"_s) > 0);
        QVERIFY(
            anzahl(t,
                   u"SELECT count(*) FROM t_Gefehlt WHERE Gefehlt = 0 AND EndAnzahl > 0 AND EndStd = 1"_s) >
            0);
        // Plans of whole weeks, or "-" for an individual plan.
        for (Datensatz satz = t.db().oeffnen(u"SELECT Periode FROM t_Klasse"_s); !satz.eof();
             satz.moveNext()) {
            const QString periode = satz.wert(0).toString();
            QVERIFY2(periode == u"-" || (periode.count(u';') % 7 == 0 && periode.count(u';') <= 28),
                     qPrintable(periode));
        }
    }

    void gleicheSaatGleicherBestand()
    {
        TestProgramm a;
        TestProgramm b;
        GrossenBestandAnlegen(a.db(), a.uhr.jetzt().date(), klein, 7);
        GrossenBestandAnlegen(b.db(), b.uhr.jetzt().date(), klein, 7);
        const QString sql = u"SELECT group_concat(Name || Vorname || Geburtsdatum, '|') FROM t_Schüler"_s;
        QCOMPARE(a.db().wert(sql).toString(), b.db().wert(sql).toString());
    }

    // The first set-up encrypts the stock as it is: every name reads back unchanged.
    void nachDerEinrichtungUnveraendert()
    {
        TestProgramm t;
        const BestandsUmfang alleNamen{500, 8, 100, 5, 500, 30, 4};
        GrossenBestandAnlegen(t.db(), t.uhr.jetzt().date(), alleNamen);
        const QList<AuswahlEintrag> vorher = t.db().AuswahlListe(u"Schüler"_s);
        t.einrichten();
        QVERIFY(t.db().verschluesselt());
        const QList<AuswahlEintrag> nachher = t.db().AuswahlListe(u"Schüler"_s);
        QCOMPARE(nachher.size(), vorher.size());
        for (int i = 0; i < vorher.size(); ++i)
            QCOMPARE(nachher.at(i).Text, vorher.at(i).Text);
    }
};

PULTINO_TEST(GrosserBestandTest)
#include "tst_grosserbestand.moc"
