#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// The text of a document as its reader sees it, each character with the span of the source
// it comes from (von inclusive, bis exclusive). Paragraph and line ends count as '\n'.
struct Textsicht
{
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

// How a document format takes a placeholder's value: the value in the format's own notation,
// followed by what of the placeholder's source must stay for the document to stay valid
// (elements or groups it opens or closes, formatting it switches).
struct Schreibweise
{
    QString (*wert)(const QString& wert);
    QString (*struktur)(QStringView quelle);
};
