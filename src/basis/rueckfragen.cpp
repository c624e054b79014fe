/*
 * Shows a store error with an OK button only; the answer is dropped because there is nothing to
 * choose.
 */
#include "basis/rueckfragen.h"

#include "basis/fehler.h"

void Rueckfragen::fehlerMelden(const DatenbankFehler& fehler, const QString& titel)
{
    meldung(fehler.meldung(), titel, Symbol::Fehler, Knoepfe::OK, fehler.details());
}
