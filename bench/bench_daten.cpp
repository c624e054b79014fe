// Whole-stock operations on the large stick: the CSV export of all students, the encoding of
// the plain stock at the first set-up, and the backup of the database file.

#include "benchhilfe.h"
#include "exchange/export.h"
#include "settings/datensicherung.h"
#include "store/datenbank.h"
#include "store/tabellen.h"

#include <QCoreApplication>
#include <QFile>

using namespace Qt::StringLiterals;

namespace {

constexpr int Laeufe = 5;
constexpr int KodierLaeufe = 3;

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

// Each run encodes a fresh copy of the plain stock.
Messreihe KodierungMessen(QTextStream& info)
{
    const QString klartext = GrosserStick(true);
    QTemporaryDir ordner;
    Datenbank db;
    const Messreihe ms = LaeufeMessen(
        KodierLaeufe, [&] { db.DatenbestandKodieren(Kodierung::CodeBilden(BenchPasswort)); },
        [&] {
            db.DatenbankSchliessen();
            const QString ziel = QDir(ordner.path()).filePath(Datenbank::DateiName);
            QFile::remove(ziel);
            if (!QFile::copy(QDir(klartext).filePath(Datenbank::DateiName), ziel))
                throw DatenbankFehler(u"Der Stick kann nicht kopiert werden."_s);
            db.DatenbankOeffnen(ordner.path());
        });
    info << "Kodierung: Schüler 1 heißt danach "
         << db.wert(u"SELECT Name FROM t_Schüler WHERE ID = 1"_s).toString().trimmed() << "\n";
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
        ok &= BenchZeile(u"DatenbestandKodieren"_s, KodierungMessen(info), 10000);
        BenchZeile(u"Datensicherung"_s, SicherungMessen(stick, info), 0);
        return ok ? 0 : 1;
    } catch (const DatenbankFehler& fehler) {
        info << fehler.meldung() << "\n";
        return 2;
    }
}
