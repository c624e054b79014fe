#pragma once

#include "store/datenbank.h"

// Checks every generated stock must pass, whatever made it.

// Students missing from the member list of their own main class.
inline int SchuelerAusserhalbIhrerKlasse(Datenbank& db)
{
    return db
        .wert(QStringLiteral("SELECT count(*) FROM t_Schüler s WHERE NOT EXISTS (SELECT 1 FROM "
                             "t_KlasseSchüler k WHERE k.SchülerID = s.ID AND k.KlassenID = s.KlassenID)"))
        .toInt();
}

// Student-days with more than one absence.
inline int DoppelteFehlzeiten(Datenbank& db)
{
    return db
        .wert(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM t_Gefehlt GROUP BY SchülerID, Datum "
                             "HAVING count(*) > 1)"))
        .toInt();
}
