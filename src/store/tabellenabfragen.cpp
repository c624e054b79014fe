/*
 * Answers small questions about a table given by its stem. A table name cannot be bound as a
 * parameter, so the stem goes into the SQL text and must be a program constant; names and IDs are
 * bound.
 */
#include "store/tabellenabfragen.h"

#include "store/datenbank.h"
#include "store/tabellen.h"

using namespace Qt::StringLiterals;

int DatensatzAnzahl(Datenbank& db, const QString& stamm)
{
    return db.wert(u"SELECT COUNT(*) FROM "_s + Tabelle::Voll(stamm)).toInt();
}

int DatensatzIDZumNamen(Datenbank& db, const QString& stamm, const QString& name)
{
    return db
        .wert(u"SELECT ID FROM "_s + Tabelle::Voll(stamm) + u" WHERE Name = ?"_s, {db.FeldKodieren(name)})
        .toInt();
}

bool DatensatzVorhanden(Datenbank& db, const QString& stamm, int id)
{
    return db.wert(u"SELECT COUNT(*) FROM "_s + Tabelle::Voll(stamm) + u" WHERE ID = ?"_s, {id}).toInt() > 0;
}
