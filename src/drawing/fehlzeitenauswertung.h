#pragma once

#include "domain/auswertungsdaten.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

class Zeichenflaeche;
struct Seite;

// What the page shows: title, period line and rows.
struct Fehlzeitenauswertung
{
    QString Titel;
    QString Zeitraum;
    QList<AuswertungsZeile> Zeilen;
};

// "Klasse: BFS 10a    Fehlzeitenauswertung".
QString AuswertungsTitel(const QString& umfangText);
// "Auswertungszeitraum: 01.09.2026 - 30.11.2026    Stand: 13.12.2026 09:30".
QString AuswertungsZeitraum(const QDate& von, const QDate& bis, const QDateTime& stand);
// A whole number, halves rounded away from zero.
QString Ganzzahl(double wert);

extern const QString AuswertungsLegende;

// Student rows of one page on paper of this geometry in its page font: the rows of all
// students (18 at least) while they fit at a readable height, else as many as fit so.
int AuswertungsZeilenProSeite(const Seite& seite, int schueler);
int AuswertungsSeitenAnzahl(const Seite& seite, int schueler);
// Draws page nummer (kept within the pages) with proSeite student rows a page, in the
// surface's current font as the page font.
void AuswertungZeichnen(Zeichenflaeche& flaeche, const Seite& seite, const Fehlzeitenauswertung& auswertung,
                        int nummer, int proSeite);
