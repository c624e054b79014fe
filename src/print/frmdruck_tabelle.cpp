// The main window's list as a table in the preview: row pages and column pages, turned with
// btnNamen and btnJM, and every page in a print run.

#include "print/frmdruck_tabelle.h"

#include "basis/rueckfragen.h"
#include "basis/uhr.h"
#include "dialogs/drucker_gui.h"
#include "domain/programm.h"
#include "drawing/tabellenseiten.h"
#include "print/frmdruck.h"

#include <QPushButton>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString Funktion = u"Tabellarische Auflistung"_s;
const QString ZuBreit = u"Mindestens eine Spalte Ihrer tabellarischen Ansicht ist zu breit für diese "
                        u"Druckausgabe..., bitte korrigieren Sie diese in der Anzeige des Hauptfensters."_s;
// The paper less two margins of 1000 twips.
constexpr double Raender = 2000;

class TabellenVorschau : public DruckModus
{
public:
    TabellenVorschau(Programm& programm, ListenQuelle quelle)
        : m_programm(programm), m_quelle(std::move(quelle))
    {
    }

    double Schriftgroesse() const override { return ListenPunkte(m_quelle().schrift); }

    void einrichten(frmDruck& fenster) override
    {
        m_fenster = &fenster;
        const QStringList spalten = {u"Erste Spaltenseite"_s, u"Vorige Spaltenseite"_s,
                                     u"Nächste Spaltenseite"_s, u"Letzte Spaltenseite"_s};
        const QStringList zeilen = {u"Erste Seite"_s, u"Vorige Seite"_s, u"Nächste Seite"_s,
                                    u"Letzte Seite"_s};
        for (int i = 0; i < 4; ++i) {
            Zeigen(fenster.btnJM(i), spalten.at(i));
            fenster.platzieren(fenster.btnJM(i), 3300 + i * 405, 195, 390, 360);
            Zeigen(fenster.btnNamen(i), zeilen.at(i));
            fenster.platzieren(fenster.btnNamen(i), 30, 690 + i * 375, 375, 360);
        }
        fenster.btnJM(4)->setToolTip(u"Seite"_s);
        fenster.btnJM(4)->show();
        fenster.seitenBereichEinruecken(390);
    }

    void SeiteZeichnen(Zeichenflaeche& flaeche, Seite& seite) override
    {
        const ListenInhalt liste = m_quelle();
        m_teilung = Teilen(liste);
        m_spaltenSeiten = m_teilung.SpaltenSeitenAnzahl();
        if (m_teilung.zuBreit)
            m_programm.fragen.meldung(ZuBreit, Funktion, Rueckfragen::Symbol::Information);
        if (m_spaltenSeite > m_teilung.SpaltenSeitenAnzahl() || m_seite > m_teilung.SeitenAnzahl ||
            m_spaltenSeite < 1 || m_seite < 1) {
            m_seite = 1;
            m_spaltenSeite = 1;
        }
        TabelleZeichnen(flaeche, seite, liste, m_teilung, m_seite, m_spaltenSeite, m_programm.uhr.jetzt());
    }

    // Row pages outside, column pages inside.
    int SeitenAnzahl() const override
    {
        const Tabellenteilung teilung = Teilen(m_quelle());
        m_spaltenSeiten = teilung.SpaltenSeitenAnzahl();
        return teilung.SeitenAnzahl * m_spaltenSeiten;
    }
    // A print run counts the pages first and draws each page after choosing it, so the split
    // last read is the one of the list as it is printed.
    void SeiteWaehlen(int seite) override
    {
        const int spalten = std::max(m_spaltenSeiten, 1);
        m_seite = (seite - 1) / spalten + 1;
        m_spaltenSeite = (seite - 1) % spalten + 1;
    }
    int AktuelleSeite() const override
    {
        return (m_seite - 1) * std::max(m_teilung.SpaltenSeitenAnzahl(), 1) + m_spaltenSeite;
    }

    void navigation(int gruppe, int knopf) override
    {
        int& nummer = gruppe == 0 ? m_spaltenSeite : m_seite;
        const int letzte = gruppe == 0 ? m_teilung.SpaltenSeitenAnzahl() : m_teilung.SeitenAnzahl;
        const int ziel[] = {1, nummer - 1, nummer + 1, letzte};
        nummer = std::clamp(ziel[std::clamp(knopf, 0, 3)], 1, std::max(letzte, 1));
    }

    void nachDemZeichnen() override
    {
        m_fenster->btnJM(4)->setText(TabellenSeitenText(m_teilung, m_seite, m_spaltenSeite));
        for (int i = 0; i < 4; ++i) {
            m_fenster->btnJM(i)->setEnabled(i < 2 ? m_spaltenSeite != 1
                                                  : m_spaltenSeite != m_teilung.SpaltenSeitenAnzahl());
            m_fenster->btnNamen(i)->setEnabled(i < 2 ? m_seite != 1 : m_seite != m_teilung.SeitenAnzahl);
        }
    }

private:
    static void Zeigen(QPushButton* knopf, const QString& tipp)
    {
        knopf->setToolTip(tipp);
        knopf->setAccessibleName(tipp);
        knopf->show();
    }

    // Split at scale 1 on the printer's paper, so every zoom shows the pages that print.
    static Tabellenteilung Teilen(const ListenInhalt& liste)
    {
        return TabelleTeilen(liste, DruckerBreite() - Raender, DruckerHoehe() - Raender,
                             TabellenZeilenhoehe(liste.schrift));
    }

    Programm& m_programm;
    ListenQuelle m_quelle;
    frmDruck* m_fenster = nullptr;
    Tabellenteilung m_teilung;
    // Column pages of the split last read, by a drawing or by counting the pages.
    mutable int m_spaltenSeiten = 1;
    int m_seite = 1;
    int m_spaltenSeite = 1;
};

} // namespace

std::unique_ptr<DruckModus> TabellenModus(Programm& programm, ListenQuelle quelle)
{
    return std::make_unique<TabellenVorschau>(programm, std::move(quelle));
}

frmDruck* TabelleZeigen(Programm& programm, ListenQuelle quelle, QWidget* eltern)
{
    auto* fenster = new frmDruck(programm, Funktion, TabellenModus(programm, std::move(quelle)), eltern);
    fenster->show();
    return fenster;
}
