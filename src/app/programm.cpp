/*
 * Ties the shared services to the program folder and gives the program one way to end. The
 * settings file lies in that folder under the program's name, and both Ini methods go through it
 * with Ini::Program. A database that cannot be opened leads to a message and then to beenden, so a
 * caller of DatenbankOeffnen only has to stop when it gets false.
 */
#include "programm.h"

#include "app/rueckfragen.h"
#include "settings/einstellungen.h"

#include <QCoreApplication>
#include <QThread>

namespace {
// Only a running event loop is left; an end during start-up simply returns before the loop
// starts, and no quit request may linger for a later loop.
void EreignisschleifeVerlassen(int code)
{
    // During start-up the loop level is 0, so nothing is requested and the stored exit code alone
    // tells Programmstart how to return.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(code);
}
}  // namespace

Programm::Programm(const QString& programmordner, const QString& programmName, Rueckfragen& fragen_,
                   Aussenwelt& welt_, const Uhr& uhr_)
    : log(db, uhr_, fragen_), fragen(fragen_), welt(welt_), uhr(uhr_), m_ordner(programmordner),
      m_name(programmName), m_ausstieg(EreignisschleifeVerlassen)
{
}

QString Programm::pfad(const QString& relativ) const
{
    return m_ordner + u'/' + relativ;
}

QString Programm::EinstellungsDatei() const
{
    return pfad(m_name + QStringLiteral(".Ini"));
}

QString Programm::IniLesen(const QString& schluessel) const
{
    // The leading :: reaches the free function, which the method of the same name hides here.
    return ::IniLesen(EinstellungsDatei(), Ini::Program, schluessel);
}

bool Programm::IniSchreiben(const QString& schluessel, const QVariant& wert) const
{
    return ::IniSchreiben(EinstellungsDatei(), Ini::Program, schluessel, wert);
}

// The database is closed and the end recorded before m_ausstieg runs, so whatever leaving the loop
// sets off already finds both done. An empty m_ausstieg is allowed; then only the state changes.
void Programm::beenden(int code)
{
    db.DatenbankSchliessen();
    m_beendet = true;
    m_endeCode = code;
    if (m_ausstieg)
        m_ausstieg(code);
}

bool Programm::DatenbankOeffnen()
{
    try {
        db.DatenbankOeffnen(m_ordner);
        return true;
    } catch (const DatenbankFehler&) {
        fragen.meldung(QStringLiteral("Bitte überprüfen Sie Ihren Stick. Eventuell haben Sie den Schreibschutz drin.\n"
                                      "Sollte sich das Problem nicht beheben lassen, sollten Sie die Datei 'IAS.XLS' "
                                      "auf dem Stick austauschen...\n"
                                      "Pultino wird beendet!"),
                       {}, Rueckfragen::Symbol::Information);
        // Comes after the message, so the user has read the reason before the program ends with
        // code 1.
        beenden(1);
        return false;
    }
}
