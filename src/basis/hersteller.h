#pragma once

#include <QString>

// The maker's contact data of an edition (settings key EW: 1 the first, any other the second).
struct Hersteller
{
    QString Firma;
    QString Strasse;
    QString Ort;
    QString Telefon;
    QString Web;
    QString SupportMail;
    QString Ansprechpartner;
};

const Hersteller& HerstellerDerEdition(int edition);
