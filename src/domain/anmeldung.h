#pragma once

#include "store/besitzer.h"
#include "store/schluesseldatei.h"

#include <QString>

class Programm;

// The kinds of stick the login meets.
enum class StickArt
{
    Verschluesselt, // set up: the key file's password or recovery key opens the database
    Alt,            // an earlier version's plain stick with its owner's password: encrypted after the login
    Neu             // not set up yet (or an earlier version's stick without a password): first set-up
};

// The login states besides the failed attempts 0 to 3.
namespace Anmeldestatus {
constexpr int Gesperrt = 4;    // the finder text is shown; each try waits longer
constexpr int NeuerStick = 99; // first set-up
} // namespace Anmeldestatus

// The database does not open with the right key, or its pages fail the engine's check. The
// message says so in German; the engine's finding is kept for the details.
class BeschaedigteDatenbank : public DatenbankFehler
{
public:
    BeschaedigteDatenbank(const QString& meldung, const QString& befund)
        : DatenbankFehler(meldung, 11, befund)
    {
    }
};

// The set-up or conversion could not encrypt the stick; its data are unchanged.
class VerschluesselungFehlgeschlagen : public DatenbankFehler
{
public:
    explicit VerschluesselungFehlgeschlagen(const DatenbankFehler& fehler)
        : DatenbankFehler(fehler.meldung(), fehler.nummer(), fehler.details())
    {
    }
};

// The first rule a new password breaks.
enum class PasswortMangel
{
    Keiner,
    Verschieden, // the repetition differs
    Leer,
    ZuKurz
};

// Seconds a try must wait after so many failed ones: none up to three, then 5 s, doubling up to
// a minute.
int Wartezeit(int fehlversuche);

// The login of the password dialog, without its window: the password opens the stick (on a
// stick of an earlier version it is checked the old way and the stick is encrypted
// afterwards); a new stick is set up and encrypted; the password is changed; a forgotten one is
// replaced with the recovery key. Errors of the data store are thrown as DatenbankFehler
// (SchluesseldateiFehler for the key file); refused entries are answered, never shown.
class Anmeldung
{
public:
    explicit Anmeldung(Programm& programm, Schlossaufwand aufwand = Schlossaufwand::Standard());

    // Reads the stick: its kind, the failed attempts (0 to 3, Gesperrt from 4 on) or NeuerStick,
    // and the owner's data for the finder text. A plain database is opened for this; an
    // encrypted one stays closed until its key is known.
    int AnmeldeZustand();
    StickArt art() const { return m_art; }
    int zustand() const { return m_zustand; }
    int fehlversuche() const { return m_fehlversuche; }
    bool gesperrt() const { return m_zustand == Anmeldestatus::Gesperrt; }
    bool einrichten() const { return m_zustand == Anmeldestatus::NeuerStick; }
    // Only an encrypted stick has a recovery key.
    bool wiederherstellbar() const { return m_art == StickArt::Verschluesselt; }

    // The instruction of the state (Label2), and the one of the change mode.
    QString Anweisung() const;
    QString AenderungsAnweisung() const;

    // Checks the entry exactly and counts the attempt. On an encrypted stick success opens the
    // database; a database that does not open then is thrown as DatenbankFehler. On an old
    // stick success is followed by Umstellen.
    bool PasswortPruefen(const QString& eingabe);
    // True when the password is long enough for an encrypted stick.
    static bool PasswortGenuegt(const QString& passwort);
    // The check of a new password and its repetition.
    static PasswortMangel NeuesPasswortPruefen(const QString& eingabe, const QString& wiederholung);

    // The first set-up: the owner's data, a new data key under the password and a new
    // recovery key; the database is encrypted and open afterwards. False on a stick that is not
    // new or with a password too short (nothing happens); throws VerschluesselungFehlgeschlagen
    // when the encryption fails.
    bool Einrichten(const QString& passwort, const Besitzer& besitzer);
    // After the old password of an old stick: the stick is encrypted under the password; as
    // Einrichten otherwise.
    bool Umstellen(const QString& passwort);
    // After the old password: the new one (already checked) replaces it. On an old stick it
    // is the password of the conversion.
    bool PasswortAendern(const QString& neuesPasswort);
    // The forgotten password: the recovery key opens the stick and a new password (already
    // checked) replaces the old one; the database is open afterwards. False when the stick has
    // no recovery key or the recovery key does not fit (nothing is counted).
    bool MitWiederherstellungOeffnen(const QString& wiederherstellung, const QString& neuesPasswort);

    // The recovery key made by the last set-up or conversion, to be shown once.
    const QString& neuerWiederherstellungsSchluessel() const { return m_neuerSchluessel; }
    // False when a plain old copy IAS.XLS.alt could not be encrypted at the conversion.
    bool alteKopieVerschluesselt() const { return m_alteKopieVerschluesselt; }

private:
    void KlartextLesen();
    void SchluesseldateiLesen();
    void FehlversucheSchreiben(int anzahl);
    bool AltesPasswortPruefen(const QString& eingabe);
    void MitSchluesselOeffnen(const Datenschluessel& schluessel);
    bool Verschluesseln(const QString& passwort, const Besitzer& besitzer);
    void BesitzerLesen();
    QString SchluesseldateiPfad() const;

    Programm& m_programm;
    Schlossaufwand m_aufwand;
    StickArt m_art = StickArt::Neu;
    int m_zustand = 0;
    int m_fehlversuche = 0;
    Schluesseldatei m_datei;
    QString m_neuerSchluessel;
    bool m_alteKopieVerschluesselt = true;
};
