/*
 * Exercises named values kept in t_Profile, where a value is cut into rows of at most 255
 * characters numbered by LFD from 0 and joined again on reading. ProfilSchreiben replaces the rows
 * of a name and logs the change, so that it can be undone, while ProfilVorbelegen writes past the
 * log. Each test builds its own StoreFixture and looks both at the value read back and at the rows
 * in t_Profile and t_Log.
 */
#include "mainwindow/rueckgaengig.h"
#include "store/profile.h"
#include "storefixture.h"
#include "testregistry.h"

#include <QTest>

namespace {
const QString Name = QStringLiteral("LV Width Schüler");

struct ProfilZeile
{
    int lfd;
    QString wert;
};

// Reads the rows directly instead of through ProfilLesen, so the cutting itself can be checked.
// Without ORDER BY the pieces could come in any order.
QList<ProfilZeile> zeilen(Datenbank& db, const QString& name)
{
    QList<ProfilZeile> liste;
    for (Datensatz s =
             db.oeffnen(QStringLiteral("SELECT * FROM t_Profile WHERE Name = ? ORDER BY LFD"), {name});
         !s.eof(); s.moveNext())
        liste.append({s.wert(QStringLiteral("LFD")).toInt(), s.wert(QStringLiteral("Wert")).toString()});
    return liste;
}

// A value whose pieces can be told apart.
QString wertDerLaenge(int laenge)
{
    QString w;
    // The alphabet repeats every 26 characters, which does not divide 255: the second piece starts
    // with 'v' (255 % 26 = 21), so swapped pieces would show.
    for (int i = 0; i < laenge; ++i)
        w += QChar(u'a' + i % 26);
    return w;
}
} // namespace

class ProfileTest : public QObject
{
    Q_OBJECT
private slots:
    void stuecke_data()
    {
        QTest::addColumn<int>("laenge");
        QTest::addColumn<QList<int>>("stuecke");
        // An empty value still takes one row.
        QTest::newRow("leer") << 0 << QList<int>{0};
        QTest::newRow("kurz") << 12 << QList<int>{12};
        QTest::newRow("255") << 255 << QList<int>{255};
        QTest::newRow("256") << 256 << QList<int>{255, 1};
        // An exact multiple of 255 gets no empty row at the end.
        QTest::newRow("510") << 510 << QList<int>{255, 255};
        QTest::newRow("511") << 511 << QList<int>{255, 255, 1};
    }

    void stuecke()
    {
        QFETCH(int, laenge);
        QFETCH(QList<int>, stuecke);
        StoreFixture f;
        const QString wert = wertDerLaenge(laenge);
        ProfilSchreiben(f.db, f.log, Name, wert);
        const QList<ProfilZeile> z = zeilen(f.db, Name);
        QCOMPARE(z.size(), stuecke.size());
        for (int i = 0; i < z.size(); ++i) {
            QCOMPARE(z[i].lfd, i);
            QCOMPARE(z[i].wert, wert.mid(i * 255, stuecke.at(i)));
        }
        QCOMPARE(ProfilLesen(f.db, Name), wert);
        QCOMPARE(UndoBeschriftung(f.log.undoStand()), QStringLiteral("Rückgängig: Profile Neu"));
        QVERIFY(f.log.undoMoeglich());
    }

    void nieGeschrieben()
    {
        StoreFixture f;
        ProfilSchreiben(f.db, f.log, QStringLiteral("anderer"), QStringLiteral("x"));
        // A name without rows reads as an empty text, just like a stored empty value.
        QCOMPARE(ProfilLesen(f.db, Name), QString());
    }

    // Names compare without regard to case and are never part of the SQL text.
    void namen()
    {
        StoreFixture f;
        const QString name = QStringLiteral("LV Seq Klassen");
        ProfilSchreiben(f.db, f.log, name, QStringLiteral("1|2|"));
        QCOMPARE(ProfilLesen(f.db, name.toUpper()), QStringLiteral("1|2|"));
        // Another spelling must replace the row instead of adding a second one, hence the count of
        // 1.
        ProfilSchreiben(f.db, f.log, name.toLower(), QStringLiteral("3|"));
        QCOMPARE(ProfilLesen(f.db, name), QStringLiteral("3|"));
        QCOMPARE(f.anzahl(QStringLiteral("SELECT count(*) FROM t_Profile")), 1);

        // Pasted into a statement, this name would make its condition true for all rows.
        const QString boese = QStringLiteral("x' OR '1' = '1");
        ProfilSchreiben(f.db, f.log, boese, QStringLiteral("eigen"));
        QCOMPARE(ProfilLesen(f.db, boese), QStringLiteral("eigen"));
        QCOMPARE(ProfilLesen(f.db, name), QStringLiteral("3|"));
    }

    // Every old row is logged as deleted and every new row as new, so undo walks back to the old value.
    void ersetzenUndRueckgaengig()
    {
        StoreFixture f;
        // 300 characters take two rows, 255 and 45.
        const QString alt = wertDerLaenge(300);
        ProfilSchreiben(f.db, f.log, Name, alt);
        ProfilSchreiben(f.db, f.log, QStringLiteral("Passwort"), QStringLiteral("0"));
        // The marker ends the history here, so the three undos below cannot reach the first two
        // writes.
        f.log.LogMarke();
        ProfilSchreiben(f.db, f.log, Name, QStringLiteral("neu"));
        QCOMPARE(zeilen(f.db, Name).size(), 1);
        QCOMPARE(ProfilLesen(f.db, QStringLiteral("Passwort")), QStringLiteral("0"));
        // two deletions, one new row
        QCOMPARE(f.anzahl(QStringLiteral("SELECT count(DISTINCT ID) FROM t_Log WHERE KZ = 3")), 2);
        // Two rows for the old value, one for "Passwort" and one for "neu".
        QCOMPARE(f.anzahl(QStringLiteral("SELECT count(*) FROM t_Log WHERE KZ = 1")), 4);

        // Newest first: the new row goes, then the two deleted rows return one by one.
        for (int i = 0; i < 3; ++i)
            RueckgaengigMitMeldungen(f.log, f.fragen);
        QCOMPARE(ProfilLesen(f.db, Name), alt);
        QCOMPARE(UndoBeschriftung(f.log.undoStand()), QStringLiteral("Rückgängig: nicht möglich"));
        QVERIFY(f.fragen.meldungen.isEmpty());
    }

    void vorbelegen()
    {
        StoreFixture f;
        ProfilVorbelegen(f.db, QStringLiteral("LV 1/1"), QStringLiteral("Fehlzeiten"));
        QCOMPARE(ProfilLesen(f.db, QStringLiteral("LV 1/1")), QStringLiteral("Fehlzeiten"));
        QCOMPARE(f.anzahl(QStringLiteral("SELECT count(*) FROM t_Log")), 0);
        QVERIFY(!f.log.undoMoeglich());

        // Only the first row is overwritten; further rows of the name stay.
        const QString lang = wertDerLaenge(300);
        ProfilSchreiben(f.db, f.log, Name, lang);
        const int logZeilen = f.anzahl(QStringLiteral("SELECT count(*) FROM t_Log"));
        ProfilVorbelegen(f.db, Name, QStringLiteral("kurz"));
        // The first 255 characters give way to "kurz" and the second row keeps its 45, which makes
        // 49.
        QCOMPARE(ProfilLesen(f.db, Name), QStringLiteral("kurz") + lang.mid(255));
        QCOMPARE(f.anzahl(QStringLiteral("SELECT count(*) FROM t_Log")), logZeilen);
        QCOMPARE(f.anzahl(QStringLiteral("SELECT count(*) FROM t_Profile")), 3);
        // Three rows with 3 as the highest ID: the existing row was changed in place, not deleted
        // and added again.
        QCOMPARE(f.db.wert(QStringLiteral("SELECT max(ID) FROM t_Profile")).toInt(), 3);
    }
};
PULTINO_TEST(ProfileTest)
#include "tst_profile.moc"
