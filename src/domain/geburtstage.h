#pragma once

#include <QDate>
#include <QList>
#include <QRect>
#include <QString>
#include <array>
#include <optional>

class Datenbank;
class Programm;

// How many days before and after a birthday it is announced (settings TageVorGeburtstag and
// TageNachGeburtstag, rounded; a missing or non-numeric value counts as 0).
struct GeburtstagsSpanne
{
    int vor = 0;
    int nach = 0;
};
GeburtstagsSpanne GeburtstagsSpanneLesen(const Programm& programm);

// The birthday in a year. Someone born on 29 February celebrates on 28 February in a common
// year, so the day is announced in every year.
QDate GeburtstagImJahr(const QDate& geburt, int jahr);
// The birthday the reminder looks at: that of this year, or around New Year that of the
// previous (born in December, today in January) or the next year (born in January, today in December).
QDate ZuPruefenderGeburtstag(const QDate& geburt, const QDate& heute);
// The students at school today, in stored order, whose birthday lies between today - nach
// and today + vor. At school is a student whose school period (DatumVon to DatumBis)
// includes today; an empty date leaves that side open. Students without a birth date are
// left out.
QList<int> GeburtstagsKinder(Datenbank& db, const QDate& heute, GeburtstagsSpanne spanne);

// The age reached on the birthday around today; 0 when that birthday is not after the birth.
int GeburtstagsAlter(const QDate& geburt, const QDate& heute);
// The birthday on which that age is reached.
QDate GefeierterGeburtstag(const QDate& geburt, int alter);
// "hat morgen", "hatte vor 3 Tagen", ... followed by " Geburtstag!".
QString GeburtstagsText(const QDate& geburtstag, const QDate& heute);
// The digits shown for hundreds, tens and units; -1 leaves a place empty. Leading zeros are
// left out, the units are always shown.
std::array<int, 3> AlterZiffern(int alter);

// What a greeting window shows of a student.
struct GeburtstagsGruss
{
    QString name;  // " Vorname Name", followed by the phrase when there is an age
    QString datum; // the birth date as dd.MM.yyyy, empty when unknown
    int alter = 0; // 0: no digits
    QString bild;  // the photo file, empty when the student has none
};
// Reads the student; nothing when there is no such student.
std::optional<GeburtstagsGruss> GeburtstagsGrussLesen(Programm& programm, int schuelerID, const QDate& heute);

// Where a picture of the given size goes in a square box of the given side: the whole side
// along its longer edge, centred along the shorter one, keeping its proportions.
QRect BildEinpassenFeld(const QSize& bild, int seite);

// The file of a student's picture: the stored name without any folder, inside "Bilder" of the
// program folder. A name that would leave that folder gives the empty text.
QString SchuelerBildDatei(const Programm& programm, const QString& gespeichert);
