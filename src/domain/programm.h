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

// Everything a window needs from the running program: the program folder, the one
// database connection with its change log, the services and the program-wide values.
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

    // Opens the database in the program folder, with the data key the login has set. When it
    // cannot be opened the user is told to check the stick and the program ends (code 1);
    // gives whether it is open. The first
    // opening also claims the stick: while another program works on it, this one is told so
    // and ends, so that two windows never write one database. A stick whose program folder
    // cannot be written is reported like one whose database cannot be opened.
    bool DatenbankOeffnen();
    // Claims the stick for this program (see DatenbankOeffnen); false after the message, when
    // the program has ended.
    bool StickBelegen();

    // The one way the program ends: closes the database and leaves the event loop.
    // No closing steps run. Tests replace what leaving means through setzeAusstieg.
    void beenden(int code = 0);
    bool beendet() const { return m_beendet; }
    int endeCode() const { return m_endeCode; }
    void setzeAusstieg(std::function<void(int)> ausstieg) { m_ausstieg = std::move(ausstieg); }

private:
    void StickFehlerMelden();

    QString m_ordner;
    std::unique_ptr<QLockFile> m_sperre;
    QString m_name;
    bool m_beendet = false;
    int m_endeCode = 0;
    std::function<void(int)> m_ausstieg;
};
