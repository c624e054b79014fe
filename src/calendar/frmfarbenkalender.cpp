/*
 * Lets the user change the calendar's colours with the calendar itself as the preview. A chosen
 * colour is written straight into the calendar, which is then refreshed, while m_gemerkt holds the
 * colours as last saved. Saving only renews that copy, and closing the dialog writes it back to
 * the calendar. Label1, Command1 and the calendar's colours all use the same slot number as index.
 */
#include "calendar/frmfarbenkalender.h"

#include "basis/rueckfragen.h"
#include "calendar/jahresraster_gui.h"
#include "dialogs/hilfetaste_gui.h"
#include "dialogs/steuerelementname.h"
#include "dialogs/symbolleiste_gui.h"
#include "domain/programm.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

} // namespace

// Returns only when the dialog is closed. The calendar is both the parent window and the owner of
// the colours being edited, so it must outlive the call.
void FarbenKalenderZeigen(Programm& programm, JahresFenster& kalender)
{
    frmFarbenKalender dialog(programm, kalender, &kalender);
    dialog.exec();
}

frmFarbenKalender::frmFarbenKalender(Programm& programm, JahresFenster& kalender, QWidget* eltern)
    : QDialog(eltern), m_programm(programm), m_kalender(kalender)
{
    setObjectName(QStringLiteral("frmFarbenKalender"));
    setWindowTitle(QStringLiteral("Kalenderfarben"));
    setModal(true);
    aufbauen();
    SymbolleisteSetzen(this, QStringLiteral("Save;Ende"));
    new HilfeTaste(this, m_programm.welt, [] { return QStringLiteral("Kalenderfarben"); });
    // The first copy is taken before the user can choose anything; without it, closing without
    // saving would overwrite the calendar's colours with an unfilled set.
    FarbenMerken();
}

void frmFarbenKalender::aufbauen()
{
    auto* raster = new QGridLayout;
    // Runs up to and including Anzahl, so there is one field more than there are selectable
    // colours.
    for (int slot = 0; slot <= KalenderFarben::Anzahl; ++slot) {
        auto* feld = new QLabel(this);
        feld->setObjectName(SteuerelementName(QStringLiteral("Label1"), slot));
        feld->setFrameShape(QFrame::Box);
        feld->setAutoFillBackground(true);
        feld->setFixedSize(feld->fontMetrics().height() * 3, feld->fontMetrics().height() + 8);
        auto* knopf = new QPushButton(KalenderFarben::Name(slot), this);
        knopf->setObjectName(SteuerelementName(QStringLiteral("Command1"), slot));
        // Keeps the Enter key from pressing a colour button and opening the colour dialog unasked.
        knopf->setAutoDefault(false);
        knopf->setStyleSheet(QStringLiteral("text-align: left; padding: 3px 8px;"));
        // Slot 0 is appended too, before the check below; without it each later field would sit
        // one index below its slot.
        Label1.append(feld);
        Command1.append(knopf);
        // Slot 0 holds the hidden templates the other fields are made like.
        if (slot == 0) {
            feld->hide();
            knopf->hide();
            continue;
        }
        raster->addWidget(feld, slot, 0);
        raster->addWidget(knopf, slot, 1);
        // The slot is captured by value, so each button keeps its own number after the loop has
        // moved on.
        connect(knopf, &QPushButton::clicked, this, [this, slot] { FarbeWaehlen(slot); });
        FarbeZeigen(slot);
    }

    auto* save = new QPushButton(QStringLiteral("&Speichern"), this);
    save->setObjectName(QStringLiteral("btnSave"));
    save->setToolTip(QStringLiteral("Farben übernehmen"));
    auto* ende = new QPushButton(QStringLiteral("S&chließen"), this);
    ende->setObjectName(QStringLiteral("btnEnde"));
    ende->setToolTip(QStringLiteral("Schließen; nicht gespeicherte Farben werden verworfen"));
    auto* knoepfe = new QDialogButtonBox(this);
    // With ActionRole a click does not accept the dialog, so it stays open after saving and more
    // colours can be tried.
    knoepfe->addButton(save, QDialogButtonBox::ActionRole);
    knoepfe->addButton(ende, QDialogButtonBox::RejectRole);
    save->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &frmFarbenKalender::FarbenMerken);
    connect(ende, &QPushButton::clicked, this, &QDialog::reject);

    auto* haupt = new QVBoxLayout(this);
    haupt->addLayout(raster);
    haupt->addWidget(knoepfe);
    // Ties the dialog's size to its content, so the user cannot resize it.
    haupt->setSizeConstraint(QLayout::SetFixedSize);
}

// Paints the sample from the calendar's current colour, not from m_gemerkt, so it also shows
// choices not yet saved. The colour is visible because aufbauen turned on autoFillBackground for
// the label.
void frmFarbenKalender::FarbeZeigen(int slot)
{
    QPalette palette = Label1.at(slot)->palette();
    palette.setColor(QPalette::Window, m_kalender.farben()[slot]);
    Label1.at(slot)->setPalette(palette);
}

void frmFarbenKalender::FarbeWaehlen(int slot)
{
    const std::optional<QColor> farbe = m_programm.fragen.farbe(m_kalender.farben()[slot]);
    // A cancelled choice leaves calendar, sample and saved copy as they were.
    if (!farbe || !farbe->isValid())
        return;
    // Written first, because FarbeZeigen and the calendar's refresh both read the colour from
    // there.
    m_kalender.farben()[slot] = *farbe;
    FarbeZeigen(slot);
    m_kalender.FarbenAktualisieren();
}

// Serves as the save action and as the constructor's first copy. It changes nothing in the
// calendar, which already has the chosen colours.
void frmFarbenKalender::FarbenMerken()
{
    m_gemerkt = m_kalender.farben();
}

// The button, Escape and the window's close box all reach this point through reject(), so the
// saved colours are put back however the dialog ends. After a save with no further choice, both
// sets are equal and the assignment changes nothing.
void frmFarbenKalender::done(int ergebnis)
{
    // Colours chosen after the last save are dropped.
    m_kalender.farben() = m_gemerkt;
    QDialog::done(ergebnis);
}
