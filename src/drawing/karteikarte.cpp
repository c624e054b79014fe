/*
 * Draws one student's index card with Zeilen, a helper that keeps a fixed left edge and a running
 * height, so successive lines move down by the gaps passed to them. KarteikarteZeichnen sets the
 * scaled font first, because the line gaps come from the measured text height. It then draws the
 * picture and the personal block. The height that block ends at decides where the company block
 * starts in portrait.
 */
#include "drawing/karteikarte.h"

#include "drawing/berichtsstil.h"
#include "drawing/zeichenflaeche.h"

using namespace Qt::StringLiterals;

namespace {

// Lines below each other from a start point; the gaps are given before each line.
class Zeilen
{
public:
    Zeilen(Zeichenflaeche& flaeche, double x, double y) : m_flaeche(flaeche), m_x(x), m_y(y) {}

    // Sets the position absolutely, so where the previous Print left the cursor does not matter. A
    // gap of 0 stays on the same line.
    void zeile(double abstand, const QString& text, double einzug = 0)
    {
        m_y += abstand;
        m_flaeche.CurrentX = m_x + einzug;
        m_flaeche.CurrentY = m_y;
        m_flaeche.Print(text);
    }
    // "Adresse:" with the street on the same line, then postcode and town below it.
    void adresse(double abstand, double s, const QString& strasse, const QString& plz, const QString& ort)
    {
        // The trailing blank is measured too, which sets the street off from the colon and aligns
        // the town beneath it.
        const double einzug = m_flaeche.TextWidth(u"Adresse: "_s);
        zeile(abstand, u"Adresse:"_s);
        zeile(0, strasse, einzug);
        zeile(s, plz + u"   "_s + ort, einzug);
    }
    double y() const { return m_y; }

private:
    Zeichenflaeche& m_flaeche;
    double m_x;
    double m_y;
};

} // namespace

void KarteikarteZeichnen(Zeichenflaeche& flaeche, const Seite& seite, const KarteikartenDaten& daten,
                         const std::optional<KarteikartenBetrieb>& betrieb)
{
    // Returns before the font changes, so there is nothing to restore.
    if (daten.SchuelerID == 0)
        return;
    const double f = seite.Massstab;
    const double groesse = flaeche.FontSize();
    flaeche.setFontSize(seite.Grundschrift * f);
    const double t = flaeche.TextHeight(u"XXX"_s);
    // With a text height of 240, s is 360 within a group and d is 480 between groups.
    const double s = 1.5 * t;
    const double d = 2 * t;
    const bool quer = seite.SeitenBreite > seite.SeitenHoehe;

    const double bildLinks = quer ? seite.SeitenBreite / 2 : 2 * seite.SeitenBreite / 3;
    flaeche.Bild(
        QRectF(bildLinks, seite.ObererRand, daten.BildGroesse.width() * f, daten.BildGroesse.height() * f),
        daten.Bild);

    Zeilen person(flaeche, seite.LinkerRand, seite.ObererRand);
    person.zeile(0, daten.Vorname + u' ' + daten.Name);
    person.zeile(d, u"Klasse: "_s + daten.Klasse);
    person.zeile(s, u"Betrieb: "_s + daten.Betrieb);
    person.zeile(s, u"Beruf: "_s + daten.Beruf);
    person.zeile(d, u"Geburtstag: "_s + daten.Geburtstag);
    person.zeile(d, u"In der Schule"_s);
    person.zeile(s, u"Von "_s + DruckDatum(daten.DatumVon) + u" bis "_s + DruckDatum(daten.DatumBis));
    person.zeile(d, u"Kontakt:"_s);
    person.zeile(s, u"eMail: "_s + daten.eMail);
    person.zeile(s, u"Handy: "_s + daten.Handy);
    person.zeile(s, u"Tel: "_s + daten.Telefon);
    person.adresse(2 * s, s, daten.Strasse, daten.PLZ, daten.Ort);

    if (betrieb) {
        // In portrait the company starts 4 * s below the town line, so added personal lines push
        // it down.
        Zeilen firma(flaeche, quer ? seite.SeitenBreite / 2 : seite.LinkerRand,
                     quer ? seite.SeitenHoehe / 2 : person.y() + 4 * s);
        firma.zeile(0, u"Angaben zum Betrieb: "_s + betrieb->Name);
        firma.adresse(2 * s, s, betrieb->Strasse, betrieb->PLZ, betrieb->Ort);
        firma.zeile(d, u"Ausbilder: "_s + betrieb->Ausbilder);
        firma.zeile(s, u"Telefon: "_s + betrieb->Telefon);
        firma.zeile(s, u"eMail: "_s + betrieb->eMail);
        firma.zeile(s, u"Handy: "_s + betrieb->Handy);
    }
    flaeche.setFontSize(groesse);
}
