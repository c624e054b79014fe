/*
 * Finds placeholders between two markers in a letter template and produces a copy with values in
 * their place. setzeDaten settles the path once: an OpenDocument is unpacked into m_odtTeile and
 * handled as XML, while other data stay in m_daten and are searched byte-wise, as single-byte text
 * and as UTF-16. Both paths share StellenSuchen for the search and Eingepasst for fitting a value
 * to the placeholder's length. Ersetzen leaves the loaded template unchanged, so one template
 * serves many letters.
 */
#include "vorlage.h"

#include "csv.h"
#include "zip.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A placeholder in a text: positions of its first and last character.
struct Stelle
{
    // For ##Name# found at 10, anfang is 10, ende 16 and laenge 7: the markers count towards the
    // length, while name holds only the trimmed text between them.
    qsizetype anfang = 0;
    qsizetype ende = 0;
    QString name;
    qsizetype laenge() const { return ende - anfang + 1; }
};

// The position of the last control character in the text, or -1.
qsizetype LetztesSteuerzeichen(QStringView text)
{
    // Searching backwards finds the last control character, so StellenSuchen can skip all of them
    // in one step. Tabs lie below 32 too, so a placeholder cannot contain one.
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        if (text.at(i).unicode() < 32)
            return i;
    }
    return -1;
}

// Start marker, text, end marker; a placeholder never spans a line or paragraph end.
// A start marker without any end marker after it ends the search.
// Each character is looked at a bounded number of times, however the markers repeat.
QList<Stelle> StellenSuchen(QStringView text, const QString& startMarke, const QString& endMarke)
{
    QList<Stelle> stellen;
    const QString start = startMarke.trimmed();
    const QString ende = endMarke.trimmed();
    // An empty marker would match at each position, so it yields no hits.
    if (start.isEmpty() || ende.isEmpty())
        return stellen;
    qsizetype von = 0;
    qsizetype e = -1; // the first end marker after the last start; it serves every start before it
    for (;;) {
        const qsizetype a = text.indexOf(start, von, Qt::CaseInsensitive);
        if (a < 0)
            break;
        const qsizetype innenAnfang = a + start.size();
        // The last end marker found is reused while it still lies behind the new start; searching
        // again for each start would make repeated markers expensive.
        if (e < innenAnfang)
            e = text.indexOf(ende, innenAnfang, Qt::CaseInsensitive);
        if (e < 0)
            break;
        const QStringView innen = text.mid(innenAnfang, e - innenAnfang);
        const qsizetype steuer = LetztesSteuerzeichen(innen);
        // In "##a", line feed, "##b#" the first start finds its end marker at 4, with the line
        // feed at 3 in between. The search resumes at 2, finds the start at 4 and the end at 7,
        // and yields "b". qMax makes sure the search always moves forward.
        if (steuer >= 0) {
            // A later start whose text begins at or before that character would contain it too.
            von = qMax(innenAnfang, innenAnfang + steuer + 1 - start.size());
            continue;
        }
        stellen.append({a, e + ende.size() - 1, innen.trimmed().toString()});
        // Continuing behind the end marker keeps hits from overlapping.
        von = e + ende.size();
    }
    return stellen;
}

// ---- documents searched byte-wise ----

struct ByteStelle
{
    qsizetype position = 0; // byte offset
    Stelle stelle;
    bool utf16 = false;
};

// Reads the bytes from versatz on as UTF-16 with the low byte first; an odd byte at the end is
// ignored, so 7 bytes give 3 characters. The unsigned casts matter: a negative char would set the
// upper bits of the result.
QString Utf16Sicht(const QByteArray& daten, int versatz)
{
    const qsizetype n = (daten.size() - versatz) / 2;
    QString text(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i) {
        const auto lo = static_cast<unsigned char>(daten.at(versatz + 2 * i));
        const auto hi = static_cast<unsigned char>(daten.at(versatz + 2 * i + 1));
        text[i] = QChar(char16_t(lo | (hi << 8)));
    }
    return text;
}

QList<ByteStelle> ByteStellenSuchen(const QByteArray& daten, const QString& start, const QString& ende)
{
    QList<ByteStelle> stellen;
    // One character of this view stands for one byte, so its index serves directly as the byte
    // offset.
    for (const Stelle& s : StellenSuchen(Cp1252Text(daten), start, ende))
        stellen.append({s.anfang, s, false});
    // UTF-16 text inside a binary document may begin at an even or an odd byte, so both alignments
    // are searched. Character 5 of the view with versatz 1 lies at byte 1 + 2 * 5 = 11.
    for (int versatz : {0, 1}) {
        for (const Stelle& s : StellenSuchen(Utf16Sicht(daten, versatz), start, ende))
            stellen.append({versatz + 2 * s.anfang, s, true});
    }
    // The three searches each deliver their own sequence; sorting by byte offset restores the
    // order of the document.
    std::sort(stellen.begin(), stellen.end(),
              [](const ByteStelle& a, const ByteStelle& b) { return a.position < b.position; });
    return stellen;
}

QByteArray Utf16Bytes(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

// ---- OpenDocument XML ----

// The text of an XML document as the reader sees it, each character with the part of the
// XML it comes from. Paragraph boundaries count as line ends.
struct XmlText
{
    // The three members have equal length, which anfuegen maintains: character k comes from the
    // XML between von[k] and bis[k], the end excluded. In "a&amp;b" character 1 is the ampersand,
    // with von 1 and bis 6.
    QString text;
    QList<qsizetype> von;
    QList<qsizetype> bis;

    void anfuegen(QChar c, qsizetype a, qsizetype b)
    {
        text += c;
        von.append(a);
        bis.append(b);
    }
};

// The slash is optional, so opening and closing tags give the same name.
QString ElementName(QStringView tag)
{
    static const QRegularExpression name(u"^</?([^\\s/>]+)"_s);
    return name.match(tag).captured(1);
}

int Leerzeichenzahl(QStringView tag)
{
    static const QRegularExpression anzahl(u"text:c=\"(\\d+)\""_s);
    const QRegularExpressionMatch m = anzahl.match(tag);
    // A missing count means one blank, and a count of 0 is raised to 1.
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
    // The length minus 4 drops the three leading characters and the semicolon: "&#x41;" has 6
    // characters, which leaves "41", the letter A.
    if (entitaet.startsWith(u"&#x"))
        return QChar(char16_t(entitaet.mid(3, entitaet.size() - 4).toUInt(nullptr, 16)));
    if (entitaet.startsWith(u"&#"))
        return QChar(char16_t(entitaet.mid(2, entitaet.size() - 3).toUInt()));
    // An unknown entity still yields one character, so the view keeps a place for it.
    return u'?';
}

void TagLesen(XmlText& sicht, QStringView tag, qsizetype a, qsizetype b)
{
    // Tags not named here add nothing to the view, so a placeholder split by formatting is still
    // found in one piece. Paragraphs and headings add a line feed, which StellenSuchen does not
    // let a placeholder cross.
    const QString name = ElementName(tag);
    if (name == u"text:s") {
        for (int i = Leerzeichenzahl(tag); i > 0; --i)
            sicht.anfuegen(u' ', a, b);
    } else if (name == u"text:tab") {
        sicht.anfuegen(u'\t', a, b);
    } else if (name == u"text:line-break" || name == u"text:p" || name == u"text:h") {
        sicht.anfuegen(u'\n', a, b);
    }
}

XmlText XmlTextLesen(const QString& xml)
{
    XmlText sicht;
    qsizetype i = 0;
    while (i < xml.size()) {
        if (xml.at(i) == u'<') {
            const qsizetype ende = xml.indexOf(u'>', i);
            // A tag that is never closed swallows the rest of the text, and an ampersand without a
            // semicolon after it is taken as a single character; either way the loop moves on.
            const qsizetype b = ende < 0 ? xml.size() : ende + 1;
            TagLesen(sicht, QStringView(xml).mid(i, b - i), i, b);
            i = b;
        } else if (xml.at(i) == u'&') {
            const qsizetype ende = xml.indexOf(u';', i);
            const qsizetype b = ende < 0 ? i + 1 : ende + 1;
            sicht.anfuegen(EntitaetZeichen(QStringView(xml).mid(i, b - i)), i, b);
            i = b;
        } else {
            sicht.anfuegen(xml.at(i), i, i + 1);
            ++i;
        }
    }
    return sicht;
}

// A value as paragraph text: escaped, runs of blanks kept through the blank element.
QString XmlWert(const QString& wert)
{
    QString xml;
    qsizetype i = 0;
    while (i < wert.size()) {
        const QChar c = wert.at(i);
        if (c == u' ') {
            qsizetype n = 1;
            while (i + n < wert.size() && wert.at(i + n) == u' ')
                ++n;
            // OpenDocument readers collapse runs of blanks, so the first one is written plainly
            // and the rest as a count: four blanks become one blank and a text:s element with the
            // count 3.
            xml += u' ';
            if (n > 1)
                xml += u"<text:s text:c=\""_s + QString::number(n - 1) + u"\"/>"_s;
            i += n;
            continue;
        }
        // Characters below 32 other than the tab match none of the branches and are dropped, line
        // breaks included.
        if (c == u'&')
            xml += u"&amp;"_s;
        else if (c == u'<')
            xml += u"&lt;"_s;
        else if (c == u'>')
            xml += u"&gt;"_s;
        else if (c == u'"')
            xml += u"&quot;"_s;
        else if (c.unicode() >= 32 || c == u'\t')
            xml += c;
        ++i;
    }
    return xml;
}

// The elements a placeholder's XML opens or closes stay, so that the document stays well-formed.
QString Strukturtags(QStringView xml)
{
    QString tags;
    qsizetype i = 0;
    while ((i = xml.indexOf(u'<', i)) >= 0) {
        const qsizetype ende = xml.indexOf(u'>', i);
        if (ende < 0)
            break;
        const QStringView tag = xml.mid(i, ende - i + 1);
        const QString name = ElementName(tag);
        // These three elements stand for characters of the placeholder itself and disappear with
        // it. Other tags may have their counterpart outside the replaced range.
        if (name != u"text:s" && name != u"text:tab" && name != u"text:line-break")
            tags += tag;
        i = ende + 1;
    }
    return tags;
}

QString XmlErsetzen(const QString& xml, const QString& start, const QString& ende,
                    const PlatzhalterWert& wert)
{
    const XmlText sicht = XmlTextLesen(xml);
    QString neu;
    qsizetype kopiert = 0;
    for (const Stelle& s : StellenSuchen(sicht.text, start, ende)) {
        // Without a value the placeholder stays: kopiert does not move, so the next copy step
        // carries its XML over unchanged.
        const std::optional<QString> w = wert({s.name, s.laenge()});
        if (!w)
            continue;
        // Translates the hit from the view back to the XML. The range runs from the first
        // character of the start marker to the last of the end marker, including any tags in
        // between.
        const qsizetype a = sicht.von.at(s.anfang);
        const qsizetype b = sicht.bis.at(s.ende);
        neu += QStringView(xml).mid(kopiert, a - kopiert);
        neu += XmlWert(Eingepasst(*w, s.laenge())) + Strukturtags(QStringView(xml).mid(a, b - a));
        kopiert = b;
    }
    neu += QStringView(xml).mid(kopiert);
    return neu;
}

// The body text stands in content.xml, headers and footers in styles.xml, so both can hold
// placeholders.
bool IstTextteil(const QString& name)
{
    return name == u"content.xml" || name == u"styles.xml";
}

bool IstOpenDocument(const QList<ZipEintrag>& teile)
{
    return !teile.isEmpty() && teile.first().name == u"mimetype" &&
           teile.first().daten.startsWith("application/vnd.oasis.opendocument");
}

} // namespace

// Cuts or pads to exactly laenge characters: for 7, "Schumacher" becomes "Schumac" and "Meier"
// gets two blanks. The byte-wise replacement depends on this to keep its offsets.
QString Eingepasst(const QString& wert, qsizetype laenge)
{
    return wert.left(laenge).leftJustified(laenge, u' ');
}

bool Vorlage::laden(const QString& pfad)
{
    QFile f(pfad);
    // A file that does not open returns before setzeDaten, so data loaded earlier remain.
    if (!f.open(QIODevice::ReadOnly)) {
        m_fehler = f.errorString();
        return false;
    }
    setzeDaten(f.readAll());
    return m_fehler.isEmpty();
}

void Vorlage::setzeDaten(const QByteArray& daten)
{
    m_daten = daten;
    m_fehler.clear();
    m_odtTeile.clear();
    // Data without the zip signature are accepted as they are, with an empty error text.
    if (!daten.startsWith("PK\x03\x04"))
        return;
    // A zip document that does not unpack is no template, whatever its bytes look like. An
    // OpenDocument is unpacked once here; searches and letters work on its parts.
    std::optional<QList<ZipEintrag>> teile = ZipLesen(daten, &m_fehler);
    if (!teile)
        m_daten.clear();
    else if (IstOpenDocument(*teile))
        m_odtTeile = *std::move(teile);
}

QList<Platzhalter> Vorlage::PlatzhalterSuchen(const QString& start, const QString& ende) const
{
    QList<Platzhalter> gefunden;
    if (istOpenDocument()) {
        for (const ZipEintrag& teil : m_odtTeile) {
            if (!IstTextteil(teil.name))
                continue;
            for (const Stelle& s :
                 StellenSuchen(XmlTextLesen(QString::fromUtf8(teil.daten)).text, start, ende))
                gefunden.append({s.name, s.laenge()});
        }
        return gefunden;
    }
    for (const ByteStelle& s : ByteStellenSuchen(m_daten, start, ende))
        gefunden.append({s.stelle.name, s.stelle.laenge()});
    return gefunden;
}

QByteArray Vorlage::Ersetzen(const QString& start, const QString& ende, const PlatzhalterWert& wert) const
{
    if (istOpenDocument()) {
        // Changes a copy of the parts, since the next letter needs the placeholders again.
        QList<ZipEintrag> teile = m_odtTeile;
        for (ZipEintrag& teil : teile) {
            if (IstTextteil(teil.name))
                teil.daten = XmlErsetzen(QString::fromUtf8(teil.daten), start, ende, wert).toUtf8();
        }
        teile.first().komprimiert = false; // "mimetype" stays first and stored
        return ZipSchreiben(teile);
    }
    QByteArray neu = m_daten;
    // The positions are taken from the unchanged m_daten but applied to neu. They stay valid
    // because each replacement removes as many bytes as it inserts.
    for (const ByteStelle& s : ByteStellenSuchen(m_daten, start, ende)) {
        const std::optional<QString> w = wert({s.stelle.name, s.stelle.laenge()});
        if (!w)
            continue;
        const QString text = Eingepasst(*w, s.stelle.laenge());
        // The value is written in the encoding the placeholder was found in: 7 characters fill 14
        // bytes in UTF-16, just as the placeholder did.
        const QByteArray bytes = s.utf16 ? Utf16Bytes(text) : Cp1252Bytes(text);
        neu.replace(s.position, bytes.size(), bytes);
    }
    return neu;
}
