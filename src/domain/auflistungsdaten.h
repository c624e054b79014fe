#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

class Datenbank;
class Protokoll;
struct FehlGrund;

// One line of the absence listing: a late arrival, an early departure or a whole day.
struct AuflistungsEintrag
{
    int Schluessel = 0; // the reason ID of the section it is listed in
    QDate Datum;
    double Anzahl = 0;
    bool Stunden = false; // the amount counts lessons of 45 minutes
    bool Entschuldigt = false;
    QString Text;

    double Minuten() const { return Stunden ? Anzahl * 45 : Anzahl; }
};

// The reason that collects an unexcused late arrival a second time.
constexpr int VerspaetungsGrundID = 5;

// The student's absences in the period as listing entries, sorted by section and date.
// Unexcused entries go to the reason unentschuldigtID; an unexcused late arrival with a
// reason above 3 is listed a second time under reason 5. Whole days count the lessons the
// class has that day.
QList<AuflistungsEintrag> AuflistungsEintraegeLesen(Datenbank& db, int schuelerID, const QDate& von,
                                                    const QDate& bis, int unentschuldigtID);

// The ID of the first reason with the code "U"; 0 when there is none.
int UnentschuldigtID(const QList<FehlGrund>& gruende);

// The three texts of the section of one reason, from the profile store.
struct AbschnittsText
{
    int ID = 0;
    QString FehlGrund;
    std::array<QString, 3> Texte; // Oben, Block, Unten
};

// Profile name of text zeile (1 Oben, 2 Block, 3 Unten) of the reason at position (from 1).
QString AbschnittsTextName(int position, int zeile);
// One row per reason in ID order; a text never stored is empty.
QList<AbschnittsText> AbschnittsTexteLesen(Datenbank& db, const QList<FehlGrund>& gruende);
// Replaces the three stored texts of every row under its position.
void AbschnittsTexteSpeichern(Datenbank& db, Protokoll& log, const QList<AbschnittsText>& texte);

// The header of the listing; nothing for a student without class, company or profession.
struct AuflistungsKopf
{
    QString Name; // "Name, Vorname"
    QString Betrieb;
    QString Telefon;
};
std::optional<AuflistungsKopf> AuflistungsKopfLesen(Datenbank& db, int schuelerID);
