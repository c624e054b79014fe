#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

// The bytes of a file the test expects to be there.
inline QByteArray DateiInhalt(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(pfad));
    return f.readAll();
}

// Writes the file (and its folder) with exactly these bytes; gives its path.
inline QString Schreiben(const QString& pfad, const QByteArray& inhalt)
{
    QDir().mkpath(QFileInfo(pfad).path());
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(inhalt) != inhalt.size())
        qFatal("cannot write %s", qPrintable(pfad));
    return pfad;
}

// Flips one byte in the middle of the file, as a failing stick does to a page.
inline void SeiteBeschaedigen(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadWrite) || !f.seek(f.size() / 2))
        qFatal("cannot change %s", qPrintable(pfad));
    const char byte = f.peek(1).at(0);
    if (f.write(QByteArray(1, char(~byte))) != 1)
        qFatal("cannot change %s", qPrintable(pfad));
}
