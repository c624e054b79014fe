/*
 * Checks that SchemaAnpassen brings a newly created database to the current table layout and
 * reports a failure as the number of the failed step, with 0 for success. Most tests build an
 * AlteDatenbank in a temporary folder, seed it with rows or obstacles, run the upgrade and look at
 * the result through SQL, the field lists or a text dump of sqlite_master. Seeding comes before
 * the first SchemaAnpassen call, because the upgrade derives new rows from existing ones and
 * deletes others. A function ending in _data supplies the rows for the function of the same name,
 * which Qt Test then runs once per row.
 */
#include "basis/hersteller.h"
#include "store/anpassung.h"
#include "store/datenbank.h"
#include "store/schema.h"
#include "testregistry.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A delivered database before its first start.
struct AlteDatenbank
{
    // Declared before db on purpose: members are destroyed in reverse order, so the database
    // object goes first and the folder holding its file is removed after it.
    QTemporaryDir ordner;
    Datenbank db;

    AlteDatenbank()
    {
        // The folder is new and empty, so there is no file to open yet. The base schema can be
        // laid down only once the connection stands.
        db.dateiOeffnen(ordner.filePath(Datenbank::DateiName), true);
        BasisSchemaAnlegen(db);
    }

    // Everything that makes up the schema, in a stable order.
    QStringList schema()
    {
        QStringList zeilen;
        // The ORDER BY makes two dumps comparable as lists. One line reads type|name|tbl_name|sql;
        // SQLite keeps no sql text for indexes it creates itself, so that part is then empty.
        Datensatz satz =
            db.oeffnen(u"SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name"_s);
        for (; !satz.eof(); satz.moveNext()) {
            QStringList teile;
            for (int i = 0; i < satz.feldAnzahl(); ++i)
                teile.append(satz.wert(i).toString());
            zeilen.append(teile.join(u'|'));
        }
        return zeilen;
    }

    QStringList feldNamen(const QString& tabelle) const
    {
        QStringList namen;
        for (const FeldInfo& f : db.felder(tabelle))
            namen.append(f.name);
        return namen;
    }

    // Joins name and declared type, for example "Fax TEXT(50)" or "ID LONG", so one comparison
    // covers name, type, size and order of the fields.
    QStringList felderMitTyp(const QString& tabelle) const
    {
        QStringList namen;
        for (const FeldInfo& f : db.felder(tabelle))
            namen.append(f.name + u' ' + DeklarierterTyp(f.typ, f.groesse));
        return namen;
    }

    int anzahl(const QString& sql) { return db.wert(sql).toInt(); }

    // klasse is a QVariant so that a student without a class can be stored as NULL, which is not
    // the same as class 0. The names go through FeldKodieren because the INSERT bypasses the
    // record set and has to write the stored form itself.
    void schuelerAnlegen(int id, const QString& name, const QVariant& klasse)
    {
        db.execute(u"INSERT INTO t_Schüler (ID, Name, Vorname, KlassenID) VALUES (?, ?, ?, ?)"_s,
                   {id, db.FeldKodieren(name), db.FeldKodieren(u"Vorname"_s), klasse});
    }
};

} // namespace

class AnpassungTest : public QObject
{
    Q_OBJECT
private slots:
    // Runs the whole upgrade once on a database without students or profiles and compares the
    // resulting layout. The order of the fields counts, since the lists are compared element by
    // element.
    void bringtAlleTabellenUndFelder()
    {
        AlteDatenbank a;
        QCOMPARE(SchemaAnpassen(a.db), 0);
        QVERIFY(a.db.istOffen());
        QVERIFY(!FaxFeldFehlt(a.db));

        // Added fields stand behind the existing ones, so the tail of the list is enough: the last
        // five here, the last four for t_Betrieb, the last one for t_Klasse.
        const QStringList schueler = a.felderMitTyp(u"t_Schüler"_s);
        QCOMPARE(schueler.mid(schueler.size() - 5),
                 (QStringList{u"Fax TEXT(50)"_s, u"Internet TEXT(100)"_s, u"Bemerkung TEXT(255)"_s,
                              u"Religion TEXT(50)"_s, u"Staat TEXT(50)"_s}));
        const QStringList betrieb = a.felderMitTyp(u"t_Betrieb"_s);
        QCOMPARE(betrieb.mid(betrieb.size() - 4),
                 (QStringList{u"Fax TEXT(50)"_s, u"Internet TEXT(100)"_s, u"Bemerkung TEXT(255)"_s,
                              u"BerufsID LONG"_s}));
        QCOMPARE(a.felderMitTyp(u"t_Klasse"_s).last(), u"Periode TEXT(255)"_s);

        const QStringList adressen = {
            u"ID LONG"_s,      u"Name TEXT(50)"_s,      u"Strasse TEXT(50)"_s,   u"PLZ TEXT(50)"_s,
            u"Ort TEXT(50)"_s, u"eMail TEXT(50)"_s,     u"Telefon TEXT(50)"_s,   u"Handy TEXT(50)"_s,
            u"Fax TEXT(50)"_s, u"Internet TEXT(100)"_s, u"Bemerkung TEXT(255)"_s};
        // Both address tables must have the same fields in the same order, and exactly one index
        // whose name ends in Ident.
        for (const QString& tabelle : {u"t_AdressenS"_s, u"t_AdressenB"_s}) {
            QCOMPARE(a.felderMitTyp(tabelle), adressen);
            QCOMPARE(a.db.wert(u"SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = ? "
                               u"AND name LIKE '%Ident'"_s,
                               {tabelle})
                         .toInt(),
                     1);
        }

        QCOMPARE(a.felderMitTyp(u"t_KlasseSchüler"_s),
                 (QStringList{u"KlassenID LONG"_s, u"SchülerID LONG"_s}));
        QCOMPARE(a.felderMitTyp(u"t_UniversalStunden"_s),
                 (QStringList{u"ID LONG"_s, u"Datum DATE"_s, u"Stunden LONG"_s}));
        QCOMPARE(a.felderMitTyp(u"t_Lehrer"_s), (QStringList{u"ID LONG"_s, u"Name TEXT(50)"_s}));
        QCOMPARE(a.felderMitTyp(u"t_Fach"_s),
                 (QStringList{u"ID LONG"_s, u"Name TEXT(50)"_s, u"KurzName TEXT(50)"_s}));
        // Compares names alone, so a changed field type in this table would not show up here; the
        // same goes for t_StundenPlanProKlasse below.
        QCOMPARE(a.feldNamen(u"t_LehrerFach"_s), (QStringList{u"LehrerID"_s, u"FachID"_s}));
        QCOMPARE(a.felderMitTyp(u"t_StdGültigkeit"_s),
                 (QStringList{u"ID LONG"_s, u"DatumVon DATE"_s, u"DatumBis DATE"_s}));
        QCOMPARE(a.felderMitTyp(u"t_StundenUndPausen"_s),
                 (QStringList{u"IDStdGültigkeit LONG"_s, u"StundenNummer LONG"_s, u"UhrzeitVon DATE"_s,
                              u"UhrzeitBis DATE"_s}));
        QCOMPARE(a.feldNamen(u"t_StundenPlanProKlasse"_s),
                 (QStringList{u"KlassenID"_s, u"IDStdGültigkeit"_s, u"StundenNummer"_s, u"FachID"_s,
                              u"LehrerID"_s}));

        // The absences of a period are found by their dates, not by reading every absence.
        Datensatz plan = a.db.oeffnen(
            u"EXPLAIN QUERY PLAN SELECT * FROM t_Gefehlt WHERE Datum >= ? AND Datum <= ?"_s,
            {QDateTime(QDate(2026, 8, 1), QTime(0, 0)), QDateTime(QDate(2027, 7, 31), QTime(0, 0))});
        // The last column of EXPLAIN QUERY PLAN is SQLite's description of the access path. It
        // names the index if one is used; a full scan of the table would not mention it. On
        // failure the description itself is printed.
        QVERIFY(!plan.eof());
        QVERIFY2(plan.wert(plan.feldAnzahl() - 1).toString().contains(u"ix_t_Gefehlt_Datum"_s),
                 qPrintable(plan.wert(plan.feldAnzahl() - 1).toString()));
    }

    // SchemaAnpassen must be repeatable. The seeded student gives the upgrade a membership to
    // create, and the profile 'LV 1/1' is one that the clean-up keeps, so a second run would show
    // up as an extra link row, a lost profile or a changed schema.
    void zweiterLaufAendertNichts()
    {
        AlteDatenbank a;
        a.schuelerAnlegen(1, u"Adler"_s, 7);
        a.db.execute(u"INSERT INTO t_Profile (ID, Name, LFD, Wert) VALUES (1, 'LV 1/1', 0, 'Oben')"_s);
        QCOMPARE(SchemaAnpassen(a.db), 0);
        const QStringList schema = a.schema();
        // Taken after the first run, not before it: the first run creates the link rows, and the
        // second must not create them again.
        const int mitglieder = a.anzahl(u"SELECT count(*) FROM t_KlasseSchüler"_s);
        QCOMPARE(SchemaAnpassen(a.db), 0);
        QCOMPARE(a.schema(), schema);
        QCOMPARE(a.anzahl(u"SELECT count(*) FROM t_KlasseSchüler"_s), mitglieder);
        QCOMPARE(a.anzahl(u"SELECT count(*) FROM t_Profile"_s), 1);
    }

    // The upgrades reopen the database: the fresh connection opens the encrypted file with its key.
    void datenBleibenLesbar()
    {
        AlteDatenbank a;
        a.schuelerAnlegen(1, u"Özdemir"_s, 2);
        const QString pfad = a.db.dateiPfad() + u".verschluesselt"_s;
        const Datenschluessel schluessel = Datenschluessel::zufaellig();
        a.db.verschluesseltKopieren(pfad, schluessel);
        // The key has to be set before the encrypted copy is opened, because dateiOeffnen receives
        // only the path.
        a.db.schluesselSetzen(schluessel);
        a.db.dateiOeffnen(pfad);
        QCOMPARE(SchemaAnpassen(a.db), 0);
        // After the upgrade the connection must still point to the encrypted copy and not to the
        // plain file it was made from, which lies in the same folder.
        QCOMPARE(a.db.dateiPfad(), pfad);
        QVERIFY(a.db.verschluesselt());
        QCOMPARE(a.db.SchuelerNameVorname(1), u"Özdemir, Vorname"_s);
        // The test inserts no Bundesland itself, so this checks that text laid down with the
        // schema is readable through the encrypted file as well.
        QCOMPARE(a.db.BezeichnungLesen(u"Bundesland"_s, 10), u"Nordrhein-Westfalen"_s);
    }

    // The upgrade copies the KlassenID of the students into t_KlasseSchüler. Student 3 has no
    // class and still gets a link row, with NULL as the class; leaving the row out would break the
    // count of three.
    void jederSchuelerWirdMitgliedSeinerKlasse()
    {
        AlteDatenbank a;
        a.schuelerAnlegen(1, u"Adler"_s, 7);
        a.schuelerAnlegen(2, u"Berg"_s, 3);
        a.schuelerAnlegen(3, u"Claus"_s, QVariant());
        QCOMPARE(SchemaAnpassen(a.db), 0);
        Datensatz satz =
            a.db.oeffnen(u"SELECT KlassenID, SchülerID FROM t_KlasseSchüler ORDER BY SchülerID"_s);
        // The class stays a QVariant, as toInt would turn NULL into 0 and hide the difference
        // checked below.
        QList<QPair<QVariant, int>> zeilen;
        for (; !satz.eof(); satz.moveNext())
            zeilen.append({satz.wert(0), satz.wert(1).toInt()});
        QCOMPARE(zeilen.size(), 3);
        QCOMPARE(zeilen.at(0), (QPair<QVariant, int>{7, 1}));
        QCOMPARE(zeilen.at(1), (QPair<QVariant, int>{3, 2}));
        QVERIFY(zeilen.at(2).first.isNull());
        QCOMPARE(zeilen.at(2).second, 3);
        // The list for a class must work on the new link rows: of the three students only student
        // 1 belongs to class 7.
        const auto klasse7 = a.db.AuswahlListe(u"Schüler"_s, u"WHERE KlassenID = ?"_s, {7});
        QCOMPARE(klasse7.size(), 1);
        QCOMPARE(klasse7.first().ID, 1);
    }

    // A profile survives if its name has both the LV mark, in either case, and a slash. "LV Width
    // FZAuflistung" lacks the slash and "Spalten/Schüler" lacks the mark, so both go. The column
    // is a QVariant so that a row can also pass no value at all.
    void profileBereinigen_data()
    {
        QTest::addColumn<QVariant>("name");
        QTest::addColumn<bool>("bleibt");
        QTest::newRow("Text der Auflistung") << QVariant(u"LV 1/1"_s) << true;
        QTest::newRow("klein geschrieben") << QVariant(u"lv 5/3"_s) << true;
        QTest::newRow("ohne Schrägstrich") << QVariant(u"LV Width FZAuflistung"_s) << false;
        QTest::newRow("ohne LV") << QVariant(u"Spalten/Schüler"_s) << false;
        QTest::newRow("Zähler") << QVariant(u"Passwort"_s) << false;
        QTest::newRow("leer") << QVariant(QString()) << false;
        QTest::newRow("Null") << QVariant() << false;
    }

    void profileBereinigen()
    {
        QFETCH(QVariant, name);
        QFETCH(bool, bleibt);
        AlteDatenbank a;
        // Rows around the tested one show that the walk neither skips nor stops early.
        a.db.execute(u"INSERT INTO t_Profile (ID, Name, LFD, Wert) VALUES (1, 'X', 0, 'a')"_s);
        a.db.execute(u"INSERT INTO t_Profile (ID, Name, LFD, Wert) VALUES (2, ?, 0, 'b')"_s, {name});
        a.db.execute(u"INSERT INTO t_Profile (ID, Name, LFD, Wert) VALUES (3, 'Y', 0, 'c')"_s);
        a.db.execute(u"INSERT INTO t_Profile (ID, Name, LFD, Wert) VALUES (4, 'LV 2/2', 0, 'd')"_s);
        QCOMPARE(SchemaAnpassen(a.db), 0);
        Datensatz satz = a.db.oeffnen(u"SELECT ID FROM t_Profile ORDER BY ID"_s);
        QList<int> ids;
        for (; !satz.eof(); satz.moveNext())
            ids.append(satz.wert(0).toInt());
        // Rows 1 and 3 go in every case and row 4 stays in every case; row 2 alone depends on the
        // data. If it goes too, three neighbouring rows are deleted before the walk reaches the
        // one to keep.
        QCOMPARE(ids, (bleibt ? QList<int>{2, 4} : QList<int>{4}));
    }

    // A mark in other case counts as present: the step is skipped.
    void markeOhneGrossKleinschreibung_data()
    {
        // marke is a table created by hand before the upgrade; nichtAngelegt is a table the
        // skipped step would otherwise have created.
        QTest::addColumn<QString>("marke");
        QTest::addColumn<QString>("nichtAngelegt");
        QTest::newRow("klein") << u"t_klasseschüler"_s << u"t_KlasseSchüler"_s;
        // SQLite ignores case for ASCII letters only, so to SQLite Ü and ü make two different
        // table names. The mark is found here only if the comparison is done outside SQLite, with
        // full Unicode rules.
        QTest::newRow("Umlaut groß") << u"T_KLASSESCHÜLER"_s << u"t_KlasseSchüler"_s;
        QTest::newRow("UniversalStunden") << u"T_UNIVERSALSTUNDEN"_s << u"t_UniversalStunden"_s;
        // The mark t_lehrer also stands for the other tables of its step, so t_Fach must be absent
        // too.
        QTest::newRow("Lehrer") << u"t_lehrer"_s << u"t_Fach"_s;
    }

    void markeOhneGrossKleinschreibung()
    {
        QFETCH(QString, marke);
        QFETCH(QString, nichtAngelegt);
        AlteDatenbank a;
        a.schuelerAnlegen(1, u"Adler"_s, 7);
        a.db.execute(u"CREATE TABLE \""_s + marke + u"\" (ID LONG)"_s);
        QCOMPARE(SchemaAnpassen(a.db), 0);
        // contains compares with regard to case, so t_klasseschüler in the list does not count as
        // t_KlasseSchüler.
        const QStringList tabellen = a.db.tabellen();
        QVERIFY(tabellen.contains(marke));
        QVERIFY(!tabellen.contains(nichtAngelegt));
        // Student 1 has class 7, so a step that ran after all would have had a membership to
        // write. The hand-made table staying empty shows that nothing was copied into it.
        QCOMPARE(a.anzahl(u"SELECT count(*) FROM \""_s + marke + u'"'), 0);
    }

    // A failing step leaves nothing half done, and the next start runs it again.
    void fehlerLaesstSchemaWieVorher_data()
    {
        // hindernis makes a step fail, wegraeumen removes the obstacle again, schritt is the
        // number SchemaAnpassen must return, and ersteTabelle is a table of that step which must
        // not be left behind.
        QTest::addColumn<QString>("hindernis");
        QTest::addColumn<QString>("wegraeumen");
        QTest::addColumn<int>("schritt");
        QTest::addColumn<QString>("ersteTabelle");
        QTest::newRow("Anpassung1") << u"CREATE TABLE t_AdressenB (ID LONG)"_s << u"DROP TABLE t_AdressenB"_s
                                    << 1 << u"t_AdressenS"_s;
        // The index the new table would get already exists under its name.
        QTest::newRow("Anpassung3") << u"CREATE INDEX ix_t_UniversalStunden_ID ON t_Klasse(ID)"_s
                                    << u"DROP INDEX ix_t_UniversalStunden_ID"_s << 3
                                    << u"t_UniversalStunden"_s;
        // The obstacle is t_Fach but the check looks at t_Lehrer, a table the obstacle does not
        // create itself. If it were there after the failure, part of the step would have stayed.
        QTest::newRow("Anpassung4") << u"CREATE TABLE t_Fach (ID LONG)"_s << u"DROP TABLE t_Fach"_s << 4
                                    << u"t_Lehrer"_s;
    }

    void fehlerLaesstSchemaWieVorher()
    {
        QFETCH(QString, hindernis);
        QFETCH(QString, wegraeumen);
        QFETCH(int, schritt);
        QFETCH(QString, ersteTabelle);
        AlteDatenbank a;
        // A successful clean-up would delete this profile, so its presence after a failed first
        // step shows that no deletion has stuck.
        a.db.execute(u"INSERT INTO t_Profile (ID, Name, LFD, Wert) VALUES (1, 'Passwort', 0, '2')"_s);
        a.db.execute(hindernis);
        const QStringList vorher = a.schema();
        QCOMPARE(SchemaAnpassen(a.db), schritt);
        QVERIFY(a.db.istOffen());
        QVERIFY(!a.db.tabelleVorhanden(ersteTabelle));
        // The comparison with the schema from before holds for step 1 alone. With a failure in
        // step 3 or 4 the earlier steps are done and keep their changes.
        if (schritt == 1) {
            QCOMPARE(a.schema(), vorher);
            QVERIFY(FaxFeldFehlt(a.db));
            QCOMPARE(a.anzahl(u"SELECT count(*) FROM t_Profile"_s), 1);
        }
        // With the obstacle gone, the next run must finish the failed step and the ones behind it,
        // down to the timetable table and the field Periode.
        a.db.execute(wegraeumen);
        QCOMPARE(SchemaAnpassen(a.db), 0);
        QVERIFY(a.db.tabelleVorhanden(ersteTabelle));
        QVERIFY(a.db.tabelleVorhanden(u"t_StundenPlanProKlasse"_s));
        QCOMPARE(a.felderMitTyp(u"t_Klasse"_s).last(), u"Periode TEXT(255)"_s);
    }

    // A missing table must come back as step number 1 and not as an exception, so the caller can
    // build its message from the return value.
    void fehlendeTabelleIstFehlerDesErstenSchritts()
    {
        AlteDatenbank a;
        a.db.execute(u"DROP TABLE t_Betrieb"_s);
        QCOMPARE(SchemaAnpassen(a.db), 1);
    }

    void fehlerText_data()
    {
        QTest::addColumn<int>("edition");
        QTest::newRow("Kestrova") << 1;
        QTest::newRow("TORVA") << 0;
    }

    void fehlerText()
    {
        QFETCH(int, edition);
        const Hersteller& h = HerstellerDerEdition(edition);
        // A trailing line break would add a fifth, empty part, so the size of four also rules that
        // out.
        const QStringList zeilen = AnpassungFehlerText(3, edition).split(u'\n');
        QCOMPARE(zeilen.size(), 4);
        QCOMPARE(zeilen.at(0), u"Die Anpassung(3) der Daten konnte nicht vorgenommen werden!"_s);
        QCOMPARE(zeilen.at(1),
                 u"Falls Sie einen Schreibschutz eingeschaltet haben, bitte entfernen und fortfahren..."_s);
        // Contact and company are looked up for the edition instead of being written out here, so
        // the test follows changes to those entries.
        QVERIFY(zeilen.at(2).contains(h.Ansprechpartner));
        QVERIFY(zeilen.at(2).contains(h.Firma));
        QCOMPARE(zeilen.at(3), u"oder von der Person, von der Sie die Software bekommen haben!"_s);
    }
};
// Q_OBJECT stands in a .cpp file here, so the moc output has to be included in this same file,
// after the class is complete.
PULTINO_TEST(AnpassungTest)
#include "tst_anpassung.moc"
