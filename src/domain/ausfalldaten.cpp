/*
 * Lists the teaching time a class loses to events in a period and sets it against the planned
 * time. AusfallEintraegeLesen makes one entry per event and teaching day. AusfallSummeBilden adds
 * up their minutes and then walks the days itself for planned time and free days, so it should get
 * the entries of the same class and period.
 */
#include "domain/ausfalldaten.h"

#include "domain/feiertage.h"
#include "domain/klassentag.h"
#include "domain/programm.h"
#include "domain/unterrichtsausfall.h"

#include <algorithm>

namespace {

// An event's late start and early end in minutes, 0 when it cancels the whole day.
int Teilausfall(const Unterrichtsausfall& event)
{
    if (event.AnfAnzahl == 0 && event.EndAnzahl == 0)
        return 0;
    // Either end may be given in lessons or minutes: 2 lessons late and 10 minutes early make 100.
    const double minuten = (event.AnfStd ? event.AnfAnzahl * 45 : event.AnfAnzahl) +
                           (event.EndStd ? event.EndAnzahl * 45 : event.EndAnzahl);
    return RundenGerade(minuten);
}

bool Schulfrei(const QList<Unterrichtsausfall>& frei, const QDate& tag)
{
    return std::any_of(frei.begin(), frei.end(), [&](const Unterrichtsausfall& event) {
        return event.DatumVon <= tag && event.DatumBis >= tag;
    });
}

} // namespace

QList<AusfallEintrag> AusfallEintraegeLesen(Datenbank& db, const KlassenTag& klasse, const QDate& von,
                                            const QDate& bis)
{
    QList<AusfallEintrag> eintraege;
    if (!von.isValid() || !bis.isValid())
        return eintraege;
    for (const Unterrichtsausfall& event : EventsDerKlasse(db, klasse.daten().ID, false)) {
        // Cuts the event to the period. If it lies wholly outside, the first day is after the last
        // and the loop does not run.
        const QDate erster = std::max(event.DatumVon, von);
        const QDate letzter = std::min(event.DatumBis, bis);
        const int teil = Teilausfall(event);
        for (QDate tag = erster; tag <= letzter; tag = tag.addDays(1)) {
            const int stunden = klasse.StundenAmTag(tag);
            if (stunden <= 0)
                continue;
            // A partial event costs its minutes on each teaching day it covers, a full one the
            // whole day, such as 6 lessons or 270 minutes.
            eintraege.append({tag, event.Name, event.Text, teil != 0 ? teil : stunden * 45});
        }
    }
    std::stable_sort(eintraege.begin(), eintraege.end(),
                     [](const AusfallEintrag& a, const AusfallEintrag& b) { return a.Datum < b.Datum; });
    return eintraege;
}

AusfallSumme AusfallSummeBilden(Programm& programm, const KlassenDaten& klasse,
                                const QList<AusfallEintrag>& eintraege, const QDate& von, const QDate& bis)
{
    AusfallSumme summe;
    for (const AusfallEintrag& eintrag : eintraege)
        summe.Ausgefallen += eintrag.Minuten;
    if (!von.isValid() || !bis.isValid())
        return summe;

    // The school's free days of the period, read once.
    const QList<Unterrichtsausfall> frei = SchulweiteEvents(programm.db, von, bis);
    for (QDate tag = von; tag <= bis; tag = tag.addDays(1)) {
        const int stunden = klasse.WochenStunden[WochentagNummer(tag)];
        if (stunden <= 0)
            continue;
        // Days without lessons were skipped above, so a holiday counts as free only where the
        // class would have been taught. It adds nothing to the planned time.
        if (Schulfrei(frei, tag) || FeiertagsWertung(programm, tag) != 0)
            ++summe.FreieTage;
        else
            summe.Geplant += stunden * 45;
    }
    return summe;
}
