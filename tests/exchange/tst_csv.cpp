/*
 * Checks reading and writing of semicolon-separated text and the parsing of field mappings. Bytes
 * go through CsvText to become a string, and CsvLesen splits that string into a header and rows.
 * The export test runs the other way first, with CsvWert and CsvZeile, and then reads the result
 * back, so writer and reader have to agree. The slots share no state and can run in any order.
 */
#include "austauschdaten.h"
#include "domain/csv.h"
#include "domain/zuordnung.h"
#include "testregistry.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Qt Test runs the private slots as tests. A slot ending in _data is not a test itself but
// supplies the rows for the slot of the same name.
class TestCsv : public QObject
{
    Q_OBJECT

private slots:
    void felderLesen_data()
    {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<QStringList>("felder");
        QTest::newRow("getrimmt") << u" Meyer ;Anna;10a"_s << QStringList{u"Meyer"_s, u"Anna"_s, u"10a"_s};
        QTest::newRow("zitiert") << u"\"Meyer\";\"Anna\""_s << QStringList{u"Meyer"_s, u"Anna"_s};
        QTest::newRow("Semikolon in Anführungszeichen")
            << u"\"Köln; Süd\";x"_s << QStringList{u"Köln; Süd"_s, u"x"_s};
        // The outer pair of quotes goes and each doubled quote inside becomes one, which leaves
        // sagt "hallo".
        QTest::newRow("verdoppeltes Anführungszeichen")
            << u"\"sagt \"\"hallo\"\"\";x"_s << QStringList{u"sagt \"hallo\""_s, u"x"_s};
        QTest::newRow("Zeilenumbruch im Feld")
            << u"\"Zeile 1\nZeile 2\";x"_s << QStringList{u"Zeile 1\nZeile 2"_s, u"x"_s};
        // Quotes are special only at the start of a field; elsewhere they are characters.
        QTest::newRow("Anführungszeichen im Feld")
            << u"Bäckerei \"Zum Korn\";x"_s << QStringList{u"Bäckerei \"Zum Korn\""_s, u"x"_s};
        QTest::newRow("einzelnes Anführungszeichen am Ende")
            << u"Meyer\";Anna"_s << QStringList{u"Meyer\""_s, u"Anna"_s};
        // Without a closing quote the opening one counts as a plain character, so the semicolon
        // still separates and the rest of the file is not swallowed.
        QTest::newRow("nie geschlossenes Anführungszeichen")
            << u"\"Meyer;Anna"_s << QStringList{u"\"Meyer"_s, u"Anna"_s};
        // Only blanks and tabs are trimmed; a no-break space is part of the value.
        QTest::newRow("geschütztes Leerzeichen")
            << u"\u00a0Meyer\u00a0 ;\tAnna\t"_s << QStringList{u"\u00a0Meyer\u00a0"_s, u"Anna"_s};
        // Three separators make four fields; the empty one after the last separator is kept.
        QTest::newRow("leere Felder") << u";;x;"_s << QStringList{u""_s, u""_s, u"x"_s, u""_s};
    }
    void felderLesen()
    {
        QFETCH(QString, zeile);
        QFETCH(QStringList, felder);
        // The first line is taken as the header, so one is put in front. It has a single column,
        // which also shows that a longer row is not cut to the header's width.
        const CsvDatei datei = CsvLesen(u"Kopf\r\n"_s + zeile + u"\r\n"_s);
        QCOMPARE(datei.zeilen.size(), 1);
        QCOMPARE(datei.zeilen.first(), felder);
    }

    void kurzeZeileUndLeerzeilen()
    {
        // A row of separators only, as spreadsheets write an empty row, is no record either.
        const CsvDatei datei =
            CsvLesen(u"Name;Vorname;Klasse\n\nMeyer;Anna\r\n   \r;;;;;;\r\n ; \"\" ;\nSchulz;Tom;10b"_s);
        QCOMPARE(datei.zeilen.size(), 2);
        // The row for Meyer has two fields, so index 2 lies past its end and has to give an empty
        // string.
        QCOMPARE(CsvFeld(datei.zeilen.at(0), 2), QString());
        QCOMPARE(CsvFeld(datei.zeilen.at(1), 2), u"10b"_s);
    }

    // Columns keep their real position also after an empty header cell.
    void kopfMitLeererZelle()
    {
        const CsvDatei datei = CsvLesen(u"Name;;Vorname; \n Meyer;x;Anna;y"_s);
        QCOMPARE(datei.KopfSpalten(), (QStringList{u"Name"_s, u"Vorname"_s}));
        // Positions are indexes into a row, not into KopfSpalten. Vorname is second in that list
        // but at index 2 in the row; index 1 would fetch "x".
        QCOMPARE(datei.KopfPositionen(), (QList<int>{0, 2}));
        QCOMPARE(datei.Spalte(u"VORNAME"_s), 2);
        QCOMPARE(CsvFeld(datei.zeilen.first(), datei.Spalte(u"Vorname"_s)), u"Anna"_s);
        QCOMPARE(datei.Spalte(u"Klasse"_s), -1);
    }

    void zeichensatzErkennen()
    {
        const QString erwartet = u"Name;Ort\nÖzdemir;Köln €"_s;
        QCOMPARE(CsvText(erwartet.toUtf8()), erwartet);
        // The mark has to be gone from the result, or it would become part of the first header
        // name.
        QCOMPARE(CsvText("\xEF\xBB\xBF" + erwartet.toUtf8()), erwartet);
        // In Windows-1252 the Ö is the single byte D6, and followed by "z" that is not valid
        // UTF-8, so these bytes cannot pass as UTF-8.
        QCOMPARE(CsvText(Cp1252Bytes(erwartet)), erwartet);
    }

    // The files LibreOffice Calc wrote in both character sets read alike.
    void calcDateien()
    {
        const CsvDatei utf8 = CsvLesen(CsvText(DateiInhalt(Austausch::Testdatei(u"calc_utf8.csv"_s))));
        const CsvDatei ansi = CsvLesen(CsvText(DateiInhalt(Austausch::Testdatei(u"calc_cp1252.csv"_s))));
        QCOMPARE(utf8.kopf, (QStringList{u"Name"_s, u"Vorname"_s, u"Klasse"_s, u"Ort"_s, u"Bemerkung"_s}));
        QCOMPARE(utf8.zeilen.size(), 2);
        QCOMPARE(utf8.zeilen.at(0),
                 (QStringList{u"Meyer"_s, u"Anna"_s, u"10a"_s, u"Köln; Süd"_s, u"sagt \"hallo\""_s}));
        QCOMPARE(utf8.zeilen.at(1).at(1), u"Jürgen"_s);
        QCOMPARE(ansi.kopf, utf8.kopf);
        QCOMPARE(ansi.zeilen, utf8.zeilen);
    }

    void exportWertReistZurueck_data()
    {
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QString>("geschrieben");
        QTest::newRow("schlicht") << u"Meyer"_s << u"Meyer"_s;
        QTest::newRow("Semikolon") << u"Köln; Süd"_s << u"\"Köln; Süd\""_s;
        QTest::newRow("Anführungszeichen") << u"sagt \"hallo\""_s << u"\"sagt \"\"hallo\"\"\""_s;
        QTest::newRow("Zeilenumbruch") << u"a\r\nb"_s << u"\"a\r\nb\""_s;
        QTest::newRow("leer") << QString() << QString();
        // What a spreadsheet would run as a formula is written as text; numbers and "-" stay.
        QTest::newRow("Formel") << u"=HYPERLINK(\"http://x.example\";\"Klick\")"_s
                                << u"\"'=HYPERLINK(\"\"http://x.example\"\";\"\"Klick\"\")\""_s;
        QTest::newRow("Plus") << u"+49 431 1234"_s << u"'+49 431 1234"_s;
        QTest::newRow("at") << u"@SUMME(A1)"_s << u"'@SUMME(A1)"_s;
        // A leading minus alone does not decide: this is no number and gets an apostrophe, while
        // "-3,5" below stays as it is.
        QTest::newRow("Minus vor Formel") << u"-2+3+cmd|' /C calc'!A0"_s << u"'-2+3+cmd|' /C calc'!A0"_s;
        QTest::newRow("Tabulator") << u"\t=1+1"_s << u"'\t=1+1"_s;
        QTest::newRow("nur Minus") << u"-"_s << u"-"_s;
        QTest::newRow("negative Zahl") << u"-3,5"_s << u"-3,5"_s;
        // A second apostrophe is needed here. Reading back takes one off, and without the doubling
        // the value would return as "=1+1".
        QTest::newRow("schon geschützt") << u"'=1+1"_s << u"''=1+1"_s;
        QTest::newRow("Apostroph im Namen") << u"D'Angelo"_s << u"D'Angelo"_s;
    }
    void exportWertReistZurueck()
    {
        QFETCH(QString, wert);
        QFETCH(QString, geschrieben);
        QCOMPARE(CsvWert(wert), geschrieben);
        const QString zeile = CsvZeile({wert, u"x"_s});
        // Each field is followed by "; ", the last one too. Read back, the row therefore has an
        // empty field at its end, and the checks below look at fields 0 and 1.
        QVERIFY(zeile.endsWith(u"; x; \r\n"_s));
        const CsvDatei datei = CsvLesen(CsvZeile({u"A"_s, u"B"_s}) + zeile);
        QCOMPARE(datei.zeilen.size(), 1);
        QCOMPARE(CsvFeld(datei.zeilen.first(), 0), wert);
        QCOMPARE(CsvFeld(datei.zeilen.first(), 1), u"x"_s);
    }

    void zuordnungLesen()
    {
        // Section line, comment and empty line drop out, and blanks around name and value are
        // trimmed. "PLZ=" stays as an entry with an empty value.
        const QStringList zuordnung = ZuordnungAusText(
            u"[Fremd]\r\n; Kommentar\r\n  Name =  Nachname \r\n\r\nOrt = 'Bonn'\nPLZ=\nStrasse = Str\n"_s);
        QCOMPARE(zuordnung, (QStringList{u"Name=Nachname"_s, u"Ort='Bonn'"_s, u"PLZ="_s, u"Strasse=Str"_s}));
        QCOMPARE(ZuordnungsWert(zuordnung, u"name"_s), std::optional<QString>(u"Nachname"_s));
        QCOMPARE(ZuordnungsWert(zuordnung, u"Vorname"_s), std::nullopt);
        // Apostrophes mark a fixed value, so 'Bonn' yields Bonn; a bare word names a column and
        // yields nothing.
        QCOMPARE(FesterWert(*ZuordnungsWert(zuordnung, u"Ort"_s)), std::optional<QString>(u"Bonn"_s));
        QCOMPARE(FesterWert(u"Nachname"_s), std::nullopt);
        // A caption with blanks is also found by its blank-free form.
        QCOMPARE(ZuordnungsWert({u"DatumVon=Eintritt"_s}, u"Datum Von"_s),
                 std::optional<QString>(u"Eintritt"_s));
    }
};

PULTINO_TEST(TestCsv)
#include "tst_csv.moc"
