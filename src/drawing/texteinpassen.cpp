/*
 * Cuts a text from its end until its measured width fits, but replaces a number as a whole,
 * because a number with digits missing would read as another value.
 */
#include "drawing/texteinpassen.h"

#include "drawing/zeichenflaeche.h"

QString TextEinpassen(const Zeichenflaeche& flaeche, const QString& text, double breite)
{
    // A width of 300 leaves 300 - 3 * 15 = 255 twips for the text.
    const double platz = breite - 3 * Zeichenflaeche::TwipsProPixel;
    if (platz <= 0)
        return text;
    bool zahl = false;
    text.trimmed().toDouble(&zahl);
    if (zahl && flaeche.TextWidth(text) > platz)
        return QStringLiteral("#####");
    QString ergebnis = text;
    while (!ergebnis.isEmpty() && flaeche.TextWidth(ergebnis) > platz)
        ergebnis.chop(1);
    return ergebnis;
}
