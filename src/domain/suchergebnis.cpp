/*
 * Maps a table name to its ID condition in one chain of comparisons; both public functions ask
 * that chain, so a table added there becomes known and gets its result form at once.
 */
#include "domain/suchergebnis.h"

#include "store/tabellen.h"

using namespace Qt::StringLiterals;

namespace {

QString Bedingung(const QString& tabelle)
{
    if (tabelle == Tabelle::Schueler)
        return u"WHERE ID = "_s;
    if (tabelle == Tabelle::Klasse)
        return u"WHERE KlassenID = "_s;
    if (tabelle == Tabelle::Beruf)
        return u"WHERE BerufsID = "_s;
    if (tabelle == Tabelle::Betrieb)
        return u"WHERE BetriebsID = "_s;
    // The empty text marks a table that cannot be chosen.
    return {};
}

} // namespace

bool SuchTabelleBekannt(const QString& tabelle)
{
    return !Bedingung(tabelle).isEmpty();
}

QString SuchErgebnisBilden(const QString& tabelle, int id)
{
    const QString bedingung = Bedingung(tabelle);
    return bedingung.isEmpty() ? QString() : bedingung + QString::number(id);
}
