/*
 * Turns a list of absence entries into text lines and prints them page by page. AbschnittsZeilen
 * groups neighbouring entries of one key into sections and fills their placeholders.
 * AuflistungsZeilenProSeite measures how many lines fit under the header, and AuflistungZeichnen
 * takes such a number as proSeite without checking again that the lines fit. Both get their
 * heights from Messen, so a change to a font or to the header's height reaches the page split and
 * the drawing together.
 */
#include "drawing/fehlzeitenauflistung.h"

#include "domain/unterrichtsausfall.h"
#include "drawing/berichtsstil.h"
#include "drawing/seite.h"
#include "drawing/seitenteilung.h"
#include "drawing/zeichenflaeche.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Uses keys of PlatzhalterTabelle; a key renamed there has to be renamed here too, or it is
// printed as it stands.
const QString PlainerBlock = u"Datum: #Date #Min Minuten"_s;

QString Zahl(double wert)
{
    QLocale deutsch(QLocale::German);
    deutsch.setNumberOptions(QLocale::OmitGroupSeparator);
    return deutsch.toString(wert, 'g', 12);
}

// The texts still hold their placeholders. An empty Block prints no entry lines.
struct Abschnitt
{
    QString Oben;
    QString Block;
    QString Unten;
};

// The texts a run of entries is printed with: its reason's texts, or a plain heading when
// the reason has none or no longer exists.
Abschnitt AbschnittFuer(int schluessel, const QList<AbschnittsText>& texte)
{
    const auto zeile =
        std::find_if(texte.begin(), texte.end(), [&](const AbschnittsText& t) { return t.ID == schluessel; });
    // The search comes first, so key 0 gets its plain heading only when no text has the ID 0. An
    // unknown key 7 is headed "Fehlgrund 7".
    if (zeile == texte.end())
        return {schluessel == 0 ? u"Ohne Fehlgrund"_s : u"Fehlgrund "_s + QString::number(schluessel),
                PlainerBlock, QString()};
    const bool ohneTexte = std::all_of(zeile->Texte.begin(), zeile->Texte.end(),
                                       [](const QString& t) { return t.trimmed().isEmpty(); });
    // One filled text is enough to use all three as they are; only a reason whose texts are all
    // blank falls back to the plain block.
    if (ohneTexte)
        return {zeile->FehlGrund, PlainerBlock, QString()};
    return {zeile->Texte[0], zeile->Texte[1], zeile->Texte[2]};
}

// The order must match PlatzhalterTabelle, because key and value are paired by index alone; the
// last two belong to its empty slots. 180 minutes give 180 / 60 = 3 full hours and 180 / 45 = 4
// lessons before rounding.
std::array<QString, PlatzhalterAnzahl> Werte(const AuflistungsZeitraum& zeitraum, const QString& anzahl,
                                             double minuten, const QString& text, const QDate& tag)
{
    return {DruckDatum(zeitraum.Von),
            DruckDatum(zeitraum.Bis),
            anzahl,
            QString::number(RundenGerade(minuten / 60)),
            QString::number(RundenGerade(minuten / 45)),
            Zahl(minuten),
            text,
            DruckDatum(tag),
            QString(),
            QString()};
}

// The placeholders' values for a whole section.
std::array<QString, PlatzhalterAnzahl> AbschnittsWerte(const AuflistungsZeitraum& zeitraum,
                                                       QList<AuflistungsEintrag>::const_iterator von,
                                                       QList<AuflistungsEintrag>::const_iterator bis)
{
    double minuten = 0;
    for (auto i = von; i != bis; ++i)
        minuten += i->Minuten();
    // In top and bottom lines #Anz is the number of entries, #Text is empty and #Date is the day
    // in Heute; entry lines carry their own text and date.
    return Werte(zeitraum, QString::number(bis - von), minuten, QString(), zeitraum.Heute);
}

// kopfZeile and zeile are heights, but abschnitteOben is the y position of the first section line
// on the page.
struct Masse
{
    double kopfZeile = 0;
    double zeile = 0;
    double abschnitteOben = 0;
};

void KopfSchrift(Zeichenflaeche& flaeche, const Seite& seite)
{
    flaeche.setFontSize(12 * seite.Massstab);
    flaeche.setFontBold(true);
}

// Bold depends on the scaled size: 10 points stay regular at scale 1, 15 points at scale 1.5 turn
// bold. Measuring and drawing both set the font here, so line heights agree.
void AbschnittsSchrift(Zeichenflaeche& flaeche, const Seite& seite)
{
    const double punkte = 10 * seite.Massstab;
    flaeche.setFontSize(punkte);
    flaeche.setFontBold(punkte > 12);
}

// Leaves the surface in the section font, so callers set their own font before they draw. The
// header takes four line heights: its three lines and a blank one.
Masse Messen(Zeichenflaeche& flaeche, const Seite& seite, bool mitKopf)
{
    Masse masse;
    KopfSchrift(flaeche, seite);
    masse.kopfZeile = flaeche.TextHeight(u"Betrieb"_s);
    AbschnittsSchrift(flaeche, seite);
    masse.zeile = flaeche.TextHeight();
    // Without a header the sections start at the top margin.
    masse.abschnitteOben = seite.ObererRand + (mitKopf ? 4 * masse.kopfZeile : 0);
    return masse;
}

void ZeileDrucken(Zeichenflaeche& flaeche, double x, double y, const QString& text)
{
    flaeche.CurrentX = x;
    flaeche.CurrentY = y;
    flaeche.Print(text);
}

// Needs a.Kopf to be set, as it is read without a check. Leaves the header font on the surface.
void KopfZeichnen(Zeichenflaeche& flaeche, const Seite& seite, const Auflistung& a, double kopfZeile)
{
    flaeche.setFontSize(10 * seite.Massstab);
    flaeche.setFontBold(false);
    const QString gedruckt = u"Gedruckt am: "_s + a.Gedruckt.toString(u"dd.MM.yyyy hh:mm"_s);
    // The print time is right-aligned by its measured width, so its font has to be set before
    // this.
    ZeileDrucken(flaeche, seite.SeitenBreite - seite.RechterRand - flaeche.TextWidth(gedruckt),
                 seite.ObererRand, gedruckt);
    KopfSchrift(flaeche, seite);
    const QStringList zeilen = {
        u"Fehlzeitenauflistung "_s + DruckDatum(a.Zeitraum.Von) + u" - "_s + DruckDatum(a.Zeitraum.Bis),
        u"Name: "_s + a.Kopf->Name,
        u"Betrieb: "_s + a.Kopf->Betrieb + u"   "_s + u"Tel: "_s + a.Kopf->Telefon,
    };
    for (int i = 0; i < zeilen.size(); ++i)
        ZeileDrucken(flaeche, seite.LinkerRand, seite.ObererRand + i * kopfZeile, zeilen.at(i));
}

} // namespace

const std::array<Platzhalter, PlatzhalterAnzahl>& PlatzhalterTabelle()
{
    static const std::array<Platzhalter, PlatzhalterAnzahl> tabelle = {{
        {u"VonDate"_s, u"Auswertedatum Start"_s},
        {u"BisDate"_s, u"Auswertedatum Ende"_s},
        {u"Anz"_s, u"Anzahl"_s},
        {u"STD60"_s, u"Volle Stunden"_s},
        {u"STD45"_s, u"Unterrichtsstunden"_s},
        {u"Min"_s, u"Minuten"_s},
        {u"Text"_s, u"Text des Lehrers"_s},
        {u"Date"_s, u"Datum der Fehlzeit"_s},
        {},
        {},
    }};
    return tabelle;
}

QString PlatzhalterZeile(const Platzhalter& platzhalter)
{
    return u"#"_s + platzhalter.Schluessel + u"  --->  "_s + platzhalter.Beschreibung;
}

// A key is found even inside a longer word: with the value 3, "#Anzahl" becomes "3ahl". Later
// slots also search the values already put in, so a #Date within a teacher's text is replaced too.
QString PlatzhalterErsetzen(QString text, const std::array<QString, PlatzhalterAnzahl>& werte)
{
    const auto& tabelle = PlatzhalterTabelle();
    for (int i = 0; i < PlatzhalterAnzahl; ++i) {
        // Without this check an empty slot would match each bare "#" and delete it from the text.
        if (!tabelle[i].Schluessel.isEmpty())
            text.replace(u'#' + tabelle[i].Schluessel, werte[i], Qt::CaseInsensitive);
    }
    return text;
}

// Only neighbours are grouped, so the entries must come ordered by key: the keys 2, 2, 5, 2 would
// give three sections.
QStringList AbschnittsZeilen(const QList<AuflistungsEintrag>& eintraege, const QList<AbschnittsText>& texte,
                             const AuflistungsZeitraum& zeitraum)
{
    QStringList zeilen;
    for (auto lauf = eintraege.cbegin(); lauf != eintraege.cend();) {
        // The entry at lauf matches its own key, so ende lies at least one further and the outer
        // loop moves on.
        const auto ende = std::find_if(lauf, eintraege.cend(), [&](const AuflistungsEintrag& e) {
            return e.Schluessel != lauf->Schluessel;
        });
        const Abschnitt abschnitt = AbschnittFuer(lauf->Schluessel, texte);
        const auto summe = AbschnittsWerte(zeitraum, lauf, ende);
        if (!abschnitt.Oben.isEmpty())
            zeilen << PlatzhalterErsetzen(abschnitt.Oben, summe);
        for (auto e = lauf; e != ende && !abschnitt.Block.isEmpty(); ++e)
            zeilen << PlatzhalterErsetzen(abschnitt.Block,
                                          Werte(zeitraum, u"1"_s, e->Minuten(), e->Text, e->Datum));
        if (!abschnitt.Unten.trimmed().isEmpty())
            zeilen << PlatzhalterErsetzen(abschnitt.Unten, summe);
        // Sections are set apart by an empty line.
        if (ende != eintraege.cend())
            zeilen << QString();
        lauf = ende;
    }
    return zeilen;
}

int AuflistungsZeilenProSeite(const Auflistung& auflistung, const Seite& seite)
{
    // A recording surface only measures here; nothing is drawn.
    AufzeichnendeFlaeche messung;
    const Masse masse = Messen(messung, seite, auflistung.Kopf.has_value());
    const double platz = seite.SeitenHoehe - seite.UntererRand - masse.abschnitteOben;
    // A part line does not count: room for 41.7 lines gives 41. At least one line is kept even
    // when the header leaves no room.
    return std::max(1, int(std::floor(platz / masse.zeile)));
}

int AuflistungsSeitenAnzahl(const Auflistung& auflistung, const Seite& unskaliert)
{
    return Seitenteilung{int(auflistung.Zeilen.size()), AuflistungsZeilenProSeite(auflistung, unskaliert)}
        .SeitenAnzahl();
}

// Positions follow the scale of this page, while the split comes from proSeite and stays the same
// in each zoom. The surface is left in the section font.
void AuflistungZeichnen(Zeichenflaeche& flaeche, const Seite& seite, const Auflistung& auflistung, int nummer,
                        int proSeite)
{
    const Masse masse = Messen(flaeche, seite, auflistung.Kopf.has_value());
    const Seitenteilung teilung{int(auflistung.Zeilen.size()), proSeite};
    if (auflistung.Kopf)
        KopfZeichnen(flaeche, seite, auflistung, masse.kopfZeile);
    // The header has left its bold font behind; the page number is printed in regular type.
    flaeche.setFontSize(10 * seite.Massstab);
    flaeche.setFontBold(false);
    SeitenangabeZeichnen(flaeche, seite, nummer, teilung.SeitenAnzahl());

    AbschnittsSchrift(flaeche, seite);
    const int erste = teilung.ErsteZeile(nummer);
    for (int i = 0; i < teilung.ZeilenAufSeite(nummer); ++i) {
        const QString& zeile = auflistung.Zeilen.at(erste + i);
        // The position comes from i, so a skipped empty line still leaves its gap.
        if (!zeile.isEmpty())
            ZeileDrucken(flaeche, seite.LinkerRand, masse.abschnitteOben + i * masse.zeile, zeile);
    }
}
