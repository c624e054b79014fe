#pragma once

#include <QDate>
#include <QString>

class Programm;

// Backup files of the database: whole-file copies named "IAS" + date + ".DAS".
inline const QString SicherungsFilter = QStringLiteral("Datensicherung (*.DAS)");
// The proposed name of a backup made on that day, e.g. "IAS20070315.DAS".
QString SicherungsName(const QDate& tag);

// True when the file is a database of this program: it opens as SQLite, passes the quick
// integrity check and holds t_Schüler and t_Klasse.
bool IstPultinoDatenbank(const QString& pfad);

// Copies the database to a file the user chooses; the connection is closed meanwhile.
// An existing backup is replaced only by a complete copy. Shows the result; true on success.
bool DatenSichern(Programm& programm);

// Copies a chosen backup over the database after asking. The file must be a database of
// this program; the current database stays beside it as IAS.XLS.alt and is replaced in one
// step. Ends the program on success (true); otherwise the data are unchanged and open again.
bool DatenRekonstruieren(Programm& programm);

// Empties classes, students, companies, professions, their links and lesson hours, print
// records, events, absences, text blocks and the change log in one transaction, marks
// [Program] Daten=OK and ends the program (true). A failure is shown and nothing changes.
bool AlleDatenLoeschen(Programm& programm);
