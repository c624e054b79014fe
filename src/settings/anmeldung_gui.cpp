/*
 * Puts message boxes around the login's steps: the login object decides and acts, these functions
 * turn a refusal into text and hand back a bool. Set-up and conversion share one path, which
 * checks the password first and then runs the step, with a failed encryption arriving as an
 * exception. The recovery path has no such handler and reports through the return value alone.
 */
#include "settings/anmeldung_gui.h"

#include "basis/rueckfragen.h"
#include "domain/anmeldung.h"
#include "store/schluesseldatei.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Keiner gives an empty text, which is never shown because NeuesPasswortGueltig returns before
// asking for it. Without a default branch, compilers can warn when a new PasswortMangel value has
// no text.
QString MangelText(PasswortMangel mangel)
{
    switch (mangel) {
    case PasswortMangel::Verschieden:
        return u"Ihre beiden Eingaben sind nicht identisch. Bitte überprüfen und neu eingeben..."_s;
    case PasswortMangel::Leer:
        return u"Sie haben kein Passwort eingegeben..."_s;
    case PasswortMangel::ZuKurz:
        return u"Das Passwort muss mindestens "_s + QString::number(PasswortMindestLaenge) +
               u" Zeichen lang sein."_s;
    case PasswortMangel::Keiner:
        break;
    }
    return {};
}

// The set-up or the conversion after the password's check; a failed encryption is shown.
bool Verschluesseln(Rueckfragen& fragen, const QString& passwort, const std::function<bool()>& schritt)
{
    // Only one entry reaches this point, so it also stands in as its own repetition and the two
    // cannot differ.
    if (!NeuesPasswortGueltig(fragen, passwort, passwort))
        return false;
    try {
        // A false from the step is passed on without a message, and exceptions of unrelated types
        // go on to the caller.
        return schritt();
    } catch (const VerschluesselungFehlgeschlagen& fehler) {
        fragen.meldung(
            u"Ihre Daten konnten nicht verschlüsselt werden; sie sind unverändert.\n"_s + fehler.meldung(),
            u"Verschlüsselung"_s, Rueckfragen::Symbol::Fehler, Rueckfragen::Knoepfe::OK, fehler.details());
        return false;
    }
}

} // namespace

bool NeuesPasswortGueltig(Rueckfragen& fragen, const QString& eingabe, const QString& wiederholung)
{
    const PasswortMangel mangel = Anmeldung::NeuesPasswortPruefen(eingabe, wiederholung);
    if (mangel == PasswortMangel::Keiner)
        return true;
    fragen.meldung(MangelText(mangel), u"Passwortfehler"_s, Rueckfragen::Symbol::Warnung);
    return false;
}

bool StickEinrichten(Anmeldung& anmeldung, Rueckfragen& fragen, const QString& passwort,
                     const Besitzer& besitzer)
{
    // Capturing by reference is sound because Verschluesseln runs the step before it returns and
    // does not keep it.
    return Verschluesseln(fragen, passwort, [&] { return anmeldung.Einrichten(passwort, besitzer); });
}

bool StickUmstellen(Anmeldung& anmeldung, Rueckfragen& fragen, const QString& passwort)
{
    return Verschluesseln(fragen, passwort, [&] { return anmeldung.Umstellen(passwort); });
}

bool MitWiederherstellungOeffnen(Anmeldung& anmeldung, Rueckfragen& fragen, const QString& wiederherstellung,
                                 const QString& neuesPasswort)
{
    // This refusal is silent; only a key that was tried and did not fit gets the message below.
    if (!anmeldung.wiederherstellbar())
        return false;
    if (anmeldung.MitWiederherstellungOeffnen(wiederherstellung, neuesPasswort))
        return true;
    fragen.meldung(u"Der Wiederherstellungsschlüssel passt nicht zu diesem Stick. Bitte prüfen "_s
                   u"Sie Ihre Eingabe."_s,
                   u"Wiederherstellungsschlüssel"_s, Rueckfragen::Symbol::Warnung);
    return false;
}
