/*
 * Reads, writes and deletes single records of the tables named by stem, field by field. A write
 * opens its transaction and prepares the record on construction, takes field values in between,
 * and reaches the database only with abschliessen(). Deleting does its logging and removal inside
 * one transaction too. Text passes through the database's field coding in both directions, while
 * plain values go through unchanged.
 */
#include "domain/stammsatz.h"

#include "domain/betrieb.h"
#include "domain/klassenmitgliedschaft.h"
#include "domain/programm.h"
#include "store/protokoll.h"
#include "store/sql.h"
#include "store/tabellen.h"
#include "store/tabellenabfragen.h"

using namespace Qt::StringLiterals;

namespace {

Datensatz SatzOeffnen(Datenbank& db, const QString& tabelle, int id)
{
    return db.oeffnen(SqlID(tabelle) + u'?', {id});
}

} // namespace

std::optional<Stammsatz> Stammsatz::lesen(Datenbank& db, const QString& tabelle, int id)
{
    Datensatz satz = SatzOeffnen(db, tabelle, id);
    if (satz.eof())
        return std::nullopt;
    return Stammsatz(db, std::move(satz));
}

// The record keeps a pointer to the database for decoding its texts, so the database must outlive
// it.
Stammsatz::Stammsatz(Datenbank& db, Datensatz satz) : m_db(&db), m_satz(std::move(satz)) {}

QVariant Stammsatz::wert(const QString& feld) const
{
    return m_satz.wert(feld);
}

QString Stammsatz::text(const QString& feld) const
{
    return m_db->FeldLesen(m_satz, feld);
}

QDate Stammsatz::tag(const QString& feld) const
{
    return GespeicherterTag(m_satz.wert(feld));
}

// Members are initialised in the order of their declaration, so the transaction is open before the
// record is read. A missing id opens the record as ID 0.
Speichervorgang::Speichervorgang(Programm& programm, const QString& tabelle, std::optional<int> id)
    : m_db(programm.db), m_transaktion(programm.db), m_satz(SatzOeffnen(programm.db, tabelle, id.value_or(0)))
{
    if (id && m_satz.eof())
        throw DatenbankFehler(u"Der Datensatz ist nicht mehr vorhanden."_s);
    // Must come before any field is set, since the log entry is to hold the old values.
    m_id = DatensatzVorbereiten(m_db, programm.log, m_satz);
}

void Speichervorgang::text(const QString& feld, const QString& text)
{
    // Trimming only decides whether the text is blank: "  " becomes "-", but " Abc" is stored with
    // its leading blank.
    if (m_satz.feldInfo(feld).kodiert())
        m_satz.setzeWert(feld, m_db.FeldKodieren(text));
    else
        m_satz.setzeWert(feld, text.trimmed().isEmpty() ? u"-"_s : text);
}

void Speichervorgang::wert(const QString& feld, const QVariant& wert)
{
    m_satz.setzeWert(feld, wert);
}

void Speichervorgang::abschliessen()
{
    m_satz.update();
    m_transaktion.commit();
}

void StammsatzLoeschen(Programm& programm, const QString& tabelle, int id)
{
    Datenbank::Transaktion transaktion(programm.db);
    Datensatz satz = SatzOeffnen(programm.db, tabelle, id);
    if (!satz.eof()) {
        // The log takes the values from the open record, so it comes before the removal.
        programm.log.LogLoeschen(id, tabelle, satz);
        satz.remove();
        if (tabelle == Tabelle::Klasse)
            Klassenmitgliedschaft::alleEntfernen(programm.db, id);
    }
    transaktion.commit();
}

QHash<QString, int> TextGrenzen(Datenbank& db, const QString& tabelle)
{
    QHash<QString, int> grenzen;
    for (const FeldInfo& info : db.felder(Tabelle::Voll(tabelle))) {
        // Names are folded, so a lookup must fold its key as well: "Name" is found under "name".
        if (info.typ == FeldTyp::Text && info.groesse > 0)
            grenzen.insert(info.name.toCaseFolded(), db.textGrenze(info));
    }
    return grenzen;
}

int VerweisID(Programm& programm, const QString& tabelle, const QString& name)
{
    // Every box names its record the way a company's name is stored.
    const QString gespeichert = BetriebsSpeichername(name);
    // An ID of 0 means no match and falls through. The same normalised name is used for adding a
    // company, so that a later lookup can find it.
    if (const int id = DatensatzIDZumNamen(programm.db, tabelle, gespeichert))
        return id;
    return tabelle == Tabelle::Betrieb ? BetriebMitNamenAnlegen(programm, gespeichert) : 0;
}
