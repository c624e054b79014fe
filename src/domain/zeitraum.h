#pragma once

#include <QDate>

// A period of whole days, as the evaluations ask for it.
struct Zeitraum
{
    QDate von;
    QDate bis;
    bool operator==(const Zeitraum&) const = default;
};

// The last day of the month that holds the day.
QDate MonatsLetzter(const QDate& tag);
// The month before, the month and the month after the one that holds today.
Zeitraum Vormonat(const QDate& heute);
Zeitraum AktuellerMonat(const QDate& heute);
Zeitraum NaechsterMonat(const QDate& heute);
