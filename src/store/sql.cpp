#include "sql.h"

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
    return zeitpunkt.toString(DatumFormat);
}

QString DatumText(const QDate& datum)
{
    return datum.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

QDateTime DatumAusText(const QString& text)
{
    const QString t = text.trimmed();
    QDateTime d = QDateTime::fromString(t, DatumFormat);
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
}  // namespace

long long FuehrendeZahl(const QString& text)
{
    return zahlAnfang(text, false).toLongLong();
}

double FuehrendeKommazahl(const QString& text)
{
    return zahlAnfang(text, true).toDouble();
}
