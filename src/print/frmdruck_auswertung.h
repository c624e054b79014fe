#pragma once

#include "drawing/fehlzeitenauswertung.h"
#include "print/seitenmodus_gui.h"

#include <memory>

class Programm;

// The preview mode "Fehlzeitendruck": the absence evaluation of the scope AuswertungsArt /
// AuswertungsID over a period asked for at load.
class FehlzeitendruckVorschau : public SeitenModus
{
public:
    explicit FehlzeitendruckVorschau(Programm& programm);

    double Schriftgroesse() const override { return 12; }
    void einrichten(frmDruck& fenster) override;
    void SeiteZeichnen(Zeichenflaeche& flaeche, Seite& seite) override;
    int SeitenAnzahl() const override;

    // Asks for the period of the scope and computes the rows.
    void FZDruckAuswertung();
    // The rows again for the same period, as the absences are stored now.
    void Berechnen();

    const Fehlzeitenauswertung& auswertung() const { return m_auswertung; }

private:
    void AnzeigeAktualisieren();

    Programm& m_programm;
    AuswertungsUmfang m_umfang;
    Fehlzeitenauswertung m_auswertung;
};

std::unique_ptr<DruckModus> FehlzeitendruckModus(Programm& programm);
