#pragma once

#include <QString>

class Datenbank;
class QComboBox;

// Fills the combo with the sorted selection list of the table, each entry's ID as its
// Qt::UserRole data. Selects: for id 0 the first entry, for a negative id none, otherwise
// the entry with that ID, or none when the list lacks it.
void ComboFuellen(Datenbank& db, const QString& tabelle, QComboBox* combo, int id);
