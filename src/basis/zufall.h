#pragma once

#include <QRandomGenerator>

// The random choices of the generated data stocks: the same seed gives the same stock.
class Zufall
{
public:
    explicit Zufall(quint32 saat) : m_gen(saat) {}
    int bis(int grenze) { return int(m_gen.bounded(grenze)); }
    bool chance(int prozent) { return bis(100) < prozent; }
    template <typename Liste> const auto& aus(const Liste& liste) { return liste.at(bis(int(liste.size()))); }

private:
    QRandomGenerator m_gen;
};
