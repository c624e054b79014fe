#pragma once

#include <QString>

// The documented form of the selection dialog's result: a condition that ends in a blank
// and the chosen record's ID ("WHERE KlassenID = 7"). Nobody splices it into SQL; readers
// take the ID with SuchErgebnisID.

// Whether records of tabelle ("Schüler", "Klasse", "Betrieb", "Beruf") can be chosen.
bool SuchTabelleBekannt(const QString& tabelle);
// The result for record id of tabelle; "" for a table that cannot be chosen.
QString SuchErgebnisBilden(const QString& tabelle, int id);
