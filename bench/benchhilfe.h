#pragma once

// What every benchmark needs: services that ask nobody, a prepared stick, and the median of
// the runs.

#include "app/aussenwelt.h"
#include "app/programm.h"
#include "app/rueckfragen.h"
#include "settings/stick.h"
#include "store/anpassung.h"
#include "store/kodierung.h"

#include <QList>
#include <QTemporaryDir>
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

// A freshly prepared, opened and upgraded stick in a temporary folder. Its data stay plain
// until the benchmark encodes them.
struct BenchStick
{
    explicit BenchStick(const Uhr& uhr) : programm(ordner.path(), ProgrammDateiName, fragen, welt, uhr)
    {
        Kodierung::AlphabetAufbauen();
        StickOrdnerAnlegen(ordner.path(), StickVorgaben::Standard());
        programm.db.DatenbankOeffnen(ordner.path());
        SchemaAnpassen(programm.db);
    }

    QTemporaryDir ordner;
    StilleRueckfragen fragen;
    StilleAussenwelt welt;
    Programm programm;
};

inline double Median(QList<double> werte)
{
    std::sort(werte.begin(), werte.end());
    return werte.at(werte.size() / 2);
}
