#pragma once

#include "domain/vorlage.h"
#include "store/datensatz.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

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

// Asked for the value of a placeholder whose field the record does not have; gives the text
// to put in.
using UnbekannterWert = std::function<QString(const QString& feld)>;

// A single letter written from a template, or why none was.
struct BriefErgebnis
{
    enum class Art
    {
        Geschrieben,
        OhneEmpfaenger,   // the record is missing
        VorlageFehlt,     // the template cannot be opened
        VorlageUnlesbar,  // the template is no document the letters can read
        NichtGeschrieben, // the letter's file cannot be written
    };
    Art art = Art::Geschrieben;
    QString datei;  // Geschrieben, NichtGeschrieben: the letter's path
    QString fehler; // VorlageUnlesbar: what is wrong with the template
};

// Writes a letter to the record of kind art with that ID into the folder "Briefe" (made when
// missing); unknown placeholders are asked through unbekannt. Throws DatenbankFehler.
BriefErgebnis BriefSchreiben(Programm& programm, QChar art, int id, const QString& vorlage,
                             const UnbekannterWert& unbekannt);
// The company in a student's BetriebsID (0 without one); nothing when the student is missing.
std::optional<int> BetriebDesSchuelers(Programm& programm, int schuelerID);

// The value of a placeholder of a single letter; unknown field names are asked through
// unbekannt.
QString BriefPlatzhalterWert(Programm& programm, const Datensatz& satz, QChar art, const QString& name,
                             const UnbekannterWert& unbekannt);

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
// The files of a run of serial letters: those written, and those that could not be written
// (skipped), each in the order of the students.
struct Serienbriefe
{
    QStringList geschrieben;
    QStringList nichtGeschrieben;
};

// Writes one letter per student of the set. Throws DatenbankFehler.
Serienbriefe SerienbriefeSchreiben(Programm& programm, Datensatz& schueler, const Vorlage& vorlage,
                                   const QString& vorlagenPfad, const QString& start, const QString& ende,
                                   const QList<SerienZeile>& zeilen);
