/*
 * Turns the pages of a report and keeps its buttons in step with the current page. The derived
 * mode supplies the number of pages, which is asked anew each time, since the rows may have
 * changed.
 */
#include "print/seitenmodus_gui.h"

#include "drawing/seitenteilung.h"
#include "print/frmdruck.h"

#include <QPushButton>
#include <algorithm>

using namespace Qt::StringLiterals;

void SeitenModus::einrichten(frmDruck& fenster)
{
    m_fenster = &fenster;
    const QStringList tipps = {u"Erste Seite"_s, u"Vorige Seite"_s, u"Nächste Seite"_s, u"Letzte Seite"_s};
    for (int i = 0; i < 4; ++i) {
        fenster.platzieren(fenster.btnJM(i), 3300 + i * 405, 195, 390, 360);
        fenster.btnJM(i)->setToolTip(tipps.at(i));
        fenster.btnJM(i)->setAccessibleName(tipps.at(i));
    }
}

int SeitenModus::SeiteImBereich()
{
    // A report without rows may count 0 pages; the upper bound is then raised to 1, as std::clamp
    // needs a valid range.
    m_seite = std::clamp(m_seite, 1, std::max(SeitenAnzahl(), 1));
    return m_seite;
}

void SeitenModus::navigation(int gruppe, int knopf)
{
    if (gruppe != 0)
        return;
    // Going back from page 1 aims at 0, which SeiteImBereich() corrects to 1.
    const int ziel[] = {1, m_seite - 1, m_seite + 1, SeitenAnzahl()};
    m_seite = ziel[std::clamp(knopf, 0, 3)];
    SeiteImBereich();
}

void SeitenModus::nachDemZeichnen()
{
    if (!m_fenster)
        return;
    const int anzahl = SeitenAnzahl();
    const int seite = SeiteImBereich();
    const bool mehrere = anzahl > 1;
    for (int i = 0; i < 4; ++i) {
        m_fenster->btnJM(i)->setVisible(mehrere);
        m_fenster->btnJM(i)->setEnabled(i < 2 ? seite > 1 : seite < anzahl);
    }
    m_fenster->btnJM(4)->setVisible(mehrere);
    m_fenster->btnJM(4)->setText(SeitenText(seite, anzahl));
}
