#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>
#include <array>

class Datenbank;
class Zeichenflaeche;
struct Seite;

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

// The students of an evaluation: a class (0, membership through the class links), all
// students (1), a company (2) or a profession (3).
struct AuswertungsUmfang
{
    QString Filter; // for AuswahlListe, with "?" for Parameter
    QVariantList Parameter;
    QString Text; // "Klasse: BFS 10a", "Alle Schüler", ...
};

AuswertungsUmfang AuswertungsUmfangLesen(Datenbank& db, int art, int id);

// One row per student of the scope, in the order of the student list. Counted are the
// absence rows of the period whose late-arrival reason exists; a whole day counts the lessons
// the student had that day. Reads the period's absences in one query and the lessons through
// one calculator, so even all students of a large stick take well under two seconds.
QList<AuswertungsZeile> FehlzeitenAuswerten(Datenbank& db, const AuswertungsUmfang& umfang, const QDate& von,
                                            const QDate& bis);
QList<AuswertungsZeile> FehlzeitenAuswerten(Datenbank& db, int art, int id, const QDate& von,
                                            const QDate& bis);

// What the page shows: title, period line and rows.
struct Fehlzeitenauswertung
{
    QString Titel;
    QString Zeitraum;
    QList<AuswertungsZeile> Zeilen;
};

// "Klasse: BFS 10a    Fehlzeitenauswertung".
QString AuswertungsTitel(const QString& umfangText);
// "Auswertungszeitraum: 01.09.2026 - 30.11.2026    Stand: 13.12.2026 09:30".
QString AuswertungsZeitraum(const QDate& von, const QDate& bis, const QDateTime& stand);
// A whole number, halves rounded away from zero.
QString Ganzzahl(double wert);

extern const QString AuswertungsLegende;

// Student rows of one page on paper of this geometry in its page font: the rows of all
// students (18 at least) while they fit at a readable height, else as many as fit so.
int AuswertungsZeilenProSeite(const Seite& seite, int schueler);
int AuswertungsSeitenAnzahl(const Seite& seite, int schueler);
// Draws page nummer (kept within the pages) with proSeite student rows a page, in the
// surface's current font as the page font.
void AuswertungZeichnen(Zeichenflaeche& flaeche, const Seite& seite, const Fehlzeitenauswertung& auswertung,
                        int nummer, int proSeite);
