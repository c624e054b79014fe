// Dates and amounts typed by the user or read from old data.
#include "domain/fehlzeit.h"
#include "store/sql.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t laenge)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(daten), qsizetype(laenge));
    const QDateTime datum = DatumAusText(text);
    // A date that was read is stored and read back as the same date.
    if (datum.isValid() && DatumText(DatumAusText(DatumText(datum))) != DatumText(datum))
        __builtin_trap();
    FuehrendeZahl(text);
    FuehrendeKommazahl(text);
    AnzahlWert(text);
    return 0;
}
