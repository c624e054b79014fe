// The settings file may have been edited by hand or written by another tool.
#include "domain/einstellungen.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t laenge)
{
    static QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("pultino.Ini"));
    {
        QFile f(datei);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(daten), qsizetype(laenge));
    }
    const QString wert = IniLesen(datei, Ini::Program, Ini::Bundesland);
    IniLesen(datei, QStringLiteral("Andere"), QStringLiteral("Wert"));
    IniSchreiben(datei, Ini::Program, Ini::Daten, QStringLiteral("OK"));
    // What was there before must survive a write of another key.
    if (IniLesen(datei, Ini::Program, Ini::Bundesland) != wert)
        __builtin_trap();
    return 0;
}
