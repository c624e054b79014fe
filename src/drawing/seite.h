#pragma once

// The page geometry a report draws with, in twips of the drawn page: the paper's size times
// the scale. A report may change the values for its own page.
struct Seite
{
    double Massstab = 1.0;
    double Grundschrift = 12.0;
    double SeitenBreite = 0.0;
    double SeitenHoehe = 0.0;
    double LinkerRand = 0.0;
    double RechterRand = 0.0;
    double ObererRand = 0.0;
    double UntererRand = 0.0;
    double ZeilenHoehe = 0.0;
    double NamensSpalte = 0.0;
};

// Margins and row height of 1000 twips and a first column of 3000, all scaled.
Seite SeitenGeometrie(double massstab, double papierBreite, double papierHoehe, double grundschrift);
