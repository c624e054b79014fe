/*
 * Makes, normalises and groups the recovery key. Fresh random bytes become canonical text, which
 * can be grouped for display; typed text goes through wertVon to the same canonical form, and the
 * hyphens of the groups are skipped on the way. Making and reading share the alphabet Zeichen,
 * whose order fixes the value of each character.
 */
#include "store/wiederherstellung.h"

#include "store/datenschluessel.h"

#include <QStringList>
#include <array>
#include <sodium.h>

using namespace Qt::StringLiterals;

namespace {

// Crockford's base 32: digits and letters without I, L, O and U.
constexpr char Zeichen[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int ZufallsBytes = 20; // 160 bits, exactly 32 characters
constexpr int ZeichenAnzahl = ZufallsBytes * 8 / 5;
constexpr int GruppenLaenge = 4;

// The value of a typed character, with the look-alikes read as digits; -1 for others.
int wertVon(QChar c)
{
    const char16_t z = QChar(c).toUpper().unicode();
    if (z == u'O')
        return 0;
    if (z == u'I' || z == u'L')
        return 1;
    for (int i = 0; i < 32; ++i) {
        if (z == char16_t(Zeichen[i]))
            return i;
    }
    return -1;
}

} // namespace

QString WiederherstellungsSchluesselErzeugen()
{
    KryptoBereit();
    std::array<unsigned char, ZufallsBytes> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    QString text;
    int puffer = 0;
    int bits = 0;
    for (unsigned char b : bytes) {
        puffer = (puffer << 8) | b;
        bits += 8;
        // Five bytes make eight characters: 8 bits give one and leave 3, then 11 leave 1, 9 leave
        // 4, 12 leave 2 and 10 leave none. Twenty bytes thus end without a remainder.
        while (bits >= 5) {
            bits -= 5;
            text += QLatin1Char(Zeichen[(puffer >> bits) & 31]);
        }
        // Drops the bits already written, so puffer stays within 12 bits.
        puffer &= (1 << bits) - 1;
    }
    sodium_memzero(bytes.data(), bytes.size());
    return text;
}

std::optional<QString> WiederherstellungsSchluesselNormieren(const QString& eingabe)
{
    QString normiert;
    for (QChar c : eingabe) {
        if (c.isSpace() || c == u'-')
            continue;
        const int wert = wertVon(c);
        if (wert < 0)
            return std::nullopt;
        normiert += QLatin1Char(Zeichen[wert]);
    }
    if (normiert.size() != ZeichenAnzahl)
        return std::nullopt;
    return normiert;
}

QString WiederherstellungsSchluesselGruppiert(const QString& normiert)
{
    QStringList gruppen;
    for (qsizetype i = 0; i < normiert.size(); i += GruppenLaenge)
        gruppen.append(normiert.mid(i, GruppenLaenge));
    return gruppen.join(u'-');
}
