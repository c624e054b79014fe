// Import files come from any spreadsheet or foreign system, in any encoding.
#include "domain/csv.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

using namespace Qt::StringLiterals;

namespace {

// Every record written by export reads back as the same fields: that is what lets a file
// go out and come in again.
void ZeileZurueckLesen(const QStringList& zeile)
{
    const CsvDatei wieder = CsvLesen(u"Kopf\r\n"_s + CsvZeile(zeile));
    if (wieder.zeilen.size() != 1 || wieder.zeilen.first().size() != zeile.size() + 1)
        __builtin_trap();
    for (int i = 0; i < zeile.size(); ++i) {
        // Blanks around a value survive only inside quotes.
        const QString& wert = zeile.at(i);
        if (wieder.zeilen.first().at(i) != (CsvWert(wert) == wert ? wert.trimmed() : wert))
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t laenge)
{
    const QByteArray bytes(reinterpret_cast<const char*>(daten), qsizetype(laenge));
    const CsvDatei datei = CsvLesen(CsvText(bytes));

    const QStringList spalten = datei.KopfSpalten();
    const QList<int> positionen = datei.KopfPositionen();
    if (spalten.size() != positionen.size())
        __builtin_trap();
    for (int i = 0; i < spalten.size(); ++i) {
        const int spalte = datei.Spalte(spalten.at(i));
        if (spalte < 0 || spalte > positionen.at(i) ||
            datei.kopf.at(spalte).compare(spalten.at(i), Qt::CaseInsensitive) != 0)
            __builtin_trap();
    }
    for (const QStringList& zeile : datei.zeilen) {
        CsvFeld(zeile, int(zeile.size()));
        ZeileZurueckLesen(zeile);
    }
    return 0;
}
