/*
 * Checks the tables, fields, types and reference rows that BasisSchemaAnlegen puts into a new
 * database file. Each test opens its own file in a temporary folder, so no test sees the tables or
 * rows of another; what they share is the alphabet that initTestCase builds beforehand. The field
 * tests come in pairs: a method ending in _data lists the expectations as rows, and the method of
 * the same name without the ending runs once per row, each time on a new database. The last test
 * makes the schema creation fail and checks what is left.
 */
#include "store/anpassung.h"
#include "store/datenbank.h"
#include "store/schema.h"
#include "testregistry.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A new database file holding the base schema.
struct BasisDatenbank
{
    // Must stay declared before db: members are destroyed in reverse order, so the Datenbank
    // object goes first and the folder is removed after it. The other way round, the folder would
    // be removed while the database object still exists, which fails on platforms that refuse to
    // delete open files.
    QTemporaryDir ordner;
    Datenbank db;

    BasisDatenbank()
    {
        // The folder is new, so no file of this name exists yet. The schema can only be created
        // once the database is open.
        db.dateiOeffnen(ordner.filePath(Datenbank::DateiName), true);
        BasisSchemaAnlegen(db);
    }

    // Keeps the order in which felder() lists the fields, because feldReihenfolge compares the
    // result position by position.
    QStringList feldNamen(const QString& tabelle) const
    {
        QStringList namen;
        for (const FeldInfo& f : db.felder(tabelle))
            namen.append(f.name);
        return namen;
    }

    // Filters by FeldInfo::kodiert() and keeps the table order. Of the ten fields of t_Klasse only
    // Name remains; a table without encoded fields gives an empty list.
    QStringList kodierteFelder(const QString& tabelle) const
    {
        QStringList namen;
        for (const FeldInfo& f : db.felder(tabelle)) {
            if (f.kodiert())
                namen.append(f.name);
        }
        return namen;
    }

    // Compares names with case. An unknown field gives a default FeldInfo rather than an error, so
    // a caller that must know whether the field exists has to compare the name of the result, as
    // feldTypen does.
    FeldInfo feld(const QString& tabelle, const QString& name) const
    {
        for (const FeldInfo& f : db.felder(tabelle)) {
            if (f.name == name)
                return f;
        }
        return {};
    }
};

// The order is free, as the test sorts a copy. The list has to be complete: a table added to the
// base schema needs an entry here too.
const QStringList BasisTabellen = {
    u"t_Klasse"_s,    u"t_Schüler"_s,   u"t_Betrieb"_s,    u"t_Beruf"_s,          u"t_Gefehlt"_s,
    u"t_FehlGrund"_s, u"t_FeierTage"_s, u"t_Bundesland"_s, u"t_Event"_s,          u"t_Log"_s,
    u"t_Profile"_s,   u"t_Passwort"_s,  u"t_Textblock"_s,  u"t_DruckProtokoll"_s,
};

} // namespace

// Qt Test calls the private slots in the order of their declaration. It treats initTestCase and
// the slots ending in _data specially and does not count them as tests of their own.
class SchemaTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this slot once before all others, so the alphabet is ready before a database is
    // created or a text encoded.
    void initTestCase() { Kodierung::AlphabetAufbauen(); }

    // Compares the whole list, so an additional table fails just like a missing one. The checks
    // after it name fields that must not exist at this stage; the record tests in
    // tst_stammsatz.cpp, for instance, already work with Periode in t_Klasse.
    void basisTabellenOhneErweiterungen()
    {
        BasisDatenbank b;
        QStringList tabellen = b.db.tabellen();
        // A copy, because BasisTabellen is const and sort() works in place. Both lists are sorted
        // since the order in which the database names its tables does not matter here.
        QStringList erwartet = BasisTabellen;
        tabellen.sort();
        erwartet.sort();
        QCOMPARE(tabellen, erwartet);
        QVERIFY(FaxFeldFehlt(b.db));
        QVERIFY(!b.feldNamen(u"t_Klasse"_s).contains(u"Periode"_s));
        QVERIFY(!b.feldNamen(u"t_Schüler"_s).contains(u"Religion"_s));
        QVERIFY(!b.feldNamen(u"t_Betrieb"_s).contains(u"BerufsID"_s));
    }

    // Positions matter: the change log restores values by position, the helpers read ID
    // and name from positions 0 and 1.
    void feldReihenfolge_data()
    {
        // QFETCH finds the columns by these names and types. A mismatch shows up only at run time,
        // not when compiling.
        QTest::addColumn<QString>("tabelle");
        QTest::addColumn<QStringList>("felder");
        // Each list holds all fields of its table, so a field added, removed or moved in the
        // schema needs the same change here. Beruf, Bundesland, Textblock and DruckProtokoll have
        // no row in this test.
        QTest::newRow("Klasse") << u"t_Klasse"_s
                                << QStringList{u"ID"_s,
                                               u"Name"_s,
                                               u"MO"_s,
                                               u"DI"_s,
                                               u"MI"_s,
                                               u"DO"_s,
                                               u"FR"_s,
                                               u"SA"_s,
                                               u"ErsterSchultag"_s,
                                               u"LetzterSchultag"_s};
        // The contact fields stand before the address here but after it in t_Betrieb: eMail is at
        // position 12 in this table and at 7 in the other. A position from one table must not be
        // used for the other.
        QTest::newRow("Schüler") << u"t_Schüler"_s
                                 << QStringList{u"ID"_s,       u"Name"_s,      u"Vorname"_s,
                                                u"MW"_s,       u"KlassenID"_s, u"BetriebsID"_s,
                                                u"BerufsID"_s, u"Picture"_s,   u"Geburtsdatum"_s,
                                                u"SortKey"_s,  u"DatumVon"_s,  u"DatumBis"_s,
                                                u"eMail"_s,    u"Handy"_s,     u"Telefon"_s,
                                                u"Strasse"_s,  u"PLZ"_s,       u"Ort"_s};
        QTest::newRow("Betrieb") << u"t_Betrieb"_s << QStringList{u"ID"_s,    u"Name"_s,  u"Strasse"_s,
                                                                  u"PLZ"_s,   u"Ort"_s,   u"Telefon"_s,
                                                                  u"Handy"_s, u"eMail"_s, u"Ausbilder"_s};
        // The Anf fields take positions 4 to 9 and the End fields 10 to 15 in the same order, so
        // each End field lies six after its counterpart: AnfText is 8, EndText 14.
        QTest::newRow("Gefehlt") << u"t_Gefehlt"_s
                                 << QStringList{u"ID"_s,
                                                u"SchülerID"_s,
                                                u"Datum"_s,
                                                u"Gefehlt"_s,
                                                u"AnfAnzahl"_s,
                                                u"AnfStd"_s,
                                                u"AnfEntschuldigt"_s,
                                                u"AnfDatumEntschuldigtAm"_s,
                                                u"AnfText"_s,
                                                u"AnfFehlGrundID"_s,
                                                u"EndAnzahl"_s,
                                                u"EndStd"_s,
                                                u"EndEntschuldigt"_s,
                                                u"EndDatumEntschuldigtAm"_s,
                                                u"EndText"_s,
                                                u"EndFehlGrundID"_s};
        QTest::newRow("FehlGrund") << u"t_FehlGrund"_s
                                   << QStringList{u"ID"_s, u"Name"_s, u"KZ"_s, u"Bemerkung"_s,
                                                  u"Entschuldigt"_s};
        QTest::newRow("FeierTage") << u"t_FeierTage"_s
                                   << QStringList{u"ID"_s,     u"Name"_s,    u"Staat"_s,   u"BundesLand"_s,
                                                  u"Abjahr"_s, u"BisJahr"_s, u"Wertung"_s, u"Berechnung"_s};
        // Std comes before Anzahl here, the reverse of t_Gefehlt.
        QTest::newRow("Event") << u"t_Event"_s
                               << QStringList{u"ID"_s,       u"Name"_s,     u"KlassenID"_s, u"DatumVon"_s,
                                              u"DatumBis"_s, u"Text"_s,     u"AnfStd"_s,    u"AnfAnzahl"_s,
                                              u"EndStd"_s,   u"EndAnzahl"_s};
        // Not every table has a name at position 1: here it is LFD, in t_Gefehlt SchülerID and in
        // t_Passwort the field Passwort. Code that reads the name by position cannot be used for
        // these three.
        QTest::newRow("Log") << u"t_Log"_s << QStringList{u"ID"_s,  u"LFD"_s,  u"KZ"_s,       u"Tabelle"_s,
                                                          u"tID"_s, u"Text"_s, u"TimeStamp"_s};
        QTest::newRow("Profile") << u"t_Profile"_s << QStringList{u"ID"_s, u"Name"_s, u"LFD"_s, u"Wert"_s};
        QTest::newRow("Passwort")
            << u"t_Passwort"_s
            << QStringList{u"ID"_s,     u"Passwort"_s, u"MW"_s,  u"BesitzerName"_s, u"BesitzerVorname"_s,
                           u"Schule"_s, u"Strasse"_s,  u"PLZ"_s, u"Ort"_s};
    }

    // Compares both names and order. Two swapped fields fail even if none is missing.
    void feldReihenfolge()
    {
        QFETCH(QString, tabelle);
        QFETCH(QStringList, felder);
        BasisDatenbank b;
        QCOMPARE(b.feldNamen(tabelle), felder);
    }

    // Exactly the short texts of the data are encoded; the program's own tables never are.
    void kodierteFelder_data()
    {
        // All fourteen tables of BasisTabellen have a row. An empty list is a real expectation
        // too: it fails as soon as one field of that table is encoded.
        QTest::addColumn<QString>("tabelle");
        QTest::addColumn<QStringList>("kodiert");
        QTest::newRow("Klasse") << u"t_Klasse"_s << QStringList{u"Name"_s};
        QTest::newRow("Schüler") << u"t_Schüler"_s
                                 << QStringList{u"Name"_s,    u"Vorname"_s, u"eMail"_s, u"Handy"_s,
                                                u"Telefon"_s, u"Strasse"_s, u"PLZ"_s,   u"Ort"_s};
        // PLZ is encoded in t_Schüler but not here, and Ausbilder is not encoded either. Code that
        // writes or compares a PLZ by SQL must therefore treat the two tables differently.
        QTest::newRow("Betrieb") << u"t_Betrieb"_s << QStringList{u"Name"_s,    u"Strasse"_s, u"Ort"_s,
                                                                  u"Telefon"_s, u"Handy"_s,   u"eMail"_s};
        QTest::newRow("Beruf") << u"t_Beruf"_s << QStringList{u"Name"_s};
        QTest::newRow("Gefehlt") << u"t_Gefehlt"_s << QStringList{};
        QTest::newRow("FehlGrund") << u"t_FehlGrund"_s << QStringList{u"Name"_s};
        QTest::newRow("FeierTage") << u"t_FeierTage"_s
                                   << QStringList{u"Name"_s, u"BundesLand"_s, u"Berechnung"_s};
        QTest::newRow("Bundesland") << u"t_Bundesland"_s << QStringList{u"Name"_s};
        QTest::newRow("Event") << u"t_Event"_s << QStringList{u"Name"_s};
        QTest::newRow("Log") << u"t_Log"_s << QStringList{};
        QTest::newRow("Profile") << u"t_Profile"_s << QStringList{};
        QTest::newRow("Passwort") << u"t_Passwort"_s << QStringList{};
        QTest::newRow("Textblock") << u"t_Textblock"_s << QStringList{u"Name"_s};
        QTest::newRow("DruckProtokoll") << u"t_DruckProtokoll"_s << QStringList{u"Name"_s};
    }

    void kodierteFelder()
    {
        QFETCH(QString, tabelle);
        QFETCH(QStringList, kodiert);
        BasisDatenbank b;
        QCOMPARE(b.kodierteFelder(tabelle), kodiert);
    }

    // Types the program decides on at run time: numbers with fractions, the 16-bit kind of
    // the log, sizes the editors rely on.
    void feldTypen_data()
    {
        QTest::addColumn<QString>("tabelle");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<FeldTyp>("typ");
        QTest::addColumn<int>("groesse");
        // The size defaults to 0 and counts for text fields only, because feldTypen does not
        // compare it for other types.
        const auto zeile = [](const char* name, const QString& t, const QString& f, FeldTyp typ, int g = 0) {
            QTest::newRow(name) << t << f << typ << g;
        };
        zeile("Schüler.ID", u"t_Schüler"_s, u"ID"_s, FeldTyp::Long);
        zeile("Schüler.MW", u"t_Schüler"_s, u"MW"_s, FeldTyp::Text, 1);
        zeile("Schüler.Picture", u"t_Schüler"_s, u"Picture"_s, FeldTyp::Text, 255);
        zeile("Schüler.SortKey", u"t_Schüler"_s, u"SortKey"_s, FeldTyp::Text, 20);
        zeile("Schüler.Geburtsdatum", u"t_Schüler"_s, u"Geburtsdatum"_s, FeldTyp::Datum);
        zeile("Betrieb.PLZ", u"t_Betrieb"_s, u"PLZ"_s, FeldTyp::Text, 10);
        zeile("Betrieb.Ausbilder", u"t_Betrieb"_s, u"Ausbilder"_s, FeldTyp::Text, 100);
        zeile("Klasse.MO", u"t_Klasse"_s, u"MO"_s, FeldTyp::Long);
        // AnfAnzahl can hold fractions, whereas AnfStd in the next row is a whole number. Wertung
        // in t_FeierTage has fractions too, but as Single.
        zeile("Gefehlt.AnfAnzahl", u"t_Gefehlt"_s, u"AnfAnzahl"_s, FeldTyp::Double);
        zeile("Gefehlt.AnfStd", u"t_Gefehlt"_s, u"AnfStd"_s, FeldTyp::Long);
        zeile("Gefehlt.EndText", u"t_Gefehlt"_s, u"EndText"_s, FeldTyp::Text, 255);
        zeile("Event.EndAnzahl", u"t_Event"_s, u"EndAnzahl"_s, FeldTyp::Double);
        zeile("FehlGrund.KZ", u"t_FehlGrund"_s, u"KZ"_s, FeldTyp::Text, 5);
        zeile("FehlGrund.Entschuldigt", u"t_FehlGrund"_s, u"Entschuldigt"_s, FeldTyp::Long);
        zeile("FeierTage.Wertung", u"t_FeierTage"_s, u"Wertung"_s, FeldTyp::Single);
        // The same field name has another type in t_FehlGrund, where KZ is a text of size 5.
        zeile("Log.KZ", u"t_Log"_s, u"KZ"_s, FeldTyp::Integer);
        zeile("Log.TimeStamp", u"t_Log"_s, u"TimeStamp"_s, FeldTyp::Datum);
        zeile("Profile.Wert", u"t_Profile"_s, u"Wert"_s, FeldTyp::Text, 255);
        zeile("Passwort.Passwort", u"t_Passwort"_s, u"Passwort"_s, FeldTyp::Text, 40);
        zeile("Textblock.Text", u"t_Textblock"_s, u"Text"_s, FeldTyp::Memo);
        zeile("DruckProtokoll.Datum", u"t_DruckProtokoll"_s, u"Datum"_s, FeldTyp::Datum);
    }

    void feldTypen()
    {
        QFETCH(QString, tabelle);
        QFETCH(QString, feld);
        QFETCH(FeldTyp, typ);
        QFETCH(int, groesse);
        BasisDatenbank b;
        const FeldInfo info = b.feld(tabelle, feld);
        // Checked first, because feld() returns a default FeldInfo for an unknown field. Without
        // this line, a misspelled row would be judged by the default type.
        QCOMPARE(info.name, feld);
        QCOMPARE(info.typ, typ);
        if (typ == FeldTyp::Text)
            QCOMPARE(info.groesse, groesse);
    }

    void bundeslaender()
    {
        BasisDatenbank b;
        Datensatz satz = b.db.oeffnen(u"SELECT * FROM t_Bundesland ORDER BY ID"_s);
        QStringList namen;
        // The IDs have to run from 1 without gaps. The counter moves on together with the record,
        // so a missing ID 5 would show as 6 against an expected 5.
        int erwarteteID = 1;
        for (; !satz.eof(); satz.moveNext(), ++erwarteteID) {
            QCOMPARE(satz.wert(u"ID"_s).toInt(), erwarteteID);
            namen.append(b.db.FeldLesen(satz, u"Name"_s));
        }
        // Also catches an empty table, for which the loop and its ID check never run. The list
        // counts from 0, so index 9 is the state with ID 10.
        QCOMPARE(namen.size(), 16);
        QCOMPARE(namen.first(), u"Baden-Württemberg"_s);
        QCOMPARE(namen.at(9), u"Nordrhein-Westfalen"_s);
        QCOMPARE(namen.last(), u"Thüringen"_s);
        // The chosen state is looked up by its stored name.
        QCOMPARE(b.db.wert(u"SELECT ID FROM t_Bundesland WHERE Name = ?"_s, {b.db.FeldKodieren(u"Bayern"_s)})
                     .toInt(),
                 2);
    }

    void fehlGruende()
    {
        BasisDatenbank b;
        Datensatz satz = b.db.oeffnen(u"SELECT * FROM t_FehlGrund ORDER BY ID"_s);
        QCOMPARE(satz.recordCount(), 6);
        QStringList kennzeichen;
        QList<int> entschuldigt;
        for (; !satz.eof(); satz.moveNext()) {
            // FeldLesen serves both kinds of field: Name is encoded in this table, KZ and
            // Bemerkung are not. That is also why the query below can compare KZ with a plain 'U'.
            kennzeichen.append(b.db.FeldLesen(satz, u"KZ"_s));
            entschuldigt.append(satz.wert(u"Entschuldigt"_s).toInt());
            QVERIFY(!b.db.FeldLesen(satz, u"Name"_s).isEmpty());
            QVERIFY(!b.db.FeldLesen(satz, u"Bemerkung"_s).isEmpty());
        }
        // Both lists follow the order of the IDs and belong together by position: the fourth
        // entries, U and 0, are the reason with ID 4, the fifth, V and 0, the one with ID 5.
        QCOMPARE(kennzeichen, (QStringList{u"A"_s, u"B"_s, u"E"_s, u"U"_s, u"V"_s, u"K"_s}));
        QCOMPARE(entschuldigt, (QList<int>{1, 1, 1, 0, 0, 1}));
        // The listing finds the unexcused reason by its code.
        QCOMPARE(b.db.wert(u"SELECT ID FROM t_FehlGrund WHERE KZ = 'U'"_s).toInt(), 4);
        // Takes the table name without the t_ that SQL and felder() need.
        QCOMPARE(b.db.BezeichnungLesen(u"FehlGrund"_s, 5), u"Verspätung"_s);
    }

    // The description of a reference field is the name of the table it points to, without t_. The
    // last line makes sure that an ordinary field has none.
    void feldBeschreibungen()
    {
        BasisDatenbank b;
        QCOMPARE(b.feld(u"t_Schüler"_s, u"KlassenID"_s).beschreibung, u"Klasse"_s);
        QCOMPARE(b.feld(u"t_Schüler"_s, u"BetriebsID"_s).beschreibung, u"Betrieb"_s);
        QCOMPARE(b.feld(u"t_Schüler"_s, u"BerufsID"_s).beschreibung, u"Beruf"_s);
        QCOMPARE(b.feld(u"t_Schüler"_s, u"Name"_s).beschreibung, QString());
    }

    // The reference data are stored as they read, without the padding of earlier versions.
    void referenzDatenWieGeschrieben()
    {
        BasisDatenbank b;
        // Read with wert() instead of FeldLesen, so that padding in the stored text would show.
        // Name is an encoded field, yet its stored form is expected to equal the plain text here.
        QCOMPARE(b.db.wert(u"SELECT Name FROM t_Bundesland WHERE ID = 16"_s).toString(), u"Thüringen"_s);
        QCOMPARE(b.db.BezeichnungLesen(u"FehlGrund"_s, 4), u"unentschuldigt"_s);
        QCOMPARE(b.db.wert(u"SELECT KZ FROM t_FehlGrund WHERE ID = 4"_s).toString(), u"U"_s);
    }

    // All or nothing: a database that already holds one of the tables keeps only that one.
    void scheitertOhneReste()
    {
        // Does not use BasisDatenbank, whose constructor would already have created the schema.
        QTemporaryDir ordner;
        Datenbank db;
        db.dateiOeffnen(ordner.filePath(Datenbank::DateiName), true);
        // Has only an ID, which makes it recognisable as a table the schema did not create, and
        // its name collides with one the schema needs.
        db.execute(u"CREATE TABLE t_Event (ID LONG)"_s);
        QVERIFY_THROWS_EXCEPTION(DatenbankFehler, BasisSchemaAnlegen(db));
        // An exact comparison: tables created before the collision must be gone again, and t_Event
        // must have survived.
        QCOMPARE(db.tabellen(), QStringList{u"t_Event"_s});
        // Checked separately, since a description left behind for a table that is gone would not
        // show in tabellen().
        QCOMPARE(db.feldBeschreibung(u"t_Schüler"_s, u"KlassenID"_s), QString());
    }
};
// The class has Q_OBJECT in a .cpp file, so the moc file has to be included below, after the class
// definition. Without it the program does not link.
PULTINO_TEST(SchemaTest)
#include "tst_schema.moc"
