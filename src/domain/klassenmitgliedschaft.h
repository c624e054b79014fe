#pragma once

#include <QHash>
#include <QList>

class Datenbank;

// The memberships of students in classes (t_KlasseSchüler). A student may belong to several
// classes; the class lists, the tree and the class register read who belongs to a class here,
// whatever class the student's own record names.
namespace Klassenmitgliedschaft {

bool besteht(Datenbank& db, int klasse, int schueler);
// Adds the membership; the caller knows that it does not exist yet.
void eintragen(Datenbank& db, int klasse, int schueler);
// Adds the membership unless it exists.
void sichern(Datenbank& db, int klasse, int schueler);
void entfernen(Datenbank& db, int klasse, int schueler);
// Removes every membership of the class, as when the class is deleted.
void alleEntfernen(Datenbank& db, int klasse);
// The classes of every student that belongs to one, each list in the order the memberships
// were added.
QHash<int, QList<int>> KlassenJeSchueler(Datenbank& db);

} // namespace Klassenmitgliedschaft
