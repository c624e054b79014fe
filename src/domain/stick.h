#pragma once

#include <QString>

// The program file's name; the settings file of a program folder is this name + ".Ini".
inline const QString ProgrammDateiName = QStringLiteral("pultino");

// The named profile in which sticks of earlier versions counted failed logins.
inline const QString FehlversuchProfil = QStringLiteral("Passwort");

// Writes a complete program folder: the folders, the settings file and a freshly prepared
// database (the base schema, then the data of a new stick: StickDatenVorbereiten). The new
// database holds no personal data and is not encrypted yet: the first set-up encrypts it.
// An existing database is kept unless ersetzen is set; then the old file stays beside the new
// one as IAS.XLS.alt, with its key file as IAS.KEY.alt. The new database appears whole or not
// at all. Throws DatenbankFehler.
void StickOrdnerAnlegen(const QString& ordner, bool ersetzen = false);

// Copies a folder with its subfolders into another, replacing files of the same name and
// keeping their permissions. Nothing happens when both are the same folder or the source is
// missing. Throws DatenbankFehler when a file cannot be copied.
void OrdnerKopieren(const QString& quelle, const QString& ziel);

// Copies the manual (a help folder with its subfolders) into the help folder "Hilfe" of a
// program folder, as OrdnerKopieren.
void HilfeKopieren(const QString& hilfeOrdner, const QString& ordner);
