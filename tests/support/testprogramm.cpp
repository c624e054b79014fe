/*
 * Gives tests a program on a temporary stick whose dialogs are answered from queues. The test
 * fills the queues before it triggers an action; each dialog then takes the first entry, and an
 * empty queue yields a cancel and raises unerwartet. TestProgramm ties these services to a
 * Programm, and StickOeffnen opens a stick's database without one.
 */
#include "testprogramm.h"

#include "domain/anmeldung.h"
#include "domain/stick.h"
#include "store/anpassung.h"
#include "store/schluesseldatei.h"
#include "store/verschluesselung.h"

#include <QTest>

namespace {
// Runs in the initialiser list of TestProgramm, so the stick folder exists before Programm is
// constructed on it.
QString ordnerPfad(QTemporaryDir& ordner)
{
    if (!ordner.isValid())
        qFatal("no temporary folder");
    StickOrdnerAnlegen(ordner.path());
    return ordner.path();
}
} // namespace

Rueckfragen::Antwort SkriptRueckfragen::meldung(const QString& text, const QString& titel, Symbol symbol,
                                                Knoepfe knoepfe, const QString& details)
{
    meldungen.append({text, titel, symbol, knoepfe, details});
    if (!antworten.isEmpty())
        return antworten.takeFirst();
    // A message with nothing but an OK button needs no scripted answer and does not count as
    // unexpected.
    if (knoepfe == Knoepfe::OK)
        return Antwort::OK;
    ++unerwartet;
    return Antwort::Abbrechen;
}

std::optional<QString> SkriptRueckfragen::eingabe(const QString& text, const QString& titel, const QString&)
{
    meldungen.append({text, titel, Symbol::Keins, Knoepfe::OKAbbrechen, {}});
    if (eingaben.isEmpty()) {
        ++unerwartet;
        return std::nullopt;
    }
    return eingaben.takeFirst();
}

QString SkriptRueckfragen::dateiOeffnen(const QString&, const QString&, const QString& vorgabe)
{
    dateiVorgaben.append(vorgabe);
    if (dateien.isEmpty()) {
        ++unerwartet;
        return {};
    }
    return dateien.takeFirst();
}

QString SkriptRueckfragen::dateiSpeichern(const QString& titel, const QString& filter, const QString& vorgabe)
{
    // Open and save dialogs share the queues dateien and dateiVorgaben, so a test must queue paths
    // in the order in which the dialogs appear.
    return dateiOeffnen(titel, filter, vorgabe);
}

std::optional<QColor> SkriptRueckfragen::farbe(const QColor&)
{
    if (farben.isEmpty()) {
        ++unerwartet;
        return std::nullopt;
    }
    return farben.takeFirst();
}

bool SkriptRueckfragen::drucker(QPrinter&)
{
    if (druckerAntworten.isEmpty()) {
        ++unerwartet;
        return false;
    }
    return druckerAntworten.takeFirst();
}

TestProgramm::TestProgramm(bool oeffnenJetzt)
    : programm(ordnerPfad(ordner), QStringLiteral("pultino"), fragen, welt, uhr)
{
    // With an empty exit handler the end of the program leaves the test process running.
    programm.setzeAusstieg([](int) {});
    if (oeffnenJetzt)
        oeffnen();
}

TestProgramm::~TestProgramm()
{
    // The database is closed before the members go; ordner, declared first, is destroyed last and
    // removes the folder.
    programm.db.DatenbankSchliessen();
}

void TestProgramm::oeffnen()
{
    programm.db.DatenbankOeffnen(programm.Programmordner());
    const int fehler = SchemaAnpassen(programm.db);
    if (fehler != 0)
        qFatal("schema upgrade %d failed", fehler);
}

Besitzer TestBesitzer()
{
    return {QStringLiteral("W"),        QStringLiteral("Lindqvist"),  QStringLiteral("Maren"),
            QStringLiteral("BBS Nord"), QStringLiteral("Hafenweg 2"), QStringLiteral("24103"),
            QStringLiteral("Kiel")};
}

QString TestProgramm::einrichten(const QString& passwort)
{
    Anmeldung anmeldung(programm, Schlossaufwand::Minimal());
    // The status is asked first: if the stick is not new, Einrichten is not called and the run
    // ends.
    if (anmeldung.AnmeldeZustand() != Anmeldestatus::NeuerStick ||
        !anmeldung.Einrichten(passwort, TestBesitzer()))
        qFatal("first set-up failed: %s", qPrintable(fragen.letzterText()));
    return anmeldung.neuerWiederherstellungsSchluessel();
}

QPair<int, int> TestProgramm::letzterLog()
{
    const Datensatz satz = db().oeffnen(QStringLiteral("SELECT KZ, tID FROM t_Log ORDER BY ID DESC LIMIT 1"));
    return satz.eof() ? QPair<int, int>{-1, -1} : QPair<int, int>{satz.wert(0).toInt(), satz.wert(1).toInt()};
}

void StickOeffnen(Datenbank& db, const QString& ordner, const QString& passwort)
{
    const QString datei = ordner + QStringLiteral("/") + Datenbank::DateiName;
    if (DateiartVon(datei) == Dateiart::Verschluesselt) {
        const auto schluessel =
            Schluesseldatei::lesen(SchluesseldateiPfad(ordner)).mitPasswortOeffnen(passwort);
        if (!schluessel)
            throw DatenbankFehler(QStringLiteral("Das Passwort passt nicht."));
        // The key has to be set before the file is opened. For a plain file this branch is skipped
        // and the password is not looked at.
        db.schluesselSetzen(*schluessel);
    }
    db.dateiOeffnen(datei);
}
