#pragma once

// What every benchmark needs: services that ask nobody, and the median of the runs.

#include "app/aussenwelt.h"
#include "app/rueckfragen.h"

#include <QList>
#include <algorithm>

// Nobody answers: a benchmark asks nothing.
class StilleRueckfragen : public Rueckfragen
{
public:
    Antwort meldung(const QString&, const QString&, Symbol, Knoepfe) override { return Antwort::Abbrechen; }
    std::optional<QString> eingabe(const QString&, const QString&, const QString&) override { return {}; }
    QString dateiOeffnen(const QString&, const QString&, const QString&) override { return {}; }
    QString dateiSpeichern(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QColor> farbe(const QColor&) override { return {}; }
    bool drucker(QPrinter&) override { return false; }
};

class StilleAussenwelt : public Aussenwelt
{
public:
    bool oeffnen(const QUrl&) override { return false; }
    void hilfeZeigen(Hilfe, const QString&) override {}
};

inline double Median(QList<double> werte)
{
    std::sort(werte.begin(), werte.end());
    return werte.at(werte.size() / 2);
}
