#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class Datenbank;
class Datensatz;

// The students (t_Schüler): the lists of the main window and the reads and writes of single
// fields that windows need.

// Which students a list of students shows: all of them, or those of one class, company or
// profession.
struct SchuelerUmfang
{
    enum class Art
    {
        Alle,
        Klasse,
        Betrieb,
        Beruf
    };
    Art art = Art::Alle;
    int id = 0;
    bool operator==(const SchuelerUmfang&) const = default;
};

// The SQL condition of a scope other than all students ("" for all); klassenFeld names the
// column that holds the class.
QString SchuelerUmfangBedingung(SchuelerUmfang::Art art, const QString& klassenFeld);

// Reads the students of the main window's list row by row: the 33 fields of the student lists,
// ID first, with the company's address fields joined from the outside (a student whose company
// record is missing is listed all the same). With mitgliederDerKlasse the members of that class
// are read, whatever the scope says; otherwise a class scope means the students whose own class
// it is. Gives the set of the fields.
Datensatz SchuelerListeLesen(Datenbank& db, const SchuelerUmfang& umfang, int mitgliederDerKlasse,
                             const std::function<void(const Datensatz&)>& zeile);

// The name of a student as stored, each part read as a text field.
struct SchuelerName
{
    QString Name;
    QString Vorname;
};
// Nothing when the student does not exist.
std::optional<SchuelerName> SchuelerNameLesen(Datenbank& db, int schuelerID);

// Whether a student of the scope exists (of all students: whether there is any).
bool SchuelerVorhanden(Datenbank& db, const SchuelerUmfang& umfang);
// The company of the student; 0 when it has none or the student does not exist.
int SchuelerBetriebsID(Datenbank& db, int schuelerID);
// Makes the class the student's own class.
void SchuelerKlasseSetzen(Datenbank& db, int schuelerID, int klassenID);
// The mail address of a record of a table with an eMail field (students, companies); empty
// when the record does not exist.
QString MailAdresse(Datenbank& db, const QString& tabelle, int id);

// A row of the class matrix: one membership of a student in a class.
struct KlassenListenZeile
{
    int id = 0;
    QString mw;
    QString vorname;
    QString name;
};

// Every membership of a student of the scope, in the order of the database; a class scope
// means the members of the class.
QList<KlassenListenZeile> KlassenListenZeilen(Datenbank& db, const SchuelerUmfang& umfang);
