#pragma once

#include <QString>
#include <QStringList>

class Datenbank;

// The program file's name; the settings file of a program folder is this name + ".Ini".
inline const QString ProgrammDateiName = QStringLiteral("pultino");

// The named profile that counts failed logins.
inline const QString FehlversuchProfil = QStringLiteral("Passwort");

// What the maker's stick preparation writes: the marker words and the master passwords.
// The defaults live here alone; a maker may replace the master passwords with a file of
// their own.
struct StickVorgaben
{
    QString NeuerStickWort;       // three upper-case letters; also the word of the master key
    QString ResetWort;            // five upper-case letters
    QStringList Superpasswoerter; // nine words of 7 to 15 letters, digits, blanks or hyphens

    static StickVorgaben Standard();
    // Reads [Stick] NeuerStick=, Reset=, Superpasswort1= ... Superpasswort9= from a
    // settings file; missing keys keep their defaults. Throws DatenbankFehler when the file
    // is missing or a value does not have its form; NeuerStick must be the master key's
    // word, because the program recognises a new stick and its data key by that word.
    static StickVorgaben ausDatei(const QString& datei);
};

// The password table of a new stick: rows 0 and 10 hold the new-stick word, rows 1 to 9
// the master passwords, all as codes. Runs in one transaction.
void PasswortTabelleVorbereiten(Datenbank& db, const StickVorgaben& vorgaben);

// Writes a complete program folder: the folders, the settings file and a freshly prepared
// database (the base schema, then the data of a new stick: StickDatenVorbereiten). An
// existing database is kept unless ersetzen is set; then the old file stays beside the new
// one as IAS.XLS.alt. The new database appears whole or not at all. Throws DatenbankFehler.
void StickOrdnerAnlegen(const QString& ordner, const StickVorgaben& vorgaben, bool ersetzen = false);

// Copies the manual (a help folder with its subfolders) into the help folder "Hilfe" of a
// program folder, replacing files of the same name. Nothing happens when both are the same
// folder. Throws DatenbankFehler when a file cannot be copied.
void HilfeKopieren(const QString& hilfeOrdner, const QString& ordner);
