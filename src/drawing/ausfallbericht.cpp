/*
 * Builds the report on cancelled lessons for one class and draws it page by page. datenLaden has
 * to run first, because berechnen reads the entries and the summary through the class day pattern
 * it stores; the drawing methods then use only these stored results and the period. SeitenAnzahl
 * and SeiteZeichnen both derive the page split from Planen, so the count and the drawn pages
 * agree. Rows are counted from 0 at the top margin: the title is row 0, the heading row 1, and the
 * entries start at row 2.
 */
#include "drawing/ausfallbericht.h"

#include "basis/uhr.h"
#include "domain/programm.h"
#include "drawing/berichtsstil.h"
#include "drawing/seite.h"
#include "drawing/seitenteilung.h"
#include "drawing/texteinpassen.h"
#include "drawing/zeichenflaeche.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr double Zeile = 300; // row height at scale 1
const QString Uebersicht = u"Einzelübersicht"_s;
const QStringList Wochentagsnamen = {u"Montag"_s,     u"Dienstag"_s, u"Mittwoch"_s,
                                     u"Donnerstag"_s, u"Freitag"_s,  u"Samstag"_s};

// Where the two columns of a row start and how wide they are.
struct Spalten
{
    double links;
    double breite;
    double oben;
    double zeile;
    double abstand;
};

// The printable width is divided into fifths: the left column gets one and the right column the
// remaining four.
Spalten SpaltenAus(const Seite& seite)
{
    const double breite = (seite.SeitenBreite - seite.LinkerRand - seite.RechterRand) / 5;
    return {seite.LinkerRand, breite, seite.ObererRand, Zeile * seite.Massstab,
            ZellenAbstand * seite.Massstab};
}

void Schreiben(Zeichenflaeche& flaeche, const Spalten& s, int zeile, double x, const QString& text)
{
    flaeche.CurrentX = x + s.abstand;
    // Half of the height left over goes above the text, which centres it in its row.
    flaeche.CurrentY = s.oben + zeile * s.zeile + (s.zeile - flaeche.TextHeight(text)) / 2;
    flaeche.Print(text);
}

// A row below the title: each text fitted into its column.
void ZeileSchreiben(Zeichenflaeche& flaeche, const Spalten& s, int zeile, const QString& links,
                    const QString& rechts)
{
    if (!links.isEmpty())
        Schreiben(flaeche, s, zeile, s.links, TextEinpassen(flaeche, links, s.breite));
    if (!rechts.isEmpty())
        Schreiben(flaeche, s, zeile, s.links + s.breite, TextEinpassen(flaeche, rechts, 4 * s.breite));
}

void RasterZeichnen(Zeichenflaeche& flaeche, const Seite& seite, const Spalten& s)
{
    const double rechts = seite.SeitenBreite - seite.RechterRand;
    const double unten = seite.SeitenHoehe - seite.UntererRand;
    // The band behind title and heading is filled before the lines are drawn, so that it does not
    // cover them.
    flaeche.Fuellen(s.links, s.oben, rechts, s.oben + 2 * s.zeile, KopfbandFarbe);
    // Stops a third of a row above the lower edge, so that no row line falls right beside the
    // frame.
    for (double y = s.oben; y <= unten - 100 * seite.Massstab; y += s.zeile)
        flaeche.Line(s.links, y, rechts, y);
    // The column line begins below row 0, because the title runs across both columns.
    flaeche.Line(s.links + s.breite, s.oben + s.zeile, s.links + s.breite, unten);
    flaeche.Rechteck(s.links, s.oben, rechts, unten);
}

} // namespace

QString Zehntel(double wert)
{
    // With a decimal comma, 1234.56 becomes "1234,6".
    QLocale ort;
    ort.setNumberOptions(QLocale::OmitGroupSeparator);
    return ort.toString(wert, 'f', 1);
}

// The entries go over as many pages as they need; the summary stays in one piece after the
// last entry, on a page of its own when the last entries leave no room for it.
struct Ausfallbericht::Seitenplan
{
    Seitenteilung eintraege;
    // Includes the empty row in front of the summary.
    int summenZeilen = 0;
    int seiten = 1;

    int EintraegeAuf(int seite) const
    {
        // A page after the last entry page holds the summary alone and therefore has no entries.
        return seite <= eintraege.SeitenAnzahl() ? eintraege.ZeilenAufSeite(seite) : 0;
    }
};

Ausfallbericht::Ausfallbericht(Programm& programm, int klassenID)
    : m_programm(programm), m_klassenID(klassenID)
{
}

void Ausfallbericht::datenLaden()
{
    m_klassenTag = KlassenTag(KlassenDatenLaden(m_programm.db, m_klassenID, m_programm.uhr.heute()));
}

// Must be called again after the period or the class data change, since the pages are drawn from
// the lists stored here. The summary is formed from the entries just read.
void Ausfallbericht::berechnen()
{
    const QDate von = m_programm.werte.ZeitraumVon;
    const QDate bis = m_programm.werte.ZeitraumBis;
    m_eintraege = AusfallEintraegeLesen(m_programm.db, m_klassenTag, von, bis);
    m_summe = AusfallSummeBilden(m_programm, m_klassenTag.daten(), m_eintraege, von, bis);
}

QString Ausfallbericht::Titel() const
{
    return u"Unterrichtsausfälle für die Klasse: "_s + m_klassenTag.daten().Name + u" vom "_s +
           DruckDatum(m_programm.werte.ZeitraumVon) + u" bis "_s + DruckDatum(m_programm.werte.ZeitraumBis);
}

QString Ausfallbericht::Wochentage() const
{
    QString text;
    const auto& wochenStunden = m_klassenTag.daten().WochenStunden;
    for (int i = 0; i < Wochentagsnamen.size(); ++i) {
        // The weekday hours are indexed from 2 for Montag to 7 for Samstag.
        const int stunden = wochenStunden[i + 2];
        if (stunden > 0)
            text += Wochentagsnamen.at(i) + u": "_s + QString::number(stunden) + u"; "_s;
    }
    return text;
}

QList<QStringList> Ausfallbericht::Zusammenfassung() const
{
    // Held as double so that the divisions below keep their fraction: 100 minutes are 2.2 lessons
    // of 45 minutes.
    const double geplant = m_summe.Geplant;
    const double gehalten = m_summe.Stattgefunden();
    const double aus = m_summe.Ausgefallen;
    QList<QStringList> zeilen = {
        {u"Wochentage"_s, Wochentage()},
        {u"Unterricht (Min)"_s, u"Stattgefunden "_s + QString::number(m_summe.Stattgefunden()) +
                                    u" Min von "_s + QString::number(m_summe.Geplant) +
                                    u" Min. Ausgefallen: "_s + QString::number(m_summe.Ausgefallen) +
                                    u" Min."_s},
        {u"Unterricht (Std)"_s, u"Stattgefunden "_s + Zehntel(gehalten / 45) + u" Std von "_s +
                                    Zehntel(geplant / 45) + u" Std. Ausgefallen: "_s + Zehntel(aus / 45) +
                                    u" Std."_s},
    };
    // Guards the division by the planned minutes. The summary therefore has three rows or five,
    // and Planen takes the number from here.
    if (m_summe.Geplant > 0) {
        zeilen.append({u"Unterricht (%)"_s, u"Stattgefunden "_s + Zehntel(gehalten / geplant * 100) +
                                                u" % von 100 %. Ausgefallen: "_s +
                                                Zehntel(aus / geplant * 100) + u" %."_s});
        zeilen.append({QString(), u"Generelle freie Tage, die in die Unterrichtszeit fallen: "_s +
                                      QString::number(m_summe.FreieTage)});
    }
    return zeilen;
}

Ausfallbericht::Seitenplan Ausfallbericht::Planen(const Seite& seite) const
{
    // Dividing by the scale gives the height at scale 1, so zooming does not move entries to
    // another page.
    const double rahmen = (seite.SeitenHoehe - seite.ObererRand - seite.UntererRand) / seite.Massstab;
    // The small addition saves a row when rounding errors leave the quotient just below a whole
    // number, such as 49.9999999 for 50.
    const int zeilen = int(std::floor(rahmen / Zeile + 1e-6));
    Seitenplan plan;
    // An empty row separates the entries from the summary.
    plan.summenZeilen = 1 + int(Zusammenfassung().size());
    // Two rows go to title and heading. On very low paper the count is raised to the height of the
    // summary, which could otherwise never fit on a page.
    const int frei = std::max(zeilen - 2, plan.summenZeilen);
    plan.eintraege = {int(m_eintraege.size()), frei};
    plan.seiten = plan.eintraege.SeitenAnzahl();
    // With 50 rows, 48 are free. A summary of five rows needs 6 with its empty row, so 42 entries
    // on the last page still leave room, while 43 put the summary on a page of its own.
    if (plan.EintraegeAuf(plan.seiten) + plan.summenZeilen > frei)
        ++plan.seiten;
    return plan;
}

int Ausfallbericht::SeitenAnzahl(const Seite& seite) const
{
    return Planen(seite).seiten;
}

void Ausfallbericht::SeiteZeichnen(Zeichenflaeche& flaeche, const Seite& seite, int nummer) const
{
    const Seitenplan plan = Planen(seite);
    nummer = std::clamp(nummer, 1, plan.seiten);
    const Spalten s = SpaltenAus(seite);
    // The grid comes first, because its filled band would otherwise cover the title and the
    // heading.
    RasterZeichnen(flaeche, seite, s);

    Schreiben(flaeche, s, 0, s.links, Titel());
    ZeileSchreiben(flaeche, s, 1, Uebersicht, QString());
    const int anzahl = plan.EintraegeAuf(nummer);
    // The 0 for a page with only the summary is never used, since anzahl is 0 there as well.
    const int erste = nummer <= plan.eintraege.SeitenAnzahl() ? plan.eintraege.ErsteZeile(nummer) : 0;
    const QLocale ort;
    for (int i = 0; i < anzahl; ++i) {
        const AusfallEintrag& eintrag = m_eintraege.at(erste + i);
        ZeileSchreiben(flaeche, s, i + 2,
                       ort.toString(eintrag.Datum, QLocale::ShortFormat) + u" / "_s +
                           QString::number(eintrag.Minuten),
                       eintrag.Name + u" / "_s + eintrag.Text);
    }
    if (nummer == plan.seiten) {
        // The entries end at row anzahl + 1 and row anzahl + 2 stays empty. With 42 entries and
        // five summary rows these fill rows 45 to 49, the last of 50.
        int zeile = anzahl + 3;
        for (const QStringList& summe : Zusammenfassung())
            ZeileSchreiben(flaeche, s, zeile++, summe.at(0), summe.at(1));
    }
    SeitenangabeZeichnen(flaeche, seite, nummer, plan.seiten);
}
