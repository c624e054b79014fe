#pragma once

#include "app/aussenwelt.h"

// The program's way out: links and documents go to the system's programs; the help pages
// below the program folder open in the system's browser.
class QtAussenwelt : public Aussenwelt
{
public:
    explicit QtAussenwelt(const QString& programmordner);

    bool oeffnen(const QUrl& ziel) override;
    void hilfeZeigen(Hilfe art, const QString& stichwort = {}) override;

    // The help page for a keyword (Hilfe/<keyword>.html), else the start page
    // Hilfe/index.html; empty when neither exists.
    QString hilfeSeite(Hilfe art, const QString& stichwort) const;

private:
    QString m_ordner;
};
