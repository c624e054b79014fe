/*
 * Decides whether an open database has the shape of one of the program's schema versions. The
 * known shapes are not written down here: they are read back once from a temporary database that
 * goes through the base schema and the upgrades in turn. SchemaAbweichung first looks for objects
 * other than tables, then reads the tables of the open database and compares them with each known
 * shape until one fits. ProgrammTabelle uses the newest of those shapes to turn a name into the
 * program's own spelling.
 */
#include "store/schemapruefung.h"

#include "store/anpassung.h"
#include "store/datenbank.h"
#include "store/schema.h"
#include "store/tabellen.h"

#include <QList>
#include <QMap>
#include <QTemporaryDir>
#include <array>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Table name to its fields, "Name TYPE" in order. Names are compared without regard to case.
using Schema = QMap<QString, QStringList>;

// Goes through the entries one by one because the map's own lookup is case-sensitive: it would not
// find "t_Log" under "T_LOG". The iterator holds only while the map is unchanged.
Schema::const_iterator Suchen(const Schema& schema, const QString& name)
{
    for (auto t = schema.cbegin(); t != schema.cend(); ++t) {
        if (t.key().compare(name, Qt::CaseInsensitive) == 0)
            return t;
    }
    return schema.cend();
}

// The key table of the first set-up of earlier versions; sticks converted from them may keep it.
const QString AlteSchluesseltabelle = Tabelle::Voll(Tabelle::Date);
const QStringList AlteSchluesselfelder = {u"ID LONG"_s, u"Datum TEXT(50)"_s};

// Writes each field in the same "Name TYPE" form as AlteSchluesselfelder, since both end up
// compared as text.
QStringList Felder(Datenbank& db, const QString& tabelle)
{
    QStringList felder;
    for (const FeldInfo& feld : db.felder(tabelle))
        felder.append(feld.name + u' ' + DeklarierterTyp(feld.typ, feld.groesse));
    return felder;
}

Schema SchemaVon(Datenbank& db)
{
    Schema schema;
    // The underscore is a wildcard in LIKE. Escaped, it skips only SQLite's internal names such as
    // sqlite_sequence, while a table called "sqliteX" is still listed and checked.
    Datensatz tabellen = db.oeffnen(
        u"SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite!_%' ESCAPE '!'"_s);
    for (; !tabellen.eof(); tabellen.moveNext()) {
        const QString name = tabellen.wert(0).toString();
        schema.insert(name, Felder(db, name));
    }
    return schema;
}

// The base schema and the state after each upgrade, read from a database made for the purpose.
const QList<Schema>& Staende()
{
    // Built on the first call and kept for the life of the process. If building throws, nothing is
    // kept and the next call starts again.
    static const QList<Schema> staende = [] {
        QList<Schema> liste;
        // Declared before the database so that the database object is destroyed first and the
        // folder with its file is removed after it.
        QTemporaryDir ordner;
        Datenbank db;
        db.dateiOeffnen(ordner.filePath(u"schema.db"_s), true);
        BasisSchemaAnlegen(db);
        liste.append(SchemaVon(db));
        // Each upgrade works on the result of the one before, so the order matters. The list ends
        // with five entries: the base schema and one per upgrade.
        for (void (*schritt)(Datenbank&) : std::array{Anpassung1, Anpassung2, Anpassung3, Anpassung4}) {
            schritt(db);
            liste.append(SchemaVon(db));
        }
        return liste;
    }();
    return staende;
}

// Compares position by position and stops at the first difference, so the order of the fields
// counts too. With fields A, B, C against A, B, index 2 reports C as unknown; with A against A, B,
// index 1 reports B as missing.
QString FeldAbweichung(const QString& tabelle, const QStringList& ist, const QStringList& soll)
{
    for (qsizetype i = 0; i < std::max(ist.size(), soll.size()); ++i) {
        if (i >= ist.size())
            return u"In der Tabelle '"_s + tabelle + u"' fehlt das Feld '"_s + soll.at(i) + u"'."_s;
        if (i >= soll.size() || ist.at(i).compare(soll.at(i), Qt::CaseInsensitive) != 0)
            return u"Die Tabelle '"_s + tabelle + u"' hat das unbekannte Feld '"_s + ist.at(i) + u"'."_s;
    }
    return {};
}

// What keeps the schema from being the given state, one line each; empty when it is that state.
QStringList Abweichungen(Schema ist, const Schema& stand)
{
    const auto alteTabelle = Suchen(ist, AlteSchluesseltabelle);
    // The old key table is overlooked only if the state does not have it and its fields match
    // exactly; otherwise it is judged like any other table. The removal works on the by-value
    // copy, so the caller's schema stays whole for the next state.
    if (alteTabelle != ist.cend() && Suchen(stand, AlteSchluesseltabelle) == stand.cend() &&
        FeldAbweichung(AlteSchluesseltabelle, alteTabelle.value(), AlteSchluesselfelder).isEmpty())
        ist.remove(alteTabelle.key());
    QStringList abweichungen;
    for (auto t = ist.cbegin(); t != ist.cend(); ++t) {
        const auto soll = Suchen(stand, t.key());
        if (soll == stand.cend())
            abweichungen.append(u"Die Datenbank enthält die unbekannte Tabelle '"_s + t.key() + u"'."_s);
        else if (const QString felder = FeldAbweichung(t.key(), t.value(), soll.value()); !felder.isEmpty())
            abweichungen.append(felder);
    }
    // The first loop sees only tables that exist, so missing ones need this pass in the other
    // direction.
    for (auto t = stand.cbegin(); t != stand.cend(); ++t) {
        if (Suchen(ist, t.key()) == ist.cend())
            abweichungen.append(u"In der Datenbank fehlt die Tabelle '"_s + t.key() + u"'."_s);
    }
    return abweichungen;
}

QString FremdeObjekte(Datenbank& db)
{
    Datensatz objekte = db.oeffnen(u"SELECT type, name, tbl_name FROM sqlite_master WHERE type <> 'table'"_s);
    for (; !objekte.eof(); objekte.moveNext()) {
        const QString art = objekte.wert(0).toString();
        // An index passes when its table is one of the program's; every other kind of object is
        // reported, and the first one found ends the search.
        if (art != u"index"_s || ProgrammTabelle(objekte.wert(2).toString()).isEmpty())
            return u"Die Datenbank enthält ein fremdes Objekt: "_s + art + u" '"_s +
                   objekte.wert(1).toString() + u"'."_s;
    }
    return {};
}

} // namespace

QString SchemaAbweichung(Datenbank& db)
{
    const QString objekte = FremdeObjekte(db);
    if (!objekte.isEmpty())
        return objekte;
    // Measured against the version it is closest to, so that the finding names what is odd.
    const Schema ist = SchemaVon(db);
    std::optional<QStringList> naechste;
    for (const Schema& stand : Staende()) {
        const QStringList abweichungen = Abweichungen(ist, stand);
        if (abweichungen.isEmpty())
            return {};
        // A table adds at most one line, so this counts odd tables, not fields. With three lines
        // against the base and one against a later state, the later state is reported; on a tie
        // the earlier state stays.
        if (!naechste || abweichungen.size() < naechste->size())
            naechste = abweichungen;
    }
    // Set by now, because the list of states is not empty and a state without differences has
    // already returned.
    return naechste->join(u'\n');
}

QString ProgrammTabelle(const QString& name)
{
    const Schema& neuester = Staende().last();
    const auto gefunden = Suchen(neuester, name);
    if (gefunden != neuester.cend())
        return gefunden.key();
    // A kept key table may be absent from the newest state. Without this step FremdeObjekte would
    // report its indexes as foreign.
    if (name.compare(AlteSchluesseltabelle, Qt::CaseInsensitive) == 0)
        return AlteSchluesseltabelle;
    return {};
}
