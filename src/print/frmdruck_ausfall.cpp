// The lesson cancellations of a class in the preview: the period is asked for at load, the
// entries are read again at every drawing.

#include "print/frmdruck_ausfall.h"

#include "basis/fehler.h"
#include "basis/rueckfragen.h"
#include "dialogs/frmdatumvonbis.h"
#include "domain/programm.h"
#include "drawing/ausfallbericht.h"
#include "drawing/seite.h"
#include "print/frmdruck.h"
#include "print/seitenmodus_gui.h"
#include "store/datenbank.h"
#include "store/tabellen.h"

using namespace Qt::StringLiterals;

namespace {

class AusfallVorschau : public SeitenModus
{
public:
    explicit AusfallVorschau(Programm& programm)
        : m_programm(programm), m_bericht(programm, programm.werte.AktuelleKlassenID)
    {
    }

    double Schriftgroesse() const override { return 12; }

    void einrichten(frmDruck& fenster) override
    {
        SeitenModus::einrichten(fenster);
        Programmwerte& werte = m_programm.werte;
        werte.ZeitraumVon = QDate();
        werte.ZeitraumBis = QDate();
        try {
            werte.DialogTitel = m_programm.db.BezeichnungLesen(Tabelle::Klasse, werte.AktuelleKlassenID);
        } catch (const DatenbankFehler& fehler) {
            m_programm.fragen.fehlerMelden(fehler, fenster.funktion());
        }
        DatumVonBisZeigen(m_programm, &fenster);
    }

    // The entries are read by the first drawing, which follows the load.
    void datenLaden() override { m_bericht.datenLaden(); }

    void SeiteZeichnen(Zeichenflaeche& flaeche, Seite& seite) override
    {
        m_bericht.berechnen();
        m_bericht.SeiteZeichnen(flaeche, seite, SeiteImBereich());
    }

    // Pages of the printed paper; the preview splits its pages the same way at every zoom.
    int SeitenAnzahl() const override { return m_bericht.SeitenAnzahl(fenster()->DruckSeite()); }

private:
    Programm& m_programm;
    Ausfallbericht m_bericht;
};

} // namespace

std::unique_ptr<DruckModus> UnterrichtsausfallModus(Programm& programm)
{
    return std::make_unique<AusfallVorschau>(programm);
}
