#pragma once

#include <QString>

class Aussenwelt;
class Rueckfragen;

// Asks whether changed data shall be saved. Without changes it asks nothing and gives
// false. Gives true for Yes; Cancel sets abbrechen.
bool FrageSpeichern(Rueckfragen& fragen, bool geaendert, bool& abbrechen);
// The message after a failed print run.
void DruckFehlerMelden(Rueckfragen& fragen, int nummer, const QString& beschreibung);

// Escapes a mail link: blanks and upper-case letters as %XX, line breaks as %0D%0A.
// Mail programs read the escaped letters back unchanged.
QString MailKodieren(const QString& text);
// The escaped links of a new mail to an address and of the problem report to the
// support address of an edition.
QString MailLinkAnAdresse(const QString& adresse);
QString SupportMailLink(int edition);
// Opens a new mail in the system's mail program; a failure is not reported.
void MailAnAdresse(Aussenwelt& welt, const QString& adresse);
void SupportMail(Aussenwelt& welt, int edition);

// The program's version as the main window's caption shows it ("1.0.0"; "Beta 0.9.1").
QString VersionsText();
QString VersionsText(int major, int minor, int patch);

// The part after the last backslash or slash; the whole text when there is none.
QString DateiNameAusPfad(const QString& pfad);
// The file name without folder and without its extension ("C:\a.b\datei" gives "datei").
QString DateiNameOhneEndung(const QString& pfad);
