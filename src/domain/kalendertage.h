#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <Qt>
#include <functional>

// A day entry of the year grid: an event (its ID), a holiday (ID -1) or a birthday (the
// student's ID), with the class the event belongs to (0 = all classes).
struct TagesEintrag
{
    int ID = 0;
    QDate Datum;
    int KlassenID = 0;
    bool operator==(const TagesEintrag&) const = default;
};

class Datenbank;

// The entries of t_Event between two days, one per day of each entry: those of all classes
// and of the given class (0: only those of all classes). With nurGanzeTage only whole days
// without lessons (no late start, no early end).
QList<TagesEintrag> EventTageLaden(Datenbank& db, const QDate& erster, const QDate& letzter, int klassenID,
                                   bool nurGanzeTage);
// Appends (-1, day, 0) for every day between the two that is no Sunday and has a holiday.
void FeiertageAnfuegen(QList<TagesEintrag>& eintraege, const QDate& erster, const QDate& letzter,
                       const std::function<double(const QDate&)>& feiertagsWertung);

// The birthdays of all students born by the first day that fall between the two days.
// Someone born on 29 February is shown on 28 February in a common year.
QList<TagesEintrag> GeburtstageLaden(Datenbank& db, const QDate& erster, const QDate& letzter);
// "Vorname Name(Klasse)" of every student with a birthday on the day, joined by "; ".
QString GeburtstagsNamen(Datenbank& db, const QDate& tag);

// Marks the day as a left click with the keys held does: Shift marks the range from the
// anchor (slot 0) to the day, Ctrl adds or removes the day, no key starts a new marking.
// Slots 1 ... hold the marked days.
void TageMarkieren(QList<QDate>& eventDaten, const QDate& tag, Qt::KeyboardModifiers tasten);
// The marked days (slots 1 ...).
QList<QDate> MarkierteTage(const QList<QDate>& eventDaten);

// The individual plan of a class: planned lessons on single school days.
struct PlanTag
{
    QDate Datum;
    int Stunden = 0;
    bool operator==(const PlanTag&) const = default;
};
QList<PlanTag> UniversalPlanLesen(Datenbank& db, int klassenID);
// Replaces the class's rows by the plan, all or nothing; not logged.
void UniversalPlanSchreiben(Datenbank& db, int klassenID, const QList<PlanTag>& plan);
// Removes the plans of classes that do not exist: those made for a new class that was never
// saved, which the next new class (it gets the same number) would otherwise inherit.
void VerwaisteUniversalPlaeneLoeschen(Datenbank& db);
// "1 Stunde", "3 Stunden".
QString StundenText(int stunden);

// Whether the class pane offers the individual plan: the trimmed class name is not empty,
// the last school day lies after the first, and the number of weeks reads "0".
bool IndividuellerPlanMoeglich(const QString& klassenName, const QDate& ersterSchultag,
                               const QDate& letzterSchultag, const QString& wochenanzahl);
