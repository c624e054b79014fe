#pragma once

#include "drawing/zeichenflaeche.h"

#include <QColor>
#include <QDate>
#include <QString>

// What the ruled reports share: the grey band behind their headings and the gap between a
// cell's rule and its text, at scale 1.
inline const QColor KopfbandFarbe(210, 210, 212);
inline constexpr double ZellenAbstand = 3 * Zeichenflaeche::TwipsProPixel;

// "dd.MM.yyyy", empty for no date.
QString DruckDatum(const QDate& tag);
