#pragma once

#include "domain/listeninhalt.h"

#include <QDateTime>
#include <QList>
#include <QString>

class Zeichenflaeche;
struct Seite;

// How a list is split over pages: column pages side by side, row pages one below the other.
struct Tabellenteilung
{
    // Entry 0 is 0, entry k the last display position (from 1) on column page k.
    QList<int> SpaltenGrenzen = {0, 0};
    int ZeilenProSeite = 1;
    // Row pages.
    int SeitenAnzahl = 1;
    // At least one column is wider than the usable width of the paper.
    bool zuBreit = false;

    int SpaltenSeitenAnzahl() const { return int(SpaltenGrenzen.size()) - 1; }
    // Indexes (from 0) of the first column and one past the last column of column page j.
    int ErsteSpalte(int spaltenSeite) const { return SpaltenGrenzen.at(spaltenSeite - 1); }
    int EndeSpalte(int spaltenSeite) const { return SpaltenGrenzen.at(spaltenSeite); }
    // Index of the first row and the number of rows on row page i.
    int ErsteZeile(int seite) const { return (seite - 1) * ZeilenProSeite; }
    int ZeilenAuf(int seite, int zeilen) const;
};

// The list font's size in points (a font sized in pixels at 96 dpi).
double ListenPunkte(const QFont& schrift);
// Height of a table row: the text height of "XXX" in the list's font plus 4 pixels, twips.
double TabellenZeilenhoehe(const QFont& schrift);

// Splits at a usable width and height (the paper less the margins), rows of the given height.
Tabellenteilung TabelleTeilen(const ListenInhalt& liste, double nutzBreite, double nutzHoehe, double zeile);

// "a" for the first column page, "b" for the second, ..., "aa" after "z".
QString SpaltenBuchstabe(int spaltenSeite);
// "1a von 3b": row page and column page of the page, and the last of each.
QString TabellenSeitenText(const Tabellenteilung& teilung, int seite, int spaltenSeite);

// The text as it fits the width: shortened from the end and followed by "..." when it is too
// wide; a text that would keep fewer than 2 characters gives nothing.
QString ZelleKuerzen(const Zeichenflaeche& flaeche, const QString& text, double breite);

// Draws row page seite, column page spaltenSeite of the list with the header "Gedruckt am:"
// and "Seite:"; the font is the list's size (scaled) and boldness.
void TabelleZeichnen(Zeichenflaeche& flaeche, const Seite& seite, const ListenInhalt& liste,
                     const Tabellenteilung& teilung, int nummer, int spaltenSeite, const QDateTime& jetzt);
