/*
 * Reads, adds and changes companies, using the encoded name as the search key. One list pairs
 * column names with members of the record, and both reading and saving run through it, so the two
 * cover the same fields. Saving encodes the name once, looks for a row under it, fills that row or
 * a new one, and commits at the end.
 */
#include "domain/betrieb.h"

#include "domain/programm.h"
#include "store/datenbank.h"
#include "store/protokoll.h"
#include "store/sql.h"
#include "store/tabellen.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

struct Feld
{
    // The column name and the member that holds its text. A further text field needs the member
    // and an entry in the list below, whose size is part of its type.
    QString name;
    QString Betrieb::*wert;
};

// The text fields of the record by their names in t_Betrieb.
const std::array<Feld, 11>& Felder()
{
    static const std::array<Feld, 11> felder = {{
        {u"Name"_s, &Betrieb::Name},
        {u"Strasse"_s, &Betrieb::Strasse},
        {u"PLZ"_s, &Betrieb::PLZ},
        {u"Ort"_s, &Betrieb::Ort},
        {u"Telefon"_s, &Betrieb::Telefon},
        {u"Handy"_s, &Betrieb::Handy},
        {u"Fax"_s, &Betrieb::Fax},
        {u"eMail"_s, &Betrieb::eMail},
        {u"Internet"_s, &Betrieb::Internet},
        {u"Ausbilder"_s, &Betrieb::Ausbilder},
        {u"Bemerkung"_s, &Betrieb::Bemerkung},
    }};
    return felder;
}

// The name is compared in its stored form.
Datensatz BetriebOeffnen(Datenbank& db, const QString& kodierterName)
{
    return db.oeffnen(SqlWhere(Tabelle::Betrieb) + u"Name = ?"_s, {kodierterName});
}

QVariant gespeicherterWert(Datenbank& db, const FeldInfo& feld, const QString& text)
{
    // An encoded column keeps even a blank text as typed. Elsewhere "  " becomes "-", but a text
    // with content keeps the spaces around it.
    if (feld.kodiert())
        return db.FeldKodieren(text);
    return text.trimmed().isEmpty() ? u"-"_s : text;
}

} // namespace

QString BetriebsSpeichername(const QString& name)
{
    const QString getrimmt = name.trimmed();
    return getrimmt.isEmpty() ? u"-"_s : getrimmt;
}

int BetriebMitNamenAnlegen(Programm& programm, const QString& name)
{
    Datenbank& db = programm.db;
    const int id = db.NaechsteID(Tabelle::Betrieb);
    // The new ID is needed before the set is opened: it selects the set the row is added to and
    // then fills column 0.
    Datensatz satz = db.oeffnen(SqlID(Tabelle::Betrieb) + u'?', {id});
    satz.addNew();
    satz.setzeWert(0, id);
    satz.setzeWert(u"Name"_s, db.FeldKodieren(name));
    satz.update();
    programm.log.LogNeu(id, Tabelle::Betrieb);
    return id;
}

std::optional<Betrieb> BetriebLesen(Datenbank& db, const QString& name)
{
    const Datensatz satz = BetriebOeffnen(db, db.FeldKodieren(name));
    if (satz.eof())
        return std::nullopt;
    Betrieb betrieb;
    betrieb.ID = satz.wert(u"ID"_s).toInt();
    for (const Feld& feld : Felder()) {
        // Tables may lack some of the columns; the member then keeps its default.
        if (satz.feldIndex(feld.name) >= 0)
            betrieb.*feld.wert = db.FeldLesen(satz, feld.name);
    }
    return betrieb;
}

int BetriebSpeichern(Programm& programm, const Betrieb& betrieb)
{
    Datenbank& db = programm.db;
    // The log entry and the row are written together or not at all.
    Datenbank::Transaktion transaktion(db);
    // The same value is searched for and written back, so the row stays findable under its key.
    // Saving under a changed name therefore does not rename a company: it changes the one that has
    // the new name, or adds one.
    const QString kodierterName = db.FeldKodieren(BetriebsSpeichername(betrieb.Name));
    Datensatz satz = BetriebOeffnen(db, kodierterName);
    const int id = DatensatzVorbereiten(db, programm.log, satz);
    for (const Feld& feld : Felder()) {
        const int index = satz.feldIndex(feld.name);
        if (index < 0)
            continue;
        // The name must not take the general path, which would encode it untrimmed and without the
        // "-" for an empty one, unlike the key just searched for.
        if (feld.wert == &Betrieb::Name)
            satz.setzeWert(index, kodierterName);
        else
            satz.setzeWert(index, gespeicherterWert(db, satz.feldInfo(index), betrieb.*feld.wert));
    }
    satz.update();
    transaktion.commit();
    return id;
}
