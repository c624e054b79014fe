// A template named .odt may be any file: a broken download, a renamed document, a zip bomb.
#include "domain/zip.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t laenge)
{
    const QByteArray archiv(reinterpret_cast<const char*>(daten), qsizetype(laenge));
    const std::optional<QList<ZipEintrag>> eintraege = ZipLesen(archiv);
    if (!eintraege)
        return 0;
    // Whatever the directory claims, nothing unpacks beyond the bounds.
    qint64 gesamt = 0;
    for (const ZipEintrag& e : *eintraege)
        gesamt += e.daten.size();
    if (gesamt > ZipGrenze::Gesamtgroesse || eintraege->size() > ZipGrenze::Eintraege)
        __builtin_trap();
    // What was read is written back so that it reads the same.
    const std::optional<QList<ZipEintrag>> wieder = ZipLesen(ZipSchreiben(*eintraege));
    if (!wieder || wieder->size() != eintraege->size())
        __builtin_trap();
    for (qsizetype i = 0; i < eintraege->size(); ++i) {
        if (wieder->at(i).name != eintraege->at(i).name || wieder->at(i).daten != eintraege->at(i).daten)
            __builtin_trap();
    }
    return 0;
}
