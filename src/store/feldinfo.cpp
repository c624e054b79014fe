/*
 * Translates field types into declared column types and reads such declarations back into type and
 * size. Both directions have to agree, since the declaration is what carries a field's type:
 * "TEXT(50)" must come back as Text with size 50 for kodiert() to hold. Declarations written in
 * other ways are mapped to the nearest type by their words.
 */
#include "store/feldinfo.h"

#include <QHash>
#include <QRegularExpression>

QString DeklarierterTyp(FeldTyp typ, int groesse)
{
    switch (typ) {
    case FeldTyp::Boolean:
        return QStringLiteral("BOOLEAN");
    case FeldTyp::Byte:
        return QStringLiteral("BYTE");
    case FeldTyp::Integer:
        return QStringLiteral("INTEGER");
    case FeldTyp::Long:
        return QStringLiteral("LONG");
    case FeldTyp::Single:
        return QStringLiteral("SINGLE");
    case FeldTyp::Double:
        return QStringLiteral("DOUBLE");
    case FeldTyp::Datum:
        return QStringLiteral("DATE");
    case FeldTyp::Memo:
        // "TEXT" in the declaration keeps the engine from turning digit strings into numbers.
        return QStringLiteral("MEMOTEXT");
    case FeldTyp::Text:
        // A size of 0 or less becomes 255, the same size that a declaration without a usable type
        // gets when read.
        return QStringLiteral("TEXT(%1)").arg(groesse > 0 ? groesse : 255);
    }
    return QStringLiteral("TEXT(255)");
}

namespace {

// The order of the tests decides. "INTEGER" must match exactly before the search for "INT", so it
// gives the 2-byte Integer, while "BIGINT" falls through to Long. "VARCHAR(30)" gives Text with 30
// characters; a bare "TEXT", an empty declaration or "DECIMAL(10,2)" ends in the last branch as
// Text with 255.
FeldInfo TypAusDeklaration(const QString& deklaration)
{
    FeldInfo info;
    const QString d = deklaration.trimmed().toUpper();
    static const QRegularExpression textMitGroesse(QStringLiteral("^(?:VAR)?(?:CHAR|TEXT)\\s*\\(\\s*(\\d+)"));
    if (const auto m = textMitGroesse.match(d); m.hasMatch()) {
        info.typ = FeldTyp::Text;
        info.groesse = m.captured(1).toInt();
    } else if (d.startsWith(QStringLiteral("MEMO"))) {
        info.typ = FeldTyp::Memo;
    } else if (d == QStringLiteral("BOOLEAN") || d == QStringLiteral("BIT")) {
        info.typ = FeldTyp::Boolean;
        info.groesse = 1;
    } else if (d == QStringLiteral("BYTE")) {
        info.typ = FeldTyp::Byte;
        info.groesse = 1;
    } else if (d == QStringLiteral("INTEGER") || d == QStringLiteral("SHORT")) {
        info.typ = FeldTyp::Integer;
        info.groesse = 2;
    } else if (d == QStringLiteral("LONG") || d.contains(QStringLiteral("INT"))) {
        info.typ = FeldTyp::Long;
        info.groesse = 4;
    } else if (d == QStringLiteral("SINGLE")) {
        info.typ = FeldTyp::Single;
        info.groesse = 4;
    } else if (d == QStringLiteral("DOUBLE") || d.contains(QStringLiteral("REAL")) ||
               d.contains(QStringLiteral("FLOA"))) {
        info.typ = FeldTyp::Double;
        info.groesse = 8;
    } else if (d.startsWith(QStringLiteral("DATE"))) {
        info.typ = FeldTyp::Datum;
        info.groesse = 8;
    } else {
        info.typ = FeldTyp::Text;
        info.groesse = 255;
    }
    return info;
}

} // namespace

FeldInfo FeldInfoAusDeklaration(const QString& name, const QString& deklaration)
{
    // Every set that is opened reads the declarations of its columns, and a schema has only a
    // handful of different ones: each is read once per thread.
    thread_local QHash<QString, FeldInfo> gelesen;
    // The key is the declaration as written, so "text(50)" and "TEXT(50)" take two entries with
    // equal content.
    auto typ = gelesen.constFind(deklaration);
    if (typ == gelesen.constEnd())
        typ = gelesen.insert(deklaration, TypAusDeklaration(deklaration));
    // The name goes into a copy, because columns of the same declaration share the stored entry.
    FeldInfo info = *typ;
    info.name = name;
    return info;
}
