#pragma once

#include "domain/csv.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class Datenbank;
class QIODevice;

// A source of the export: the entry of the form's list and the table it reads.
struct ExportQuelle
{
    QString text;
    QString tabelle;
};
QList<ExportQuelle> ExportQuellen();

// The query of a source; for students narrowed by class, company and profession (IDs above 0).
struct ExportAbfrage
{
    QString sql;
    QVariantList parameter;
};
ExportAbfrage ExportQuelleBilden(const QString& tabelle, const QList<int>& schuelerAuswahl = {});

// One exported field: its title ("Klasse" for KlassenID ...), whether it is written and
// under which column title.
struct ExportZeile
{
    QString feldName;
    QString titel;
    bool angehakt = true;
    QString spaltenTitel;
};
QString ExportFeldTitel(const QString& feldName);
// The table a field title refers to when the field holds an ID ("Klasse", "Betrieb", "Beruf").
QString ExportBezugsTabelle(const ExportZeile& zeile);
// One row per field but the ID; with a mapping only the fields it names are ticked, under its titles.
QList<ExportZeile> ExportZeilenAufbauen(Datenbank& db, const ExportAbfrage& abfrage,
                                        const QStringList& zuordnung);
// Writes the header and one line per record (UTF-8 with byte order mark); an empty date is
// written empty. Gives the number of records.
int ExportSchreiben(Datenbank& db, const ExportAbfrage& abfrage, const QList<ExportZeile>& zeilen,
                    QIODevice& ziel, CsvFormat format = CsvFormat::Pultino);
