/*
 * Unpacks zip archives from memory into a list of entries and packs such a list again, using
 * libzip. ZipLesen goes through the directory twice: the first pass checks the number of entries
 * and their promised sizes, and only then does the second unpack them. ZipSchreiben lets libzip
 * write into a memory source and reads the bytes back once the archive is closed. Ownership of the
 * sources follows one rule: a successful open or add hands them to the archive, a failed one
 * leaves them with the caller, who must free them.
 */
#include "domain/zip.h"

#include <memory>
#include <zip.h>

using namespace Qt::StringLiterals;

namespace {

struct ArchivSchliessen
{
    // Closes the archive without writing, which suits the read-only use in ZipLesen. ZipSchreiben
    // manages its archive by hand, because a successful zip_close already frees it.
    void operator()(zip_t* archiv) const { zip_discard(archiv); }
};
using Archiv = std::unique_ptr<zip_t, ArchivSchliessen>;

struct DateiSchliessen
{
    void operator()(zip_file_t* datei) const { zip_fclose(datei); }
};
using ArchivDatei = std::unique_ptr<zip_file_t, DateiSchliessen>;

// Stores the reason if the caller wants one and returns the empty result, so that a refusal is a
// single return statement.
std::optional<QList<ZipEintrag>> abgelehnt(QString* fehler, const QString& grund)
{
    if (fehler)
        *fehler = grund;
    return std::nullopt;
}

// The entry's data, exactly as many bytes as the directory promises and no more.
std::optional<QByteArray> EintragLesen(zip_t* archiv, zip_uint64_t index, zip_uint64_t groesse)
{
    const ArchivDatei datei(zip_fopen_index(archiv, index, 0));
    if (!datei)
        return std::nullopt;
    // The buffer is as large as the directory claims, so the size has to be checked against the
    // bounds before this call, as ZipLesen does in its first pass.
    QByteArray daten(qsizetype(groesse), Qt::Uninitialized);
    char rest = 0;
    // The second read must deliver nothing. It catches entries that hold more than promised, and a
    // read error at the end, such as a checksum that does not match, also counts as failure.
    if (zip_fread(datei.get(), daten.data(), groesse) != zip_int64_t(groesse) ||
        zip_fread(datei.get(), &rest, 1) != 0)
        return std::nullopt;
    return daten;
}

} // namespace

std::optional<QList<ZipEintrag>> ZipLesen(const QByteArray& archiv, QString* fehler)
{
    zip_error_t zipFehler;
    zip_error_init(&zipFehler);
    // The 0 tells libzip not to free the buffer. It is not copied either, so the archive data must
    // outlive za.
    zip_source_t* quelle =
        zip_source_buffer_create(archiv.constData(), zip_uint64_t(archiv.size()), 0, &zipFehler);
    if (!quelle)
        return abgelehnt(fehler, u"Das Archiv kann nicht gelesen werden."_s);
    const Archiv za(zip_open_from_source(quelle, ZIP_RDONLY | ZIP_CHECKCONS, &zipFehler));
    zip_error_fini(&zipFehler);
    if (!za) {
        zip_source_free(quelle);
        return abgelehnt(fehler, u"Die Datei ist kein lesbares Zip-Archiv."_s);
    }
    const zip_int64_t anzahl = zip_get_num_entries(za.get(), 0);
    if (anzahl < 0 || anzahl > ZipGrenze::Eintraege)
        return abgelehnt(fehler, u"Das Archiv hat zu viele Einträge."_s);
    QList<zip_stat_t> stats;
    qint64 gesamt = 0;
    for (zip_int64_t i = 0; i < anzahl; ++i) {
        zip_stat_t st;
        if (zip_stat_index(za.get(), zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
            !(st.valid & ZIP_STAT_NAME))
            return abgelehnt(fehler, u"Das Verzeichnis des Archivs ist beschädigt."_s);
        // Each size is capped at one byte above the limit before it is added. An entry claiming
        // 2^64 - 1 bytes thus adds 104857601 and is refused, where a plain conversion to qint64
        // would have turned negative and slipped below the limit.
        gesamt += qint64(std::min<zip_uint64_t>(st.size, zip_uint64_t(ZipGrenze::Gesamtgroesse) + 1));
        if (gesamt > ZipGrenze::Gesamtgroesse)
            return abgelehnt(fehler, u"Das Archiv würde entpackt größer als 100 MB."_s);
        stats.append(st);
    }
    QList<ZipEintrag> eintraege;
    for (zip_int64_t i = 0; i < anzahl; ++i) {
        const zip_stat_t& st = stats.at(i);
        std::optional<QByteArray> daten = EintragLesen(za.get(), zip_uint64_t(i), st.size);
        if (!daten)
            return abgelehnt(fehler, u"Ein Teil des Archivs ist beschädigt."_s);
        // The name belongs to the archive and is copied into a QString here, before za is closed.
        // Every method other than plain storing counts as compressed.
        eintraege.append({QString::fromUtf8(st.name), *std::move(daten), st.comp_method != ZIP_CM_STORE});
    }
    return eintraege;
}

namespace {

QByteArray QuelleLesen(zip_source_t* quelle)
{
    if (zip_source_open(quelle) != 0)
        return {};
    QByteArray daten;
    char puffer[1 << 16];
    zip_int64_t n = 0;
    while ((n = zip_source_read(quelle, puffer, sizeof puffer)) > 0)
        daten.append(puffer, qsizetype(n));
    zip_source_close(quelle);
    // A read error discards what was read so far, so the caller gets empty data and not a
    // truncated archive.
    return n < 0 ? QByteArray() : daten;
}

} // namespace

QByteArray ZipSchreiben(const QList<ZipEintrag>& eintraege)
{
    zip_error_t zipFehler;
    zip_error_init(&zipFehler);
    zip_source_t* ziel = zip_source_buffer_create(nullptr, 0, 0, &zipFehler);
    if (!ziel)
        return {};
    zip_source_keep(ziel); // the written bytes are read from it after the archive is closed
    zip_t* archiv = zip_open_from_source(ziel, ZIP_TRUNCATE, &zipFehler);
    zip_error_fini(&zipFehler);
    if (!archiv) {
        // Two references exist, one from creating the source and one from zip_source_keep. The
        // failed open took neither of them.
        zip_source_free(ziel);
        zip_source_free(ziel);
        return {};
    }
    bool ok = true;
    for (const ZipEintrag& e : eintraege) {
        // The entry's data are not copied; libzip reads them during zip_close, so the list must
        // stay unchanged until then.
        zip_source_t* daten = zip_source_buffer(archiv, e.daten.constData(), zip_uint64_t(e.daten.size()), 0);
        // With the overwrite flag a repeated name replaces the earlier entry instead of failing.
        const zip_int64_t index = daten ? zip_file_add(archiv, e.name.toUtf8().constData(), daten,
                                                       ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE)
                                        : -1;
        if (index < 0) {
            zip_source_free(daten);
            ok = false;
            break;
        }
        // Keeping the method matters for OpenDocument, whose mimetype entry has to be stored
        // uncompressed.
        zip_set_file_compression(archiv, zip_uint64_t(index), e.komprimiert ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                 0);
    }
    // The actual packing happens in zip_close. If it fails, the archive still exists and must be
    // discarded; after that only the kept reference to ziel is left to free.
    if (!ok || zip_close(archiv) != 0) {
        zip_discard(archiv);
        zip_source_free(ziel);
        return {};
    }
    const QByteArray bytes = QuelleLesen(ziel);
    zip_source_free(ziel);
    return bytes;
}
