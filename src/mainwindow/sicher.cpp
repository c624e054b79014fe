/*
 * Runs the action synchronously and reports a DatenbankFehler; other exception types reach the
 * caller.
 */
#include "mainwindow/sicher.h"

#include "basis/fehler.h"
#include "basis/rueckfragen.h"

void Sicher(Rueckfragen& fragen, const std::function<void()>& aktion)
{
    try {
        aktion();
    } catch (const DatenbankFehler& fehler) {
        fragen.fehlerMelden(fehler, {});
    }
}
