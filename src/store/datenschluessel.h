#pragma once

#include <QByteArray>
#include <cstddef>

// The 256-bit key of the database. It lives in memory that is locked against swapping and
// wiped when freed, and never leaves the program except wrapped (see Schloss).
class Datenschluessel
{
public:
    static constexpr std::size_t Laenge = 32;

    Datenschluessel() = default;
    ~Datenschluessel();
    Datenschluessel(const Datenschluessel& anderer);
    Datenschluessel& operator=(const Datenschluessel& anderer);
    Datenschluessel(Datenschluessel&& anderer) noexcept;
    Datenschluessel& operator=(Datenschluessel&& anderer) noexcept;

    // A fresh key from the system's random source.
    static Datenschluessel zufaellig();
    // A key of exactly Laenge bytes; throws DatenbankFehler for any other length.
    static Datenschluessel ausBytes(const unsigned char* bytes, std::size_t laenge);

    bool leer() const { return m_bytes == nullptr; }
    const unsigned char* bytes() const { return m_bytes; }
    unsigned char* bytes();
    bool operator==(const Datenschluessel& anderer) const;

    // The key in the form the database engine takes a raw key: x'<64 hex digits>'. The
    // text lives in wiped memory too, for as long as the returned object lives.
    class Rohform
    {
    public:
        explicit Rohform(const Datenschluessel& schluessel);
        ~Rohform();
        Rohform(const Rohform&) = delete;
        Rohform& operator=(const Rohform&) = delete;
        const char* text() const { return m_text; }
        int laenge() const;

    private:
        char* m_text = nullptr;
    };

private:
    void anlegen();
    void freigeben();

    unsigned char* m_bytes = nullptr;
};

// Prepares the cryptographic library once; throws DatenbankFehler when it cannot start.
void KryptoBereit();
