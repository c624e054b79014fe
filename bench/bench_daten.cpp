// Whole-stock operations on the large stick: the CSV export of all students, the encryption
// of the stock at the first set-up, the key derivation and the database check of a login, and
// the backup.

#include "benchhilfe.h"
#include "domain/datensicherung.h"
#include "domain/export.h"
#include "domain/umstellung.h"
#include "settings/datensicherung_gui.h"
#include "store/datenbank.h"
#include "store/tabellen.h"
#include "store/wiederherstellung.h"

#include <QCoreApplication>
#include <QFile>

using namespace Qt::StringLiterals;

namespace {

constexpr int Laeufe = 5;
constexpr int EinrichtungsLaeufe = 3;
// The key derivation is slow on purpose: slow enough against guessing, quick enough to log in.
constexpr double AnmeldungMindestMs = 300;
constexpr double AnmeldungBudgetMs = 1000;

Messreihe ExportMessen(Programm& programm, const QString& ordner, QTextStream& info)
{
    const QString datei = QDir(ordner).filePath(u"Schueler.csv"_s);
    int anzahl = 0;
    const Messreihe ms = LaeufeMessen(Laeufe, [&] {
        const ExportAbfrage abfrage = ExportQuelleBilden(Tabelle::Schueler);
        const QList<ExportZeile> zeilen = ExportZeilenAufbauen(programm.db, abfrage, {});
        QFile ziel(datei);
        if (!ziel.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw DatenbankFehler(u"Die Exportdatei kann nicht geschrieben werden."_s);
        anzahl = ExportSchreiben(programm.db, abfrage, zeilen, ziel);
    });
    info << "Export: " << anzahl << " Schüler, " << QFileInfo(datei).size() / 1024 << " KB\n";
    if (anzahl != programm.db.wert(u"SELECT count(*) FROM t_Schüler"_s).toInt())
        throw DatenbankFehler(u"Der Export hat nicht alle Schüler geschrieben."_s);
    return ms;
}

// Each run encrypts a fresh copy of the plain stock as the first set-up does, at the key
// derivation's real cost.
Messreihe VerschluesselungMessen(QTextStream& info)
{
    const QString klartext = GrosserStick(StickForm::Klartext);
    QTemporaryDir ordner;
    Datenbank db;
    const Messreihe ms = LaeufeMessen(
        EinrichtungsLaeufe,
        [&] {
            StickVerschluesseln(db, ordner.path(),
                                {BenchPasswort, WiederherstellungsSchluesselErzeugen(), BenchBesitzer()});
        },
        [&] {
            db.DatenbankSchliessen();
            db.schluesselSetzen({});
            const QString ziel = QDir(ordner.path()).filePath(Datenbank::DateiName);
            QFile::remove(ziel);
            if (!QFile::copy(QDir(klartext).filePath(Datenbank::DateiName), ziel))
                throw DatenbankFehler(u"Der Stick kann nicht kopiert werden."_s);
            db.DatenbankOeffnen(ordner.path());
        });
    info << "Verschlüsselung: "
         << QFileInfo(QDir(ordner.path()).filePath(Datenbank::DateiName)).size() / (1024 * 1024) << " MB, "
         << db.wert(u"SELECT count(*) FROM t_Gefehlt"_s).toInt() << " Fehlzeiten\n";
    return ms;
}

// The password's key derivation of a login on the large stick.
Messreihe AnmeldungMessen(QTextStream& info)
{
    const Schluesseldatei datei = Schluesseldatei::lesen(SchluesseldateiPfad(GrosserStick()));
    const Messreihe ms = LaeufeMessen(Laeufe, [&] {
        if (!datei.mitPasswortOeffnen(BenchPasswort))
            throw DatenbankFehler(u"Das Passwort öffnet den großen Stick nicht."_s);
    });
    info << "Schlüsselableitung: Argon2id, " << datei.passwort.aufwand.durchlaeufe << " Durchläufe, "
         << datei.passwort.aufwand.speicher / (1024 * 1024) << " MB\n";
    if (Median(ms.ms) < AnmeldungMindestMs)
        info << "Hinweis: Die Schlüsselableitung ist schneller als " << AnmeldungMindestMs << " ms.\n";
    return ms;
}

// The engine's quick check of the database that every login runs, on a fresh connection as at
// the start (the page cache is empty).
Messreihe StartpruefungMessen(Programm& programm, QTextStream& info)
{
    const QString datei = programm.pfad(Datenbank::DateiName);
    const Messreihe ms = LaeufeMessen(Laeufe, [&] {
        Datenbank db;
        db.schluesselSetzen(programm.db.datenschluessel());
        db.dateiOeffnen(datei);
        if (db.pruefen(true) != u"ok"_s)
            throw DatenbankFehler(u"Der große Stick besteht die Prüfung nicht."_s);
    });
    info << "Prüfung beim Start: " << QFileInfo(datei).size() / (1024 * 1024) << " MB\n";
    return ms;
}

Messreihe SicherungMessen(GrosserBenchStick& stick, QTextStream& info)
{
    QTemporaryDir ziel;
    stick.fragen.speicherDatei = QDir(ziel.path()).filePath(SicherungsName(stick.programm.uhr.heute()));
    const Messreihe ms = LaeufeMessen(Laeufe, [&] {
        if (!DatenSichern(stick.programm))
            throw DatenbankFehler(u"Die Datensicherung ist fehlgeschlagen."_s);
    });
    info << "Datensicherung: " << QFileInfo(stick.fragen.speicherDatei).size() / (1024 * 1024) << " MB\n";
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream info(stderr);
    try {
        const BenchUhr uhr;
        GrosserBenchStick stick(uhr);
        bool ok = BenchZeile(u"CSV-Export aller Schüler"_s,
                             ExportMessen(stick.programm, stick.ordner.path(), info), 1000);
        ok &=
            BenchZeile(u"Verschlüsselung bei der ersten Einrichtung"_s, VerschluesselungMessen(info), 10000);
        ok &= BenchZeile(u"Anmeldung: Schlüsselableitung (Ziel 300–1000 ms)"_s, AnmeldungMessen(info),
                         AnmeldungBudgetMs);
        ok &= BenchZeile(u"Anmeldung: Prüfung der Datenbank (quick_check)"_s,
                         StartpruefungMessen(stick.programm, info), 300);
        BenchZeile(u"Datensicherung"_s, SicherungMessen(stick, info), 0);
        return ok ? 0 : 1;
    } catch (const DatenbankFehler& fehler) {
        info << fehler.meldung() << "\n";
        return 2;
    }
}
