/*
 * Keeps a single QPrinter for the whole program and answers questions about its paper in twips.
 * The functions reach it through ProgrammDrucker, so an orientation or printer name set by one
 * caller is what the next size query or print job sees. When the system lists no printer, sizes
 * come from the fallback constants, turned to the current orientation.
 */
#include "dialogs/drucker_gui.h"

#include "basis/rueckfragen.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

QPrinter& ProgrammDrucker()
{
    static QPrinter drucker(QPrinter::HighResolution);
    // This static runs its lambda once, on the first call, so full-page mode is set before a
    // caller gets the printer and later calls leave it alone.
    static const bool eingerichtet = [] {
        // Reports measure from the paper's corner, on screen as on paper.
        drucker.setFullPage(true);
        return true;
    }();
    Q_UNUSED(eingerichtet);
    return drucker;
}

bool DruckerVorhanden()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void DruckerAusrichtungSetzen(int ausrichtung)
{
    if (ausrichtung == 1)
        ProgrammDrucker().setPageOrientation(QPageLayout::Portrait);
    else if (ausrichtung == 2)
        ProgrammDrucker().setPageOrientation(QPageLayout::Landscape);
}

int DruckerAusrichtung()
{
    return ProgrammDrucker().pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

namespace {

// The paper of the current orientation, or 8.5 x 11 inches turned the same way.
QSizeF PapierTwips()
{
    if (!DruckerVorhanden()) {
        const bool quer = DruckerAusrichtung() == 2;
        return quer ? QSizeF(ErsatzHoehe, ErsatzBreite) : QSizeF(ErsatzBreite, ErsatzHoehe);
    }
    // An inch has 1440 twips, so a page of 8.5 x 11 inches gives 12240 x 15840, the same as the
    // fallback size.
    return ProgrammDrucker().pageLayout().fullRect(QPageLayout::Inch).size() * 1440.0;
}

} // namespace

double DruckerBreite(Rueckfragen& fragen)
{
    if (!DruckerVorhanden())
        KeinDruckerMelden(fragen);
    return DruckerBreite();
}

double DruckerBreite()
{
    return PapierTwips().width();
}

double DruckerHoehe()
{
    return PapierTwips().height();
}

void DruckerStandardFolgen(bool folgen)
{
    if (!folgen)
        return;
    const QPrinterInfo standard = QPrinterInfo::defaultPrinter();
    // Without a default printer the name set so far stays.
    if (!standard.isNull())
        ProgrammDrucker().setPrinterName(standard.printerName());
}

void KeinDruckerMelden(Rueckfragen& fragen)
{
    fragen.meldung(QStringLiteral("Das Programm braucht zum Betrieb einen Druckertreiber. \n"
                                  "Es ist kein Druckertreiber installiert. "),
                   QStringLiteral("Drucker fehlt"), Rueckfragen::Symbol::Warnung);
}

bool DruckDialog(Rueckfragen& fragen)
{
    DruckerStandardFolgen(true);
    return fragen.drucker(ProgrammDrucker());
}
