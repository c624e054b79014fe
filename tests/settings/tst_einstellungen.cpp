/*
 * Checks IniLesen, IniSchreiben and FuehrendeZahl against real files in a temporary folder. The
 * reading tests put raw bytes on disk and compare the returned text. The writing tests compare the
 * whole file byte for byte afterwards, so line ends, encoding and untouched lines count too. The
 * data tables work as the specification: each row is one rule, run through the same short test
 * body. The tests share one folder, and the default file is removed before each run so that no row
 * sees the result of another.
 */
#include "domain/einstellungen.h"
#include "schreibgrenze.h"
#include "store/sql.h"
#include "testregistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class EinstellungenTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_ordner;

    // Builds a path only and creates nothing; a name with a slash, such as "datei/pultino.Ini",
    // points below another entry of the folder.
    QString pfad(const QString& name = QStringLiteral("pultino.Ini")) const
    {
        return m_ordner.filePath(name);
    }

    // A failed check in here marks the test as failed but returns only from this helper, so the
    // caller's next statement still runs.
    void schreibeDatei(const QByteArray& inhalt, const QString& name = QStringLiteral("pultino.Ini"))
    {
        QFile datei(pfad(name));
        QVERIFY(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(datei.write(inhalt), inhalt.size());
    }

    // A file that cannot be opened gives the same empty array as an empty file.
    QByteArray leseDatei() const
    {
        QFile datei(pfad());
        return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
    }

private slots:
    // Qt Test calls this before each test function and again before each data row. Only the
    // default file goes; files written under another name stay until the folder is destroyed.
    void init()
    {
        QVERIFY(m_ordner.isValid());
        QFile::remove(pfad());
    }

    // QString() stands for "nothing found". QCOMPARE treats null and empty strings as equal, so
    // these rows do not tell a missing key from an empty value.
    void lesen_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QString>("abschnitt");
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QString>("erwartet");

        const QString p = QStringLiteral("Program");
        QTest::newRow("Groß-/Kleinschreibung") << QByteArray("[pROGRAM]\new=1\n") << p << u"EW"_s << u"1"_s;
        QTest::newRow("Blanks um Schlüssel und Wert")
            << QByteArray("  [ Program ]  \n  EW  =  1  \n") << p << u"EW"_s << u"1"_s;
        // Sections of the same name are not merged: Daten stands only in the second one and is
        // therefore not found.
        QTest::newRow("erster Abschnitt gewinnt")
            << QByteArray("[Program]\nEW=1\n[PROGRAM]\nEW=2\nDaten=OK\n") << p << u"Daten"_s << QString();
        QTest::newRow("erster Schlüssel gewinnt")
            << QByteArray("[Program]\nEW=1\new=2\n") << p << u"EW"_s << u"1"_s;
        QTest::newRow("Schlüssel eines anderen Abschnitts")
            << QByteArray("[Andere]\nEW=1\n[Program]\nDaten=OK\n") << p << u"EW"_s << QString();
        QTest::newRow("Schlüssel vor jedem Abschnitt")
            << QByteArray("EW=1\n[Program]\n") << p << u"EW"_s << QString();
        QTest::newRow("Abschnitt fehlt") << QByteArray("[Andere]\nEW=1\n") << p << u"EW"_s << QString();
        QTest::newRow("Schlüssel fehlt") << QByteArray("[Program]\nEWX=1\n") << p << u"EW"_s << QString();
        QTest::newRow("leere Datei") << QByteArray() << p << u"EW"_s << QString();
        // Blanks outside the quotes are dropped, the one inside survives: this is how a value
        // keeps a trailing blank.
        QTest::newRow("Anführungszeichen fallen weg")
            << QByteArray("[Program]\nBundesland= \"Hessen \" \n") << p << u"Bundesland"_s << u"Hessen "_s;
        QTest::newRow("einzelnes Anführungszeichen bleibt")
            << QByteArray("[Program]\nBundesland=\"Hessen\n") << p << u"Bundesland"_s << u"\"Hessen"_s;
        // Only the first equals sign separates key and value.
        QTest::newRow("Gleichheitszeichen im Wert")
            << QByteArray("[Program]\nX=a=b\n") << p << u"X"_s << u"a=b"_s;
        QTest::newRow("Kommentar ist kein Schlüssel")
            << QByteArray("[Program]\n;EW=5\nEW=1\n") << p << u"EW"_s << u"1"_s;
        QTest::newRow("CR LF") << QByteArray("[Program]\r\nEW=1\r\n") << p << u"EW"_s << u"1"_s;
        QTest::newRow("letzte Zeile ohne Umbruch") << QByteArray("[Program]\nEW=1") << p << u"EW"_s << u"1"_s;
        // The mark sits directly before the bracket, so the section is found only if the reader
        // skips it.
        QTest::newRow("UTF-8 mit BOM")
            << QByteArray("\xEF\xBB\xBF[Program]\nBundesland=Baden-W\xC3\xBCrttemberg\n") << p
            << u"Bundesland"_s << u"Baden-Württemberg"_s;
        // A lone FC byte is not valid UTF-8, so the text must be read as Windows-1252. Byte 80
        // tells that apart from Latin-1, where it would be a control character instead of the euro
        // sign.
        QTest::newRow("Windows-1252") << QByteArray("[Program]\nBundesland=Baden-W\xFCrttemberg \x80\n") << p
                                      << u"Bundesland"_s << u"Baden-Württemberg €"_s;
        QTest::newRow("300 Zeichen werden 254")
            << QByteArray("[Program]\nX=" + QByteArray(300, 'x') + '\n') << p << u"X"_s << QString(254, u'x');
    }
    void lesen()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(QString, abschnitt);
        QFETCH(QString, schluessel);
        QFETCH(QString, erwartet);
        schreibeDatei(inhalt);
        QCOMPARE(IniLesen(pfad(), abschnitt, schluessel), erwartet);
    }

    void fehlendeDateiGibtLeerenText()
    {
        QCOMPARE(IniLesen(pfad(QStringLiteral("fehlt.Ini")), Ini::Program, Ini::EW), QString());
    }

    void zahlen_data()
    {
        QTest::addColumn<QByteArray>("zeile");
        // The column type must match the row values exactly, hence the LL suffix; a plain 1 would
        // be an int and Qt Test would reject it.
        QTest::addColumn<long long>("erwartet");
        // The quotes carry the blank through IniLesen, so that FuehrendeZahl really gets " 1".
        QTest::newRow("führender Blank") << QByteArray("EW=\" 1\"") << 1LL;
        QTest::newRow("1a") << QByteArray("EW=1a") << 1LL;
        QTest::newRow("x") << QByteArray("EW=x") << 0LL;
        QTest::newRow("leer") << QByteArray("EW=") << 0LL;
        QTest::newRow("fehlt") << QByteArray("Daten=OK") << 0LL;
    }
    void zahlen()
    {
        QFETCH(QByteArray, zeile);
        QFETCH(long long, erwartet);
        schreibeDatei("[Program]\n" + zeile + '\n');
        QCOMPARE(FuehrendeZahl(IniLesen(pfad(), Ini::Program, Ini::EW)), erwartet);
    }

    void schreiben_data()
    {
        QTest::addColumn<QByteArray>("vorher");
        QTest::addColumn<QString>("schluessel");
        // Rows wrap their values in QVariant explicitly because the column type is QVariant,
        // whether text or number is written.
        QTest::addColumn<QVariant>("wert");
        QTest::addColumn<QByteArray>("nachher");

        // Only the value changes: the line keeps its own key spelling and the blanks around the
        // equals sign, and the same key in [Andere] stays as it is.
        QTest::newRow("Schlüssel anderer Schreibweise ersetzt")
            << QByteArray("; Kommentar\n\n[Andere]\nFeiertage=NEU\n[program]\nfeiertage = NEU\nEW=1\n")
            << u"Feiertage"_s << QVariant(u"OK"_s)
            << QByteArray("; Kommentar\n\n[Andere]\nFeiertage=NEU\n[program]\nfeiertage = OK\nEW=1\n");
        // Writing follows the reading rule that the first section wins; a value put into the
        // second one would not be found again.
        QTest::newRow("nur im ersten Abschnitt")
            << QByteArray("[Program]\nEW=1\n[Program]\nDaten=\n") << u"Daten"_s << QVariant(u"OK"_s)
            << QByteArray("[Program]\nEW=1\nDaten=OK\n[Program]\nDaten=\n");
        QTest::newRow("Schlüssel vor der Leerzeile angehängt")
            << QByteArray("[Program]\nEW=1\n\n[Andere]\nA=1\n") << u"Daten"_s << QVariant(u"OK"_s)
            << QByteArray("[Program]\nEW=1\nDaten=OK\n\n[Andere]\nA=1\n");
        QTest::newRow("Abschnitt ohne Zeilenende am Dateiende")
            << QByteArray("[Program]") << u"Daten"_s << QVariant(u"OK"_s)
            << QByteArray("[Program]\nDaten=OK\n");
        QTest::newRow("neuer Abschnitt am Ende")
            << QByteArray("[Andere]\nA=1") << u"Daten"_s << QVariant(u"OK"_s)
            << QByteArray("[Andere]\nA=1\n[Program]\nDaten=OK\n");
        QTest::newRow("CR LF bleibt")
            << QByteArray("[Program]\r\nFeiertage=NEU\r\n; Ende\r\n") << u"Feiertage"_s << QVariant(u"OK"_s)
            << QByteArray("[Program]\r\nFeiertage=OK\r\n; Ende\r\n");
        QTest::newRow("neue Zeilen mit CR LF")
            << QByteArray("[Andere]\r\nA=1\r\n") << u"Daten"_s << QVariant(u"OK"_s)
            << QByteArray("[Andere]\r\nA=1\r\n[Program]\r\nDaten=OK\r\n");
        QTest::newRow("Zahl") << QByteArray("[Program]\nEW=1\n") << u"EW"_s << QVariant(2)
                              << QByteArray("[Program]\nEW=2\n");
        // CR LF counts as one break and gives one blank. A break left in the value would split it
        // over several lines of the file.
        QTest::newRow("Zeilenumbrüche werden Blanks")
            << QByteArray("[Program]\n") << u"X"_s << QVariant(u"a\r\nb\nc\rd"_s)
            << QByteArray("[Program]\nX=a b c d\n");
        QTest::newRow("BOM bleibt") << QByteArray("\xEF\xBB\xBF[Program]\nEW=1\n") << u"EW"_s << QVariant(0)
                                    << QByteArray("\xEF\xBB\xBF[Program]\nEW=0\n");
        QTest::newRow("Windows-1252 bleibt")
            << QByteArray("[Program]\nBundesland=Th\xFCringen\nEW=1\n") << u"Bundesland"_s
            << QVariant(u"Baden-Württemberg"_s)
            << QByteArray("[Program]\nBundesland=Baden-W\xFCrttemberg\nEW=1\n");
        // Ł does not exist in Windows-1252, so the whole file is converted, including the old FC
        // byte, which becomes C3 BC. The d is written as \x64 because a plain d would be taken as
        // another digit of the preceding hex escape.
        QTest::newRow("Windows-1252 wird UTF-8 für fremde Zeichen")
            << QByteArray("[Program]\nA=\xFC\n") << u"B"_s << QVariant(u"Łódź"_s)
            << QByteArray("[Program]\nA=\xC3\xBC\nB=\xC5\x81\xC3\xB3\x64\xC5\xBA\n");
    }
    void schreiben()
    {
        QFETCH(QByteArray, vorher);
        QFETCH(QString, schluessel);
        QFETCH(QVariant, wert);
        QFETCH(QByteArray, nachher);
        schreibeDatei(vorher);
        QVERIFY(IniSchreiben(pfad(), Ini::Program, schluessel, wert));
        QCOMPARE(leseDatei(), nachher);
    }

    // With no file to take a format from, the result is UTF-8 without a byte order mark and with
    // LF.
    void schreibenLegtDateiAn()
    {
        QVERIFY(IniSchreiben(pfad(), Ini::Program, Ini::Bundesland, u"Baden-Württemberg"_s));
        QCOMPARE(leseDatei(), QByteArray("[Program]\nBundesland=Baden-W\xC3\xBCrttemberg\n"));
        QCOMPARE(IniLesen(pfad(), u"PROGRAM"_s, u"bundesland"_s), u"Baden-Württemberg"_s);
    }

    // The limit applies to reading only and counts characters, not bytes: 254 of these letters
    // take 508 bytes in UTF-8.
    void langerWertWirdGanzGeschriebenUndGekuerztGelesen()
    {
        const QString lang(300, u'ä');
        QVERIFY(IniSchreiben(pfad(), Ini::Program, u"X"_s, lang));
        QVERIFY(leseDatei().contains(lang.toUtf8()));
        QCOMPARE(IniLesen(pfad(), Ini::Program, u"X"_s), lang.left(254));
    }

    void schreibenScheitertOhneOrdner()
    {
        // The folder is a regular file: nothing can be written below it (even as root).
        schreibeDatei("kein Ordner", QStringLiteral("datei"));
        const QString ziel = pfad(QStringLiteral("datei/pultino.Ini"));
        QVERIFY(!IniSchreiben(ziel, Ini::Program, Ini::Daten, u"OK"_s));
        QVERIFY(!QFile::exists(ziel));
        QCOMPARE(IniLesen(ziel, Ini::Program, Ini::Daten), QString());
    }

    // A stick that fills up while the file is written: the write fails and the file stays.
    void volleDateiBleibtUnveraendert()
    {
        QVERIFY(IniSchreiben(pfad(), Ini::Program, Ini::Daten, u"OK"_s));
        const QByteArray vorher = leseDatei();
        {
            // The file holds 19 bytes here, so the limit is 29, while the new content would need
            // 322. The block ends the lifetime of voll before the file is read back.
            Schreibgrenze voll(vorher.size() + 10);
            QVERIFY(voll.aktiv());
            QVERIFY(!IniSchreiben(pfad(), Ini::Program, u"X"_s, QString(300, u'x')));
        }
        QCOMPARE(leseDatei(), vorher);
    }
};
// The .moc include below is needed because a class with Q_OBJECT is defined in a .cpp file;
// without it the meta-object code is missing at link time.
PULTINO_TEST(EinstellungenTest)
#include "tst_einstellungen.moc"
