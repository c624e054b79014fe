#pragma once

#include "basis/fehler.h"
#include "store/besitzer.h"
#include "store/datenschluessel.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

// The cost of turning a secret into a wrapping key (Argon2id). Stored with every lock, so a
// lock opens with the cost it was made with.
struct Schlossaufwand
{
    quint64 durchlaeufe = 0;
    quint64 speicher = 0; // bytes

    // About half a second on a current two-core PC: slow for guessing, quick for a login.
    static Schlossaufwand Standard();
    // The least the method allows: for tests and tools that make many sticks.
    static Schlossaufwand Minimal();
    bool operator==(const Schlossaufwand&) const = default;
};

// The data key wrapped under one secret (the password or the recovery key): the secret and
// a random salt give a key (Argon2id), which encrypts and authenticates the data key
// (XChaCha20-Poly1305). Without the secret the lock gives nothing away.
struct Schloss
{
    Schlossaufwand aufwand;
    QByteArray salz;
    QByteArray nonce;
    QByteArray chiffrat;

    static Schloss anlegen(const QString& geheimnis, const Datenschluessel& schluessel,
                           Schlossaufwand aufwand, const QByteArray& zweck);
    // The data key, or nothing when the secret is wrong (or the lock was altered).
    std::optional<Datenschluessel> oeffnen(const QString& geheimnis, const QByteArray& zweck) const;
    bool vollstaendig() const;
};

// A key file that is missing, cannot be read or does not have its form.
class SchluesseldateiFehler : public DatenbankFehler
{
public:
    using DatenbankFehler::DatenbankFehler;
};

// The small file beside the database that makes it usable: the data key in two locks, the
// failed logins and the finder text. Everything in it but the locks is readable by anyone
// who holds the stick; the owner is told so at the first set-up.
struct Schluesseldatei
{
    static inline const QString DateiName = QStringLiteral("IAS.KEY");
    static inline const QByteArray PasswortZweck = QByteArrayLiteral("passwort");
    static inline const QByteArray WiederherstellungZweck = QByteArrayLiteral("wiederherstellung");

    Schloss passwort;
    Schloss wiederherstellung;
    int fehlversuche = 0;
    QDateTime letzterFehlversuch; // invalid when there was none
    Besitzer finder;

    // A new file for a new data key: both locks, no failures, the owner as finder text.
    static Schluesseldatei anlegen(const Datenschluessel& schluessel, const QString& passwort,
                                   const QString& wiederherstellungsSchluessel, const Besitzer& besitzer,
                                   Schlossaufwand aufwand);

    // Throws SchluesseldateiFehler when the file is missing, unreadable or damaged.
    static Schluesseldatei lesen(const QString& pfad);
    static Schluesseldatei ausDaten(const QByteArray& daten);
    QByteArray daten() const;
    // Replaces the file in one step; throws DatenbankFehler when it cannot be written.
    void schreiben(const QString& pfad) const;

    std::optional<Datenschluessel> mitPasswortOeffnen(const QString& passwort) const;
    std::optional<Datenschluessel> mitWiederherstellungOeffnen(const QString& eingabe) const;
    // A new password for the same data key; the recovery lock stays.
    void passwortSetzen(const Datenschluessel& schluessel, const QString& neuesPasswort);
};

// The key file of a program folder.
QString SchluesseldateiPfad(const QString& programmordner);

// The rules for a new password: at least this many characters, any characters.
constexpr int PasswortMindestLaenge = 8;
// Characters (not UTF-16 units) of a text, as the password rule counts them.
int ZeichenAnzahl(const QString& text);
