#pragma once

#include "store/besitzer.h"

#include <QDate>
#include <QString>

class QPagedPaintDevice;
class Zeichenflaeche;

// The page "Wiederherstellungsschlüssel" of the first set-up: the owner's name, the date, the
// key in its groups and what it is for. Drawn in twips on an A4 page.
struct Wiederherstellungsblatt
{
    QString schluessel; // grouped, as shown
    Besitzer besitzer;
    QDate datum;

    void zeichnen(Zeichenflaeche& flaeche) const;
    // Prints the page on a printer or into a PDF; false when the device refused it.
    bool ausgeben(QPagedPaintDevice& geraet) const;
    // Writes the page as a PDF file; false when it could not be written.
    bool alsPdf(const QString& datei) const;
};
