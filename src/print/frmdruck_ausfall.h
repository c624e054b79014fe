#pragma once

#include "print/druckmodus_gui.h"

#include <memory>

class Programm;

// The preview mode "Unterrichtsausfall" of the class AktuelleKlassenID; asks for the period
// when it is set up.
std::unique_ptr<DruckModus> UnterrichtsausfallModus(Programm& programm);
