#include "datensicherung.h"

#include "app/ganzedatei.h"
#include "app/programm.h"
#include "app/rueckfragen.h"
#include "app/uhr.h"
#include "settings/einstellungen.h"
#include "settings/sicherungsdatei.h"
#include "settings/umstellung.h"
#include "store/datenbank.h"
#include "store/schluesseldatei.h"
#include "store/tabellen.h"

#include <QDir>
#include <QFile>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString SicherungsFehlerTitel = u"Fehler bei der Datensicherung"_s;
const QString RekonstruktionTitel = u"Datenrekonstruktion"_s;

QString FehlerText(const QString& vorgang, const DatenbankFehler& fehler)
{
    return u"Bei der "_s + vorgang + u" ist folgender Fehler aufgetreten: \n"_s +
           QString::number(fehler.nummer()) + u"  "_s + fehler.meldung();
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

// Copies a file whole: the copy takes the target's place only when complete.
void DateiKopieren(const QString& quelle, const QString& ziel)
{
    QFile ein(quelle);
    if (!ein.open(QIODevice::ReadOnly))
        throw DatenbankFehler(ein.errorString(), int(ein.error()));
    if (!DateiGanzSchreiben(ziel, ein.readAll()))
        throw DatenbankFehler(u"Die Datei '"_s + QDir::toNativeSeparators(ziel) +
                                  u"' konnte nicht geschrieben werden."_s,
                              int(QFileDevice::WriteError));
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

// True when the stick's key opens the file; false when the file needs another key. A file that
// the key opens but that is damaged is thrown as DatenbankFehler.
bool MitStickSchluesselLesbar(const QString& pfad, const Datenschluessel& schluessel)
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
        throw DatenbankFehler(u"Die Datensicherung ist beschädigt: "_s + fehler.meldung(), fehler.nummer());
    }
}

// Writes the chosen backup as a database under the stick's key into datei.neu: a backup of
// this stick as it is, one made under another key with that key read and the stick's key
// given, a plain one of an earlier version converted like an old stick. False when the user
// did not give the backup's password. Throws DatenbankFehler.
bool ZurueckholenVorbereiten(Programm& programm, const QString& quelle, const Zwischendateien& datei)
{
    const Datenschluessel& stickSchluessel = programm.db.datenschluessel();
    Datenbank gelesen;
    if (Sicherungsdatei::ArtVon(quelle) == Sicherungsdatei::Art::AlteDatenbank) {
        DateiKopieren(quelle, datei.gelesen);
        gelesen.dateiOeffnen(datei.gelesen);
        VerschluesselteKopieSchreiben(gelesen, datei.neu, stickSchluessel);
        return true;
    }
    const Schluesseldatei schluessel =
        Schluesseldatei::ausDaten(Sicherungsdatei::auspacken(quelle, datei.gelesen));
    if (MitStickSchluesselLesbar(datei.gelesen, stickSchluessel)) {
        gelesen.schluesselSetzen(stickSchluessel);
        gelesen.dateiOeffnen(datei.gelesen);
    } else {
        const std::optional<Datenschluessel> eigener = FremdenSchluesselErfragen(programm, schluessel);
        if (!eigener)
            return false;
        gelesen.schluesselSetzen(*eigener);
        gelesen.dateiOeffnen(datei.gelesen);
    }
    const QString befund = gelesen.pruefen();
    if (befund != u"ok"_s)
        throw DatenbankFehler(u"Die Datensicherung ist beschädigt: "_s + befund);
    gelesen.verschluesseltKopieren(datei.neu, stickSchluessel);
    return true;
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
    try {
        if (!programm.db.verschluesselt())
            throw DatenbankFehler(
                u"Der Stick ist noch nicht eingerichtet; unverschlüsselte Daten werden nicht "_s
                u"gesichert."_s);
        const QByteArray schluessel = SicherungsSchluessel(programm);
        programm.db.DatenbankSchliessen();
        Sicherungsdatei::schreiben(ziel, schluessel, DatenbankDatei(programm));
    } catch (const DatenbankFehler& fehler) {
        programm.fragen.meldung(FehlerText(u"Datensicherung"_s, fehler), SicherungsFehlerTitel,
                                Rueckfragen::Symbol::Fehler);
        if (!programm.db.istOffen())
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
    const QString quelle =
        programm.fragen.dateiOeffnen(RekonstruktionTitel, SicherungsFilter, QDir::homePath());
    if (quelle.isEmpty())
        return false;
    if (Sicherungsdatei::ArtVon(quelle) == Sicherungsdatei::Art::Fremd) {
        programm.fragen.meldung(
            u"Die Datei '"_s + QDir::toNativeSeparators(quelle) +
                u"' ist keine Datensicherung von Pultino.\nIhre Daten wurden nicht verändert."_s,
            RekonstruktionTitel, Rueckfragen::Symbol::Fehler);
        return false;
    }
    const auto antwort = programm.fragen.meldung(
        u"Mit der Datenrekonstruktion wird ein alter Stand Ihrer Daten auf den Stick zurückgebracht. Der "_s
        u"momentane Stand geht dabei verloren. Wollen Sie dies?"_s,
        u"Achtung!"_s, Rueckfragen::Symbol::Frage, Rueckfragen::Knoepfe::JaNeinAbbrechen);
    if (antwort != Rueckfragen::Antwort::Ja)
        return false;
    const QString datei = DatenbankDatei(programm);
    const Zwischendateien zwischen(datei);
    try {
        if (!ZurueckholenVorbereiten(programm, quelle, zwischen)) {
            programm.fragen.meldung(u"Ihre Daten wurden nicht verändert."_s, RekonstruktionTitel,
                                    Rueckfragen::Symbol::Information);
            return false;
        }
        programm.db.DatenbankSchliessen();
        // The current data stay beside the restored ones until the next restore.
        DateiKopieren(datei, datei + u".alt"_s);
        DatenbankDateiErsetzen(zwischen.neu, datei);
    } catch (const DatenbankFehler& fehler) {
        programm.fragen.meldung(FehlerText(RekonstruktionTitel, fehler), SicherungsFehlerTitel,
                                Rueckfragen::Symbol::Fehler);
        if (!programm.db.istOffen())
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
