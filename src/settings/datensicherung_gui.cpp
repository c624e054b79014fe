/*
 * Leads the user through backup, restore and deletion of the data, while the domain functions do
 * the work and report by result or exception. Backup and restore begin with a file dialog, and an
 * empty path ends them silently. Failures thrown as DatenbankFehler end in one common message.
 * Restore and deletion finish by ending the program, whereas a backup reopens the database and
 * lets it go on.
 */
#include "settings/datensicherung_gui.h"

#include "basis/rueckfragen.h"
#include "basis/uhr.h"
#include "dialogs/stickzugang_gui.h"
#include "domain/datensicherung.h"
#include "domain/programm.h"
#include "store/datenbank.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace {

const QString SicherungsTitel = u"Datensicherung"_s;
const QString SicherungsFehlerTitel = u"Fehler bei der Datensicherung"_s;
const QString RekonstruktionTitel = u"Datenrekonstruktion"_s;

// The operation must be a feminine noun, since it follows "Bei der". With "Löschung" and error
// number 5 the box reads "Bei der Löschung ist folgender Fehler aufgetreten:" and, on the next
// line, "5", two spaces and the error's message. The details are handed over separately and are
// not part of this text. The default title serves backup and restore; deletion passes its own.
void FehlerMelden(Programm& programm, const QString& vorgang, const DatenbankFehler& fehler,
                  const QString& titel = SicherungsFehlerTitel)
{
    programm.fragen.meldung(u"Bei der "_s + vorgang + u" ist folgender Fehler aufgetreten: \n"_s +
                                QString::number(fehler.nummer()) + u"  "_s + fehler.meldung(),
                            titel, Rueckfragen::Symbol::Fehler, Rueckfragen::Knoepfe::OK, fehler.details());
}

// Tells why nothing was written; false when the backup was written.
bool NichtGesichertMelden(Programm& programm, const Sicherung& sicherung)
{
    // The result is true when the backup was refused, so that the caller can leave directly on it.
    // A written backup gets no message here, because success is announced only once the database
    // is open again.
    switch (sicherung.ergebnis) {
    case Sicherung::Ergebnis::Geschrieben:
        return false;
    case Sicherung::Ergebnis::Unverschluesselt:
        programm.fragen.meldung(
            u"Der Stick ist noch nicht eingerichtet; unverschlüsselte Daten werden nicht "_s
            u"gesichert."_s,
            SicherungsTitel, Rueckfragen::Symbol::Fehler);
        break;
    case Sicherung::Ergebnis::Beschaedigt:
        programm.fragen.meldung(
            u"Ihre Datenbank auf dem Stick ist beschädigt und wird deshalb nicht gesichert; vorhandene "_s
            u"Datensicherungen bleiben unverändert.\nSpielen Sie Ihre letzte gute Datensicherung zurück "_s
            u"(„Datenrekonstruktion“)."_s,
            SicherungsFehlerTitel, Rueckfragen::Symbol::Fehler, Rueckfragen::Knoepfe::OK, sicherung.befund);
        break;
    }
    return true;
}

// The password or recovery key of a backup's time, asked until one fits or the user cancels.
SicherungsSchluesselFrage SchluesselFrage(Rueckfragen& fragen)
{
    // The returned function asks once per call; repeating is up to whoever calls it, with nochmal
    // choosing the text for another try. It holds a reference to fragen, so it must not outlive
    // that object. What the password box returns is passed on unchanged, including the answer to a
    // cancel.
    return [&fragen](bool nochmal) {
        const QString text =
            nochmal
                ? u"Diese Eingabe öffnet die Datensicherung nicht. Geben Sie das Passwort oder den "_s
                  u"Wiederherstellungsschlüssel ein, die beim Sichern galten:"_s
                : u"Diese Datensicherung wurde mit einem anderen Passwort angelegt. Geben Sie das Passwort "_s
                  u"oder den Wiederherstellungsschlüssel ein, die beim Sichern galten:"_s;
        return fragen.passwort(text, RekonstruktionTitel);
    };
}

// Reads the chosen backup; false after telling why it is not brought back.
bool RekonstruktionVorbereiten(Programm& programm, Rekonstruktion& rekonstruktion, const QString& quelle)
{
    try {
        // False is not an error here: the preparation stopped without an exception, so the user is
        // only told that the data are unchanged.
        if (rekonstruktion.vorbereiten(quelle, SchluesselFrage(programm.fragen)))
            return true;
        programm.fragen.meldung(u"Ihre Daten wurden nicht verändert."_s, RekonstruktionTitel,
                                Rueckfragen::Symbol::Information);
    } catch (const KeineSicherung& fehler) {
        // A file that is no backup gets its own text naming the path, with the technical reason
        // passed as details instead of the general error message.
        programm.fragen.meldung(
            u"Die Datei '"_s + QDir::toNativeSeparators(quelle) +
                u"' ist keine Datensicherung von Pultino.\nIhre Daten wurden nicht verändert."_s,
            RekonstruktionTitel, Rueckfragen::Symbol::Fehler, Rueckfragen::Knoepfe::OK, fehler.meldung());
    } catch (const DatenbankFehler& fehler) {
        FehlerMelden(programm, RekonstruktionTitel, fehler);
    }
    return false;
}

} // namespace

bool DatenSichern(Programm& programm)
{
    const QString ziel = programm.fragen.dateiSpeichern(
        SicherungsTitel, SicherungsFilter, QDir::home().filePath(SicherungsName(programm.uhr.heute())));
    if (ziel.isEmpty())
        return false;
    try {
        // A refused backup leaves here without reopening anything, so this path relies on
        // SicherungSchreiben leaving the connection open in those cases.
        if (NichtGesichertMelden(programm, SicherungSchreiben(programm, ziel)))
            return false;
    } catch (const DatenbankFehler& fehler) {
        FehlerMelden(programm, SicherungsTitel, fehler);
        // The exception can come before or after the connection was closed, so it is reopened only
        // if it is really closed.
        if (!programm.db.istOffen())
            DatenbankOeffnenOderBeenden(programm);
        return false;
    }
    // The backup file is already written at this point. If the database cannot be opened again,
    // the result is still false and no success is shown.
    if (!DatenbankOeffnenOderBeenden(programm))
        return false;
    programm.fragen.meldung(u"Datensicherung war erfolgreich!"_s, SicherungsTitel,
                            Rueckfragen::Symbol::Information);
    return true;
}

bool DatenRekonstruieren(Programm& programm)
{
    const QString quelle =
        programm.fragen.dateiOeffnen(RekonstruktionTitel, SicherungsFilter, QDir::homePath());
    if (quelle.isEmpty())
        return false;
    // Lives until the end of the function, since einsetzen works on what vorbereiten has read.
    Rekonstruktion rekonstruktion(programm);
    // The backup is read, and its password asked for if needed, before the user confirms. The
    // question therefore comes up only for a backup that can be brought back, and nothing has been
    // replaced when it is declined.
    if (!RekonstruktionVorbereiten(programm, rekonstruktion, quelle))
        return false;
    const auto antwort = programm.fragen.meldung(
        u"Mit der Datenrekonstruktion wird ein alter Stand Ihrer Daten auf den Stick zurückgebracht. Der "_s
        u"momentane Stand geht dabei verloren. Wollen Sie dies?"_s,
        u"Achtung!"_s, Rueckfragen::Symbol::Frage, Rueckfragen::Knoepfe::JaNeinAbbrechen);
    // No and Cancel are treated alike and end the restore without a further message.
    if (antwort != Rueckfragen::Antwort::Ja)
        return false;
    try {
        rekonstruktion.einsetzen();
    } catch (const DatenbankFehler& fehler) {
        FehlerMelden(programm, RekonstruktionTitel, fehler);
        DatenbankOeffnenOderBeenden(programm);
        return false;
    }
    programm.fragen.meldung(
        u"Daten wurden erfolgreich rekonstruiert! Bitte starten Sie das Programm neu..."_s,
        RekonstruktionTitel, Rueckfragen::Symbol::Information);
    // Comes after the message, so that the user has read the request to restart before the program
    // ends. The database is not reopened on this path.
    programm.beenden();
    return true;
}

// Asks for no confirmation itself, so a caller that wants one must get it beforehand. On failure
// the function returns before beenden, and the program keeps running.
bool AlleDatenLoeschen(Programm& programm)
{
    const QString titel = u"Alle Daten löschen"_s;
    try {
        DatenbestandLeeren(programm);
    } catch (const DatenbankFehler& fehler) {
        FehlerMelden(programm, u"Löschung"_s, fehler, titel);
        return false;
    }
    programm.fragen.meldung(u"Ihr Datenbestand wurde bereinigt...\nStarten Sie das Programm neu..."_s, titel,
                            Rueckfragen::Symbol::Information);
    programm.beenden();
    return true;
}
