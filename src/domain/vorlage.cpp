/*
 * Finds placeholders between a start and an end marker in a template and replaces them with values
 * fitted to the placeholder's length. setzeDaten chooses the format from the leading bytes and the
 * zip parts, and searching and replacing follow that choice. RTF and the XML parts of office
 * documents are read as a Textsicht, whose spans lead back to the source; everything else is
 * searched as raw bytes. StellenSuchen does the marker search for all of them. Searching and
 * replacing leave the loaded data unchanged, so one loaded template can serve many letters.
 */
#include "domain/vorlage.h"

#include "domain/csv.h"
#include "domain/rtftext.h"
#include "domain/xmltext.h"
#include "domain/zip.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A placeholder in a text: positions of its first and last character.
struct Stelle
{
    qsizetype anfang = 0;
    qsizetype ende = 0;
    QString name;
    qsizetype laenge() const { return ende - anfang + 1; }
};

// The position of the last control character in the text, or -1.
qsizetype LetztesSteuerzeichen(QStringView text)
{
    // Tab, line feed and carriage return all lie below 32, so a tab between the markers rules out
    // a placeholder just as a line end does.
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
    // An empty marker would match at every position, so markers that are empty or consist of
    // blanks find nothing.
    if (start.isEmpty() || ende.isEmpty())
        return stellen;
    qsizetype von = 0;
    qsizetype e = -1; // the first end marker after the last start; it serves every start before it
    for (;;) {
        const qsizetype a = text.indexOf(start, von, Qt::CaseInsensitive);
        if (a < 0)
            break;
        const qsizetype innenAnfang = a + start.size();
        if (e < innenAnfang)
            e = text.indexOf(ende, innenAnfang, Qt::CaseInsensitive);
        if (e < 0)
            break;
        const QStringView innen = text.mid(innenAnfang, e - innenAnfang);
        const qsizetype steuer = LetztesSteuerzeichen(innen);
        // With the markers [[ and ]], the text "[[a", a line feed and "[[b]]" gives steuer = 1 and
        // von = max(2, 2) = 2; the next start is found at 4 and gives the placeholder from 4 to 8.
        // The maximum keeps von behind the start just tried, so the loop always moves forward.
        if (steuer >= 0) {
            // A later start whose text begins at or before that character would contain it too.
            von = qMax(innenAnfang, innenAnfang + steuer + 1 - start.size());
            continue;
        }
        // The name is trimmed, but the positions take in markers and inner blanks: "[[ Name ]]"
        // has the name "Name" and the length 10.
        stellen.append({a, e + ende.size() - 1, innen.trimmed().toString()});
        von = e + ende.size();
    }
    return stellen;
}

// ---- documents searched byte-wise ----

struct ByteStelle
{
    qsizetype position = 0; // byte offset
    // Counted in characters of the view it was found in; for UTF-16 text the bytes covered are
    // twice laenge().
    Stelle stelle;
    bool utf16 = false;
};

QString Utf16Sicht(const QByteArray& daten, int versatz)
{
    // An odd byte at the end is left out: 7 bytes give 3 characters from either offset. Empty data
    // with offset 1 gives -1 / 2, which C++ cuts to 0.
    const qsizetype n = (daten.size() - versatz) / 2;
    QString text(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i) {
        // Where char is signed, a byte from 0x80 up would become negative without the cast and
        // spoil the combined value.
        const auto lo = static_cast<unsigned char>(daten.at(versatz + 2 * i));
        const auto hi = static_cast<unsigned char>(daten.at(versatz + 2 * i + 1));
        text[i] = QChar(char16_t(lo | (hi << 8)));
    }
    return text;
}

QList<ByteStelle> ByteStellenSuchen(const QByteArray& daten, const QString& start, const QString& ende)
{
    QList<ByteStelle> stellen;
    // Uses the character index as byte offset, which relies on Cp1252Text giving one character per
    // byte.
    for (const Stelle& s : StellenSuchen(Cp1252Text(daten), start, ende))
        stellen.append({s.anfang, s, false});
    // UTF-16 text may begin at an even or an odd byte of the file, so both alignments are
    // searched. Index 5 in the view with offset 1 lies at byte 1 + 2 * 5 = 11.
    for (int versatz : {0, 1}) {
        for (const Stelle& s : StellenSuchen(Utf16Sicht(daten, versatz), start, ende))
            stellen.append({versatz + 2 * s.anfang, s, true});
    }
    // The three searches each deliver their own run of hits; sorting brings them into document
    // order, whatever their encoding.
    std::sort(stellen.begin(), stellen.end(),
              [](const ByteStelle& a, const ByteStelle& b) { return a.position < b.position; });
    return stellen;
}

// Low byte first, the order in which Utf16Sicht reads, and without a byte order mark, since the
// bytes go into the middle of existing text.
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

// ---- documents read as text ----

QString SichtErsetzen(const QString& quelle, const Textsicht& sicht, const QString& start,
                      const QString& ende, const PlatzhalterWert& wert, const Schreibweise& schreibweise)
{
    QString neu;
    // End of the part of quelle already taken over into neu.
    qsizetype kopiert = 0;
    for (const Stelle& s : StellenSuchen(sicht.text, start, ende)) {
        const std::optional<QString> w = wert({s.name, s.laenge()});
        // Without a value the placeholder stays as it is: kopiert does not move, so its source is
        // copied along with the next stretch.
        if (!w)
            continue;
        // The span from a to b can be longer than the placeholder, because notation between its
        // characters belongs to it; struktur gets the whole span to pick out what must stay.
        const qsizetype a = sicht.von.at(s.anfang);
        const qsizetype b = sicht.bis.at(s.ende);
        neu += QStringView(quelle).mid(kopiert, a - kopiert);
        neu += schreibweise.wert(Eingepasst(*w, s.laenge())) +
               schreibweise.struktur(QStringView(quelle).mid(a, b - a));
        kopiert = b;
    }
    neu += QStringView(quelle).mid(kopiert);
    return neu;
}

QList<Platzhalter> SichtSuchen(const Textsicht& sicht, const QString& start, const QString& ende)
{
    QList<Platzhalter> gefunden;
    for (const Stelle& s : StellenSuchen(sicht.text, start, ende))
        gefunden.append({s.name, s.laenge()});
    return gefunden;
}

// The parts of a zip document that hold its text.
bool IstTextteil(Vorlage::Art art, const QString& name)
{
    // In OpenDocument files the page headers and footers are kept in styles.xml, so placeholders
    // there need that part too.
    if (art == Vorlage::Art::OpenDocument)
        return name == u"content.xml" || name == u"styles.xml";
    static const QRegularExpression word(
        u"^word/(document|header\\d*|footer\\d*|footnotes|endnotes)\\.xml$"_s);
    return word.match(name).hasMatch();
}

XmlDokument XmlArt(Vorlage::Art art)
{
    // Every art but OpenDocument is taken for Word, so callers ask just for these two.
    return art == Vorlage::Art::OpenDocument ? XmlDokument::OpenDocument : XmlDokument::Word;
}

Vorlage::Art ZipArt(const QList<ZipEintrag>& teile)
{
    // OpenDocument puts an entry "mimetype" first in the archive. Comparing the beginning of its
    // content accepts text documents, their templates and the other kinds alike.
    if (!teile.isEmpty() && teile.first().name == u"mimetype" &&
        teile.first().daten.startsWith("application/vnd.oasis.opendocument"))
        return Vorlage::Art::OpenDocument;
    const bool word = std::any_of(teile.begin(), teile.end(),
                                  [](const ZipEintrag& teil) { return teil.name == u"word/document.xml"; });
    // A zip file that is neither kind is treated as raw bytes.
    return word ? Vorlage::Art::Word : Vorlage::Art::Bytes;
}

} // namespace

// Cuts or pads with blanks to exactly laenge characters: "Berlin" becomes "Berl" for 4 and gets
// four blanks for 10. The byte-wise replacement needs this exact length.
QString Eingepasst(const QString& wert, qsizetype laenge)
{
    return wert.left(laenge).leftJustified(laenge, u' ');
}

bool Vorlage::laden(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) {
        // Data loaded earlier stay in place here; just the error text changes.
        m_fehler = f.errorString();
        return false;
    }
    setzeDaten(f.readAll());
    return m_fehler.isEmpty();
}

void Vorlage::setzeDaten(const QByteArray& daten)
{
    m_daten = daten;
    // laden judges success by this text, so an error from an earlier load must not survive.
    m_fehler.clear();
    m_teile.clear();
    m_art = daten.startsWith("{\\rtf") ? Art::Rtf : Art::Bytes;
    if (!daten.startsWith("PK\x03\x04"))
        return;
    // A zip document that does not unpack is no template, whatever its bytes look like. An
    // office document is unpacked once here; searches and letters work on its parts.
    std::optional<QList<ZipEintrag>> teile = ZipLesen(daten, &m_fehler);
    if (!teile) {
        // With the data gone and the art still Bytes, later searches find nothing.
        m_daten.clear();
        return;
    }
    m_art = ZipArt(*teile);
    if (m_art != Art::Bytes)
        m_teile = *std::move(teile);
}

QList<Platzhalter> Vorlage::PlatzhalterSuchen(const QString& start, const QString& ende) const
{
    switch (m_art) {
    case Art::Rtf:
        return SichtSuchen(RtfTextLesen(QString::fromLatin1(m_daten)), start, ende);
    case Art::OpenDocument:
    case Art::Word: {
        QList<Platzhalter> gefunden;
        // Hits come part by part in archive order, and a name used several times is listed each
        // time.
        for (const ZipEintrag& teil : m_teile) {
            if (IstTextteil(m_art, teil.name))
                gefunden +=
                    SichtSuchen(XmlTextLesen(QString::fromUtf8(teil.daten), XmlArt(m_art)), start, ende);
        }
        return gefunden;
    }
    case Art::Bytes:
        break;
    }
    QList<Platzhalter> gefunden;
    for (const ByteStelle& s : ByteStellenSuchen(m_daten, start, ende))
        gefunden.append({s.stelle.name, s.stelle.laenge()});
    return gefunden;
}

QByteArray Vorlage::Ersetzen(const QString& start, const QString& ende, const PlatzhalterWert& wert) const
{
    switch (m_art) {
    case Art::Rtf: {
        // Latin-1 maps each byte to the character of the same number and back, so untouched RTF
        // comes out byte for byte. What RtfSchreibweise adds must stay within these 256 characters
        // to survive toLatin1.
        const QString rtf = QString::fromLatin1(m_daten);
        return SichtErsetzen(rtf, RtfTextLesen(rtf), start, ende, wert, RtfSchreibweise).toLatin1();
    }
    case Art::OpenDocument:
    case Art::Word:
        return ZipErsetzen(start, ende, wert);
    case Art::Bytes:
        break;
    }
    QByteArray neu = m_daten;
    // The positions come from m_daten but are applied to neu. They stay valid because each
    // replacement is as long as what it covers: a UTF-16 placeholder of 10 characters at byte 40
    // is overwritten by 20 bytes, and byte 60 stays where it was.
    for (const ByteStelle& s : ByteStellenSuchen(m_daten, start, ende)) {
        const std::optional<QString> w = wert({s.stelle.name, s.stelle.laenge()});
        if (!w)
            continue;
        const QString text = Eingepasst(*w, s.stelle.laenge());
        const QByteArray bytes = s.utf16 ? Utf16Bytes(text) : Cp1252Bytes(text);
        neu.replace(s.position, bytes.size(), bytes);
    }
    return neu;
}

QByteArray Vorlage::ZipErsetzen(const QString& start, const QString& ende, const PlatzhalterWert& wert) const
{
    const XmlDokument art = XmlArt(m_art);
    // Works on a copy, so the loaded parts keep their placeholders for the next letter.
    QList<ZipEintrag> teile = m_teile;
    for (ZipEintrag& teil : teile) {
        if (!IstTextteil(m_art, teil.name))
            continue;
        QString xml = QString::fromUtf8(teil.daten);
        // Has to happen before XmlTextLesen, because the spans of the view must refer to the same
        // text that SichtErsetzen cuts up.
        if (art == XmlDokument::Word)
            xml = WordBlanksBehalten(xml);
        teil.daten =
            SichtErsetzen(xml, XmlTextLesen(xml, art), start, ende, wert, XmlSchreibweise(art)).toUtf8();
    }
    // ZipArt chooses OpenDocument just when a first part named "mimetype" exists, so first() is
    // valid here.
    if (m_art == Art::OpenDocument)
        teile.first().komprimiert = false; // "mimetype" stays first and stored
    return ZipSchreiben(teile);
}
