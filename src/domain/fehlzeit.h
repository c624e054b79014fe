#pragma once

#include <QDate>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QString>
#include <optional>

class Datenbank;
class Datensatz;
class Programm;
class QPainter;

// An absence reason of t_FehlGrund. The first letter of KZ is the letter of the symbol code.
struct FehlGrund
{
    int ID = 0;
    QString Name;
    QString KZ;
    QString Bemerkung;
    int Entschuldigt = 0;
};

// The absence reasons in ID order.
QList<FehlGrund> FehlGruendeLaden(Datenbank& db);

// One part of a day's absence: the late arrival ("Anf") or the early departure ("End").
// A whole day keeps its excuse, reason and remark in the late arrival's part.
struct FehlzeitTeil
{
    double Anzahl = 0; // 0: none
    bool Std = false;  // lessons of 45 minutes, otherwise minutes
    bool Entschuldigt = false;
    QDate DatumEntschuldigtAm;
    QString Text;
    int FehlGrundID = 0;
};

// The absence record of one student on one day (t_Gefehlt).
struct Fehlzeit
{
    int SchuelerID = 0;
    QDate Datum;
    bool Gefehlt = false; // missed the whole day
    FehlzeitTeil Anf;
    FehlzeitTeil End;
};

// The stored record of the student and day; Null reads as 0 or the empty text.
std::optional<Fehlzeit> FehlzeitLesen(Datenbank& db, int schuelerID, const QDate& tag);
// The record at the current row of a set of t_Gefehlt rows.
Fehlzeit FehlzeitAusSatz(Datenbank& db, const Datensatz& satz);
// Adds or changes the record of the student and day as one logged, undoable step; a part that
// is not excused gets the day as its excuse date. Gives the record's ID; throws DatenbankFehler.
int FehlzeitSpeichern(Programm& programm, const Fehlzeit& fehlzeit);
// Logs and deletes the record of the student and day; false when there is none.
bool FehlzeitLoeschen(Programm& programm, int schuelerID, const QDate& tag);

// The amount an amount box stands for: its leading number, 0 when empty.
double AnzahlWert(const QString& text);
// Refuses negative amounts and more than 8 lessons; gives the message, or the empty text.
QString FehlzeitPruefen(const QString& anfAnzahl, bool anfStd, const QString& endAnzahl, bool endStd);

// What the symbol of a day shows, taken from the dialog as it stands.
struct FehlzeitAnzeige
{
    struct Teil
    {
        QString anzahl; // the amount as typed
        bool stunden = false;
        bool entschuldigt = false;
        QString kz; // code of the chosen reason
    };
    bool komplett = false;
    Teil anf;
    Teil end;
};

// The drawn content of the symbol in a square of side s: strokes and texts centred in their fields.
struct FehlzeitSymbolInhalt
{
    struct Text
    {
        QString text;
        QRectF feld;
        bool buchstabe = false; // the reason's letter, larger than the amounts
    };
    QList<QLineF> linien;
    QList<Text> texte;
};

// A stroke for a whole day, a cross for lost time; the letter of an excused part in the left
// quarter of its part, amount and unit ("min" or "h") in the bands of the right half.
FehlzeitSymbolInhalt FehlzeitSymbolBerechnen(const FehlzeitAnzeige& anzeige, qreal s);
// Clears the square and draws the symbol in blue, lines two pixels wide.
void FehlzeitSymbol(QPainter& maler, const FehlzeitAnzeige& anzeige, qreal s);
