/*
 * Exercises the database layer from record sets up to the selection lists shown in combo boxes.
 * Test functions take a new StoreFixture, so no rows carry over from one to the next, and write
 * through record sets or plain SQL. They then read back on another path, such as a raw query, a
 * new record set or a list, so that a value held only in memory cannot pass for a saved one.
 * Further tests cover nested transactions, the statement cache, reading row by row, and the
 * conversion of databases whose short texts are still encoded.
 */
#include "basis/fehler.h"
#include "dialogs/combofuellen_gui.h"
#include "store/kodierung.h"
#include "storefixture.h"
#include "testregistry.h"

#include <QComboBox>
#include <QTest>

namespace {
// Bare names without the t_ prefix, as NaechsteID, AuswahlListe and the Sql helpers take them; SQL
// written out in the tests uses t_Betrieb and t_Alle.
const QString Betrieb = QStringLiteral("Betrieb");
const QString Alle = QStringLiteral("Alle");

QStringList texte(const QList<AuswahlEintrag>& liste)
{
    QStringList t;
    for (const AuswahlEintrag& e : liste)
        t.append(e.Text);
    return t;
}

// Returns the value as it is stored, without the decoding and trimming that BezeichnungLesen
// applies. Tests use it to tell the stored form from the read form.
QString roh(Datenbank& db, const QString& sql, const QVariantList& parameter = {})
{
    return db.wert(sql, parameter).toString();
}
} // namespace

class DatenbankTest : public QObject
{
    Q_OBJECT
private slots:
    // The next ID is the highest one plus 1, and 1 for an empty table. With 1, 2 and 5 it is 6, so
    // the gap at 3 and 4 is not filled. Once 5 is deleted the highest is 2 and the result 3:
    // numbers freed at the end are given out again.
    void naechsteID()
    {
        StoreFixture f;
        QCOMPARE(f.db.NaechsteID(Betrieb), 1);
        for (int id : {1, 2, 5})
            f.db.execute(QStringLiteral("INSERT INTO t_Betrieb (ID) VALUES (?)"), {id});
        QCOMPARE(f.db.NaechsteID(Betrieb), 6);
        f.db.execute(QStringLiteral("DELETE FROM t_Betrieb WHERE ID = 5"));
        QCOMPARE(f.db.NaechsteID(Betrieb), 3);
    }

    // A set can be written to only if it comes from SELECT * on a single table. Conditions,
    // sorting and lower-case keywords do not matter, but a choice of fields rules it out even with
    // the ID among them.
    void aktualisierbar_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("aktualisierbar");
        QTest::newRow("ganze Tabelle") << QStringLiteral("SELECT * FROM t_Alle") << true;
        QTest::newRow("mit Bedingung")
            << QStringLiteral("select * from t_Alle where ID = 1 ORDER BY Name") << true;
        QTest::newRow("Feldauswahl") << QStringLiteral("SELECT ID, Name FROM t_Alle") << false;
        QTest::newRow("zwei Tabellen") << QStringLiteral("SELECT * FROM t_Alle, t_Betrieb") << false;
        QTest::newRow("Join") << QStringLiteral("SELECT * FROM t_Alle a JOIN t_Betrieb b ON a.ID = b.ID")
                              << false;
    }

    void aktualisierbar()
    {
        QFETCH(QString, sql);
        QFETCH(bool, aktualisierbar);
        StoreFixture f;
        Datensatz satz = f.db.oeffnen(sql);
        QCOMPARE(satz.aktualisierbar(), aktualisierbar);
        // The refusal must come at addNew already, before any value has been set.
        if (!aktualisierbar)
            QVERIFY_THROWS_EXCEPTION(DatenbankFehler, satz.addNew());
    }

    void datensatzBearbeiten()
    {
        StoreFixture f;
        // The condition 0 = 1 matches no row, but the set still knows the fields of the table.
        // That makes it a cheap way to add rows without loading the existing ones.
        Datensatz satz = f.db.oeffnen(SqlWhere(Alle) + QStringLiteral("0 = 1"));
        QVERIFY(satz.eof());
        for (int id : {1, 2}) {
            satz.addNew();
            // Field names are found without regard to case: "id" and "NOTIZ" stand for ID and
            // Notiz.
            satz.setzeWert(QStringLiteral("id"), id);
            satz.setzeWert(QStringLiteral("NOTIZ"), QStringLiteral("neu %1").arg(id));
            satz.update();
        }
        // After update the set stands on the row just added, so this reads the second one and not
        // the first.
        QCOMPARE(satz.wert(QStringLiteral("Notiz")).toString(), QStringLiteral("neu 2"));
        QVERIFY_THROWS_EXCEPTION(DatenbankFehler, satz.wert(QStringLiteral("Gibtsnicht")));

        // SqlID ends right where the value belongs, so the placeholder completes the condition.
        Datensatz zwei = f.db.oeffnen(SqlID(Alle) + u'?', {2});
        zwei.edit();
        zwei.setzeWert(QStringLiteral("notiz"), QStringLiteral("geändert"));
        QCOMPARE(zwei.wert(QStringLiteral("Notiz")).toString(),
                 QStringLiteral("geändert")); // the edit buffer
        zwei.update();
        QCOMPARE(roh(f.db, QStringLiteral("SELECT Notiz FROM t_Alle WHERE ID = 2")),
                 QStringLiteral("geändert"));
        // The update must reach only the row the set stands on; row 1 keeps its text.
        QCOMPARE(roh(f.db, QStringLiteral("SELECT Notiz FROM t_Alle WHERE ID = 1")), QStringLiteral("neu 1"));

        zwei.remove();
        QCOMPARE(f.anzahl(QStringLiteral("SELECT count(*) FROM t_Alle")), 1);
        // The set had a single row, and after remove there is no current row left to read from.
        QVERIFY_THROWS_EXCEPTION(DatenbankFehler, zwei.wert(0));
        QVERIFY_THROWS_EXCEPTION(DatenbankFehler, zwei.update()); // no AddNew or Edit
    }

    void werteRundreise_data()
    {
        // feld is the column, wert what is written and gelesen what must come back. The two differ
        // where the field type converts the value.
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QVariant>("wert");
        QTest::addColumn<QVariant>("gelesen");
        const QDateTime zeit(QDate(2026, 2, 28), QTime(13, 45, 10));
        // The numeric rows use limits of their types: the lowest 16-bit integer, the highest byte
        // and the highest 32-bit integer.
        QTest::newRow("Integer") << QStringLiteral("Zahl") << QVariant(-32768) << QVariant(-32768);
        QTest::newRow("Byte") << QStringLiteral("Klein") << QVariant(255) << QVariant(255);
        QTest::newRow("Long") << QStringLiteral("Gross") << QVariant(2147483647) << QVariant(2147483647);
        // Text written to a Long field is read up to the first character that is not part of a
        // number, so "12a" becomes 12 instead of failing.
        QTest::newRow("Long aus Text")
            << QStringLiteral("Gross") << QVariant(QStringLiteral("12a")) << QVariant(12);
        QTest::newRow("Single") << QStringLiteral("Einfach") << QVariant(1.5) << QVariant(1.5);
        QTest::newRow("Double") << QStringLiteral("Doppelt") << QVariant(0.1) << QVariant(0.1);
        QTest::newRow("Boolean") << QStringLiteral("Ja") << QVariant(true) << QVariant(true);
        QTest::newRow("Boolean falsch") << QStringLiteral("Ja") << QVariant(false) << QVariant(false);
        QTest::newRow("Datum") << QStringLiteral("Tag") << QVariant(zeit) << QVariant(zeit);
        // The empty date is a real value and must come back as such, not as NULL. The NULL case
        // for the same field is among the rows at the end.
        QTest::newRow("leeres Datum")
            << QStringLiteral("Tag") << QVariant(QDateTime(DatumNull(), QTime(0, 0)))
            << QVariant(QDateTime(DatumNull(), QTime(0, 0)));
        // A year of three digits and the last second of a day must survive the way through the
        // stored text.
        QTest::newRow("Jahr 999, letzte Sekunde")
            << QStringLiteral("Tag") << QVariant(QDateTime(QDate(999, 12, 31), QTime(23, 59, 59)))
            << QVariant(QDateTime(QDate(999, 12, 31), QTime(23, 59, 59)));
        // A date without a time comes back as a date and time at midnight.
        QTest::newRow("nur Tag") << QStringLiteral("Tag") << QVariant(QDate(2026, 3, 1))
                                 << QVariant(QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
        // Digits in a text field must stay text: turned into a number, "0042" would come back as
        // 42.
        QTest::newRow("Text") << QStringLiteral("Notiz") << QVariant(QStringLiteral("0042"))
                              << QVariant(QStringLiteral("0042"));
        QTest::newRow("Memo") << QStringLiteral("Lang") << QVariant(QString(1000, u'm'))
                              << QVariant(QString(1000, u'm'));
        // An invalid QVariant stands for NULL; it must come back as NULL and not as 0, false or an
        // empty text.
        for (const char* feld : {"Zahl", "Einfach", "Ja", "Tag", "Notiz", "Lang"})
            QTest::newRow(qPrintable(QStringLiteral("Null ") + QLatin1String(feld)))
                << QString::fromLatin1(feld) << QVariant() << QVariant();
    }

    void werteRundreise()
    {
        QFETCH(QString, feld);
        QFETCH(QVariant, wert);
        QFETCH(QVariant, gelesen);
        StoreFixture f;
        Datensatz satz = f.db.oeffnen(SqlWhere(Alle) + QStringLiteral("0 = 1"));
        satz.addNew();
        // Column 0 is the ID. It is set to 1 so that the row can be looked up again below.
        satz.setzeWert(0, 1);
        satz.setzeWert(feld, wert);
        satz.update();
        QCOMPARE(satz.wert(feld), gelesen); // as the set holds it after saving
        // The second reading comes from the database instead of the set that wrote it. A set
        // opened on the whole table serves just to find the position of the field in the row.
        const QVariant neu = f.zeile(Alle, 1).at(f.db.oeffnen(SqlTabelle(Alle)).feldIndex(feld));
        QCOMPARE(neu, gelesen);
        // A null QVariant of some type can compare equal to the default value of that type, so
        // whether the value is null is compared separately.
        QCOMPARE(neu.isNull(), gelesen.isNull());
    }

    // The stored form of a time is the text other programs read the file with.
    void datumWirdAlsTextGespeichert()
    {
        StoreFixture f;
        Datensatz satz = f.db.oeffnen(SqlWhere(Alle) + QStringLiteral("0 = 1"));
        satz.addNew();
        satz.setzeWert(0, 1);
        satz.setzeWert(QStringLiteral("Tag"), QDateTime(QDate(2026, 2, 8), QTime(7, 5, 3)));
        satz.update();
        // Month, day, hour, minute and second are padded to two digits: 8 February, 7:05:03
        // becomes 2026-02-08 07:05:03. With this form, sorting the texts also sorts the times.
        QCOMPARE(roh(f.db, QStringLiteral("SELECT Tag FROM t_Alle WHERE ID = 1")),
                 QStringLiteral("2026-02-08 07:05:03"));
        // An invalid time gives an empty text instead of a malformed date.
        QCOMPARE(DatumText(QDateTime()), QString());
    }

    // A deleted row keeps its place, so a walk that deletes goes on with the next row.
    void geloeschteZeileBehaeltPosition()
    {
        StoreFixture f;
        for (const QString& n : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
            f.betriebAnlegen(n);
        Datensatz satz = f.db.oeffnen(SqlTabelle(Betrieb) + QStringLiteral("ORDER BY ID"));
        QCOMPARE(satz.recordCount(), 3);
        // Moves from A to B, which is then deleted. The place of B stays but can be neither read
        // nor edited, and recordCount drops to 2 at once. The next move leads to C; if the rows
        // closed up, it would skip C.
        satz.moveNext();
        satz.remove();
        QVERIFY_THROWS_EXCEPTION(DatenbankFehler, satz.wert(0));
        QVERIFY_THROWS_EXCEPTION(DatenbankFehler, satz.edit());
        QCOMPARE(satz.recordCount(), 2);
        satz.moveNext();
        QCOMPARE(f.db.FeldLesen(satz, QStringLiteral("Name")), QStringLiteral("C"));
        satz.moveFirst();
        QCOMPARE(f.db.FeldLesen(satz, QStringLiteral("Name")), QStringLiteral("A"));
        // Three moves lead from A to the end although only two rows are left, because the deleted
        // place of B still takes one: A, B, C, end. A walk therefore has to test eof and not count
        // up to recordCount.
        satz.moveNext();
        satz.moveNext();
        satz.moveNext();
        QVERIFY(satz.eof());
        QCOMPARE(f.anzahl(QStringLiteral("SELECT count(*) FROM t_Betrieb")), 2);
    }

    void transaktion()
    {
        StoreFixture f;
        const auto einfuegen = [&](int id) {
            f.db.execute(QStringLiteral("INSERT INTO t_Betrieb (ID) VALUES (?)"), {id});
        };
        // Opens a new set at each call, so it shows what the database holds at that moment.
        const auto ids = [&] {
            QList<int> liste;
            for (Datensatz s = f.db.oeffnen(SqlTabelle(Betrieb) + QStringLiteral("ORDER BY ID")); !s.eof();
                 s.moveNext())
                liste.append(s.wert(0).toInt());
            return liste;
        };
        {
            // Without commit the transaction is undone when it goes out of scope, so ID 1 is gone
            // after the block.
            Datenbank::Transaktion t(f.db);
            einfuegen(1);
        }
        QCOMPARE(ids(), QList<int>());
        {
            Datenbank::Transaktion aussen(f.db);
            einfuegen(2);
            {
                // The inner transaction is not committed, so ID 3 is undone on its own. The outer
                // one goes on and commits ID 2.
                Datenbank::Transaktion innen(f.db);
                einfuegen(3);
            }
            aussen.commit();
        }
        QCOMPARE(ids(), QList<int>{2});
        {
            Datenbank::Transaktion aussen(f.db);
            einfuegen(4);
            // Here the inner transaction commits and the outer one does not. An inner commit is
            // only provisional: 4 and 5 are both lost. Being declared later in the same scope,
            // innen is also destroyed first, which keeps the nesting intact.
            Datenbank::Transaktion innen(f.db);
            einfuegen(5);
            innen.commit();
        }
        QCOMPARE(ids(), QList<int>{2});
        {
            // A row from an inner transaction lasts only if both levels commit, as with ID 6 here.
            Datenbank::Transaktion aussen(f.db);
            {
                Datenbank::Transaktion innen(f.db);
                einfuegen(6);
                innen.commit();
            }
            aussen.commit();
        }
        QCOMPARE(ids(), (QList<int>{2, 6}));
    }

    // Short texts are stored as typed: any letters, apostrophes, blanks at the ends (which they
    // read without); the field holds 50 characters, counted as characters.
    // Statements run again with the same text come from the cache, with the results of a
    // fresh one; after a change of a table's layout they see the new layout.
    void anweisungenAusDemCache()
    {
        StoreFixture f;
        const QString alle = QStringLiteral("SELECT * FROM t_Betrieb ORDER BY ID");
        // Runs the query once before the counter is read, so its preparation is not part of the
        // difference. Without this line the count below would be 3 instead of 2.
        f.db.oeffnen(alle);
        const qint64 vorher = f.db.vorbereiteteAnweisungen();
        for (int id = 1; id <= 50; ++id)
            f.db.execute(QStringLiteral("INSERT INTO t_Betrieb (ID, Name) VALUES (?, ?)"),
                         {id, QStringLiteral("Betrieb %1").arg(id)});
        QCOMPARE(f.db.oeffnen(alle).recordCount(), 50);
        QCOMPARE(f.db.wert(QStringLiteral("SELECT Name FROM t_Betrieb WHERE ID = ?"), {7}).toString(),
                 QStringLiteral("Betrieb 7"));
        QCOMPARE(f.db.wert(QStringLiteral("SELECT Name FROM t_Betrieb WHERE ID = ?"), {8}).toString(),
                 QStringLiteral("Betrieb 8"));
        // The insert runs fifty times and the lookup twice with different parameters, but each
        // text is prepared once. Values belong in parameters: written into the SQL they would make
        // a new statement each time.
        QCOMPARE(f.db.vorbereiteteAnweisungen() - vorher, 2); // the insert and the lookup, once each

        // The query text in alle stays the same while the table gains a field. A cached statement
        // with its old field list would not find Ort.
        f.db.feldAnfuegen(QStringLiteral("t_Betrieb"), {QStringLiteral("Ort"), FeldTyp::Text, 255});
        f.db.execute(QStringLiteral("UPDATE t_Betrieb SET Ort = 'Kiel' WHERE ID = 3"));
        Datensatz neu = f.db.oeffnen(alle);
        QVERIFY(neu.feldIndex(QStringLiteral("Ort")) >= 0);
        // Two moves from the first row lead to ID 3, the row that received 'Kiel'.
        neu.moveNext();
        neu.moveNext();
        QCOMPARE(neu.wert(QStringLiteral("Ort")).toString(), QStringLiteral("Kiel"));

        // The harder case: the table is dropped and created again under the same name with a
        // single field, and the same query text must now report just that one.
        f.db.execute(QStringLiteral("DROP TABLE t_Betrieb"));
        f.db.tabelleAnlegen(QStringLiteral("t_Betrieb"), {{QStringLiteral("ID"), FeldTyp::Long}});
        QCOMPARE(f.db.oeffnen(alle).feldAnzahl(), 1);
    }

    // The cache holds a bounded number of statements; the one used longest ago goes first.
    void anweisungsCacheBegrenzt()
    {
        StoreFixture f;
        const auto abfrage = [](int i) { return QStringLiteral("SELECT %1").arg(i); };
        // The bound is inclusive, so Grenze + 1 different statements run, one more than the cache
        // holds. That pushes out query 0, the one used longest ago.
        for (int i = 0; i <= AnweisungsCache::Grenze; ++i)
            f.db.wert(abfrage(i));
        const qint64 vorher = f.db.vorbereiteteAnweisungen();
        // The latest statement is still cached, so the counter stands still; query 0 has to be
        // prepared again and raises it by 1.
        QCOMPARE(f.db.wert(abfrage(AnweisungsCache::Grenze)).toInt(), AnweisungsCache::Grenze);
        QCOMPARE(f.db.vorbereiteteAnweisungen(), vorher);
        QCOMPARE(f.db.wert(abfrage(0)).toInt(), 0);
        QCOMPARE(f.db.vorbereiteteAnweisungen(), vorher + 1);
    }

    // Rows read one by one are the rows of the whole set, with the same fields and values;
    // another query may run while they are read, and a set without rows still knows its fields.
    void zeilenweiseWieOeffnen()
    {
        StoreFixture f;
        // ID 3 gets a NULL name, so the comparison of the two ways of reading includes a NULL.
        for (int id = 1; id <= 5; ++id)
            f.db.execute(QStringLiteral("INSERT INTO t_Betrieb (ID, Name) VALUES (?, ?)"),
                         {id, id == 3 ? QVariant() : QVariant(QStringLiteral("Betrieb %1").arg(id))});
        // With the parameter 1 and descending order the rows are 5, 4, 3 and 2, so the filter and
        // the order are checked along with the values.
        const QString sql = QStringLiteral("SELECT * FROM t_Betrieb WHERE ID > ? ORDER BY ID DESC");
        Datensatz ganz = f.db.oeffnen(sql, {1});
        QList<QVariantList> gelesen;
        // A QCOMPARE that fails inside the lambda leaves only the lambda, not the test function.
        // The row is then missing from gelesen, which the comparison of sizes below picks up.
        const Datensatz felder = f.db.zeilenweise(sql, {1}, [&](const Datensatz& satz) {
            QCOMPARE(satz.feldAnzahl(), ganz.feldAnzahl());
            for (int i = 0; i < satz.feldAnzahl(); ++i) {
                QCOMPARE(satz.feldInfo(i).name, ganz.feldInfo(i).name);
                QCOMPARE(satz.feldInfo(i).typ, ganz.feldInfo(i).typ);
            }
            // The set passed to the callback holds just the current row, so values needed later
            // have to be copied out, as zeile does.
            QCOMPARE(satz.recordCount(), 1);
            QVariantList zeile;
            for (int i = 0; i < satz.feldAnzahl(); ++i)
                zeile.append(satz.wert(i));
            // Runs a second query while the outer one is still being read. The IDs are 1 to 5
            // without gaps, so the count of smaller IDs is the ID minus 1, for example 4 for ID 5.
            zeile.append(
                f.db.wert(QStringLiteral("SELECT COUNT(*) FROM t_Betrieb WHERE ID < ?"), {satz.wert(0)}));
            gelesen.append(zeile);
        });
        QCOMPARE(felder.feldAnzahl(), ganz.feldAnzahl());
        // The returned set carries the field descriptions but no rows; the rows went to the
        // callback.
        QVERIFY(felder.eof());
        QVERIFY(!felder.aktualisierbar());
        QCOMPARE(gelesen.size(), ganz.recordCount());
        // Walks ganz in step with the rows collected by the callback, so their order is compared
        // as well.
        for (const QVariantList& zeile : std::as_const(gelesen)) {
            for (int i = 0; i < ganz.feldAnzahl(); ++i)
                QCOMPARE(zeile.at(i), ganz.wert(i));
            QCOMPARE(zeile.last().toInt(), ganz.wert(0).toInt() - 1);
            ganz.moveNext();
        }

        // Without matching rows the callback is not called, yet the names of the fields are there,
        // so a caller can still write a header for an empty result.
        int aufrufe = 0;
        const Datensatz leer =
            f.db.zeilenweise(QStringLiteral("SELECT ID, Name FROM t_Betrieb WHERE ID > 99"), {},
                             [&aufrufe](const Datensatz&) { ++aufrufe; });
        QCOMPARE(aufrufe, 0);
        QCOMPARE(leer.feldInfo(1).name, QStringLiteral("Name"));
        QVERIFY_THROWS_EXCEPTION(
            DatenbankFehler,
            f.db.zeilenweise(QStringLiteral("SELECT Nichts FROM t_Betrieb"), {}, [](const Datensatz&) {}));
    }

    void textWieGetippt_data()
    {
        // text is what the user types, gespeichert what stands in the column and gelesen what
        // BezeichnungLesen returns.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<QString>("gelesen");
        const QString hundert(Kodierung::KlartextLaenge, u'a');
        // An emoji lies outside the basic plane and takes two UTF-16 units, so QString::size
        // counts it as 2.
        const QString gesicht = QString::fromUcs4(U"\U0001F600");
        for (const QString& text : {QStringLiteral("Müller-Lüdenscheidt"), QStringLiteral("Yılmaz, Şahin"),
                                    QStringLiteral("Łukasz Kowalczyk-Ćwik"), QStringLiteral("O'Neil"),
                                    QStringLiteral("D’Angelo"), QStringLiteral("A|B")})
            QTest::newRow(qPrintable(text)) << text << text << text;
        // Blanks at the ends are kept in the column and removed on reading.
        QTest::newRow("Blanks an den Enden")
            << QStringLiteral("  zwei  ") << QStringLiteral("  zwei  ") << QStringLiteral("zwei");
        QTest::newRow("110 Zeichen") << hundert + QStringLiteral("bbbbbbbbbb") << hundert << hundert;
        // 99 letters and one emoji make 100 characters, although QString counts 101 units. The
        // second emoji is the 101st character and is cut. Counting units instead would split the
        // first emoji in the middle.
        QTest::newRow("Zeichen außerhalb der Grundebene zählen einfach")
            << QString(99, u'x') + gesicht + gesicht << QString(99, u'x') + gesicht
            << QString(99, u'x') + gesicht;
    }

    void textWieGetippt()
    {
        QFETCH(QString, text);
        QFETCH(QString, gespeichert);
        QFETCH(QString, gelesen);
        StoreFixture f;
        const int id = f.schuelerAnlegen(text, QStringLiteral("Eva"), QStringLiteral("w"), 1);
        QVERIFY(!f.db.altKodiert());
        // The table holds a single student, so the query needs no condition.
        QCOMPARE(roh(f.db, QStringLiteral("SELECT Name FROM t_Schüler")), gespeichert);
        QCOMPARE(f.db.BezeichnungLesen(QStringLiteral("Schüler"), id), gelesen);
        // Conditions compare with the stored form.
        QCOMPARE(f.anzahl(QStringLiteral("SELECT count(*) FROM t_Schüler WHERE Name = ?"),
                          {f.db.FeldKodieren(text)}),
                 1);
    }

    // A database of an earlier version: its short texts read decoded, and the conversion turns
    // them into plain text; the program's own tables keep their texts, and so does what plain
    // padding earlier versions left (trimmed).
    void kodierungAufheben()
    {
        StoreFixture f;
        const int id =
            f.schuelerAnlegen(QStringLiteral("Müller"), QStringLiteral("Ärmin"), QStringLiteral("m"), 1);
        // t_Log belongs to the program's own tables. Its added text field has the type of a short
        // text, so the field definition alone would not show that the conversion must leave 'klar'
        // as it is.
        const FeldDefinition probe{QStringLiteral("Probe"), FeldTyp::Text, 50};
        f.db.feldAnfuegen(QStringLiteral("t_Log"), probe);
        f.db.execute(QStringLiteral("INSERT INTO t_Log (ID, Probe) VALUES (1, 'klar')"));
        // Puts the database into the earlier, encoded form. From here on the raw value differs
        // from the name, while the reading methods still return the plain text.
        f.kodieren();
        QVERIFY(f.db.altKodiert());
        QVERIFY(roh(f.db, QStringLiteral("SELECT Name FROM t_Schüler")) != QStringLiteral("Müller"));
        QCOMPARE(f.db.SchuelerNameVorname(id), QStringLiteral("Müller, Ärmin"));
        QCOMPARE(f.db.SchuelerVornameName(id), QStringLiteral("Ärmin Müller"));
        // A new connection finds the old key in t_Date.
        f.db.dateiOeffnen(f.ordner.filePath(Datenbank::DateiName));
        QCOMPARE(f.db.BezeichnungLesen(QStringLiteral("Schüler"), id), QStringLiteral("Müller"));

        // Returns true if there was something to convert and false if the database is plain
        // already. The row with ID 2 in t_Date has to go in the same course, since the texts no
        // longer need decoding.
        QVERIFY(f.db.KodierungAufheben());
        QVERIFY(!f.db.altKodiert());
        QCOMPARE(roh(f.db, QStringLiteral("SELECT Name FROM t_Schüler")), QStringLiteral("Müller"));
        QCOMPARE(roh(f.db, QStringLiteral("SELECT Vorname FROM t_Schüler")), QStringLiteral("Ärmin"));
        QCOMPARE(roh(f.db, QStringLiteral("SELECT Probe FROM t_Log")), QStringLiteral("klar"));
        QCOMPARE(f.anzahl(QStringLiteral("SELECT count(*) FROM t_Date WHERE ID = 2")), 0);
        QVERIFY(!f.db.KodierungAufheben()); // plain already

        // Pads the 6 letters with 44 blanks to a width of 50. The database is plain by now, so
        // this also shows that the trimming happens without any decoding.
        f.db.execute(QStringLiteral("UPDATE t_Schüler SET Name = ? WHERE ID = ?"),
                     {QStringLiteral("Padded").leftJustified(50), id});
        f.db.KodierungAufheben();
        QCOMPARE(roh(f.db, QStringLiteral("SELECT Name FROM t_Schüler")), QStringLiteral("Padded"));
    }

    // A value that cannot be decoded stops the conversion before anything changes.
    void kodierungAufhebenAllesOderNichts()
    {
        StoreFixture f;
        f.schuelerAnlegen(QStringLiteral("Meier"), QStringLiteral("Eva"), QStringLiteral("w"), 1);
        f.kodieren();
        // Written straight into an encoded database, so this text never went through the encoding.
        // Decoding it raises UngueltigesZeichen.
        f.db.execute(QStringLiteral("INSERT INTO t_Betrieb (ID, Name) VALUES (1, 'A|B')"));
        const QString vorher = roh(f.db, QStringLiteral("SELECT Name FROM t_Schüler"));
        QVERIFY_THROWS_EXCEPTION(UngueltigesZeichen, f.db.KodierungAufheben());
        // The student's name is still encoded and the row in t_Date still there. Had one of the
        // two changed without the other, the name could no longer be read.
        QCOMPARE(roh(f.db, QStringLiteral("SELECT Name FROM t_Schüler")), vorher);
        QCOMPARE(f.anzahl(QStringLiteral("SELECT count(*) FROM t_Date WHERE ID = 2")), 1);
        QCOMPARE(f.db.SchuelerNameVorname(1), QStringLiteral("Meier, Eva"));
    }

    void auswahlListeSortiert()
    {
        StoreFixture f;
        // German order without regard to case; texts that compare equal keep their table order.
        for (const QString& n : {QStringLiteral("beta"), QStringLiteral("Gamma"), QStringLiteral("alpha2"),
                                 QStringLiteral("Alpha"), QStringLiteral("mayer"), QStringLiteral("Äpfel"),
                                 QStringLiteral("Mayer")})
            f.betriebAnlegen(n);
        // The IDs follow the order of creation, from beta with 1 to Mayer with 7. Äpfel sorts as
        // if written with a plain A and so comes after alpha2 and before beta.
        const QList<AuswahlEintrag> liste = f.db.AuswahlListe(Betrieb);
        QCOMPARE(texte(liste),
                 (QStringList{QStringLiteral("Alpha"), QStringLiteral("alpha2"), QStringLiteral("Äpfel"),
                              QStringLiteral("beta"), QStringLiteral("Gamma"), QStringLiteral("mayer"),
                              QStringLiteral("Mayer")}));
        // "mayer" and "Mayer" compare equal, so the one created first, with ID 5, stays in front.
        QCOMPARE(liste.at(5).ID, 5);
        QCOMPARE(liste.first().ID, 4);
        QCOMPARE(liste.first().Bild, 1);
        QVERIFY(f.db.AuswahlListe(QStringLiteral("Alle")).isEmpty());
    }

    // Membership comes from the link table, not from the student's own KlassenID.
    void auswahlListeSchuelerDerKlasse()
    {
        StoreFixture f;
        const int anna =
            f.schuelerAnlegen(QStringLiteral("Zander"), QStringLiteral("Anna"), QStringLiteral("w"), 7);
        const int bert =
            f.schuelerAnlegen(QStringLiteral("abel"), QStringLiteral("Bert"), QStringLiteral("m"), 3);
        const int carla =
            f.schuelerAnlegen(QStringLiteral("Abel"), QStringLiteral("Carla"), QStringLiteral("W"), 7);
        const int dora = f.schuelerAnlegen(QStringLiteral("Dorn"), QStringLiteral("Dora"), QString(), 7);
        // The links contradict the students' own class on purpose: Bert has class 3 but is linked
        // to 7 as well, and Dora has class 7 but is linked only to 3. Class 7 must therefore list
        // Bert and leave out Dora.
        const QList<QPair<int, int>> links = {{7, anna}, {7, bert}, {3, bert}, {7, carla}, {3, dora}};
        for (const auto& [klasse, schueler] : links)
            f.db.execute(QStringLiteral("INSERT INTO t_KlasseSchüler (KlassenID, SchülerID) VALUES (?, ?)"),
                         {klasse, schueler});

        const QList<AuswahlEintrag> liste =
            f.db.AuswahlListe(QStringLiteral("Schüler"), QStringLiteral("WHERE KlassenID = ?"), {7});
        // Upper and lower case make no difference in the surname, so the first name decides
        // between Bert and Carla.
        QCOMPARE(texte(liste), (QStringList{QStringLiteral("abel, Bert"), QStringLiteral("Abel, Carla"),
                                            QStringLiteral("Zander, Anna")}));
        QCOMPARE(liste.at(0).ID, bert);
        // The picture depends on the sex: 4 for "w" in either case, 5 for "m" and also for an
        // empty entry, as with Dora below.
        QCOMPARE(liste.at(0).Bild, 5);
        QCOMPARE(liste.at(1).Bild, 4);
        QCOMPARE(liste.at(2).ID, anna);
        QCOMPARE(liste.at(2).Bild, 4);
        const QList<AuswahlEintrag> alle = f.db.AuswahlListe(QStringLiteral("Schüler"));
        // Without a condition each student appears once, although Bert has two links.
        QCOMPARE(alle.size(), 4);
        QCOMPARE(alle.at(2).Text, QStringLiteral("Dorn, Dora"));
        QCOMPARE(alle.at(2).Bild, 5);
    }

    void comboFuellen_data()
    {
        // id is the entry asked for, index the position expected in the sorted list. Creation
        // gives Gamma the ID 1, beta 2 and Alpha 3, while sorting puts Alpha at 0, beta at 1 and
        // Gamma at 2.
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("index");
        // 0 is not an ID but a request for the first entry. Negative values and unknown IDs leave
        // the box without a selection.
        QTest::newRow("0 wählt den ersten") << 0 << 0;
        QTest::newRow("-1 wählt nichts") << -1 << -1;
        QTest::newRow("kleiner -1 wählt nichts") << -5 << -1;
        QTest::newRow("unbekannte ID") << 99 << -1;
        QTest::newRow("bekannte ID") << 1 << 2; // "Gamma" sorts last
        QTest::newRow("andere ID") << 3 << 0;
    }

    void comboFuellen()
    {
        QFETCH(int, id);
        QFETCH(int, index);
        StoreFixture f;
        for (const QString& n : {QStringLiteral("Gamma"), QStringLiteral("beta"), QStringLiteral("Alpha")})
            f.betriebAnlegen(n);
        QComboBox combo;
        // An entry from before must disappear, which is why the count below is 3 and not 4.
        combo.addItem(QStringLiteral("alt"));
        ComboFuellen(f.db, Betrieb, &combo, id);
        QCOMPARE(combo.count(), 3);
        QCOMPARE(combo.itemText(0), QStringLiteral("Alpha"));
        // The ID travels as item data, since the position in the sorted box says nothing about it.
        QCOMPARE(combo.itemData(0).toInt(), 3);
        QCOMPARE(combo.itemData(2).toInt(), 1);
        QCOMPARE(combo.currentIndex(), index);
    }

    // With an empty table even the request for the first entry ends without a selection, and the
    // old entry is removed all the same.
    void comboFuellenLeereTabelle()
    {
        StoreFixture f;
        QComboBox combo;
        combo.addItem(QStringLiteral("alt"));
        ComboFuellen(f.db, Betrieb, &combo, 0);
        QCOMPARE(combo.count(), 0);
        QCOMPARE(combo.currentIndex(), -1);
    }
};
PULTINO_TEST(DatenbankTest)
#include "tst_datenbank.moc"
