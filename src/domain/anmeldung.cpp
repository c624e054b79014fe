/*
 * Carries the login from reading the stick to an open database. AnmeldeZustand comes first: it
 * tells a plain database from an encrypted one and sets the kind, the state and the failed
 * attempts that the other methods branch on. On a plain stick the count and the password code are
 * in the database; on an encrypted one the count is in the key file, which also yields the data
 * key that opens the database. Set-up, conversion and a password change on an old stick all go
 * through Verschluesseln, which turns the object to the encrypted kind.
 */
#include "domain/anmeldung.h"

#include "basis/hersteller.h"
#include "basis/uhr.h"
#include "domain/programm.h"
#include "domain/stick.h"
#include "domain/umstellung.h"
#include "store/datenbank.h"
#include "store/kodierung.h"
#include "store/profile.h"
#include "store/sql.h"
#include "store/tabellen.h"
#include "store/verschluesselung.h"
#include "store/wiederherstellung.h"

#include <QDir>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString GrossKlein = u"Achten Sie auf Groß/Kleinschreibung"_s;
// The marker words with which earlier versions prepared a stick and reset a forgotten
// password; a stick carrying one of them is set up anew.
const QString AltNeuerStickWort = u"QXZ"_s;
const QString AltResetWort = u"ZWKRP"_s;
constexpr int ErsteWartezeit = 5;
constexpr int LaengsteWartezeit = 60;

QString zeile0()
{
    // The callers bind 0 to the placeholder, so password code and owner come from the same row.
    return SqlID(Tabelle::Passwort) + u'?';
}

QString text(const Datensatz& satz, const QString& feld)
{
    return WertOderStandard(satz.wert(feld), QString()).toString();
}

void BesitzerWerteSetzen(Programmwerte& werte, const Besitzer& daten)
{
    werte.BesitzerMW = daten.MW;
    werte.BesitzerName = daten.Name;
    werte.BesitzerVorname = daten.Vorname;
    werte.BesitzerSchule = daten.Schule;
    werte.BesitzerStrasse = daten.Strasse;
    werte.BesitzerPLZ = daten.PLZ;
    werte.BesitzerOrt = daten.Ort;
}

Besitzer BesitzerAusWerten(const Programmwerte& w)
{
    // Matched by position, MW first and Ort last; all are texts, so a swapped pair would compile
    // unnoticed.
    return {w.BesitzerMW,      w.BesitzerName, w.BesitzerVorname, w.BesitzerSchule,
            w.BesitzerStrasse, w.BesitzerPLZ,  w.BesitzerOrt};
}

// Codes of earlier versions are compared as those versions did: without regard to case.
bool alterCodeGleich(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

int Wartezeit(int fehlversuche)
{
    if (fehlversuche < Anmeldestatus::Gesperrt)
        return 0;
    // The cap of 4 keeps the shift small however many tries failed: 4 failures give 5 << 0 = 5 s,
    // 6 give 20 s, and 8 give 80 s, cut to 60.
    const int verdopplungen = std::min(fehlversuche - Anmeldestatus::Gesperrt, 4);
    return std::min(ErsteWartezeit << verdopplungen, LaengsteWartezeit);
}

Anmeldung::Anmeldung(Programm& programm, Schlossaufwand aufwand) : m_programm(programm), m_aufwand(aufwand) {}

QString Anmeldung::SchluesseldateiPfad() const
{
    return ::SchluesseldateiPfad(m_programm.Programmordner());
}

// The kind of the database file decides, before any key is needed. FehlversucheSchreiben changes
// the count but not m_zustand, so the state and its instruction follow a failed try only when this
// runs again.
int Anmeldung::AnmeldeZustand()
{
    const QString datei = m_programm.pfad(Datenbank::DateiName);
    switch (DateiartVon(datei)) {
    case Dateiart::Fehlt:
        throw DatenbankFehler(
            u"Die Datei '"_s + QDir::toNativeSeparators(datei) + u"' wurde nicht gefunden."_s, 3024);
    case Dateiart::Klartext:
        KlartextLesen();
        break;
    case Dateiart::Verschluesselt:
        SchluesseldateiLesen();
        break;
    }
    return m_zustand;
}

void Anmeldung::KlartextLesen()
{
    Datenbank& db = m_programm.db;
    // A repeated call finds the database already open and reads on from it.
    if (!db.istOffen())
        db.DatenbankOeffnen(m_programm.Programmordner());
    const Datensatz satz = db.oeffnen(zeile0(), {0});
    // No row, a blank code and the two marker codes all mean that there is no owner's password to
    // check, so the stick counts as new.
    const QString code = satz.eof() ? QString() : text(satz, u"Passwort"_s);
    if (code.trimmed().isEmpty() || alterCodeGleich(code, Kodierung::CodeBilden(AltNeuerStickWort)) ||
        alterCodeGleich(code, Kodierung::CodeBilden(AltResetWort))) {
        m_art = StickArt::Neu;
        m_zustand = Anmeldestatus::NeuerStick;
        return;
    }
    m_art = StickArt::Alt;
    m_fehlversuche = int(std::max(0LL, FuehrendeZahl(ProfilLesen(db, FehlversuchProfil))));
    // The state stops at Gesperrt while m_fehlversuche keeps the exact count: 7 failures give
    // state 4 and count 7.
    m_zustand = std::min(m_fehlversuche, Anmeldestatus::Gesperrt);
    BesitzerLesen();
}

void Anmeldung::SchluesseldateiLesen()
{
    m_datei = Schluesseldatei::lesen(SchluesseldateiPfad());
    m_art = StickArt::Verschluesselt;
    m_fehlversuche = m_datei.fehlversuche;
    m_zustand = std::min(m_fehlversuche, Anmeldestatus::Gesperrt);
    // The finder data lie in the key file, so the owner can be named while the database is still
    // closed.
    BesitzerWerteSetzen(m_programm.werte, m_datei.finder);
}

void Anmeldung::BesitzerLesen()
{
    const Datensatz satz = m_programm.db.oeffnen(zeile0(), {0});
    // Without a row the program's values stay as they were.
    if (satz.eof())
        return;
    BesitzerWerteSetzen(m_programm.werte,
                        {text(satz, u"MW"_s), text(satz, u"BesitzerName"_s), text(satz, u"BesitzerVorname"_s),
                         text(satz, u"Schule"_s), text(satz, u"Strasse"_s), text(satz, u"PLZ"_s),
                         text(satz, u"Ort"_s)});
}

void Anmeldung::FehlversucheSchreiben(int anzahl)
{
    // An unchanged count costs no write, for instance a right password with no failed try before
    // it.
    if (anzahl == m_fehlversuche)
        return;
    if (m_art == StickArt::Alt) {
        ProfilSchreiben(m_programm.db, m_programm.log, FehlversuchProfil, QString::number(anzahl));
    } else {
        // Only a rising count stamps the time; the reset to 0 keeps the time of the last failure.
        if (anzahl > m_datei.fehlversuche)
            m_datei.letzterFehlversuch = m_programm.uhr.jetzt();
        m_datei.fehlversuche = anzahl;
        m_datei.schreiben(SchluesseldateiPfad());
    }
    // Set after the write, so a store that throws leaves m_fehlversuche at the old count.
    m_fehlversuche = anzahl;
}

QString Anmeldung::Anweisung() const
{
    switch (m_zustand) {
    case 0:
        return u"Geben Sie bitte Ihr Passwort ein oder klicken Sie 'Ändern', um Ihr bestehendes Passwort zu "
               u"ändern."_s;
    case 1:
        return u"Geben Sie bitte Ihr Passwort ein. Sie hatten bereits einen Fehlversuch...\n"_s + GrossKlein;
    case 2:
        return u"Nach zwei Fehlversuchen sollten sie jetzt Ihr richtiges Passwort eingeben\n"_s + GrossKlein;
    case 3:
        return u"Sie haben einen letzten Versuch, Ihr Passwort einzugeben...\n"_s + GrossKlein;
    case Anmeldestatus::NeuerStick:
        return u"Das persönliche Passwort, das Sie jetzt eingeben, bitte gut merken. Es muss mindestens "_s +
               QString::number(PasswortMindestLaenge) +
               u" Zeichen lang sein; Groß- und Kleinschreibung zählen.\n"_s
               u"Mit diesem Passwort werden Ihre Daten auf dem Stick verschlüsselt. Nach der Einrichtung "_s
               u"erhalten Sie einmalig einen Wiederherstellungsschlüssel, der den Stick öffnet, wenn Sie das "_s
               u"Passwort vergessen. Ohne Passwort und Wiederherstellungsschlüssel sind die Daten verloren; "_s
               u"niemand kann sie dann wiederherstellen."_s;
    // Gesperrt has no case of its own and ends in the finder text below, which needs the owner's
    // data that AnmeldeZustand has put into the program's values.
    default:
        break;
    }
    const Programmwerte& w = m_programm.werte;
    const Hersteller& hersteller = HerstellerDerEdition(w.Edition);
    return u"Anscheinend haben Sie Ihr Passwort vergessen oder Sie sind der hoffentlich"_s +
           u" ehrliche Finder dieses Sticks. Dieser Stick gehört: "_s + u'\n' + w.BesitzerVorname + u' ' +
           w.BesitzerName + u'\n' + w.BesitzerSchule + u'\n' + w.BesitzerStrasse + u'\n' + w.BesitzerPLZ +
           u' ' + w.BesitzerOrt + u'\n' + u"Bitte wenden Sie sich zwecks Klärung an die Firma: "_s + u'\n' +
           hersteller.Firma + u", "_s + hersteller.Strasse + u", "_s + hersteller.Ort + u'\n' +
           u"oder im Internet: "_s + hersteller.Web + u'\n' + u"eMail: "_s + hersteller.SupportMail;
}

QString Anmeldung::AenderungsAnweisung() const
{
    return u"Geben Sie Ihr neues Passwort 2 mal ein (mindestens "_s + QString::number(PasswortMindestLaenge) +
           u" Zeichen). Bitte gut merken. Wenn Sie es vergessen sollten, öffnet Ihr "_s
           u"Wiederherstellungsschlüssel den Stick."_s;
}

bool Anmeldung::AltesPasswortPruefen(const QString& eingabe)
{
    const Datensatz satz = m_programm.db.oeffnen(zeile0(), {0});
    // The entry is coded and the two codes are compared; the stored one is not turned back into a
    // password. A missing row counts as a wrong password.
    return !satz.eof() && alterCodeGleich(text(satz, u"Passwort"_s), Kodierung::CodeBilden(eingabe));
}

bool Anmeldung::PasswortPruefen(const QString& eingabe)
{
    switch (m_art) {
    case StickArt::Neu:
        // There is no password yet to compare with, so the try is not counted.
        return false;
    case StickArt::Alt: {
        const bool richtig = AltesPasswortPruefen(eingabe);
        // The plain database is open already, so only the count is left to do: back to 0 or one
        // more.
        FehlversucheSchreiben(richtig ? 0 : m_fehlversuche + 1);
        return richtig;
    }
    case StickArt::Verschluesselt:
        break;
    }
    // The key file hands out the data key only for a fitting password, so an empty result is the
    // failed check.
    const std::optional<Datenschluessel> schluessel = m_datei.mitPasswortOeffnen(eingabe);
    if (!schluessel) {
        FehlversucheSchreiben(m_fehlversuche + 1);
        return false;
    }
    // The reset comes before the opening: a damaged database makes MitSchluesselOeffnen throw, and
    // the right password must not leave the old failures standing.
    FehlversucheSchreiben(0);
    MitSchluesselOeffnen(*schluessel);
    return true;
}

// The key is known to be right; a database that does not open with it, or whose pages do not
// pass the engine's check, is damaged or does not belong to this key file.
void Anmeldung::MitSchluesselOeffnen(const Datenschluessel& schluessel)
{
    Datenbank& db = m_programm.db;
    db.schluesselSetzen(schluessel);
    // Collects the outcome of both steps: an opening or check that throws leaves the exception's
    // finding, otherwise the check's own answer stands. Anything but "ok", even an empty finding,
    // counts as damage.
    QString befund;
    try {
        db.DatenbankOeffnen(m_programm.Programmordner());
        befund = db.pruefen(true);
    } catch (const DatenbankFehler& fehler) {
        befund = fehler.befund();
    }
    if (befund == u"ok"_s) {
        BesitzerLesen();
        return;
    }
    // Closed before the throw, so that no later call reads from the damaged file through this
    // connection.
    db.DatenbankSchliessen();
    throw BeschaedigteDatenbank(
        u"Die Datenbank auf dem Stick ist beschädigt oder gehört nicht zu dieser Schlüsseldatei:\n"_s +
            QDir::toNativeSeparators(m_programm.pfad(Datenbank::DateiName)) +
            u"\nIhr Passwort ist richtig, aber Teile der Datei lassen sich nicht lesen oder wurden "_s
            u"verändert. Pultino öffnet sie deshalb nicht und zeigt nichts aus ihr an."_s,
        befund);
}

bool Anmeldung::PasswortGenuegt(const QString& passwort)
{
    return ZeichenAnzahl(passwort) >= PasswortMindestLaenge;
}

// The first broken rule wins. An empty entry with a filled repetition is Verschieden; Leer
// therefore means that both are empty.
PasswortMangel Anmeldung::NeuesPasswortPruefen(const QString& eingabe, const QString& wiederholung)
{
    if (eingabe != wiederholung)
        return PasswortMangel::Verschieden;
    if (eingabe.isEmpty())
        return PasswortMangel::Leer;
    if (!PasswortGenuegt(eingabe))
        return PasswortMangel::ZuKurz;
    return PasswortMangel::Keiner;
}

bool Anmeldung::Verschluesseln(const QString& passwort, const Besitzer& besitzer)
{
    // Checked before anything is created or written, so a refusal leaves stick and object as they
    // were.
    if (!PasswortGenuegt(passwort))
        return false;
    m_neuerSchluessel = WiederherstellungsSchluesselErzeugen();
    try {
        m_alteKopieVerschluesselt = StickVerschluesseln(m_programm.db, m_programm.Programmordner(),
                                                        {passwort, m_neuerSchluessel, besitzer, m_aufwand});
    } catch (const DatenbankFehler& fehler) {
        // The new recovery key belongs to an encryption that did not happen; clearing it keeps it
        // from being shown to the owner. The exception gets its own type so that callers can tell
        // this failure from other store errors.
        m_neuerSchluessel.clear();
        throw VerschluesselungFehlgeschlagen(fehler);
    }
    // Replaces the key file content held in memory, so that later counts and password changes
    // build on the new file. It stands outside the try: an error in reading keeps its own type and
    // is not reported as a failed encryption.
    m_datei = Schluesseldatei::lesen(SchluesseldateiPfad());
    m_art = StickArt::Verschluesselt;
    m_fehlversuche = 0;
    BesitzerWerteSetzen(m_programm.werte, besitzer);
    m_programm.werte.Angemeldet = true;
    return true;
}

bool Anmeldung::Einrichten(const QString& passwort, const Besitzer& besitzer)
{
    return m_art == StickArt::Neu && Verschluesseln(passwort, besitzer);
}

bool Anmeldung::Umstellen(const QString& passwort)
{
    // The owner's data are those that KlartextLesen has put into the program's values when it
    // found the old stick.
    return m_art == StickArt::Alt && Verschluesseln(passwort, BesitzerAusWerten(m_programm.werte));
}

bool Anmeldung::PasswortAendern(const QString& neuesPasswort)
{
    if (m_art == StickArt::Alt)
        return Umstellen(neuesPasswort);
    // The data key is taken from the database, so the old password must have opened it first.
    if (m_art != StickArt::Verschluesselt || !m_programm.db.verschluesselt())
        return false;
    // Only the key file is written. The data key stays the same under the new password, so the
    // database need not be encrypted again.
    m_datei.passwortSetzen(m_programm.db.datenschluessel(), neuesPasswort);
    m_datei.schreiben(SchluesseldateiPfad());
    return true;
}

bool Anmeldung::MitWiederherstellungOeffnen(const QString& wiederherstellung, const QString& neuesPasswort)
{
    if (m_art != StickArt::Verschluesselt)
        return false;
    const std::optional<Datenschluessel> schluessel = m_datei.mitWiederherstellungOeffnen(wiederherstellung);
    if (!schluessel)
        return false;
    m_datei.passwortSetzen(*schluessel, neuesPasswort);
    // Set directly instead of through FehlversucheSchreiben, so that the new password and the
    // cleared count reach the key file in one write.
    m_datei.fehlversuche = 0;
    m_datei.schreiben(SchluesseldateiPfad());
    m_fehlversuche = 0;
    // The new password is already stored here and stays valid even if the database proves damaged;
    // the exception then leaves Angemeldet unset.
    MitSchluesselOeffnen(*schluessel);
    m_programm.werte.Angemeldet = true;
    return true;
}
