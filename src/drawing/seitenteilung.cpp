/*
 * Divides rows into pages with integer arithmetic and prints the page number. A proSeite below 1
 * counts as 1.
 */
#include "drawing/seitenteilung.h"

#include "drawing/seite.h"
#include "drawing/zeichenflaeche.h"

#include <algorithm>

using namespace Qt::StringLiterals;

int Seitenteilung::SeitenAnzahl() const
{
    const int je = std::max(proSeite, 1);
    // Rounds up: 21 rows at 10 per page give 30 / 10 = 3.
    return std::max(1, (zeilen + je - 1) / je);
}

int Seitenteilung::ErsteZeile(int seite) const
{
    // Page 3 at 10 rows starts at 30 - 10 = 20; a page out of range becomes the nearest one.
    return std::clamp(seite, 1, SeitenAnzahl()) * std::max(proSeite, 1) - std::max(proSeite, 1);
}

int Seitenteilung::ZeilenAufSeite(int seite) const
{
    // The last page gets the rest, here 21 - 20 = 1.
    return std::clamp(zeilen - ErsteZeile(seite), 0, std::max(proSeite, 1));
}

QString SeitenText(int seite, int anzahl)
{
    return u"Seite "_s + QString::number(seite) + u" von "_s + QString::number(anzahl);
}

void SeitenangabeZeichnen(Zeichenflaeche& flaeche, const Seite& seite, int nummer, int anzahl)
{
    if (anzahl <= 1)
        return;
    const QString text = SeitenText(nummer, anzahl);
    flaeche.CurrentX = seite.SeitenBreite - seite.RechterRand - flaeche.TextWidth(text);
    flaeche.CurrentY = (seite.ObererRand - flaeche.TextHeight(text)) / 2;
    flaeche.Print(text);
}
