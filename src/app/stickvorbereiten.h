#pragma once

#include "settings/stick.h"

class Datenbank;
class Programm;

// The data of a new stick, the same for the maker's tool and for the service code: encoded
// data are made plain again (so the first set-up encodes them once), the password table gets
// the new-stick marker and the master passwords, the holiday rules their defaults, the failure
// counter "0", and the undo history ends. All in one transaction; throws DatenbankFehler.
void StickDatenVorbereiten(Datenbank& db, const StickVorgaben& vorgaben);

// The service code's preparation of the running program's stick, with its messages.
// False when it failed; nothing has changed then.
bool StickVorbereiten(Programm& programm, const StickVorgaben& vorgaben = StickVorgaben::Standard());
