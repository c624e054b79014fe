// Holiday formulas are typed by the user in the rule dialog.
#include "domain/feiertage.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t laenge)
{
    const QString formel = QString::fromUtf8(reinterpret_cast<const char*>(daten), qsizetype(laenge));
    BerechnungPruefen(formel);
    for (const int jahr : {1583, 1990, 2026, 2099, 9999})
        FeiertagsDatum(formel, jahr);
    return 0;
}
