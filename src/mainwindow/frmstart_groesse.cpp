/*
 * Lays out the window by hand from a design in twips and stretches it as the window grows.
 * EntwurfPlatzieren must run first, because GrundmasseMerken reads the resulting sizes as the base
 * in m_grund. resizeEvent then adds the growth over the minimum to those base sizes, and
 * WerkzeugleisteAnordnen lines up the visible buttons from the right.
 */
#include "dialogs/symbolleiste_gui.h"
#include "dialogs/twips_gui.h"
#include "mainwindow/frmstart.h"

#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QResizeEvent>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// The window's design in twips. The menu bar lies outside this area, so the area's size is
// the smallest the window may get, plus the menu bar.
constexpr int EntwurfBreite = 12510;
constexpr int EntwurfHoehe = 7620;

// A rectangle in twips, 1440 to the inch; platzieren converts it for the control's screen.
struct Entwurf
{
    int links, oben, breite, hoehe;
};

constexpr Entwurf TV{60, 60, 4245, 7485};
// Ends at 1500 + 6045 = 7545, level with the tree's lower edge at 60 + 7485.
constexpr Entwurf RechterBereich{4380, 1500, 8055, 6045}; // LV and Picture1(0..6)
constexpr Entwurf Ueberschrift{4380, 1080, 8055, 375};
constexpr Entwurf Logo{4380, 90, 2250, 900};
constexpr Entwurf Anschrift{6810, 150, 2900, 780};
// The right edge, 11955 + 480 = 12435, lines up with that of the right-hand area. The distance to
// Delete, 510 twips, becomes the step between toolbar buttons.
constexpr Entwurf Save{11955, 300, 480, 480};
constexpr Entwurf Delete{11445, 300, 480, 480};
constexpr Entwurf JM{0, 0, 405, 345};
constexpr Entwurf Namen{0, 0, 375, 345};

void platzieren(QWidget* steuerelement, const Entwurf& e)
{
    steuerelement->setGeometry(TwipsRechteck(e.links, e.oben, e.breite, e.hoehe, steuerelement));
}

} // namespace

void frmStart::EntwurfPlatzieren()
{
    // Inside the class TV means the tree widget, so the constant of the same name needs the
    // leading colons.
    platzieren(TV, ::TV);
    platzieren(LV, RechterBereich);
    for (QFrame* pane : Picture1)
        platzieren(pane, RechterBereich);
    platzieren(lblUeberschrift, Ueberschrift);
    for (int i = 0; i < int(Image2.size()); ++i) {
        // Placed before the pixmap is made, because that is rendered to the label's size.
        platzieren(Image2[i], Logo);
        Image2[i]->setPixmap(Symbol(QStringLiteral("Logo") + QString::number(i))
                                 .pixmap(Image2[i]->size(), Image2[i]->devicePixelRatioF()));
    }
    platzieren(lblAnschrift, Anschrift);
    // These buttons share one place on purpose; WerkzeugleisteAnordnen spreads out the visible
    // ones.
    for (QToolButton* knopf : {btnSave, btnDruck, btnExport, btnNew, btnFarbe, btnSuchen, btnEnde})
        platzieren(knopf, Save);
    platzieren(btnDelete, Delete);
    for (QToolButton* knopf : btnJM)
        platzieren(knopf, JM);
    for (QToolButton* knopf : btnNamen)
        platzieren(knopf, Namen);
}

// Remembers the design sizes that resizing grows from; the design size of the central
// area is the smallest the window can get.
void frmStart::GrundmasseMerken()
{
    m_grund.minimum = TwipsGroesse(EntwurfBreite, EntwurfHoehe, this);
    m_grund.tvHoehe = TV->height();
    m_grund.lv = LV->size();
    m_grund.ueberschriftBreite = lblUeberschrift->width();
    // One pane is enough as the base, since all of them were given the same rectangle.
    m_grund.picture = Picture1[Pane::Klasse]->size();
    m_grund.linksDelete = btnDelete->x();
    m_grund.linksSave = btnSave->x();
    centralWidget()->setMinimumSize(m_grund.minimum);
    // Makes the layout work the new minimum into the window's own minimum size, which the next
    // line reads.
    layout()->activate();
    resize(minimumSize());
}

void frmStart::resizeEvent(QResizeEvent* ereignis)
{
    QMainWindow::resizeEvent(ereignis);
    if (m_ersteGroessenAenderung) {
        m_ersteGroessenAenderung = false;
        return;
    }
    // An empty minimum means GrundmasseMerken has not run yet, so there is no base to grow from.
    if (isMinimized() || m_grund.minimum.isEmpty())
        return;
    const QSize flaeche = centralWidget()->size();
    if (flaeche.width() < m_grund.minimum.width() || flaeche.height() < m_grund.minimum.height())
        resize(size().expandedTo(minimumSize()));
    // Growth is measured from the design and added to base sizes, so repeated resizing does not
    // add up. With a minimum width of 834 and an area of 1000, dW is 166.
    const int dW = std::max(0, flaeche.width() - m_grund.minimum.width());
    const int dH = std::max(0, flaeche.height() - m_grund.minimum.height());
    TV->resize(TV->width(), m_grund.tvHoehe + dH);
    LV->resize(m_grund.lv + QSize(dW, dH));
    lblUeberschrift->resize(m_grund.ueberschriftBreite + dW, lblUeberschrift->height());
    // The teacher pane (5) and the overview (6) keep their design size.
    for (int i = 0; i <= 4; ++i)
        Picture1[i]->resize(m_grund.picture + QSize(dW, dH));
    // Kept for later calls of WerkzeugleisteAnordnen that come from showing or hiding buttons.
    m_breitenZuwachs = dW;
    WerkzeugleisteAnordnen();
}

void frmStart::WerkzeugleisteAnordnen()
{
    const int schritt = m_grund.linksSave - m_grund.linksDelete;
    int links = m_grund.linksSave + m_breitenZuwachs;
    // The order runs from right to left. With Save at 797 and Delete at 763 the step is 34; if
    // Save is hidden, Delete moves to 797 and the next visible button to 763.
    for (QToolButton* knopf :
         {btnSave, btnDelete, btnSuchen, btnDruck, btnFarbe, btnNew, btnExport, btnEnde}) {
        // isHidden() asks for an explicit hide, so the order also comes out right before the
        // window itself is shown.
        if (knopf->isHidden())
            continue;
        knopf->move(links, knopf->y());
        links -= schritt;
    }
}
