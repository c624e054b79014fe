#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// A backup file (".DAS"): the encrypted database together with the key file of the moment it
// was made, so that it opens with the password or recovery key valid then. The file is
//   "PULTINO-DATENSICHERUNG 1\n", the key file's length in decimal digits and "\n",
//   the key file, then the database file byte for byte.
// No part of it holds plain data.
namespace Sicherungsdatei {

enum class Art
{
    Sicherung,     // a backup of this form
    AlteDatenbank, // a plain database: a backup made before the encryption
    Fremd          // anything else
};
Art ArtVon(const QString& pfad);

// Writes the backup whole or not at all: it goes into a temporary file beside the target, which
// pruefen gets to check (it throws when the copy is not right), and takes the target's place
// only then; an existing file of that name stays until then. Throws DatenbankFehler.
void schreiben(const QString& ziel, const QByteArray& schluesseldatei, const QString& datenbank,
               const std::function<void(const QString& geschrieben)>& pruefen);

// The key file of a backup; the database part is written into datenbankZiel. Throws
// DatenbankFehler when the file is not a backup of this form or cannot be read or written.
QByteArray auspacken(const QString& quelle, const QString& datenbankZiel);

} // namespace Sicherungsdatei
