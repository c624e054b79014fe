/*
 * Words the undo menu entry and runs one undo step, turning its hints and database errors into
 * messages.
 */
#include "mainwindow/rueckgaengig.h"

#include "basis/fehler.h"
#include "basis/rueckfragen.h"

namespace {

const QString Titel = QStringLiteral("Rückgängig");

QString artWort(int art)
{
    switch (art) {
    case Protokoll::Neu:
        return QStringLiteral("Neu");
    case Protokoll::Aenderung:
        return QStringLiteral("Änderung");
    case Protokoll::Loeschen:
        return QStringLiteral("Löschen");
    default:
        return {};
    }
}

} // namespace

QString UndoBeschriftung(const std::optional<Protokoll::UndoStand>& stand)
{
    if (!stand)
        return QStringLiteral("&Rückgängig: nicht möglich");
    // A marker is an entry that undo cannot go past, so it reads like an empty log, only without
    // the shortcut key.
    if (stand->art == Protokoll::Marke)
        return QStringLiteral("Rückgängig: nicht möglich");
    return QStringLiteral("Rückgängig: ") + stand->tabelle + u' ' + artWort(stand->art);
}

void RueckgaengigMitMeldungen(Protokoll& log, Rueckfragen& fragen)
{
    QStringList hinweise;
    // The error is held back so that hints collected before it are shown first. The menu is
    // refreshed even after a failed undo.
    std::optional<DatenbankFehler> fehler;
    try {
        log.Rueckgaengig(hinweise);
    } catch (const DatenbankFehler& e) {
        fehler = e;
    }
    for (const QString& hinweis : std::as_const(hinweise))
        fragen.meldung(hinweis, Titel, Rueckfragen::Symbol::Fehler);
    if (fehler)
        fragen.fehlerMelden(*fehler, Titel);
    try {
        log.UndoMenueAktualisieren();
    } catch (const DatenbankFehler& e) {
        fragen.fehlerMelden(e, Titel);
    }
}
