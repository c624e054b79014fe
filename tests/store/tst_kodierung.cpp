/*
 * Pins down the text coding that the stored fields rely on. One part codes a field to a fixed
 * length with a two-part key and must give the text back, another condenses a text to a
 * fixed-length code that is only compared, and a third derives a key from a text. The alphabet is
 * built once in initTestCase before the other functions and their data tables run, because the
 * round trip takes its samples from it. Where the coding loses something, such as outer blanks or
 * characters after the fiftieth, the tables hold the text expected back.
 */
#include "basis/fehler.h"
#include "store/kodierung.h"
#include "testregistry.h"

#include <QSet>
#include <QTest>
#include <algorithm>

using Kodierung::Schluessel;

namespace {
// The pairs (1, 1) and (50, 50) are the ends of the range that schluesselAusText shows for both
// halves, 1 plus a remainder modulo 50. The other two lie inside it, with either half the larger.
const QList<Schluessel> Schluesselproben = {{1, 1}, {50, 50}, {23, 7}, {13, 44}};

// True for an empty text as well, so rundreise compares the length first.
bool nurAlphabet(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return Kodierung::Kodierbar(c); });
}
} // namespace

class KodierungTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Kodierung::AlphabetAufbauen(); }

    void alphabet()
    {
        const QString& a = Kodierung::Alphabet();
        QCOMPARE(a.size(), 114);
        // A duplicate would shrink the set below 114, so each character has exactly one position.
        QCOMPARE(QSet<QChar>(a.begin(), a.end()).size(), 114);
        // These two stay outside for different reasons: an apostrophe is replaced while coding, a
        // bar is refused.
        QVERIFY(!a.contains(u'\''));
        QVERIFY(!a.contains(u'|'));
        for (QChar c :
             {QChar(u'€'), QChar(u'§'), QChar(u'´'), QChar(u'ß'), QChar(u'Ü'), QChar(u'ï'), QChar(127)})
            QVERIFY2(a.contains(c), qPrintable(QString(c)));
    }

    void rundreise_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("gelesen");
        const QString fuenfzig(50, u'a');
        QTest::newRow("leer") << QString() << QString();
        QTest::newRow("Umlaute") << QStringLiteral("Müller-Lüdenscheidt")
                                 << QStringLiteral("Müller-Lüdenscheidt");
        // Two replacements are lossy: the straight apostrophe comes back as a double quote, the
        // typographic one as an acute accent.
        QTest::newRow("Apostroph") << QStringLiteral("O'Brien") << QStringLiteral("O\"Brien");
        QTest::newRow("typografischer Apostroph") << QStringLiteral("D’Angelo") << QStringLiteral("D´Angelo");
        QTest::newRow("führende Blanks") << QStringLiteral("   vorne") << QStringLiteral("vorne");
        QTest::newRow("folgende Blanks") << QStringLiteral("hinten   ") << QStringLiteral("hinten");
        QTest::newRow("Blanks innen") << QStringLiteral("a  b") << QStringLiteral("a  b");
        QTest::newRow("60 Zeichen") << fuenfzig + QStringLiteral("bbbbbbbbbb") << fuenfzig;
        // The bar is character 51 and is cut off before the check, so this row must not throw.
        QTest::newRow("ungültig hinter 50") << fuenfzig + u'|' << fuenfzig;
        const QString& a = Kodierung::Alphabet();
        // The 114 characters are covered in slices from 0, 48 and 96, the last with 18 characters.
        // With its two brackets a full slice has exactly 50 characters, and the brackets keep a
        // blank at the edge of a slice from being trimmed.
        for (int i = 0; i < a.size(); i += 48) {
            const QString probe = u'<' + a.mid(i, 48) + u'>';
            QTest::newRow(qPrintable(QStringLiteral("Alphabet ab %1").arg(i))) << probe << probe;
        }
    }

    void rundreise()
    {
        QFETCH(QString, text);
        QFETCH(QString, gelesen);
        for (const Schluessel& s : Schluesselproben) {
            const QString kodiert = Kodierung::FeldKodieren(text, s);
            // The length is the same for an empty and for an overlong text.
            QCOMPARE(kodiert.size(), Kodierung::FeldLaenge);
            QVERIFY(nurAlphabet(kodiert));
            QCOMPARE(Kodierung::FeldDekodieren(kodiert, s), gelesen);
        }
    }

    // Equality in SQL needs one stored form per text; the key and the text must both show.
    void kodiertHaengtVonSchluesselUndText()
    {
        const QString name = QStringLiteral("Müller");
        const Schluessel s{23, 7};
        QCOMPARE(Kodierung::FeldKodieren(name, s), Kodierung::FeldKodieren(name, s));
        // One half of the key changes at a time, so a coding that ignored either half would fail
        // here.
        QVERIFY(Kodierung::FeldKodieren(name, s) != Kodierung::FeldKodieren(name, {24, 7}));
        QVERIFY(Kodierung::FeldKodieren(name, s) != Kodierung::FeldKodieren(name, {23, 8}));
        QVERIFY(Kodierung::FeldKodieren(name, s) != Kodierung::FeldKodieren(QStringLiteral("Mueller"), s));
        QVERIFY(!Kodierung::FeldKodieren(name, s).contains(name));
        // An empty text must not be recognisable as a row of blanks.
        QVERIFY(Kodierung::FeldKodieren(QString(), s) != QString(50, u' '));
    }

    void ungueltigesZeichen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("Strich") << QStringLiteral("a|b")
                                << QStringLiteral("Ungültiges Zeichen in der Eingabe: '|' Ascii: 124");
        QTest::newRow("Tabulator") << QStringLiteral("\tx")
                                   << QStringLiteral("Ungültiges Zeichen in der Eingabe: '\t' Ascii: 9");
        // The number in the message is the character's own code, also above 127: ñ gives 241.
        QTest::newRow("ñ") << QStringLiteral("Peña")
                           << QStringLiteral("Ungültiges Zeichen in der Eingabe: 'ñ' Ascii: 241");
    }

    void ungueltigesZeichen()
    {
        QFETCH(QString, text);
        QFETCH(QString, meldung);
        try {
            Kodierung::FeldKodieren(text, {23, 7});
            QFAIL("encoding accepted the character");
        } catch (const UngueltigesZeichen& e) {
            QCOMPARE(e.meldung(), meldung);
        }
        // A stored value holding it cannot be decoded either.
        QVERIFY_THROWS_EXCEPTION(UngueltigesZeichen, Kodierung::FeldDekodieren(text, {23, 7}));
    }

    void codeBilden_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("leer") << QString();
        QTest::newRow("ein Zeichen") << QStringLiteral("a");
        QTest::newRow("Wort") << QStringLiteral("geheim");
        QTest::newRow("Sonderzeichen") << QStringLiteral("ÄÖÜß€§´~\x7f");
        QTest::newRow("40") << QString(40, u'x');
        // Longer than the 40 characters that count; the result must still have the fixed length.
        QTest::newRow("100") << QString(100, u'ÿ');
    }

    void codeBilden()
    {
        QFETCH(QString, text);
        const QString code = Kodierung::CodeBilden(text);
        QCOMPARE(code.size(), Kodierung::CodeLaenge);
        for (QChar c : code)
            QVERIFY2(c.unicode() >= 32 && c.unicode() <= 127, qPrintable(code));
    }

    // An empty text is coded like one blank: 40 blanks give the codes 2i + 32 in some order.
    void codeBildenLeer()
    {
        QCOMPARE(Kodierung::CodeBilden(QString()), Kodierung::CodeBilden(QStringLiteral(" ")));
        QString zeichen = Kodierung::CodeBilden(QString());
        // Sorting drops the order, which this test leaves open, and keeps the codes: 34 for i = 1
        // up to 112 for i = 40.
        std::sort(zeichen.begin(), zeichen.end());
        QString erwartet;
        for (int i = 1; i <= 40; ++i)
            erwartet += QChar(2 * i + 32);
        QCOMPARE(zeichen, erwartet);
    }

    void codeBildenUnterscheidet()
    {
        // Outer blanks do not count; the blank inside "ge heim" below does.
        QCOMPARE(Kodierung::CodeBilden(QStringLiteral("  geheim  ")),
                 Kodierung::CodeBilden(QStringLiteral("geheim")));
        const QStringList texte = {QStringLiteral("geheim"),  QStringLiteral("Geheim"),
                                   QStringLiteral("geheim1"), QStringLiteral("ge heim"),
                                   QStringLiteral("1"),       QStringLiteral("2")};
        QSet<QString> codes;
        for (const QString& t : texte)
            codes.insert(Kodierung::CodeBilden(t));
        // Two equal codes would collapse in the set and make it smaller than the list.
        QCOMPARE(codes.size(), texte.size());
    }

    // Only the first 40 characters count.
    void codeBildenAb41Abgeschnitten()
    {
        const QString vierzig = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyzABCD");
        QCOMPARE(Kodierung::CodeBilden(vierzig + u'Y'), Kodierung::CodeBilden(vierzig + u'Z'));
        QCOMPARE(Kodierung::CodeBilden(vierzig + u'Y'), Kodierung::CodeBilden(vierzig));
        // The counterpart to the cut: with 39 characters in front, the differing letter is number
        // 40 and must still change the code.
        QVERIFY(Kodierung::CodeBilden(vierzig.left(39) + u'Y') !=
                Kodierung::CodeBilden(vierzig.left(39) + u'Z'));
    }

    void schluesselAusText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("k1");
        QTest::addColumn<int>("k2");
        QTest::newRow("leer") << QString() << 1 << 1;
        // 65 + 66 + 67 = 198 -> 1 + 48; odd positions 65 + 67 = 132 -> 1 + 32
        QTest::newRow("ABC") << QStringLiteral("ABC") << 49 << 33;
        // ANSI codes: Ä 196, € 128, x 120: 444 -> 1 + 44; 196 + 120 = 316 -> 1 + 16
        QTest::newRow("ANSI") << QStringLiteral("Ä€x") << 45 << 17;
        // 50 + 50 = 100 -> 1 + 0; 50 -> 1 + 0
        QTest::newRow("Vielfaches von 50") << QStringLiteral("22") << 1 << 1;
    }

    void schluesselAusText()
    {
        QFETCH(QString, text);
        QFETCH(int, k1);
        QFETCH(int, k2);
        // The parentheses around the key keep its comma from splitting the macro's arguments.
        QCOMPARE(Kodierung::SchluesselAusText(text), (Schluessel{k1, k2}));
    }
};
PULTINO_TEST(KodierungTest)
#include "tst_kodierung.moc"
