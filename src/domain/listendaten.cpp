/*
 * Reads a table for a list and hands each record to a callback as a ListenSatz, which turns fields
 * into display text on demand. Fields that refer to a class, company or profession are recognised
 * by name and resolved through Bezeichnungen, which lives for one call of ListeLesen and so reads
 * each referenced table at most once per list. The column titles follow as the result after the
 * last row.
 */
#include "domain/listendaten.h"

#include "store/datenbank.h"
#include "store/datensatz.h"
#include "store/sql.h"
#include "store/tabellen.h"

#include <QDateTime>
#include <optional>

namespace {

bool gleich(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The table a reference field points to; empty for every other field.
QString VerweisTabelle(const QString& feld)
{
    if (gleich(feld, QStringLiteral("KlassenID")))
        return Tabelle::Klasse;
    if (gleich(feld, QStringLiteral("BetriebsID")))
        return Tabelle::Betrieb;
    if (gleich(feld, QStringLiteral("BerufsID")))
        return Tabelle::Beruf;
    return {};
}

// Follows the same field test as ListenSatz::text, so a column headed by a table's name is one
// whose values are shown as names.
QString SpaltenTitel(const QString& feld)
{
    const QString tabelle = VerweisTabelle(feld);
    return tabelle.isEmpty() ? feld : tabelle;
}

} // namespace

// The first request for a table loads all its names; later ones are answered from memory and do
// not see changes made since.
QString Bezeichnungen::name(const QString& tabelle, int id)
{
    auto namen = m_namen.find(tabelle);
    if (namen == m_namen.end())
        namen = m_namen.insert(tabelle, lesen(tabelle));
    return namen->value(id);
}

QHash<int, QString> Bezeichnungen::lesen(const QString& tabelle)
{
    QHash<int, QString> namen;
    for (Datensatz satz = m_db.oeffnen(SqlTabelle(tabelle)); !satz.eof(); satz.moveNext()) {
        const int id = satz.wert(0).toInt();
        // Should an ID occur twice, the first record read keeps the name.
        if (!namen.contains(id))
            namen.insert(id, m_db.FeldLesen(satz, 1));
    }
    return namen;
}

// Keeps references to the record and the name store, so the object must not outlive the callback
// it is passed to.
ListenSatz::ListenSatz(Datenbank& db, const Datensatz& satz, int mw, Bezeichnungen& namen)
    : m_db(db), m_satz(satz), m_mw(mw), m_namen(namen)
{
}

int ListenSatz::feldAnzahl() const
{
    return m_satz.feldAnzahl();
}

QString ListenSatz::text(int feld) const
{
    const QString tabelle = VerweisTabelle(m_satz.feldInfo(feld).name);
    if (!tabelle.isEmpty())
        return m_namen.name(tabelle, m_satz.wert(feld).toInt());
    return m_db.FeldLesen(m_satz, feld);
}

QString ListenSatz::spaltenText(int feld) const
{
    if (m_satz.feldInfo(feld).typ == FeldTyp::Datum) {
        const QDateTime datum = m_satz.wert(feld).toDateTime();
        // A date field without a valid date falls through to the ordinary text.
        if (datum.isValid())
            return datum.date().toString(QStringLiteral("yyyy-MM-dd"));
    }
    return text(feld);
}

QString ListenSatz::tag() const
{
    return WertOderStandard(m_satz.wert(0), QString()).toString();
}

int ListenSatz::bild() const
{
    if (m_mw < 0)
        return 1;
    // Blanks and case do not matter: " W " gives 4, while an empty field gives 5.
    return gleich(m_satz.wert(m_mw).toString().trimmed(), QStringLiteral("w")) ? 4 : 5;
}

QStringList ListeLesen(Datenbank& db, const QString& tabelle, const SchuelerUmfang& umfang,
                       int mitgliederDerKlasse, const std::function<void(const ListenSatz&)>& zeile)
{
    const bool schueler = tabelle == Tabelle::Schueler;
    Bezeichnungen namen(db);
    std::optional<int> mw; // found with the first row
    const auto satzLesen = [&](const Datensatz& satz) {
        // The field's position is the same for all rows, so one lookup serves the whole list.
        if (!mw)
            mw = schueler ? satz.feldIndex(QStringLiteral("MW")) : -1;
        zeile(ListenSatz(db, satz, *mw, namen));
    };
    // The titles come from the record set returned here and not from the callback, so they do not
    // depend on a row having been read.
    const Datensatz felder = schueler ? SchuelerListeLesen(db, umfang, mitgliederDerKlasse, satzLesen)
                                      : db.zeilenweise(SqlTabelle(tabelle), {}, satzLesen);
    QStringList titel;
    for (int feld = 0; feld < felder.feldAnzahl(); ++feld)
        titel.append(SpaltenTitel(felder.feldInfo(feld).name));
    return titel;
}
