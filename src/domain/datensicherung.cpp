#include "domain/datensicherung.h"

#include "basis/ganzedatei.h"
#include "basis/rueckfragen.h"
#include "basis/uhr.h"
#include "domain/einstellungen.h"
#include "domain/programm.h"
#include "domain/sicherungsdatei.h"
#include "domain/umstellung.h"
#include "store/datenbank.h"
#include "store/schemapruefung.h"
#include "store/schluesseldatei.h"
#include "store/tabellen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString SicherungsFehlerTitel = u"Fehler bei der Datensicherung"_s;
const QString RekonstruktionTitel = u"Datenrekonstruktion"_s;

void FehlerMelden(Programm& programm, const QString& vorgang, const DatenbankFehler& fehler,
                  const QString& titel = SicherungsFehlerTitel)
{
    programm.fragen.meldung(u"Bei der "_s + vorgang + u" ist folgender Fehler aufgetreten: \n"_s +
                                QString::number(fehler.nummer()) + u"  "_s + fehler.meldung(),
                            titel, Rueckfragen::Symbol::Fehler, Rueckfragen::Knoepfe::OK, fehler.details());
}

QString DatenbankDatei(const Programm& programm)
{
    return programm.pfad(Datenbank::DateiName);
}

// The locks of the key file, without what only the stick needs (failures, finder text).
QByteArray SicherungsSchluessel(const Programm& programm)
{
    Schluesseldatei schluessel = Schluesseldatei::lesen(SchluesseldateiPfad(programm.Programmordner()));
    schluessel.fehlversuche = 0;
    schluessel.letzterFehlversuch = {};
    schluessel.finder = {};
    return schluessel.daten();
}

// The temporary files of a restore, on the stick beside the database; gone when it ends.
struct Zwischendateien
{
    explicit Zwischendateien(const QString& datei)
        : gelesen(datei + u".sicherung"_s), neu(datei + u".zurueck"_s)
    {
        aufraeumen();
    }
    ~Zwischendateien() { aufraeumen(); }
    void aufraeumen() const
    {
        QFile::remove(gelesen);
        QFile::remove(neu);
    }

    QString gelesen; // the chosen file as read
    QString neu;     // the database to put in place, under the stick's key
};

// A file that is no backup of this program, or not one it can take: nothing is changed.
class KeineSicherung : public DatenbankFehler
{
public:
    KeineSicherung(const QString& details) : DatenbankFehler(details) {}
};

// The data key of a backup made under another password: the password or the recovery key of
// that time is asked until one fits; nothing when the user cancels.
std::optional<Datenschluessel> FremdenSchluesselErfragen(Programm& programm,
                                                         const Schluesseldatei& schluessel)
{
    QString text =
        u"Diese Datensicherung wurde mit einem anderen Passwort angelegt. Geben Sie das Passwort "_s
        u"oder den Wiederherstellungsschlüssel ein, die beim Sichern galten:"_s;
    for (;;) {
        const std::optional<QString> eingabe = programm.fragen.passwort(text, RekonstruktionTitel);
        if (!eingabe)
            return std::nullopt;
        if (auto k = schluessel.mitPasswortOeffnen(*eingabe))
            return k;
        if (auto k = schluessel.mitWiederherstellungOeffnen(*eingabe))
            return k;
        text = u"Diese Eingabe öffnet die Datensicherung nicht. Geben Sie das Passwort oder den "_s
               u"Wiederherstellungsschlüssel ein, die beim Sichern galten:"_s;
    }
}

// True when the key opens the file; false when the file needs another key (or is no
// database). A file that the key opens but that is damaged is thrown as DatenbankFehler.
bool MitSchluesselLesbar(const QString& pfad, const Datenschluessel& schluessel)
{
    constexpr int KeineDatenbank = 26; // the engine's answer to a wrong key
    try {
        Datenbank versuch;
        versuch.schluesselSetzen(schluessel);
        versuch.dateiOeffnen(pfad);
        return true;
    } catch (const DatenbankFehler& fehler) {
        if ((fehler.nummer() & 0xff) == KeineDatenbank)
            return false;
        throw DatenbankFehler(u"Die Datensicherung ist beschädigt."_s, fehler.nummer(), fehler.details());
    }
}

// A backup cannot be larger than what the stick can hold, nor than any teacher's data.
void GroesseBegrenzen(const Programm& programm, const QString& quelle)
{
    constexpr qint64 HoechstGroesse = qint64(4) << 30;
    const qint64 frei = QStorageInfo(programm.Programmordner()).bytesAvailable();
    const qint64 groesse = QFileInfo(quelle).size();
    if (groesse > HoechstGroesse || (frei >= 0 && groesse > frei))
        throw KeineSicherung(u"Die Datei ist mit "_s + QString::number(groesse / (1024 * 1024)) +
                             u" MB größer als jede Datensicherung und als der freie Platz auf dem Stick."_s);
}

// The chosen file, read onto the stick and opened: a backup with its locks (the stick's key
// or the one of its time), a plain database of an earlier version, or the encrypted database
// of this stick itself (such as IAS.XLS.alt). False when the user did not give the password
// of the backup's time. Throws KeineSicherung for anything else, DatenbankFehler on errors.
bool SicherungOeffnen(Programm& programm, const QString& quelle, const QString& kopie, Datenbank& gelesen)
{
    if (!QFileInfo(quelle).isFile())
        throw KeineSicherung(u"Die Datei gibt es nicht."_s);
    GroesseBegrenzen(programm, quelle);
    const Datenschluessel& stickSchluessel = programm.db.datenschluessel();
    const Sicherungsdatei::Art art = Sicherungsdatei::ArtVon(quelle);
    if (art == Sicherungsdatei::Art::AlteDatenbank) {
        DateiGanzKopieren(quelle, kopie);
        gelesen.dateiOeffnen(kopie);
        return true;
    }
    std::optional<Schluesseldatei> schloesser;
    if (art == Sicherungsdatei::Art::Sicherung)
        schloesser = Schluesseldatei::ausDaten(Sicherungsdatei::auspacken(quelle, kopie));
    else
        DateiGanzKopieren(quelle, kopie);
    std::optional<Datenschluessel> schluessel;
    if (MitSchluesselLesbar(kopie, stickSchluessel))
        schluessel = stickSchluessel;
    else if (schloesser)
        schluessel = FremdenSchluesselErfragen(programm, *schloesser);
    else
        throw KeineSicherung(u"Die Datei ist weder eine Datensicherung noch eine Datenbank dieses Sticks."_s);
    if (!schluessel)
        return false;
    gelesen.schluesselSetzen(*schluessel);
    gelesen.dateiOeffnen(kopie);
    return true;
}

// Writes the chosen backup as a database under the stick's key into datei.neu, once it is
// whole and has the shape of the program's database. False when the user did not give the
// password of the backup's time. Throws KeineSicherung or DatenbankFehler.
bool ZurueckholenVorbereiten(Programm& programm, const QString& quelle, const Zwischendateien& datei)
{
    Datenbank gelesen;
    if (!SicherungOeffnen(programm, quelle, datei.gelesen, gelesen))
        return false;
    const QString befund = gelesen.pruefen();
    if (befund != u"ok"_s)
        throw DatenbankFehler(u"Die Datensicherung ist beschädigt."_s, 11, befund);
    const QString abweichung = SchemaAbweichung(gelesen);
    if (!abweichung.isEmpty())
        throw KeineSicherung(abweichung);
    if (gelesen.verschluesselt())
        gelesen.verschluesseltKopieren(datei.neu, programm.db.datenschluessel());
    else
        VerschluesselteKopieSchreiben(gelesen, datei.neu, programm.db.datenschluessel());
    return true;
}

// The engine's quick check of the open database: "ok", or what is wrong.
QString Befund(Datenbank& db)
{
    try {
        return db.pruefen(true);
    } catch (const DatenbankFehler& fehler) {
        return fehler.befund();
    }
}

// A backup just written opens with the stick's key and passes the engine's check.
void SicherungPruefen(const QString& sicherung, const Datenschluessel& schluessel)
{
    QTemporaryDir ordner;
    const QString kopie = ordner.filePath(Datenbank::DateiName);
    Sicherungsdatei::auspacken(sicherung, kopie);
    Datenbank db;
    db.schluesselSetzen(schluessel);
    db.dateiOeffnen(kopie);
    const QString befund = db.pruefen(true);
    if (befund != u"ok"_s)
        throw DatenbankFehler(u"Die geschriebene Datensicherung ist nicht in Ordnung."_s, 11, befund);
}

} // namespace

QString SicherungsName(const QDate& tag)
{
    return u"IAS"_s + tag.toString(u"yyyyMMdd"_s) + u".DAS"_s;
}

bool DatenSichern(Programm& programm)
{
    const QString ziel = programm.fragen.dateiSpeichern(
        u"Datensicherung"_s, SicherungsFilter, QDir::home().filePath(SicherungsName(programm.uhr.heute())));
    if (ziel.isEmpty())
        return false;
    const QString titel = u"Datensicherung"_s;
    if (!programm.db.verschluesselt()) {
        programm.fragen.meldung(
            u"Der Stick ist noch nicht eingerichtet; unverschlüsselte Daten werden nicht "_s
            u"gesichert."_s,
            titel, Rueckfragen::Symbol::Fehler);
        return false;
    }
    // A damaged database is never written over a backup that may be the last good one.
    const QString befund = Befund(programm.db);
    if (befund != u"ok"_s) {
        programm.fragen.meldung(
            u"Ihre Datenbank auf dem Stick ist beschädigt und wird deshalb nicht gesichert; vorhandene "_s
            u"Datensicherungen bleiben unverändert.\nSpielen Sie Ihre letzte gute Datensicherung zurück "_s
            u"(„Datenrekonstruktion“)."_s,
            SicherungsFehlerTitel, Rueckfragen::Symbol::Fehler, Rueckfragen::Knoepfe::OK, befund);
        return false;
    }
    try {
        const QByteArray schluessel = SicherungsSchluessel(programm);
        programm.db.DatenbankSchliessen();
        Sicherungsdatei::schreiben(ziel, schluessel, DatenbankDatei(programm),
                                   [&](const QString& geschrieben) {
                                       SicherungPruefen(geschrieben, programm.db.datenschluessel());
                                   });
    } catch (const DatenbankFehler& fehler) {
        FehlerMelden(programm, titel, fehler);
        if (!programm.db.istOffen())
            programm.DatenbankOeffnen();
        return false;
    }
    if (!programm.DatenbankOeffnen())
        return false;
    programm.fragen.meldung(u"Datensicherung war erfolgreich!"_s, titel, Rueckfragen::Symbol::Information);
    return true;
}

bool DatenRekonstruieren(Programm& programm)
{
    const QString quelle =
        programm.fragen.dateiOeffnen(RekonstruktionTitel, SicherungsFilter, QDir::homePath());
    if (quelle.isEmpty())
        return false;
    const QString datei = DatenbankDatei(programm);
    const Zwischendateien zwischen(datei);
    try {
        // The chosen file is read before anything on the stick changes, even when it is the
        // stick's own old copy.
        if (!ZurueckholenVorbereiten(programm, quelle, zwischen)) {
            programm.fragen.meldung(u"Ihre Daten wurden nicht verändert."_s, RekonstruktionTitel,
                                    Rueckfragen::Symbol::Information);
            return false;
        }
    } catch (const KeineSicherung& fehler) {
        programm.fragen.meldung(
            u"Die Datei '"_s + QDir::toNativeSeparators(quelle) +
                u"' ist keine Datensicherung von Pultino.\nIhre Daten wurden nicht verändert."_s,
            RekonstruktionTitel, Rueckfragen::Symbol::Fehler, Rueckfragen::Knoepfe::OK, fehler.meldung());
        return false;
    } catch (const DatenbankFehler& fehler) {
        FehlerMelden(programm, RekonstruktionTitel, fehler);
        return false;
    }
    const auto antwort = programm.fragen.meldung(
        u"Mit der Datenrekonstruktion wird ein alter Stand Ihrer Daten auf den Stick zurückgebracht. Der "_s
        u"momentane Stand geht dabei verloren. Wollen Sie dies?"_s,
        u"Achtung!"_s, Rueckfragen::Symbol::Frage, Rueckfragen::Knoepfe::JaNeinAbbrechen);
    if (antwort != Rueckfragen::Antwort::Ja)
        return false;
    try {
        programm.db.DatenbankSchliessen();
        // The current data stay beside the restored ones until the next restore.
        if (QFileInfo::exists(datei))
            DateiGanzKopieren(datei, datei + u".alt"_s);
        DatenbankDateiErsetzen(zwischen.neu, datei);
    } catch (const DatenbankFehler& fehler) {
        FehlerMelden(programm, RekonstruktionTitel, fehler);
        programm.DatenbankOeffnen();
        return false;
    }
    programm.fragen.meldung(
        u"Daten wurden erfolgreich rekonstruiert! Bitte starten Sie das Programm neu..."_s,
        RekonstruktionTitel, Rueckfragen::Symbol::Information);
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
        FehlerMelden(programm, u"Löschung"_s, fehler, titel);
        return false;
    }
    programm.IniSchreiben(Ini::Daten, u"OK"_s);
    programm.db.DatenbankSchliessen();
    programm.fragen.meldung(u"Ihr Datenbestand wurde bereinigt...\nStarten Sie das Programm neu..."_s, titel,
                            Rueckfragen::Symbol::Information);
    programm.beenden();
    return true;
}
