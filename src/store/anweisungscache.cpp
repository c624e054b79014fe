/*
 * Keeps idle SQLite statements by their SQL text; nehmen() hands one out and zurueckgeben() takes
 * it back.
 */
#include "store/anweisungscache.h"

#include <algorithm>
#include <sqlite3.h>

sqlite3_stmt* AnweisungsCache::nehmen(const QByteArray& sql)
{
    const auto eintrag = m_eintraege.find(sql);
    if (eintrag == m_eintraege.end())
        return nullptr;
    sqlite3_stmt* stmt = eintrag->stmt;
    // Erased without finalizing, because the statement now belongs to the caller.
    m_eintraege.erase(eintrag);
    return stmt;
}

void AnweisungsCache::zurueckgeben(const QByteArray& sql, sqlite3_stmt* stmt)
{
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (m_eintraege.contains(sql)) {
        sqlite3_finalize(stmt);
        return;
    }
    // When 64 are kept, the one with the smallest counter value is finalized first. The counter
    // rises with each insertion, so no two entries tie.
    if (m_eintraege.size() >= Grenze) {
        const auto aeltester =
            std::min_element(m_eintraege.begin(), m_eintraege.end(),
                             [](const Eintrag& a, const Eintrag& b) { return a.zuletzt < b.zuletzt; });
        sqlite3_finalize(aeltester->stmt);
        m_eintraege.erase(aeltester);
    }
    m_eintraege.insert(sql, {stmt, ++m_zeit});
}

void AnweisungsCache::leeren()
{
    for (const Eintrag& eintrag : std::as_const(m_eintraege))
        sqlite3_finalize(eintrag.stmt);
    m_eintraege.clear();
}
