#pragma once

#include <QString>

// The field encoding of short text fields and the 40-character code of passwords.
// Pure functions; the data key is held by the open database.
namespace Kodierung {

struct Schluessel
{
    int k1 = 0; // 0: not loaded
    int k2 = 0;
    bool geladen() const { return k1 != 0; }
    bool operator==(const Schluessel&) const = default;
};

// The old encoding works on texts of exactly 50 characters. The same fields hold plain values
// once a database is encrypted, and then up to KlartextLaenge characters: enough for a
// company's full legal name or a long street.
constexpr int FeldLaenge = 50;
constexpr int KlartextLaenge = 100;
constexpr int CodeLaenge = 40;

// The 114 characters an encoded field may hold, in their fixed order.
const QString& Alphabet();
// Builds the character table once; later calls do nothing.
void AlphabetAufbauen();
// True when every character of the text can be stored in an encoded field.
bool Kodierbar(QChar zeichen);
// The first character of the text that cannot be encoded, or a null QChar.
QChar ErstesUngueltigesZeichen(const QString& text);

// Windows-1252 code of a character (63, "?", for characters that code page lacks) and back.
int AnsiCode(QChar zeichen);
QChar AusAnsiCode(int code);

Schluessel SchluesselAusText(const QString& text);

// The 50-character form before encoding: cut or padded with blanks, the apostrophe made a
// double quote; throws UngueltigesZeichen. Also the stored form while data are plain.
QString KlartextForm(const QString& text);
// Encodes a text for a Text(50) field; throws UngueltigesZeichen.
QString FeldKodieren(const QString& text, Schluessel schluessel);
// Decodes a stored Text(50) value, trimmed of blanks; throws UngueltigesZeichen.
QString FeldDekodieren(const QString& gespeichert, Schluessel schluessel);

QString CodeBilden(const QString& text);

} // namespace Kodierung
