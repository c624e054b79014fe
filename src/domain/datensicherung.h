#pragma once

#include <QDate>
#include <QString>

class Programm;

// Backup files of the database: the encrypted database with its locks, named "IAS" + date +
// ".DAS" (see Sicherungsdatei).
inline const QString SicherungsFilter = QStringLiteral("Datensicherung (*.DAS)");
// The proposed name of a backup made on that day, e.g. "IAS20070315.DAS".
QString SicherungsName(const QDate& tag);

// Writes the database with the locks of the key file to a file the user chooses; the
// connection is closed meanwhile. An existing backup is replaced only by a complete one.
// Shows the result; true on success.
bool DatenSichern(Programm& programm);

// Brings a chosen backup back after asking: a backup of this stick as it is, one made under an
// earlier password after asking for that password or the recovery key, and a plain backup of an
// earlier version converted like an old stick; the restored database gets the stick's key. The
// current database stays beside it as IAS.XLS.alt and is replaced in one step. Ends the program
// on success (true); otherwise the data are unchanged and open again.
bool DatenRekonstruieren(Programm& programm);

// Empties classes, students, companies, professions, their links and lesson hours, print
// records, events, absences, text blocks and the change log in one transaction, marks
// [Program] Daten=OK and ends the program (true). A failure is shown and nothing changes.
bool AlleDatenLoeschen(Programm& programm);
