/*
 * Multiplies the paper size and fixed twip measures by one scale to get the page geometry.
 */
#include "drawing/seite.h"

Seite SeitenGeometrie(double massstab, double papierBreite, double papierHoehe, double grundschrift)
{
    Seite seite;
    seite.Massstab = massstab;
    // Stays unscaled; KarteikarteZeichnen multiplies it by Massstab itself.
    seite.Grundschrift = grundschrift;
    seite.SeitenBreite = papierBreite * massstab;
    seite.SeitenHoehe = papierHoehe * massstab;
    seite.LinkerRand = seite.RechterRand = seite.ObererRand = seite.UntererRand = 1000 * massstab;
    seite.ZeilenHoehe = 1000 * massstab;
    seite.NamensSpalte = 3000 * massstab;
    return seite;
}
