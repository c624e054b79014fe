#pragma once

#include <QString>

class Datenbank;
class Protokoll;

// Named text values of any length, stored in pieces of 255 characters in t_Profile.
QString ProfilLesen(Datenbank& db, const QString& name);
// Replaces the value; every old and new row is logged.
void ProfilSchreiben(Datenbank& db, Protokoll& log, const QString& name, const QString& wert);
// Writes a default of at most 255 characters into the first row of the name, unlogged.
void ProfilVorbelegen(Datenbank& db, const QString& name, const QString& wert);
