#pragma once

#include <QString>

// The owner of a stick: the owner's row of t_Passwort, and the finder text of the key file.
struct Besitzer
{
    QString MW; // "M" or "W"
    QString Name;
    QString Vorname;
    QString Schule;
    QString Strasse;
    QString PLZ;
    QString Ort;

    bool operator==(const Besitzer&) const = default;
};
