#include "domain/datensicherung.h"

#include "basis/ganzedatei.h"
#include "domain/einstellungen.h"
#include "domain/programm.h"
#include "domain/sicherungsdatei.h"
#include "domain/umstellung.h"
#include "store/datenbank.h"
#include "store/schemapruefung.h"
#include "store/schluesseldatei.h"
#include "store/tabellen.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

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

// The data key of a backup made under another password: the password or the recovery key of
// that time is asked until one fits; nothing when the user cancels.
std::optional<Datenschluessel> FremdenSchluesselErfragen(const Schluesseldatei& schluessel,
                                                         const SicherungsSchluesselFrage& frage)
{
    for (bool nochmal = false;; nochmal = true) {
        const std::optional<QString> eingabe = frage(nochmal);
        if (!eingabe)
            return std::nullopt;
        if (auto k = schluessel.mitPasswortOeffnen(*eingabe))
            return k;
        if (auto k = schluessel.mitWiederherstellungOeffnen(*eingabe))
            return k;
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
bool SicherungOeffnen(const Programm& programm, const QString& quelle, const QString& kopie,
                      Datenbank& gelesen, const SicherungsSchluesselFrage& schluesselFrage)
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
        schluessel = FremdenSchluesselErfragen(*schloesser, schluesselFrage);
    else
        throw KeineSicherung(u"Die Datei ist weder eine Datensicherung noch eine Datenbank dieses Sticks."_s);
    if (!schluessel)
        return false;
    gelesen.schluesselSetzen(*schluessel);
    gelesen.dateiOeffnen(kopie);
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

Sicherung SicherungSchreiben(Programm& programm, const QString& ziel)
{
    if (!programm.db.verschluesselt())
        return {Sicherung::Ergebnis::Unverschluesselt, {}};
    const QString befund = Befund(programm.db);
    if (befund != u"ok"_s)
        return {Sicherung::Ergebnis::Beschaedigt, befund};
    const QByteArray schluessel = SicherungsSchluessel(programm);
    programm.db.DatenbankSchliessen();
    Sicherungsdatei::schreiben(ziel, schluessel, DatenbankDatei(programm), [&](const QString& geschrieben) {
        SicherungPruefen(geschrieben, programm.db.datenschluessel());
    });
    return {};
}

Rekonstruktion::Rekonstruktion(Programm& programm)
    : m_programm(programm), m_datei(DatenbankDatei(programm)), m_gelesen(m_datei + u".sicherung"_s),
      m_neu(m_datei + u".zurueck"_s)
{
    aufraeumen();
}

Rekonstruktion::~Rekonstruktion()
{
    aufraeumen();
}

void Rekonstruktion::aufraeumen() const
{
    QFile::remove(m_gelesen);
    QFile::remove(m_neu);
}

// The chosen file is read before anything on the stick changes, even when it is the stick's own
// old copy.
bool Rekonstruktion::vorbereiten(const QString& quelle, const SicherungsSchluesselFrage& schluesselFrage)
{
    Datenbank gelesen;
    if (!SicherungOeffnen(m_programm, quelle, m_gelesen, gelesen, schluesselFrage))
        return false;
    const QString befund = gelesen.pruefen();
    if (befund != u"ok"_s)
        throw DatenbankFehler(u"Die Datensicherung ist beschädigt."_s, 11, befund);
    const QString abweichung = SchemaAbweichung(gelesen);
    if (!abweichung.isEmpty())
        throw KeineSicherung(abweichung);
    if (gelesen.verschluesselt())
        gelesen.verschluesseltKopieren(m_neu, m_programm.db.datenschluessel());
    else
        VerschluesselteKopieSchreiben(gelesen, m_neu, m_programm.db.datenschluessel());
    return true;
}

void Rekonstruktion::einsetzen()
{
    m_programm.db.DatenbankSchliessen();
    // The current data stay beside the restored ones until the next restore.
    if (QFileInfo::exists(m_datei))
        DateiGanzKopieren(m_datei, m_datei + u".alt"_s);
    DatenbankDateiErsetzen(m_neu, m_datei);
}

void DatenbestandLeeren(Programm& programm)
{
    using namespace Tabelle;
    // The links and lesson hours go too: new classes and students start again at ID 1.
    const QStringList tabellen = {Schueler, Klasse,    Betrieb, Beruf,          DruckProtokoll,  Event,
                                  Gefehlt,  TextBlock, LOG,     KlasseSchueler, UniversalStunden};
    Datenbank::Transaktion t(programm.db);
    for (const QString& stamm : tabellen)
        programm.db.execute(u"DELETE FROM "_s + Voll(stamm));
    t.commit();
    programm.IniSchreiben(Ini::Daten, u"OK"_s);
    programm.db.DatenbankSchliessen();
}
