#pragma once

#include <QString>

class Datenbank;

// The schema upgrades that bring a database of any older version to the current schema.
// Each step looks for its own mark and does nothing when it finds it; otherwise it runs in
// one transaction and reopens the database, so that the program sees the new schema.
// A failing step throws DatenbankFehler and leaves the schema as it was before it, so the
// next start tries it again from the beginning.
bool FaxFeldFehlt(Datenbank& db);
void Anpassung1(Datenbank& db);
void Anpassung2(Datenbank& db);
void Anpassung3(Datenbank& db);
void Anpassung4(Datenbank& db);
void Anpassung5(Datenbank& db);

// Runs the steps in order; gives 0 on success or the number of the step that failed.
int SchemaAnpassen(Datenbank& db);

// The message after a failed step n, naming the contact persons of the edition's maker.
QString AnpassungFehlerText(int n, int edition);
