/*
 * Brings an existing database up to the current schema in five steps that run in a fixed order.
 * The first four test for one field or table as the mark of being done, make their changes in a
 * transaction together with that mark, and then reopen the database. The fifth only adds an index.
 * SchemaAnpassen() stops at the first step that throws and returns its number, which
 * AnpassungFehlerText() turns into the message for the user.
 */
#include "store/anpassung.h"

#include "basis/hersteller.h"
#include "store/datenbank.h"
#include "store/tabellen.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

FeldDefinition lang(const QString& name)
{
    return {name, FeldTyp::Long};
}

FeldDefinition datum(const QString& name)
{
    return {name, FeldTyp::Datum};
}

FeldDefinition text(const QString& name, int groesse)
{
    return {name, FeldTyp::Text, groesse};
}

// Later steps and the rest of the program work on a fresh connection to the new schema.
void NeuOeffnen(Datenbank& db)
{
    // The path has to be fetched before closing, while the connection still has its file.
    const QString pfad = db.dateiPfad();
    db.DatenbankSchliessen();
    db.dateiOeffnen(pfad);
}

void AdressTabelleAnlegen(Datenbank& db, const QString& name)
{
    db.tabelleAnlegen(name,
                      {lang(u"ID"_s), text(u"Name"_s, 50), text(u"Strasse"_s, 50), text(u"PLZ"_s, 50),
                       text(u"Ort"_s, 50), text(u"eMail"_s, 50), text(u"Telefon"_s, 50), text(u"Handy"_s, 50),
                       text(u"Fax"_s, 50), text(u"Internet"_s, 100), text(u"Bemerkung"_s, 255)});
    db.indexAnlegen(name, u"Ident"_s, u"ID"_s);
}

// Only the texts of the absence listing ("LV " + position + "/" + line) survive.
void ProfileBereinigen(Datenbank& db)
{
    Datensatz satz = db.oeffnen(u"SELECT * FROM t_Profile"_s);
    for (; !satz.eof(); satz.moveNext()) {
        // Column 1 is the second one, as columns count from 0. Both parts must occur for a row to
        // stay: "LV 3/2" is kept, while "LV 3" and "A/B" are removed. The case of "LV" does not
        // matter.
        const QString name = satz.wert(1).toString();
        if (!name.contains(u"LV"_s, Qt::CaseInsensitive) || !name.contains(u'/'))
            satz.remove();
    }
}

} // namespace

// Fax in the company table is the mark of the first step. The comparison ignores case, so "FAX"
// counts as present too.
bool FaxFeldFehlt(Datenbank& db)
{
    for (const FeldInfo& feld : db.felder(Tabelle::Voll(Tabelle::Betrieb))) {
        if (feld.name.compare(u"Fax"_s, Qt::CaseInsensitive) == 0)
            return false;
    }
    return true;
}

void Anpassung1(Datenbank& db)
{
    if (!FaxFeldFehlt(db))
        return;
    // The mark is only one of many changes here. Since all of them are committed together, finding
    // it means that the other fields, both address tables and the profile cleanup are done as
    // well.
    Datenbank::Transaktion t(db);
    const QString schueler = Tabelle::Voll(Tabelle::Schueler);
    for (const FeldDefinition& feld :
         {text(u"Fax"_s, 50), text(u"Internet"_s, 100), text(u"Bemerkung"_s, 255), text(u"Religion"_s, 50),
          text(u"Staat"_s, 50)})
        db.feldAnfuegen(schueler, feld);
    const QString betrieb = Tabelle::Voll(Tabelle::Betrieb);
    for (const FeldDefinition& feld :
         {text(u"Fax"_s, 50), text(u"Internet"_s, 100), text(u"Bemerkung"_s, 255), lang(u"BerufsID"_s)})
        db.feldAnfuegen(betrieb, feld);
    AdressTabelleAnlegen(db, u"t_AdressenS"_s);
    AdressTabelleAnlegen(db, u"t_AdressenB"_s);
    ProfileBereinigen(db);
    t.commit();
    // Comes after the commit, because the connection is closed here and unfinished work would not
    // survive that.
    NeuOeffnen(db);
}

void Anpassung2(Datenbank& db)
{
    const QString tabelle = Tabelle::Voll(Tabelle::KlasseSchueler);
    if (db.tabelleVorhanden(tabelle))
        return;
    Datenbank::Transaktion t(db);
    db.tabelleAnlegen(tabelle, {lang(u"KlassenID"_s), lang(u"SchülerID"_s)});
    // Every student becomes a member of its main class, also one without a class.
    db.execute(u"INSERT INTO t_KlasseSchüler (KlassenID, SchülerID) SELECT KlassenID, ID FROM t_Schüler"_s);
    t.commit();
    NeuOeffnen(db);
}

void Anpassung3(Datenbank& db)
{
    const QString tabelle = Tabelle::Voll(Tabelle::UniversalStunden);
    if (db.tabelleVorhanden(tabelle))
        return;
    Datenbank::Transaktion t(db);
    db.tabelleAnlegen(tabelle, {lang(u"ID"_s), datum(u"Datum"_s), lang(u"Stunden"_s)});
    // Periode has no test of its own; the table created just before it stands for both changes.
    db.feldAnfuegen(Tabelle::Voll(Tabelle::Klasse), text(u"Periode"_s, 255));
    t.commit();
    NeuOeffnen(db);
}

void Anpassung4(Datenbank& db)
{
    // The teacher table alone answers for all six tables created below, so a table added to this
    // step later would not reach databases that already have it.
    if (db.tabelleVorhanden(Tabelle::Voll(Tabelle::Lehrer)))
        return;
    Datenbank::Transaktion t(db);
    db.tabelleAnlegen(Tabelle::Voll(Tabelle::Lehrer), {lang(u"ID"_s), text(u"Name"_s, 50)});
    db.tabelleAnlegen(Tabelle::Voll(Tabelle::Fach),
                      {lang(u"ID"_s), text(u"Name"_s, 50), text(u"KurzName"_s, 50)});
    db.tabelleAnlegen(u"t_LehrerFach"_s, {lang(u"LehrerID"_s), lang(u"FachID"_s)});
    db.tabelleAnlegen(u"t_StdGültigkeit"_s, {lang(u"ID"_s), datum(u"DatumVon"_s), datum(u"DatumBis"_s)});
    db.tabelleAnlegen(u"t_StundenUndPausen"_s, {lang(u"IDStdGültigkeit"_s), lang(u"StundenNummer"_s),
                                                datum(u"UhrzeitVon"_s), datum(u"UhrzeitBis"_s)});
    db.tabelleAnlegen(u"t_StundenPlanProKlasse"_s,
                      {lang(u"KlassenID"_s), lang(u"IDStdGültigkeit"_s), lang(u"StundenNummer"_s),
                       lang(u"FachID"_s), lang(u"LehrerID"_s)});
    t.commit();
    NeuOeffnen(db);
}

// Absences are read by their dates (a period's listing or evaluation); the index lets a period
// read its own rows instead of every absence ever stored. It changes no table.
void Anpassung5(Datenbank& db)
{
    // IF NOT EXISTS serves as the test here, so running it again changes nothing. A single
    // statement needs no transaction of its own, and the connection stays open.
    db.execute(u"CREATE INDEX IF NOT EXISTS ix_t_Gefehlt_Datum ON t_Gefehlt (Datum)"_s);
}

int SchemaAnpassen(Datenbank& db)
{
    // The position in the array determines the reported number, so new steps belong at the end.
    const std::array<void (*)(Datenbank&), 5> schritte = {Anpassung1, Anpassung2, Anpassung3, Anpassung4,
                                                          Anpassung5};
    for (std::size_t i = 0; i < schritte.size(); ++i) {
        try {
            schritte[i](db);
        } catch (const DatenbankFehler&) {
            // The index counts from 0 and the steps from 1: a failure in Anpassung3 has i = 2 and
            // gives 3. Later steps are not tried. Exceptions of other types pass through to the
            // caller.
            return int(i) + 1;
        }
    }
    return 0;
}

QString AnpassungFehlerText(int n, int edition)
{
    const Hersteller& h = HerstellerDerEdition(edition);
    return u"Die Anpassung("_s + QString::number(n) + u") der Daten konnte nicht vorgenommen werden!\n"_s +
           u"Falls Sie einen Schreibschutz eingeschaltet haben, bitte entfernen und fortfahren...\n"_s +
           u"Hilfe erhalten Sie von "_s + h.Ansprechpartner + u" ("_s + h.Firma + u", "_s + h.Telefon +
           u")\n"_s + u"oder von der Person, von der Sie die Software bekommen haben!"_s;
}
