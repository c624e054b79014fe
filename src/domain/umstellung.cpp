#include "domain/umstellung.h"

#include "domain/stick.h"
#include "store/datenbank.h"
#include "store/schemapruefung.h"
#include "store/tabellen.h"
#include "store/verschluesselung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

using namespace Qt::StringLiterals;

namespace {

const QString NeuEndung = u".neu"_s;

[[noreturn]] void scheitern(const QString& meldung)
{
    throw DatenbankFehler(meldung);
}

void BesitzerSchreiben(Datenbank& db, const Besitzer& b)
{
    db.execute(u"DELETE FROM "_s + Tabelle::Voll(Tabelle::Passwort));
    db.execute(u"INSERT INTO "_s + Tabelle::Voll(Tabelle::Passwort) +
                   u" (ID, Passwort, MW, BesitzerName, BesitzerVorname, Schule, Strasse, PLZ, Ort) "
                   u"VALUES (0, NULL, ?, ?, ?, ?, ?, ?, ?)"_s,
               {b.MW, b.Name, b.Vorname, b.Schule, b.Strasse, b.PLZ, b.Ort});
}

// The state of the earlier versions that an encrypted stick no longer holds: encoded texts,
// password codes and master passwords, the failure counter (now in the key file) and the
// undo history (its values may be encoded).
void AltlastenEntfernen(Datenbank& kopie, const std::optional<Besitzer>& besitzer)
{
    Datenbank::Transaktion t(kopie);
    kopie.KodierungAufheben();
    if (besitzer) {
        BesitzerSchreiben(kopie, *besitzer);
    } else {
        kopie.execute(u"DELETE FROM "_s + Tabelle::Voll(Tabelle::Passwort) + u" WHERE ID <> 0"_s);
        kopie.execute(u"UPDATE "_s + Tabelle::Voll(Tabelle::Passwort) + u" SET Passwort = NULL"_s);
    }
    kopie.execute(u"DELETE FROM "_s + Tabelle::Voll(Tabelle::Profile) + u" WHERE Name = ?"_s,
                  {FehlversuchProfil});
    kopie.execute(u"DELETE FROM "_s + Tabelle::Voll(Tabelle::LOG));
    t.commit();
}

} // namespace

void VerschluesselteKopieSchreiben(Datenbank& original, const QString& ziel,
                                   const Datenschluessel& schluessel, const std::optional<Besitzer>& besitzer)
{
    const QString abweichung = SchemaAbweichung(original);
    if (!abweichung.isEmpty())
        throw DatenbankFehler(u"Die Datenbank hat nicht den Aufbau einer Datenbank von Pultino. "_s +
                              abweichung);
    const auto zeilen = original.zeilenZahlen();
    original.verschluesseltKopieren(ziel, schluessel);
    try {
        Datenbank kopie;
        kopie.schluesselSetzen(schluessel);
        kopie.dateiOeffnen(ziel);
        if (kopie.zeilenZahlen() != zeilen)
            scheitern(u"Die verschlüsselte Kopie enthält nicht alle Zeilen der Datenbank."_s);
        AltlastenEntfernen(kopie, besitzer);
        kopie.DatenbankSchliessen();
        kopie.dateiOeffnen(ziel);
        const QString befund = kopie.pruefen();
        if (befund != u"ok"_s)
            scheitern(u"Die verschlüsselte Kopie ist nicht in Ordnung: "_s + befund);
    } catch (...) {
        QFile::remove(ziel);
        throw;
    }
}

void DatenbankDateiErsetzen(const QString& neu, const QString& ziel)
{
    if (QFileInfo::exists(ziel + u"-journal"_s))
        scheitern(u"Zur Datenbank '"_s + QDir::toNativeSeparators(ziel) +
                  u"' gehört noch ein Journal einer unterbrochenen Änderung."_s);
    std::error_code fehler;
    std::filesystem::rename(QFile::encodeName(neu).toStdString(), QFile::encodeName(ziel).toStdString(),
                            fehler);
    if (fehler)
        scheitern(u"Die Datei '"_s + QDir::toNativeSeparators(neu) + u"' konnte nicht als '"_s +
                  QDir::toNativeSeparators(ziel) + u"' eingesetzt werden: "_s +
                  QString::fromStdString(fehler.message()));
}

namespace {

// The old copy beside the database gets the new key too, so no plain copy of the data stays
// on the stick.
bool AlteKopieVerschluesseln(const QString& alt, const Datenschluessel& schluessel)
{
    if (DateiartVon(alt) != Dateiart::Klartext)
        return true;
    const QString neu = alt + NeuEndung;
    try {
        QFile::remove(neu);
        Datenbank original;
        original.dateiOeffnen(alt);
        VerschluesselteKopieSchreiben(original, neu, schluessel);
        original.DatenbankSchliessen();
        DatenbankDateiErsetzen(neu, alt);
    } catch (const DatenbankFehler&) {
        QFile::remove(neu);
        return false;
    }
    return true;
}

} // namespace

bool StickVerschluesseln(Datenbank& db, const QString& ordner, const Einrichtung& einrichtung)
{
    const QString datei = db.dateiPfad();
    const QString neu = datei + NeuEndung;
    QFile::remove(neu); // left by a run that was killed
    const Datenschluessel schluessel = Datenschluessel::zufaellig();
    try {
        VerschluesselteKopieSchreiben(db, neu, schluessel, einrichtung.besitzer);
        // The key file comes first: until the copy is in place the plain database stays the
        // stick's database, and a key file beside a plain database is not used.
        Schluesseldatei::anlegen(schluessel, einrichtung.passwort, einrichtung.wiederherstellungsSchluessel,
                                 einrichtung.besitzer, einrichtung.aufwand)
            .schreiben(SchluesseldateiPfad(ordner));
        db.DatenbankSchliessen();
        DatenbankDateiErsetzen(neu, datei);
    } catch (...) {
        QFile::remove(neu);
        if (!db.istOffen())
            db.dateiOeffnen(datei);
        throw;
    }
    db.schluesselSetzen(schluessel);
    db.dateiOeffnen(datei);
    return AlteKopieVerschluesseln(datei + u".alt"_s, schluessel);
}
