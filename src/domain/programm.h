#pragma once

#include "basis/programmwerte.h"
#include "store/datenbank.h"
#include "store/protokoll.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class QLockFile;

class Aussenwelt;
class Rueckfragen;
class Uhr;

// How the stick answered when the program claimed it or opened its database.
enum class StickZugang
{
    Offen,       // claimed (and the database open, where it was asked for)
    InBenutzung, // another program works on the stick
    Gestoert     // the folder cannot be written or the database cannot be opened
};

// Everything a window needs from the running program: the program folder, the one
// database connection with its change log, the services and the program-wide values. The
// services are there for the windows; nothing in the program's data layers asks or tells the
// user anything.
class Programm
{
public:
    Programm(const QString& programmordner, const QString& programmName, Rueckfragen& fragen,
             Aussenwelt& welt, const Uhr& uhr);
    ~Programm();

    const QString& Programmordner() const { return m_ordner; }
    // A path below the program folder, e.g. pfad("Bilder").
    QString pfad(const QString& relativ) const;
    // The settings file: program folder + program name + ".Ini".
    QString EinstellungsDatei() const;
    QString IniLesen(const QString& schluessel) const;
    bool IniSchreiben(const QString& schluessel, const QVariant& wert) const;

    Datenbank db;
    Protokoll log;
    Rueckfragen& fragen;
    Aussenwelt& welt;
    const Uhr& uhr;
    Programmwerte werte;

    // Opens the database in the program folder, with the data key the login has set, after
    // claiming the stick (StickBelegen). A database that cannot be opened is Gestoert.
    StickZugang DatenbankOeffnen();
    // Claims the stick for this program, so that two windows never write one database: a
    // lock file beside the database. InBenutzung while another program works on the stick;
    // Gestoert when the program folder cannot hold the lock (write-protected or full), since it
    // cannot hold the database's changes either.
    StickZugang StickBelegen();

    // The one way the program ends: closes the database and leaves the event loop.
    // No closing steps run. Tests replace what leaving means through setzeAusstieg.
    void beenden(int code = 0);
    bool beendet() const { return m_beendet; }
    int endeCode() const { return m_endeCode; }
    void setzeAusstieg(std::function<void(int)> ausstieg) { m_ausstieg = std::move(ausstieg); }

private:
    QString m_ordner;
    std::unique_ptr<QLockFile> m_sperre;
    QString m_name;
    bool m_beendet = false;
    int m_endeCode = 0;
    std::function<void(int)> m_ausstieg;
};
