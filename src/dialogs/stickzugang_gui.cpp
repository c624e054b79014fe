/*
 * Turns the outcome of claiming the stick or opening the database into going on or ending. Both
 * public functions pass their StickZugang to OffenOderBeenden, which shows the message and ends
 * the program.
 */
#include "dialogs/stickzugang_gui.h"

#include "basis/rueckfragen.h"
#include "domain/programm.h"

namespace {

// InBenutzung has a text of its own; whatever else is not Offen gets the second one.
QString Meldung(StickZugang zugang)
{
    if (zugang == StickZugang::InBenutzung)
        return QStringLiteral("Pultino arbeitet bereits mit diesem Stick.\n"
                              "Bitte arbeiten Sie im schon geöffneten Fenster weiter.\n"
                              "Dieser zweite Start wird beendet!");
    return QStringLiteral("Bitte überprüfen Sie Ihren Stick. Eventuell haben Sie den Schreibschutz drin.\n"
                          "Sollte sich das Problem nicht beheben lassen, sollten Sie die Datei 'IAS.XLS' "
                          "auf dem Stick austauschen...\n"
                          "Pultino wird beendet!");
}

// Without the stick the program cannot go on: the user learns why, and it ends.
bool OffenOderBeenden(Programm& programm, StickZugang zugang)
{
    if (zugang == StickZugang::Offen)
        return true;
    programm.fragen.meldung(Meldung(zugang), {}, Rueckfragen::Symbol::Information);
    // The false below tells the caller to go no further, should beenden come back.
    programm.beenden(1);
    return false;
}

} // namespace

bool StickBelegenOderBeenden(Programm& programm)
{
    return OffenOderBeenden(programm, programm.StickBelegen());
}

bool DatenbankOeffnenOderBeenden(Programm& programm)
{
    return OffenOderBeenden(programm, programm.DatenbankOeffnen());
}
