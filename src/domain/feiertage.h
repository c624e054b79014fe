#pragma once

#include "store/datenbank.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class Programm;

// One row of t_FeierTage: a yearly holiday with its states, years, weight and formula.
struct FeiertagsRegel
{
    int ID = 0;
    QString Name;
    QString BundesLand; // "1;2;14;", a single number "10", or blank for all states
    int Abjahr = 0;
    int BisJahr = 9999;
    double Wertung = 1; // 1 whole day, 0.5 half day
    QString Berechnung; // "dd.mm.", "#Ostern", "#Ostern+N", "#Ostern-N" or "#BB"
};

// One holiday of the year the engine holds.
struct Feiertag
{
    QDate Datum;
    double Wertung = 1;
    QString Name;
};

// A formula of the field Berechnung, read once.
struct FeiertagsFormel
{
    enum class Art
    {
        Keine,
        FesterTag,
        Ostern,
        BussUndBettag
    };
    Art art = Art::Keine;
    int tag = 0;   // FesterTag
    int monat = 0; // FesterTag
    int tage = 0;  // Ostern: days after Easter Sunday

    // The date in the year (Easter Sunday of that year given); invalid when there is none.
    QDate datum(int jahr, const QDate& ostern) const;
};
FeiertagsFormel FormelLesen(const QString& berechnung);

// Easter Sunday of a Gregorian year.
QDate OsterSonntag(int jahr);
// Buß- und Bettag: the Wednesday 32 days before the last Sunday before 25 December.
QDate BussUndBettag(int jahr);
// The date a formula gives in a year; an invalid date when it gives none.
QDate FeiertagsDatum(const QString& berechnung, int jahr);
// The check the rule editor applies before saving: the empty text when the formula is
// accepted, otherwise the message.
QString BerechnungPruefen(const QString& berechnung);
// True when the state list names the state ("10", "10;" and "1;10;" name 10, "110;" does not).
bool BundeslandInListe(const QString& liste, int land);
// The list of a rule after one state was added (gilt) or taken out; a blank list stands for
// all the given states. The empty text means that no state is left.
QString BundeslandListeAendern(const QString& liste, int land, bool gilt, const QList<int>& alleLaender);
// The editors refuse a change that would leave a rule without any state, because the stored
// form of "no state" is the blank that means all states.
inline const QString KeinBundeslandText =
    QStringLiteral("Ein Feiertag muss für mindestens ein Bundesland gelten.");
// The stored list of a rule that holds for all states.
inline const QString AlleBundeslaender = QStringLiteral(" ");

// The federal states in the table's stored order, names decoded.
QList<AuswahlEintrag> StaatenListe(Datenbank& db);
// The number of the state of that name (compared without regard to case), 0 when unknown.
int BundeslandNummerVon(Datenbank& db, const QString& name);
// The configured state name; "Nordrhein-Westfalen" when the setting is empty.
QString BundeslandName(const QString& einstellungsDatei);

// The rules of t_FeierTage in stored order; Null years and weight read as 0, 9999 and 1.
QList<FeiertagsRegel> FeiertagsRegelnLesen(Datenbank& db);
// Adds the rule with the next free ID when its ID is 0, otherwise changes the rule of that ID,
// as one logged, undoable step; the engine reads the rules again afterwards. Gives the rule's
// ID; throws DatenbankFehler, also when the rule to change is gone.
int FeiertagsRegelSpeichern(Programm& programm, const FeiertagsRegel& regel);
// Logs and deletes the rule, and the engine reads the rules again; false when there is none.
bool FeiertagsRegelLoeschen(Programm& programm, int id);

// Whether a rule holds in a state, as the user has set it.
struct RegelImLand
{
    int ID = 0;
    bool gilt = false;
};
// Adds the state to or takes it out of the state list of each rule (see BundeslandListeAendern),
// all in one transaction with each change logged; a rule that is gone is left out. A rule that
// would be left without any state refuses the whole change: nothing is written, and the names
// of those rules are given.
QStringList FeiertageImLandSetzen(Programm& programm, int land, const QList<RegelImLand>& regeln);

// The default rules, in the order they are written.
const QList<FeiertagsRegel>& StandardFeiertage();
// Appends one rule to an open set of t_FeierTage, unlogged.
void FeiertagSchreiben(Datenbank& db, Datensatz& tabelle, const FeiertagsRegel& regel);
// Appends all default rules to t_FeierTage (the caller has emptied it), in one transaction.
void StandardFeiertageSchreiben(Datenbank& db);

// The holidays of the configured state, computed for one year at a time and kept until
// a date of another year is asked for. Each program has its own (FeierTage::von).
class FeierTage : public QObject
{
    Q_OBJECT
public:
    FeierTage(Datenbank& db, const QString& einstellungsDatei, QObject* eltern = nullptr);

    // The engine of this program, made on first use.
    static FeierTage& von(Programm& programm);

    // 0 no holiday, 1 whole day, 0.5 half day. The time of day is ignored.
    double FeiertagsWertung(const QDate& datum);
    double FeiertagsWertung(const QDateTime& datum) { return FeiertagsWertung(datum.date()); }
    // The name of the holiday on that day, the empty text when there is none.
    QString FeiertagsName(const QDate& datum);
    QString FeiertagsName(const QDateTime& datum) { return FeiertagsName(datum.date()); }

    void FeiertageBerechnen(int jahr);
    // Forgets the year and the state, so the next question reads rules and settings again.
    void FeiertageZuruecksetzen();

    int FeiertagsJahr() const { return m_jahr; }
    int BundeslandNummer() const { return m_land; }
    const QList<Feiertag>& FeiertagsListe() const { return m_liste; }

private:
    // A rule of the configured state, as the yearly lists need it.
    struct Regel
    {
        int Abjahr;
        int BisJahr;
        double Wertung;
        QString Name;
        FeiertagsFormel formel;
    };

    void BundeslandErmitteln();
    void RegelnLaden();
    void FeiertagsListeAufbauen();
    const Feiertag* eintrag(const QDate& tag);

    Datenbank& m_db;
    QString m_einstellungen;
    QList<Regel> m_regeln;
    bool m_regelnGeladen = false;
    QList<Feiertag> m_liste;
    int m_jahr = 0;
    int m_land = 0;
};

// The program's holiday questions.
double FeiertagsWertung(Programm& programm, const QDateTime& datum);
double FeiertagsWertung(Programm& programm, const QDate& datum);
QString FeiertagsName(Programm& programm, const QDateTime& datum);
QString FeiertagsName(Programm& programm, const QDate& datum);
void FeiertageZuruecksetzen(Programm& programm);

// At start: when [Program] Feiertage reads "NEU", replaces the rules by the defaults,
// writes the default texts of the absence listing and sets the key to "OK". A database
// error is thrown as DatenbankFehler and changes nothing, so the next start retries.
void FeiertageErstbelegen(Programm& programm);
