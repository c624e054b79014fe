/*
 * Lays out and draws a table of absence figures per student, one frame a page. Messen takes the
 * text heights, RasterBilden turns them and the paper size into a Raster, and the drawing
 * functions place their lines and texts by that Raster. The row count is settled beforehand by
 * AuswertungsZeilenProSeite on a surface of its own and handed to AuswertungZeichnen as proSeite.
 * The font set on the surface when drawing starts is the page font; headings and legend are scaled
 * from it, and it is put back at the end.
 */
#include "drawing/fehlzeitenauswertung.h"

#include "drawing/berichtsstil.h"
#include "drawing/seite.h"
#include "drawing/seitenteilung.h"
#include "drawing/texteinpassen.h"
#include "drawing/zeichenflaeche.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

// LegendenZeilen breaks this text at ", ", so an explanation must not hold a comma and space
// itself.
const QString AuswertungsLegende =
    u"Gesamt = Gesamte Fehlzeiten, Unent. = unentschuldigte Fehlzeiten, Ent. = entschuldigte Fehlzeiten, "
    "Versp. = Anzahl der unentschuldigten Verspätungen"_s;

namespace {

// A factor on the page font, not a size in points: a 10 point page has 8 point headings.
constexpr double KopfSchrift = 0.8;

struct Masse
{
    double zeile = 0;    // text height in a student row
    double kopf = 0;     // text height in the title and heading rows
    double minZeile = 0; // the lowest readable student row
    double minKopf = 0;  // the lowest heading row its three lines fit in without overlapping
};

void KopfSchriftSetzen(Zeichenflaeche& flaeche, double schrift)
{
    flaeche.setFontSize(KopfSchrift * schrift);
    flaeche.setFontBold(true);
}

// Measured in the surface's font, which stays as it was.
Masse Messen(Zeichenflaeche& flaeche)
{
    const double schrift = flaeche.FontSize();
    const bool fett = flaeche.FontBold();
    Masse masse;
    masse.zeile = flaeche.TextHeight();
    KopfSchriftSetzen(flaeche, schrift);
    masse.kopf = flaeche.TextHeight();
    flaeche.setFontSize(schrift);
    flaeche.setFontBold(fett);
    // A student's text and an eighth of its height above and below; the headings' three
    // lines, which carry their font's own leading, one under the other.
    masse.minZeile = 1.25 * masse.zeile;
    masse.minKopf = 3 * masse.kopf;
    return masse;
}

// The frame, the unit width W, the row height Z and the heading row's height. Rows fill the
// frame; the heading row only grows beyond Z when its three lines would not fit.
struct Raster
{
    double links = 0;
    double oben = 0;
    double rechts = 0;
    double unten = 0;
    double einheit = 0;
    double zeile = 0;
    double kopf = 0;

    // Row 0 is the title, row 1 the headings, and students start at row 2. With oben 100, zeile 50
    // and kopf 80, row 1 starts at 150, row 2 at 100 + 50 + 80 = 230 and row 3 at 280.
    double ZeileOben(int nummer) const
    {
        return nummer <= 1 ? oben + nummer * zeile : oben + zeile + kopf + (nummer - 2) * zeile;
    }
    double Hoehe(int nummer) const { return nummer == 1 ? kopf : zeile; }
};

Raster RasterBilden(const Seite& seite, int schuelerZeilen, const Masse& masse)
{
    Raster r;
    r.links = seite.LinkerRand;
    r.oben = seite.ObererRand;
    r.rechts = seite.SeitenBreite - seite.RechterRand;
    r.unten = seite.SeitenHoehe - seite.UntererRand;
    // Twelve units across: four for the name area and one for each of the eight figures.
    r.einheit = (r.rechts - r.links) / 12;
    const double hoehe = r.unten - r.oben;
    // The two extra rows are the title and the headings.
    r.zeile = hoehe / (schuelerZeilen + 2);
    r.kopf = r.zeile;
    if (r.kopf < masse.minKopf) {
        r.kopf = masse.minKopf;
        // The heading row now has a fixed height, and the title and student rows share the rest.
        // With a height of 1000, 18 students and minKopf 90, the even 50 is too low for the
        // headings, so the others get (1000 - 90) / 19 = 47.9.
        r.zeile = (hoehe - r.kopf) / (schuelerZeilen + 1);
    }
    return r;
}

bool Lesbar(const Seite& seite, int schuelerZeilen, const Masse& masse)
{
    // The small tolerance keeps a row of exactly the lowest height from failing through
    // floating-point error.
    return RasterBilden(seite, schuelerZeilen, masse).zeile >= masse.minZeile - 1e-6;
}

int ZeilenProSeite(const Seite& seite, int schueler, const Masse& masse)
{
    // 20 rows at least: the title, the headings and 18 students.
    const int alle = std::max(18, schueler);
    if (Lesbar(seite, alle, masse))
        return alle;
    const double hoehe = seite.SeitenHoehe - seite.UntererRand - seite.ObererRand;
    // Solves the two cases of RasterBilden for the row count. With hoehe 12000, minZeile 300 and
    // minKopf 720 it is int(11280 / 300) - 1 = 36; then each row gets 11280 / 37 = 304.9, while 37
    // students would get only 296.8.
    int zeilen = masse.minKopf <= masse.minZeile ? int(hoehe / masse.minZeile) - 2
                                                 : int((hoehe - masse.minKopf) / masse.minZeile) - 1;
    // Paper too small even for one readable row still gets one, so the result is at least 1. The
    // loop below takes back a row the estimate gave too many.
    zeilen = std::clamp(zeilen, 1, alle);
    while (zeilen > 1 && !Lesbar(seite, zeilen, masse))
        --zeilen;
    return zeilen;
}

void GitterZeichnen(Zeichenflaeche& flaeche, const Seite& seite, const Raster& r)
{
    // Grid lines nearer than this to the bottom or right edge are left out, as the frame itself is
    // drawn there.
    const double rest = 100 * seite.Massstab;
    // The band is filled before the lines, which it would otherwise cover.
    flaeche.Fuellen(r.links, r.oben, r.rechts, r.ZeileOben(2), KopfbandFarbe);
    for (int k = 0; r.ZeileOben(k) <= r.unten - rest; ++k)
        flaeche.Line(r.links, r.ZeileOben(k), r.rechts, r.ZeileOben(k));
    flaeche.Line(r.links, r.ZeileOben(1), r.links, r.unten);
    // Starts at the right edge of the name area and below the title row, so the title can run
    // across the whole width.
    for (int k = 4; r.links + k * r.einheit <= r.rechts - rest; ++k)
        flaeche.Line(r.links + k * r.einheit, r.ZeileOben(1), r.links + k * r.einheit, r.unten);
    flaeche.Rechteck(r.links, r.oben, r.rechts, r.unten);
}

enum class Ausrichtung
{
    Links,
    Rechts,
    Mitte
};

// Lines spread evenly over the cell's height; column 1 is the name area, columns 3 to 10 one
// unit each.
void ZelleSchreiben(Zeichenflaeche& flaeche, const Raster& r, int zeile, int spalte,
                    const QStringList& zeilen, Ausrichtung ausrichtung)
{
    // Column 3 starts at unit 4, right after the name area, and column 10 at unit 11, ending at
    // the frame's right edge.
    const double x = spalte == 1 ? r.links : r.links + (spalte + 1) * r.einheit;
    const double breite = spalte == 1 ? 2 * r.einheit : r.einheit;
    const int anzahl = int(zeilen.size());
    for (int k = 0; k < anzahl; ++k) {
        const QString& text = zeilen.at(k);
        const double h = flaeche.TextHeight(text);
        // Equal gaps above, between and below the lines: two lines of 30 in a row of 120 leave
        // (120 - 60) / 3 = 20, so they start at 20 and 70. A row lower than its lines makes the
        // gap negative and they overlap, which minKopf prevents for the headings.
        const double luecke = (r.Hoehe(zeile) - anzahl * h) / (anzahl + 1);
        const double w = flaeche.TextWidth(text);
        flaeche.CurrentX = ausrichtung == Ausrichtung::Links    ? x + ZellenAbstand
                           : ausrichtung == Ausrichtung::Rechts ? x + breite - ZellenAbstand - w
                                                                : x + (breite - w) / 2;
        flaeche.CurrentY = r.ZeileOben(zeile) + luecke + k * (h + luecke);
        flaeche.Print(text);
    }
}

void KopfSchreiben(Zeichenflaeche& flaeche, const Raster& r, const QString& titel)
{
    // The order must match the values of AuswertungsZeile::Spalten(), since both put index i into
    // column i + 3.
    static const QList<QStringList> Spalten = {
        {u"Gesamt"_s, u"(min)"_s},
        {u"Unent."_s, u"(min)"_s},
        {u"Ent."_s, u"(min)"_s},
        {u"Gesamt"_s, u"(h je 60"_s, u"min)"_s},
        {u"Unent."_s, u"(h je 60"_s, u"min)"_s},
        {u"Gesamt"_s, u"(h je 45"_s, u"min)"_s},
        {u"Unent."_s, u"(h je 45"_s, u"min)"_s},
        {u"Versp."_s, u"n mal"_s},
    };
    ZelleSchreiben(flaeche, r, 0, 1, {titel}, Ausrichtung::Links);
    ZelleSchreiben(flaeche, r, 1, 1, {u"Name, Vorname"_s}, Ausrichtung::Links);
    for (int i = 0; i < Spalten.size(); ++i)
        ZelleSchreiben(flaeche, r, 1, i + 3, Spalten.at(i), Ausrichtung::Mitte);
}

void SchuelerSchreiben(Zeichenflaeche& flaeche, const Raster& r, int zeile, const AuswertungsZeile& schueler)
{
    // The name is fitted to the four units of the name area, in the font set at this moment.
    ZelleSchreiben(flaeche, r, zeile, 1, {TextEinpassen(flaeche, schueler.Name, 4 * r.einheit)},
                   Ausrichtung::Links);
    const std::array<double, 8> werte = schueler.Spalten();
    for (int i = 0; i < int(werte.size()); ++i)
        ZelleSchreiben(flaeche, r, zeile, i + 3, {Ganzzahl(werte[i])}, Ausrichtung::Rechts);
}

// The legend goes on in further lines where the frame is too narrow for it, so nothing runs
// off the paper.
QStringList LegendenZeilen(const Zeichenflaeche& flaeche, double breite)
{
    QStringList zeilen;
    for (const QString& teil : AuswertungsLegende.split(u", "_s)) {
        // Widths are taken in the surface's current font, so the legend's font must be set before
        // the call.
        if (!zeilen.isEmpty() && flaeche.TextWidth(zeilen.last() + u", "_s + teil) <= breite)
            zeilen.last() += u", "_s + teil;
        else
            zeilen.append(teil);
    }
    // Splitting removed the commas; those inside a line are back already, and here each line but
    // the last gets its closing one.
    for (int i = 0; i + 1 < zeilen.size(); ++i)
        zeilen[i] += u',';
    return zeilen;
}

void LegendeSchreiben(Zeichenflaeche& flaeche, const Raster& r)
{
    // The legend stands below the frame, in the bottom margin, and grows downwards line by line.
    double y = r.unten + 0.3 * r.zeile;
    for (const QString& zeile : LegendenZeilen(flaeche, r.rechts - r.links)) {
        flaeche.CurrentX = r.links;
        flaeche.CurrentY = y;
        flaeche.Print(zeile);
        y += flaeche.TextHeight(zeile);
    }
}

} // namespace

QString AuswertungsTitel(const QString& umfangText)
{
    return umfangText + u"    Fehlzeitenauswertung"_s;
}

QString AuswertungsZeitraum(const QDate& von, const QDate& bis, const QDateTime& stand)
{
    return u"Auswertungszeitraum: "_s + DruckDatum(von) + u" - "_s + DruckDatum(bis) + u"    Stand: "_s +
           stand.toString(u"dd.MM.yyyy HH:mm"_s);
}

QString Ganzzahl(double wert)
{
    // The cast to an integer matters: as a double, 1234567 would be printed as "1.23457e+06".
    return QString::number(qint64(std::round(wert)));
}

int AuswertungsZeilenProSeite(const Seite& seite, int schueler)
{
    // A recording surface only measures here; nothing is drawn.
    AufzeichnendeFlaeche messung;
    // Row heights depend on this font, so the surface given to AuswertungZeichnen needs the same
    // one for the rows to come out readable.
    messung.setFontSize(seite.Grundschrift * seite.Massstab);
    messung.setFontBold(true);
    return ZeilenProSeite(seite, schueler, Messen(messung));
}

int AuswertungsSeitenAnzahl(const Seite& seite, int schueler)
{
    return Seitenteilung{schueler, AuswertungsZeilenProSeite(seite, schueler)}.SeitenAnzahl();
}

void AuswertungZeichnen(Zeichenflaeche& flaeche, const Seite& seite, const Fehlzeitenauswertung& auswertung,
                        int nummer, int proSeite)
{
    const double schrift = flaeche.FontSize();
    const bool fett = flaeche.FontBold();
    // Built from proSeite, not from the students on this page, so a last page that is not full
    // keeps the same row height and shows empty rows.
    const Raster r = RasterBilden(seite, proSeite, Messen(flaeche));
    const Seitenteilung teilung{int(auswertung.Zeilen.size()), proSeite};
    // Needs at least one page, as std::clamp is undefined when its upper bound is below the lower.
    nummer = std::clamp(nummer, 1, teilung.SeitenAnzahl());
    GitterZeichnen(flaeche, seite, r);

    KopfSchriftSetzen(flaeche, schrift);
    KopfSchreiben(flaeche, r, auswertung.Titel);

    // Back to the page font, because the headings were written in a smaller one.
    flaeche.setFontSize(schrift);
    flaeche.setFontBold(fett);
    const int erste = teilung.ErsteZeile(nummer);
    for (int i = 0; i < teilung.ZeilenAufSeite(nummer); ++i)
        SchuelerSchreiben(flaeche, r, i + 2, auswertung.Zeilen.at(erste + i));
    flaeche.CurrentX = r.links;
    // The period line stands one row height above the frame, in the top margin.
    flaeche.CurrentY = r.oben - r.zeile;
    flaeche.Print(auswertung.Zeitraum);
    SeitenangabeZeichnen(flaeche, seite, nummer, teilung.SeitenAnzahl());

    // Set before LegendeSchreiben, which breaks its lines by the width in this font; a page font
    // of 9 gives 6 points.
    flaeche.setFontSize(schrift * 2 / 3);
    flaeche.setFontBold(false);
    LegendeSchreiben(flaeche, r);
    flaeche.setFontSize(schrift);
    flaeche.setFontBold(fett);
}
