/*
 * Turns a student's stored absences into the lines of the absence listing and supplies its section
 * texts and header. AuflistungsEintraegeLesen walks the rows of the period, has EintraegeDerZeile
 * make up to three entries of each, and sorts them at the end. The section texts are kept in the
 * profile store under the position of the reason in the list, so reading and saving need the
 * reasons in the same order.
 */
#include "domain/auflistungsdaten.h"

#include "domain/fehlzeit.h"
#include "domain/klassentag.h"
#include "store/datenbank.h"
#include "store/datensatz.h"
#include "store/profile.h"
#include "store/sql.h"
#include "store/tabellen.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Reasons up to this ID are the excused ones; an unexcused late arrival above it also counts
// as a late arrival.
constexpr int LetzterEntschuldigterGrund = 3;

AuflistungsEintrag Teil(int schluessel, const QDate& tag, const FehlzeitTeil& teil)
{
    return {schluessel, tag, teil.Anzahl, teil.Std, teil.Entschuldigt, teil.Text};
}

// The entries one t_Gefehlt row gives, before unexcused ones move to the "U" section. The
// lesson counter reads every class and event, so it is made at the first whole day missed.
void EintraegeDerZeile(Datenbank& db, const Fehlzeit& f, std::optional<UnterrichtsstundenRechner>& stunden,
                       int unentschuldigtID, QList<AuflistungsEintrag>& eintraege)
{
    // Moves an unexcused entry to its section. The entry loses its own reason ID in this, so later
    // tests on the reason have to look at f.
    const auto anfuegen = [&](AuflistungsEintrag eintrag) {
        if (!eintrag.Entschuldigt)
            eintrag.Schluessel = unentschuldigtID;
        eintraege.append(std::move(eintrag));
    };
    // A whole day ends the row: it takes reason, excuse and text from Anf, and no late arrival or
    // early departure is listed beside it.
    if (f.Gefehlt) {
        if (!stunden)
            stunden.emplace(db);
        AuflistungsEintrag ganz = Teil(f.Anf.FehlGrundID, f.Datum, f.Anf);
        // The lessons of that day replace the amount copied from Anf; 6 lessons count as 270
        // minutes in Minuten().
        ganz.Anzahl = stunden->Stunden(f.Datum, f.SchuelerID);
        ganz.Stunden = true;
        anfuegen(ganz);
        return;
    }
    if (f.Anf.Anzahl > 0 && f.Anf.FehlGrundID > 0) {
        anfuegen(Teil(f.Anf.FehlGrundID, f.Datum, f.Anf));
        // Appended directly, because anfuegen would move this entry to the "U" section as well. An
        // unexcused late arrival with reason 6 appears there and under reason 5; with reason 3 it
        // appears only in the "U" section. Early departures get no second entry.
        if (!f.Anf.Entschuldigt && f.Anf.FehlGrundID > LetzterEntschuldigterGrund)
            eintraege.append(Teil(VerspaetungsGrundID, f.Datum, f.Anf));
    }
    if (f.End.Anzahl > 0 && f.End.FehlGrundID > 0)
        anfuegen(Teil(f.End.FehlGrundID, f.Datum, f.End));
}

} // namespace

QList<AuflistungsEintrag> AuflistungsEintraegeLesen(Datenbank& db, int schuelerID, const QDate& von,
                                                    const QDate& bis, int unentschuldigtID)
{
    QList<AuflistungsEintrag> eintraege;
    if (!von.isValid() || !bis.isValid())
        return eintraege;
    // Kept across all rows, so the counter is made at most once per listing.
    std::optional<UnterrichtsstundenRechner> stunden;
    for (Datensatz satz =
             db.oeffnen(SqlWhere(Tabelle::Gefehlt) + u"SchülerID = ? AND Datum >= ? AND Datum <= ? "_s,
                        {schuelerID, von, bis});
         !satz.eof(); satz.moveNext())
        EintraegeDerZeile(db, FehlzeitAusSatz(db, satz), stunden, unentschuldigtID, eintraege);
    // Within a section by date; entries of one day keep the order they were made in.
    std::stable_sort(
        eintraege.begin(), eintraege.end(), [](const AuflistungsEintrag& a, const AuflistungsEintrag& b) {
            return a.Schluessel != b.Schluessel ? a.Schluessel < b.Schluessel : a.Datum < b.Datum;
        });
    return eintraege;
}

int UnentschuldigtID(const QList<FehlGrund>& gruende)
{
    for (const FehlGrund& grund : gruende) {
        if (grund.KZ.compare(u"U"_s, Qt::CaseInsensitive) == 0)
            return grund.ID;
    }
    return 0;
}

QString AbschnittsTextName(int position, int zeile)
{
    // The first text of the second reason is "LV 2/1". The position counts, not the ID, so a
    // reason inserted earlier in the list shifts which texts belong to those after it.
    return u"LV "_s + QString::number(position) + u'/' + QString::number(zeile);
}

QList<AbschnittsText> AbschnittsTexteLesen(Datenbank& db, const QList<FehlGrund>& gruende)
{
    QList<AbschnittsText> texte;
    for (int p = 1; p <= gruende.size(); ++p) {
        AbschnittsText zeile{gruende.at(p - 1).ID, gruende.at(p - 1).Name, {}};
        for (int k = 0; k < 3; ++k)
            zeile.Texte[k] = ProfilLesen(db, AbschnittsTextName(p, k + 1));
        texte.append(zeile);
    }
    return texte;
}

void AbschnittsTexteSpeichern(Datenbank& db, Protokoll& log, const QList<AbschnittsText>& texte)
{
    // The commit follows the last text, so all sections are stored as one set.
    Datenbank::Transaktion transaktion(db);
    for (int p = 1; p <= texte.size(); ++p) {
        for (int k = 0; k < 3; ++k)
            ProfilSchreiben(db, log, AbschnittsTextName(p, k + 1), texte.at(p - 1).Texte[k]);
    }
    transaktion.commit();
}

std::optional<AuflistungsKopf> AuflistungsKopfLesen(Datenbank& db, int schuelerID)
{
    const QString schueler = Tabelle::Voll(Tabelle::Schueler);
    const QString klasse = Tabelle::Voll(Tabelle::Klasse);
    const QString betrieb = Tabelle::Voll(Tabelle::Betrieb);
    const QString beruf = Tabelle::Voll(Tabelle::Beruf);
    // Class and profession supply no column, but joining them drops a student who lacks either;
    // without these joins such a student would get a header.
    const Datensatz satz =
        db.oeffnen(u"SELECT "_s + betrieb + u".Name AS BetriebName, "_s + betrieb +
                       u".Telefon AS BetriebTelefon FROM "_s + schueler + u", "_s + klasse + u", "_s +
                       betrieb + u", "_s + beruf + u" WHERE "_s + schueler + u".KlassenID = "_s + klasse +
                       u".ID AND "_s + schueler + u".BetriebsID = "_s + betrieb + u".ID AND "_s + schueler +
                       u".BerufsID = "_s + beruf + u".ID AND "_s + schueler + u".ID = ?"_s,
                   {schuelerID});
    if (satz.eof())
        return std::nullopt;
    return AuflistungsKopf{db.SchuelerNameVorname(schuelerID), db.FeldLesen(satz, u"BetriebName"_s),
                           db.FeldLesen(satz, u"BetriebTelefon"_s)};
}
