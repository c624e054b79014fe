#pragma once

#include <QString>

class Zeichenflaeche;

// Shortens a text from the end until it fits the width (less 3 pixels) in the surface's font;
// a number that does not fit becomes "#####". A width without room leaves the text as it is.
QString TextEinpassen(const Zeichenflaeche& flaeche, const QString& text, double breite);
