/*
 * Reads the XML of an office document part as plain text and writes values back in the same
 * notation. XmlTextLesen walks the part once from front to back and adds characters to a
 * Textsicht, passing along the start and end of the XML that each one came from. Which elements
 * count as text is decided by one constant Textelemente table per document kind, shared by reading
 * and writing. XmlSchreibweise supplies the way back: one function that escapes a value, and one
 * that collects the tags of the replaced XML which have to survive.
 */
#include "domain/xmltext.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// The pattern skips the slash of a closing tag, so an opening, a closing and a self-closing tag of
// one element give the same name.
QString ElementName(QStringView tag)
{
    static const QRegularExpression name(u"^</?([^\\s/>]+)"_s);
    return name.match(tag).captured(1);
}

// A missing text:c means one blank. A count of 0, or one that toInt cannot hold and turns into 0,
// is raised to 1.
int Leerzeichenzahl(QStringView tag)
{
    static const QRegularExpression anzahl(u"text:c=\"(\\d+)\""_s);
    const QRegularExpressionMatch m = anzahl.match(tag);
    return m.hasMatch() ? qMax(1, m.captured(1).toInt()) : 1;
}

QChar EntitaetZeichen(QStringView entitaet)
{
    if (entitaet == u"&amp;")
        return u'&';
    if (entitaet == u"&lt;")
        return u'<';
    if (entitaet == u"&gt;")
        return u'>';
    if (entitaet == u"&quot;")
        return u'"';
    if (entitaet == u"&apos;")
        return u'\'';
    // Three characters in front and the semicolon are cut off: "&#x41;" has 6 characters, mid(3,
    // 2) leaves "41", which is the letter A.
    if (entitaet.startsWith(u"&#x"))
        return QChar(char16_t(entitaet.mid(3, entitaet.size() - 4).toUInt(nullptr, 16)));
    if (entitaet.startsWith(u"&#"))
        return QChar(char16_t(entitaet.mid(2, entitaet.size() - 3).toUInt()));
    // Unknown names and a lone ampersand still yield one character, so their place in the XML
    // stays represented in the text.
    return u'?';
}

// The elements that stand for text in each kind of document.
struct Textelemente
{
    QStringList absaetze;
    QStringList zeilenumbrueche;
    QString tab;
    QString blanks;        // a run of blanks with its count, or empty
    QString textbehaelter; // the only element whose character data are text, or empty for all
};

const Textelemente& Elemente(XmlDokument art)
{
    static const Textelemente odt{
        {u"text:p"_s, u"text:h"_s}, {u"text:line-break"_s}, u"text:tab"_s, u"text:s"_s, {}};
    static const Textelemente word{{u"w:p"_s}, {u"w:br"_s, u"w:cr"_s}, u"w:tab"_s, {}, u"w:t"_s};
    return art == XmlDokument::OpenDocument ? odt : word;
}

// An element that is a character of the text (and goes with a placeholder's value).
bool IstTextelement(const Textelemente& elemente, const QString& name)
{
    // Paragraph elements are absent here, so Strukturtags keeps their tags and a value cannot
    // leave a paragraph half open.
    return name == elemente.tab || (!elemente.blanks.isEmpty() && name == elemente.blanks) ||
           elemente.zeilenumbrueche.contains(name);
}

// Works on the name alone, so the opening and the closing tag of a paragraph add a line break
// each. The blanks of one blank element share the same range a to b: a count of 3 adds three
// characters that point to one element.
void TagLesen(Textsicht& sicht, const Textelemente& elemente, QStringView tag, qsizetype a, qsizetype b)
{
    const QString name = ElementName(tag);
    if (!elemente.blanks.isEmpty() && name == elemente.blanks) {
        for (int i = Leerzeichenzahl(tag); i > 0; --i)
            sicht.anfuegen(u' ', a, b);
    } else if (name == elemente.tab) {
        sicht.anfuegen(u'\t', a, b);
    } else if (elemente.absaetze.contains(name) || elemente.zeilenumbrueche.contains(name)) {
        sicht.anfuegen(u'\n', a, b);
    }
}

// Whether a tag opens the element that holds text (true), closes it (false) or neither.
std::optional<bool> Textbehaelter(const Textelemente& elemente, QStringView tag)
{
    if (elemente.textbehaelter.isEmpty() || ElementName(tag) != elemente.textbehaelter)
        return std::nullopt;
    if (tag.startsWith(u"</"))
        return false;
    // A self-closing w:t has no content and no closing tag after it. Reported as open, it would
    // make the XML that follows count as text.
    return !tag.endsWith(u"/>");
}

QString Escaped(QChar c)
{
    if (c == u'&')
        return u"&amp;"_s;
    if (c == u'<')
        return u"&lt;"_s;
    if (c == u'>')
        return u"&gt;"_s;
    if (c == u'"')
        return u"&quot;"_s;
    return c;
}

// Runs of blanks kept through the blank element.
QString OdtWert(const QString& wert)
{
    // A run of blanks becomes one plain blank plus a text:s for the others, because OpenDocument
    // collapses repeated blanks: three blanks give one blank and a text:s with the count 2.
    QString xml;
    qsizetype i = 0;
    while (i < wert.size()) {
        const QChar c = wert.at(i);
        if (c == u' ') {
            qsizetype n = 1;
            while (i + n < wert.size() && wert.at(i + n) == u' ')
                ++n;
            xml += u' ';
            if (n > 1)
                xml += u"<text:s text:c=\""_s + QString::number(n - 1) + u"\"/>"_s;
            i += n;
            continue;
        }
        // Control characters other than the tab are dropped, line breaks included; most of them
        // are not allowed in XML at all.
        if (c.unicode() >= 32 || c == u'\t')
            xml += Escaped(c);
        ++i;
    }
    return xml;
}

// Blanks are kept by the w:t they stand in (WordBlanksBehalten); a tab would need an element
// of its own outside w:t and becomes a blank.
QString WordWert(const QString& wert)
{
    QString xml;
    for (QChar c : wert) {
        if (c == u'\t')
            xml += u' ';
        else if (c.unicode() >= 32)
            xml += Escaped(c);
    }
    return xml;
}

// Keeps the tags of the replaced XML in their order and drops the character data between them. If
// formatting splits a placeholder into two spans, the closing tag of the first and the opening tag
// of the second remain, and the nesting stays intact. Tabs, blanks and line breaks written as
// elements go, since they were characters of the placeholder.
QString Strukturtags(QStringView xml, XmlDokument art)
{
    const Textelemente& elemente = Elemente(art);
    QString tags;
    qsizetype i = 0;
    while ((i = xml.indexOf(u'<', i)) >= 0) {
        const qsizetype ende = xml.indexOf(u'>', i);
        if (ende < 0)
            break;
        const QStringView tag = xml.mid(i, ende - i + 1);
        if (!IstTextelement(elemente, ElementName(tag)))
            tags += tag;
        i = ende + 1;
    }
    return tags;
}

QString OdtStruktur(QStringView xml)
{
    return Strukturtags(xml, XmlDokument::OpenDocument);
}

QString WordStruktur(QStringView xml)
{
    return Strukturtags(xml, XmlDokument::Word);
}

} // namespace

Textsicht XmlTextLesen(const QString& xml, XmlDokument art)
{
    const Textelemente& elemente = Elemente(art);
    Textsicht sicht;
    // Without a text container this starts as true and stays so, because Textbehaelter then
    // returns nothing. For Word it is true only between the opening and the closing tag of a w:t.
    bool imText = elemente.textbehaelter.isEmpty();
    qsizetype i = 0;
    while (i < xml.size()) {
        if (xml.at(i) == u'<') {
            const qsizetype ende = xml.indexOf(u'>', i);
            // A tag that is never closed takes the rest of the part, which ends the loop.
            const qsizetype b = ende < 0 ? xml.size() : ende + 1;
            const QStringView tag = QStringView(xml).mid(i, b - i);
            // Tags of the container only switch imText. Other tags go to TagLesen whatever imText
            // says, since Word writes tabs and breaks outside w:t.
            if (const std::optional<bool> behaelter = Textbehaelter(elemente, tag))
                imText = *behaelter;
            else
                TagLesen(sicht, elemente, tag, i, b);
            i = b;
        } else if (xml.at(i) == u'&') {
            const qsizetype ende = xml.indexOf(u';', i);
            // An ampersand without a later semicolon takes only itself, so the text after it is
            // still read.
            const qsizetype b = ende < 0 ? i + 1 : ende + 1;
            if (imText)
                sicht.anfuegen(EntitaetZeichen(QStringView(xml).mid(i, b - i)), i, b);
            i = b;
        } else {
            if (imText)
                sicht.anfuegen(xml.at(i), i, i + 1);
            ++i;
        }
    }
    return sicht;
}

const Schreibweise& XmlSchreibweise(XmlDokument art)
{
    // Both objects are static, so the returned reference stays valid after the call.
    static const Schreibweise odt{OdtWert, OdtStruktur};
    static const Schreibweise word{WordWert, WordStruktur};
    return art == XmlDokument::OpenDocument ? odt : word;
}

QString WordBlanksBehalten(const QString& xml)
{
    // Only a w:t without attributes matches, so a second call changes nothing. The insertion moves
    // what follows, so positions taken from XmlTextLesen beforehand no longer fit the result.
    QString neu = xml;
    return neu.replace(u"<w:t>"_s, u"<w:t xml:space=\"preserve\">"_s);
}
