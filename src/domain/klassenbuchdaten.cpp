/*
 * Builds the rows of a class register in three passes. The member list fixes the rows and their
 * order and gives a map from student ID to row index; two joined queries then fill in the period
 * dates and the absences through that map. Since the map holds indexes, the list must not be
 * reordered or shortened between the passes.
 */
#include "domain/klassenbuchdaten.h"

#include "domain/berichtsumfang.h"
#include "store/datenbank.h"
#include "store/tabellen.h"

using namespace Qt::StringLiterals;

namespace {

// A value that does not convert to a date and time gives an invalid date.
QDate Datum(const Datensatz& satz, const QString& feld)
{
    return satz.wert(feld).toDateTime().date();
}

// The school period of every member found in the list; position maps a student's ID to its row.
void ZeitraeumeLesen(Datenbank& db, int klassenID, const QHash<int, qsizetype>& position,
                     QList<BuchSchueler>& schueler)
{
    const QString abfrage = u"SELECT %1.ID, %1.DatumVon, %1.DatumBis FROM %1, %2 "
                            "WHERE %2.SchülerID = %1.ID AND %2.KlassenID = ?"_s.arg(
                                Tabelle::Voll(Tabelle::Schueler), Tabelle::Voll(Tabelle::KlasseSchueler));
    Datensatz zeiten = db.oeffnen(abfrage, {klassenID});
    for (; !zeiten.eof(); zeiten.moveNext()) {
        const auto treffer = position.constFind(zeiten.wert(0).toInt());
        // A linked student that the member list does not contain has no row to fill and is passed
        // over.
        if (treffer == position.constEnd())
            continue;
        schueler[*treffer].DatumVon = Datum(zeiten, u"DatumVon"_s);
        schueler[*treffer].DatumBis = Datum(zeiten, u"DatumBis"_s);
    }
}

// The absences of every member found in the list, by date.
void FehlzeitenLesen(Datenbank& db, int klassenID, const QHash<int, qsizetype>& position,
                     QList<BuchSchueler>& schueler)
{
    const QString abfrage = u"SELECT %1.* FROM %1, %2 WHERE %1.SchülerID = %2.SchülerID "
                            "AND %2.KlassenID = ? ORDER BY %1.Datum"_s.arg(
                                Tabelle::Voll(Tabelle::Gefehlt), Tabelle::Voll(Tabelle::KlasseSchueler));
    Datensatz satz = db.oeffnen(abfrage, {klassenID});
    for (; !satz.eof(); satz.moveNext()) {
        const Fehlzeit fehlzeit = FehlzeitAusSatz(db, satz);
        const auto treffer = position.constFind(fehlzeit.SchuelerID);
        // The hash keeps one absence per date, so a later record of the same date replaces the
        // earlier one.
        if (treffer != position.constEnd())
            schueler[*treffer].Fehlzeiten.insert(fehlzeit.Datum, fehlzeit);
    }
}

} // namespace

QList<BuchSchueler> BuchSchuelerLaden(Datenbank& db, int klassenID)
{
    QList<BuchSchueler> schueler;
    QHash<int, qsizetype> position;
    for (const AuswahlEintrag& eintrag : SchuelerImUmfang(db, {SchuelerUmfang::Art::Klasse, klassenID})) {
        // The size before the append is the index the new row gets: the first student maps to 0.
        position.insert(eintrag.ID, schueler.size());
        schueler.append({eintrag.ID, eintrag.Text, {}, {}, {}});
    }
    ZeitraeumeLesen(db, klassenID, position, schueler);
    FehlzeitenLesen(db, klassenID, position, schueler);
    return schueler;
}
