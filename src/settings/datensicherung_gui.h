#pragma once

class Programm;

// The backup to a file the user chooses (SicherungSchreiben); the connection is closed
// meanwhile. Shows the result; true on success.
bool DatenSichern(Programm& programm);

// Brings a chosen backup back after asking (Rekonstruktion), and asks for the password or
// recovery key of the backup's time where it needs one. Ends the program on success (true);
// otherwise the data are unchanged and open again.
bool DatenRekonstruieren(Programm& programm);

// Empties the data (DatenbestandLeeren) and ends the program (true). A failure is shown and
// nothing changes.
bool AlleDatenLoeschen(Programm& programm);
