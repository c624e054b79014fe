/*
 * Finds a stored student's training company in two steps, from student to company ID and from
 * there to the company's row.
 */
#include "domain/karteikartendaten.h"

#include "domain/schueler.h"
#include "store/datenbank.h"
#include "store/sql.h"
#include "store/tabellen.h"

using namespace Qt::StringLiterals;

std::optional<KarteikartenBetrieb> KarteikartenBetriebLesen(Datenbank& db, int schuelerID)
{
    const int betriebsID = SchuelerBetriebsID(db, schuelerID);
    if (betriebsID == 0)
        return std::nullopt;
    const Datensatz satz = db.oeffnen(SqlID(Tabelle::Betrieb) + u'?', {betriebsID});
    if (satz.eof())
        return std::nullopt;
    const auto feld = [&](const QString& name) { return db.FeldLesen(satz, name); };
    // The values are assigned by position and must follow the member order; all are strings, so a
    // swap would still compile.
    return KarteikartenBetrieb{feld(u"Name"_s),      feld(u"Strasse"_s), feld(u"PLZ"_s),   feld(u"Ort"_s),
                               feld(u"Ausbilder"_s), feld(u"Telefon"_s), feld(u"eMail"_s), feld(u"Handy"_s)};
}
