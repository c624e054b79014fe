#pragma once

#include <QString>
#include <QStringList>

class Datenbank;

// What the maker's stick preparation writes: the marker words and the master passwords.
// The defaults live here alone; a maker may replace them with a file of their own.
struct StickVorgaben
{
    QString NeuerStickWort;  // three upper-case letters; also the word of the master key
    QString ResetWort;       // five upper-case letters
    QStringList Superpasswoerter;  // nine words

    static StickVorgaben Standard();
    // Reads [Stick] NeuerStick=, Reset=, Superpasswort1= ... Superpasswort9= from a
    // settings file; missing keys keep their defaults.
    static StickVorgaben ausDatei(const QString& datei);
};

// The password table of a new stick: rows 0 and 10 hold the new-stick word, rows 1 to 9
// the master passwords, all as codes. Runs in one transaction.
void PasswortTabelleVorbereiten(Datenbank& db, const StickVorgaben& vorgaben);

// Writes a complete program folder: the folders, the settings file and a freshly
// prepared database. An existing database is replaced. Throws DatenbankFehler.
void StickOrdnerAnlegen(const QString& ordner, const StickVorgaben& vorgaben);
