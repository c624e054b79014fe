#pragma once

#include "basis/programmwerte.h"
#include "domain/berichtsumfang.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>

class Datenbank;

// The absence time of one student over the period.
struct AuswertungsZeile
{
    int SchuelerID = 0;
    QString Name;              // "Name, Vorname"
    double Gesamt = 0;         // minutes of all counted absences
    double Unentschuldigt = 0; // minutes of the unexcused part
    int Verspaetungen = 0;     // unexcused late arrivals

    double Entschuldigt() const { return Gesamt - Unentschuldigt; }
    // The table's number columns left to right: minutes total, unexcused and excused, hours of
    // 60 and of 45 minutes (total, unexcused), unrounded, and the late arrivals.
    std::array<double, 8> Spalten() const;
};

// The students of an evaluation and the name it goes by ("Klasse: BFS 10a", "Alle Schüler", ...).
struct AuswertungsUmfang
{
    SchuelerUmfang Schueler;
    QString Text;
};

// The scope of the program-wide kind with its name: a class, all students, a company or a
// profession (id names the record). A value outside the kinds names no scope: all students,
// under an empty name.
AuswertungsUmfang AuswertungsUmfangLesen(Datenbank& db, Auswertungsart art, int id);

// One row per student of the scope, in the order of the student list. Counted are the
// absence rows of the period whose late-arrival reason exists; a whole day counts the lessons
// the student had that day. Reads the period's absences in one query and the lessons through
// one calculator, so even all students of a large stick take well under two seconds.
QList<AuswertungsZeile> FehlzeitenAuswerten(Datenbank& db, const AuswertungsUmfang& umfang, const QDate& von,
                                            const QDate& bis);
QList<AuswertungsZeile> FehlzeitenAuswerten(Datenbank& db, Auswertungsart art, int id, const QDate& von,
                                            const QDate& bis);
