/*
 * Creates the tables of a new database and fills in the rows and field descriptions that other
 * parts of the program rely on. The tables are described as plain data, a name with a list of
 * fields, which one loop hands to the database; federal states, absence reasons and descriptions
 * follow, because they need the finished tables. Everything runs in one transaction that is
 * committed at the very end. Field sizes carry meaning here: a text of size 50 is an encoded one,
 * so its values must pass through FeldKodieren before they are inserted.
 */
#include "store/schema.h"

#include "store/datenbank.h"
#include "store/tabellen.h"

#include <QList>

using namespace Qt::StringLiterals;

namespace {

// The order of the fields is part of the definition, since the change log stores the values of a
// record by position and without field names.
struct TabellenDefinition
{
    QString name;
    QList<FeldDefinition> felder;
};

// The short helpers each fix one field type, so that the table list below shows little more than
// names. Only text fields state a size.
FeldDefinition lang(const QString& name)
{
    return {name, FeldTyp::Long};
}

FeldDefinition ganz16(const QString& name)
{
    return {name, FeldTyp::Integer};
}

FeldDefinition einfach(const QString& name)
{
    return {name, FeldTyp::Single};
}

FeldDefinition doppelt(const QString& name)
{
    return {name, FeldTyp::Double};
}

FeldDefinition datum(const QString& name)
{
    return {name, FeldTyp::Datum};
}

FeldDefinition memo(const QString& name)
{
    return {name, FeldTyp::Memo};
}

// Text of 50 characters is stored encoded; every other size is plain.
FeldDefinition text(const QString& name, int groesse)
{
    return {name, FeldTyp::Text, groesse};
}

// 50 is also the length that the encoding always produces. Another number here would mark the
// field as plain and no longer fit the encoded text.
FeldDefinition kodiert(const QString& name)
{
    return text(name, 50);
}

// The base tables in the form before the upgrades. Personal contact data of students are
// encoded, so that a lost stick does not give them away. The program's own tables never
// use size 50, because that size means encoded.
QList<TabellenDefinition> BasisTabellen()
{
    using namespace Tabelle;
    // ID comes first in every table, and undo depends on it: it writes the ID into field 0 and
    // restores the other values from field 1 on. Moving a field would send values logged earlier
    // into the wrong column. In t_Log and t_Profile the 255-character fields take one piece from
    // InStueckeTeilen each, and LFD numbers the pieces. The 40 characters of Passwort match the
    // length of the password code.
    return {
        {Voll(Klasse),
         {lang(u"ID"_s), kodiert(u"Name"_s), lang(u"MO"_s), lang(u"DI"_s), lang(u"MI"_s), lang(u"DO"_s),
          lang(u"FR"_s), lang(u"SA"_s), datum(u"ErsterSchultag"_s), datum(u"LetzterSchultag"_s)}},
        {Voll(Schueler),
         {lang(u"ID"_s), kodiert(u"Name"_s), kodiert(u"Vorname"_s), text(u"MW"_s, 1), lang(u"KlassenID"_s),
          lang(u"BetriebsID"_s), lang(u"BerufsID"_s), text(u"Picture"_s, 255), datum(u"Geburtsdatum"_s),
          text(u"SortKey"_s, 20), datum(u"DatumVon"_s), datum(u"DatumBis"_s), kodiert(u"eMail"_s),
          kodiert(u"Handy"_s), kodiert(u"Telefon"_s), kodiert(u"Strasse"_s), kodiert(u"PLZ"_s),
          kodiert(u"Ort"_s)}},
        {Voll(Betrieb),
         {lang(u"ID"_s), kodiert(u"Name"_s), kodiert(u"Strasse"_s), text(u"PLZ"_s, 10), kodiert(u"Ort"_s),
          kodiert(u"Telefon"_s), kodiert(u"Handy"_s), kodiert(u"eMail"_s), text(u"Ausbilder"_s, 100)}},
        {Voll(Beruf), {lang(u"ID"_s), kodiert(u"Name"_s)}},
        {Voll(Gefehlt),
         {lang(u"ID"_s), lang(u"SchülerID"_s), datum(u"Datum"_s), lang(u"Gefehlt"_s), doppelt(u"AnfAnzahl"_s),
          lang(u"AnfStd"_s), lang(u"AnfEntschuldigt"_s), datum(u"AnfDatumEntschuldigtAm"_s),
          text(u"AnfText"_s, 255), lang(u"AnfFehlGrundID"_s), doppelt(u"EndAnzahl"_s), lang(u"EndStd"_s),
          lang(u"EndEntschuldigt"_s), datum(u"EndDatumEntschuldigtAm"_s), text(u"EndText"_s, 255),
          lang(u"EndFehlGrundID"_s)}},
        {Voll(FehlGrund),
         {lang(u"ID"_s), kodiert(u"Name"_s), text(u"KZ"_s, 5), text(u"Bemerkung"_s, 255),
          lang(u"Entschuldigt"_s)}},
        {Voll(FeierTage),
         {lang(u"ID"_s), kodiert(u"Name"_s), lang(u"Staat"_s), kodiert(u"BundesLand"_s), lang(u"Abjahr"_s),
          lang(u"BisJahr"_s), einfach(u"Wertung"_s), kodiert(u"Berechnung"_s)}},
        {Voll(Bundesland), {lang(u"ID"_s), kodiert(u"Name"_s)}},
        {Voll(Event),
         {lang(u"ID"_s), kodiert(u"Name"_s), lang(u"KlassenID"_s), datum(u"DatumVon"_s), datum(u"DatumBis"_s),
          text(u"Text"_s, 255), lang(u"AnfStd"_s), doppelt(u"AnfAnzahl"_s), lang(u"EndStd"_s),
          doppelt(u"EndAnzahl"_s)}},
        {u"t_Log"_s,
         {lang(u"ID"_s), lang(u"LFD"_s), ganz16(u"KZ"_s), text(u"Tabelle"_s, 64), lang(u"tID"_s),
          text(u"Text"_s, 255), datum(u"TimeStamp"_s)}},
        {Voll(Profile), {lang(u"ID"_s), text(u"Name"_s, 100), lang(u"LFD"_s), text(u"Wert"_s, 255)}},
        {Voll(Passwort),
         {lang(u"ID"_s), text(u"Passwort"_s, 40), text(u"MW"_s, 1), text(u"BesitzerName"_s, 100),
          text(u"BesitzerVorname"_s, 100), text(u"Schule"_s, 100), text(u"Strasse"_s, 100),
          text(u"PLZ"_s, 10), text(u"Ort"_s, 100)}},
        {u"t_Textblock"_s, {lang(u"ID"_s), kodiert(u"Name"_s), memo(u"Text"_s)}},
        {Voll(DruckProtokoll), {lang(u"ID"_s), kodiert(u"Name"_s), datum(u"Datum"_s), memo(u"Text"_s)}},
    };
}

// Numbered 1 to 16 in alphabetical order; the default holiday rules use these numbers.
void BundeslaenderSchreiben(Datenbank& db)
{
    // The position in this list decides the ID, so the order must stay as it is. A new name before
    // Hessen, for example, would move Hessen from 7 to 8 and shift all that follow.
    const QStringList laender = {
        u"Baden-Württemberg"_s,
        u"Bayern"_s,
        u"Berlin"_s,
        u"Brandenburg"_s,
        u"Bremen"_s,
        u"Hamburg"_s,
        u"Hessen"_s,
        u"Mecklenburg-Vorpommern"_s,
        u"Niedersachsen"_s,
        u"Nordrhein-Westfalen"_s,
        u"Rheinland-Pfalz"_s,
        u"Saarland"_s,
        u"Sachsen"_s,
        u"Sachsen-Anhalt"_s,
        u"Schleswig-Holstein"_s,
        u"Thüringen"_s,
    };
    // The IDs are written directly, as index plus 1, instead of being drawn from NaechsteID,
    // because they have to be the same in every database. Name is a field of size 50 and is
    // therefore encoded.
    for (int i = 0; i < laender.size(); ++i)
        db.execute(u"INSERT INTO t_Bundesland (ID, Name) VALUES (?, ?)"_s,
                   {i + 1, db.FeldKodieren(laender.at(i))});
}

// The reports rely on the numbers: 4 is the unexcused reason ("U"), 5 the late arrival.
void FehlGruendeSchreiben(Datenbank& db)
{
    struct Grund
    {
        QString name;
        QString kz;
        QString bemerkung;
        // 1 for an excused absence, 0 for an unexcused one; late arrival counts as 0 too.
        int entschuldigt;
    };
    const QList<Grund> gruende = {
        {u"Attest"_s, u"A"_s, u"Ein ärztliches Attest liegt vor."_s, 1},
        {u"Betrieb"_s, u"B"_s, u"Der Ausbildungsbetrieb hat die Fehlzeit veranlasst oder bestätigt."_s, 1},
        {u"entschuldigt"_s, u"E"_s, u"Eine schriftliche Entschuldigung liegt vor."_s, 1},
        {u"unentschuldigt"_s, u"U"_s, u"Für die Fehlzeit liegt keine Entschuldigung vor."_s, 0},
        {u"Verspätung"_s, u"V"_s, u"Verspätetes Erscheinen zum Unterricht."_s, 0},
        {u"Krankmeldung"_s, u"K"_s, u"Die Krankmeldung erfolgte am Fehltag."_s, 1},
    };
    // "unentschuldigt" at index 3 gets ID 4 and "Verspätung" at index 4 gets ID 5. Further reasons
    // can only go at the end of the list without changing these numbers. Only the name is encoded;
    // KZ and Bemerkung have sizes 5 and 255 and are stored as they are.
    for (int i = 0; i < gruende.size(); ++i) {
        const Grund& g = gruende.at(i);
        db.execute(
            u"INSERT INTO t_FehlGrund (ID, Name, KZ, Bemerkung, Entschuldigt) VALUES (?, ?, ?, ?, ?)"_s,
            {i + 1, db.FeldKodieren(g.name), g.kz, g.bemerkung, g.entschuldigt});
    }
}

// The student import recognises these fields by their descriptions.
void FeldBeschreibungenSetzen(Datenbank& db)
{
    // These three fields hold the numbers of records in other tables, and the descriptions name
    // what each number refers to. The table must already exist at this point.
    const QString schueler = Tabelle::Voll(Tabelle::Schueler);
    db.feldBeschreibungSetzen(schueler, u"KlassenID"_s, u"Klasse"_s);
    db.feldBeschreibungSetzen(schueler, u"BetriebsID"_s, u"Betrieb"_s);
    db.feldBeschreibungSetzen(schueler, u"BerufsID"_s, u"Beruf"_s);
}

} // namespace

void BasisSchemaAnlegen(Datenbank& db)
{
    // An exception in any step leaves the function before the commit, so a partly built schema is
    // never committed.
    Datenbank::Transaktion t(db);
    for (const TabellenDefinition& tabelle : BasisTabellen())
        db.tabelleAnlegen(tabelle.name, tabelle.felder);
    BundeslaenderSchreiben(db);
    FehlGruendeSchreiben(db);
    FeldBeschreibungenSetzen(db);
    t.commit();
}
