#pragma once

#include "settings/stick.h"

#include <QDateTime>
#include <QString>

class Programm;

// The owner's data as row 0 of t_Passwort holds them.
struct Besitzer
{
    QString MW; // "M" or "W"
    QString Name;
    QString Vorname;
    QString Schule;
    QString Strasse;
    QString PLZ;
    QString Ort;
};

// The login states besides the failed attempts 0 to 3.
namespace Anmeldestatus {
constexpr int Gesperrt = 4;        // the finder text is shown; nothing can be entered
constexpr int Zurueckgesetzt = 98; // a master password was used: new password and owner data
constexpr int NeuerStick = 99;     // first set-up of a prepared stick
} // namespace Anmeldestatus

// The service code of a moment: up to 8 lower-case letters, changing every ten minutes.
QString ServiceCode(const QDateTime& jetzt);

// True when the text can go into the password and owner boxes: no apostrophe and nothing
// the field encoding cannot store.
bool AnmeldeEingabeZulaessig(const QString& text);

// Stores the owner's data with the code of the new password in row 0 of t_Passwort; with
// datenKodieren (the first set-up) all data are encoded under that code in the same
// transaction. Sets Angemeldet and the owner values. A failure is shown and nothing is written.
bool BesitzerSpeichern(Programm& programm, const QString& passwortCode, const Besitzer& daten,
                       bool datenKodieren);

// The login of the password dialog, without its window. Database errors are thrown as
// DatenbankFehler; the dialog shows them.
class Anmeldung
{
public:
    explicit Anmeldung(Programm& programm, StickVorgaben vorgaben = StickVorgaben::Standard());

    // Reads row 0 and the failure counter: 0 to 3 failed attempts (3 also without row 0),
    // Gesperrt from 4 failures on, Zurueckgesetzt or NeuerStick by the marker in row 0.
    // A new stick gets its key table t_Date; the owner's data of a used stick are read into
    // the program's values.
    int AnmeldeZustand();
    int zustand() const { return m_zustand; }
    bool gesperrt() const { return m_zustand == Anmeldestatus::Gesperrt; }
    // States 98 and 99: a new password and the owner's data are set.
    bool einrichten() const;

    // The instruction of the state (Label2), and the one of the change mode.
    QString Anweisung() const;
    QString AenderungsAnweisung() const;

    bool istServiceCode(const QString& eingabe) const;
    // Prepares the stick as a new one and ends the program.
    void ServiceCodeAusfuehren();

    // Compares the entry with the owner's password, then with the master passwords, and
    // counts the attempt. A master password resets the stick and ends the program; the
    // result is false then. In the locked state every attempt fails.
    bool PasswortPruefen(const QString& eingabe);
    // Stores the code of the entry in row 0; false with a message when row 0 is missing.
    bool PasswortSpeichern(const QString& eingabe);
    // The change mode's check of the two entries: differing or blank entries are refused with
    // their message (false); otherwise the new password is stored.
    bool NeuesPasswortUebernehmen(const QString& eingabe, const QString& wiederholung);

private:
    bool SuperpasswortPruefen(const QString& code);
    void SuperpasswortAusfuehren(int zeile);
    void BesitzerLesen();
    int Fehlversuche();
    void FehlversucheSchreiben(int anzahl);
    QString SupportMail() const;

    Programm& m_programm;
    StickVorgaben m_vorgaben;
    int m_zustand = 0;
};
