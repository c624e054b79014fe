// Mapping files for foreign systems are written by hand in any editor.
#include "domain/csv.h"
#include "domain/zuordnung.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t laenge)
{
    const QByteArray bytes(reinterpret_cast<const char*>(daten), qsizetype(laenge));
    const QStringList eintraege = ZuordnungAusText(CsvText(bytes));
    for (const QString& eintrag : eintraege) {
        const qsizetype gleich = eintrag.indexOf(u'=');
        if (gleich < 0)
            __builtin_trap();
        const QString feld = eintrag.left(gleich);
        // Whatever the lines hold, asking for a field of the file finds an entry.
        const std::optional<QString> wert = ZuordnungsWert(eintraege, feld);
        if (!wert)
            __builtin_trap();
        FesterWert(*wert);
    }
    // The first entry answers for its own field.
    if (!eintraege.isEmpty()) {
        const QString& erster = eintraege.first();
        const qsizetype gleich = erster.indexOf(u'=');
        if (ZuordnungsWert(eintraege, erster.left(gleich)) != erster.mid(gleich + 1))
            __builtin_trap();
    }
    return 0;
}
