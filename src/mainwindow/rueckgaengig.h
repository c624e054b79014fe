#pragma once

#include "store/protokoll.h"

#include <QString>
#include <optional>

class Rueckfragen;

// The caption of the undo menu entry for what undo would reverse ("Rückgängig: Betrieb Neu").
QString UndoBeschriftung(const std::optional<Protokoll::UndoStand>& stand);

// Undoes the newest entry of the log and reads the entry that is newest then. What could not be
// restored and every database error is shown to the user under the title "Rückgängig".
void RueckgaengigMitMeldungen(Protokoll& log, Rueckfragen& fragen);
