// The absence evaluation in the preview: the period asked at load, the evaluation's pages
// and a refresh that computes the rows again.

#include "print/frmdruck_auswertung.h"

#include "basis/fehler.h"
#include "basis/rueckfragen.h"
#include "basis/uhr.h"
#include "dialogs/frmdatumvonbis.h"
#include "domain/programm.h"
#include "drawing/seite.h"
#include "print/frmdruck.h"

#include <QToolButton>

using namespace Qt::StringLiterals;

FehlzeitendruckVorschau::FehlzeitendruckVorschau(Programm& programm) : m_programm(programm) {}

// The base class runs first because it stores the window that fenster() returns; the title, the
// dialog and the error messages below depend on it.
void FehlzeitendruckVorschau::einrichten(frmDruck& fenster)
{
    SeitenModus::einrichten(fenster);
    QObject::connect(fenster.werkzeugKnopf(u"Suchen"_s, u"Anzeige aktualisieren"_s), &QToolButton::clicked,
                     &fenster, [this] { AnzeigeAktualisieren(); });
    FZDruckAuswertung();
}

void FehlzeitendruckVorschau::FZDruckAuswertung()
{
    Programmwerte& werte = m_programm.werte;
    try {
        // If this read fails, m_umfang keeps its former value and the period is still asked after
        // the message.
        m_umfang = AuswertungsUmfangLesen(m_programm.db, werte.AuswertungsArt, werte.AuswertungsID);
    } catch (const DatenbankFehler& fehler) {
        m_programm.fragen.fehlerMelden(fehler, fenster()->funktion());
    }
    // The title has to be in werte before the dialog opens, and the dialog has to be done before
    // Berechnen(), which takes the period from werte.
    werte.DialogTitel = m_umfang.Text;
    DatumVonBisZeigen(m_programm, fenster());
    m_auswertung.Titel = AuswertungsTitel(m_umfang.Text);
    Berechnen();
}

void FehlzeitendruckVorschau::Berechnen()
{
    const Programmwerte& werte = m_programm.werte;
    m_auswertung.Zeitraum = AuswertungsZeitraum(werte.ZeitraumVon, werte.ZeitraumBis, m_programm.uhr.jetzt());
    try {
        // When the evaluation throws, the assignment does not take place, so the rows computed
        // before stay on show.
        m_auswertung.Zeilen =
            FehlzeitenAuswerten(m_programm.db, m_umfang, werte.ZeitraumVon, werte.ZeitraumBis);
    } catch (const DatenbankFehler& fehler) {
        m_programm.fragen.fehlerMelden(fehler, fenster()->funktion());
    }
}

void FehlzeitendruckVorschau::AnzeigeAktualisieren()
{
    // The page number is kept; if fewer rows now fill fewer pages, SeiteImBereich() brings it back
    // into range at the next drawing.
    Berechnen();
    fenster()->NeuZeichnen();
}

void FehlzeitendruckVorschau::SeiteZeichnen(Zeichenflaeche& flaeche, Seite& seite)
{
    // Rows per page are counted on the unscaled page, as SeitenAnzahl() does, while the scaled one
    // serves only for drawing.
    const Seite unskaliert = fenster()->DruckSeite();
    AuswertungZeichnen(flaeche, seite, m_auswertung, SeiteImBereich(),
                       AuswertungsZeilenProSeite(unskaliert, int(m_auswertung.Zeilen.size())));
}

// Pages of the printed paper; the preview splits its pages the same way at every zoom.
int FehlzeitendruckVorschau::SeitenAnzahl() const
{
    return AuswertungsSeitenAnzahl(fenster()->DruckSeite(), int(m_auswertung.Zeilen.size()));
}

std::unique_ptr<DruckModus> FehlzeitendruckModus(Programm& programm)
{
    return std::make_unique<FehlzeitendruckVorschau>(programm);
}
