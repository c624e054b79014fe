#include "datensicherung.h"

#include "app/programm.h"
#include "app/rueckfragen.h"
#include "app/uhr.h"
#include "settings/einstellungen.h"
#include "store/datenbank.h"
#include "store/tabellen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

const QString SicherungsFehlerTitel = u"Fehler bei der Datensicherung"_s;
constexpr qint64 KopierBlock = 1 << 16;

[[noreturn]] void dateiFehler(const QFileDevice& datei)
{
    throw DatenbankFehler(datei.errorString(), int(datei.error()));
}

// A short write (a full disk) may leave the device without an error of its own; the
// system's reason is taken then.
DatenbankFehler SchreibFehler(const QFileDevice& datei, int systemFehler)
{
    if (datei.error() != QFileDevice::NoError)
        return DatenbankFehler(datei.errorString(), int(datei.error()));
    return DatenbankFehler(QString::fromLocal8Bit(std::strerror(systemFehler)), int(QFileDevice::WriteError));
}

// Writes a complete copy under the target's name: the copy goes into a temporary file that
// replaces the target only when everything was written, so a failed copy leaves the target
// as it was. Throws DatenbankFehler with the file error.
void DateiKopieren(const QString& quelle, const QString& ziel)
{
    QFile ein(quelle);
    if (!ein.open(QIODevice::ReadOnly))
        dateiFehler(ein);
    QSaveFile aus(ziel);
    // Unbuffered, so that a full disk fails the write that meets it, not a later flush.
    if (!aus.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        dateiFehler(aus);
    while (!ein.atEnd()) {
        const QByteArray stueck = ein.read(KopierBlock);
        if (ein.error() != QFileDevice::NoError)
            dateiFehler(ein);
        if (aus.write(stueck) != stueck.size()) {
            const DatenbankFehler fehler = SchreibFehler(aus, errno);
            aus.cancelWriting(); // the target stays as it was
            throw fehler;
        }
    }
    if (!aus.commit())
        dateiFehler(aus);
}

QString FehlerText(const QString& vorgang, const DatenbankFehler& fehler)
{
    return u"Bei der "_s + vorgang + u" ist folgender Fehler aufgetreten: \n"_s +
           QString::number(fehler.nummer()) + u"  "_s + fehler.meldung();
}

QString DatenbankDatei(const Programm& programm)
{
    return programm.pfad(Datenbank::DateiName);
}

bool PultinoTabellenVorhanden(sqlite3* db)
{
    sqlite3_stmt* abfrage = nullptr;
    const QByteArray sql = "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN (?, ?)";
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &abfrage, nullptr) != SQLITE_OK)
        return false;
    const QByteArray schueler = Tabelle::Voll(Tabelle::Schueler).toUtf8();
    const QByteArray klasse = Tabelle::Voll(Tabelle::Klasse).toUtf8();
    sqlite3_bind_text(abfrage, 1, schueler.constData(), int(schueler.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(abfrage, 2, klasse.constData(), int(klasse.size()), SQLITE_TRANSIENT);
    const bool beide = sqlite3_step(abfrage) == SQLITE_ROW && sqlite3_column_int(abfrage, 0) == 2;
    sqlite3_finalize(abfrage);
    return beide;
}

bool Unbeschaedigt(sqlite3* db)
{
    sqlite3_stmt* abfrage = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &abfrage, nullptr) != SQLITE_OK)
        return false;
    const bool ok = sqlite3_step(abfrage) == SQLITE_ROW &&
                    qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(abfrage, 0)), "ok") == 0;
    sqlite3_finalize(abfrage);
    return ok;
}

} // namespace

QString SicherungsName(const QDate& tag)
{
    return u"IAS"_s + tag.toString(u"yyyyMMdd"_s) + u".DAS"_s;
}

bool IstPultinoDatenbank(const QString& pfad)
{
    if (!QFileInfo(pfad).isFile())
        return false;
    sqlite3* db = nullptr;
    const QByteArray name = pfad.toUtf8();
    bool ergebnis = false;
    if (sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        ergebnis = Unbeschaedigt(db) && PultinoTabellenVorhanden(db);
    sqlite3_close(db);
    return ergebnis;
}

bool DatenSichern(Programm& programm)
{
    const QString ziel = programm.fragen.dateiSpeichern(
        u"Datensicherung"_s, SicherungsFilter, QDir::home().filePath(SicherungsName(programm.uhr.heute())));
    if (ziel.isEmpty())
        return false;
    programm.db.DatenbankSchliessen();
    try {
        DateiKopieren(DatenbankDatei(programm), ziel);
    } catch (const DatenbankFehler& fehler) {
        programm.fragen.meldung(FehlerText(u"Datensicherung"_s, fehler), SicherungsFehlerTitel,
                                Rueckfragen::Symbol::Fehler);
        programm.DatenbankOeffnen();
        return false;
    }
    if (!programm.DatenbankOeffnen())
        return false;
    programm.fragen.meldung(u"Datensicherung war erfolgreich!"_s, u"Datensicherung"_s,
                            Rueckfragen::Symbol::Information);
    return true;
}

bool DatenRekonstruieren(Programm& programm)
{
    const QString titel = u"Datenrekonstruktion"_s;
    const QString quelle = programm.fragen.dateiOeffnen(titel, SicherungsFilter, QDir::homePath());
    if (quelle.isEmpty())
        return false;
    if (!IstPultinoDatenbank(quelle)) {
        programm.fragen.meldung(
            u"Die Datei '"_s + QDir::toNativeSeparators(quelle) +
                u"' ist keine Datensicherung von Pultino.\nIhre Daten wurden nicht verändert."_s,
            titel, Rueckfragen::Symbol::Fehler);
        return false;
    }
    const auto antwort = programm.fragen.meldung(
        u"Mit der Datenrekonstruktion wird ein alter Stand Ihrer Daten auf den Stick zurückgebracht. Der "_s
        u"momentane Stand geht dabei verloren. Wollen Sie dies?"_s,
        u"Achtung!"_s, Rueckfragen::Symbol::Frage, Rueckfragen::Knoepfe::JaNeinAbbrechen);
    if (antwort != Rueckfragen::Antwort::Ja)
        return false;
    const QString datei = DatenbankDatei(programm);
    programm.db.DatenbankSchliessen();
    try {
        // The current data stay beside the restored ones until the next restore.
        DateiKopieren(datei, datei + u".alt"_s);
        DateiKopieren(quelle, datei);
    } catch (const DatenbankFehler& fehler) {
        programm.fragen.meldung(FehlerText(titel, fehler), SicherungsFehlerTitel,
                                Rueckfragen::Symbol::Fehler);
        programm.DatenbankOeffnen();
        return false;
    }
    programm.fragen.meldung(
        u"Daten wurden erfolgreich rekonstruiert! Bitte starten Sie das Programm neu..."_s, titel,
        Rueckfragen::Symbol::Information);
    programm.beenden();
    return true;
}

bool AlleDatenLoeschen(Programm& programm)
{
    using namespace Tabelle;
    // The links and lesson hours go too: new classes and students start again at ID 1.
    const QStringList tabellen = {Schueler, Klasse,    Betrieb, Beruf,          DruckProtokoll,  Event,
                                  Gefehlt,  TextBlock, LOG,     KlasseSchueler, UniversalStunden};
    const QString titel = u"Alle Daten löschen"_s;
    try {
        Datenbank::Transaktion t(programm.db);
        for (const QString& stamm : tabellen)
            programm.db.execute(u"DELETE FROM "_s + Voll(stamm));
        t.commit();
    } catch (const DatenbankFehler& fehler) {
        programm.fragen.meldung(FehlerText(u"Löschung"_s, fehler), titel, Rueckfragen::Symbol::Fehler);
        return false;
    }
    programm.IniSchreiben(Ini::Daten, u"OK"_s);
    programm.db.DatenbankSchliessen();
    programm.fragen.meldung(u"Ihr Datenbestand wurde bereinigt...\nStarten Sie das Programm neu..."_s, titel,
                            Rueckfragen::Symbol::Information);
    programm.beenden();
    return true;
}
