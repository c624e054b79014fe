#pragma once

class Programm;

// The default holidays at start (FeiertageErstbelegen). When the database refuses them the user
// is asked to try again: nothing changed, and the next start does.
void FeiertageVorbelegen(Programm& programm);
