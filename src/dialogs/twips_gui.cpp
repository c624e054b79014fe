/*
 * Converts between twips and pixels at the logical resolution of the screen the reference widget
 * is on. Each conversion takes its dpi from LogischeDpi, and sizes and rectangles go number by
 * number through TwipsZuPixel.
 */
#include "dialogs/twips_gui.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

double LogischeDpi(const QWidget* bezug)
{
    const QScreen* schirm = bezug ? bezug->screen() : QGuiApplication::primaryScreen();
    // Without any screen the classic 96 dpi keep the geometry usable.
    return schirm ? schirm->logicalDotsPerInch() : 96.0;
}

int TwipsZuPixel(double twips, const QWidget* bezug)
{
    // Rounds to the nearest pixel: 1000 twips at 96 dpi are 66.67, so 67.
    return qRound(twips * LogischeDpi(bezug) / TwipsProZoll);
}

double PixelZuTwips(double pixel, const QWidget* bezug)
{
    return pixel * TwipsProZoll / LogischeDpi(bezug);
}

QSize TwipsGroesse(int breite, int hoehe, const QWidget* bezug)
{
    return {TwipsZuPixel(breite, bezug), TwipsZuPixel(hoehe, bezug)};
}

QRect TwipsRechteck(int links, int oben, int breite, int hoehe, const QWidget* bezug)
{
    return {QPoint(TwipsZuPixel(links, bezug), TwipsZuPixel(oben, bezug)),
            TwipsGroesse(breite, hoehe, bezug)};
}
