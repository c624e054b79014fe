#pragma once

#include "store/besitzer.h"
#include "store/datenschluessel.h"
#include "store/schluesseldatei.h"

#include <QString>
#include <optional>

class Datenbank;

// What the first set-up of a stick, and the conversion of a stick of an earlier version,
// write into the key file.
struct Einrichtung
{
    QString passwort;
    QString wiederherstellungsSchluessel;
    Besitzer besitzer;
    Schlossaufwand aufwand = Schlossaufwand::Standard();
};

// Writes an encrypted copy of the open plain database into ziel (a new file) under the key,
// when the database has the shape of one of the program's schemas (else DatenbankFehler):
// texts encoded by earlier versions decoded, the password codes, master passwords, failure
// counter and undo history of earlier versions removed; with a besitzer the owner's row is
// written anew. The copy is checked against the original (rows of every table) and by the
// engine. Throws DatenbankFehler; ziel is removed then and the original is never changed.
void VerschluesselteKopieSchreiben(Datenbank& original, const QString& ziel,
                                   const Datenschluessel& schluessel,
                                   const std::optional<Besitzer>& besitzer = std::nullopt);

// Puts the file neu in the place of ziel in one step. A rollback journal of ziel (which would
// belong to the old file) must not exist. Throws DatenbankFehler.
void DatenbankDateiErsetzen(const QString& neu, const QString& ziel);

// Encrypts the plain database open in db, the stick's IAS.XLS, under a new random data key:
// the encrypted copy is written and checked beside it, then the key file is written and the
// copy takes the database's place. Afterwards db is open on the encrypted database with its
// key. On any failure the plain database is unchanged and db is open on it again; throws
// DatenbankFehler. A plain old copy IAS.XLS.alt is encrypted under the same key; gives false
// when that copy could not be encrypted (it is left as it was).
bool StickVerschluesseln(Datenbank& db, const QString& ordner, const Einrichtung& einrichtung);
