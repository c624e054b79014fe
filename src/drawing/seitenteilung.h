#pragma once

#include <QString>

class Zeichenflaeche;
struct Seite;

// Rows of a report split over pages of at most proSeite rows; even no row gives one page.
struct Seitenteilung
{
    int zeilen = 0;
    int proSeite = 1;

    int SeitenAnzahl() const;
    // Index (from 0) of the first row on page seite (from 1).
    int ErsteZeile(int seite) const;
    int ZeilenAufSeite(int seite) const;
};

// "Seite 2 von 3".
QString SeitenText(int seite, int anzahl);
// Draws "Seite n von m" right-aligned to the right margin at half the top margin, in the
// current font; a report of one page gets no page number.
void SeitenangabeZeichnen(Zeichenflaeche& flaeche, const Seite& seite, int nummer, int anzahl);
