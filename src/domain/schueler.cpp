/*
 * Builds the SQL for student lists, existence checks and single-field reads and writes, and runs
 * it through the Datenbank passed in. A scope becomes a condition with one positional placeholder,
 * whose ID the caller binds separately. The scope of all students has no condition, so callers
 * branch on it first and bind nothing. The column that stands for the class depends on the caller:
 * a student's own class in one place, membership through t_KlasseSchüler in another.
 */
#include "domain/schueler.h"

#include "store/datenbank.h"
#include "store/datensatz.h"
#include "store/sql.h"
#include "store/tabellen.h"

using namespace Qt::StringLiterals;

namespace {

// The text stops right after the join, so a caller can append a further join or a WHERE, starting
// with a space. Both tables have columns such as Strasse and Ort, so the company's carry aliases
// of their own.
const QString SchuelerAbfrage =
    u"SELECT t_Schüler.ID as [ID], t_Schüler.Name as [Name], "
    "t_Schüler.Vorname as Vorname, t_Schüler.MW as MW, "
    "t_Schüler.KlassenID as KlassenID, t_Schüler.BetriebsID as BetriebsID, "
    "t_Schüler.BerufsID as BerufsID, t_Schüler.Picture as [Picture], "
    "t_Schüler.Geburtsdatum as Geburtsdatum, t_Schüler.SortKey as SortKey, "
    "t_Schüler.DatumVon as DatumVon, t_Schüler.DatumBis as DatumBis, "
    "t_Schüler.eMail as [eMail], t_Schüler.Handy as Handy, "
    "t_Schüler.Telefon as Telefon, t_Schüler.Strasse as Strasse, "
    "t_Schüler.PLZ as PLZ, t_Schüler.Ort as Ort, "
    "t_Schüler.Fax as Fax, t_Schüler.Internet as Internet, "
    "t_Schüler.Bemerkung as Bemerkung, t_Schüler.Religion as Religion, "
    "t_Schüler.Staat as Staat, "
    "t_Betrieb.Strasse as Betriebstrasse, t_Betrieb.PLZ as BetriebsPLZ, "
    "t_Betrieb.Ort as BetriebsOrt, t_Betrieb.Ausbilder as BetriebsAusbilder, "
    "t_Betrieb.Telefon as BetriebsTelefon, t_Betrieb.eMail as BetriebseMail, "
    "t_Betrieb.Handy as BetriebsHandy, t_Betrieb.Fax as BetriebsFax, "
    "t_Betrieb.Internet as BetriebsInternet, t_Betrieb.Bemerkung as BetriebsBemerkung "
    "FROM t_Schüler LEFT JOIN t_Betrieb ON t_Betrieb.ID = t_Schüler.BetriebsID"_s;

} // namespace

// Only the class case uses klassenFeld. It goes into the SQL as text, so it must be a column name
// and not a value: t_KlasseSchüler.KlassenID gives "t_KlasseSchüler.KlassenID = ?".
QString SchuelerUmfangBedingung(SchuelerUmfang::Art art, const QString& klassenFeld)
{
    switch (art) {
    case SchuelerUmfang::Art::Klasse:
        return klassenFeld + u" = ?"_s;
    case SchuelerUmfang::Art::Betrieb:
        return u"t_Schüler.BetriebsID = ?"_s;
    case SchuelerUmfang::Art::Beruf:
        return u"t_Schüler.BerufsID = ?"_s;
    case SchuelerUmfang::Art::Alle:
        break;
    }
    return {};
}

Datensatz SchuelerListeLesen(Datenbank& db, const SchuelerUmfang& umfang, int mitgliederDerKlasse,
                             const std::function<void(const Datensatz&)>& zeile)
{
    // Zero means no class is given. The join yields one row per link row, and the KlassenID field
    // still shows the student's own class, which may differ from the class asked for.
    if (mitgliederDerKlasse != 0)
        return db.zeilenweise(SchuelerAbfrage +
                                  u" INNER JOIN t_KlasseSchüler ON t_KlasseSchüler.SchülerID = t_Schüler.ID"
                                  " WHERE t_KlasseSchüler.KlassenID = ?"_s,
                              {mitgliederDerKlasse}, zeile);
    if (umfang.art == SchuelerUmfang::Art::Alle)
        return db.zeilenweise(SchuelerAbfrage, {}, zeile);
    return db.zeilenweise(SchuelerAbfrage + u" WHERE "_s +
                              SchuelerUmfangBedingung(umfang.art, u"t_Schüler.KlassenID"_s),
                          {umfang.id}, zeile);
}

std::optional<SchuelerName> SchuelerNameLesen(Datenbank& db, int schuelerID)
{
    const Datensatz satz = db.oeffnen(SqlID(Tabelle::Schueler) + u'?', {schuelerID});
    if (satz.eof())
        return std::nullopt;
    return SchuelerName{db.FeldLesen(satz, u"Name"_s), db.FeldLesen(satz, u"Vorname"_s)};
}

bool SchuelerVorhanden(Datenbank& db, const SchuelerUmfang& umfang)
{
    if (umfang.art == SchuelerUmfang::Art::Alle)
        return db.wert(u"SELECT COUNT(*) FROM t_Schüler"_s).toInt() > 0;
    // A class scope counts students by their own class here, as the list without
    // mitgliederDerKlasse does, not by their memberships.
    return db.wert(u"SELECT COUNT(*) FROM t_Schüler WHERE "_s +
                       SchuelerUmfangBedingung(umfang.art, u"t_Schüler.KlassenID"_s),
                   {umfang.id})
               .toInt() > 0;
}

int SchuelerBetriebsID(Datenbank& db, int schuelerID)
{
    // A Null converts to 0, so callers can't tell a missing company from a stored 0.
    return db.wert(u"SELECT BetriebsID FROM t_Schüler WHERE ID = ?"_s, {schuelerID}).toInt();
}

void SchuelerKlasseSetzen(Datenbank& db, int schuelerID, int klassenID)
{
    // Changes only the student's own class; the link rows in t_KlasseSchüler stay as they are.
    // Both values are integers, so their order must follow the placeholders: class first, then
    // student.
    db.execute(u"UPDATE t_Schüler SET KlassenID = ? WHERE ID = ?"_s, {klassenID, schuelerID});
}

QString MailAdresse(Datenbank& db, const QString& tabelle, int id)
{
    const Datensatz satz = db.oeffnen(SqlID(tabelle) + u'?', {id});
    return satz.eof() ? QString() : db.FeldLesen(satz, u"eMail"_s);
}

QList<KlassenListenZeile> KlassenListenZeilen(Datenbank& db, const SchuelerUmfang& umfang)
{
    // The join condition already forms the WHERE, so a scope is added with AND. Link rows whose
    // student is gone drop out.
    QString sql = u"SELECT t_Schüler.ID, t_Schüler.MW, t_Schüler.Vorname, t_Schüler.Name "
                  "FROM t_Schüler, t_KlasseSchüler WHERE t_KlasseSchüler.SchülerID = t_Schüler.ID"_s;
    QVariantList werte;
    if (umfang.art != SchuelerUmfang::Art::Alle) {
        sql += u" AND "_s + SchuelerUmfangBedingung(umfang.art, u"t_KlasseSchüler.KlassenID"_s);
        werte = {umfang.id};
    }
    QList<KlassenListenZeile> zeilen;
    db.zeilenweise(sql, werte, [&](const Datensatz& satz) {
        // The fields are read by position, so the column order of the SELECT and the member order
        // of KlassenListenZeile must change together.
        zeilen.append(
            {satz.wert(0).toInt(), satz.wert(1).toString(), db.FeldLesen(satz, 2), db.FeldLesen(satz, 3)});
    });
    return zeilen;
}
