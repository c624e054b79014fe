/*
 * Draws a calendar of twelve months as three rows of four blocks and finds the day under a point.
 * RasterMasse holds the geometry, filled by Bildschirm or Papier and divided up in Teilen.
 * ZellenRechteck leads from a day to its cell and DatumAnPosition from a point back to the day, so
 * a change to the layout has to be made in both. JahresRaster::zeichnen works in layers, title
 * bands, days, separator bars and then lines, where a later layer covers an earlier one.
 */
#include "drawing/jahresraster.h"

#include "drawing/zeichenflaeche.h"

#include <QStringList>
#include <cmath>

namespace {

constexpr double LeererStreifen = 200; // below the blocks
constexpr int Monate = 12;
constexpr double TitelPunkte = 12;
constexpr double TagPunkte = 8;
const QColor Blau(0, 0, 255);
const QColor Rot(255, 0, 0);

// Qt counts Monday as 1 and Sunday as 7, so a Monday stays where it is and a Sunday goes back six
// days.
QDate MontagVor(const QDate& tag)
{
    return tag.addDays(1 - tag.dayOfWeek());
}

// Days of the month are ignored, and an earlier bis gives a negative number. September 2025 to
// February 2026 is 12 + 2 - 9 = 5.
int MonateZwischen(const QDate& von, const QDate& bis)
{
    return (bis.year() - von.year()) * 12 + bis.month() - von.month();
}

// Needs m, W and H to be set. Four blocks stand between five bars of width m: W 16225 and m 45
// give A = (16225 - 225) / 4 = 4000 and cells of 500.
RasterMasse Teilen(RasterMasse masse, double tpp)
{
    masse.h = 2 * TitelPunkte * tpp;
    masse.B = (masse.H - LeererStreifen) / 3;
    masse.A = (masse.W - 5 * masse.m) / 4;
    masse.w = masse.A / 8;
    masse.c = (masse.B - masse.h) / 7;
    return masse;
}

} // namespace

QString MonatsName(int monat)
{
    static const QStringList Namen = {
        QStringLiteral("Januar"),  QStringLiteral("Februar"),  QStringLiteral("März"),
        QStringLiteral("April"),   QStringLiteral("Mai"),      QStringLiteral("Juni"),
        QStringLiteral("Juli"),    QStringLiteral("August"),   QStringLiteral("September"),
        QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Dezember")};
    // A number outside 1 to 12 gives an empty text, as value() checks the index.
    return Namen.value(monat - 1);
}

QString WochentagKurz(int index)
{
    static const QStringList Namen = {QString(),
                                      QStringLiteral("So"),
                                      QStringLiteral("Mo"),
                                      QStringLiteral("Di"),
                                      QStringLiteral("Mi"),
                                      QStringLiteral("Do"),
                                      QStringLiteral("Fr"),
                                      QStringLiteral("Sa"),
                                      QStringLiteral("So")};
    return Namen.value(index);
}

int KalenderWoche(const QDate& tag)
{
    // The week belongs to the year that holds its Thursday.
    const QDate donnerstag = tag.addDays(4 - tag.dayOfWeek());
    // 1 January 2027 is a Friday; its Thursday is day 365 of 2026, so the week is 364 / 7 + 1 =
    // 53.
    return (donnerstag.dayOfYear() - 1) / 7 + 1;
}

int WochenImMonat(int monat, int jahr)
{
    const QDate erster(jahr, monat, 1);
    const QDate letzter = erster.addMonths(1).addDays(-1);
    // Counted from the Monday of the first week. A February of 28 days that starts on a Monday
    // gives 27 / 7 + 1 = 4; a month of 30 days that starts on a Sunday gives 35 / 7 + 1 = 6.
    return int(MontagVor(erster).daysTo(letzter) / 7) + 1;
}

RasterMasse RasterMasse::Bildschirm(double bildBreite, double bildHoehe, double twipsProPixel)
{
    RasterMasse masse;
    masse.m = 3 * twipsProPixel;
    masse.W = bildBreite - 2 * masse.m;
    masse.H = bildHoehe - 2 * masse.m;
    return Teilen(masse, twipsProPixel);
}

RasterMasse RasterMasse::Papier(double druckerBreite, double druckerHoehe, double bildBreite,
                                double bildHoehe, double twipsProPixel)
{
    RasterMasse masse;
    masse.m = 3 * twipsProPixel;
    masse.links = masse.oben = 60 * twipsProPixel;
    masse.W = druckerBreite - 2 * masse.m;
    masse.H = druckerHoehe - 2 * masse.m;
    // The height is fitted to the picture's proportions before the offsets are taken off on both
    // sides. bildBreite must not be 0 here.
    if (masse.H > masse.W)
        masse.H = masse.W * bildHoehe / bildBreite;
    masse.W -= 2 * masse.links;
    masse.H -= 2 * masse.oben;
    return Teilen(masse, twipsProPixel);
}

// Blocks run left to right, then down: i = 6 is column 2 of row 1, counted from 0. A separator bar
// precedes each block, hence the extra m.
QPointF RasterMasse::BlockEcke(int i) const
{
    const int spalte = i % 4;
    const int zeile = i / 4;
    return {links + m + spalte * (m + A), oben + zeile * B};
}

QDate RasterEnde(const QDate& start)
{
    return start.addYears(1).addDays(-1);
}

QRectF ZellenRechteck(const RasterMasse& masse, const QDate& start, const QDate& tag)
{
    const int block = MonateZwischen(start, tag);
    if (block < 0 || block >= Monate)
        return {};
    const QDate erster(tag.year(), tag.month(), 1);
    // Row 0 holds the weekday names, so weeks start at 1; column 0 holds the week number, so
    // dayOfWeek() serves as the column. 15 September 2026, a Tuesday, lies 15 days after the
    // Monday before the 1st: row 1 + 2 = 3, column 2.
    const int woche = 1 + int(MontagVor(erster).daysTo(tag) / 7);
    const QPointF ecke = masse.BlockEcke(block);
    return {ecke.x() + tag.dayOfWeek() * masse.w, ecke.y() + masse.h + woche * masse.c, masse.w, masse.c};
}

std::optional<QDate> DatumAnPosition(const RasterMasse& masse, const QDate& start, double x, double y)
{
    x = std::round(x - masse.links);
    y = std::round(y - masse.oben);
    // Points left of or above the grid are refused before the divisions below.
    if (x < 0 || y < 0)
        return std::nullopt;
    const int zeile = int(std::floor(y / masse.B));
    const int spalte = int(std::floor(x / (masse.A + masse.m)));
    if (spalte >= 4 || zeile >= 3)
        return std::nullopt;
    const double yi = y - zeile * masse.B;
    const double xi = x - spalte * (masse.A + masse.m);
    // The title, the weekday names, the separator bar and the week numbers hold no day.
    if (yi <= masse.h + masse.c || xi <= masse.m + masse.w)
        return std::nullopt;
    const QDate erster = start.addMonths(4 * zeile + spalte);
    // Months with fewer than six weeks leave the bottom of their block empty.
    if (yi >= masse.h + masse.c + WochenImMonat(erster.month(), erster.year()) * masse.c)
        return std::nullopt;
    const int woche = int(std::floor((yi - masse.h - masse.c) / masse.c));
    // Counts from 0 for Monday, unlike dayOfWeek().
    const int tag = int(std::floor((xi - masse.m - masse.w) / masse.w));
    const QDate datum = MontagVor(erster).addDays(woche * 7 + tag);
    // Cells before the 1st and after the last day would give days of the neighbouring months,
    // which are not drawn in this block.
    if (datum.month() != erster.month())
        return std::nullopt;
    return datum;
}

JahresRaster::JahresRaster(const RasterMasse& masse, const QDate& start, const KalenderFarben& farben)
    : m_masse(masse), m_start(start), m_farben(farben)
{
}

QList<RasterTag> JahresRaster::zeichnen(Zeichenflaeche& flaeche, const Wertung& feiertagsWertung,
                                        const TagFaerben& faerben) const
{
    MonatsKoepfeZeichnen(flaeche);
    QList<RasterTag> tage;
    // Enough for a span that holds a leap day.
    tage.reserve(366);
    const QDate ende = RasterEnde(m_start);
    for (QDate tag = m_start; tag <= ende; tag = tag.addDays(1))
        tage.append(TagZeichnen(flaeche, tag, feiertagsWertung(tag), faerben));
    // The bars come after the days so that a cell's fill cannot cover them, and the lines come
    // last for the same reason.
    TrennerZeichnen(flaeche);
    for (int block = 0; block < Monate; ++block)
        RasterZeichnen(flaeche, block);
    return tage;
}

void JahresRaster::ZelleFuellen(Zeichenflaeche& flaeche, const QRectF& zelle, const QColor& farbe)
{
    flaeche.Fuellen(std::round(zelle.left()), std::round(zelle.top()), std::round(zelle.right()),
                    std::round(zelle.bottom()), farbe);
}

void JahresRaster::MonatsKoepfeZeichnen(Zeichenflaeche& flaeche) const
{
    const RasterMasse& ms = m_masse;
    for (int zeile = 0; zeile < 3; ++zeile) {
        const double oben = ms.oben + zeile * ms.B;
        // Runs across the full width, separators included; the bars are drawn over it later.
        flaeche.Fuellen(ms.links, oben, ms.links + ms.W, oben + ms.h, m_farben[KalenderFarben::MonatsKopf]);
    }
    flaeche.setFontSize(TitelPunkte);
    flaeche.setFontBold(true);
    flaeche.ForeColor = m_farben[KalenderFarben::MonatsText];
    for (int i = 0; i < Monate; ++i) {
        const QDate monat = m_start.addMonths(i);
        Zentriert(flaeche, QRectF(ms.BlockEcke(i), QSizeF(ms.A, ms.h)),
                  MonatsName(monat.month()) + u' ' + QString::number(monat.year()));
    }
}

RasterTag JahresRaster::TagZeichnen(Zeichenflaeche& flaeche, const QDate& tag, double wertung,
                                    const TagFaerben& faerben) const
{
    RasterTag gezeichnet{tag, ZellenRechteck(m_masse, m_start, tag), QString()};
    // Runs before the number is printed, because its fill would hide it. Font and colour are set
    // afterwards, so whatever faerben leaves on the surface does not matter.
    gezeichnet.tipp = faerben(flaeche, tag, gezeichnet.zelle);
    // Any value other than 0 marks a holiday, whatever its size or sign.
    const bool rot = tag.dayOfWeek() == Qt::Sunday || wertung != 0;
    flaeche.setFontSize(TagPunkte);
    flaeche.setFontBold(rot);
    flaeche.ForeColor = rot ? Rot : Blau;
    Zentriert(flaeche, gezeichnet.zelle, QString::number(tag.day()));
    return gezeichnet;
}

void JahresRaster::TrennerZeichnen(Zeichenflaeche& flaeche) const
{
    const RasterMasse& ms = m_masse;
    const QColor farbe = m_farben[KalenderFarben::MonatsRaster];
    const double unten = ms.oben + ms.H - LeererStreifen;
    // Five bars: one before each block and one after the last, which ends at links + 4 * (A + m) +
    // m = links + W.
    for (int k = 0; k <= 4; ++k) {
        const double x = ms.links + k * (ms.A + ms.m);
        flaeche.Fuellen(x, ms.oben, x + ms.m, unten, farbe);
    }
    flaeche.Fuellen(ms.links, unten, ms.links + ms.W, unten + ms.m, farbe);
}

void JahresRaster::RasterZeichnen(Zeichenflaeche& flaeche, int block) const
{
    const RasterMasse& ms = m_masse;
    const QDate erster = m_start.addMonths(block);
    const int wochen = WochenImMonat(erster.month(), erster.year());
    const QPointF ecke = ms.BlockEcke(block);
    const double x0 = ecke.x();
    const double y0 = ecke.y() + ms.h;
    // The lines stop below the month's last week; the 1 is the row of weekday names.
    const double unten = y0 + (wochen + 1) * ms.c;
    const QColor strich = m_farben[KalenderFarben::Strich];
    flaeche.DrawWidth = 1;
    flaeche.Line(x0, y0 + ms.c, x0 + 8 * ms.w, y0 + ms.c, strich);
    flaeche.Line(x0, unten, x0 + 8 * ms.w, unten, strich);
    flaeche.Line(x0 + ms.w, y0, x0 + ms.w, unten, strich);

    flaeche.setFontSize(TagPunkte);
    flaeche.setFontBold(false);
    flaeche.ForeColor = m_farben[KalenderFarben::KalenderWochen];
    // Steps of seven days from the 1st stay in the week of their row. In a sixth row the day may
    // already belong to the next month, but the week is still the right one.
    for (int zeile = 1; zeile <= wochen; ++zeile)
        Zentriert(flaeche, QRectF(x0, y0 + zeile * ms.c, ms.w, ms.c),
                  QString::number(KalenderWoche(erster.addDays(7 * (zeile - 1)))));
    flaeche.setFontBold(true);
    flaeche.ForeColor = m_farben[KalenderFarben::WochenTage];
    // Column 1 is Monday, which has index 2; column 7 gets index 8, the second "So".
    for (int spalte = 1; spalte <= 7; ++spalte)
        Zentriert(flaeche, QRectF(x0 + spalte * ms.w, y0, ms.w, ms.c), WochentagKurz(spalte + 1));
}

// Measures in the surface's current font, so size and bold have to be set before the call. A text
// larger than the field sticks out equally on both sides.
void JahresRaster::Zentriert(Zeichenflaeche& flaeche, const QRectF& feld, const QString& text) const
{
    flaeche.CurrentX = feld.left() + (feld.width() - flaeche.TextWidth(text)) / 2;
    flaeche.CurrentY = feld.top() + (feld.height() - flaeche.TextHeight(text)) / 2;
    flaeche.Print(text);
}
