#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QIODevice;

// A semicolon-separated file as spreadsheets write it: a field that starts with a double quote
// may hold ";", line breaks and doubled quotes (""), which stand for one quote; elsewhere a quote
// is a character. Blanks and tabs at the ends of a field are dropped.
struct CsvDatei
{
    QStringList kopf;          // the header cells by their position in the header line
    QList<QStringList> zeilen; // the records after the header; rows whose fields are all empty left out
    QList<int> zeilenNummern;  // the line of the file each record starts on (the header's is 1)
    int leereZeilen = 0;       // rows left out because all their fields are empty

    // The header names that can be chosen as sources: the non-empty cells in their order.
    QStringList KopfSpalten() const;
    // The positions of those cells in the header line, in the same order.
    QList<int> KopfPositionen() const;
    // The position in the header line of the first header named so (case-insensitive); -1 when none.
    int Spalte(const QString& kopfName) const;
};

// The file's text: UTF-8 with or without byte-order mark, otherwise Windows-1252.
QString CsvText(const QByteArray& bytes);
CsvDatei CsvLesen(const QString& text);
// Reads a file; false when it cannot be opened.
bool CsvDateiLesen(const QString& pfad, CsvDatei& datei);

// The n-th field of a record (0-based); "" when the record is shorter.
QString CsvFeld(const QStringList& zeile, int n);

// The two forms of an exported file. Both are UTF-8 with a byte order mark and end their lines
// with CR LF; values are quoted where a reader needs it.
enum class CsvFormat
{
    Pultino,            // every value followed by "; ", as the program has always written
    Tabellenkalkulation // values separated by ";" alone (RFC 4180 with ";"), for spreadsheets
};
// The byte order mark that lets spreadsheet programs recognise UTF-8.
inline constexpr char CsvBom[] = "\xEF\xBB\xBF";

// A value as export writes it: one that a spreadsheet would run as a formula made text by a
// leading apostrophe (FormelSchutz); quoted (quotes doubled) when it holds ";", a quote or a
// line break, or starts or ends with a blank or tab, so that it reads back as it was.
QString CsvWert(const QString& wert);
// The apostrophe before a value that starts like a formula ("=", "+", "@", or "-" before
// anything but a number); a plain "-" and numbers stay as they are. Reading takes it away again
// (FormelSchutzAufheben), so that a value comes back as it was written.
QString FormelSchutz(const QString& wert);
QString FormelSchutzAufheben(const QString& wert);
// One exported line, ended by CR LF.
QString CsvZeile(const QStringList& werte, CsvFormat format = CsvFormat::Pultino);

// Windows-1252 text and back; characters the code page lacks become "?".
QString Cp1252Text(const QByteArray& bytes);
QByteArray Cp1252Bytes(const QString& text);
