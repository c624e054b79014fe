#pragma once

#include "domain/csv.h"
#include "store/datensatz.h"
#include "store/feldinfo.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

class Datenbank;
class Programm;

// One target field of the import and where its value comes from.
struct ImportZeile
{
    FeldInfo feld;
    QString titel;    // the field's description, or its name
    int spalte = -1;  // position in the header line; -1 for "Freie Eingabe"
    QString festwert; // the fixed value used with "Freie Eingabe"
};

// The import's target tables, in the order of the form's list.
QStringList ImportTabellen(); // "Schüler", "Klasse", "Betrieb", "Beruf"

// One row per field of the table except the ID, preselected from the header and the mapping.
QList<ImportZeile> ImportZeilenAufbauen(Datenbank& db, const QString& tabelle, const CsvDatei& datei,
                                        const QStringList& zuordnung);
// The fixed value a row starts with: "-" for text, date 0 for dates, "0" otherwise.
QString ImportStandardWert(const FeldInfo& feld);
QString ImportWert(const ImportZeile& zeile, const QStringList& csvZeile);

// Value conversions of the import: nothing when the text is no date or no number. Dates are
// read as d.m.yyyy, d.m.yy or yyyy-mm-dd, each with an optional time; a two-digit year up to
// this year's becomes 20yy, a later one 19yy.
std::optional<QDateTime> ImportDatum(const QString& text, int diesesJahr);
std::optional<double> ImportZahl(const QString& text);

struct ImportErgebnis
{
    int datensaetze = 0;
    int neu = 0;          // records added (not counting classes, companies, professions made for students)
    int aktualisiert = 0; // records found by name and updated
    int leereZeilen = 0;  // rows of the file skipped because all their fields were empty
    // Every value not stored as it stood: "Zeile n, Feld: value → stored value" for a value cut
    // to its field, "Zeile n, Feld: „text“ ist kein Datum und bleibt leer" for a date.
    QStringList angepasst;
};

// Reads the records of a file into a table: records of the same name are updated, others
// added; a student's class, company and profession are found by name or created. All in
// one transaction: a failure throws DatenbankFehler and leaves the data as before.
class Import
{
public:
    using Fortschritt = std::function<void(int erledigt, int gesamt)>;

    Import(Programm& programm, const QString& tabelle, const QList<ImportZeile>& zeilen);
    ImportErgebnis ausfuehren(const CsvDatei& datei, const Fortschritt& fortschritt = {});

private:
    void ZielVorbereiten();
    Datensatz Ziel(int vorhanden);
    void ImportSchueler(const QStringList& csvZeile);
    void ImportStammdaten(const QStringList& csvZeile);
    int ImportBezug(const QString& tabelle, const QString& name);
    void FelderSchreiben(Datensatz& satz, const QStringList& csvZeile);
    QVariant FeldWert(const FeldInfo& feld, const QString& wert, bool schueler);
    QVariant DatumWert(const FeldInfo& feld, const QString& wert);
    QString Kodieren(const QString& text, const QString& feld);
    void Hinweis(const QString& feld, const QString& text);
    int Gefunden(const QHash<QString, int>& namen, const QString& schluessel);
    QString NameAus(const QStringList& csvZeile, int zeile) const;
    QHash<QString, int>& Namensliste(const QString& tabelle);

    Programm& m_programm;
    QString m_tabelle;
    QList<ImportZeile> m_zeilen;
    // Per run: the empty set of the table, the set's field of each row (-1 for none) and the
    // table a row names a student's reference in (empty for other rows).
    Datensatz m_neuerSatz;
    QList<int> m_feldIndex;
    QStringList m_bezuege;
    QHash<QString, QHash<QString, int>> m_namen; // per table: stored name (+ first name) to ID
    int m_dateiZeile = 0;                        // the line of the file the record being imported starts on
    int m_diesesJahr = 0;                        // completes two-digit years; read once per import
    ImportErgebnis m_ergebnis;
};
