/*
 * Deletes the old holiday rows before writing the standard ones, so that preparing a database
 * twice leaves no leftovers; the changes stand together at the commit.
 */
#include "domain/stickvorbereiten.h"

#include "domain/feiertage.h"
#include "store/datenbank.h"
#include "store/tabellen.h"

using namespace Qt::StringLiterals;

void StickDatenVorbereiten(Datenbank& db)
{
    Datenbank::Transaktion t(db);
    db.execute(u"DELETE FROM "_s + Tabelle::Voll(Tabelle::Passwort));
    db.execute(u"DELETE FROM "_s + Tabelle::Voll(Tabelle::FeierTage));
    StandardFeiertageSchreiben(db);
    db.execute(u"DELETE FROM "_s + Tabelle::Voll(Tabelle::LOG));
    t.commit();
}
