// The import of a class list into the large stick, 10,000 students times the stock's factor:
// once as new students (every class, company and profession of the list new as well),
// measured in turns with its floor, the engine's own import of the same file into a table with
// the same columns; once more as updates of the same students; the new students also into a
// plain copy, which shows what the encryption costs.

#include "benchhilfe.h"
#include "domain/csv.h"
#include "domain/import.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

constexpr int SchuelerJeFaktor = 10000;
constexpr int Laeufe = 5;
constexpr double BodenBudget = 3;          // new students: times the engine's own import
constexpr double AenderungBudgetMs = 5000; // the same students as updates
const QStringList Spalten = {u"Name"_s,  u"Vorname"_s, u"Klasse"_s,       u"Betrieb"_s,
                             u"Beruf"_s, u"Ort"_s,     u"Geburtsdatum"_s, u"Telefon"_s};

// The list in a file as a school administration writes it; classes and companies grow with
// the students, the professions stay.
QString KlassenlisteSchreiben(const QString& pfad, int schueler, const QString& ort)
{
    const int klassen = 400 * schueler / SchuelerJeFaktor;
    const int betriebe = 1000 * schueler / SchuelerJeFaktor;
    QString text = Spalten.join(u';') + u"\r\n"_s;
    for (int i = 0; i < schueler; ++i) {
        text += u"Nachname"_s + QString::number(i) + u";Vorname"_s + QString::number(i % 97) + u";Klasse "_s +
                QString::number(i % klassen) + u";\"Betrieb "_s + QString::number(i % betriebe) +
                u"; GmbH\";Beruf "_s + QString::number(i % 50) + u';' + ort + u";"_s +
                QString::number(1 + i % 28) + u".5.2008;0170 "_s + QString::number(i) + u"\r\n"_s;
    }
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(text.toUtf8()) < 0)
        throw DatenbankFehler(u"Die Klassenliste kann nicht geschrieben werden: "_s + pfad);
    return pfad;
}

// The import as the form runs it: read the file, map its columns, write the records.
void Importieren(Programm& programm, const QString& pfad)
{
    CsvDatei datei;
    if (!CsvDateiLesen(pfad, datei))
        throw DatenbankFehler(u"Die Klassenliste kann nicht gelesen werden: "_s + pfad);
    const QString tabelle = u"Schüler"_s;
    Import import(programm, tabelle, ImportZeilenAufbauen(programm.db, tabelle, datei, {}));
    import.ausfuehren(datei);
}

// The engine's command-line shell on a database, started before a measurement, so that only
// the commands are timed and not the start of a process.
class SqliteShell
{
public:
    explicit SqliteShell(const QString& datenbank)
    {
        const QString programm = QStandardPaths::findExecutable(u"sqlite3"_s);
        if (programm.isEmpty())
            throw DatenbankFehler(u"sqlite3 fehlt (scripts/setup installiert es)."_s);
        m_shell.start(programm, {u"-batch"_s, u"-bail"_s, datenbank});
        if (!m_shell.waitForStarted())
            throw DatenbankFehler(u"sqlite3 startet nicht."_s);
    }

    ~SqliteShell()
    {
        m_shell.closeWriteChannel();
        if (!m_shell.waitForFinished())
            m_shell.kill();
    }

    // Runs the lines (commands and SQL) and waits for them; gives what they printed.
    QString ausfuehren(const QStringList& zeilen)
    {
        m_shell.write((zeilen.join(u'\n') + u"\n.print "_s).toUtf8() + EndeZeile);
        QByteArray ausgabe;
        while (!ausgabe.contains(EndeZeile)) {
            if (!m_shell.waitForReadyRead(600000))
                throw DatenbankFehler(u"sqlite3 ist fehlgeschlagen: "_s +
                                      QString::fromUtf8(m_shell.readAllStandardError()));
            ausgabe += m_shell.readAllStandardOutput();
        }
        return QString::fromUtf8(ausgabe.left(ausgabe.indexOf(EndeZeile))).trimmed();
    }

private:
    static constexpr char EndeZeile[] = "--fertig--\n"; // printed after the lines
    QProcess m_shell;
};

// The floor of the import: the shell's .import of the same file into a new database, into a
// table with the same columns. Gives the rows the table holds then, counted untimed.
int SqliteImportMessen(Messreihe& reihe, const QString& datenbank, const QString& pfad)
{
    SqliteShell shell(datenbank);
    shell.ausfuehren({u".mode csv"_s, u".separator ;"_s,
                      u"CREATE TABLE Klassenliste ("_s + Spalten.join(u" TEXT, "_s) + u" TEXT);"_s});
    // The shell's processor time is its own, not this process's: only the elapsed time counts.
    QElapsedTimer zeit;
    zeit.start();
    shell.ausfuehren({u".import --skip 1 "_s + pfad + u" Klassenliste"_s});
    reihe.ms.append(zeit.nsecsElapsed() / 1e6);
    return shell.ausfuehren({u"SELECT count(*) FROM Klassenliste;"_s}).toInt();
}

int Anzahl(Programm& programm)
{
    return programm.db.wert(u"SELECT COUNT(*) FROM t_Schüler"_s).toInt();
}

void AnzahlPruefen(const QString& was, int ist, int soll)
{
    if (ist != soll)
        throw DatenbankFehler(u"Falsche Anzahl nach dem Import ("_s + was + u"): "_s + QString::number(ist) +
                              u" statt "_s + QString::number(soll));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream info(stderr);
    const BenchUhr uhr;
    Messpaar neu;
    Messreihe aktualisiert;
    Messreihe neuUnverschluesselt;
    int schueler = 0;
    try {
        schueler = SchuelerJeFaktor * BestandsFaktor();
        QTemporaryDir listen;
        const QString neueListe = KlassenlisteSchreiben(listen.filePath(u"neu.csv"_s), schueler, u"Bonn"_s);
        const QString geaenderteListe =
            KlassenlisteSchreiben(listen.filePath(u"geaendert.csv"_s), schueler, u"Köln"_s);
        // Each run imports into a fresh copy of the large stick: first new students, then the
        // same students again as updates.
        for (int lauf = 0; lauf < Laeufe; ++lauf) {
            GrosserBenchStick stick(uhr);
            const QString boden = QDir(stick.ordner.path()).filePath(u"boden.db"_s);
            const int vorher = Anzahl(stick.programm);
            int bodenAnzahl = 0;
            PaarMessen(neu, ImProzess([&] { Importieren(stick.programm, neueListe); }),
                       [&](Messreihe& reihe) { bodenAnzahl = SqliteImportMessen(reihe, boden, neueListe); });
            const int danach = Anzahl(stick.programm);
            AnzahlPruefen(u"neu"_s, danach, vorher + schueler);
            AnzahlPruefen(u"sqlite3"_s, bodenAnzahl, schueler);
            LaufMessen(aktualisiert, [&] { Importieren(stick.programm, geaenderteListe); });
            AnzahlPruefen(u"Änderung"_s, Anzahl(stick.programm), danach);
            GrosserBenchStick klar(uhr, StickForm::Unverschluesselt);
            LaufMessen(neuUnverschluesselt, [&] { Importieren(klar.programm, neueListe); });
        }
    } catch (const DatenbankFehler& fehler) {
        info << fehler.meldung() << "\n";
        return 2;
    }
    info << "Import von " << schueler << " Schülern (" << 400 * schueler / SchuelerJeFaktor << " Klassen, "
         << 1000 * schueler / SchuelerJeFaktor << " Betriebe, 50 Berufe) in den großen Stick\n";
    bool ok = BodenZeile(u"CSV-Import der Klassenliste, neue Schüler"_s, u"sqlite3 .import derselben Datei"_s,
                         neu, BodenBudget, Wachstum::Import);
    ok &= BenchZeile(u"CSV-Import der Klassenliste als Änderung"_s, aktualisiert, AenderungBudgetMs);
    ok &=
        VerhaeltnisZeile(u"CSV-Import neue Schüler, verschlüsselt"_s, neu.schritt, neuUnverschluesselt, 1.5);
    return ok ? 0 : 1;
}
