/*
 * Finds mapping files and turns their lines into "key=value" strings that can be searched by
 * caption. ZuordnungAusText removes the blanks around the first "=", and ZuordnungsWert relies on
 * that, since it compares the start of an entry with the caption plus "=".
 */
#include "domain/zuordnung.h"

#include "domain/csv.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

QStringList ZuordnungsDateien(const QString& ordner)
{
    const QDir verzeichnis(ordner);
    QStringList pfade;
    for (const QString& datei : verzeichnis.entryList(QDir::Files, QDir::Unsorted)) {
        if (datei.endsWith(u".INI"_s, Qt::CaseInsensitive))
            pfade.append(verzeichnis.filePath(datei));
    }
    return pfade;
}

QStringList ZuordnungAusText(const QString& text)
{
    QStringList eintraege;
    const QStringList zeilen = text.split(QRegularExpression(u"\r\n|\n|\r"_s));
    for (const QString& zeile : zeilen) {
        const qsizetype gleich = zeile.indexOf(u'=');
        if (zeile.trimmed().isEmpty() || gleich < 0)
            continue;
        // Only the first "=" separates, so "Feld = a=b" becomes "Feld=a=b" and the value keeps its
        // own sign.
        eintraege.append(zeile.left(gleich).trimmed() + u'=' + zeile.mid(gleich + 1).trimmed());
    }
    return eintraege;
}

QStringList ZuordnungLaden(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return ZuordnungAusText(CsvText(f.readAll()));
}

std::optional<QString> ZuordnungsWert(const QStringList& zuordnung, const QString& titel)
{
    // The appended "=" forces a match of the whole key: "Name" does not find "Name2=x".
    const QString mitBlanks = titel + u'=';
    const QString ohneBlanks = QString(titel).remove(u' ') + u'=';
    for (const QString& eintrag : zuordnung) {
        if (eintrag.startsWith(mitBlanks, Qt::CaseInsensitive))
            return eintrag.mid(mitBlanks.size());
        if (eintrag.startsWith(ohneBlanks, Qt::CaseInsensitive))
            return eintrag.mid(ohneBlanks.size());
    }
    return std::nullopt;
}

std::optional<QString> FesterWert(const QString& wert)
{
    // The length check keeps a lone quote, which is both start and end, from counting as a pair.
    // Two quotes give an empty fixed value, not nothing.
    if (wert.size() >= 2 && wert.startsWith(u'\'') && wert.endsWith(u'\''))
        return wert.mid(1, wert.size() - 2);
    return std::nullopt;
}
