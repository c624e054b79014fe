#pragma once

#include "domain/karteikartendaten.h"
#include "drawing/seite.h"

#include <optional>

class Zeichenflaeche;

// Draws the card: personal data, school period, contact and address on the left, the picture
// right of the middle and the company below (portrait) or in the lower right quarter (landscape).
void KarteikarteZeichnen(Zeichenflaeche& flaeche, const Seite& seite, const KarteikartenDaten& daten,
                         const std::optional<KarteikartenBetrieb>& betrieb);
