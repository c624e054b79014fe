#include "austauschdaten.h"
#include "domain/brief.h"
#include "domain/csv.h"
#include "domain/vorlage.h"
#include "domain/zip.h"
#include "exchange/austausch_gui.h"
#include "exchange/frmserienbrief.h"
#include "testregistry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>
#include <QtEndian>

using namespace Qt::StringLiterals;
using namespace Austausch;

namespace {

// Other tests count on this distribution: class 1 has two students, class 2 only Ece, and Anna
// alone belongs to a company, number 5.
void Fuellen(TestProgramm& t)
{
    t.einrichten();
    Datenbank& db = t.db();
    Eintragen(db, u"Klasse"_s, 1, u"10a"_s);
    Eintragen(db, u"Klasse"_s, 2, u"10b"_s);
    Eintragen(db, u"Betrieb"_s, 5, u"Werft Nord"_s);
    SchuelerEintragen(db, {1, u"Meier"_s, u"Anna"_s, 1, 5, 0, u"Köln"_s});
    SchuelerEintragen(db, {2, u"Schulz"_s, u"Tom"_s, 1, 0, 0, u"Kiel"_s});
    SchuelerEintragen(db, {3, u"Öztürk"_s, u"Ece"_s, 2, 0, 0, u"Bonn"_s});
}

// Replaces with the usual markers ## and #. The callback gives a plain string, so a value is
// supplied for each placeholder found, if only an empty one.
QByteArray Ersetzt(const QByteArray& vorlage, const std::function<QString(const QString&)>& wert)
{
    Vorlage v;
    v.setzeDaten(vorlage);
    return v.Ersetzen(u"##"_s, u"#"_s,
                      [&](const Platzhalter& p) -> std::optional<QString> { return wert(p.name); });
}

// An archive whose directory names the first entry's compressed data once for every entry,
// so that a few kilobytes claim to unpack many times over.
QByteArray Ueberlappend(int teile)
{
    // 8 MiB of blanks shrink to a few kilobytes; with 300 parts the directory then claims about
    // 2400 MiB.
    QList<ZipEintrag> eintraege = {{u"content.xml"_s, QByteArray(8 << 20, ' '), true}};
    // The number is padded to three digits, which keeps the names distinct: teil001.xml,
    // teil002.xml and so on.
    for (int i = 1; i < teile; ++i)
        eintraege.append({u"teil%1.xml"_s.arg(i, 3, 10, QChar(u'0')), "x", true});
    QByteArray archiv = ZipSchreiben(eintraege);
    // Reads from archiv at the time of the call, so it also sees bytes replaced later. Numbers in
    // a ZIP file are little-endian on every machine.
    const auto lesen32 = [&](qsizetype stelle) {
        return qFromLittleEndian<quint32>(archiv.constData() + stelle);
    };
    // The end record closes the archive, hence the search from the back; 16 bytes into it stands
    // the offset of the directory.
    const qsizetype ende = archiv.lastIndexOf("PK\x05\x06");
    qsizetype stelle = qsizetype(lesen32(ende + 16));      // the directory's start
    const QByteArray erster = archiv.mid(stelle + 10, 16); // method, time, CRC, sizes
    const QByteArray lage = archiv.mid(stelle + 42, 4);    // where its data are
    // Each replacement is as long as what it replaces, so no offset moves. The names are left
    // alone, which means the entries still look different while sharing one block of data. The
    // first round writes the entry's own values back.
    for (int i = 0; i < teile; ++i) {
        archiv.replace(stelle + 10, 16, erster);
        archiv.replace(stelle + 42, 4, lage);
        const auto laenge = [&](qsizetype feld) {
            return qFromLittleEndian<quint16>(archiv.constData() + stelle + feld);
        };
        // A directory entry has 46 fixed bytes followed by name, extra field and comment, whose
        // lengths stand at 28, 30 and 32. With a name like teil001.xml the step is at least 57
        // bytes.
        stelle += 46 + laenge(28) + laenge(30) + laenge(32);
    }
    return archiv;
}

// A folder that does not exist yet gives an empty list, so this also serves to show that no letter
// was written.
QStringList Briefe(TestProgramm& t)
{
    return QDir(t.ordner.filePath(u"Briefe"_s)).entryList(QDir::Files, QDir::Name);
}

// The reader reports its end after an error too, so the loop stops on broken XML and hasError()
// tells the two cases apart.
bool XmlGueltig(const QByteArray& xml)
{
    QXmlStreamReader leser(xml);
    while (!leser.atEnd())
        leser.readNext();
    return !leser.hasError();
}

} // namespace

// The data rows spell out exact results, blanks included, because a replaced placeholder must keep
// its length. Changing a template in a row therefore means counting the expected blanks again.
class TestBrief : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and each data row, so none depends on what an earlier one left behind.
    void init() { Kodierung::AlphabetAufbauen(); }

    void platzhalterEinpassen_data()
    {
        QTest::addColumn<QByteArray>("vorlage");
        QTest::addColumn<QByteArray>("ergebnis");
        // The placeholder spans 13 characters with its markers; "Anna Meier" has 10, so three
        // blanks follow.
        QTest::newRow("aufgefüllt") << QByteArray("An ##Name      #.") << QByteArray("An Anna Meier   .");
        // Only 7 characters are available, markers included, and the value is cut to "Anna Me".
        QTest::newRow("gekürzt") << QByteArray("##Name#") << QByteArray("Anna Me");
        QTest::newRow("zwei") << QByteArray("##Name#/##Name#") << QByteArray("Anna Me/Anna Me");
        // The first # after the name closes the placeholder. What remains is "#Name", whose single
        // # is no start marker.
        QTest::newRow("ohne Endmarke") << QByteArray("##Name##Name") << QByteArray("Anna Me#Name");
        QTest::newRow("Start ohne Ende bleibt") << QByteArray("a ##Name") << QByteArray("a ##Name");
        // The start before x finds no end on its own line and stays as text; the next line is
        // searched afresh. Its 12 characters take the name and two blanks.
        QTest::newRow("nicht über Zeilenende")
            << QByteArray("##x\r\n##Name     #") << QByteArray("##x\r\nAnna Meier  ");
    }
    void platzhalterEinpassen()
    {
        QFETCH(QByteArray, vorlage);
        QFETCH(QByteArray, ergebnis);
        const QByteArray neu = Ersetzt(
            vorlage, [](const QString& name) { return name == u"Name"_s ? u"Anna Meier"_s : u"?"_s; });
        QCOMPARE(neu, ergebnis);
        // Old Word files refer to their text by position, so a replacement must not move anything
        // behind it.
        QCOMPARE(neu.size(), vorlage.size());
    }

    // Markers of the teacher's choice; starts cut off by a line end share one end marker.
    void andereMarken_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("ende");
        QTest::addColumn<QString>("vorlage");
        QTest::addColumn<QStringList>("namen");
        // [x and [y are cut off by their line ends. The blanks behind Name belong to the
        // placeholder's length but not to its name.
        QTest::newRow("Klammern") << u"["_s << u"]"_s << u"[x\n[y\n[Name   ] [Ort]"_s
                                  << QStringList{u"Name"_s, u"Ort"_s};
        // Of three brackets in a row the first two form the start marker, so the third becomes
        // part of the name.
        QTest::newRow("Start im Namen") << u"[["_s << u"]"_s << u"[[a\n[[[Name]"_s << QStringList{u"[Name"_s};
        // The >> on the second line closes neither a nor b, as both starts lie on the line before.
        QTest::newRow("Ende über Zeilenende")
            << u"<<"_s << u">>"_s << u"<<a <<b\n>> <<c>>"_s << QStringList{u"c"_s};
        // Markers match in either case. The first ab, followed by a tab, yields no placeholder;
        // the second one does.
        QTest::newRow("Gross und klein")
            << u"AB"_s << u"yz"_s << u"ab\tab NameYZ"_s << QStringList{u"Name"_s};
        // 20000 starts without an end come before the one that counts. A search that ran on
        // through the text from each of them would take hundreds of millions of steps.
        QTest::newRow("viele Starts, ein Ende")
            << u"<"_s << u">"_s << QString(u"<\n"_s.repeated(20000) + u"<Name>"_s) << QStringList{u"Name"_s};
    }
    void andereMarken()
    {
        QFETCH(QString, start);
        QFETCH(QString, ende);
        QFETCH(QString, vorlage);
        QFETCH(QStringList, namen);
        Vorlage v;
        v.setzeDaten(Cp1252Bytes(vorlage));
        QStringList gefunden;
        for (const Platzhalter& p : v.PlatzhalterSuchen(start, ende))
            gefunden.append(p.name);
        QCOMPARE(gefunden, namen);
    }

    // Word files hold their text as UTF-16LE, also at odd positions; the value keeps that encoding.
    void utf16Text()
    {
        // Three bytes precede the text, so it begins at offset 3 without the extra byte and at
        // offset 4 with it: once odd, once even.
        for (int versatz : {0, 1}) {
            QByteArray vorlage(versatz, '\x01');
            // The length is given because the bytes begin with a zero, at which a plain C string
            // would end.
            vorlage += QByteArray("\x00\xFF\x10", 3);
            const QString text = u"Köln: ##Ort     #."_s;
            // utf16() delivers the machine's byte order, which is UTF-16LE on a little-endian
            // machine. Each code unit takes two bytes, hence size() * 2.
            vorlage += QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
            // The same data also hold a one-byte placeholder, so the encoding has to be found for
            // each place and not once for the whole file.
            vorlage += QByteArray("\x00\x00##Ort#", 8);
            const QByteArray neu = Ersetzt(vorlage, [](const QString&) { return u"Düsseldorf"_s; });
            QCOMPARE(neu.size(), vorlage.size());
            // The placeholder has 11 characters and "Düsseldorf" 10, which leaves one blank before
            // the full stop.
            const QString erwartet = u"Köln: Düsseldorf ."_s;
            QVERIFY(neu.contains(
                QByteArray(reinterpret_cast<const char*>(erwartet.utf16()), erwartet.size() * 2)));
            // Six one-byte characters take "Düssel", and the two zero bytes before them stay. Hex
            // keeps a failure readable.
            QCOMPARE(neu.right(8).toHex(),
                     QByteArray(QByteArray(2, '\0') + Cp1252Bytes(u"Düssel"_s)).toHex());
        }
    }

    void zipHinUndZurueck()
    {
        // The last field says whether an entry is compressed. An empty entry and a name with a
        // folder are included as edge cases.
        const QList<ZipEintrag> eintraege = {
            {u"mimetype"_s, "application/vnd.oasis.opendocument.text", false},
            {u"content.xml"_s, QByteArray(5000, 'x') + "<ende/>", true},
            {u"Ordner/leer"_s, QByteArray(), true}};
        const QByteArray archiv = ZipSchreiben(eintraege);
        // The content alone has 5007 bytes, so an archive below 1000 shows that it really was
        // compressed.
        QVERIFY(archiv.size() < 1000);
        // The fixed part of a local header is 30 bytes long, so the first entry's name starts
        // there; the method stands at offset 8.
        QCOMPARE(archiv.mid(30, 8), QByteArray("mimetype"));
        QCOMPARE(archiv.at(8), '\0'); // stored
        const std::optional<QList<ZipEintrag>> gelesen = ZipLesen(archiv);
        QVERIFY(gelesen);
        QCOMPARE(gelesen->size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(gelesen->at(i).name, eintraege.at(i).name);
            QCOMPARE(gelesen->at(i).daten, eintraege.at(i).daten);
        }
        // Beginning with PK is not enough to count as an archive.
        QVERIFY(!ZipLesen("PK kein Archiv"));
    }

    // Archives that would unpack far beyond any document are refused with a reason before
    // anything is unpacked; a template of that kind gets a message and writes no letter.
    void zipGrenzen_data()
    {
        QTest::addColumn<QByteArray>("archiv");
        QTest::addColumn<QString>("grund");
        const QByteArray acht(8 << 20, ' ');
        QList<ZipEintrag> gross;
        // 13 parts of 8 MiB make 104 MiB, just past the limit, though no single part comes near
        // it.
        for (int i = 0; i < 13; ++i)
            gross.append({u"teil%1.xml"_s.arg(i), acht, true});
        QTest::newRow("zu groß entpackt") << ZipSchreiben(gross) << u"größer als 100 MB"_s;
        QTest::newRow("überlappende Einträge") << Ueberlappend(300) << QString();
        QList<ZipEintrag> viele;
        // The <= adds one entry more than allowed. The entries are empty, so only their number can
        // be the reason for the refusal.
        for (int i = 0; i <= ZipGrenze::Eintraege; ++i)
            viele.append({u"%1"_s.arg(i), {}, false});
        QTest::newRow("zu viele Einträge") << ZipSchreiben(viele) << u"zu viele Einträge"_s;
    }
    void zipGrenzen()
    {
        QFETCH(QByteArray, archiv);
        QFETCH(QString, grund);
        // The shift binds before the comparison: the archive itself stays below 2 MiB, so its file
        // size gives no hint of what it unpacks to.
        QVERIFY(archiv.size() < 2 << 20);
        QString fehler;
        QVERIFY(!ZipLesen(archiv, &fehler));
        QVERIFY2(fehler.contains(grund), qPrintable(fehler));

        TestProgramm t;
        Fuellen(t);
        const QString vorlage = t.ordner.filePath(u"Vorlagen/Bombe.odt"_s);
        Schreiben(vorlage, archiv);
        QVERIFY(!BriefErstellen(t.programm, Brief::Schueler, 1, vorlage));
        QCOMPARE(t.fragen.meldungen.size(), 1);
        // The user's message ends with the very reason ZipLesen gave, so the text is compared with
        // fehler and not repeated here.
        QCOMPARE(t.fragen.letzterText(), u"Die Briefvorlage kann nicht gelesen werden:\n"_s +
                                             QDir::toNativeSeparators(vorlage) + u'\n' + fehler);
        QVERIFY(Briefe(t).isEmpty());
    }

    void odtPlatzhalterImXml()
    {
        Vorlage vorlage;
        QVERIFY(vorlage.laden(Testdatei(u"brief.odt"_s)));
        QCOMPARE(vorlage.art(), Vorlage::Art::OpenDocument);
        // The length is noted with the name because it includes markers and blanks:
        // "##DatumHeute#" has 2 + 10 + 1 = 13.
        QList<QString> namen;
        for (const Platzhalter& p : vorlage.PlatzhalterSuchen(u"##"_s, u"#"_s))
            namen.append(p.name + u'/' + QString::number(p.laenge));
        QCOMPARE(namen, (QStringList{u"DatumHeute/13"_s, u"Name/27"_s, u"Klasse/15"_s, u"Ort/22"_s,
                                     u"Betrieb.Name/25"_s}));
        const QByteArray neu =
            vorlage.Ersetzen(u"##"_s, u"#"_s, [](const Platzhalter& p) -> std::optional<QString> {
                // The value holds characters that XML must escape and two blanks in a row, which
                // OpenDocument would otherwise merge into one.
                return p.name == u"Name"_s ? u"A & <B>  \"C\""_s : u"x"_s;
            });
        const std::optional<QList<ZipEintrag>> teile = ZipLesen(neu);
        QVERIFY(teile);
        // OpenDocument expects mimetype as the first entry and uncompressed, so that the file type
        // can be read at a fixed place. Writing the archive anew must keep this.
        QCOMPARE(teile->first().name, u"mimetype"_s);
        QCOMPARE(neu.mid(30, 8), QByteArray("mimetype"));
        QCOMPARE(neu.at(8), '\0');
        const QByteArray inhalt = std::find_if(teile->begin(), teile->end(), [](const ZipEintrag& e) {
                                      return e.name == u"content.xml"_s;
                                  })->daten;
        QVERIFY(XmlGueltig(inhalt));
        // A run of blanks becomes one blank and a text:s element counting the rest. The value has
        // 12 characters in a placeholder of 27, so 15 blanks follow: one plain and 14 counted.
        QVERIFY(inhalt.contains(
            "An A &amp; &lt;B&gt; <text:s text:c=\"1\"/>&quot;C&quot; <text:s text:c=\"14\"/></text:p>"));
        QVERIFY(!inhalt.contains("##"));
    }

    // RTF spreads a placeholder over escapes, groups and line breaks; it is found in the text a
    // reader sees, and the value is written in RTF escapes after what must stay of its groups.
    void rtfPlatzhalter_data()
    {
        QTest::addColumn<QByteArray>("vorlage");
        QTest::addColumn<QStringList>("namen");
        QTest::addColumn<QByteArray>("brief");
        QTest::newRow("Umlaute als \\u und \\'")
            << QByteArray("{\\rtf1 {\\loch\nAn: ##Sch\\u252\\'fcler.Ort   #.}}")
            << QStringList{u"Schüler.Ort"_s}
            << QByteArray("{\\rtf1 {\\loch\nAn: {\\uc1 K\\u246\\'f6ln             }.}}");
        // The value goes where the placeholder began. The group inside it loses its text but keeps
        // its braces and control words, so the nesting stays intact.
        QTest::newRow("Formatierung im Platzhalter")
            << QByteArray("{\\rtf1 ##Na{\\b\\fs24 me}#!}") << QStringList{u"Name"_s}
            << QByteArray("{\\rtf1 Eva    {\\b \\fs24 }!}");
        // The closing brace must survive, or the bold group would run on; the value stands inside
        // it, where the placeholder started.
        QTest::newRow("Gruppe endet im Platzhalter")
            << QByteArray("{\\rtf1{\\b ##Name}#}") << QStringList{u"Name"_s}
            << QByteArray("{\\rtf1{\\b Eva    }}");
        // A raw line break in RTF source is not text, so it neither splits the placeholder nor
        // counts towards its 7 characters.
        QTest::newRow("Zeilenumbruch im Quelltext")
            << QByteArray("{\\rtf1 ##Na\r\nme#}") << QStringList{u"Name"_s} << QByteArray("{\\rtf1 Eva    }");
        // \par is a paragraph end to the reader and therefore separates like a line end in plain
        // text; the bytes stay as they were.
        QTest::newRow("Absatz trennt")
            << QByteArray("{\\rtf1 ##Na\\par me#}") << QStringList{} << QByteArray("{\\rtf1 ##Na\\par me#}");
        // Font tables and groups opened with \* are not shown as text. Their markers must stay
        // untouched, and only the last placeholder is filled.
        QTest::newRow("Tabellen und Ziele ohne Text")
            << QByteArray("{\\rtf1{\\fonttbl{\\f0 ##Name#;}}{\\*\\generator ##Name#}##Name#}")
            << QStringList{u"Name"_s}
            << QByteArray("{\\rtf1{\\fonttbl{\\f0 ##Name#;}}{\\*\\generator ##Name#}Eva    }");
        QTest::newRow("Zeichen mit Bedeutung im Wert")
            << QByteArray("{\\rtf1 ##Zeichen   #}") << QStringList{u"Zeichen"_s}
            << QByteArray("{\\rtf1 {\\uc1 a\\{b\\}\\\\c\\tab d\\u8364\\'80    }}");
        QTest::newRow("zwei Ersatzzeichen je \\u")
            << QByteArray("{\\rtf1\\uc2 ##Gr\\u246\\'f6\\'f6\\u223 ss#}") << QStringList{u"Größ"_s}
            << QByteArray("{\\rtf1\\uc2 x      }");
    }
    void rtfPlatzhalter()
    {
        QFETCH(QByteArray, vorlage);
        QFETCH(QStringList, namen);
        QFETCH(QByteArray, brief);
        Vorlage v;
        v.setzeDaten(vorlage);
        // No file name is given, so the kind is recognised from the bytes alone.
        QCOMPARE(v.art(), Vorlage::Art::Rtf);
        QStringList gefunden;
        for (const Platzhalter& p : v.PlatzhalterSuchen(u"##"_s, u"#"_s))
            gefunden.append(p.name);
        QCOMPARE(gefunden, namen);
        // Keyed by the names as found, with escapes already resolved; an unknown name would give
        // an empty string.
        const QHash<QString, QString> werte = {{u"Schüler.Ort"_s, u"Köln"_s},
                                               {u"Name"_s, u"Eva"_s},
                                               {u"Zeichen"_s, u"a{b}\\c\td€"_s},
                                               {u"Größ"_s, u"x"_s}};
        QCOMPARE(Ersetzt(vorlage, [&](const QString& name) { return werte.value(name); }), brief);
    }

    // Word splits a placeholder over runs as it was typed and formatted; the value takes the
    // first run's formatting, and every piece of text keeps its blanks.
    void docxPlatzhalter()
    {
        // The first placeholder is spread over three runs and a spelling mark, with ü as a
        // character reference. The one in instrText is a field instruction and not visible text,
        // and the last is split by a line break; neither may be replaced.
        const QByteArray dokument =
            "<w:document xmlns:w=\"w\"><w:body><w:p><w:r><w:rPr><w:b/></w:rPr><w:t>An ##Sch</w:t></w:r>"
            "<w:proofErr w:type=\"spellStart\"/><w:r><w:t>&#252;ler.Ort</w:t></w:r>"
            "<w:r><w:t xml:space=\"preserve\">   #, </w:t></w:r>"
            "<w:r><w:instrText> ##Name# </w:instrText><w:tab/><w:t>##Name#</w:t></w:r></w:p>"
            "<w:p><w:r><w:t>##Na</w:t><w:br/><w:t>me#</w:t></w:r></w:p></w:body></w:document>";
        // Headers are parts of their own in the archive, so a search of the main document alone
        // would miss this one.
        const QByteArray kopf = "<w:hdr><w:p><w:r><w:t>Kopf: ##Name#</w:t></w:r></w:p></w:hdr>";
        Vorlage v;
        v.setzeDaten(ZipSchreiben({{u"[Content_Types].xml"_s, "<Types/>", true},
                                   {u"word/document.xml"_s, dokument, true},
                                   {u"word/header1.xml"_s, kopf, true}}));
        QCOMPARE(v.art(), Vorlage::Art::Word);
        QStringList gefunden;
        for (const Platzhalter& p : v.PlatzhalterSuchen(u"##"_s, u"#"_s))
            gefunden.append(p.name + u'/' + QString::number(p.laenge));
        // 17 is the length across all three runs. Name appears twice, once in the body and once in
        // the header.
        QCOMPARE(gefunden, (QStringList{u"Schüler.Ort/17"_s, u"Name/7"_s, u"Name/7"_s}));

        const std::optional<QList<ZipEintrag>> teile =
            ZipLesen(v.Ersetzen(u"##"_s, u"#"_s, [](const Platzhalter& p) -> std::optional<QString> {
                return p.name == u"Name"_s ? u"A & B"_s : u"Köln"_s;
            }));
        QVERIFY(teile);
        // Parts without text must come through the rewritten archive unchanged.
        QCOMPARE(teile->at(0).daten, QByteArray("<Types/>"));
        const QByteArray neu = teile->at(1).daten;
        QVERIFY(XmlGueltig(neu));
        // The first run receives the whole value, "Köln" and 13 blanks, the second is emptied and
        // the third keeps what followed the end marker. xml:space="preserve" is needed because
        // Word otherwise drops blanks at the edges of a text element.
        QCOMPARE(neu,
                 QByteArray("<w:document xmlns:w=\"w\"><w:body><w:p><w:r><w:rPr><w:b/></w:rPr>"
                            "<w:t xml:space=\"preserve\">An Köln             </w:t></w:r>"
                            "<w:proofErr w:type=\"spellStart\"/><w:r><w:t xml:space=\"preserve\"></w:t></w:r>"
                            "<w:r><w:t xml:space=\"preserve\">, </w:t></w:r>"
                            "<w:r><w:instrText> ##Name# </w:instrText><w:tab/>"
                            "<w:t xml:space=\"preserve\">A &amp; B  </w:t></w:r></w:p>"
                            "<w:p><w:r><w:t xml:space=\"preserve\">##Na</w:t><w:br/>"
                            "<w:t xml:space=\"preserve\">me#</w:t></w:r></w:p></w:body></w:document>"));
        QCOMPARE(
            teile->at(2).daten,
            QByteArray(
                "<w:hdr><w:p><w:r><w:t xml:space=\"preserve\">Kopf: A &amp; B  </w:t></w:r></w:p></w:hdr>"));
    }

    void schuelerUndBetriebsbrief()
    {
        TestProgramm t;
        Fuellen(t);
        // Written into the program's own folder under the name StandardVorlage looks for, so the
        // first letter finds it without being given a path.
        const QString vorlage = Schreiben(
            t.ordner.filePath(u"Brief.Doc"_s),
            Cp1252Bytes(
                u"##Name        #|##Klasse#|##Betrieb.Name   #|##DatumHeute#|##Ort#|##Schüler.Vorname#"_s));
        QVERIFY(BriefErstellen(t.programm, Brief::Schueler, 1, StandardVorlage(t.programm)));
        // The ending .Doc comes out as .DOC in the letter's name.
        QCOMPARE(Briefe(t), QStringList{u"20261213_0930_Anna_Meier.DOC"_s});
        const QString brief = t.ordner.filePath(u"Briefe/20261213_0930_Anna_Meier.DOC"_s);
        QCOMPARE(t.welt.geoeffnet, QList<QUrl>{QUrl::fromLocalFile(brief)});
        // Columns keep the width of their placeholders: "##Klasse#" has 9 characters and gives
        // "10a" with six blanks.
        QCOMPARE(Cp1252Text(DateiInhalt(brief)),
                 u"Anna Meier     |10a      |Werft Nord        |13.12.2026   |Köln  |Anna              "_s);

        // For a company, Name means the company's own name, and a field it has no value for is
        // filled with blanks without asking. The comparison stops after 40 characters, inside the
        // third column.
        QVERIFY(BriefErstellen(t.programm, Brief::Betrieb, 5, vorlage));
        QCOMPARE(
            Cp1252Text(DateiInhalt(t.ordner.filePath(u"Briefe/20261213_0930_Werft_Nord.DOC"_s))).left(40),
            u"Werft Nord     |         |Werft Nord    "_s);
        QVERIFY(t.fragen.meldungen.isEmpty());
        // Nothing for a record that does not exist.
        QVERIFY(!BriefErstellen(t.programm, Brief::Schueler, 99, vorlage));
        QCOMPARE(Briefe(t).size(), 2);
    }

    // A letter carries names in any letters and with apostrophes as they are stored.
    void namenInBriefen()
    {
        TestProgramm t;
        t.einrichten();
        // Letters such as ı, Ş and Ł do not exist in Windows-1252, so they reach the letter only
        // if no step on the way goes through that code page.
        SchuelerEintragen(t.db(), {1, u"Yılmaz"_s, u"Şahin"_s, 0, 0, 0, u"Łódź"_s});
        SchuelerEintragen(t.db(), {2, u"O'Neil"_s, u"Łukasz"_s, 0, 0, 0, u"Cork"_s});
        const QString vorlage = t.ordner.filePath(u"Vorlagen/Brief.odt"_s);
        QVERIFY(QFile::copy(Testdatei(u"brief.odt"_s), vorlage));
        for (int id : {1, 2}) {
            // The previous round's letter is removed so that the only file left is the new one,
            // whatever its name looks like for such letters.
            for (const QString& alt : Briefe(t))
                QFile::remove(t.ordner.filePath(u"Briefe/"_s + alt));
            QVERIFY(BriefErstellen(t.programm, Brief::Schueler, id, vorlage));
            QCOMPARE(Briefe(t).size(), 1);
            const auto teile = ZipLesen(DateiInhalt(t.ordner.filePath(u"Briefe/"_s + Briefe(t).first())));
            QVERIFY(teile);
            const QString inhalt =
                QString::fromUtf8(std::find_if(teile->begin(), teile->end(), [](const ZipEintrag& e) {
                                      return e.name == u"content.xml"_s;
                                  })->daten);
            if (id == 1) {
                QVERIFY2(inhalt.contains(u"Şahin Yılmaz"_s), qPrintable(inhalt));
                QVERIFY(inhalt.contains(u"Łódź"_s));
            } else {
                // XML allows an apostrophe in text either plain or as &apos;, so both are
                // accepted.
                QVERIFY2(inhalt.contains(u"Łukasz O'Neil"_s) || inhalt.contains(u"Łukasz O&apos;Neil"_s),
                         qPrintable(inhalt));
            }
        }
        QVERIFY(t.fragen.meldungen.isEmpty());
    }

    void unbekannterWertJeVorkommen()
    {
        TestProgramm t;
        Fuellen(t);
        const QString vorlage = Schreiben(t.ordner.filePath(u"Vorlagen/Frage.txt"_s), "##Farbe #-##farbe#");
        // One answer for each occurrence: the same name is asked for again even though only its
        // case differs. The second answer stands for a cancelled question.
        t.fragen.eingaben = {u"rot"_s, std::nullopt};
        QVERIFY(BriefErstellen(t.programm, Brief::Schueler, 2, vorlage));
        QCOMPARE(t.fragen.meldungen.size(), 2);
        QCOMPARE(t.fragen.meldungen.first().titel, u"Unbekannter Wert"_s);
        QCOMPARE(t.fragen.meldungen.first().text, u"Geben Sie einen Wert für Farbe ein: "_s);
        // Cancelling does not stop the letter: the 8 characters of the second placeholder become
        // blanks, while "rot" is filled up to 9.
        QCOMPARE(DateiInhalt(t.ordner.filePath(u"Briefe/20261213_0930_Tom_Schulz.txt"_s)),
                 QByteArray("rot      -        "));
    }

    // A letter that no program opens is not lost: the message names it and offers its folder.
    void briefNichtGeoeffnet()
    {
        TestProgramm t;
        Fuellen(t);
        const QString vorlage = Schreiben(t.ordner.filePath(u"Vorlagen/Kurz.txt"_s), "##Vorname #");
        // Opening is made to fail while writing works, so the call still returns true: the letter
        // exists.
        t.welt.oeffnenGelingt = false;
        t.fragen.antworten = {Rueckfragen::Antwort::Ja};
        QVERIFY(BriefErstellen(t.programm, Brief::Schueler, 2, vorlage));
        const QString brief = t.ordner.filePath(u"Briefe/20261213_0930_Tom_Schulz.txt"_s);
        QCOMPARE(DateiInhalt(brief), QByteArray("Tom        "));
        QCOMPARE(t.fragen.meldungen.size(), 1);
        QCOMPARE(t.fragen.meldungen.first().knoepfe, Rueckfragen::Knoepfe::JaNein);
        QVERIFY2(t.fragen.letzterText().contains(QDir::toNativeSeparators(brief)),
                 qPrintable(t.fragen.letzterText()));
        // Attempts are recorded even when they fail, so the letter comes first and then the
        // folder, asked for by the answer Ja.
        QCOMPARE(t.welt.geoeffnet, (QList<QUrl>{QUrl::fromLocalFile(brief),
                                                QUrl::fromLocalFile(t.ordner.filePath(u"Briefe"_s))}));
    }

    // Writing a letter only answers: a field the record does not have is asked through the
    // caller, and the letter is neither shown nor opened; a missing record or template is said
    // in the result.
    void briefSchreibenStill()
    {
        TestProgramm t;
        Fuellen(t);
        const QString vorlage = Schreiben(t.ordner.filePath(u"Vorlagen/Farbe.txt"_s), "##Lieblingsfarbe   #");
        QStringList gefragt;
        // Notes the fields it is asked for, which shows that the question goes to the caller and
        // not to the program's own dialog.
        const UnbekannterWert farbe = [&](const QString& feld) {
            gefragt.append(feld);
            return u"blau"_s;
        };
        const BriefErgebnis brief = BriefSchreiben(t.programm, Brief::Schueler, 1, vorlage, farbe);
        QCOMPARE(brief.art, BriefErgebnis::Art::Geschrieben);
        QCOMPARE(brief.datei, t.ordner.filePath(u"Briefe/20261213_0930_Anna_Meier.txt"_s));
        QVERIFY(DateiInhalt(brief.datei).startsWith("blau"));
        QCOMPARE(gefragt, QStringList{u"Lieblingsfarbe"_s});
        // The receiver and the template are missing in turn, with the other one present, so each
        // result has a single cause.
        QCOMPARE(BriefSchreiben(t.programm, Brief::Schueler, 99, vorlage, farbe).art,
                 BriefErgebnis::Art::OhneEmpfaenger);
        QCOMPARE(BriefSchreiben(t.programm, Brief::Schueler, 1, t.ordner.filePath(u"fehlt.txt"_s), farbe).art,
                 BriefErgebnis::Art::VorlageFehlt);
        QVERIFY(t.fragen.meldungen.isEmpty());
        QVERIFY(t.welt.geoeffnet.isEmpty());
    }

    void vorlageFehlt()
    {
        TestProgramm t;
        Fuellen(t);
        // StandardVorlage returns a path even when there is no such file, so the lack is only
        // reported when the letter is to be written.
        QVERIFY(!BriefErstellen(t.programm, Brief::Schueler, 1, StandardVorlage(t.programm)));
        QCOMPARE(t.fragen.letzterText(),
                 u"Die Briefvorlage 'Brief.DOC' befindet sich nicht im Pfad: \n"_s + t.ordner.path());
        QVERIFY(Briefe(t).isEmpty());
        QVERIFY(t.welt.geoeffnet.isEmpty());
    }

    void sichereDateinamen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("datei");
        QTest::newRow("schlicht") << u"Anna Meier"_s << u"Anna Meier"_s;
        // The six characters ../../ come out as four underscores; what matters is that neither a
        // separator nor a step upwards remains.
        QTest::newRow("Ordner") << u"../../etc/passwd"_s << u"____etc_passwd"_s;
        QTest::newRow("Steuerzeichen") << u"A\nB\tC"_s << u"A_B_C"_s;
        // Here each forbidden character becomes one underscore, so ?" gives two. These are
        // characters that Windows file systems refuse.
        QTest::newRow("Stick") << u"a:b*c?\"d\"<e>|f\\g"_s << u"a_b_c__d__e__f_g"_s;
    }
    void sichereDateinamen()
    {
        QFETCH(QString, name);
        QFETCH(QString, datei);
        QCOMPARE(SichererDateiName(name), datei);
        // Only folder and clock are needed here, so no records are filled in.
        TestProgramm t(false);
        const QString pfad = BriefDateiName(t.programm, t.uhr.zeit, name, u"x.odt"_s);
        // The parent folder is compared, not just the name: a separator that slipped through would
        // move the letter out of Briefe.
        QCOMPARE(QFileInfo(pfad).absolutePath(), t.ordner.filePath(u"Briefe"_s));
        QVERIFY(pfad.endsWith(u".odt"_s));
        // Serial letters go to Briefe/ too, never beside their template.
        QCOMPARE(SerienbriefDateiName(t.programm, u"/a/Vorlagen/Einladung.doc"_s, u"Meier"_s, u"Anna"_s),
                 t.ordner.filePath(u"Briefe/EinladungMeier Anna.doc"_s));
        // The serial letter is given the same difficult names, as its file name is built by a
        // function of its own.
        QCOMPARE(QFileInfo(SerienbriefDateiName(t.programm, u"/a/E.doc"_s, name, u"x"_s)).absolutePath(),
                 t.ordner.filePath(u"Briefe"_s));
    }

    void vorlagenListe()
    {
        TestProgramm t(false);
        // The ending counts in either case, but only the last one: f.doc.bak is no template, and
        // neither is the PDF.
        for (const QString& name :
             {u"A.DOC"_s, u"b.odt"_s, u"c.rtf"_s, u"d.TXT"_s, u"e.pdf"_s, u"f.doc.bak"_s})
            Schreiben(t.ordner.filePath(u"Vorlagen/"_s + name), "x");
        QStringList namen;
        for (const QString& pfad : VorlagenDateien(t.programm))
            namen.append(QFileInfo(pfad).fileName());
        // Sorted before comparing, so the test does not depend on the order in which the files are
        // listed.
        namen.sort();
        QCOMPARE(namen, (QStringList{u"A.DOC"_s, u"b.odt"_s, u"c.rtf"_s, u"d.TXT"_s}));
        // With no Brief file present the answer is the default name Brief.Doc; as soon as a
        // Brief.odt exists, that one is taken.
        QCOMPARE(StandardVorlage(t.programm), t.ordner.filePath(u"Brief.Doc"_s));
        Schreiben(t.ordner.filePath(u"Brief.odt"_s), "x");
        QCOMPARE(StandardVorlage(t.programm), t.ordner.filePath(u"Brief.odt"_s));
    }

    void serienbriefeEinerKlasse()
    {
        TestProgramm t;
        Fuellen(t);
        // Blanks stand before and after the names on purpose: they widen the placeholder but do
        // not belong to the name.
        const QString pfad = Schreiben(t.ordner.filePath(u"Vorlagen/Einladung.txt"_s),
                                       "[[Name ]] [[ Vorname  ]] [[Klasse.Name]] [[Tag]] [[x]]");
        Vorlage vorlage;
        QVERIFY(vorlage.laden(pfad));
        // Blanks around a marker are ignored, so " [[ " finds the same five places as "[[".
        QCOMPARE(vorlage.PlatzhalterSuchen(u" [[ "_s, u"]]"_s).size(), 5);
        Datensatz schueler = SerienSchueler(t.programm, u"WHERE KlassenID = 1"_s);
        const QStringList dateien =
            SerienbriefeSchreiben(t.programm, schueler, vorlage, pfad, u"[["_s, u"]]"_s,
                                  {{u"name"_s, u"*Schüler.Name"_s},
                                   {u"Vorname"_s, u"*Schüler.Vorname"_s},
                                   {u"Klasse.Name"_s, u"*Klasse.Name"_s},
                                   {u"Tag"_s, u"*Heute"_s},
                                   {u"x"_s, u"fest"_s}})
                .geschrieben;
        QCOMPARE(dateien, (QStringList{t.ordner.filePath(u"Briefe/EinladungMeier Anna.txt"_s),
                                       t.ordner.filePath(u"Briefe/EinladungSchulz Tom.txt"_s)}));
        QCOMPARE(VorlagenDateien(t.programm), QStringList{pfad}); // no letter among the templates
        // Values are cut as well as padded: "[[Tag]]" has 7 characters and shows only "13.12.2".
        QCOMPARE(DateiInhalt(dateien.at(1)),
                 QByteArray("Schulz    Tom            10a             13.12.2 fest "));
        // Only the selection dialog's conditions are taken.
        QVERIFY(SerienSchueler(t.programm, u"WHERE 1=1 OR ID = 1"_s).eof());
        QCOMPARE(SerienSchueler(t.programm, QString()).recordCount(), 3);
    }

    void serienbriefFormular()
    {
        TestProgramm t;
        Fuellen(t);
        const QString pfad = Schreiben(t.ordner.filePath(u"Vorlagen/Einladung.txt"_s),
                                       "Liebe(r) ##Vorname     #, am ##Datum     # ...");
        frmSerienBrief form(t.programm);
        form.show();
        // The state before a template is chosen: default markers, no selection, and the field menu
        // in its fixed order, which the indices below rely on.
        QCOMPARE(kind<QLineEdit>(&form, u"txtFlag(0)"_s)->text(), u"##"_s);
        QCOMPARE(kind<QLabel>(&form, u"lblTitel"_s)->text(), u"Alle Schüler"_s);
        QCOMPARE(kind<QAction>(&form, u"mnuFeld(0)"_s)->text(), u"Heute"_s);
        QCOMPARE(kind<QAction>(&form, u"mnuFeld(1)"_s)->text(), u"Schüler.Name"_s);
        t.fragen.dateien = {pfad};
        QTest::mouseClick(kind<QPushButton>(&form, u"btnSuchen"_s), Qt::LeftButton);
        QCOMPARE(kind<QLabel>(&form, u"Label1(1)"_s)->text(), u"Vorname"_s);
        QCOMPARE(kind<QLabel>(&form, u"Label1(2)"_s)->text(), u"Datum"_s);
        auto* speichern = kind<QPushButton>(&form, u"btnSave"_s);
        // Two placeholders have produced two empty rows, and saving stays locked until both have a
        // value.
        QVERIFY(!speichern->isEnabled());

        // A field from the menu of the row's label.
        emit kind<QLabel>(&form, u"Label1(1)"_s)->customContextMenuRequested({1, 1});
        kind<QMenu>(&form, u"FeldNamen"_s)->close();
        kind<QAction>(&form, u"mnuFeld(2)"_s)->trigger();
        QCOMPARE(kind<QLineEdit>(&form, u"Text1(1)"_s)->text(), u"*Schüler.Vorname"_s);
        QVERIFY(!speichern->isEnabled());
        QTest::keyClicks(kind<QLineEdit>(&form, u"Text1(2)"_s), u"1. Mai"_s);
        QVERIFY(speichern->isEnabled());

        // Students of one class, chosen in the selection dialog.
        QTimer::singleShot(0, this, [] {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            auto* liste = dialog->findChild<QListWidget*>(u"List1"_s);
            liste->setCurrentRow(1); // 10b
            QTest::mouseClick(dialog->findChild<QPushButton*>(u"btnSave"_s), Qt::LeftButton);
        });
        kind<QAction>(&form, u"mnu(2)"_s)->trigger();
        QCOMPARE(kind<QLabel>(&form, u"lblTitel"_s)->text(), u"Schüler einer Klasse"_s);
        // Lets events still waiting after the dialog be handled before saving.
        QApplication::processEvents();

        t.fragen.antworten = {Rueckfragen::Antwort::Ja};
        QTest::mouseClick(speichern, Qt::LeftButton);
        // Class 10b has only Ece, so the question names one letter; this shows that the selection
        // reached the form.
        QCOMPARE(t.fragen.meldungen.at(0).text, u"Sollen die 1 Serienbriefe erstellt werden?"_s);
        QCOMPARE(t.fragen.meldungen.at(1).text, u"Serienbriefe wurden erstellt!"_s);
        // After success the button is locked, unlike after a failed run, so a second click does
        // not write the same letters again.
        QVERIFY(!speichern->isEnabled());
        // "##Vorname     #" has 15 characters and "##Datum     #" 13, which gives 12 and 7 blanks
        // after the values.
        QCOMPARE(DateiInhalt(t.ordner.filePath(u"Briefe/EinladungÖztürk Ece.txt"_s)),
                 QByteArray("Liebe(r) Ece            , am 1. Mai        ..."));
    }

    void vorlageOhnePlatzhalter()
    {
        TestProgramm t;
        Fuellen(t);
        frmSerienBrief form(t.programm);
        // The text holds both markers, but the # stands before the ##, and after the start no end
        // follows.
        t.fragen.dateien = {Schreiben(t.ordner.filePath(u"Vorlagen/Leer.txt"_s), "Kein Platzhalter # ##")};
        QTest::mouseClick(kind<QPushButton>(&form, u"btnSuchen"_s), Qt::LeftButton);
        // findChild is used here because a null result is exactly what is expected.
        QVERIFY(!form.findChild<QLabel*>(u"Label1(1)"_s));
        QVERIFY(!kind<QPushButton>(&form, u"btnSave"_s)->isEnabled());
    }

    void keineSchuelerInDerAuswahl()
    {
        TestProgramm t;
        Fuellen(t);
        frmSerienBrief form(t.programm);
        t.fragen.dateien = {Schreiben(t.ordner.filePath(u"Vorlagen/E.txt"_s), "##A#")};
        QTest::mouseClick(kind<QPushButton>(&form, u"btnSuchen"_s), Qt::LeftButton);
        kind<QLineEdit>(&form, u"Text1(1)"_s)->setText(u"x"_s);
        // Deleted only after the form is filled, so saving is possible and the students are looked
        // up at the click.
        t.db().execute(u"DELETE FROM t_Schüler"_s);
        QTest::mouseClick(kind<QPushButton>(&form, u"btnSave"_s), Qt::LeftButton);
        QCOMPARE(t.fragen.letzterText(), u"Keine Schüler unter dieser Auswahl gefunden..."_s);
        QCOMPARE(t.fragen.meldungen.last().titel, u"Keine Schüler"_s);
    }

    // Documents LibreOffice wrote keep working: the values are in the text it reads back. The
    // RTF and Word templates are written by LibreOffice from a text whose placeholders are
    // partly bold or italic and hold umlauts.
    void libreOfficeDokumente()
    {
        // The conversions need the soffice program; without it the test is skipped rather than
        // failed.
        if (QStandardPaths::findExecutable(u"soffice"_s).isEmpty())
            QSKIP("LibreOffice (soffice) is not installed");
        TestProgramm t;
        Fuellen(t);
        // The street is encoded like the other stored fields before it is bound to the statement,
        // since the letter decodes what it reads.
        t.db().execute(u"UPDATE t_Schüler SET Strasse = ? WHERE ID = 1"_s,
                       {t.db().FeldKodieren(u"Große Str. 5"_s)});
        const QString vorlagen = t.ordner.filePath(u"Vorlagen"_s);
        for (const QString& name : {u"brief.doc"_s, u"brief.odt"_s, u"brief.rtf"_s})
            QVERIFY(QFile::copy(Testdatei(name), vorlagen + u'/' + name));
        for (const QString& format : {u"rtf"_s, u"docx"_s})
            SofficeUmwandeln({Testdatei(u"brief_formatiert.fodt"_s)}, format, vorlagen, t.ordner.path());
        QStringList briefe;
        for (const QString& name : {u"brief.doc"_s, u"brief.odt"_s, u"brief.rtf"_s, u"brief_formatiert.rtf"_s,
                                    u"brief_formatiert.docx"_s}) {
            const QString vorlage = vorlagen + u'/' + name;
            QVERIFY2(QFile::exists(vorlage), qPrintable(vorlage));
            QVERIFY(BriefErstellen(t.programm, Brief::Schueler, 1, vorlage));
            const QString endung = QFileInfo(name).suffix();
            const QString brief = t.ordner.filePath(u"Briefe/20261213_0930_Anna_Meier."_s) +
                                  (endung == u"doc"_s ? u"DOC"_s : endung);
            // The old binary format depends on positions within the file, so the letter must have
            // exactly the template's size. The other formats may grow through escapes and markup.
            if (endung == u"doc"_s)
                QCOMPARE(QFileInfo(brief).size(), QFileInfo(vorlage).size());
            // Written in the same minute, the next letter of the same kind would take its name.
            briefe.append(t.ordner.filePath(u"Briefe/"_s + name));
            QVERIFY(QFile::rename(brief, briefe.last()));
        }
        const QMap<QString, QString> texte = SofficeTexte(briefe, t.ordner.path());
        // The checks run on LibreOffice's own text output, so a letter that is damaged or hides
        // its values fails here even if the bytes looked right.
        for (const QString& brief : briefe) {
            const QString text = texte.value(brief);
            QVERIFY2(text.contains(u"Datum: 13.12.2026"_s), qPrintable(brief + u": "_s + text));
            QVERIFY2(text.contains(u"An Anna Meier"_s), qPrintable(text));
            QVERIFY2(text.contains(u"Betrieb: Werft Nord"_s), qPrintable(text));
            QVERIFY2(!text.contains(u"##"_s), qPrintable(text));
            if (brief.contains(u"formatiert"_s)) {
                QVERIFY2(text.contains(u"Wohnort: Köln "_s), qPrintable(text));
                // The street has 12 characters, so 14 blanks follow; finding them again shows that
                // the padding survives reading and conversion.
                const QString strasse = u"Große Str. 5"_s.leftJustified(26); // the placeholder's length
                QVERIFY2(text.contains(u"Straße und Ort: "_s + strasse + u" in Köln"_s), qPrintable(text));
                QVERIFY2(text.contains(u"Umlauten: äöüß."_s), qPrintable(text));
            } else {
                QVERIFY2(text.contains(u"Klasse: 10a"_s), qPrintable(text));
                QVERIFY2(text.contains(u"Wohnort: Köln"_s), qPrintable(text));
            }
        }
    }
};

PULTINO_TEST(TestBrief)
#include "tst_brief.moc"
