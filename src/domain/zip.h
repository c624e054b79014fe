#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The zip archives of documents (OpenDocument and Office Open XML), read and written with
// libzip.
struct ZipEintrag
{
    QString name;
    QByteArray daten; // uncompressed
    bool komprimiert = true;
};

// What an archive may unpack to at most: a document template is a few megabytes, and an
// archive whose entries claim more is refused before anything is unpacked.
namespace ZipGrenze {
constexpr qint64 Gesamtgroesse = 100 * 1024 * 1024;
constexpr qint64 Eintraege = 4096;
} // namespace ZipGrenze

// The entries in archive order; nothing when the data are no readable zip archive or would
// unpack beyond the bounds. The reason goes to fehler when given.
std::optional<QList<ZipEintrag>> ZipLesen(const QByteArray& archiv, QString* fehler = nullptr);
// An archive of the entries in their order; entries with komprimiert are deflated.
QByteArray ZipSchreiben(const QList<ZipEintrag>& eintraege);
