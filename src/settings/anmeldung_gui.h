#pragma once

#include <QString>

class Anmeldung;
class Rueckfragen;
struct Besitzer;

// The login's answers to refused entries, around the quiet Anmeldung.

// Checks a new password and its repetition; the first rule broken is shown.
bool NeuesPasswortGueltig(Rueckfragen& fragen, const QString& eingabe, const QString& wiederholung);
// The first set-up (Anmeldung::Einrichten); a password too short and a failed encryption are
// shown. True when the stick is encrypted.
bool StickEinrichten(Anmeldung& anmeldung, Rueckfragen& fragen, const QString& passwort,
                     const Besitzer& besitzer);
// The conversion of an old stick (Anmeldung::Umstellen), shown as the set-up.
bool StickUmstellen(Anmeldung& anmeldung, Rueckfragen& fragen, const QString& passwort);
// The forgotten password (Anmeldung::MitWiederherstellungOeffnen); a recovery key that does not
// fit is shown.
bool MitWiederherstellungOeffnen(Anmeldung& anmeldung, Rueckfragen& fragen, const QString& wiederherstellung,
                                 const QString& neuesPasswort);
