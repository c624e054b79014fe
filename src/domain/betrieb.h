#pragma once

#include <QString>
#include <optional>

class Datenbank;
class Programm;

// A training company of t_Betrieb with the fields the company dialog edits. Companies are
// found by their name.
struct Betrieb
{
    int ID = 0;
    QString Name;
    QString Strasse;
    QString PLZ;
    QString Ort;
    QString Telefon;
    QString Handy;
    QString Fax;
    QString eMail;
    QString Internet;
    QString Ausbilder;
    QString Bemerkung;
};

// The name a company is stored under: the name trimmed, "-" when nothing is left.
QString BetriebsSpeichername(const QString& name);
// Adds a company with nothing but its name (the other fields stay empty) and logs it; gives its ID.
int BetriebMitNamenAnlegen(Programm& programm, const QString& name);
// The company of that name; a field the table lacks reads as the empty text.
std::optional<Betrieb> BetriebLesen(Datenbank& db, const QString& name);
// Changes the company stored under the record's name (see BetriebsSpeichername), or adds it
// with the next ID, as one logged, undoable step. The ID of the record is not used. Of the
// other fields, an encoded one is stored as typed and a blank one of any other type as "-".
// Gives the company's ID; throws DatenbankFehler.
int BetriebSpeichern(Programm& programm, const Betrieb& betrieb);
