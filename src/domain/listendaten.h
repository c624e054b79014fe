#pragma once

#include "domain/schueler.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class Datenbank;
class Datensatz;

// The lists of the main window: the records of a table row by row, each field as a list shows it.

// The names of referenced records, read once per table instead of once per row.
class Bezeichnungen
{
public:
    explicit Bezeichnungen(Datenbank& db) : m_db(db) {}

    // The name of the record of the table stem; empty when there is none.
    QString name(const QString& tabelle, int id);

private:
    QHash<int, QString> lesen(const QString& tabelle);

    Datenbank& m_db;
    QHash<QString, QHash<int, QString>> m_namen;
};

// A record of a list while the list is read.
class ListenSatz
{
public:
    ListenSatz(Datenbank& db, const Datensatz& satz, int mw, Bezeichnungen& namen);

    int feldAnzahl() const;
    // The field as text; a reference to a class, company or profession gives that record's name.
    QString text(int feld) const;
    // As text(), but a date reads "YYYY-MM-DD", so that text order is date order.
    QString spaltenText(int feld) const;
    // The ID as text; empty when it is null.
    QString tag() const;
    // The picture of the row: 4 female student, 5 other student, 1 any other record.
    int bild() const;

private:
    Datenbank& m_db;
    const Datensatz& m_satz;
    int m_mw; // index of the student's field MW, -1 in other tables
    Bezeichnungen& m_namen;
};

// Reads the records of a table stem row by row; students with their company's fields, in the
// scope or as members of a class (SchuelerListeLesen). Gives the title of each field, ID first:
// its name, a reference to a class, company or profession named by that table.
QStringList ListeLesen(Datenbank& db, const QString& tabelle, const SchuelerUmfang& umfang,
                       int mitgliederDerKlasse, const std::function<void(const ListenSatz&)>& zeile);
