/*
 * Packs a database and its key file into one backup file, recognises such files and takes them
 * apart again. Writing goes through a temporary file that is synced, closed, checked by the caller
 * and only then renamed over the target. Unpacking reads header, length and key in that order,
 * which leaves the read position at the first database byte for the copy. Failures surface as
 * DatenbankFehler, except in the recognition, which reports an unreadable file as foreign.
 */
#include "domain/sicherungsdatei.h"

#include "basis/fehler.h"
#include "store/verschluesselung.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QByteArray Kennung = QByteArrayLiteral("PULTINO-DATENSICHERUNG 1\n");
// A key file is a few kilobytes.
constexpr qint64 HoechsteSchluesselLaenge = 64 * 1024;
constexpr qint64 KopierBlock = 1 << 16;

[[noreturn]] void dateiFehler(const QFileDevice& datei)
{
    throw DatenbankFehler(datei.errorString(), int(datei.error()));
}

[[noreturn]] void keineSicherung(const QString& pfad)
{
    throw DatenbankFehler(u"Die Datei '"_s + QDir::toNativeSeparators(pfad) +
                          u"' ist keine vollständige Datensicherung von Pultino."_s);
}

// A short write (a full disk) may leave the device without an error of its own; the system's
// reason is taken then.
[[noreturn]] void schreibFehler(QFileDevice& datei, int systemFehler)
{
    if (datei.error() != QFileDevice::NoError)
        dateiFehler(datei);
    throw DatenbankFehler(QString::fromLocal8Bit(std::strerror(systemFehler)), int(QFileDevice::WriteError));
}

// errno is passed on at once, as a later call could overwrite the reason for the short write.
void schreibe(QFileDevice& aus, const QByteArray& daten)
{
    if (aus.write(daten) != daten.size())
        schreibFehler(aus, errno);
}

// Copies the rest of ein into aus.
void kopieren(QFile& ein, QFileDevice& aus)
{
    // A failed read returns an empty block just as the end of the file does, so the error is
    // checked before writing; otherwise the copy could be cut short unnoticed or the loop not end.
    while (!ein.atEnd()) {
        const QByteArray stueck = ein.read(KopierBlock);
        if (ein.error() != QFileDevice::NoError)
            dateiFehler(ein);
        schreibe(aus, stueck);
    }
}

} // namespace

Sicherungsdatei::Art Sicherungsdatei::ArtVon(const QString& pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return Art::Fremd;
    // A file shorter than the marker yields fewer bytes and so fails the comparison without a
    // check of its own.
    if (datei.read(Kennung.size()) == Kennung)
        return Art::Sicherung;
    return DateiartVon(pfad) == Dateiart::Klartext ? Art::AlteDatenbank : Art::Fremd;
}

void Sicherungsdatei::schreiben(const QString& ziel, const QByteArray& schluesseldatei,
                                const QString& datenbank,
                                const std::function<void(const QString& geschrieben)>& pruefen)
{
    QFile ein(datenbank);
    if (!ein.open(QIODevice::ReadOnly))
        dateiFehler(ein);
    QTemporaryFile aus(ziel + u".XXXXXX"_s);
    if (!aus.open())
        dateiFehler(aus);
    // A key file of 300 bytes is written as "300", a line break and the 300 bytes. The reader
    // accepts lengths from 1 to 65536 only, so the key file must lie in that range.
    schreibe(aus, Kennung + QByteArray::number(schluesseldatei.size()) + '\n' + schluesseldatei);
    kopieren(ein, aus);
    // flush hands Qt's buffer to the system and fsync brings it to the disk. Both come before the
    // rename, so that the target's name doesn't point to data that is not stored yet.
    if (!aus.flush() || ::fsync(aus.handle()) != 0)
        schreibFehler(aus, errno);
    aus.close();
    pruefen(aus.fileName());
    std::error_code fehler;
    // Unlike QFile::rename, this replaces an existing target. It needs both names on one file
    // system, hence the temporary file beside the target.
    std::filesystem::rename(QFile::encodeName(aus.fileName()).toStdString(),
                            QFile::encodeName(ziel).toStdString(), fehler);
    if (fehler)
        throw DatenbankFehler(u"Die Datensicherung konnte nicht als '"_s + QDir::toNativeSeparators(ziel) +
                              u"' gespeichert werden: "_s + QString::fromStdString(fehler.message()));
    aus.setAutoRemove(false);
}

QByteArray Sicherungsdatei::auspacken(const QString& quelle, const QString& datenbankZiel)
{
    QFile ein(quelle);
    if (!ein.open(QIODevice::ReadOnly))
        dateiFehler(ein);
    if (ein.read(Kennung.size()) != Kennung)
        keineSicherung(quelle);
    bool zahl = false;
    // The limit of 32 bytes keeps a damaged file without a line break from being read in whole as
    // its length.
    const qint64 laenge = ein.readLine(32).trimmed().toLongLong(&zahl);
    if (!zahl || laenge <= 0 || laenge > HoechsteSchluesselLaenge)
        keineSicherung(quelle);
    const QByteArray schluessel = ein.read(laenge);
    // A file that ends right after the key has no database part and is refused before the target
    // is opened and emptied.
    if (schluessel.size() != laenge || ein.atEnd())
        keineSicherung(quelle);
    QFile aus(datenbankZiel);
    // Without a buffer a full disk shows up in the write itself, where it is checked, and not at
    // closing.
    if (!aus.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        dateiFehler(aus);
    try {
        kopieren(ein, aus);
    } catch (...) {
        aus.close();
        aus.remove();
        throw;
    }
    return schluessel;
}
