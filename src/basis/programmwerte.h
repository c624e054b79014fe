#pragma once

#include <QDate>
#include <QList>
#include <QString>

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
    QString AuswertungsArt;
    int AuswertungsID = 0;
    bool MehrereMarkiert = false;
    int KalenderModus = 0;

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
    int EventModus = 0;
};
