#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// Just enough of the zip format for OpenDocument files: entries stored or deflated.
struct ZipEintrag
{
    QString name;
    QByteArray daten; // uncompressed
    bool komprimiert = true;
};

// The entries in archive order; nothing when the data are no readable zip archive.
std::optional<QList<ZipEintrag>> ZipLesen(const QByteArray& archiv);
// An archive of the entries in their order; entries with komprimiert are deflated.
QByteArray ZipSchreiben(const QList<ZipEintrag>& eintraege);
