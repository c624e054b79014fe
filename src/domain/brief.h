#pragma once

#include "domain/vorlage.h"
#include "store/datensatz.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class Programm;

// Letters from templates: single letters to a student ("S") or a company ("B"), and serial
// letters to a selection of students.
namespace Brief {
constexpr QChar Schueler = u'S';
constexpr QChar Betrieb = u'B';
} // namespace Brief

// The standard template: "Brief.Doc" in the program folder, or "Brief.odt" where only that exists.
QString StandardVorlage(const Programm& programm);
// Endings a template may have: .doc, .docx, .odt, .rtf, .txt (any case).
bool IstVorlagenDatei(const QString& dateiName);
// The templates in the folder "Vorlagen", full paths in directory order.
QStringList VorlagenDateien(const Programm& programm);

// A name made fit for a file name: no folder separators, "..", control characters or
// characters a stick's file system refuses.
QString SichererDateiName(const QString& name);
// Briefe/ + "yyyyMMdd_hhmm" + "_" + name with "_" for blanks + the template's ending (".DOC" for Word files).
QString BriefDateiName(const Programm& programm, const QDateTime& jetzt, const QString& name,
                       const QString& vorlage);
// Briefe/ + the template's name without ending + name + " " + first name + its ending; never
// beside the template, where a letter would be offered as a template itself.
QString SerienbriefDateiName(const Programm& programm, const QString& vorlage, const QString& name,
                             const QString& vorname);

// Writes a letter to the record of kind art with that ID and opens it; false when nothing
// was written (record missing, template missing, file not writable; the user was told).
bool BriefErstellen(Programm& programm, QChar art, int id, const QString& vorlage);
// A letter with the standard template to the company in a student's BetriebsID.
bool BriefAnBetriebDesSchuelers(Programm& programm, int schuelerID);

// The value of a placeholder of a single letter; unknown field names are asked.
QString BriefPlatzhalterWert(Programm& programm, const Datensatz& satz, QChar art, const QString& name);

// One row of the serial-letter form: placeholder name and its value ("*Tabelle.Feld",
// "*Heute" or a fixed text).
struct SerienZeile
{
    QString name;
    QString wert;
};

// The students of a selection ("" for all, or a condition of the selection dialog such as
// "WHERE KlassenID = 7"); an unknown condition selects nobody.
Datensatz SerienSchueler(Programm& programm, const QString& suchErgebnis);
QString SerienFeldWert(Programm& programm, const Datensatz& schueler, const QString& eintrag);
// The menu entries of the serial-letter fields: "Schüler.Vorname", "Betrieb.Ort", ...
QStringList SerienFeldNamen(Programm& programm);
// Writes one letter per student of the set; gives the files written. Throws DatenbankFehler;
// a file that cannot be written is reported and skipped.
QStringList SerienbriefeSchreiben(Programm& programm, Datensatz& schueler, const Vorlage& vorlage,
                                  const QString& vorlagenPfad, const QString& start, const QString& ende,
                                  const QList<SerienZeile>& zeilen);
