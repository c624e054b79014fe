#pragma once

#include "store/datenbank.h"
#include "store/datensatz.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>

class Programm;

// The records the main window's panes edit one at a time: classes, students, companies,
// professions, subjects and teachers, each addressed by its table stem and ID and read and
// written field by field under the names of its table (matched without regard to case).

// A stored record as it was read.
class Stammsatz
{
public:
    // Nothing when the table holds no record with that ID.
    static std::optional<Stammsatz> lesen(Datenbank& db, const QString& tabelle, int id);

    // The stored value; Null for an empty field.
    QVariant wert(const QString& feld) const;
    // The text of the field as it was typed: an encoded field decoded, Null as "".
    QString text(const QString& feld) const;
    // The day of a date field; invalid for Null and day 0.
    QDate tag(const QString& feld) const;

private:
    Stammsatz(Datenbank& db, Datensatz satz);

    Datenbank* m_db;
    Datensatz m_satz;
};

// Writing one record as one step of the change log: the record is logged (its old values, or
// as new) when the step begins, its fields are set, and abschliessen() writes it. A step that
// is not ended, because an error came between, leaves nothing behind, log entry included.
class Speichervorgang
{
public:
    // The record with that ID, or without one a new record with the next ID. Throws
    // DatenbankFehler when the record is no longer there.
    Speichervorgang(Programm& programm, const QString& tabelle, std::optional<int> id);

    int id() const { return m_id; }
    // A text as typed: an encoded field stores it encoded, any other stores a blank text as "-".
    void text(const QString& feld, const QString& text);
    // A value stored as it is (a date, an ID, a file name).
    void wert(const QString& feld, const QVariant& wert);
    void abschliessen();

private:
    Datenbank& m_db;
    Datenbank::Transaktion m_transaktion;
    Datensatz m_satz;
    int m_id = 0;
};

// Deletes the record, logged, so that undo brings it back; a class takes its students'
// memberships with it. A record that is no longer there is no error.
void StammsatzLoeschen(Programm& programm, const QString& tabelle, int id);

// How many characters each text field of the table holds as it is stored, by the field's
// name in case-folded form; fields of unlimited size are missing.
QHash<QString, int> TextGrenzen(Datenbank& db, const QString& tabelle);

// The ID of the class, company or profession (by table stem) a student's record names; a blank
// name stands for "-". A company that is not stored yet is added with that name and logged;
// a class or profession that does not exist gives 0.
int VerweisID(Programm& programm, const QString& tabelle, const QString& name);
