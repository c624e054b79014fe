#pragma once

#include <QColor>
#include <QString>
#include <array>

// The eleven colours of the year grid, slots 1 to 11 (slot 0 is unused). Each calendar
// window starts with the defaults; changes last only while the window is open.
struct KalenderFarben
{
    enum Slot
    {
        MonatsKopf = 1,
        MonatsRaster = 2,
        NichtBelegt = 3,
        HinterGrund = 4,
        MonatsText = 5,
        Strich = 6,
        KalenderWochen = 7,
        WochenTage = 8,
        Markierung = 9,
        Generell = 10,
        EineKlasse = 11
    };
    static constexpr int Anzahl = 11;

    std::array<QColor, Anzahl + 1> farbe = Standard();

    QColor operator[](int slot) const { return farbe.at(slot); }
    QColor& operator[](int slot) { return farbe.at(slot); }
    bool operator==(const KalenderFarben&) const = default;

    static std::array<QColor, Anzahl + 1> Standard();
    // The caption of a slot in the colour dialog.
    static QString Name(int slot);
};
