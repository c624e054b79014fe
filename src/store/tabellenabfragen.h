#pragma once

#include <QString>

class Datenbank;

// Questions about a whole table of the program, named by its stem ("Klasse" for t_Klasse); the
// stem comes from the program's constants, never from data.

// How many records the table holds.
int DatensatzAnzahl(Datenbank& db, const QString& stamm);
// The ID of the first record whose Name field holds the name (compared in its stored form);
// 0 when there is none.
int DatensatzIDZumNamen(Datenbank& db, const QString& stamm, const QString& name);
// Whether the table holds a record with that ID.
bool DatensatzVorhanden(Datenbank& db, const QString& stamm, int id);
