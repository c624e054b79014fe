#pragma once

#include <QByteArray>
#include <QHash>

struct sqlite3_stmt;

// The prepared statements of one connection, kept for reuse by their SQL text, at most
// Grenze of them (the one used longest ago goes first). A statement in use is out of the
// cache, so a statement run while another with the same text is still stepping gets its own.
class AnweisungsCache
{
public:
    static constexpr int Grenze = 64;

    AnweisungsCache() = default;
    AnweisungsCache(const AnweisungsCache&) = delete;
    AnweisungsCache& operator=(const AnweisungsCache&) = delete;
    ~AnweisungsCache() { leeren(); }

    // A kept statement for the text, now out of the cache; nullptr when none is kept.
    sqlite3_stmt* nehmen(const QByteArray& sql);
    // Takes a statement back, reset and without its parameters (so no value stays bound);
    // finalized instead when one for the text is kept already.
    void zurueckgeben(const QByteArray& sql, sqlite3_stmt* stmt);
    // Finalizes every kept statement: before the connection closes and after the schema changed.
    void leeren();
    qsizetype groesse() const { return m_eintraege.size(); }

private:
    struct Eintrag
    {
        sqlite3_stmt* stmt = nullptr;
        quint64 zuletzt = 0;
    };
    QHash<QByteArray, Eintrag> m_eintraege;
    quint64 m_zeit = 0;
};
