#include "domain/einstellungen.h"

#include "basis/ganzedatei.h"
#include "store/kodierung.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <optional>

namespace {

// Values are read into a buffer of 255 characters with its terminating zero.
constexpr qsizetype HoechstLaenge = 254;

// One line of the file: its bytes as they stand, its line ending, and its text.
struct Zeile
{
    QByteArray roh;
    QByteArray ende;
    QString text;
};

struct IniDatei
{
    QList<Zeile> zeilen;
    // Files of other tools may be in Windows-1252; such a file keeps its encoding.
    bool utf8 = true;
    QByteArray zeilenEnde = "\n";
};

bool IstUtf8(const QByteArray& bytes)
{
    QStringDecoder dekodierer(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString text = dekodierer.decode(bytes);
    return !dekodierer.hasError();
}

QString AusAnsi(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes)
        text.append(Kodierung::AusAnsiCode(static_cast<unsigned char>(c)));
    return text;
}

bool InAnsiDarstellbar(const QString& text)
{
    for (const QChar c : text) {
        if (Kodierung::AusAnsiCode(Kodierung::AnsiCode(c)) != c)
            return false;
    }
    return true;
}

QByteArray InAnsi(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text)
        bytes.append(char(Kodierung::AnsiCode(c)));
    return bytes;
}

QString Dekodieren(const QByteArray& bytes, bool utf8)
{
    return utf8 ? QString::fromUtf8(bytes) : AusAnsi(bytes);
}

QByteArray Kodieren(const QString& text, bool utf8)
{
    return utf8 ? text.toUtf8() : InAnsi(text);
}

IniDatei Zerlegen(const QByteArray& bytes)
{
    IniDatei datei;
    datei.utf8 = IstUtf8(bytes);
    bool endeGesehen = false;
    qsizetype anfang = 0;
    while (anfang < bytes.size()) {
        const qsizetype lf = bytes.indexOf('\n', anfang);
        Zeile zeile;
        if (lf < 0) {
            zeile.roh = bytes.mid(anfang);
            anfang = bytes.size();
        } else {
            const bool crlf = lf > anfang && bytes.at(lf - 1) == '\r';
            zeile.roh = bytes.mid(anfang, lf - anfang - (crlf ? 1 : 0));
            zeile.ende = crlf ? QByteArray("\r\n") : QByteArray("\n");
            if (!endeGesehen) {
                datei.zeilenEnde = zeile.ende;
                endeGesehen = true;
            }
            anfang = lf + 1;
        }
        zeile.text = Dekodieren(zeile.roh, datei.utf8);
        if (datei.zeilen.isEmpty() && zeile.text.startsWith(QChar::ByteOrderMark))
            zeile.text.remove(0, 1);
        datei.zeilen.append(zeile);
    }
    return datei;
}

std::optional<IniDatei> Laden(const QString& pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return std::nullopt;
    return Zerlegen(datei.readAll());
}

// "[Name]" gives the name; any other line nothing.
std::optional<QString> AbschnittsName(const QString& zeile)
{
    const QString text = zeile.trimmed();
    const qsizetype schluss = text.indexOf(u']');
    if (!text.startsWith(u'[') || schluss < 0)
        return std::nullopt;
    return text.mid(1, schluss - 1).trimmed();
}

bool IstKommentar(const QString& text)
{
    return text.startsWith(u';') || text.startsWith(u'#');
}

// The key of a "key=value" line; nothing for comments and lines without "=".
std::optional<QString> SchluesselDerZeile(const QString& zeile)
{
    const QString text = zeile.trimmed();
    const qsizetype gleich = text.indexOf(u'=');
    if (gleich < 0 || IstKommentar(text))
        return std::nullopt;
    return text.left(gleich).trimmed();
}

bool Gleich(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Where a key stands: the first section of the name, its last non-blank line, and the
// first line of the key in it (-1 each when missing).
struct Fundstelle
{
    qsizetype abschnitt = -1;
    qsizetype letzteZeile = -1;
    qsizetype schluessel = -1;
};

Fundstelle Suchen(const IniDatei& datei, const QString& abschnitt, const QString& schluessel)
{
    Fundstelle fund;
    for (qsizetype i = 0; i < datei.zeilen.size(); ++i) {
        const QString& text = datei.zeilen.at(i).text;
        if (const auto name = AbschnittsName(text)) {
            if (fund.abschnitt >= 0)
                break;
            if (Gleich(*name, abschnitt))
                fund.abschnitt = fund.letzteZeile = i;
            continue;
        }
        if (fund.abschnitt < 0)
            continue;
        if (!text.trimmed().isEmpty())
            fund.letzteZeile = i;
        const auto name = SchluesselDerZeile(text);
        if (fund.schluessel < 0 && name && Gleich(*name, schluessel))
            fund.schluessel = i;
    }
    return fund;
}

QString OhneAnfuehrungszeichen(const QString& wert)
{
    if (wert.size() >= 2 && wert.startsWith(u'"') && wert.endsWith(u'"'))
        return wert.mid(1, wert.size() - 2);
    return wert;
}

QString Abschneiden(const QString& wert)
{
    if (wert.size() <= HoechstLaenge)
        return wert;
    // Never leave half a surrogate pair behind.
    const qsizetype laenge = wert.at(HoechstLaenge - 1).isHighSurrogate() ? HoechstLaenge - 1 : HoechstLaenge;
    return wert.left(laenge);
}

// The line up to where its value starts: the key keeps its spelling and layout.
QString VorDemWert(const QString& zeile)
{
    qsizetype anfang = zeile.indexOf(u'=') + 1;
    while (anfang < zeile.size() && zeile.at(anfang).isSpace())
        ++anfang;
    return zeile.left(anfang);
}

QString WertDerZeile(const QString& zeile)
{
    const QString wert = zeile.mid(zeile.indexOf(u'=') + 1).trimmed();
    return Abschneiden(OhneAnfuehrungszeichen(wert));
}

// The value as one line of text.
QString WertAlsText(const QVariant& wert)
{
    QString text = wert.toString();
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

// A file in Windows-1252 that must take characters outside that code page becomes UTF-8;
// its lines keep their text.
void KodierungSichern(IniDatei& datei, const QString& neuerText)
{
    if (datei.utf8 || InAnsiDarstellbar(neuerText))
        return;
    datei.utf8 = true;
    for (Zeile& zeile : datei.zeilen)
        zeile.roh = zeile.text.toUtf8();
}

Zeile NeueZeile(const IniDatei& datei, const QString& text)
{
    return {Kodieren(text, datei.utf8), datei.zeilenEnde, text};
}

void Einfuegen(IniDatei& datei, qsizetype position, const QString& text)
{
    // The line before it may have been the file's last one, without a line ending.
    if (position > 0 && datei.zeilen[position - 1].ende.isEmpty())
        datei.zeilen[position - 1].ende = datei.zeilenEnde;
    datei.zeilen.insert(position, NeueZeile(datei, text));
}

void Eintragen(IniDatei& datei, const QString& abschnitt, const QString& schluessel, const QString& wert)
{
    const Fundstelle fund = Suchen(datei, abschnitt, schluessel);
    if (fund.schluessel >= 0) {
        Zeile& zeile = datei.zeilen[fund.schluessel];
        zeile.text = VorDemWert(zeile.text) + wert;
        zeile.roh = Kodieren(zeile.text, datei.utf8);
    } else if (fund.abschnitt >= 0) {
        Einfuegen(datei, fund.letzteZeile + 1, schluessel + u'=' + wert);
    } else {
        Einfuegen(datei, datei.zeilen.size(), u'[' + abschnitt + u']');
        Einfuegen(datei, datei.zeilen.size(), schluessel + u'=' + wert);
    }
}

QByteArray Zusammensetzen(const IniDatei& datei)
{
    QByteArray bytes;
    for (const Zeile& zeile : datei.zeilen)
        bytes += zeile.roh + zeile.ende;
    return bytes;
}

} // namespace

QString IniLesen(const QString& datei, const QString& abschnitt, const QString& schluessel)
{
    const auto inhalt = Laden(datei);
    if (!inhalt)
        return {};
    const Fundstelle fund = Suchen(*inhalt, abschnitt.trimmed(), schluessel.trimmed());
    if (fund.schluessel < 0)
        return {};
    return WertDerZeile(inhalt->zeilen.at(fund.schluessel).text);
}

bool IniSchreiben(const QString& datei, const QString& abschnitt, const QString& schluessel,
                  const QVariant& wert)
{
    if (abschnitt.trimmed().isEmpty() || schluessel.trimmed().isEmpty())
        return false;
    const QFileInfo info(datei);
    // A write-protected file stays as it is, even where its folder would allow replacing it.
    if (info.exists() && !info.isWritable())
        return false;
    IniDatei inhalt;
    if (info.exists()) {
        auto gelesen = Laden(datei);
        if (!gelesen)
            return false;
        inhalt = std::move(*gelesen);
    }
    const QString text = WertAlsText(wert);
    KodierungSichern(inhalt, abschnitt + schluessel + text);
    Eintragen(inhalt, abschnitt.trimmed(), schluessel.trimmed(), text);
    // Whole or not at all: the stick may be pulled at any time.
    return DateiGanzSchreiben(datei, Zusammensetzen(inhalt));
}
