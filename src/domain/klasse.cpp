/*
 * Looks up a class by name and returns its first and last school day, either of which may be an
 * invalid date.
 */
#include "domain/klasse.h"

#include "store/datenbank.h"
#include "store/datensatz.h"
#include "store/sql.h"
#include "store/tabellen.h"

using namespace Qt::StringLiterals;

namespace {

QDate Schultag(const Datensatz& klasse, const QString& feld)
{
    const QDate tag = klasse.wert(feld).toDateTime().date();
    // Null and day 0 both become an invalid QDate, so isValid() alone tells whether a day is set.
    return tag.isValid() && tag > DatumNull() ? tag : QDate();
}

} // namespace

std::optional<Zeitraum> KlassenZeitraum(Datenbank& db, const QString& klassenName)
{
    const Datensatz klasse =
        db.oeffnen(SqlWhere(Tabelle::Klasse) + u"Name = ?"_s, {db.FeldKodieren(klassenName)});
    if (klasse.eof())
        return std::nullopt;
    return Zeitraum{Schultag(klasse, u"ErsterSchultag"_s), Schultag(klasse, u"LetzterSchultag"_s)};
}
