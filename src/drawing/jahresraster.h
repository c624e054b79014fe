#pragma once

#include "domain/kalenderfarben.h"

#include <QDate>
#include <QList>
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>

class Zeichenflaeche;

// "Januar" ... "Dezember" for 1 ... 12.
QString MonatsName(int monat);
// Index = weekday counted from Sunday = 1, and 8 = Sunday once more: "", "So", "Mo", ... "Sa", "So".
QString WochentagKurz(int index);
// The week number: weeks start on Monday, week 1 is the first with four days of the new year.
int KalenderWoche(const QDate& tag);
// The Monday-to-Sunday weeks that hold a day of the month: 4, 5 or 6.
int WochenImMonat(int monat, int jahr);

// The measures of the twelve-month grid in twips: 3 rows of 4 month blocks, each a header
// band over 7 rows (weekday names, up to 6 weeks) of 8 cells (week number, Monday ... Sunday).
struct RasterMasse
{
    double m = 0; // margin and width of the separator bars
    double W = 0; // usable width
    double H = 0; // usable height; a strip of 200 twips below the blocks stays empty
    double h = 0; // header band
    double B = 0; // block height
    double A = 0; // block width
    double w = 0; // cell width
    double c = 0; // cell height
    double links = 0;
    double oben = 0;

    // The grid on the screen picture of that size.
    static RasterMasse Bildschirm(double bildBreite, double bildHoehe, double twipsProPixel);
    // The grid on paper: the page size of the printer, kept in the screen picture's
    // proportions on portrait paper, inside offsets of 60 pixels.
    static RasterMasse Papier(double druckerBreite, double druckerHoehe, double bildBreite, double bildHoehe,
                              double twipsProPixel);

    // Top left corner of the i-th month block (0 ... 11).
    QPointF BlockEcke(int i) const;
};

// The cell of a day among the twelve months from start (the 1st of a month); an empty
// rectangle for a day outside them.
QRectF ZellenRechteck(const RasterMasse& masse, const QDate& start, const QDate& tag);
// The day whose cell holds the point (twips from the grid's origin), if any.
std::optional<QDate> DatumAnPosition(const RasterMasse& masse, const QDate& start, double x, double y);
// The last day shown from start: one year later minus one day.
QDate RasterEnde(const QDate& start);

// A drawn day: its cell and the tool tip its fill gave it.
struct RasterTag
{
    QDate datum;
    QRectF zelle;
    QString tipp;
};

// Draws the twelve months from start: header bands with the month titles, every day with
// its number (Sundays and holidays bold red) over the fill the window gives it, the
// separator bars and the lines, week numbers and weekday names of each block. The
// background is the caller's. Gives the drawn days in order.
class JahresRaster
{
public:
    // Fills the cell of a day and gives its tool tip.
    using TagFaerben = std::function<QString(Zeichenflaeche&, const QDate&, const QRectF&)>;
    using Wertung = std::function<double(const QDate&)>;

    JahresRaster(const RasterMasse& masse, const QDate& start, const KalenderFarben& farben);

    QList<RasterTag> zeichnen(Zeichenflaeche& flaeche, const Wertung& feiertagsWertung,
                              const TagFaerben& faerben) const;

    // A fill over the whole cell, rounded to whole twips.
    static void ZelleFuellen(Zeichenflaeche& flaeche, const QRectF& zelle, const QColor& farbe);

private:
    void MonatsKoepfeZeichnen(Zeichenflaeche& flaeche) const;
    RasterTag TagZeichnen(Zeichenflaeche& flaeche, const QDate& tag, double wertung,
                          const TagFaerben& faerben) const;
    void TrennerZeichnen(Zeichenflaeche& flaeche) const;
    void RasterZeichnen(Zeichenflaeche& flaeche, int block) const;
    void Zentriert(Zeichenflaeche& flaeche, const QRectF& feld, const QString& text) const;

    RasterMasse m_masse;
    QDate m_start;
    KalenderFarben m_farben;
};
