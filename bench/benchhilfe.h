#pragma once

// What every benchmark needs: services that ask nobody, a prepared stick, the large stick of
// ten school years, the median of the runs and the line that scripts/bench collects.

#include "app/aussenwelt.h"
#include "app/beispielstick.h"
#include "app/grosserbestand.h"
#include "app/programm.h"
#include "app/rueckfragen.h"
#include "app/uhr.h"
#include "calendar/feiertage.h"
#include "settings/anmeldung.h"
#include "settings/stick.h"
#include "store/anpassung.h"
#include "store/schluesseldatei.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <ctime>
#include <functional>

// Nobody answers: a benchmark asks nothing. A file to save to can be given beforehand.
class StilleRueckfragen : public Rueckfragen
{
public:
    // A message in a benchmark is worth reading in its log.
    Antwort meldung(const QString& text, const QString& titel, Symbol, Knoepfe, const QString&) override
    {
        QTextStream(stderr) << "Meldung " << titel << ": " << text << "\n";
        return Antwort::Abbrechen;
    }
    std::optional<QString> eingabe(const QString&, const QString&, const QString&) override { return {}; }
    QString dateiOeffnen(const QString&, const QString&, const QString&) override { return {}; }
    QString dateiSpeichern(const QString&, const QString&, const QString&) override { return speicherDatei; }
    std::optional<QColor> farbe(const QColor&) override { return {}; }
    bool drucker(QPrinter&) override { return false; }

    QString speicherDatei;
};

class StilleAussenwelt : public Aussenwelt
{
public:
    bool oeffnen(const QUrl&) override { return false; }
    void hilfeZeigen(Hilfe, const QString&) override {}
};

// The day the large stick is made for and measured on, so that every run sees the same
// school years, birthdays and free days.
class BenchUhr : public Uhr
{
public:
    QDateTime jetzt() const override { return QDateTime(QDate(2026, 12, 13), QTime(9, 30)); }
};

inline const QString BenchPasswort = QStringLiteral("geheim-bench");

inline Besitzer BenchBesitzer()
{
    return {QStringLiteral("W"),         QStringLiteral("Okafor"),
            QStringLiteral("Sina"),      QStringLiteral("Berufskolleg Ost"),
            QStringLiteral("Am Wall 1"), QStringLiteral("44135"),
            QStringLiteral("Dortmund")};
}

// The first set-up of a new stick as the password dialog does it, at the key derivation's
// real cost: the database encrypted under a new key, then the default holiday rules of the
// first start.
inline void ErsteEinrichtung(Programm& programm)
{
    ErstEinrichten(programm, BenchPasswort, BenchBesitzer());
    FeiertageVorbelegen(programm);
}

// The data key of a set-up program folder, as the password unlocks it.
inline Datenschluessel BenchSchluessel(const QString& ordner)
{
    const auto schluessel =
        Schluesseldatei::lesen(SchluesseldateiPfad(ordner)).mitPasswortOeffnen(BenchPasswort);
    if (!schluessel)
        throw DatenbankFehler(QStringLiteral("Das Passwort öffnet den großen Stick nicht."));
    return *schluessel;
}

// Makes the password lock of a copied stick as cheap as the key derivation allows, so that
// a measurement of everything else leaves out the deliberate cost of the login (which has a
// row of its own).
inline void AnmeldungOhneAufwand(const QString& ordner)
{
    const QString pfad = SchluesseldateiPfad(ordner);
    Schluesseldatei datei = Schluesseldatei::lesen(pfad);
    datei.passwort = Schloss::anlegen(BenchPasswort, BenchSchluessel(ordner), Schlossaufwand::Minimal(),
                                      Schluesseldatei::PasswortZweck);
    datei.schreiben(pfad);
}

// Copies a program folder with its subfolders; a lock left by a program is not copied.
inline void OrdnerKopieren(const QString& von, const QString& nach)
{
    const QDir quelle(von);
    QDirIterator it(von, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString datei = it.next();
        if (datei.endsWith(QStringLiteral(".lock")))
            continue;
        const QString ziel = QDir(nach).filePath(quelle.relativeFilePath(datei));
        QDir().mkpath(QFileInfo(ziel).path());
        QFile::remove(ziel);
        if (!QFile::copy(datei, ziel))
            throw DatenbankFehler(QStringLiteral("Kopieren fehlgeschlagen: ") + datei);
    }
}

// Where the large stick is kept between the benchmarks: $PULTINO_GROSSER_STICK, or beside
// the benchmark programs. "klartext" holds it before the first set-up, "stick" after it
// (encrypted), "unverschluesselt" the same data as "stick" in a plain file, for comparing
// what the encryption costs.
inline QString GrosserStickAblage()
{
    const QString ablage = qEnvironmentVariable("PULTINO_GROSSER_STICK");
    return ablage.isEmpty()
               ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("grosser-stick"))
               : ablage;
}

// A plain copy of the encrypted database of a program folder, in another folder.
inline void UnverschluesseltKopieren(const QString& stick, const QString& ziel)
{
    OrdnerKopieren(stick, ziel);
    const QString datei = QDir(ziel).filePath(Datenbank::DateiName);
    QFile::remove(SchluesseldateiPfad(ziel));
    QFile leer(datei); // the connection may not create files
    if (!leer.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw DatenbankFehler(QStringLiteral("Die Kopie kann nicht angelegt werden: ") + datei);
    leer.close();
    Datenbank db;
    db.schluesselSetzen(BenchSchluessel(stick));
    db.DatenbankOeffnen(stick);
    db.execute(QStringLiteral("ATTACH DATABASE ? AS klar KEY ''"), {datei});
    db.wert(QStringLiteral("SELECT sqlcipher_export('klar')"));
    db.execute(QStringLiteral("DETACH DATABASE klar"));
}

// Makes the large stick once: the generated stock in a freshly prepared stick, kept plain,
// a copy after the first set-up and a plain copy of that. Appears whole or not at all.
inline void GrosserStickAnlegen(const QString& ablage)
{
    const QString neu = ablage + QStringLiteral(".neu");
    QDir(neu).removeRecursively();
    const QString klartext = QDir(neu).filePath(QStringLiteral("klartext"));
    const QString stick = QDir(neu).filePath(QStringLiteral("stick"));
    const BenchUhr uhr;
    StilleRueckfragen fragen;
    StilleAussenwelt welt;
    QElapsedTimer zeit;
    zeit.start();
    {
        QDir().mkpath(klartext);
        StickOrdnerAnlegen(klartext);
        Programm programm(klartext, ProgrammDateiName, fragen, welt, uhr);
        programm.db.DatenbankOeffnen(klartext);
        SchemaAnpassen(programm.db);
        GrossenBestandAnlegen(programm.db, uhr.heute());
        programm.db.DatenbankSchliessen();
    }
    OrdnerKopieren(klartext, stick);
    {
        Programm programm(stick, ProgrammDateiName, fragen, welt, uhr);
        programm.db.DatenbankOeffnen(stick);
        ErsteEinrichtung(programm);
        programm.db.DatenbankSchliessen();
    }
    UnverschluesseltKopieren(stick, QDir(neu).filePath(QStringLiteral("unverschluesselt")));
    QDir(ablage).removeRecursively();
    if (!QDir().rename(neu, ablage))
        throw DatenbankFehler(QStringLiteral("Der große Stick kann nicht abgelegt werden: ") + ablage);
    QTextStream(stderr) << "Großer Stick angelegt in " << zeit.elapsed() / 1000.0 << " s: " << ablage << "\n";
}

// The forms the large stick is kept in.
enum class StickForm
{
    Klartext,        // before the first set-up
    Verschluesselt,  // after it
    Unverschluesselt // after it, in a plain file
};

// The folder of the kept large stick, made when it is missing.
inline QString GrosserStick(StickForm form = StickForm::Verschluesselt)
{
    const QString ablage = GrosserStickAblage();
    if (!QFileInfo::exists(QDir(ablage).filePath(QStringLiteral("unverschluesselt/") + Datenbank::DateiName)))
        GrosserStickAnlegen(ablage);
    switch (form) {
    case StickForm::Klartext:
        return QDir(ablage).filePath(QStringLiteral("klartext"));
    case StickForm::Unverschluesselt:
        return QDir(ablage).filePath(QStringLiteral("unverschluesselt"));
    case StickForm::Verschluesselt:
        break;
    }
    return QDir(ablage).filePath(QStringLiteral("stick"));
}

// A copy of the large stick after its first set-up in a temporary folder, opened, the owner
// logged in: encrypted as every stick is, or plain for comparison.
struct GrosserBenchStick
{
    explicit GrosserBenchStick(const Uhr& uhr, StickForm form = StickForm::Verschluesselt)
        : programm(ordner.path(), ProgrammDateiName, fragen, welt, uhr)
    {
        OrdnerKopieren(GrosserStick(form), ordner.path());
        if (form == StickForm::Verschluesselt)
            programm.db.schluesselSetzen(BenchSchluessel(ordner.path()));
        programm.db.DatenbankOeffnen(ordner.path());
        programm.werte.Angemeldet = true;
    }

    QTemporaryDir ordner;
    StilleRueckfragen fragen;
    StilleAussenwelt welt;
    Programm programm;
};

inline double Median(QList<double> werte)
{
    std::sort(werte.begin(), werte.end());
    return werte.at(werte.size() / 2);
}

// The times of the runs of a step in milliseconds: elapsed, and the processor time of this
// process, which tells a busy machine from a slow step.
struct Messreihe
{
    QList<double> ms;
    QList<double> prozessorMs;
};

// Runs a step several times; vorher runs untimed before each run.
inline Messreihe LaeufeMessen(int anzahl, const std::function<void()>& schritt,
                              const std::function<void()>& vorher = {})
{
    Messreihe laeufe;
    for (int lauf = 0; lauf < anzahl; ++lauf) {
        if (vorher)
            vorher();
        const std::clock_t prozessor = std::clock();
        QElapsedTimer zeit;
        zeit.start();
        schritt();
        laeufe.ms.append(zeit.nsecsElapsed() / 1e6);
        laeufe.prozessorMs.append(double(std::clock() - prozessor) * 1000 / CLOCKS_PER_SEC);
    }
    return laeufe;
}

// One row of the table of scripts/bench: "BENCH<tab>operation<tab>median<tab>budget<tab>unit".
// A budget of 0 means the row has none. Gives whether the row keeps its budget.
inline bool BenchZeile(const QString& operation, double median, double budget,
                       const QString& einheit = QStringLiteral("ms"))
{
    QTextStream(stdout) << "BENCH\t" << operation << '\t' << QString::number(median, 'f', 2) << '\t'
                        << QString::number(budget) << '\t' << einheit << Qt::endl;
    return budget <= 0 || median <= budget;
}

// The runs of a step, each with its processor time where known, then its row.
inline bool BenchZeile(const QString& operation, const Messreihe& laeufe, double budget)
{
    QTextStream aus(stderr);
    aus << operation << ":";
    for (int i = 0; i < laeufe.ms.size(); ++i) {
        aus << ' ' << QString::number(laeufe.ms.at(i), 'f', 1);
        if (i < laeufe.prozessorMs.size())
            aus << " (" << QString::number(laeufe.prozessorMs.at(i), 'f', 0) << ')';
    }
    aus << " ms (Prozessorzeit)\n";
    return BenchZeile(operation, Median(laeufe.ms), budget);
}

// How many times an operation takes as long on the encrypted stick as on the plain copy.
inline bool VerhaeltnisZeile(const QString& operation, const Messreihe& verschluesselt,
                             const Messreihe& unverschluesselt, double budget)
{
    QTextStream(stderr) << operation << ": verschlüsselt " << Median(verschluesselt.ms)
                        << " ms, unverschlüsselt " << Median(unverschluesselt.ms) << " ms\n";
    return BenchZeile(operation, Median(verschluesselt.ms) / Median(unverschluesselt.ms), budget,
                      QStringLiteral("x"));
}
