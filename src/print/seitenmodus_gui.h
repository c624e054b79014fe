#pragma once

#include "print/druckmodus_gui.h"

class frmDruck;

// A report that goes on over further pages when its rows do not fit one: btnJM(0-3) turn to
// the first, previous, next and last page and btnJM(4) shows "Seite n von m". A report of
// one page shows none of them, so it looks as a one-page report always did.
class SeitenModus : public DruckModus
{
public:
    // Derived modes that set up controls of their own call this first.
    void einrichten(frmDruck& fenster) override;
    void SeiteWaehlen(int seite) override { m_seite = seite; }
    int AktuelleSeite() const override { return m_seite; }
    void navigation(int gruppe, int knopf) override;
    void nachDemZeichnen() override;

protected:
    // The page to draw, kept within 1 ... SeitenAnzahl().
    int SeiteImBereich();
    frmDruck* fenster() const { return m_fenster; }

private:
    frmDruck* m_fenster = nullptr;
    int m_seite = 1;
};
