#pragma once

class QPrinter;
class Rueckfragen;

// The program's one printer. Every preview and calendar prints on it, so an orientation
// chosen in one window holds for every later print of the program.
QPrinter& ProgrammDrucker();

// Page size without a working printer: 8.5 x 11 inches.
constexpr double ErsatzBreite = 12240.0;
constexpr double ErsatzHoehe = 15840.0;

// True when the system offers at least one printer.
bool DruckerVorhanden();

// 1 = portrait, 2 = landscape; other values are ignored.
void DruckerAusrichtungSetzen(int ausrichtung);
int DruckerAusrichtung();
// The paper in twips; drawing starts at its top left corner. Without a printer the
// first form shows the no-driver message, and both fall back to 8.5 x 11 inches.
double DruckerBreite(Rueckfragen& fragen);
double DruckerBreite();
double DruckerHoehe();
// Makes the printer the system's default printer again.
void DruckerStandardFolgen(bool folgen);
// "Drucker fehlt": the message shown when no printer is installed.
void KeinDruckerMelden(Rueckfragen& fragen);

// Follows the default printer and lets the user choose and set up the printer (or a
// file), preset with the current orientation. False when cancelled.
bool DruckDialog(Rueckfragen& fragen);
