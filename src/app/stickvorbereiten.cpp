/*
 * Resets a data store for a new stick and, for the running program, reports the outcome.
 * StickDatenVorbereiten does the work and lets DatenbankFehler pass through; StickVorbereiten
 * catches it and turns it into a message and false.
 */
#include "stickvorbereiten.h"

#include "app/programm.h"
#include "app/rueckfragen.h"
#include "calendar/feiertage.h"
#include "store/datenbank.h"
#include "store/profile.h"
#include "store/tabellen.h"

using namespace Qt::StringLiterals;

void StickDatenVorbereiten(Datenbank& db, const StickVorgaben& vorgaben)
{
    // Opened before the first change and committed as the last step, so an exception from any step
    // in between leaves the function without a commit.
    Datenbank::Transaktion t(db);
    db.KodierungAufheben();
    PasswortTabelleVorbereiten(db, vorgaben);
    db.execute(u"DELETE FROM "_s + Tabelle::Voll(Tabelle::FeierTage));
    StandardFeiertageSchreiben(db);
    // The old row goes first, so that no earlier count of failures survives the preset "0".
    db.execute(u"DELETE FROM "_s + Tabelle::Voll(Tabelle::Profile) + u" WHERE Name = ?"_s,
               {FehlversuchProfil});
    ProfilVorbelegen(db, FehlversuchProfil, u"0"_s);
    // Logged values may hold the old encoding; undo must not bring them back.
    db.execute(u"DELETE FROM "_s + Tabelle::Voll(Tabelle::LOG));
    t.commit();
}

bool StickVorbereiten(Programm& programm, const StickVorgaben& vorgaben)
{
    const QString titel = u"STICK"_s;
    try {
        StickDatenVorbereiten(programm.db, vorgaben);
    } catch (const DatenbankFehler& fehler) {
        programm.fragen.meldung(u"Fehler bei der Stick-Erstellung!!!\n"_s + QString::number(fehler.nummer()) +
                                    u' ' + fehler.meldung(),
                                titel, Rueckfragen::Symbol::Fehler);
        return false;
    }
    // Shown only after StickDatenVorbereiten has returned, which means its transaction is
    // committed.
    programm.fragen.meldung(u"Der Stick wurde fehlerfrei erstellt..."_s, titel,
                            Rueckfragen::Symbol::Information);
    return true;
}
