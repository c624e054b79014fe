/*
 * Turns short texts into a 50-character stored form and back, and builds the 40-character code of
 * a password. Both walk the text in fixed strides around a ring, which scatters the characters,
 * and shift each character by an amount that grows with the step number. One lookup table, built
 * on first use and only read afterwards, gives the alphabet positions for the field encoding; keys
 * and password codes work on Windows-1252 codes instead. A character outside the alphabet ends
 * encoding or decoding with UngueltigesZeichen.
 */
#include "store/kodierung.h"

#include "basis/fehler.h"
#include "store/sql.h"

#include <array>

// These constants can never change: every stored encoded field and every stored
// password code depends on them.
namespace {

// Windows-1252 codes of the alphabet, in the order in which the encoding uses them.
constexpr std::array<int, 114> AlphabetCodes = [] {
    std::array<int, 114> codes{};
    std::size_t n = 0;
    auto bereich = [&](int von, int bis) {
        for (int c = von; c <= bis; ++c)
            codes[n++] = c;
    };
    // The ranges leave out 39, the apostrophe, and 124, the vertical bar. With the single codes
    // below they give 7 + 84 + 4 + 1 + 3 + 15 = 114 entries, which must match the array size.
    bereich(32, 38);
    bereich(40, 123);
    bereich(125, 128);
    bereich(167, 167);
    bereich(178, 180);
    for (int c : {196, 214, 220, 223, 226, 228, 229, 231, 233, 234, 236, 238, 239, 246, 252})
        codes[n++] = c;
    return codes;
}();

// Neither stride shares a factor with the field length 50, so a walk of 50 steps visits every
// position exactly once. A stride of 10 would overwrite some places and leave others blank.
constexpr int LeseSchritt = 7;     // read walk of the field encoding
constexpr int SchreibSchritt = 13; // write walk of the field encoding

// 7 and 17 likewise share no factor with 40. CodeBilden steps before it uses a position, so the
// first read is at 10 and the first write at 28.
constexpr int CodeLeseStart = 3;
constexpr int CodeLeseSchritt = 7;
constexpr int CodeSchreibStart = 11;
constexpr int CodeSchreibSchritt = 17;

// Unicode of the Windows-1252 codes 128 to 159; 0 where the code page has no character.
constexpr std::array<char16_t, 32> Cp1252Oben = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Positions are 1-based: with length 50, 48 + 7 = 55 becomes 5, while 50 itself stays 50. One
// subtraction is enough because every stride is smaller than the length.
int weiter(int position, int schritt, int laenge)
{
    position += schritt;
    return position > laenge ? position - laenge : position;
}

struct Zeichentabelle
{
    QString alphabet;
    std::array<int, 65536> position{}; // 1-based alphabet position per UTF-16 unit, 0 when absent

    Zeichentabelle()
    {
        for (int code : AlphabetCodes)
            alphabet.append(Kodierung::AusAnsiCode(code));
        for (int i = 0; i < alphabet.size(); ++i)
            position[alphabet.at(i).unicode()] = i + 1;
    }
};

const Zeichentabelle& tabelle()
{
    static const Zeichentabelle t;
    return t;
}

int alphabetPosition(QChar c)
{
    const int q = tabelle().position[c.unicode()];
    if (q == 0)
        throw UngueltigesZeichen(c);
    return q;
}

} // namespace

UngueltigesZeichen::UngueltigesZeichen(QChar zeichen)
    : DatenbankFehler(QStringLiteral("Ungültiges Zeichen in der Eingabe: '") + zeichen +
                      QStringLiteral("' Ascii: ") + QString::number(Kodierung::AnsiCode(zeichen))),
      m_zeichen(zeichen)
{
}

namespace Kodierung {

const QString& Alphabet()
{
    return tabelle().alphabet;
}

void AlphabetAufbauen()
{
    tabelle();
}

bool Kodierbar(QChar zeichen)
{
    return tabelle().position[zeichen.unicode()] != 0;
}

QChar ErstesUngueltigesZeichen(const QString& text)
{
    for (QChar c : text) {
        if (c == u'\'' || c == QChar(0x2019))
            continue; // replaced before encoding
        if (!Kodierbar(c))
            return c;
    }
    return {};
}

int AnsiCode(QChar zeichen)
{
    const char16_t u = zeichen.unicode();
    if (u < 128 || (u >= 160 && u <= 255))
        return u;
    // Codes 128 to 159 differ from Unicode and have to be searched: the euro sign U+20AC is found
    // at index 0 and gives 128.
    for (std::size_t i = 0; i < Cp1252Oben.size(); ++i) {
        if (Cp1252Oben[i] != 0 && Cp1252Oben[i] == u)
            return int(128 + i);
    }
    return '?';
}

QChar AusAnsiCode(int code)
{
    if (code >= 128 && code < 160) {
        const char16_t u = Cp1252Oben[std::size_t(code - 128)];
        return u != 0 ? QChar(u) : QChar(code);
    }
    return QChar(code);
}

// Both parts lie in 1 to 50, so they serve directly as start positions of the two walks. For "AB"
// the sum 65 + 66 = 131 gives k1 = 32, and the first, third and so on characters, here 65, give k2
// = 16. An empty text gives 1 and 1.
Schluessel SchluesselAusText(const QString& text)
{
    int summe = 0;
    int ungerade = 0;
    for (int i = 0; i < text.size(); ++i) {
        const int code = AnsiCode(text.at(i));
        summe += code;
        if (i % 2 == 0)
            ungerade += code;
    }
    return {1 + summe % 50, 1 + ungerade % 50};
}

QString KlartextForm(const QString& text)
{
    QString klar = text.left(FeldLaenge).leftJustified(FeldLaenge, u' ');
    // Both replacements swap one character for one, so the length stays 50. The loop after them
    // runs only for the exception that alphabetPosition throws.
    klar.replace(u'\'', u'"');
    klar.replace(QChar(0x2019), QChar(0x00B4));
    for (QChar c : klar)
        alphabetPosition(c);
    return klar;
}

QString FeldKodieren(const QString& text, Schluessel schluessel)
{
    const QString klar = KlartextForm(text);

    const QString& alphabet = Alphabet();
    const int n = int(alphabet.size());
    QString aus(FeldLaenge, u' ');
    int r = schluessel.k1;
    int w = schluessel.k2;
    for (int i = 1; i <= FeldLaenge; ++i) {
        // The shift is the step number: "A" at alphabet position 33 becomes "B" at 34 in step 1.
        // The sum is at most 114 + 50, so one subtraction brings it back into range.
        int q = alphabetPosition(klar.at(r - 1)) + i;
        if (q > n)
            q -= n;
        aus[w - 1] = alphabet.at(q - 1);
        w = weiter(w, SchreibSchritt, FeldLaenge);
        r = weiter(r, LeseSchritt, FeldLaenge);
    }
    return aus;
}

// Mirrors FeldKodieren: it reads along the write walk from k2, writes along the read walk from k1
// and subtracts the step number. It needs the same loaded key, since k1 and k2 are used as 1-based
// positions.
QString FeldDekodieren(const QString& gespeichert, Schluessel schluessel)
{
    const QString ein = gespeichert.left(FeldLaenge).leftJustified(FeldLaenge, u' ');
    const QString& alphabet = Alphabet();
    const int n = int(alphabet.size());
    QString aus(FeldLaenge, u' ');
    int r = schluessel.k2;
    int w = schluessel.k1;
    for (int i = 1; i <= FeldLaenge; ++i) {
        int q = alphabetPosition(ein.at(r - 1)) - i;
        if (q <= 0)
            q += n;
        aus[w - 1] = alphabet.at(q - 1);
        r = weiter(r, SchreibSchritt, FeldLaenge);
        w = weiter(w, LeseSchritt, FeldLaenge);
    }
    return OhneBlanks(aus);
}

QString CodeBilden(const QString& text)
{
    QString klar = OhneBlanks(text);
    // A blank stands in for an empty text, because doubling an empty string would never end the
    // loop below. "abc" grows from 3 to 6, 12, 24 and 48 characters and is then cut to 40.
    if (klar.isEmpty())
        klar = QStringLiteral(" ");
    while (klar.size() <= CodeLaenge)
        klar += klar;
    klar.truncate(CodeLaenge);

    QString aus(CodeLaenge, u' ');
    int r = CodeLeseStart;
    int w = CodeSchreibStart;
    for (int i = 1; i <= CodeLaenge; ++i) {
        r = weiter(r, CodeLeseSchritt, CodeLaenge);
        w = weiter(w, CodeSchreibSchritt, CodeLaenge);
        // The step number counts twice: "A" (65) in step 1 gives 67, stored as "C". Results up to
        // 32 are raised by 32, so no control character below the blank gets into the code.
        int n = (i + AnsiCode(klar.at(r - 1)) + i) % 256;
        if (n >= 128)
            n -= 128;
        aus[w - 1] = QChar(n > 32 ? n : n + 32);
    }
    return aus;
}

} // namespace Kodierung
