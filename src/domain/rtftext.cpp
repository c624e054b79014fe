/*
 * Translates between RTF source and plain text. RtfTextLesen gives the visible text together with
 * the source range of each character; RtfWert writes a plain value as RTF, and RtfStruktur reduces
 * a stretch of source to its groups and formatting. Both readers step through the source with
 * SteuerungLesen, whose end position tells them where to go on. A control word that stands for
 * text belongs in TextWort, since IstText uses it to keep such words out of the structure.
 */
#include "domain/rtftext.h"

#include "store/kodierung.h"

#include <QSet>
#include <algorithm>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Control words consist of ASCII letters; a wider letter test would draw a following umlaut into
// the word.
bool IstBuchstabe(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IstZiffer(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A control word (\word, \word-12) or control symbol (\', \~, \{) at a backslash.
struct Steuerung
{
    QStringView wort; // empty for a control symbol
    QChar symbol;     // the character after the backslash of a control symbol
    std::optional<int> parameter;
    qsizetype ende = 0; // after it and the blank that delimits a word
};

// Moves j only when digits follow: a lone "-" after a word is text and stays unread. Ten digits at
// most keep the number within 64 bits, and the clamp then brings it into int: 9999999999 becomes
// 2147483647.
void ParameterLesen(QStringView rtf, qsizetype& j, Steuerung& s)
{
    const qsizetype a = j;
    if (j < rtf.size() && rtf.at(j) == u'-')
        ++j;
    const qsizetype ziffern = j;
    while (j < rtf.size() && IstZiffer(rtf.at(j)) && j - ziffern < 10)
        ++j;
    if (j == ziffern) {
        j = a;
        return;
    }
    const qint64 wert = rtf.sliced(a, j - a).toLongLong();
    s.parameter =
        int(std::clamp<qint64>(wert, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

Steuerung SteuerungLesen(QStringView rtf, qsizetype i)
{
    Steuerung s;
    qsizetype j = i + 1;
    // A backslash at the very end yields neither word nor symbol, but an end position that still
    // moves the caller on.
    if (j >= rtf.size()) {
        s.ende = j;
        return s;
    }
    if (!IstBuchstabe(rtf.at(j))) {
        s.symbol = rtf.at(j++);
        if (s.symbol == u'\'') {
            const qsizetype a = j;
            while (j < rtf.size() && j - a < 2 && QStringView(u"0123456789abcdefABCDEF").contains(rtf.at(j)))
                ++j;
            bool gelesen = false;
            const int code = rtf.sliced(a, j - a).toInt(&gelesen, 16);
            // Both hex digits are required: \'e4 gives 228, while \'e followed by another
            // character stays without a parameter and yields no text.
            if (gelesen && j - a == 2)
                s.parameter = code;
        }
        s.ende = j;
        return s;
    }
    const qsizetype a = j;
    while (j < rtf.size() && IstBuchstabe(rtf.at(j)) && j - a < 32)
        ++j;
    s.wort = rtf.sliced(a, j - a);
    ParameterLesen(rtf, j, s);
    // Just one blank belongs to the word; a second one is text.
    if (j < rtf.size() && rtf.at(j) == u' ')
        ++j;
    s.ende = j;
    return s;
}

// The character a control word stands for in the text, if any.
std::optional<QChar> TextWort(QStringView wort)
{
    static const QHash<QString, QChar> zeichen = {
        {u"par"_s, u'\n'},           {u"line"_s, u'\n'},          {u"sect"_s, u'\n'},
        {u"page"_s, u'\n'},          {u"cell"_s, u'\n'},          {u"row"_s, u'\n'},
        {u"nestcell"_s, u'\n'},      {u"tab"_s, u'\t'},           {u"emdash"_s, u'\u2014'},
        {u"endash"_s, u'\u2013'},    {u"lquote"_s, u'\u2018'},    {u"rquote"_s, u'\u2019'},
        {u"ldblquote"_s, u'\u201C'}, {u"rdblquote"_s, u'\u201D'}, {u"bullet"_s, u'\u2022'},
        {u"emspace"_s, u'\u2003'},   {u"enspace"_s, u'\u2002'},   {u"qmspace"_s, u'\u2005'}};
    const auto gefunden = zeichen.constFind(wort.toString());
    if (gefunden == zeichen.cend())
        return std::nullopt;
    return *gefunden;
}

// The character a control symbol stands for in the text, if any.
std::optional<QChar> TextSymbol(const Steuerung& s)
{
    switch (s.symbol.unicode()) {
    case u'\'':
        if (s.parameter)
            return Kodierung::AusAnsiCode(*s.parameter);
        return std::nullopt;
    case u'\\':
    case u'{':
    case u'}':
        return s.symbol;
    case u'~':
        return QChar(u'\u00A0');
    case u'_':
        return QChar(u'\u2011');
    // A backslash before a line break acts like \par. With CR LF the symbol takes the CR, and
    // RtfTextLesen passes over the LF as a bare line break, so one break results.
    case u'\n':
    case u'\r':
        return QChar(u'\n');
    default:
        return std::nullopt;
    }
}

// Destinations whose content is no text of the document.
bool IstVerborgenesZiel(QStringView wort)
{
    static const QSet<QString> ziele = {
        u"fonttbl"_s,   u"colortbl"_s,          u"stylesheet"_s,        u"info"_s,      u"pict"_s,
        u"object"_s,    u"listtable"_s,         u"listoverridetable"_s, u"revtbl"_s,    u"rsidtbl"_s,
        u"generator"_s, u"xmlnstbl"_s,          u"themedata"_s,         u"datastore"_s, u"latentstyles"_s,
        u"fldinst"_s,   u"colorschememapping"_s};
    return ziele.contains(wort.toString());
}

// A control that stands for text, in any form: left out of what stays of a placeholder.
bool IstText(const Steuerung& s)
{
    // Of the symbols, \* alone is structure; the others count as text even where TextSymbol has no
    // character for them.
    if (s.wort.isEmpty())
        return s.symbol != u'*';
    return s.wort == u"u" || s.wort == u"bin" || TextWort(s.wort).has_value();
}

QString RtfWert(const QString& wert)
{
    QString rtf;
    bool unicode = false;
    for (QChar c : wert) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            rtf += u'\\';
            rtf += c;
        } else if (u == u'\t') {
            // The blank ends the control word, so that letters following the tab do not join it.
            rtf += u"\\tab "_s;
        } else if (u >= 32 && u < 128) {
            rtf += c;
        } else if (u >= 128) {
            const int ansi = Kodierung::AnsiCode(c);
            rtf += u"\\u"_s + QString::number(u > 32767 ? int(u) - 65536 : int(u));
            rtf += ansi == '?' ? u"?"_s : u"\\'"_s + QString::number(ansi, 16);
            unicode = true;
        }
    }
    // Each \uN is followed by exactly one fallback character, whatever \uc says around it.
    return unicode ? u"{\\uc1 "_s + rtf + u'}' : rtf;
}

// Group braces, \* and formatting words of a placeholder's source, each delimited by a blank.
QString RtfStruktur(QStringView quelle)
{
    QString struktur;
    qsizetype i = 0;
    while (i < quelle.size()) {
        const QChar c = quelle.at(i);
        if (c == u'{' || c == u'}')
            struktur += c;
        // A brace copied above also takes this branch, which moves past it. Escaped braces never
        // get here alone, as SteuerungLesen consumes them with their backslash.
        if (c != u'\\') {
            ++i;
            continue;
        }
        const Steuerung s = SteuerungLesen(quelle, i);
        if (!IstText(s)) {
            struktur += s.wort.isEmpty() ? u"\\*"_s : u'\\' + s.wort.toString();
            if (s.parameter)
                struktur += QString::number(*s.parameter);
            // Without the blank, text put after a word could extend its name or number. "{\b
            // Name\par}" leaves "{\b }".
            struktur += u' ';
        }
        i = s.ende;
    }
    return struktur;
}

} // namespace

const Schreibweise RtfSchreibweise = {RtfWert, RtfStruktur};

// Walks the source once with a stack of groups. Each visible character is stored with the range
// from a to i, which takes in the whole control that produced it.
Textsicht RtfTextLesen(QStringView rtf)
{
    struct Gruppe
    {
        int uc = 1; // fallback characters after \uN
        bool verborgen = false;
    };
    // The outermost entry is never removed, so gruppen.last() stays valid even with surplus
    // closing braces.
    QList<Gruppe> gruppen(1);
    Textsicht sicht;
    int ueberspringen = 0;  // fallback characters still to skip
    qsizetype unicode = -1; // the character of the \uN whose fallback is skipped
    qsizetype i = 0;
    while (i < rtf.size()) {
        const QChar c = rtf.at(i);
        if (c == u'{' || c == u'}') {
            // A fallback does not reach across a group's edge; characters still outstanding are
            // given up here.
            ueberspringen = 0;
            // The copy inherits the fallback count and the hidden state; the closing brace brings
            // back those of the outer group.
            if (c == u'{')
                gruppen.append(gruppen.last());
            else if (gruppen.size() > 1)
                gruppen.removeLast();
            ++i;
            continue;
        }
        if (c == u'\r' || c == u'\n') {
            ++i;
            continue;
        }
        const qsizetype a = i;
        std::optional<QChar> zeichen;
        Steuerung s;
        if (c == u'\\') {
            s = SteuerungLesen(rtf, i);
            i = s.ende;
        } else {
            zeichen = Kodierung::AusAnsiCode(c.unicode());
            ++i;
        }
        if (ueberspringen > 0) {
            --ueberspringen;
            if (unicode >= 0)
                sicht.bis[unicode] = i;
            continue;
        }
        Gruppe& gruppe = gruppen.last();
        if (c == u'\\') {
            if (s.wort.isEmpty()) {
                zeichen = TextSymbol(s);
                gruppe.verborgen = gruppe.verborgen || s.symbol == u'*';
            } else if (s.wort == u"u" && s.parameter) {
                zeichen = QChar(char16_t(*s.parameter & 0xFFFF)); // negative above 32767
                ueberspringen = gruppe.uc;
            } else if (s.wort == u"uc" && s.parameter) {
                gruppe.uc = qBound(0, *s.parameter, 16);
            } else if (s.wort == u"bin" && s.parameter) {
                // The data after \binN is raw and may contain braces or backslashes, so it is
                // stepped over unread, at most to the end of the source.
                i += qBound(qsizetype(0), qsizetype(*s.parameter), rtf.size() - i);
            } else if (IstVerborgenesZiel(s.wort)) {
                gruppe.verborgen = true;
            } else {
                zeichen = TextWort(s.wort);
            }
        }
        unicode = -1;
        if (!zeichen || gruppe.verborgen)
            continue;
        sicht.anfuegen(*zeichen, a, i);
        if (ueberspringen > 0)
            unicode = sicht.text.size() - 1;
    }
    return sicht;
}
