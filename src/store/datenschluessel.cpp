/*
 * Holds a 32-byte key in memory from libsodium and gives it out as hex text for the database
 * engine. A null pointer stands for the empty key; memory is allocated at the first writable
 * access through bytes(). Each object owns its block: copying duplicates the bytes, moving hands
 * over the pointer and leaves the source empty.
 */
#include "store/datenschluessel.h"

#include "basis/fehler.h"

#include <cstring>
#include <sodium.h>

using namespace Qt::StringLiterals;

namespace {
// "x'", two hex digits per byte, "'" and the terminating zero.
constexpr std::size_t RohformLaenge = 2 + 2 * Datenschluessel::Laenge + 1 + 1;
} // namespace

void KryptoBereit()
{
    // sodium_init() returns 1 when the library is already running, so just negative results are
    // failures and repeated calls do no harm.
    if (sodium_init() < 0)
        throw DatenbankFehler(u"Die Verschlüsselung konnte nicht gestartet werden."_s);
}

Datenschluessel::~Datenschluessel()
{
    freigeben();
}

Datenschluessel::Datenschluessel(const Datenschluessel& anderer)
{
    *this = anderer;
}

Datenschluessel& Datenschluessel::operator=(const Datenschluessel& anderer)
{
    if (this == &anderer)
        return *this;
    if (anderer.leer()) {
        freigeben();
        return *this;
    }
    // The writable bytes() allocates if this key is empty and otherwise reuses the block, whose
    // old content is overwritten.
    std::memcpy(bytes(), anderer.m_bytes, Laenge);
    return *this;
}

Datenschluessel::Datenschluessel(Datenschluessel&& anderer) noexcept : m_bytes(anderer.m_bytes)
{
    anderer.m_bytes = nullptr;
}

Datenschluessel& Datenschluessel::operator=(Datenschluessel&& anderer) noexcept
{
    if (this != &anderer) {
        freigeben();
        m_bytes = anderer.m_bytes;
        anderer.m_bytes = nullptr;
    }
    return *this;
}

void Datenschluessel::anlegen()
{
    KryptoBereit();
    // Guarded, locked pages: the key is never swapped out and cannot leak into neighbours.
    m_bytes = static_cast<unsigned char*>(sodium_malloc(Laenge));
    if (!m_bytes)
        throw DatenbankFehler(u"Für den Schlüssel war kein geschützter Speicher frei."_s);
}

void Datenschluessel::freigeben()
{
    if (m_bytes)
        sodium_free(m_bytes); // wipes before freeing
    m_bytes = nullptr;
}

unsigned char* Datenschluessel::bytes()
{
    // Calling this on an empty key makes leer() false before any key is written, so callers must
    // fill all 32 bytes at once.
    if (!m_bytes)
        anlegen();
    return m_bytes;
}

Datenschluessel Datenschluessel::zufaellig()
{
    Datenschluessel s;
    randombytes_buf(s.bytes(), Laenge);
    return s;
}

Datenschluessel Datenschluessel::ausBytes(const unsigned char* quelle, std::size_t laenge)
{
    if (laenge != Laenge)
        throw DatenbankFehler(u"Der Schlüssel hat nicht die verlangte Länge."_s);
    Datenschluessel s;
    std::memcpy(s.bytes(), quelle, Laenge);
    return s;
}

bool Datenschluessel::operator==(const Datenschluessel& anderer) const
{
    // Two empty keys are equal, an empty and a filled one are not; sodium_memcmp() must not be
    // given null pointers.
    if (leer() || anderer.leer())
        return leer() == anderer.leer();
    return sodium_memcmp(m_bytes, anderer.m_bytes, Laenge) == 0;
}

Datenschluessel::Rohform::Rohform(const Datenschluessel& schluessel)
{
    if (schluessel.leer())
        throw DatenbankFehler(u"Es ist kein Schlüssel geladen."_s);
    m_text = static_cast<char*>(sodium_malloc(RohformLaenge));
    if (!m_text)
        throw DatenbankFehler(u"Für den Schlüssel war kein geschützter Speicher frei."_s);
    m_text[0] = 'x';
    m_text[1] = '\'';
    // Writes 64 digits to positions 2 to 65 and a zero to 66, which the closing quote then
    // replaces. The final zero goes to 67, so laenge() is 67 of the 68 bytes.
    sodium_bin2hex(m_text + 2, 2 * Laenge + 1, schluessel.bytes(), Laenge);
    m_text[RohformLaenge - 2] = '\'';
    m_text[RohformLaenge - 1] = '\0';
}

Datenschluessel::Rohform::~Rohform()
{
    sodium_free(m_text);
}

int Datenschluessel::Rohform::laenge() const
{
    return int(RohformLaenge - 1);
}
