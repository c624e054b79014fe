#pragma once

#include <QDate>

class Datenbank;

// How much a generated data stock holds: the size of a teacher's stick after ten years.
struct BestandsUmfang
{
    int Schueler = 10000;
    int Klassen = 300;
    int Betriebe = 2000;
    int Berufe = 150;
    int Fehlzeiten = 200000;
    int Ereignisse = 2000;
    int Schuljahre = 10;

    // The same school years with faktor times as many students, absences, classes and
    // companies; the professions and the free days and events stay, as those of a region and
    // a school do. A factor outside 1 to 1000 throws DatenbankFehler.
    BestandsUmfang mal(int faktor) const;
};

// A school year of a generated stock: 1 August to 31 July; 0 is the year of the given day,
// 1 the one before, and so on.
struct BestandsSchuljahr
{
    QDate von;
    QDate bis;
};
BestandsSchuljahr BestandsSchuljahrNr(const QDate& heute, int jahreZurueck);

// Fills an opened, upgraded and still plain database with a realistic stock: classes with
// one- to four-week plans over the school years ending with the one of the given day,
// students in their main class and further classes, companies, professions, absences of
// every kind and free days. The same seed gives the same stock. One transaction.
void GrossenBestandAnlegen(Datenbank& db, const QDate& heute, const BestandsUmfang& umfang = {},
                           quint32 saat = 20261213);
