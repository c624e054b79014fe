#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// The encryption of the database file. Every page is encrypted with AES-256 and carries its
// own authentication code; the rollback journal holds pages in their encrypted form, and
// temporary data stay in memory. The settings are given explicitly on every connection, so
// that a later engine version whose defaults differ still opens the files: they can never
// change without a conversion of every stick.
namespace Verschluesselung {
constexpr int Seitengroesse = 4096;
constexpr int KdfDurchlaeufe = 64000;
constexpr int SchnelleKdfDurchlaeufe = 2;
inline const QString Hmac = QStringLiteral("HMAC_SHA1");
inline const QString Kdf = QStringLiteral("PBKDF2_HMAC_SHA1");

// The statements that set them for a database of the connection ("main" or an attached one);
// they must run before the first page is read.
QStringList Einstellungen(const QString& schema);
} // namespace Verschluesselung

// The same settings as the key file records them.
QJsonObject VerschluesselungsEinstellungen();

// What a database file is, by its first bytes.
enum class Dateiart
{
    Fehlt,
    Klartext,      // an unencrypted database: a stick of an earlier version, or not yet set up
    Verschluesselt // anything else: encrypted, or not a database at all
};
Dateiart DateiartVon(const QString& pfad);
