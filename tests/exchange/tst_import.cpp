/*
 * Imports CSV bytes into test databases and checks what is stored, logged and reported. Bytes are
 * decoded and split, ImportZeilenAufbauen gives each table field a column or a fixed value, and
 * Import::ausfuehren writes the records and returns the counts and adapted values. Further tests
 * look at single steps: the preset rows, the conversion of dates and numbers, the number of
 * prepared statements and the rollback after an error. The last two drive the form. Each test
 * builds its own TestProgramm, so no data passes between them.
 */
#include "austauschdaten.h"
#include "domain/import.h"
#include "domain/zuordnung.h"
#include "exchange/frmimport.h"
#include "store/protokoll.h"
#include "store/sql.h"
#include "testregistry.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Austausch;

namespace {

// Imports a file's text into a table as the form would with the given mapping.
ImportErgebnis Importieren(TestProgramm& t, const QString& tabelle, const QByteArray& inhalt,
                           const QStringList& zuordnung = {})
{
    const CsvDatei datei = CsvLesen(CsvText(inhalt));
    // The rows are built from the same datei that ausfuehren reads below, because they hold column
    // positions that fit that file's header alone.
    Import import(t.programm, tabelle, ImportZeilenAufbauen(t.db(), tabelle, datei, zuordnung));
    return import.ausfuehren(datei);
}

// Returns a reference into the list, so the list has to outlive the result; a temporary list must
// not be passed in.
const ImportZeile& Zeile(const QList<ImportZeile>& zeilen, const QString& titel)
{
    for (const ImportZeile& zeile : zeilen) {
        if (zeile.titel == titel)
            return zeile;
    }
    // qFatal ends the program, so no value has to be returned after it.
    qFatal("row %s missing", qPrintable(titel));
}

} // namespace

class TestImport : public QObject
{
    Q_OBJECT

private slots:
    void init() { Kodierung::AlphabetAufbauen(); }

    void schuelerNeuDannAktualisiert()
    {
        TestProgramm t;
        t.einrichten();
        Importieren(t, u"Schüler"_s, "Name;Vorname;Klasse;Ort\r\nMeyer;Anna;10a;Bonn\r\n");
        QCOMPARE(SchuelerListe(t.db()), QStringList{u"Meyer, Anna | 10a | Bonn"_s});
        QCOMPARE(Anzahl(t.db(), u"Klasse"_s), 1);
        QCOMPARE(t.letzterLog().first, int(Protokoll::Neu));

        // Name, first name and class are as before and the place differs. The student has to be
        // found again and changed, not added a second time.
        Importieren(t, u"Schüler"_s, "Name;Vorname;Klasse;Ort\r\nMeyer;Anna;10a;Köln\r\n");
        QCOMPARE(SchuelerListe(t.db()), QStringList{u"Meyer, Anna | 10a | Köln"_s});
        QCOMPARE(Anzahl(t.db(), u"Klasse"_s), 1);
        QCOMPARE(t.letzterLog(), qMakePair(int(Protokoll::Aenderung), 1));
        // The class lists its members through the link table, once each.
        QCOMPARE(t.db()
                     .wert(u"SELECT COUNT(*) FROM t_KlasseSchüler, t_Schüler "
                           "WHERE t_KlasseSchüler.SchülerID = t_Schüler.ID "
                           "AND t_KlasseSchüler.KlassenID = t_Schüler.KlassenID"_s)
                     .toInt(),
                 1);
    }

    void felderOhneSpalteUndKurzeZeilen()
    {
        TestProgramm t;
        t.einrichten();
        // The first row ends before the class column, and the second has the column but leaves the
        // name empty. Both kinds of gap have to lead to the same placeholder.
        Importieren(t, u"Schüler"_s, "Name;Vorname;Klasse\n\"Meyer\";\"Anna\"\n;Tom;10a\n");
        // The missing class becomes the class "-"; a missing name "-".
        QCOMPARE(SchuelerListe(t.db()), (QStringList{u"Meyer, Anna | - | -"_s, u"-, Tom | 10a | -"_s}));
        Datensatz satz = t.db().oeffnen(u"SELECT * FROM t_Schüler WHERE ID = 1"_s);
        // Fields without a column in the file are filled as well: a text becomes "-" and a date
        // the empty date.
        QCOMPARE(satz.wert(u"SortKey"_s).toString(), u"-"_s);
        QCOMPARE(satz.wert(u"Geburtsdatum"_s).toDateTime().date(), DatumNull());
        QCOMPARE(satz.wert(u"BerufsID"_s).toInt(), t.db().wert(u"SELECT ID FROM t_Beruf"_s).toInt());
    }

    void leererVornameFindetDenSchuelerWieder()
    {
        TestProgramm t;
        t.einrichten();
        Importieren(t, u"Schüler"_s, "Name;Vorname\nMeyer;\n");
        // The empty first name was stored as "-". The search has to use that stored form too, or
        // this second run would add another Meyer.
        Importieren(t, u"Schüler"_s, "Name;Vorname\nMeyer;\n");
        QCOMPARE(SchuelerListe(t.db()), QStringList{u"Meyer, - | - | -"_s});
    }

    void zeilenVorbelegen()
    {
        TestProgramm t;
        // The empty third caption still takes up a position, which puts Wohnort at 3 and Ort at 4.
        const CsvDatei datei = CsvLesen(u"NAME;Vorname;;Wohnort;Ort\nx"_s);
        const QList<ImportZeile> ohne = ImportZeilenAufbauen(t.db(), u"Schüler"_s, datei, {});
        // The caption NAME matches the field Name, so upper and lower case make no difference.
        QCOMPARE(Zeile(ohne, u"Name"_s).spalte, 0);
        QCOMPARE(Zeile(ohne, u"Ort"_s).spalte, 4);
        // A column of -1 means that the field is not read from the file and takes its festwert
        // instead.
        QCOMPARE(Zeile(ohne, u"Klasse"_s).spalte, -1);
        // Class, company and profession take names, so they start with the empty name "-".
        QCOMPARE(Zeile(ohne, u"Klasse"_s).festwert, u"-"_s);
        QCOMPARE(Zeile(ohne, u"Geburtsdatum"_s).festwert, u"30.12.1899"_s);
        QCOMPARE(Zeile(ohne, u"SortKey"_s).festwert, u"-"_s);
        const QList<ImportZeile> klasse = ImportZeilenAufbauen(t.db(), u"Klasse"_s, datei, {});
        QCOMPARE(Zeile(klasse, u"MO"_s).festwert, u"0"_s);

        // The first entry sends Name to the column Vorname, although the file has a caption NAME.
        // That the result is column 1 and not 0 shows that the mapping wins over equal captions.
        const QStringList zuordnung = {u"Name=vorname"_s, u"Ort='Bonn'"_s, u"Strasse=Wohnort"_s};
        const QList<ImportZeile> mit = ImportZeilenAufbauen(t.db(), u"Schüler"_s, datei, zuordnung);
        QCOMPARE(Zeile(mit, u"Name"_s).spalte, 1);
        // The file does have a column Ort, but the fixed value in the mapping replaces it.
        QCOMPARE(Zeile(mit, u"Ort"_s).spalte, -1);
        QCOMPARE(Zeile(mit, u"Ort"_s).festwert, u"Bonn"_s);
        QCOMPARE(Zeile(mit, u"Strasse"_s).spalte, 3);
        // With a mapping, a field it does not name stays on the fixed value despite a header "Vorname".
        QCOMPARE(Zeile(mit, u"Vorname"_s).spalte, -1);
    }

    void zuordnungMitFestemWert()
    {
        TestProgramm t;
        t.einrichten();
        // Small and capital letters differ from the table on the left and from the file on the
        // right, and both have to match all the same. The fixed Bonn wins over Köln in the file.
        const QStringList zuordnung = ZuordnungAusText(u"name = NACHNAME\nVorname=Rufname\nOrt = 'Bonn'"_s);
        Importieren(t, u"Schüler"_s, "Nachname;Rufname;Ort\nMeyer;Anna;Köln\n", zuordnung);
        QCOMPARE(SchuelerListe(t.db()), QStringList{u"Meyer, Anna | - | Bonn"_s});
    }

    void utf8UndAnsiGebenDieselbenSchueler()
    {
        TestProgramm mitBom;
        mitBom.einrichten();
        // The mark in front must not stick to the first caption, or the column Name would not be
        // found and the names would be lost.
        Importieren(mitBom, u"Schüler"_s, "\xEF\xBB\xBF" + DateiInhalt(Testdatei(u"calc_utf8.csv"_s)));
        TestProgramm ansi;
        ansi.einrichten();
        Importieren(ansi, u"Schüler"_s, DateiInhalt(Testdatei(u"calc_cp1252.csv"_s)));
        const QStringList erwartet = {u"Meyer, Anna | 10a | Köln; Süd"_s,
                                      u"Özdemir, Jürgen | 10b | Düsseldorf"_s};
        QCOMPARE(SchuelerListe(mitBom.db()), erwartet);
        QCOMPARE(SchuelerListe(ansi.db()), erwartet);
    }

    // The import prepares each kind of statement once: twice the students need no more
    // statements, whatever classes, companies and professions they bring.
    void anweisungenEinmalVorbereitet()
    {
        // Runs one import in a fresh database and returns the number of new students together with
        // the number of statements prepared for it.
        const auto vorbereitet = [](int schueler) {
            QByteArray csv = "Name;Vorname;Klasse;Betrieb;Beruf;Geburtsdatum;Ort\n";
            // The remainders repeat, so there are 7 classes, 11 companies and 5 professions, all
            // of which occur within the first 100 rows. Student 37, for example, gets K2, Betrieb
            // 4 and Beruf 2. A second hundred adds students but no new names of the other kinds.
            for (int i = 0; i < schueler; ++i)
                csv += QStringLiteral("Name%1;Vorname%1;K%2;Betrieb %3;Beruf %4;1.2.2005;Ort %1\n")
                           .arg(i)
                           .arg(i % 7)
                           .arg(i % 11)
                           .arg(i % 5)
                           .toUtf8();
            TestProgramm t;
            t.einrichten();
            // Read after the setup, so statements prepared by einrichten are not counted.
            const qint64 vorher = t.db().vorbereiteteAnweisungen();
            // The import has to finish before the counter is read again, which is why its result
            // is kept in a variable first.
            const int neu = Importieren(t, u"Schüler"_s, csv).neu;
            return std::pair{neu, t.db().vorbereiteteAnweisungen() - vorher};
        };
        const auto [hundert, anweisungen] = vorbereitet(100);
        QCOMPARE(hundert, 100);
        // Twice the rows have to give exactly the same number of statements; one statement
        // prepared per row would already make a difference of 100.
        QCOMPARE(vorbereitet(200), std::pair(200, anweisungen));
        // The comparison above would also hold for a high constant number, so this sets an upper
        // limit.
        QVERIFY2(anweisungen < 60, qPrintable(QString::number(anweisungen)));
    }

    // Names keep every letter, and a company's full legal name fits; only a value longer
    // than its field is cut, and reported.
    void namenBleibenWieSieSind()
    {
        TestProgramm t;
        t.einrichten();
        const QString betrieb =
            u"Bäckerei und Konditorei Hansen Gesellschaft mit beschränkter Haftung & Co. KG"_s;
        // This text is longer than the 100 characters that the place field takes.
        const QString lang = u"Gesellschaft für Berufsbildung und Qualifizierung im Handwerk, Abteilung "
                             u"Ausbildungsverbund Nord, Standort Hafenstraße"_s;
        const ImportErgebnis ergebnis =
            Importieren(t, u"Schüler"_s,
                        (u"Name;Vorname;Klasse;Ort;Betrieb\nŞahin;Łucja;10ć;O'Neil;"_s + betrieb +
                         u"\nYılmaz;Anna;10ć;"_s + lang + u";"_s + betrieb + u'\n')
                            .toUtf8());
        QCOMPARE(SchuelerListe(t.db()), (QStringList{u"Şahin, Łucja | 10ć | O'Neil"_s,
                                                     u"Yılmaz, Anna | 10ć | "_s + lang.left(100)}));
        // Both rows name the same company. If its name were cut when stored but searched for in
        // full, the second row would not find it and would create another one.
        QCOMPARE(t.db().wert(u"SELECT COUNT(DISTINCT BetriebsID) FROM t_Schüler"_s).toInt(), 1);
        const Datensatz firma =
            t.db().oeffnen(u"SELECT * FROM t_Betrieb WHERE ID = (SELECT MAX(BetriebsID) FROM t_Schüler)"_s);
        QCOMPARE(t.db().FeldLesen(firma, u"Name"_s), betrieb);
        QCOMPARE(ergebnis.angepasst, QStringList{u"Zeile 3, Ort: "_s + lang + u" → "_s + lang.left(100)});
    }

    // The result counts new, updated and skipped rows and names every value not stored as it
    // stood by its line in the file; a date that cannot be read stays empty.
    void berichtZaehltUndNenntWerte()
    {
        TestProgramm t;
        t.einrichten();
        const ImportErgebnis ergebnis =
            Importieren(t, u"Schüler"_s,
                        "Name;Vorname;Geburtsdatum\nMeyer;Anna;03.05.90\n;;\nSchulz;Tom;31.02.1990\n"
                        "\"Lang\nName\";Eva;1.1.01\nMeyer;Anna;2.2.02\n");
        // Meyer, Schulz and the name with a line break are new, the last row finds Meyer again,
        // and the row of separators is skipped but counted.
        QCOMPARE(ergebnis.neu, 3);
        QCOMPARE(ergebnis.aktualisiert, 1);
        QCOMPARE(ergebnis.leereZeilen, 1);
        QCOMPARE(ergebnis.angepasst,
                 QStringList{u"Zeile 4, Geburtsdatum: „31.02.1990“ ist kein Datum und bleibt leer"_s});
        const auto geburtstag = [&](const QString& name) {
            return t.db()
                .wert(u"SELECT Geburtsdatum FROM t_Schüler WHERE Name = ?"_s, {name})
                .toDateTime()
                .date();
        };
        // The later row for Meyer replaces 03.05.90, so the last value in the file wins.
        QCOMPARE(geburtstag(u"Meyer"_s), QDate(2002, 2, 2));
        QCOMPARE(geburtstag(u"Schulz"_s), DatumNull());
        QCOMPARE(geburtstag(u"Lang\nName"_s), QDate(2001, 1, 1));
    }

    void stammdatenNachNamen()
    {
        TestProgramm t;
        t.einrichten();
        Importieren(t, u"Betrieb"_s, "Name;PLZ;Ort;Ausbilder\nWerft Nord;24103;Kiel;\nO'Neil;1;x;y\n");
        Importieren(t, u"Betrieb"_s, "Name;Ort\nWerft Nord;Lübeck\n");
        // A company is recognised by its name alone: the second import changes Werft Nord although
        // the place is different.
        QCOMPARE(Anzahl(t.db(), u"Betrieb"_s), 2);
        Datensatz satz = t.db().oeffnen(u"SELECT * FROM t_Betrieb ORDER BY ID"_s);
        QCOMPARE(t.db().FeldLesen(satz, u"Ort"_s), u"Lübeck"_s);
        // The second file has no column PLZ. The field then takes its fixed value "-", which
        // overwrites the stored 24103; an update does not keep the old value of a missing column.
        QCOMPARE(t.db().FeldLesen(satz, u"PLZ"_s), u"-"_s);
        satz.moveNext();
        QCOMPARE(t.db().FeldLesen(satz, u"Name"_s), u"O'Neil"_s);
    }

    void fehlerLaesstDatenUnveraendert()
    {
        TestProgramm t;
        t.einrichten();
        // Counted beforehand, so entries that exist after the setup do not disturb the comparison
        // at the end.
        const int logVorher = Anzahl(t.db(), u"Log"_s);
        // Lets the first student in and stops the second, so the error strikes when part of the
        // import is already written.
        t.db().execute(u"CREATE TRIGGER stopp BEFORE INSERT ON t_Schüler WHEN NEW.ID = 2 "
                       u"BEGIN SELECT RAISE(ABORT, 'Datenträger voll'); END"_s);
        QVERIFY_THROWS_EXCEPTION(DatenbankFehler,
                                 Importieren(t, u"Schüler"_s, "Name;Vorname;Klasse\nA;a;1a\nB;b;1b\n"));
        // The first student and the classes have to be gone too: the import is stored completely
        // or not at all, its log entries included.
        QCOMPARE(Anzahl(t.db(), u"Schüler"_s), 0);
        QCOMPARE(Anzahl(t.db(), u"Klasse"_s), 0);
        QCOMPARE(Anzahl(t.db(), u"Log"_s), logVorher);
    }

    // Two-digit years up to this year's (2026) are 20yy, later ones 19yy.
    void wertUmwandlung_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<bool>("zahl");
        const QDate mai08(2008, 5, 3);
        QTest::newRow("deutsches Datum") << u"3.5.2008"_s << mai08 << false;
        QTest::newRow("gespeichertes Datum") << u"2008-05-03 00:00:00"_s << mai08 << false;
        QTest::newRow("ISO ohne Zeit") << u"2008-05-03"_s << mai08 << false;
        QTest::newRow("mit Uhrzeit") << u"03.05.2008 9:30"_s << mai08 << false;
        // Has the form of a date, but there is no such day. An invalid QDate in this table means
        // that no date is expected.
        QTest::newRow("kein Tag") << u"31.2.2008"_s << QDate() << false;
        QTest::newRow("zweistelliges Jahr") << u"3.5.08"_s << mai08 << false;
        QTest::newRow("zweistellig, früheres Jahrhundert") << u"03.05.90"_s << QDate(1990, 5, 3) << false;
        QTest::newRow("zweistellig, dieses Jahr") << u"1.1.26"_s << QDate(2026, 1, 1) << false;
        QTest::newRow("zweistellig, nächstes Jahr") << u"1.1.27"_s << QDate(1927, 1, 1) << false;
        QTest::newRow("dreistelliges Jahr") << u"3.5.208"_s << QDate() << false;
        QTest::newRow("Komma") << u"1,5"_s << QDate() << true;
        // Point and comma both work as decimal sign. With one point the text is a number and not
        // an unfinished date.
        QTest::newRow("Punkt") << u"1.5"_s << QDate() << true;
        QTest::newRow("Text") << u"x"_s << QDate() << false;
        QTest::newRow("leer") << u""_s << QDate() << false;
    }
    void wertUmwandlung()
    {
        QFETCH(QString, text);
        QFETCH(QDate, datum);
        QFETCH(bool, zahl);
        // The current year is passed in as 2026, so the rule for two-digit years gives the same
        // results whenever the test runs.
        const std::optional<QDateTime> gelesen = ImportDatum(text, 2026);
        QCOMPARE(gelesen.has_value(), datum.isValid());
        // An empty optional must not be dereferenced; the line above has already checked that a
        // date is missing exactly where it should be.
        if (gelesen)
            QCOMPARE(gelesen->date(), datum);
        QCOMPARE(ImportZahl(text).has_value(), zahl);
        if (zahl)
            QCOMPARE(*ImportZahl(text), 1.5);
    }

    void formularImportiert()
    {
        TestProgramm t;
        t.einrichten();
        const QString csv = Schreiben(t.ordner.filePath(u"ImportExport/liste.csv"_s),
                                      "Nachname;Vorname;;Wohnort\nMeyer;Anna;x;Bonn\n");
        // The mapping file has to exist before the form is built, because the form offers it by
        // its file name without the ending. The ending in capitals has to be recognised as well.
        Schreiben(t.ordner.filePath(u"ImportExport/Fremd.INI"_s),
                  "[Fremd]\nName=nachname\nOrt=Wohnort\nKlasse='10a'\n");
        frmImport form(t.programm);
        form.show();
        auto* fremd = kind<QComboBox>(&form, u"cmbFremdSystem"_s);
        QVERIFY(fremd->isVisible());
        QCOMPARE(fremd->itemText(1), u"Fremd"_s);
        QVERIFY(!kind<QPushButton>(&form, u"btnSave"_s)->isEnabled());
        // The mapping is chosen before the file, so the rows have to be preset with it as soon as
        // the file is read.
        fremd->setCurrentIndex(1);
        t.fragen.dateien = {csv};
        QTest::mouseClick(kind<QPushButton>(&form, u"btnSuchen"_s), Qt::LeftButton);
        QCOMPARE(kind<QLabel>(&form, u"Label1(1)"_s)->text(), u"Name"_s);
        QCOMPARE(kind<QComboBox>(&form, u"cmb1(1)"_s)->currentText(), u"Nachname"_s);
        QCOMPARE(kind<QComboBox>(&form, u"cmb1(1)"_s)->count(), 4); // "Freie Eingabe" and three headers
        // The file has a column Vorname, but the mapping does not name this field. It stays on
        // free entry, and its text box is shown, while the box of the mapped Name is hidden.
        QCOMPARE(kind<QComboBox>(&form, u"cmb1(2)"_s)->currentIndex(), 0);
        QVERIFY(kind<QLineEdit>(&form, u"Text1(2)"_s)->isVisible());
        QVERIFY(!kind<QLineEdit>(&form, u"Text1(1)"_s)->isVisible());
        // The fixed value of the mapping appears in the text box without its apostrophes and could
        // still be changed there.
        QCOMPARE(kind<QLineEdit>(&form, u"Text1(4)"_s)->text(), u"10a"_s);
        // This typed value is what is stored as the first name, since the field reads no column.
        kind<QLineEdit>(&form, u"Text1(2)"_s)->setText(u"Anna"_s);
        QApplication::processEvents();

        QVERIFY(kind<QPushButton>(&form, u"btnSave"_s)->isEnabled());
        QTest::mouseClick(kind<QPushButton>(&form, u"btnSave"_s), Qt::LeftButton);
        QCOMPARE(
            t.fragen.letzterText(),
            u"Daten wurden erfolgreich importiert!\n\nNeu: 1, aktualisiert: 0, übersprungene leere Zeilen: 0"_s);
        QCOMPARE(t.fragen.meldungen.last().titel, u"Import Daten"_s);
        QVERIFY(form.datenGeaendert());
        // The three sources come together here: Meyer and Bonn from mapped columns, Anna from the
        // text box and 10a from the mapping's fixed value.
        QCOMPARE(SchuelerListe(t.db()), QStringList{u"Meyer, Anna | 10a | Bonn"_s});
    }

    void abgebrochenerDateidialogAendertNichts()
    {
        TestProgramm t;
        frmImport form(t.programm);
        // An empty file name stands for a cancelled dialog.
        t.fragen.dateien = {QString()};
        QTest::mouseClick(kind<QPushButton>(&form, u"btnSuchen"_s), Qt::LeftButton);
        QVERIFY(!kind<QPushButton>(&form, u"btnSave"_s)->isEnabled());
        // No field rows may be built without a file, and the user gets no message about it either.
        QVERIFY(!form.findChild<QLabel*>(u"Label1(1)"_s));
        QVERIFY(t.fragen.meldungen.isEmpty());
        // The form is not shown in this test, so isVisible would be false in every case and prove
        // nothing. isVisibleTo asks whether the box would appear if the form were shown; with no
        // mapping file it has to stay hidden.
        QVERIFY(!kind<QComboBox>(&form, u"cmbFremdSystem"_s)->isVisibleTo(&form));
    }
};

PULTINO_TEST(TestImport)
#include "tst_import.moc"
