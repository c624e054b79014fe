#pragma once

class Datenbank;

// The data of a new stick, written by the maker's tool: no owner and no password yet (the
// first set-up sets them and encrypts the database), the holiday rules with their defaults,
// and no undo history. All in one transaction; throws DatenbankFehler.
void StickDatenVorbereiten(Datenbank& db);
