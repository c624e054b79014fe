/*
 * Exports records from small test databases and checks the text, the filter, the mapping and both
 * output formats. A query from ExportQuelleBilden and an optional mapping become export rows,
 * which ExportSchreiben writes into a buffer; the helper here returns the text without its byte
 * order mark. Several tests then feed that text to the import of a second, separate database and
 * compare the students. The last test takes the same path through the form, with its dialogs
 * answered by the test.
 */
#include "austauschdaten.h"
#include "domain/export.h"
#include "domain/import.h"
#include "exchange/frmexport.h"
#include "testregistry.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;
using namespace Austausch;

namespace {

// Two classes, a company and a profession; Anna is in 10a and also a member of 10b.
void Fuellen(TestProgramm& t)
{
    t.einrichten();
    Datenbank& db = t.db();
    // The IDs are fixed because the students below refer to their class, company and profession by
    // number.
    Eintragen(db, u"Klasse"_s, 1, u"10a"_s);
    Eintragen(db, u"Klasse"_s, 2, u"10b"_s);
    Eintragen(db, u"Betrieb"_s, 5, u"Werft Nord"_s);
    Eintragen(db, u"Beruf"_s, 7, u"Tischler"_s);
    // The students go in with the IDs 3, 1, 2, so an export in the order 1, 2, 3 shows that the
    // records are sorted and not written as they were entered.
    SchuelerEintragen(db, {3, u"Schulz"_s, u"Tom"_s, 2, 0, 7, u"Kiel; Süd"_s});
    SchuelerEintragen(db, {1, u"Meyer"_s, u"Anna"_s, 1, 5, 7, u"Bonn"_s});
    // No class 9 exists, while 0 stands for no reference. The export has to cope with both kinds
    // of gap, and the quotes in the first name have to be doubled.
    SchuelerEintragen(db, {2, u"Öztürk"_s, u"Ece \"Eli\""_s, 9, 0, 0, u"Köln"_s});
    // This link adds Anna to 10b while her own class stays 10a. A filter that looked at the link
    // table would find her in both.
    db.execute(u"INSERT INTO t_KlasseSchüler (KlassenID, SchülerID) VALUES (2, 1)"_s);
}

// The exported text after its byte order mark, which every export starts with.
QString Exportieren(TestProgramm& t, const ExportAbfrage& abfrage, const QStringList& zuordnung = {},
                    int* anzahl = nullptr, CsvFormat format = CsvFormat::Pultino)
{
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    const QList<ExportZeile> zeilen = ExportZeilenAufbauen(t.db(), abfrage, zuordnung);
    const int n = ExportSchreiben(t.db(), abfrage, zeilen, puffer, format);
    if (anzahl)
        *anzahl = n;
    // The checking macros of Qt Test leave the function with a plain return, which does not
    // compile in one that returns a value. A missing mark ends the whole run instead.
    if (!puffer.data().startsWith(CsvBom))
        qFatal("the export has no byte order mark");
    // The byte order mark takes three bytes in UTF-8.
    return QString::fromUtf8(puffer.data().mid(3));
}

// A reader of RFC 4180 with ";" that forgives nothing: no blank is trimmed, and a quote may
// stand only around a whole field (doubled inside it). Nothing when the text breaks a rule.
std::optional<QList<QStringList>> StrengLesen(const QString& text)
{
    QList<QStringList> zeilen;
    QStringList zeile;
    QString feld;
    qsizetype i = 0;
    // True while at least n characters are left from i on. It has to be asked before text.at(i),
    // which must not go past the end.
    const auto ende = [&](qsizetype n) { return i + n <= text.size(); };
    while (i < text.size()) {
        // This is the start of a field, the one place where a quote may open a quoted value.
        if (text.at(i) == u'"') {
            // The loop has no end condition. It is left by the break at the closing quote, or by
            // the return when the text ends before one comes.
            for (++i;; ++i) {
                if (!ende(1))
                    return std::nullopt;
                if (text.at(i) == u'"') {
                    // For "a""b" the first inner quote sees another behind it, so one quote is
                    // added. The extra step here and the loop's own step pass both, and the field
                    // becomes a"b.
                    if (ende(2) && text.at(i + 1) == u'"') {
                        feld += u'"';
                        ++i;
                        continue;
                    }
                    // Moves past the closing quote. What follows has to be a separator or a line
                    // end, so a text such as "a"b is refused further down.
                    ++i;
                    break;
                }
                feld += text.at(i);
            }
        } else {
            // A bare field runs up to the next separator or carriage return. A quote or line feed
            // inside it breaks the strict rules.
            while (ende(1) && text.at(i) != u';' && text.at(i) != u'\r') {
                if (text.at(i) == u'"' || text.at(i) == u'\n')
                    return std::nullopt;
                feld += text.at(i++);
            }
        }
        // Hands the field over and leaves an empty one behind, so nothing carries over into the
        // next field.
        zeile.append(std::exchange(feld, {}));
        if (ende(1) && text.at(i) == u';') {
            // The next round starts a new field even if a line end follows at once: "a;" and a
            // line end give the two fields "a" and "".
            ++i;
        } else if (ende(2) && text.mid(i, 2) == u"\r\n"_s) {
            // A row is complete at carriage return plus line feed; a carriage return alone ends in
            // the refusal below.
            i += 2;
            zeilen.append(std::exchange(zeile, {}));
        } else {
            return std::nullopt;
        }
    }
    return zeilen;
}

// Cuts the columns from von to bis, both included. The split knows nothing of quotes, so a value
// such as "Kiel; Süd" would count as two and shift the columns behind it. Callers therefore stay
// within the columns before the place name.
QStringList Spalten(const QString& zeile, int von, int bis)
{
    return zeile.split(u"; "_s).mid(von, bis - von + 1);
}

} // namespace

class TestExport : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before each test function and again before each data row.
    void init() { Kodierung::AlphabetAufbauen(); }

    void alleSchueler()
    {
        TestProgramm t;
        Fuellen(t);
        int anzahl = 0;
        const QString text = Exportieren(t, ExportQuelleBilden(u"Schüler"_s), {}, &anzahl);
        QCOMPARE(anzahl, 3);
        const QStringList zeilen = text.split(u"\r\n"_s);
        QCOMPARE(zeilen.size(), 5); // header, three students, the empty rest after the last line end
        QVERIFY(zeilen.last().isEmpty());
        for (int i = 0; i < 4; ++i)
            QVERIFY2(zeilen.at(i).endsWith(u"; "_s), qPrintable(zeilen.at(i)));
        // References appear under the caption of what they point to, such as Klasse, and the rows
        // carry names instead of numbers. The ID itself is not exported.
        QCOMPARE(Spalten(zeilen.at(0), 0, 6), (QStringList{u"Name"_s, u"Vorname"_s, u"MW"_s, u"Klasse"_s,
                                                           u"Betrieb"_s, u"Beruf"_s, u"Picture"_s}));
        QCOMPARE(Spalten(zeilen.at(1), 0, 5),
                 (QStringList{u"Meyer"_s, u"Anna"_s, u"W"_s, u"10a"_s, u"Werft Nord"_s, u"Tischler"_s}));
        // A class that no longer exists and an empty reference are written as "-".
        QCOMPARE(Spalten(zeilen.at(2), 0, 5),
                 (QStringList{u"Öztürk"_s, u"\"Ece \"\"Eli\"\"\""_s, u"W"_s, u"-"_s, u"-"_s, u"-"_s}));
        QVERIFY(zeilen.at(3).startsWith(u"Schulz; Tom; W; 10b; -; Tischler; "_s));
        QVERIFY(zeilen.at(3).contains(u"; \"Kiel; Süd\"; "_s));
    }

    void filterNachEigenerKlasse()
    {
        TestProgramm t;
        Fuellen(t);
        const ExportAbfrage abfrage = ExportQuelleBilden(u"Schüler"_s, {2, 0, 7});
        // The filter holds class, company and profession. The 0 for the company drops that
        // condition, so two placeholders are left for the values 2 and 7.
        QCOMPARE(abfrage.sql, u"SELECT * FROM t_Schüler WHERE KlassenID = ? AND BerufsID = ? ORDER BY ID"_s);
        const QStringList zeilen = Exportieren(t, abfrage).split(u"\r\n"_s);
        // Header, one record and the empty rest after the last line end. Anna also has profession
        // 7 and is linked to 10b, but her own class is 10a, so she must not appear.
        QCOMPARE(zeilen.size(), 3);
        QVERIFY(zeilen.at(1).startsWith(u"Schulz; "_s));
    }

    void zuordnungMitZweiSpalten()
    {
        TestProgramm t;
        Fuellen(t);
        // The left side names the program's field and the right side the caption in the file. A
        // fixed value like 'Bonn' produces no column on export, fields not named are left out, and
        // "klasse" finds its field despite the small letter.
        const QStringList zuordnung = {u"Name=Nachname"_s, u"Vorname=Vorname"_s, u"Ort='Bonn'"_s,
                                       u"klasse=Kurs"_s};
        const QString text = Exportieren(t, ExportQuelleBilden(u"Schüler"_s, {1, 0, 0}), zuordnung);
        QCOMPARE(text, u"Nachname; Vorname; Kurs; \r\nMeyer; Anna; 10a; \r\n"_s);
    }

    void keineDatensaetze()
    {
        TestProgramm t;
        // Starts at -1 so that a 0 afterwards must come from the export itself.
        int anzahl = -1;
        const QString text = Exportieren(t, ExportQuelleBilden(u"Beruf"_s), {}, &anzahl);
        QCOMPARE(anzahl, 0);
        QCOMPARE(text, u"Name; \r\n"_s);
    }

    void alleQuellenLesbar()
    {
        TestProgramm t;
        for (const ExportQuelle& quelle : ExportQuellen()) {
            const QString text = Exportieren(t, ExportQuelleBilden(quelle.tabelle));
            // The header has to begin with the field at position 1, because the field at position
            // 0 is not exported.
            const QString ersteSpalte = t.db().felder(u"t_"_s + quelle.tabelle).at(1).name;
            QVERIFY2(text.startsWith(ersteSpalte + u"; "_s), qPrintable(quelle.text));
        }
        // Number and order of the sources are fixed here, so adding or moving one means changing
        // these two lines as well.
        QCOMPARE(ExportQuellen().size(), 10);
        QCOMPARE(ExportQuellen().at(5).tabelle, u"Event"_s);
    }

    // What the export writes, the import reads back column for column.
    void exportUndImportGebenDieselbenSchueler()
    {
        TestProgramm quelle;
        Fuellen(quelle);
        const QString text = Exportieren(quelle, ExportQuelleBilden(u"Schüler"_s));
        TestProgramm ziel;
        ziel.einrichten();
        const CsvDatei datei = CsvLesen(text);
        // With an empty mapping the fields find their columns by caption. The target knows none of
        // the classes yet, so the import has to create them from the names.
        Import import(ziel.programm, u"Schüler"_s, ImportZeilenAufbauen(ziel.db(), u"Schüler"_s, datei, {}));
        import.ausfuehren(datei);
        QCOMPARE(SchuelerListe(ziel.db()),
                 (QStringList{u"Meyer, Anna | 10a | Bonn"_s, u"Öztürk, Ece \"Eli\" | - | Köln"_s,
                              u"Schulz, Tom | 10b | Kiel; Süd"_s}));
        // Empty dates come back as date 0 and empty texts as "-"; names and references stay.
        const QString wieder = Exportieren(ziel, ExportQuelleBilden(u"Schüler"_s));
        for (int zeile = 0; zeile < 4; ++zeile)
            QCOMPARE(Spalten(wieder.section(u"\r\n"_s, zeile, zeile), 0, 5),
                     Spalten(text.section(u"\r\n"_s, zeile, zeile), 0, 5));
    }

    // Names in any letters and with apostrophes leave and come back unchanged.
    void namenUeberstehenExportUndImport()
    {
        TestProgramm quelle;
        quelle.einrichten();
        // Letters such as Ş, ı and Ł do not exist in Windows-1252, so they survive only if the
        // whole way there and back keeps to Unicode.
        SchuelerEintragen(quelle.db(), {1, u"Yılmaz"_s, u"Şahin"_s, 0, 0, 0, u"Łódź"_s});
        SchuelerEintragen(quelle.db(), {2, u"Łukasz"_s, u"Ćwik"_s, 0, 0, 0, u"Kraków"_s});
        SchuelerEintragen(quelle.db(), {3, u"O'Neil"_s, u"D'Arcy"_s, 0, 0, 0, u"Cork"_s});
        const QString text = Exportieren(quelle, ExportQuelleBilden(u"Schüler"_s));
        QVERIFY(text.contains(u"Yılmaz; Şahin; "_s));
        QVERIFY(text.contains(u"O'Neil; D'Arcy; "_s));
        TestProgramm ziel;
        ziel.einrichten();
        const CsvDatei datei = CsvLesen(text);
        Import import(ziel.programm, u"Schüler"_s, ImportZeilenAufbauen(ziel.db(), u"Schüler"_s, datei, {}));
        // The import lists values it could not store as they stood; an empty list means that none
        // was changed.
        QVERIFY(import.ausfuehren(datei).angepasst.isEmpty());
        // The missing class comes back as "-", as for every export.
        QCOMPARE(SchuelerListe(ziel.db()),
                 (QStringList{u"Yılmaz, Şahin | - | Łódź"_s, u"Łukasz, Ćwik | - | Kraków"_s,
                              u"O'Neil, D'Arcy | - | Cork"_s}));
    }

    // Values that need quoting leave in both forms and come back unchanged: through a strict
    // reader for the spreadsheet form, and through the program's own import for both.
    void formateLesenZurueck_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("Pultino") << int(CsvFormat::Pultino);
        QTest::newRow("Tabellenkalkulation") << int(CsvFormat::Tabellenkalkulation);
    }
    void formateLesenZurueck()
    {
        QFETCH(int, format);
        TestProgramm quelle;
        quelle.einrichten();
        // Short texts are stored without blanks at their ends; a remark keeps them.
        const QStringList werte = {u"Meyer; Schmidt"_s, u"Anna \"Anni\""_s, u"Zeile 1\nZeile 2"_s,
                                   u"  Hof 2 "_s, u"=HYPERLINK(\"http://x.example\")"_s};
        SchuelerEintragen(quelle.db(), {1, werte.at(0), werte.at(1), 0, 0, 0, werte.at(2)});
        // There is no WHERE because the database holds a single student.
        quelle.db().execute(u"UPDATE t_Schüler SET Bemerkung = ?, Religion = ?, Geburtsdatum = NULL"_s,
                            {werte.at(3), werte.at(4)});
        const QStringList zuordnung = {u"Name=Name"_s,         u"Vorname=Vorname"_s,
                                       u"Ort=Ort"_s,           u"Bemerkung=Bemerkung"_s,
                                       u"Religion=Religion"_s, u"Geburtsdatum=Geburtsdatum"_s};
        const QString text =
            Exportieren(quelle, ExportQuelleBilden(u"Schüler"_s), zuordnung, nullptr, CsvFormat(format));
        // The strict reader suits the spreadsheet form alone. The other form writes a blank after
        // each separator, which this reader would count as part of the value, and a quote behind
        // that blank would be refused.
        if (CsvFormat(format) == CsvFormat::Tabellenkalkulation) {
            const auto zeilen = StrengLesen(text);
            QVERIFY2(zeilen, qPrintable(text));
            QCOMPARE(zeilen->size(), 2);
            QCOMPARE(zeilen->at(0).size(), 6);
            QCOMPARE(zeilen->at(1).size(), 6);
            // Finds a value by the position of its caption in the header, so the check does not
            // depend on the order of the columns.
            const auto wert = [&](const QString& spalte) {
                return zeilen->at(1).at(zeilen->at(0).indexOf(spalte));
            };
            QCOMPARE(wert(u"Name"_s), werte.at(0));
            QCOMPARE(wert(u"Vorname"_s), werte.at(1));
            QCOMPARE(wert(u"Ort"_s), werte.at(2));
            QCOMPARE(wert(u"Bemerkung"_s), werte.at(3));
            QCOMPARE(wert(u"Religion"_s), u"'"_s + werte.at(4)); // shown as text by a spreadsheet
            QCOMPARE(wert(u"Geburtsdatum"_s), QString());        // an empty date is empty
        }

        TestProgramm ziel;
        ziel.einrichten();
        const CsvDatei datei = CsvLesen(text);
        Import import(ziel.programm, u"Schüler"_s, ImportZeilenAufbauen(ziel.db(), u"Schüler"_s, datei, {}));
        import.ausfuehren(datei);
        Datenbank& db = ziel.db();
        const Datensatz satz = db.oeffnen(u"SELECT * FROM t_Schüler"_s);
        QCOMPARE(db.FeldLesen(satz, u"Name"_s), werte.at(0));
        QCOMPARE(db.FeldLesen(satz, u"Vorname"_s), werte.at(1));
        QCOMPARE(db.FeldLesen(satz, u"Ort"_s), werte.at(2));
        // The blanks at both ends come back because the field was written in quotes; the reader
        // trims bare fields.
        QCOMPARE(db.FeldLesen(satz, u"Bemerkung"_s), werte.at(3));
        // The apostrophe put before the formula on export has to be gone again after reading.
        QCOMPARE(db.FeldLesen(satz, u"Religion"_s), werte.at(4));
    }

    void formularExportiert()
    {
        TestProgramm t;
        Fuellen(t);
        frmExport form(t.programm);
        form.show();
        // The student filter dialog opens first: class 10a.
        QTimer::singleShot(0, this, [] {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            auto* klassen = dialog->findChild<QComboBox*>(u"Combo1(0)"_s);
            klassen->setCurrentIndex(klassen->findText(u"10a"_s));
            QTest::mouseClick(dialog->findChild<QPushButton*>(u"btnSave"_s), Qt::LeftButton);
        });
        // The call waits until the filter dialog is closed, so the timer has to be started before
        // it. It fires inside the dialog's own event loop; set afterwards, it would come too late
        // to click anything.
        form.ExportQuelleBilden();
        QVERIFY(!kind<QPushButton>(&form, u"btnSave"_s)->isEnabled());
        const QString ziel = t.ordner.filePath(u"ImportExport/aus.csv"_s);
        // Answers the file dialog that the next click would open.
        t.fragen.dateien = {ziel};
        QTest::mouseClick(kind<QPushButton>(&form, u"btnSuchen"_s), Qt::LeftButton);
        // The box shows the caption Klasse, while its Tag keeps the name of the database field,
        // KlassenID.
        QCOMPARE(kind<QCheckBox>(&form, u"Check1(4)"_s)->text(), u"Klasse"_s);
        QCOMPARE(kind<QCheckBox>(&form, u"Check1(4)"_s)->property("Tag").toString(), u"KlassenID"_s);
        // Clears the boxes from number 3 on until no box of the next number is found. Name and
        // Vorname stay selected, so the files below have two columns.
        for (int i = 3; auto* feld = form.findChild<QCheckBox*>(u"Check1("_s + QString::number(i) + u')');
             ++i)
            feld->setChecked(false);
        QVERIFY(!kind<QLineEdit>(&form, u"Text1(3)"_s)->isVisible());
        kind<QLineEdit>(&form, u"Text1(1)"_s)->setText(u"Nachname"_s);
        QApplication::processEvents();
        auto* format = kind<QComboBox>(&form, u"cmbFormat"_s);
        QCOMPARE(format->currentText(), u"Pultino"_s);
        QTest::mouseClick(kind<QPushButton>(&form, u"btnSave"_s), Qt::LeftButton);
        QCOMPARE(t.fragen.letzterText(), u"Es wurden 1 Zeilen exportiert"_s);
        QCOMPARE(t.fragen.meldungen.last().titel, u"Export OK"_s);
        // Compares the raw bytes, so the byte order mark and the blanks after the separators count
        // too.
        QCOMPARE(DateiInhalt(ziel), CsvBom + u"Nachname; Vorname; \r\nMeyer; Anna; \r\n"_s.toUtf8());

        // The spreadsheet form, remembered for the target system the next time.
        format->setCurrentIndex(format->findText(u"Tabellenkalkulation"_s));
        QTest::mouseClick(kind<QPushButton>(&form, u"btnSave"_s), Qt::LeftButton);
        // The same file now holds the new text alone, so the second export replaced the first.
        // This form has no blanks and no separator at the end of a line.
        QCOMPARE(DateiInhalt(ziel), CsvBom + u"Nachname;Vorname\r\nMeyer;Anna\r\n"_s.toUtf8());
        // A second form built while the first still exists has to show the format used last, so
        // the choice is kept outside the form.
        frmExport wieder(t.programm);
        QCOMPARE(kind<QComboBox>(&wieder, u"cmbFormat"_s)->currentText(), u"Tabellenkalkulation"_s);
    }
};

PULTINO_TEST(TestExport)
#include "tst_export.moc"
