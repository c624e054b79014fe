#include "store/sql.h"

#include <QHash>
#include <cstdio>

namespace {
const QString DatumFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
}

QString SqlTabelle(const QString& tabelle)
{
    return QStringLiteral("SELECT * FROM t_") + tabelle + u' ';
}

QString SqlWhere(const QString& tabelle)
{
    return QStringLiteral("SELECT * FROM t_") + tabelle + QStringLiteral(" WHERE ");
}

QString SqlID(const QString& tabelle)
{
    return QStringLiteral("SELECT * FROM t_") + tabelle + QStringLiteral(" WHERE ID = ");
}

QString DatumText(const QDateTime& zeitpunkt)
{
    // Written from its parts: formatting the whole time with a format looks up the time zone
    // every time, which an import of thousands of records feels.
    if (!zeitpunkt.isValid())
        return {};
    const QDate tag = zeitpunkt.date();
    const QTime zeit = zeitpunkt.time();
    char text[32];
    const int laenge = std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", tag.year(),
                                     tag.month(), tag.day(), zeit.hour(), zeit.minute(), zeit.second());
    return QString::fromLatin1(text, laenge);
}

QString DatumText(const QDate& datum)
{
    return datum.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

namespace {

// The number of the given digits of the text, or -1 when one of them is no digit.
int Ziffern(QStringView text, int von, int anzahl)
{
    int zahl = 0;
    for (const QChar zeichen : text.mid(von, anzahl)) {
        if (zeichen < u'0' || zeichen > u'9')
            return -1;
        zahl = zahl * 10 + (zeichen.unicode() - u'0');
    }
    return zahl;
}

// A local date and time. Each new one costs a time-zone lookup that asks the file system;
// the few thousand distinct values of a stock are looked up once each.
QDateTime OrtsZeit(const QDate& datum, const QTime& zeit)
{
    constexpr qsizetype Hoechstens = 1 << 16;
    thread_local QHash<qint64, QDateTime> bekannt;
    const qint64 schluessel = datum.toJulianDay() * 86400 + zeit.msecsSinceStartOfDay() / 1000;
    const auto gefunden = bekannt.constFind(schluessel);
    if (gefunden != bekannt.constEnd())
        return *gefunden;
    if (bekannt.size() >= Hoechstens)
        bekannt.clear();
    return *bekannt.insert(schluessel, QDateTime(datum, zeit));
}

// The stored form read by hand: the general parser costs a time-zone lookup per value,
// which a list of thousands of records feels.
QDateTime GespeichertesDatum(QStringView t)
{
    if (t.size() != 19 || t[4] != u'-' || t[7] != u'-' || t[10] != u' ' || t[13] != u':' || t[16] != u':')
        return {};
    const QDate datum(Ziffern(t, 0, 4), Ziffern(t, 5, 2), Ziffern(t, 8, 2));
    const QTime zeit(Ziffern(t, 11, 2), Ziffern(t, 14, 2), Ziffern(t, 17, 2));
    return datum.isValid() && zeit.isValid() ? OrtsZeit(datum, zeit) : QDateTime();
}

} // namespace

QDateTime DatumAusText(const QString& text)
{
    const QString t = text.trimmed();
    QDateTime d = GespeichertesDatum(t);
    if (d.isValid())
        return d;
    d = QDateTime::fromString(t, DatumFormat);
    if (!d.isValid() && t.size() == 10)
        d = QDateTime(QDate::fromString(t, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    return d;
}

QString SqlDatum(const QDateTime& zeitpunkt)
{
    return u'\'' + DatumText(zeitpunkt) + u'\'';
}

QString SqlDatum(const QDate& datum)
{
    return u'\'' + DatumText(datum) + u'\'';
}

QDate GespeicherterTag(const QVariant& wert)
{
    const QDate datum = wert.toDateTime().date();
    return datum.isValid() && datum != DatumNull() ? datum : QDate();
}

QDate DatumNull()
{
    return QDate(1899, 12, 30);
}

QVariant WertOderStandard(const QVariant& wert, const QVariant& standard)
{
    return wert.isNull() ? standard : wert;
}

namespace {
QString zahlAnfang(const QString& text, bool mitKomma)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    const qsizetype anfang = i;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        ++i;
    bool komma = false;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            ++i;
        } else if (mitKomma && !komma && c == u'.') {
            komma = true;
            ++i;
        } else {
            break;
        }
    }
    return text.mid(anfang, i - anfang);
}
} // namespace

long long FuehrendeZahl(const QString& text)
{
    return zahlAnfang(text, false).toLongLong();
}

double FuehrendeKommazahl(const QString& text)
{
    return zahlAnfang(text, true).toDouble();
}

QString AufZeichenGekuerzt(const QString& text, int zeichen)
{
    qsizetype ende = 0;
    for (int n = 0; n < zeichen && ende < text.size(); ++n)
        ende += text.at(ende).isHighSurrogate() && ende + 1 < text.size() ? 2 : 1;
    return ende >= text.size() ? text : text.left(ende);
}

QString OhneBlanks(const QString& text)
{
    qsizetype anfang = 0;
    qsizetype ende = text.size();
    while (anfang < ende && text.at(anfang) == u' ')
        ++anfang;
    while (ende > anfang && text.at(ende - 1) == u' ')
        --ende;
    return text.mid(anfang, ende - anfang);
}
