/*
 * Logging, undo, record preparation and profile access all throw a DatenbankFehler with the text
 * PLATZHALTER on every call, so nothing is read, logged or stored. Only the constructor of
 * Protokoll completes.
 */
#include "anpassung.h"
#include "datenbank.h"
#include "profile.h"
#include "protokoll.h"
#include "schema.h"
#include "settings/einstellungen.h"
#include "settings/helfer.h"
#include "settings/stick.h"
#define OFFEN throw DatenbankFehler(QStringLiteral("PLATZHALTER"))
// Does no database work and writes no log entry; it only initialises the members from the
// arguments.
Protokoll::Protokoll(Datenbank& db, const Uhr& uhr, Rueckfragen& fragen) : m_db(db), m_uhr(uhr), m_fragen(fragen) {}
void Protokoll::LogMarke() { OFFEN; }
void Protokoll::LogNeu(int, const QString&) { OFFEN; }
void Protokoll::LogAenderung(int, const QString&, const Datensatz&) { OFFEN; }
void Protokoll::LogLoeschen(int, const QString&, const Datensatz&) { OFFEN; }
void Protokoll::UndoMenueAktualisieren() { OFFEN; }
void Protokoll::Rueckgaengig() { OFFEN; }
int DatensatzVorbereiten(Datenbank&, Protokoll&, Rueckfragen&, Datensatz&) { OFFEN; }
QString ProfilLesen(Datenbank&, const QString&) { OFFEN; }
void ProfilSchreiben(Datenbank&, Protokoll&, const QString&, const QString&) { OFFEN; }
void ProfilVorbelegen(Datenbank&, const QString&, const QString&) { OFFEN; }
