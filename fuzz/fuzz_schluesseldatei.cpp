// A key file or a backup's key block may be damaged or crafted: reading it must refuse it with
// its error, never crash, and never take a cost for the key derivation beyond its bounds.
#include "store/schluesseldatei.h"

#include <cstddef>
#include <cstdint>
#include <sodium.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t laenge)
{
    Schluesseldatei datei;
    try {
        datei =
            Schluesseldatei::ausDaten(QByteArray(reinterpret_cast<const char*>(daten), qsizetype(laenge)));
    } catch (const SchluesseldateiFehler&) {
        return 0;
    }
    for (const Schloss* schloss : {&datei.passwort, &datei.wiederherstellung}) {
        if (!schloss->vollstaendig() || schloss->aufwand.durchlaeufe < crypto_pwhash_OPSLIMIT_MIN ||
            schloss->aufwand.speicher < crypto_pwhash_MEMLIMIT_MIN || schloss->aufwand.durchlaeufe > 32 ||
            schloss->aufwand.speicher > (quint64(2) << 30))
            __builtin_trap();
    }
    // What was read is written the same way again.
    if (Schluesseldatei::ausDaten(datei.daten()).daten() != datei.daten())
        __builtin_trap();
    return 0;
}
