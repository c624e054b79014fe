/*
 * Passes links straight to the desktop's handler and builds the help viewer on the first help
 * request, so a session without help never creates one.
 */
#include "app/aussenwelt_gui.h"

#include "help/frmhilfe.h"

#include <QDesktopServices>

QtAussenwelt::QtAussenwelt(const QString& programmordner) : m_ordner(programmordner) {}

// Defined here, where frmHilfe is a complete type, because unique_ptr needs that to delete the
// viewer.
QtAussenwelt::~QtAussenwelt() = default;

bool QtAussenwelt::oeffnen(const QUrl& ziel)
{
    return QDesktopServices::openUrl(ziel);
}

void QtAussenwelt::hilfeZeigen(Hilfe art, const QString& stichwort)
{
    if (!m_hilfe)
        m_hilfe = std::make_unique<frmHilfe>(m_ordner + QStringLiteral("/Hilfe"), *this);
    m_hilfe->zeigen(art, stichwort);
}
