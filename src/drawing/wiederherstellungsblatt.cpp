/*
 * Lays out a one-page key sheet from top to bottom in twips and sends it to a paged device. alsPdf
 * sets up the PDF writer, ausgeben puts a painter and a twip-scaled surface on the device, and
 * zeichnen draws the blocks. The surface's CurrentY carries the position from one block to the
 * next, so the order of the blocks, and of the font changes before them, makes the layout.
 */
#include "drawing/wiederherstellungsblatt.h"

#include "drawing/zeichenflaeche.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

using namespace Qt::StringLiterals;

namespace {

constexpr double Rand = 1440.0; // one inch
constexpr double A4Breite = 11906.0;

// Prints the lines of a text block from the current position down, each line on its own.
void Absatz(Zeichenflaeche& f, const QStringList& zeilen, double abstand)
{
    // Print moves only CurrentX, so each line goes back to the margin and moves CurrentY on
    // itself; an empty string leaves a blank line.
    for (const QString& zeile : zeilen) {
        f.CurrentX = Rand;
        f.Print(zeile);
        f.CurrentY += f.TextHeight() * abstand;
    }
}

} // namespace

void Wiederherstellungsblatt::zeichnen(Zeichenflaeche& f) const
{
    f.CurrentY = Rand;
    f.setFontName(u"Liberation Sans"_s);
    f.setFontBold(true);
    f.setFontSize(20);
    Absatz(f, {u"Pultino – Wiederherstellungsschlüssel"_s}, 1.8);
    f.setFontBold(false);
    f.setFontSize(11);
    Absatz(f,
           {u"Besitzer des Sticks: "_s + besitzer.Vorname + u' ' + besitzer.Name, besitzer.Schule,
            u"Erstellt am "_s + datum.toString(u"dd.MM.yyyy"_s)},
           1.3);
    f.CurrentY += f.TextHeight();
    f.setFontName(u"Liberation Mono"_s);
    f.setFontBold(true);
    f.setFontSize(18);
    // Taken before Absatz moves CurrentY: the frame starts half a line above the key and, with
    // CurrentY then one line further down, ends half a line below it.
    const double oben = f.CurrentY - f.TextHeight() * 0.5;
    Absatz(f, {schluessel}, 1.0);
    f.Rechteck(Rand - 200, oben, A4Breite - Rand + 200, f.CurrentY + f.TextHeight() * 0.5);
    f.CurrentY += f.TextHeight() * 1.5;
    f.setFontName(u"Liberation Sans"_s);
    f.setFontBold(false);
    f.setFontSize(11);
    Absatz(f,
           {u"Mit diesem Schlüssel öffnen Sie Ihren Stick, wenn Sie Ihr Passwort vergessen haben:"_s,
            u"Klicken Sie bei der Anmeldung auf „Passwort vergessen?“, geben Sie den Schlüssel ein"_s,
            u"und legen Sie ein neues Passwort fest. Groß- und Kleinschreibung und die Bindestriche"_s,
            u"spielen dabei keine Rolle."_s, QString(),
            u"Bewahren Sie dieses Blatt sicher und getrennt vom Stick auf. Wer den Schlüssel und den"_s,
            u"Stick hat, kann alle Daten lesen. Ohne Passwort und ohne diesen Schlüssel sind die Daten"_s,
            u"verloren; niemand kann sie dann wiederherstellen."_s},
           1.3);
}

bool Wiederherstellungsblatt::ausgeben(QPagedPaintDevice& geraet) const
{
    QPainter maler;
    if (!maler.begin(&geraet))
        return false;
    MalerFlaeche flaeche(maler, geraet.logicalDpiX(), geraet.logicalDpiY());
    zeichnen(flaeche);
    return maler.end();
}

bool Wiederherstellungsblatt::alsPdf(const QString& datei) const
{
    QPdfWriter pdf(datei);
    pdf.setTitle(u"Wiederherstellungsschlüssel"_s);
    // Without page margins twip (0, 0) is the corner of the paper, so Rand alone sets the distance
    // to the edge.
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    return ausgeben(pdf);
}
