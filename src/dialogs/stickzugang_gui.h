#pragma once

class Programm;

// Claims the stick for the program (Programm::StickBelegen). When another program works on it,
// or its folder cannot be written, the user is told and the program ends (code 1); false then.
bool StickBelegenOderBeenden(Programm& programm);
// Opens the database after claiming the stick (Programm::DatenbankOeffnen). A stick whose
// database cannot be opened is reported like one that cannot be written, and the program ends
// (code 1); gives whether the database is open.
bool DatenbankOeffnenOderBeenden(Programm& programm);
