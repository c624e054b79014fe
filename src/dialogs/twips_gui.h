#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// Window geometry is designed in twips: 1440 per inch at the screen's logical resolution.
// The reference widget picks the screen; without one the primary screen counts.
constexpr double TwipsProZoll = 1440.0;

double LogischeDpi(const QWidget* bezug = nullptr);
int TwipsZuPixel(double twips, const QWidget* bezug = nullptr);
double PixelZuTwips(double pixel, const QWidget* bezug = nullptr);
QSize TwipsGroesse(int breite, int hoehe, const QWidget* bezug = nullptr);
QRect TwipsRechteck(int links, int oben, int breite, int hoehe, const QWidget* bezug = nullptr);
