#include "aussenwelt_gui.h"

#include <QDesktopServices>
#include <QFileInfo>

QtAussenwelt::QtAussenwelt(const QString& programmordner) : m_ordner(programmordner) {}

bool QtAussenwelt::oeffnen(const QUrl& ziel)
{
    return QDesktopServices::openUrl(ziel);
}

void QtAussenwelt::hilfeZeigen(Hilfe art, const QString& stichwort)
{
    const QString seite = hilfeSeite(art, stichwort);
    if (!seite.isEmpty())
        oeffnen(QUrl::fromLocalFile(seite));
}

QString QtAussenwelt::hilfeSeite(Hilfe art, const QString& stichwort) const
{
    const QString hilfe = m_ordner + QStringLiteral("/Hilfe/");
    // A keyword names a page only as a plain file name inside the help folder.
    const bool einfacherName = !stichwort.isEmpty() && !stichwort.contains(u'/') &&
                               !stichwort.contains(u'\\') && !stichwort.startsWith(u'.');
    if (art == Hilfe::Stichwort && einfacherName) {
        const QString seite = hilfe + stichwort + QStringLiteral(".html");
        if (QFileInfo(seite).isFile())
            return seite;
    }
    const QString start = hilfe + QStringLiteral("index.html");
    return QFileInfo(start).isFile() ? start : QString();
}
