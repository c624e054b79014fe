#pragma once

// What every benchmark needs: services that ask nobody, a prepared stick, the large stick of
// ten school years, the median of the runs and the line that scripts/bench collects.

#include "basis/aussenwelt.h"
#include "basis/rueckfragen.h"
#include "basis/uhr.h"
#include "demo/beispielstick.h"
#include "demo/grosserbestand.h"
#include "domain/anmeldung.h"
#include "domain/feiertage.h"
#include "domain/programm.h"
#include "domain/stick.h"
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
    QDateTime jetzt() const override { return m_jetzt; }

private:
    // Made once: a local time is looked up in the time zone when it is made.
    QDateTime m_jetzt{QDate(2026, 12, 13), QTime(9, 30)};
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
    FeiertageErstbelegen(programm);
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

// How many times the default stock the large stick holds: $PULTINO_BESTANDSFAKTOR, else 1.
// scripts/bench runs the benchmarks at 1 and 2 (and 4) to see how the program grows.
inline int BestandsFaktor()
{
    const QString text = qEnvironmentVariable("PULTINO_BESTANDSFAKTOR", QStringLiteral("1"));
    bool zahl = false;
    const int faktor = text.toInt(&zahl);
    if (!zahl || faktor < 1)
        throw DatenbankFehler(QStringLiteral("PULTINO_BESTANDSFAKTOR ist keine ganze Zahl ab 1: ") + text);
    return faktor;
}

// Where the large stick is kept between the benchmarks: $PULTINO_GROSSER_STICK, or beside
// the benchmark programs. "klartext" holds it before the first set-up, "stick" after it
// (encrypted), "unverschluesselt" the same data as "stick" in a plain file, for comparing
// what the encryption costs.
inline QString GrosserStickAblage()
{
    const QString ablage = qEnvironmentVariable("PULTINO_GROSSER_STICK");
    if (!ablage.isEmpty())
        return ablage;
    const int faktor = BestandsFaktor();
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(faktor == 1 ? QStringLiteral("grosser-stick")
                              : QStringLiteral("grosser-stick-") + QString::number(faktor));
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
        GrossenBestandAnlegen(programm.db, uhr.heute(), BestandsUmfang().mal(BestandsFaktor()));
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
    QTextStream(stderr) << "Großer Stick (" << BestandsFaktor() << "-fach) angelegt in "
                        << zeit.elapsed() / 1000.0 << " s: " << ablage << "\n";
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

// Runs a step once and adds its times to the series.
inline void LaufMessen(Messreihe& reihe, const std::function<void()>& schritt)
{
    const std::clock_t prozessor = std::clock();
    QElapsedTimer zeit;
    zeit.start();
    schritt();
    reihe.ms.append(zeit.nsecsElapsed() / 1e6);
    reihe.prozessorMs.append(double(std::clock() - prozessor) * 1000 / CLOCKS_PER_SEC);
}

// Runs a step several times; vorher runs untimed before each run.
inline Messreihe LaeufeMessen(int anzahl, const std::function<void()>& schritt,
                              const std::function<void()>& vorher = {})
{
    Messreihe laeufe;
    for (int lauf = 0; lauf < anzahl; ++lauf) {
        if (vorher)
            vorher();
        LaufMessen(laeufe, schritt);
    }
    return laeufe;
}

// An operation and its floor, the least any program needs for the same result (the engine's
// own import of the same file, an empty window, a bare model with the same texts), measured
// in turns.
struct Messpaar
{
    Messreihe schritt;
    Messreihe boden;
};

// Adds one measured run to a series: timed in this process, or by a process of its own.
using Messlauf = std::function<void(Messreihe&)>;

inline Messlauf ImProzess(std::function<void()> schritt)
{
    return [schritt = std::move(schritt)](Messreihe& reihe) { LaufMessen(reihe, schritt); };
}

// Measures a step and its floor as a pair, one right after the other, the order changing from
// pair to pair, so that both meet the same load of the shared machine.
inline void PaarMessen(Messpaar& paar, const Messlauf& schritt, const Messlauf& boden)
{
    if (paar.schritt.ms.size() % 2 == 0) {
        schritt(paar.schritt);
        boden(paar.boden);
    } else {
        boden(paar.boden);
        schritt(paar.schritt);
    }
}

inline Messpaar PaareMessen(int anzahl, const Messlauf& schritt, const Messlauf& boden)
{
    Messpaar paar;
    for (int lauf = 0; lauf < anzahl; ++lauf)
        PaarMessen(paar, schritt, boden);
    return paar;
}

// The median of the ratios of the pairs: each ratio compares two runs under the same load.
inline double VerhaeltnisDerPaare(const Messpaar& paar)
{
    QList<double> verhaeltnisse;
    for (int i = 0; i < std::min(paar.schritt.ms.size(), paar.boden.ms.size()); ++i)
        verhaeltnisse.append(paar.schritt.ms.at(i) / paar.boden.ms.at(i));
    return Median(verhaeltnisse);
}

// The rows of the growth table of scripts/bench: the same operation at every size of the
// stock.
namespace Wachstum {
inline const QString Start = QStringLiteral("start");
inline const QString Baum = QStringLiteral("baum");
inline const QString Liste = QStringLiteral("liste");
inline const QString Auswertung = QStringLiteral("auswertung");
inline const QString Import = QStringLiteral("import");
inline const QString Speicher = QStringLiteral("speicher");
} // namespace Wachstum

// The median of the processor times of a series; -1 when they were not measured for every run
// (a step in a process of its own that does not report them).
inline double ProzessorMedian(const Messreihe& reihe)
{
    return !reihe.ms.isEmpty() && reihe.prozessorMs.size() == reihe.ms.size() ? Median(reihe.prozessorMs)
                                                                              : -1;
}

// One row of the table of scripts/bench, tab-separated: "BENCH", the row's key in the growth
// table ("-" for none), operation, median, unit, budget of the median (0: none); for a row
// measured against a floor the floor's name, its median, the ratio and the ratio's budget (0:
// none; "-" in these fields without a floor); then the medians of the processor times of the
// operation and of its floor ("-" where not measured). A row with a ratio budget keeps its
// median for reference. Gives whether the row keeps its budgets.
struct BenchErgebnis
{
    QString operation;
    double median = 0;
    QString einheit = QStringLiteral("ms");
    double budget = 0;
    QString wachstum;
    QString bodenName; // empty: the row has no floor
    double boden = 0;
    double verhaeltnis = 0;
    double verhaeltnisBudget = 0;
    double prozessor = -1;
    double bodenProzessor = -1;
};

inline bool BenchZeile(const BenchErgebnis& e)
{
    const bool mitBoden = !e.bodenName.isEmpty();
    const auto zahl = [](bool da, double wert) {
        return da ? QString::number(wert, 'f', 2) : QStringLiteral("-");
    };
    QTextStream(stdout) << "BENCH\t" << (e.wachstum.isEmpty() ? QStringLiteral("-") : e.wachstum) << '\t'
                        << e.operation << '\t' << zahl(true, e.median) << '\t' << e.einheit << '\t'
                        << QString::number(e.budget) << '\t' << (mitBoden ? e.bodenName : QStringLiteral("-"))
                        << '\t' << zahl(mitBoden, e.boden) << '\t' << zahl(mitBoden, e.verhaeltnis) << '\t'
                        << QString::number(e.verhaeltnisBudget) << '\t' << zahl(e.prozessor >= 0, e.prozessor)
                        << '\t' << zahl(mitBoden && e.bodenProzessor >= 0, e.bodenProzessor) << Qt::endl;
    return (e.budget <= 0 || e.median <= e.budget) &&
           (!mitBoden || e.verhaeltnisBudget <= 0 || e.verhaeltnis <= e.verhaeltnisBudget);
}

inline bool BenchZeile(const QString& operation, double median, double budget,
                       const QString& einheit = QStringLiteral("ms"), const QString& wachstum = {})
{
    return BenchZeile({operation, median, einheit, budget, wachstum, {}, 0, 0, 0, -1, -1});
}

// The runs of a series in the log, each with its processor time where known.
inline void LaeufeProtokollieren(const QString& name, const Messreihe& laeufe)
{
    QTextStream aus(stderr);
    aus << name << ":";
    for (int i = 0; i < laeufe.ms.size(); ++i) {
        aus << ' ' << QString::number(laeufe.ms.at(i), 'f', 1);
        if (i < laeufe.prozessorMs.size())
            aus << " (" << QString::number(laeufe.prozessorMs.at(i), 'f', 0) << ')';
    }
    aus << " ms (Prozessorzeit)\n";
}

// The runs of a step, then its row.
inline bool BenchZeile(const QString& operation, const Messreihe& laeufe, double budget,
                       const QString& wachstum = {})
{
    LaeufeProtokollieren(operation, laeufe);
    return BenchZeile({operation,
                       Median(laeufe.ms),
                       QStringLiteral("ms"),
                       budget,
                       wachstum,
                       {},
                       0,
                       0,
                       0,
                       ProzessorMedian(laeufe),
                       -1});
}

// The runs of a step and of its floor, then the row with the ratio of the pairs.
inline bool BodenZeile(const QString& operation, const QString& bodenName, const Messpaar& paar,
                       double verhaeltnisBudget, const QString& wachstum = {})
{
    LaeufeProtokollieren(operation, paar.schritt);
    LaeufeProtokollieren(QStringLiteral("Boden: ") + bodenName, paar.boden);
    return BenchZeile({operation, Median(paar.schritt.ms), QStringLiteral("ms"), 0, wachstum, bodenName,
                       Median(paar.boden.ms), VerhaeltnisDerPaare(paar), verhaeltnisBudget,
                       ProzessorMedian(paar.schritt), ProzessorMedian(paar.boden)});
}

// How many times an operation takes as long on the encrypted stick as on the plain copy,
// which is its floor here.
inline bool VerhaeltnisZeile(const QString& operation, const Messreihe& verschluesselt,
                             const Messreihe& unverschluesselt, double budget)
{
    const double mit = Median(verschluesselt.ms);
    const double ohne = Median(unverschluesselt.ms);
    return BenchZeile({operation,
                       mit,
                       QStringLiteral("ms"),
                       0,
                       {},
                       QStringLiteral("unverschlüsselte Kopie"),
                       ohne,
                       mit / ohne,
                       budget});
}
