#pragma once

#include "domain/zip.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// A placeholder of a letter template: start marker, name, blanks, end marker. Its value
// replaces the whole placeholder, padded with blanks or cut to the placeholder's length.
struct Platzhalter
{
    QString name;         // the trimmed text between the markers
    qsizetype laenge = 0; // in characters, markers included
};

// The value of a placeholder; nothing leaves the placeholder as it is.
using PlatzhalterWert = std::function<std::optional<QString>(const Platzhalter&)>;

// A letter template. RTF, OpenDocument and Word (.docx) documents are read as their text,
// whatever formatting splits a placeholder, and the value is written in the document's own
// notation. Documents the program does not understand are searched byte-wise for
// placeholders in Windows-1252 text and in UTF-16LE text (how word-processor files hold
// their text), each replaced in its own encoding by a value of the same length, so that the
// document stays valid.
class Vorlage
{
public:
    enum class Art
    {
        Bytes,
        Rtf,
        OpenDocument,
        Word
    };

    // False when the file cannot be read, or when it is a zip document that cannot be unpacked
    // (damaged, or claiming to unpack beyond the bounds); fehler() tells why.
    bool laden(const QString& pfad);
    void setzeDaten(const QByteArray& daten);
    const QByteArray& daten() const { return m_daten; }
    Art art() const { return m_art; }
    const QString& fehler() const { return m_fehler; }

    // The placeholders in document order; the markers are found without regard to case.
    QList<Platzhalter> PlatzhalterSuchen(const QString& start, const QString& ende) const;
    // The document with every placeholder replaced, asked in document order.
    QByteArray Ersetzen(const QString& start, const QString& ende, const PlatzhalterWert& wert) const;

private:
    QByteArray ZipErsetzen(const QString& start, const QString& ende, const PlatzhalterWert& wert) const;

    QByteArray m_daten;
    Art m_art = Art::Bytes;
    QList<ZipEintrag> m_teile; // the parts of a zip document; empty for any other file
    QString m_fehler;
};

// The value fitted to the placeholder: cut, or padded with blanks on the right.
QString Eingepasst(const QString& wert, qsizetype laenge);
