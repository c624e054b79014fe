/*
 * Prints a list as a table that can run over several pages both downwards and sideways.
 * TabelleTeilen first fixes the column boundaries and the rows per page in unscaled measures.
 * TabelleZeichnen then draws one combination of row page and column page, multiplying widths and
 * heights by the page's scale. Both take the row height from TabellenZeilenhoehe, so the rows
 * counted and the rows drawn agree.
 */
#include "drawing/tabellenseiten.h"

#include "drawing/seite.h"
#include "drawing/seitenteilung.h"
#include "drawing/zeichenflaeche.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr double Pixel = Zeichenflaeche::TwipsProPixel;
const QColor Kopfband(170, 170, 170);
const QColor Zeilenband(200, 200, 150);
const QString Auslassung = u"..."_s;

// Column pages: each takes columns in display order while they fit the width; a column wider
// than the width sits alone on its page.
QList<int> SpaltenGrenzenBilden(const QList<ListenSpalte>& spalten, double breite)
{
    // Neighbouring entries enclose one column page. Widths 400, 300, 500 and 200 on a width of 800
    // give 0, 2, 4: the third column would make 1200 and starts a new page.
    QList<int> grenzen = {0};
    double summe = 0;
    for (int i = 0; i < spalten.size(); ++i) {
        const double spalte = spalten.at(i).breite;
        if (summe + spalte > breite) {
            // Without this check a first column that is too wide would leave an empty page before
            // it.
            if (summe > 0)
                grenzen.append(i);
            summe = spalte;
        } else {
            summe += spalte;
        }
    }
    grenzen.append(int(spalten.size()));
    return grenzen;
}

// frei is the column width less the padding on both sides, so right-aligned text ends one rand
// before the column's edge.
double TextLinks(const Zeichenflaeche& flaeche, const QString& text, Qt::Alignment ausrichtung, double links,
                 double frei, double rand)
{
    if (ausrichtung & Qt::AlignRight)
        return links + frei + rand - flaeche.TextWidth(text);
    if (ausrichtung & Qt::AlignHCenter)
        return links + rand + (frei - flaeche.TextWidth(text)) / 2;
    return links + rand;
}

void Kopfzeile(Zeichenflaeche& flaeche, const Seite& seite, const QString& seitenText, const QDateTime& jetzt)
{
    const QString links = u"Gedruckt am: "_s + jetzt.toString(u"dd.MM.yyyy hh:mm:ss"_s);
    const QString rechts = u"Seite: "_s + seitenText;
    flaeche.CurrentX = seite.LinkerRand;
    flaeche.CurrentY = (seite.ObererRand - flaeche.TextHeight(links)) / 2;
    flaeche.Print(links);
    flaeche.CurrentX = seite.SeitenBreite - seite.RechterRand - flaeche.TextWidth(rechts);
    flaeche.CurrentY = (seite.ObererRand - flaeche.TextHeight(rechts)) / 2;
    flaeche.Print(rechts);
}

// Bands, lines and frame of a table of n rows below its heading row.
void GitterZeichnen(Zeichenflaeche& flaeche, const QRectF& tabelle, const QList<double>& trenner, int n,
                    double zeile)
{
    const double links = tabelle.left();
    const double rechts = tabelle.right();
    const double oben = tabelle.top();
    // Fills come before lines, which they would otherwise cover.
    flaeche.Fuellen(links, oben, rechts, oben + zeile, Kopfband);
    // Row 0 is the heading, so data row k starts k rows down and the even ones get a band.
    for (int k = 2; k <= n; k += 2)
        flaeche.Fuellen(links, oben + k * zeile, rechts, oben + (k + 1) * zeile, Zeilenband);
    for (int k = 1; k <= n; ++k)
        flaeche.Line(links, oben + k * zeile, rechts, oben + k * zeile);
    for (double x : trenner)
        flaeche.Line(x, oben, x, tabelle.bottom());
    flaeche.Rechteck(links, oben, rechts, tabelle.bottom());
}

} // namespace

// A QFont sized in pixels has no positive point size; 16 pixels then count as 12 points. With
// neither size set, 8 is used.
double ListenPunkte(const QFont& schrift)
{
    if (schrift.pointSizeF() > 0)
        return schrift.pointSizeF();
    return schrift.pixelSize() > 0 ? schrift.pixelSize() * 0.75 : 8.0;
}

int Tabellenteilung::ZeilenAuf(int seite, int zeilen) const
{
    return Seitenteilung{zeilen, ZeilenProSeite}.ZeilenAufSeite(seite);
}

// Measures on a recording surface, so the division can be worked out before there is a page to
// draw on. The extra pixels leave room for the padding above the text.
double TabellenZeilenhoehe(const QFont& schrift)
{
    AufzeichnendeFlaeche messung;
    messung.setFontSize(ListenPunkte(schrift));
    messung.setFontBold(schrift.bold());
    return messung.TextHeight(u"XXX"_s) + 4 * Pixel;
}

// A usable height of 10000 and rows of 300 leave 9700 below the headings, which holds 32 rows. At
// least one row is planned even if none fits, so the page count stays finite.
Tabellenteilung TabelleTeilen(const ListenInhalt& liste, double nutzBreite, double nutzHoehe, double zeile)
{
    Tabellenteilung teilung;
    teilung.zuBreit = std::any_of(liste.spalten.begin(), liste.spalten.end(),
                                  [&](const ListenSpalte& s) { return s.breite > nutzBreite; });
    teilung.SpaltenGrenzen = SpaltenGrenzenBilden(liste.spalten, nutzBreite);
    // One row is kept for the headings.
    teilung.ZeilenProSeite = std::max(1, int(std::floor((nutzHoehe - zeile) / zeile)));
    teilung.SeitenAnzahl = Seitenteilung{int(liste.zeilen.size()), teilung.ZeilenProSeite}.SeitenAnzahl();
    return teilung;
}

QString SpaltenBuchstabe(int spaltenSeite)
{
    QString text;
    // Counts a to z, then aa, ab. There is no zero digit, hence the n - 1: 28 gives b, then 27 /
    // 26 = 1 gives a, together "ab".
    for (int n = std::max(spaltenSeite, 1); n > 0; n = (n - 1) / 26)
        text.prepend(QChar(u'a' + (n - 1) % 26));
    return text;
}

// Row page 2 and column page 2 out of 3 each read "2b von 3c".
QString TabellenSeitenText(const Tabellenteilung& teilung, int seite, int spaltenSeite)
{
    return QString::number(seite) + SpaltenBuchstabe(spaltenSeite) + u" von "_s +
           QString::number(teilung.SeitenAnzahl) + SpaltenBuchstabe(teilung.SpaltenSeitenAnzahl());
}

// Measures with the surface's current font, so that must be set beforehand. Characters are dropped
// from the end until the rest fits with the dots; if fewer than two remain, the cell stays empty.
QString ZelleKuerzen(const Zeichenflaeche& flaeche, const QString& text, double breite)
{
    if (flaeche.TextWidth(text) <= breite)
        return text;
    QString rest = text;
    while (rest.size() >= 2 && flaeche.TextWidth(rest + Auslassung) > breite)
        rest.chop(1);
    return rest.size() < 2 ? QString() : rest + Auslassung;
}

void TabelleZeichnen(Zeichenflaeche& flaeche, const Seite& seite, const ListenInhalt& liste,
                     const Tabellenteilung& teilung, int nummer, int spaltenSeite, const QDateTime& jetzt)
{
    const double f = seite.Massstab;
    flaeche.setFontSize(ListenPunkte(liste.schrift) * f);
    flaeche.setFontBold(liste.schrift.bold());
    const double zeile = TabellenZeilenhoehe(liste.schrift) * f;
    const double rand = 2 * Pixel * f;
    const int erste = teilung.ErsteZeile(nummer);
    const int n = teilung.ZeilenAuf(nummer, int(liste.zeilen.size()));

    // Collects the right edge of each column; the last one is also the right edge of the table.
    QList<double> trenner;
    double x = seite.LinkerRand;
    for (int s = teilung.ErsteSpalte(spaltenSeite); s < teilung.EndeSpalte(spaltenSeite); ++s) {
        x += liste.spalten.at(s).breite * f;
        trenner.append(x);
    }
    const QRectF tabelle(QPointF(seite.LinkerRand, seite.ObererRand),
                         QPointF(x, seite.ObererRand + (n + 1) * zeile));
    // The grid goes first, so that its bands lie behind the cell texts.
    GitterZeichnen(flaeche, tabelle, trenner, n, zeile);

    double links = seite.LinkerRand;
    for (int s = teilung.ErsteSpalte(spaltenSeite); s < teilung.EndeSpalte(spaltenSeite); ++s) {
        const ListenSpalte& spalte = liste.spalten.at(s);
        const double frei = spalte.breite * f - 2 * rand;
        for (int r = 0; r <= n; ++r) {
            // Row 0 takes the column title, row 1 the first list row of this page. value() gives
            // an empty text when a row has no such cell.
            const QString text = r == 0 ? spalte.titel : liste.zeilen.at(erste + r - 1).value(s);
            const QString zelle = ZelleKuerzen(flaeche, text, frei);
            flaeche.CurrentX = TextLinks(flaeche, zelle, spalte.ausrichtung, links, frei, rand);
            flaeche.CurrentY = tabelle.top() + r * zeile + rand;
            flaeche.Print(zelle);
        }
        links += spalte.breite * f;
    }
    Kopfzeile(flaeche, seite, TabellenSeitenText(teilung, nummer, spaltenSeite), jetzt);
}
