#pragma once

#include "basis/fehler.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class Programm;

// Backup files of the database: the encrypted database with its locks, named "IAS" + date +
// ".DAS" (see Sicherungsdatei).
inline const QString SicherungsFilter = QStringLiteral("Datensicherung (*.DAS)");
// The proposed name of a backup made on that day, e.g. "IAS20070315.DAS".
QString SicherungsName(const QDate& tag);

// Whether a backup was written, or why not.
struct Sicherung
{
    enum class Ergebnis
    {
        Geschrieben,
        Unverschluesselt, // the stick is not set up: plain data are never backed up
        Beschaedigt       // the database fails the engine's check
    };
    Ergebnis ergebnis = Ergebnis::Geschrieben;
    QString befund; // Beschaedigt: the engine's finding
};

// Writes the database with the locks of the key file to ziel. Plain data and a damaged database
// are not written (a damaged one never over a backup that may be the last good one); the
// connection stays open then. Otherwise it is closed for the writing and stays closed, also
// when writing fails (thrown as DatenbankFehler): the caller opens it again. An existing backup
// is replaced only by a complete one that opens with the stick's key.
Sicherung SicherungSchreiben(Programm& programm, const QString& ziel);

// A file that is no backup of this program, or not one it can take; the message says why.
class KeineSicherung : public DatenbankFehler
{
public:
    explicit KeineSicherung(const QString& befund) : DatenbankFehler(befund) {}
};

// Asks for the password or the recovery key that was valid when a backup was made; nothing when
// the user cancels. nochmal: the entry before did not open the backup.
using SicherungsSchluesselFrage = std::function<std::optional<QString>(bool nochmal)>;

// Brings a backup back in two steps, with the user's consent in between: a backup of this stick
// as it is, one made under an earlier password (after asking for that password or the recovery
// key), a plain backup of an earlier version converted like an old stick, or the encrypted
// database of this stick itself (such as IAS.XLS.alt); the restored database gets the stick's
// key. Its temporary files on the stick are gone when it ends.
class Rekonstruktion
{
public:
    explicit Rekonstruktion(Programm& programm);
    ~Rekonstruktion();
    Rekonstruktion(const Rekonstruktion&) = delete;
    Rekonstruktion& operator=(const Rekonstruktion&) = delete;

    // Reads the chosen file onto the stick and writes it as a database under the stick's key,
    // once it is whole and has the shape of the program's database; nothing in use changes.
    // False when the backup needs the key of its time and the user gave none. Throws
    // KeineSicherung for a file it cannot take, DatenbankFehler on errors.
    bool vorbereiten(const QString& quelle, const SicherungsSchluesselFrage& schluesselFrage);
    // Puts the prepared database in place in one step; the current one stays beside it as
    // IAS.XLS.alt until the next restore. The connection is closed afterwards, also when this
    // fails (DatenbankFehler).
    void einsetzen();

private:
    void aufraeumen() const;

    Programm& m_programm;
    QString m_datei;   // the database on the stick
    QString m_gelesen; // the chosen file as read
    QString m_neu;     // the database to put in place, under the stick's key
};

// Empties classes, students, companies, professions, their links and lesson hours, print
// records, events, absences, text blocks and the change log in one transaction, marks
// [Program] Daten=OK and closes the connection. Throws DatenbankFehler; nothing changes then.
void DatenbestandLeeren(Programm& programm);
