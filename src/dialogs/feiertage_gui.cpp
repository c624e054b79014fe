/*
 * Runs the default holiday setup and turns a database error into a message instead of letting it
 * escape.
 */
#include "dialogs/feiertage_gui.h"

#include "basis/rueckfragen.h"
#include "domain/feiertage.h"
#include "domain/programm.h"

void FeiertageVorbelegen(Programm& programm)
{
    try {
        FeiertageErstbelegen(programm);
    } catch (const DatenbankFehler& fehler) {
        programm.fragen.meldung(QStringLiteral("Bitte Versuch wiederholen...") + u'\n' + fehler.meldung());
    }
}
