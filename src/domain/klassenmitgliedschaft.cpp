/*
 * Reads and changes the links between classes and students, one statement per call and with no
 * state kept between calls. Only sichern looks before it inserts; eintragen relies on its caller
 * for that.
 */
#include "domain/klassenmitgliedschaft.h"

#include "store/datenbank.h"
#include "store/datensatz.h"

using namespace Qt::StringLiterals;

namespace Klassenmitgliedschaft {

bool besteht(Datenbank& db, int klasse, int schueler)
{
    return db.wert(u"SELECT COUNT(*) FROM t_KlasseSchüler WHERE KlassenID = ? AND SchülerID = ?"_s,
                   {klasse, schueler})
               .toInt() > 0;
}

void eintragen(Datenbank& db, int klasse, int schueler)
{
    db.execute(u"INSERT INTO t_KlasseSchüler (KlassenID, SchülerID) VALUES (?, ?)"_s, {klasse, schueler});
}

void sichern(Datenbank& db, int klasse, int schueler)
{
    if (!besteht(db, klasse, schueler))
        eintragen(db, klasse, schueler);
}

// Deletes all rows of the pair, so a link stored twice goes completely; a pair without a link
// changes nothing.
void entfernen(Datenbank& db, int klasse, int schueler)
{
    db.execute(u"DELETE FROM t_KlasseSchüler WHERE KlassenID = ? AND SchülerID = ?"_s, {klasse, schueler});
}

void alleEntfernen(Datenbank& db, int klasse)
{
    db.execute(u"DELETE FROM t_KlasseSchüler WHERE KlassenID = ?"_s, {klasse});
}

QHash<int, QList<int>> KlassenJeSchueler(Datenbank& db)
{
    QHash<int, QList<int>> klassen;
    db.zeilenweise(u"SELECT SchülerID, KlassenID FROM t_KlasseSchüler"_s, {}, [&](const Datensatz& satz) {
        // The first link of a student creates its list; a student without links has no key in the
        // result.
        klassen[satz.wert(0).toInt()].append(satz.wert(1).toInt());
    });
    return klassen;
}

} // namespace Klassenmitgliedschaft
