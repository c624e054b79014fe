#include "domain/schuelerverzeichnis.h"

#include "store/datensatz.h"
#include "store/tabellen.h"

#include <algorithm>

namespace {

int IDOderKeine(const QVariant& wert)
{
    return wert.isNull() ? -1 : wert.toInt();
}

} // namespace

// The student rows sorted by text, equal texts in table order; a subset of the sorted rows
// keeps the order a sort of the subset would give.
SchuelerVerzeichnis::SchuelerVerzeichnis(Datenbank& db) : m_db(db)
{
    QList<AuswahlEintrag> zeilen;
    QList<int> betriebe;
    QList<int> berufe;
    db.zeilenweise(
        QStringLiteral("SELECT ID, Name, Vorname, MW, BetriebsID, BerufsID FROM t_Schüler ORDER BY rowid"),
        {}, [&](const Datensatz& satz) {
            zeilen.append(db.SchuelerEintrag(satz, 3));
            betriebe.append(IDOderKeine(satz.wert(4)));
            berufe.append(IDOderKeine(satz.wert(5)));
        });
    const QList<int> folge = AuswahlFolge(zeilen, &m_rang);
    m_alle.reserve(folge.size());
    m_betriebe.reserve(folge.size());
    m_berufe.reserve(folge.size());
    for (int i : folge) {
        m_alle.append(std::move(zeilen[i]));
        m_betriebe.append(betriebe.at(i));
        m_berufe.append(berufe.at(i));
    }
}

QList<AuswahlEintrag> SchuelerVerzeichnis::schueler(const QString& tabelle, int id)
{
    if (tabelle == Tabelle::Klasse)
        return Mitglieder().value(id);
    if (tabelle == Tabelle::Betrieb)
        return Gruppieren(m_betriebe, m_nachBetrieb).value(id);
    if (tabelle == Tabelle::Beruf)
        return Gruppieren(m_berufe, m_nachBeruf).value(id);
    return {};
}

// The sorted students by the record each row names.
const SchuelerVerzeichnis::Gruppen& SchuelerVerzeichnis::Gruppieren(const QList<int>& ids,
                                                                    std::optional<Gruppen>& gruppen)
{
    if (!gruppen) {
        gruppen.emplace();
        for (int i = 0; i < ids.size(); ++i) {
            if (ids.at(i) != -1)
                (*gruppen)[ids.at(i)].append(m_alle.at(i));
        }
    }
    return *gruppen;
}

// Class members come in the order of their link rows; every student row with the linked ID is
// listed, once per link.
const SchuelerVerzeichnis::Gruppen& SchuelerVerzeichnis::Mitglieder()
{
    if (m_nachKlasse)
        return *m_nachKlasse;
    QHash<int, QList<int>> zeilenVon; // student ID to its sorted row numbers
    for (int i = 0; i < m_alle.size(); ++i)
        zeilenVon[m_alle.at(i).ID].append(i);
    QHash<int, QList<int>> mitglieder; // class ID to sorted row numbers, in link order
    m_db.zeilenweise(
        QStringLiteral("SELECT KlassenID, SchülerID FROM t_KlasseSchüler ORDER BY KlassenID, rowid"), {},
        [&](const Datensatz& satz) {
            if (satz.wert(0).isNull() || satz.wert(1).isNull())
                return;
            const auto nummern = zeilenVon.constFind(satz.wert(1).toInt());
            if (nummern == zeilenVon.constEnd())
                return;
            // The rows of one ID in table order: where their texts are equal, the sorted
            // numbers keep that order.
            mitglieder[satz.wert(0).toInt()].append(*nummern);
        });
    Gruppen& klassen = m_nachKlasse.emplace();
    for (auto it = mitglieder.begin(); it != mitglieder.end(); ++it) {
        QList<int>& nummern = it.value();
        std::stable_sort(nummern.begin(), nummern.end(),
                         [this](int a, int b) { return m_rang.at(a) < m_rang.at(b); });
        QList<AuswahlEintrag>& liste = klassen[it.key()];
        for (int n : std::as_const(nummern))
            liste.append(m_alle.at(n));
    }
    return klassen;
}
