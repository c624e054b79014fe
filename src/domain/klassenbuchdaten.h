#pragma once

#include "domain/fehlzeit.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

class Datenbank;

// A row of the register: the student, the days of its membership and its absences by date.
struct BuchSchueler
{
    int ID = 0;
    QString Text; // "Name, Vorname"
    QDate DatumVon;
    QDate DatumBis;
    QHash<QDate, Fehlzeit> Fehlzeiten;
};

// The members of the class (through the class links) in the order of the student list, each
// with the school period of its record and its absences.
QList<BuchSchueler> BuchSchuelerLaden(Datenbank& db, int klassenID);
