/*
 * Adds up absence minutes per student over a period and turns them into table rows. A scope is
 * first resolved to a list of students, then one zeroed sum per student is set up, and a single
 * query supplies the period's absences, which are added to the sums in whatever order they arrive.
 * The rows are finally built by walking the student list again, so its order decides the result
 * and the hash's order does not matter. Amounts stay in minutes throughout; the conversion to
 * hours and lessons happens in the row's column method.
 */
#include "domain/auswertungsdaten.h"

#include "domain/klassentag.h"
#include "store/datenbank.h"
#include "store/datensatz.h"
#include "store/tabellen.h"

#include <QHash>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

struct Summe
{
    // The unexcused minutes are contained in gesamt, so whatever raises unentschuldigt must raise
    // gesamt by the same amount.
    double gesamt = 0;
    double unentschuldigt = 0;
    int verspaetungen = 0;
};

// The fields of the period query, in its column order.
enum Feld
{
    // These values index the result columns directly, so a change here needs the same change in
    // the SELECT list below.
    SchuelerID,
    Datum,
    Gefehlt,
    AnfAnzahl,
    AnfStd,
    AnfEntschuldigt,
    AnfFehlGrundID,
    EndAnzahl,
    EndStd,
    EndEntschuldigt
};

// The absences of the period whose late-arrival reason exists; the join leaves out the rest.
QString PeriodenAbfrage()
{
    return u"SELECT A.SchülerID, A.Datum, A.Gefehlt, A.AnfAnzahl, A.AnfStd, A.AnfEntschuldigt, "
           "A.AnfFehlGrundID, A.EndAnzahl, A.EndStd, A.EndEntschuldigt FROM "_s +
           Tabelle::Voll(Tabelle::Gefehlt) + u" A, "_s + Tabelle::Voll(Tabelle::FehlGrund) +
           u" B WHERE A.AnfFehlGrundID = B.ID AND A.Datum >= ? AND A.Datum <= ?"_s;
}

int Zahl(const Datensatz& satz, Feld feld)
{
    return satz.wert(feld).toInt();
}

double Menge(const Datensatz& satz, Feld feld)
{
    return satz.wert(feld).toDouble();
}

double Minuten(const Datensatz& satz, Feld anzahl, Feld std)
{
    // A set std flag means the amount counts lessons of 45 minutes: 2 with the flag gives 90,
    // while 20 without it stays 20.
    return Zahl(satz, std) != 0 ? Menge(satz, anzahl) * 45 : Menge(satz, anzahl);
}

void Zaehlen(Summe& summe, const Datensatz& satz, UnterrichtsstundenRechner& stunden)
{
    // The excuse flag of the late arrival also decides about a whole missed day.
    const bool anfUnentschuldigt = Zahl(satz, AnfEntschuldigt) == 0;
    if (Zahl(satz, Gefehlt) != 0) {
        // A day on which the calculator gives 6 lessons counts 270 minutes. The return below keeps
        // late and early amounts in the same row from being added on top.
        const double tag =
            stunden.Stunden(satz.wert(Datum).toDateTime().date(), Zahl(satz, SchuelerID)) * 45.0;
        summe.gesamt += tag;
        if (anfUnentschuldigt)
            summe.unentschuldigt += tag;
        return;
    }
    const double spaeter = Minuten(satz, AnfAnzahl, AnfStd);
    summe.gesamt += spaeter;
    if (anfUnentschuldigt) {
        summe.unentschuldigt += spaeter;
        // Reasons 1 to 3 are no late arrivals of the student's own making.
        if (spaeter > 0 && Zahl(satz, AnfFehlGrundID) > 3)
            ++summe.verspaetungen;
    }
    // The early end has its own excuse flag and never counts as a late arrival. Being 20 minutes
    // late unexcused with reason 4 and leaving one lesson early excused gives 65 minutes in all,
    // 20 unexcused and one late arrival.
    const double frueher = Minuten(satz, EndAnzahl, EndStd);
    summe.gesamt += frueher;
    if (Zahl(satz, EndEntschuldigt) == 0)
        summe.unentschuldigt += frueher;
}

QHash<int, Summe> SummenLesen(Datenbank& db, const QList<AuswahlEintrag>& schueler, const QDate& von,
                              const QDate& bis)
{
    QHash<int, Summe> summen;
    summen.reserve(schueler.size());
    for (const AuswahlEintrag& eintrag : schueler)
        summen.insert(eintrag.ID, Summe{});
    // Built at the first row that belongs to a listed student and then shared by the later ones,
    // so a period without such rows does not create it.
    std::optional<UnterrichtsstundenRechner> stunden;
    Datensatz satz = db.oeffnen(PeriodenAbfrage(), {von, bis});
    for (; !satz.eof(); satz.moveNext()) {
        // The query covers the absences of all students; the prepared entries serve as the filter
        // for the scope.
        const auto summe = summen.find(Zahl(satz, SchuelerID));
        if (summe == summen.end())
            continue;
        if (!stunden)
            stunden.emplace(db);
        Zaehlen(*summe, satz, *stunden);
    }
    return summen;
}

} // namespace

std::array<double, 8> AuswertungsZeile::Spalten() const
{
    // With 90 minutes in all and 45 unexcused the columns are 90, 45, 45, 1.5, 0.75, 2, 1 and the
    // late arrivals.
    return {Gesamt,      Unentschuldigt,      Entschuldigt(),       Gesamt / 60, Unentschuldigt / 60,
            Gesamt / 45, Unentschuldigt / 45, double(Verspaetungen)};
}

AuswertungsUmfang AuswertungsUmfangLesen(Datenbank& db, Auswertungsart art, int id)
{
    switch (art) {
    case Auswertungsart::Klasse:
        return {{SchuelerUmfang::Art::Klasse, id}, u"Klasse: "_s + db.BezeichnungLesen(Tabelle::Klasse, id)};
    case Auswertungsart::AlleSchueler:
        return {{SchuelerUmfang::Art::Alle, 0}, u"Alle Schüler"_s};
    case Auswertungsart::Betrieb:
        return {{SchuelerUmfang::Art::Betrieb, id},
                u"Betrieb: "_s + db.BezeichnungLesen(Tabelle::Betrieb, id)};
    case Auswertungsart::Beruf:
        return {{SchuelerUmfang::Art::Beruf, id}, u"Beruf: "_s + db.BezeichnungLesen(Tabelle::Beruf, id)};
    }
    return {};
}

QList<AuswertungsZeile> FehlzeitenAuswerten(Datenbank& db, const AuswertungsUmfang& umfang, const QDate& von,
                                            const QDate& bis)
{
    const QList<AuswahlEintrag> schueler = SchuelerImUmfang(db, umfang.Schueler);
    const QHash<int, Summe> summen = SummenLesen(db, schueler, von, bis);
    QList<AuswertungsZeile> zeilen;
    zeilen.reserve(schueler.size());
    for (const AuswahlEintrag& eintrag : schueler) {
        // Students without a counted absence still have their zeroed entry and so get a row of
        // zeros.
        const Summe summe = summen.value(eintrag.ID);
        zeilen.append({eintrag.ID, eintrag.Text, summe.gesamt, summe.unentschuldigt, summe.verspaetungen});
    }
    return zeilen;
}

QList<AuswertungsZeile> FehlzeitenAuswerten(Datenbank& db, Auswertungsart art, int id, const QDate& von,
                                            const QDate& bis)
{
    return FehlzeitenAuswerten(db, AuswertungsUmfangLesen(db, art, id), von, bis);
}
