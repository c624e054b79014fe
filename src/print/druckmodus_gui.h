#pragma once

#include <QPointF>
#include <QString>
#include <memory>

class frmDruck;
class Programm;
class QMouseEvent;
class Zeichenflaeche;
struct KarteikartenDaten;
struct Seite;

// One report of the preview. The preview calls the set-up step at load, the data step when
// it is first shown, and the page routine on every redraw and for every printed page; the
// page routine draws the same page on screen and on paper, scaled by the page's Massstab.
class DruckModus
{
public:
    virtual ~DruckModus() = default;

    // Size of the page font at load, in points.
    virtual double Schriftgroesse() const = 0;
    // Shows the mode's own controls on the window.
    virtual void einrichten(frmDruck& fenster) { Q_UNUSED(fenster); }
    virtual void datenLaden() {}
    virtual void SeiteZeichnen(Zeichenflaeche& flaeche, Seite& seite) = 0;
    virtual int SeitenAnzahl() const { return 1; }
    // Makes page 1 ... SeitenAnzahl the one SeiteZeichnen draws.
    virtual void SeiteWaehlen(int seite) { Q_UNUSED(seite); }
    // The page the preview shows; a print run returns to it afterwards.
    virtual int AktuelleSeite() const { return 1; }
    // Before a print run or a PDF: the page as it is printed.
    virtual void vorDemDruck() {}
    // After each redraw of the preview.
    virtual void nachDemZeichnen() {}
    // A mouse press on the preview page, at a point in twips of the drawn page.
    virtual void seitenKlick(const QPointF& punkt, const QMouseEvent& ereignis)
    {
        Q_UNUSED(punkt);
        Q_UNUSED(ereignis);
    }
    // btnJM(0..3) (gruppe 0) and btnNamen(0..3) (gruppe 1); the preview redraws afterwards.
    virtual void navigation(int gruppe, int knopf)
    {
        Q_UNUSED(gruppe);
        Q_UNUSED(knopf);
    }
};

// The modes offered by name (compared without regard to case); nullptr for any other.
std::unique_ptr<DruckModus> DruckModusErzeugen(const QString& funktion, Programm& programm);
// The index card needs the student pane's data and is made with them.
std::unique_ptr<DruckModus> KarteikartenModus(Programm& programm, const KarteikartenDaten& daten);
