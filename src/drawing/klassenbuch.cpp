/*
 * Loads one class's register and draws it as a grid of square cells, then maps points of that grid
 * back to rows and columns. datenLaden has to run before the first page, since it fetches the
 * lists and picks the start date. SeiteZeichnen works out the cell size, the day columns and their
 * header cells and keeps them in members. Trefferpunkt and PositionInZeile read that state, so
 * their answers fit the page drawn last. The navigation methods change StartDatum and StartZeile,
 * which take effect with the next drawing.
 */
#include "drawing/klassenbuch.h"

#include "basis/uhr.h"
#include "domain/feiertage.h"
#include "domain/programm.h"
#include "drawing/jahresraster.h"
#include "drawing/zeichenflaeche.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr double Pixel = Zeichenflaeche::TwipsProPixel;

const QString Fusszeile = u"Datum:                        Unterschrift des Klassenlehrers:"_s;
const QString NamensKopf = u"Name, Vorname"_s;

// Prints a text centred in a box.
void Zentriert(Zeichenflaeche& flaeche, const QString& text, double links, double oben, double breite,
               double hoehe)
{
    // A text larger than the box gets a negative offset and sticks out equally on both sides.
    flaeche.CurrentX = links + (breite - flaeche.TextWidth(text)) / 2;
    flaeche.CurrentY = oben + (hoehe - flaeche.TextHeight(text)) / 2;
    flaeche.Print(text);
}

// German format, so 1.5 becomes "1,5".
QString Betrag(double anzahl)
{
    return QLocale(QLocale::German, QLocale::Germany).toString(anzahl);
}

} // namespace

Klassenbuch::Klassenbuch(Programm& programm, int klassenID) : m_programm(programm), m_klassenID(klassenID) {}

void Klassenbuch::datenLaden()
{
    EventsLaden();
    m_gruende = FehlGruendeLaden(m_programm.db);
    // Has to come before the next step, which builds the day pattern from the class data loaded
    // here.
    SchuelerLaden();
    m_klassenTag = KlassenTag(m_klassenTag.daten());
    const KlassenDaten& klasse = m_klassenTag.daten();
    const QDate heute = m_programm.uhr.heute();
    if (heute < klasse.ErsterSchultag)
        StartDatum = klasse.ErsterSchultag;
    else if (heute > klasse.LetzterSchultag)
        StartDatum = klasse.LetzterSchultag.addDays(-15);
    else
        StartDatum = heute;
    Geaendert = false;
}

void Klassenbuch::EventsLaden()
{
    m_events = EventsDerKlasse(m_programm.db, m_klassenID, true);
}

void Klassenbuch::SchuelerLaden()
{
    m_klassenTag.datenErsetzen(KlassenDatenLaden(m_programm.db, m_klassenID, m_programm.uhr.heute()));
    m_schueler = BuchSchuelerLaden(m_programm.db, m_klassenID);
}

// Moves StartDatum by weekly teaching hours alone; holidays and events are not looked at here.
void Klassenbuch::Datumsnavigation(int knopf)
{
    const KlassenDaten& klasse = m_klassenTag.daten();
    const auto unterricht = [&](const QDate& tag) { return klasse.WochenStunden[WochentagNummer(tag)] > 0; };
    // Without a weekday that has hours, the loops below would never find a day to stop at.
    const bool wochenMitUnterricht =
        std::any_of(klasse.WochenStunden.begin(), klasse.WochenStunden.end(), [](int n) { return n > 0; });
    switch (knopf) {
    case 0:
        StartDatum = klasse.ErsterSchultag;
        break;
    case 1:
        if (StartDatum > klasse.ErsterSchultag && wochenMitUnterricht) {
            do
                StartDatum = StartDatum.addDays(-1);
            while (!unterricht(StartDatum));
        }
        break;
    case 2:
        if (StartDatum < klasse.LetzterSchultag && wochenMitUnterricht) {
            do
                StartDatum = StartDatum.addDays(1);
            while (!unterricht(StartDatum));
        }
        break;
    case 3: {
        if (!wochenMitUnterricht)
            break;
        // The last page ends with the last teaching days of the period.
        int uebrig = std::min(AnzahlTage, 5);
        // Starts one day late because the loop steps back before it tests, so the last school day
        // itself can count. With lessons on Monday and Tuesday, a last day on Wednesday and five
        // days to find, it counts Tuesday, Monday, Tuesday, Monday, Tuesday and stops two weeks
        // before the first Tuesday counted.
        QDate tag = klasse.LetzterSchultag.addDays(1);
        while (uebrig > 0) {
            tag = tag.addDays(-1);
            if (unterricht(tag))
                --uebrig;
        }
        StartDatum = tag;
        break;
    }
    default:
        break;
    }
}

void Klassenbuch::Namensnavigation(int knopf)
{
    const int anzahl = int(m_schueler.size());
    switch (knopf) {
    case 0:
        // An empty class still gives 1, since StartZeile counts from 1 and the drawing loops
        // subtract 1 from it.
        StartZeile = std::max(anzahl, 1);
        break;
    case 1:
        if (StartZeile < anzahl)
            ++StartZeile;
        break;
    case 2:
        if (StartZeile > 1)
            --StartZeile;
        break;
    case 3:
        StartZeile = 1;
        break;
    default:
        break;
    }
}

// Reorders the list in memory and sets Geaendert; nothing is stored here. Loading the students
// again replaces the list and with it the new order.
bool Klassenbuch::NachOben(int position)
{
    if (position <= 1 || position > m_schueler.size())
        return false;
    // Position 3 is index 2, so it trades places with index 1.
    m_schueler.swapItemsAt(position - 1, position - 2);
    Geaendert = true;
    return true;
}

bool Klassenbuch::NachUnten(int position)
{
    if (position < 1 || position >= m_schueler.size())
        return false;
    m_schueler.swapItemsAt(position - 1, position);
    Geaendert = true;
    return true;
}

// The first character of the trimmed KZ. An unknown ID or a blank KZ gives an empty text, for
// which FehlzeitZeichnen prints nothing.
QString Klassenbuch::Kennbuchstabe(int fehlGrundID) const
{
    for (const FehlGrund& grund : m_gruende) {
        if (grund.ID == fehlGrundID)
            return grund.KZ.trimmed().left(1);
    }
    return {};
}

// Returns the first event in list order whose period includes the day, both ends counted, or null.
// The pointer leads into m_events and must not be kept across EventsLaden.
const Unterrichtsausfall* Klassenbuch::ErstesEvent(const QDate& tag, bool* schulweit) const
{
    const Unterrichtsausfall* erstes = nullptr;
    *schulweit = false;
    for (const Unterrichtsausfall& event : m_events) {
        if (event.DatumVon > tag || event.DatumBis < tag)
            continue;
        if (!erstes)
            erstes = &event;
        // The search goes on after the first match, because a later event with KlassenID 0 also
        // marks the day as school-wide.
        if (event.KlassenID == 0)
            *schulweit = true;
    }
    return erstes;
}

// Draws from back to front: red fills, membership squares, absences and header texts, then grid
// and names. A fill placed later would cover what is already there. The caller's seite is changed
// too: it gets a new bottom margin, row height and name column.
void Klassenbuch::SeiteZeichnen(Zeichenflaeche& flaeche, Seite& seite)
{
    const double f = seite.Massstab;
    // Set before the cell size is worked out, which subtracts this margin from the page height.
    seite.UntererRand = 2000 * f;
    const bool fett = flaeche.FontBold();
    flaeche.setFontBold(true);
    flaeche.CurrentX = seite.LinkerRand;
    flaeche.CurrentY = seite.SeitenHoehe - seite.UntererRand + seite.UntererRand / 3;
    flaeche.Print(Fusszeile);
    flaeche.setFontBold(fett);

    ZellenGroesseBestimmen(flaeche, seite);
    // Copied after the cell size is known, so that the copy holds the new name column and bottom
    // margin that Trefferpunkt needs. FehlzeitZeichnen also takes its scale from it.
    m_seite = seite;
    const double z = m_zelle;
    flaeche.setFontSize(12 * f);
    flaeche.CurrentX = seite.LinkerRand;
    flaeche.CurrentY = seite.ObererRand / 2;
    flaeche.Print(u"Klasse: "_s + m_klassenTag.daten().Name);
    flaeche.CurrentX = seite.LinkerRand + 4 * Pixel;
    flaeche.CurrentY = seite.ObererRand + (z - flaeche.TextHeight(NamensKopf)) / 2;
    flaeche.Print(NamensKopf);

    m_spaltenDatum.clear();
    m_koepfe.clear();
    QDate tag = m_klassenTag.NaechsterUnterrichtstag(StartDatum);
    // An invalid date ends the columns early, so there can be fewer than AnzahlTage.
    // m_spaltenDatum and m_koepfe grow together and share their index.
    for (int c = 1; c <= AnzahlTage && tag.isValid(); ++c) {
        const double x = seite.LinkerRand + seite.NamensSpalte + (c - 1) * z;
        m_spaltenDatum.append(tag);
        m_koepfe.append(SpalteZeichnen(flaeche, seite, tag, x));
        tag = m_klassenTag.NaechsterUnterrichtstag(tag.addDays(1));
    }
    MitgliedschaftZeichnen(flaeche, seite);
    for (int c = 0; c < m_spaltenDatum.size(); ++c) {
        const double x = seite.LinkerRand + seite.NamensSpalte + c * z;
        // Row r shows list index StartZeile + r - 2: with StartZeile 3, row 1 shows index 2. The
        // other row loops count the same way.
        for (int r = 1; StartZeile - 1 + r - 1 < m_schueler.size(); ++r) {
            const BuchSchueler& schueler = m_schueler.at(StartZeile - 1 + r - 1);
            const auto fehlzeit = schueler.Fehlzeiten.constFind(m_spaltenDatum.at(c));
            if (fehlzeit != schueler.Fehlzeiten.constEnd())
                FehlzeitZeichnen(flaeche, *fehlzeit, x, seite.ObererRand + r * z);
        }
        KopfTextZeichnen(flaeche, m_spaltenDatum.at(c), x, seite.ObererRand);
    }
    RasterZeichnen(flaeche, seite);
    ZeilenZeichnen(flaeche, seite);
}

// Cells are square, so the tighter direction decides. With 11000 twips for 11 days and 12000 for
// 23 students plus the header, the width allows 1000 and the height 500, so a cell is 500. The
// whole class counts for the height, whatever StartZeile is.
void Klassenbuch::ZellenGroesseBestimmen(Zeichenflaeche& flaeche, Seite& seite)
{
    double breiteste = flaeche.TextWidth(NamensKopf);
    for (const BuchSchueler& schueler : m_schueler)
        breiteste = std::max(breiteste, flaeche.TextWidth(schueler.Text));
    seite.NamensSpalte = breiteste + 6 * Pixel;
    const int spalten = std::max(AnzahlTage, 1);
    const double nachBreite =
        (seite.SeitenBreite - seite.RechterRand - seite.LinkerRand - seite.NamensSpalte) / spalten;
    const double nachHoehe =
        (seite.SeitenHoehe - seite.ObererRand - seite.UntererRand) / double(m_schueler.size() + 1);
    // The lower limit keeps the cell positive when the margins leave no room; RasterZeichnen steps
    // by it and Trefferpunkt divides by it.
    m_zelle = std::max(std::min(nachBreite, nachHoehe), 1.0);
    seite.ZeilenHoehe = m_zelle;
}

// Picks the first case that applies: holiday, event, then a day outside the class period. A normal
// day keeps the letter D, no tooltip and no fill.
TagesKopf Klassenbuch::SpalteZeichnen(Zeichenflaeche& flaeche, const Seite& seite, const QDate& tag, double x)
{
    const double z = m_zelle;
    const double unten = seite.SeitenHoehe - seite.UntererRand;
    const QString datum = tag.toString(u"dd.MM.yyyy"_s);
    TagesKopf kopf{tag, u"D:"_s + datum, {}, QRectF(x, seite.ObererRand, z, z)};
    const auto ganzeSpalte = [&] {
        flaeche.Fuellen(x, seite.ObererRand, x + z, unten, Rot);
        // The header's area grows with the fill, so it covers the whole column and not just the
        // top cell.
        kopf.Bereich.setBottom(unten);
    };
    bool schulweit = false;
    if (FeiertagsWertung(m_programm, tag) != 0) {
        ganzeSpalte();
        kopf.Tooltip = FeiertagsName(m_programm, tag);
        kopf.Tag = u"F:"_s + datum;
    } else if (const Unterrichtsausfall* event = ErstesEvent(tag, &schulweit)) {
        // An event with a start or end amount colours the header cell alone and leaves the student
        // rows free; without amounts the whole column turns red.
        if (event->AnfAnzahl != 0 || event->EndAnzahl > 0) {
            flaeche.Fuellen(x, seite.ObererRand, x + z, seite.ObererRand + z, Rot);
            kopf.Tag = u"H:"_s + datum;
        } else {
            ganzeSpalte();
            kopf.Tag = u"V:"_s + datum;
        }
        // Replaces H or V by G but leaves the fill as chosen above. The tooltip still names the
        // first event, which need not be the school-wide one.
        if (schulweit)
            kopf.Tag = u"G:"_s + datum;
        kopf.Tooltip = event->Name;
    } else if (!m_klassenTag.imZeitraum(tag)) {
        ganzeSpalte();
        kopf.Tooltip = u"Ausserhalb des Zeitraums"_s;
        kopf.Tag = u"A:"_s + datum;
    }
    return kopf;
}

void Klassenbuch::KopfTextZeichnen(Zeichenflaeche& flaeche, const QDate& tag, double x, double y)
{
    const double z = m_zelle;
    const double groesse = flaeche.FontSize();
    const bool fett = flaeche.FontBold();
    flaeche.setFontBold(false);
    const QString datum = tag.toString(u"dd.MM."_s);
    // Goes down one point at a time until the date is narrower than the cell. The size check ends
    // the loop for tiny cells. The weekday line below uses the reduced size as well.
    while (flaeche.TextWidth(datum) >= z && flaeche.FontSize() >= 2)
        flaeche.setFontSize(flaeche.FontSize() - 1);
    Zentriert(flaeche, datum, x, y, z, z / 2);
    Zentriert(flaeche,
              WochentagKurz(WochentagNummer(tag)) + u' ' + QString::number(m_klassenTag.MusterEintrag(tag)),
              x, y + z / 2, z, z / 2);
    flaeche.setFontSize(groesse);
    flaeche.setFontBold(fett);
}

// Marks one absence in the cell whose top left corner is x, y. Reason letters go into the left
// half, upper for Anf and lower for End, and amounts into the right half. A full absence gets a
// vertical stroke; amounts add a horizontal one, making a cross.
void Klassenbuch::FehlzeitZeichnen(Zeichenflaeche& flaeche, const Fehlzeit& fehlzeit, double x, double y)
{
    const double z = m_zelle;
    const double m = 3 * Pixel;
    const double breite = flaeche.DrawWidth;
    flaeche.DrawWidth = 2;
    flaeche.setFontSize(8 * m_seite.Massstab);
    const auto senkrecht = [&] { flaeche.Line(x + z / 2, y + m, x + z / 2, y + z - 2 * m, Qt::black); };
    const auto buchstabe = [&](int grund, double oben) {
        const QString kz = Kennbuchstabe(grund);
        if (kz.isEmpty())
            return;
        // Measured with a fixed "E", so different letters start at the same left edge.
        const double b = flaeche.TextWidth(u"E"_s);
        const double h = flaeche.TextHeight(u"E"_s);
        flaeche.CurrentX = x + (z / 2 - b) / 2;
        flaeche.CurrentY = oben + (z / 2 - h) / 2;
        flaeche.Print(kz);
    };
    if (fehlzeit.Gefehlt) {
        senkrecht();
        if (fehlzeit.Anf.Entschuldigt)
            buchstabe(fehlzeit.Anf.FehlGrundID, y);
        if (fehlzeit.End.Entschuldigt)
            buchstabe(fehlzeit.End.FehlGrundID, y + z / 2);
    }
    if (fehlzeit.Anf.Anzahl + fehlzeit.End.Anzahl > 0) {
        senkrecht();
        flaeche.Line(x + m, y + z / 2, x + z - 2 * m, y + z / 2, Qt::black);
        if (fehlzeit.Anf.Entschuldigt && fehlzeit.Anf.Anzahl > 0)
            buchstabe(fehlzeit.Anf.FehlGrundID, y);
        if (fehlzeit.End.Entschuldigt && fehlzeit.End.Anzahl > 0)
            buchstabe(fehlzeit.End.FehlGrundID, y + z / 2);
        BetraegeZeichnen(flaeche, fehlzeit, x, y);
    }
    // Back to the size SeiteZeichnen set, because BetraegeZeichnen may have reduced it further;
    // the header texts and names that follow rely on it.
    flaeche.setFontSize(12 * m_seite.Massstab);
    flaeche.DrawWidth = breite;
}

// Splits the right half into four bands: amount and unit for Anf, then amount and unit for End. In
// a cell of 400 a band is 200 wide and 100 high, and the third starts 200 below the top. The font
// stays reduced on return and the caller resets it.
void Klassenbuch::BetraegeZeichnen(Zeichenflaeche& flaeche, const Fehlzeit& fehlzeit, double x, double y)
{
    const double z = m_zelle;
    while ((flaeche.TextHeight(u"hMin"_s) > z / 4 || flaeche.TextWidth(u"hmin"_s) > z / 2) &&
           flaeche.FontSize() >= 3)
        flaeche.setFontSize(flaeche.FontSize() - 1);
    const auto band = [&](const QString& text, int nummer) {
        Zentriert(flaeche, text, x + z / 2, y + (nummer - 1) * z / 4, z / 2, z / 4);
    };
    if (fehlzeit.Anf.Anzahl > 0) {
        band(Betrag(fehlzeit.Anf.Anzahl), 1);
        band(fehlzeit.Anf.Std ? u"h"_s : u"min"_s, 2);
    }
    if (fehlzeit.End.Anzahl > 0) {
        band(Betrag(fehlzeit.End.Anzahl), 3);
        band(fehlzeit.End.Std ? u"h"_s : u"min"_s, 4);
    }
}

// Draws the outer frame, name column and header line thicker than the inner lines.
void Klassenbuch::RasterZeichnen(Zeichenflaeche& flaeche, const Seite& seite)
{
    const double z = m_zelle;
    const double links = seite.LinkerRand;
    const double oben = seite.ObererRand;
    const double rechts = seite.SeitenBreite - seite.RechterRand;
    const double unten = seite.SeitenHoehe - seite.UntererRand;
    const double namen = links + seite.NamensSpalte;
    const double breite = flaeche.DrawWidth;
    flaeche.DrawWidth = 3;
    flaeche.Rechteck(links, oben, rechts, unten, Qt::black);
    flaeche.DrawWidth = 2;
    flaeche.Line(namen, oben, namen, unten, Qt::black);
    flaeche.Line(links, oben + z, rechts, oben + z, Qt::black);
    flaeche.DrawWidth = 1;
    // Begins at the second row because the header line is already there. The half twip keeps
    // rounding from putting another line on the bottom frame. Lines run on below the last student.
    for (double y = oben + 2 * z; y < unten - 0.5; y += z)
        flaeche.Line(links, y, rechts, y, Qt::black);
    for (int k = 1; k < AnzahlTage; ++k)
        flaeche.Line(namen + k * z, oben, namen + k * z, unten, Qt::black);
    flaeche.DrawWidth = breite;
}

void Klassenbuch::ZeilenZeichnen(Zeichenflaeche& flaeche, const Seite& seite)
{
    const double z = m_zelle;
    for (int r = 1; StartZeile - 1 + r - 1 < m_schueler.size(); ++r) {
        const QString& text = m_schueler.at(StartZeile - 1 + r - 1).Text;
        flaeche.CurrentX = seite.LinkerRand + 4 * Pixel;
        flaeche.CurrentY = seite.ObererRand + r * z + (z - flaeche.TextHeight(text)) / 2;
        flaeche.Print(text);
    }
}

// Puts a red square into cells whose day lies before a student's DatumVon or after the DatumBis.
// Both dates themselves count as membership, and an invalid date leaves that side open.
void Klassenbuch::MitgliedschaftZeichnen(Zeichenflaeche& flaeche, const Seite& seite)
{
    const double z = m_zelle;
    const double rand = 4 * Pixel;
    for (int r = 1; StartZeile - 1 + r - 1 < m_schueler.size(); ++r) {
        const BuchSchueler& schueler = m_schueler.at(StartZeile - 1 + r - 1);
        const double y = seite.ObererRand + r * z;
        for (int c = 0; c < m_spaltenDatum.size(); ++c) {
            const QDate& tag = m_spaltenDatum.at(c);
            const bool davor = schueler.DatumVon.isValid() && tag < schueler.DatumVon;
            const bool danach = schueler.DatumBis.isValid() && tag > schueler.DatumBis;
            if (!davor && !danach)
                continue;
            const double x = seite.LinkerRand + seite.NamensSpalte + c * z;
            flaeche.Fuellen(x + rand, y + rand, x + z - rand, y + z - rand, Rot);
        }
    }
}

// Before the first drawing m_zelle is 0, which gives no hit. With a cell of 500, a top margin of
// 1000 and names ending at 4000, the point (4600, 2300) gives row 2 and column 2. Row and column
// can lie beyond the last student or date, as the frame may be larger than the filled cells.
Klassenbuch::Treffer Klassenbuch::Trefferpunkt(const QPointF& punkt) const
{
    Treffer treffer;
    const Seite& s = m_seite;
    if (m_zelle <= 0 || punkt.x() < s.LinkerRand || punkt.x() > s.SeitenBreite - s.RechterRand ||
        punkt.y() < s.ObererRand || punkt.y() > s.SeitenHoehe - s.UntererRand)
        return treffer;
    treffer.imRahmen = true;
    treffer.zeile = int(std::floor((punkt.y() - s.ObererRand) / m_zelle));
    const double namen = s.LinkerRand + s.NamensSpalte;
    treffer.spalte = punkt.x() < namen ? 0 : int(std::floor((punkt.x() - namen) / m_zelle)) + 1;
    return treffer;
}

int Klassenbuch::PositionInZeile(int zeile) const
{
    // With StartZeile 4, row 2 is position 5.
    const int position = zeile + StartZeile - 1;
    return zeile > 0 && position <= m_schueler.size() ? position : 0;
}
