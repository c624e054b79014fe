/*
 * Reads and writes zip archives held wholly in memory. Reading starts at the back: the end record
 * gives the place and length of the central directory, and each directory entry points to a local
 * header with the data behind it. Writing runs the other way: local headers and data go straight
 * into the archive while the directory grows in a second buffer, which is appended last. Both ways
 * use zlib for raw deflate streams.
 */
#include "zip.h"

#include <QtEndian>
#include <zlib.h>

namespace {

// Read as little-endian numbers, so 0x04034b50 stands in the archive as the bytes 50 4b 03 04.
constexpr quint32 LokalerKopf = 0x04034b50;
constexpr quint32 ZentralerKopf = 0x02014b50;
constexpr quint32 Verzeichnisende = 0x06054b50;
constexpr quint16 Gespeichert = 0;
constexpr quint16 Deflate = 8;
// Bit 11 of an entry's flags: the name is UTF-8.
constexpr quint16 Utf8Namen = 0x0800;

// Checks no bounds: the caller makes sure that two bytes lie at pos. The position need not be
// aligned.
quint16 lies16(const QByteArray& d, qsizetype pos)
{
    return qFromLittleEndian<quint16>(d.constData() + pos);
}

quint32 lies32(const QByteArray& d, qsizetype pos)
{
    return qFromLittleEndian<quint32>(d.constData() + pos);
}

void schreib16(QByteArray& d, quint16 wert)
{
    char puffer[2];
    qToLittleEndian(wert, puffer);
    d.append(puffer, 2);
}

void schreib32(QByteArray& d, quint32 wert)
{
    char puffer[4];
    qToLittleEndian(wert, puffer);
    d.append(puffer, 4);
}

quint32 Pruefsumme(const QByteArray& daten)
{
    return quint32(
        crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(daten.constData()), uInt(daten.size())));
}

// Deflate makes at most this many bytes of one: a larger size in the header is a damaged
// file, and reserving it would claim gigabytes for a few bytes of archive.
constexpr qsizetype HoechsteVerdichtung = 1032;

// Unpacks in a single call into a buffer of exactly groesse bytes; a stream that yields more or
// fewer gives nothing.
std::optional<QByteArray> Entpacken(const QByteArray& gepackt, qsizetype groesse)
{
    // The added 1 leaves room for very short input: 10 packed bytes may claim up to 11 * 1032 =
    // 11352 bytes.
    if (groesse > (gepackt.size() + 1) * HoechsteVerdichtung)
        return std::nullopt;
    QByteArray aus(groesse, Qt::Uninitialized);
    z_stream strom{};
    // Negative window bits select raw deflate; zip entries carry no zlib header or trailer.
    if (inflateInit2(&strom, -MAX_WBITS) != Z_OK)
        return std::nullopt;
    strom.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gepackt.constData()));
    strom.avail_in = uInt(gepackt.size());
    strom.next_out = reinterpret_cast<Bytef*>(aus.data());
    strom.avail_out = uInt(aus.size());
    const int ergebnis = inflate(&strom, Z_FINISH);
    inflateEnd(&strom);
    if (ergebnis != Z_STREAM_END || strom.total_out != uLong(groesse))
        return std::nullopt;
    return aus;
}

QByteArray Packen(const QByteArray& daten)
{
    z_stream strom{};
    deflateInit2(&strom, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound needs the initialised stream and gives the largest possible result, so one
    // deflate call with Z_FINISH is enough and the rest is cut off.
    QByteArray aus(qsizetype(deflateBound(&strom, uLong(daten.size()))), Qt::Uninitialized);
    strom.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(daten.constData()));
    strom.avail_in = uInt(daten.size());
    strom.next_out = reinterpret_cast<Bytef*>(aus.data());
    strom.avail_out = uInt(aus.size());
    deflate(&strom, Z_FINISH);
    aus.truncate(qsizetype(strom.total_out));
    deflateEnd(&strom);
    return aus;
}

// The position of the end-of-directory record, searched backwards past a comment.
qsizetype VerzeichnisendeSuchen(const QByteArray& archiv)
{
    // The record has 22 bytes and at most 65535 bytes of comment after it. With 100 bytes the
    // search starts at 78; with fewer than 22 it never runs.
    for (qsizetype pos = archiv.size() - 22; pos >= 0 && pos >= archiv.size() - 22 - 0xFFFF; --pos) {
        if (lies32(archiv, pos) == Verzeichnisende)
            return pos;
    }
    return -1;
}

// Reads the directory entry at zentral and moves zentral on to the next one, so calls must follow
// directory order.
std::optional<ZipEintrag> EintragLesen(const QByteArray& archiv, qsizetype& zentral)
{
    if (zentral + 46 > archiv.size() || lies32(archiv, zentral) != ZentralerKopf)
        return std::nullopt;
    const quint16 methode = lies16(archiv, zentral + 10);
    const quint32 gepacktGroesse = lies32(archiv, zentral + 20);
    const quint32 groesse = lies32(archiv, zentral + 24);
    const quint16 nameLaenge = lies16(archiv, zentral + 28);
    const quint16 extraLaenge = lies16(archiv, zentral + 30);
    const quint16 kommentarLaenge = lies16(archiv, zentral + 32);
    const qsizetype lokal = lies32(archiv, zentral + 42);
    ZipEintrag eintrag;
    eintrag.name = QString::fromUtf8(archiv.mid(zentral + 46, nameLaenge));
    // 46 fixed bytes plus the variable parts: "content.xml" without extra field or comment moves
    // on by 57.
    zentral += 46 + nameLaenge + extraLaenge + kommentarLaenge;
    if (lokal + 30 > archiv.size() || lies32(archiv, lokal) != LokalerKopf)
        return std::nullopt;
    // The local header has its own name and extra lengths, which may differ from those in the
    // directory, so the data start is worked out from these.
    const qsizetype datenStart = lokal + 30 + lies16(archiv, lokal + 26) + lies16(archiv, lokal + 28);
    if (datenStart + qsizetype(gepacktGroesse) > archiv.size())
        return std::nullopt;
    const QByteArray gepackt = archiv.mid(datenStart, gepacktGroesse);
    eintrag.komprimiert = methode == Deflate;
    if (methode == Gespeichert)
        eintrag.daten = gepackt;
    else if (methode == Deflate) {
        const std::optional<QByteArray> daten = Entpacken(gepackt, groesse);
        if (!daten)
            return std::nullopt;
        eintrag.daten = *daten;
    } else {
        return std::nullopt;
    }
    return eintrag;
}

} // namespace

std::optional<QList<ZipEintrag>> ZipLesen(const QByteArray& archiv)
{
    const qsizetype ende = VerzeichnisendeSuchen(archiv);
    // From here on 22 bytes are known to lie at ende, so the two reads below need no check of
    // their own.
    if (ende < 0)
        return std::nullopt;
    const quint16 anzahl = lies16(archiv, ende + 10);
    qsizetype zentral = lies32(archiv, ende + 16);
    QList<ZipEintrag> eintraege;
    for (int i = 0; i < anzahl; ++i) {
        std::optional<ZipEintrag> eintrag = EintragLesen(archiv, zentral);
        // One unreadable entry rejects the whole archive; an archive with no entries gives an
        // empty list instead.
        if (!eintrag)
            return std::nullopt;
        eintraege.append(*eintrag);
    }
    return eintraege;
}

QByteArray ZipSchreiben(const QList<ZipEintrag>& eintraege)
{
    QByteArray archiv;
    QByteArray verzeichnis;
    for (const ZipEintrag& eintrag : eintraege) {
        const QByteArray name = eintrag.name.toUtf8();
        const QByteArray daten = eintrag.komprimiert ? Packen(eintrag.daten) : eintrag.daten;
        const quint16 methode = eintrag.komprimiert ? Deflate : Gespeichert;
        // Taken over the uncompressed data, also for deflated entries.
        const quint32 pruefsumme = Pruefsumme(eintrag.daten);
        // These 26 bytes are the same in both headers: the local one is 4 + 26 = 30 bytes long,
        // the central one 4 + 2 + 26 + 14 = 46.
        const auto kopfFelder = [&](QByteArray& ziel) {
            schreib16(ziel, 20); // version needed
            schreib16(ziel, Utf8Namen);
            schreib16(ziel, methode);
            schreib16(ziel, 0);    // time
            // Day in bits 0 to 4, month from bit 5, years since 1980 from bit 9: 1 + (1 << 5) =
            // 0x21.
            schreib16(ziel, 0x21); // date 1980-01-01
            schreib32(ziel, pruefsumme);
            schreib32(ziel, quint32(daten.size()));
            schreib32(ziel, quint32(eintrag.daten.size()));
            schreib16(ziel, quint16(name.size()));
            schreib16(ziel, 0); // extra field
        };
        // Must be taken before the header is appended, as the directory points to the header's
        // first byte.
        const quint32 lokal = quint32(archiv.size());
        schreib32(archiv, LokalerKopf);
        kopfFelder(archiv);
        archiv += name + daten;

        schreib32(verzeichnis, ZentralerKopf);
        schreib16(verzeichnis, 20); // made by
        kopfFelder(verzeichnis);
        schreib16(verzeichnis, 0); // comment
        schreib16(verzeichnis, 0); // disk
        schreib16(verzeichnis, 0); // internal attributes
        schreib32(verzeichnis, 0); // external attributes
        schreib32(verzeichnis, lokal);
        verzeichnis += name;
    }
    // Also taken before appending. One stored entry "a" of 3 bytes ends at 30 + 1 + 3 = 34, where
    // the directory of 47 bytes begins; with the end record the archive has 103 bytes.
    const quint32 verzeichnisStart = quint32(archiv.size());
    archiv += verzeichnis;
    schreib32(archiv, Verzeichnisende);
    schreib16(archiv, 0);
    schreib16(archiv, 0);
    // The count is written twice: entries on this disk and entries in all.
    schreib16(archiv, quint16(eintraege.size()));
    schreib16(archiv, quint16(eintraege.size()));
    schreib32(archiv, quint32(verzeichnis.size()));
    schreib32(archiv, verzeichnisStart);
    schreib16(archiv, 0);
    return archiv;
}
