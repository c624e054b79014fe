#pragma once

#include <QDate>
#include <QList>
#include <QString>

// The calendar's modes: the free days of all classes, those of one class, the birthdays.
enum class Kalenderart
{
    Schule = 0,
    Klasse = 1,
    Geburtstage = 2
};

// What the event dialog does: a new entry over the marked days, or change or delete the entry
// of a day.
enum class Eventaktion
{
    Neu = 0,
    Aendern = 1,
    Loeschen = 2
};

// The students an absence evaluation covers: one class, all, one company's, one profession's.
enum class Auswertungsart
{
    Klasse = 0,
    AlleSchueler = 1,
    Betrieb = 2,
    Beruf = 3
};

// The values windows hand each other: set just before a window is shown, read after it
// closes. The names are those the program uses throughout.
struct Programmwerte
{
    // Login and owner
    bool Angemeldet = false;
    QString BesitzerName;
    QString BesitzerVorname;
    QString BesitzerSchule;
    QString BesitzerStrasse;
    QString BesitzerPLZ;
    QString BesitzerOrt;
    QString BesitzerMW;

    int Edition = 0;

    // Selection and print context of the main window
    int AktuellerSchuelerID = 0;
    int AktuelleKlassenID = 0;
    int KarteikartenSatz = 0;
    int AuflistungSchuelerID = 0;
    Auswertungsart AuswertungsArt = Auswertungsart::Klasse;
    int AuswertungsID = 0;
    bool MehrereMarkiert = false;
    Kalenderart KalenderModus = Kalenderart::Schule;

    // Selection dialogs
    QString SuchTabelle;
    QString SuchErgebnis;
    int GewaehlteKlassenID = 0;
    QString BetriebsName;
    QList<int> SchuelerAuswahlIDs;

    // Lesson plans
    int PlanKlassenID = 0;
    QDate PlanVon;
    QDate PlanBis;
    QString PlanKlassenName;
    bool UniversalPlan = false;

    // Periods and dialogs
    QDate ZeitraumVon;
    QDate ZeitraumBis;
    QString DialogTitel;

    // Absences and events
    QDate FehlzeitDatum;
    int FehlGrundVorwahl = 0;
    QDate EventDatum;
    // Slot 0: the anchor of a marking; slots 1 ...: the marked days.
    QList<QDate> EventDaten;
    Eventaktion EventModus = Eventaktion::Neu;
};
