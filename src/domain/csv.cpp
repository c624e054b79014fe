#include "domain/csv.h"

#include "store/kodierung.h"

#include <QFile>
#include <QLocale>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace {

bool istZeilenende(QChar c)
{
    return c == u'\n' || c == u'\r';
}

bool istBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// The text without blanks and tabs at its ends; other spaces (such as no-break spaces) stay.
QString OhneRand(QStringView text)
{
    qsizetype anfang = 0;
    qsizetype ende = text.size();
    while (anfang < ende && istBlank(text.at(anfang)))
        ++anfang;
    while (ende > anfang && istBlank(text.at(ende - 1)))
        --ende;
    return text.sliced(anfang, ende - anfang).toString();
}

// Reads one record from position pos on and leaves pos after its line end.
class Leser
{
public:
    explicit Leser(const QString& text) : m_text(text) {}

    bool fertig() const { return m_pos >= m_text.size(); }
    // The line of the file the next record starts on, counted from 1.
    int zeilenNummer() const { return m_zeile; }

    // The fields of the next record; leer tells whether all of them are empty (a blank line,
    // or a row of separators as spreadsheets write it).
    QStringList zeile(bool& leer)
    {
        QStringList felder;
        leer = true;
        for (;;) {
            QString feld = naechstesFeld(leer);
            felder.append(feld);
            if (fertig() || istZeilenende(m_text.at(m_pos))) {
                zeilenendeUeberspringen();
                return felder;
            }
            ++m_pos; // the ";"
        }
    }

private:
    QString naechstesFeld(bool& leer)
    {
        while (!fertig() && istBlank(m_text.at(m_pos)))
            ++m_pos;
        QString wert = !fertig() && m_text.at(m_pos) == u'"' && schliessendesAnfuehrungszeichen() >= 0
                           ? zitiertesFeld()
                           : einfachesFeld();
        if (!wert.isEmpty())
            leer = false;
        return wert;
    }

    // Position of the quote that closes the field starting at m_pos; -1 when the file has none.
    qsizetype schliessendesAnfuehrungszeichen() const
    {
        qsizetype i = m_pos + 1;
        while (i < m_text.size()) {
            if (m_text.at(i) == u'"') {
                if (i + 1 < m_text.size() && m_text.at(i + 1) == u'"') {
                    i += 2;
                    continue;
                }
                return i;
            }
            ++i;
        }
        return -1;
    }

    QString zitiertesFeld()
    {
        const qsizetype ende = schliessendesAnfuehrungszeichen();
        QString wert = m_text.mid(m_pos + 1, ende - m_pos - 1);
        m_zeile += int(wert.count(u'\n') + wert.count(u'\r') - wert.count(u"\r\n"_s));
        wert.replace(u"\"\""_s, u"\""_s);
        m_pos = ende + 1;
        // Text after the closing quote up to the separator belongs to the field.
        const qsizetype start = m_pos;
        while (!fertig() && m_text.at(m_pos) != u';' && !istZeilenende(m_text.at(m_pos)))
            ++m_pos;
        return wert + OhneRand(QStringView(m_text).sliced(start, m_pos - start));
    }

    // A field that does not start with a quote takes every quote in it as a character.
    QString einfachesFeld()
    {
        const qsizetype start = m_pos;
        while (!fertig() && m_text.at(m_pos) != u';' && !istZeilenende(m_text.at(m_pos)))
            ++m_pos;
        return OhneRand(QStringView(m_text).sliced(start, m_pos - start));
    }

    void zeilenendeUeberspringen()
    {
        if (fertig())
            return;
        ++m_zeile;
        if (m_text.at(m_pos) == u'\r' && m_pos + 1 < m_text.size() && m_text.at(m_pos + 1) == u'\n')
            ++m_pos;
        ++m_pos;
    }

    const QString& m_text;
    qsizetype m_pos = 0;
    int m_zeile = 1;
};

} // namespace

QStringList CsvDatei::KopfSpalten() const
{
    QStringList namen;
    for (const QString& name : kopf) {
        if (!name.isEmpty())
            namen.append(name);
    }
    return namen;
}

QList<int> CsvDatei::KopfPositionen() const
{
    QList<int> positionen;
    for (int i = 0; i < kopf.size(); ++i) {
        if (!kopf.at(i).isEmpty())
            positionen.append(i);
    }
    return positionen;
}

int CsvDatei::Spalte(const QString& kopfName) const
{
    for (int i = 0; i < kopf.size(); ++i) {
        if (!kopf.at(i).isEmpty() && kopf.at(i).compare(kopfName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString Cp1252Text(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        text[i] = Kodierung::AusAnsiCode(static_cast<unsigned char>(bytes.at(i)));
    return text;
}

QByteArray Cp1252Bytes(const QString& text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        bytes[i] = char(Kodierung::AnsiCode(text.at(i)));
    return bytes;
}

QString CsvText(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return Cp1252Text(bytes);
}

CsvDatei CsvLesen(const QString& text)
{
    CsvDatei datei;
    Leser leser(text);
    bool leer = false;
    if (!leser.fertig())
        datei.kopf = leser.zeile(leer);
    while (!leser.fertig()) {
        const int nummer = leser.zeilenNummer();
        QStringList zeile = leser.zeile(leer);
        if (leer) {
            ++datei.leereZeilen;
            continue;
        }
        for (QString& feld : zeile)
            feld = FormelSchutzAufheben(feld);
        datei.zeilen.append(std::move(zeile));
        datei.zeilenNummern.append(nummer);
    }
    return datei;
}

bool CsvDateiLesen(const QString& pfad, CsvDatei& datei)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    datei = CsvLesen(CsvText(f.readAll()));
    return true;
}

QString CsvFeld(const QStringList& zeile, int n)
{
    return n >= 0 && n < zeile.size() ? zeile.at(n) : QString();
}

namespace {

// A value a spreadsheet would take for a formula: "=", "+", "@", a tab or a line end at its
// start, or "-" followed by anything but a plain number.
bool WieFormel(const QString& wert)
{
    if (wert.isEmpty())
        return false;
    const QChar erstes = wert.at(0);
    if (erstes == u'=' || erstes == u'+' || erstes == u'@' || erstes == u'\t' || erstes == u'\r')
        return true;
    if (erstes != u'-' || wert.size() == 1)
        return false;
    bool zahl = false;
    QLocale(QLocale::German).toDouble(wert, &zahl);
    if (!zahl)
        QLocale::c().toDouble(wert, &zahl);
    return !zahl;
}

qsizetype FuehrendeApostrophe(const QString& wert)
{
    qsizetype n = 0;
    while (n < wert.size() && wert.at(n) == u'\'')
        ++n;
    return n;
}

} // namespace

QString FormelSchutz(const QString& wert)
{
    return WieFormel(wert.mid(FuehrendeApostrophe(wert))) ? u'\'' + wert : wert;
}

QString FormelSchutzAufheben(const QString& wert)
{
    const qsizetype n = FuehrendeApostrophe(wert);
    return n > 0 && WieFormel(wert.mid(n)) ? wert.mid(1) : wert;
}

QString CsvWert(const QString& roh)
{
    const QString wert = FormelSchutz(roh);
    const bool randBlank = !wert.isEmpty() && (istBlank(wert.front()) || istBlank(wert.back()));
    if (!randBlank && !wert.contains(u';') && !wert.contains(u'"') && !wert.contains(u'\n') &&
        !wert.contains(u'\r'))
        return wert;
    QString zitiert = wert;
    zitiert.replace(u"\""_s, u"\"\""_s);
    return u'"' + zitiert + u'"';
}

QString CsvZeile(const QStringList& werte, CsvFormat format)
{
    QStringList felder;
    felder.reserve(werte.size());
    for (const QString& wert : werte)
        felder.append(CsvWert(wert));
    if (format == CsvFormat::Tabellenkalkulation)
        return felder.join(u';') + u"\r\n"_s;
    QString zeile;
    for (const QString& feld : felder)
        zeile += feld + u"; "_s;
    return zeile + u"\r\n"_s;
}
