/*
 * Chooses between two fixed sets of contact data by edition number.
 */
#include "basis/hersteller.h"

const Hersteller& HerstellerDerEdition(int edition)
{
    // Built once, on the first call, and kept until the program ends, so callers may hold on to
    // the returned reference. The values follow the order of the fields in Hersteller; a new field
    // must be added at the same place in both sets.
    static const Hersteller kestrova{
        QStringLiteral("Kestrova"),
        QStringLiteral("Lindenallee 12"),
        QStringLiteral("34117 Kassel"),
        QStringLiteral("Tel. 0561 555 0142"),
        QStringLiteral("https://www.kestrova.example"),
        QStringLiteral("support@kestrova.example"),
        QStringLiteral("Frau Ilka Brandt oder Herrn Jonas Feld"),
    };
    static const Hersteller torva{
        QStringLiteral("TORVA"),
        QStringLiteral("Am Hafenkai 7"),
        QStringLiteral("28195 Bremen"),
        QStringLiteral("Tel. 0421 555 0187"),
        QStringLiteral("https://www.torva.example"),
        QStringLiteral("hilfe@torva.example"),
        QStringLiteral("Herrn Malte Rehberg oder Frau Sina Okafor"),
    };
    // Every number but 1 gives the second set, including the 0 that Programmwerte starts with.
    return edition == 1 ? kestrova : torva;
}
