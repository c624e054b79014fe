#pragma once

class Datenbank;

// The schema upgrades that bring a database of any older version to the current schema.
// Each step looks for its own mark, runs in one transaction and reopens the database.
// A failing step throws DatenbankFehler and leaves the schema as it was before it.
bool FaxFeldFehlt(Datenbank& db);
void Anpassung1(Datenbank& db);
void Anpassung2(Datenbank& db);
void Anpassung3(Datenbank& db);
void Anpassung4(Datenbank& db);

// Runs the four steps in order; gives 0 on success or the number of the step that failed.
int SchemaAnpassen(Datenbank& db);
