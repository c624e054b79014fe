#pragma once

#include "store/datenbank.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

// The students of every class, company and profession, read with two queries instead of one
// per node. Each list is what AuswahlListe gives for the node's condition: the rows in the
// order the condition's query meets them (students by their row, class members by their
// link rows), sorted by text with equal texts in that order. The groups are made, and the
// class members read, when they are first asked for.
class SchuelerVerzeichnis
{
public:
    explicit SchuelerVerzeichnis(Datenbank& db);

    const QList<AuswahlEintrag>& alle() const { return m_alle; }
    // The students of a class, company or profession; none for any other table.
    QList<AuswahlEintrag> schueler(const QString& tabelle, int id);

private:
    using Gruppen = QHash<int, QList<AuswahlEintrag>>; // record ID to its students, sorted

    const Gruppen& Gruppieren(const QList<int>& ids, std::optional<Gruppen>& gruppen);
    const Gruppen& Mitglieder();

    Datenbank& m_db;
    // Per sorted row: the student, the rank of its text (equal texts share it), its company
    // and profession (-1 for none).
    QList<AuswahlEintrag> m_alle;
    QList<int> m_rang;
    QList<int> m_betriebe;
    QList<int> m_berufe;
    std::optional<Gruppen> m_nachKlasse;
    std::optional<Gruppen> m_nachBetrieb;
    std::optional<Gruppen> m_nachBeruf;
};
