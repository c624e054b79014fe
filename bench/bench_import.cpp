// The import of a class list of 10,000 students into the large stick: once as new students
// (every class, company and profession of the list new as well), once more as updates of the
// same students; the new students also into a plain copy, which shows what the encryption
// costs.

#include "benchhilfe.h"
#include "exchange/csv.h"
#include "exchange/import.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace {

constexpr int Schueler = 10000;
constexpr int Laeufe = 3;
constexpr double BudgetMs = 5000; // for each of the two imports

QString Klassenliste(const QString& ort)
{
    QString text = u"Name;Vorname;Klasse;Betrieb;Beruf;Ort;Geburtsdatum;Telefon\r\n"_s;
    for (int i = 0; i < Schueler; ++i) {
        text += u"Nachname"_s + QString::number(i) + u";Vorname"_s + QString::number(i % 97) + u";Klasse "_s +
                QString::number(i % 400) + u";\"Betrieb "_s + QString::number(i % 1000) +
                u"; GmbH\";Beruf "_s + QString::number(i % 50) + u';' + ort + u";"_s +
                QString::number(1 + i % 28) + u".5.2008;0170 "_s + QString::number(i) + u"\r\n"_s;
    }
    return text;
}

// The import as the form runs it: read the file, map its columns, write the records.
void Importieren(Programm& programm, const QString& text)
{
    const CsvDatei datei = CsvLesen(text);
    const QString tabelle = u"Schüler"_s;
    Import import(programm, tabelle, ImportZeilenAufbauen(programm.db, tabelle, datei, {}));
    import.ausfuehren(datei);
}

void Anfuegen(Messreihe& reihe, const Messreihe& lauf)
{
    reihe.ms += lauf.ms;
    reihe.prozessorMs += lauf.prozessorMs;
}

int Anzahl(Programm& programm)
{
    return programm.db.wert(u"SELECT COUNT(*) FROM t_Schüler"_s).toInt();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream info(stderr);
    const QString neueListe = Klassenliste(u"Bonn"_s);
    const QString geaenderteListe = Klassenliste(u"Köln"_s);
    const BenchUhr uhr;
    Messreihe neu;
    Messreihe aktualisiert;
    Messreihe neuUnverschluesselt;
    try {
        // Each run imports into a fresh copy of the large stick: first new students, then the
        // same students again as updates.
        for (int lauf = 0; lauf < Laeufe; ++lauf) {
            GrosserBenchStick stick(uhr);
            const int vorher = Anzahl(stick.programm);
            Anfuegen(neu, LaeufeMessen(1, [&] { Importieren(stick.programm, neueListe); }));
            const int danach = Anzahl(stick.programm);
            Anfuegen(aktualisiert, LaeufeMessen(1, [&] { Importieren(stick.programm, geaenderteListe); }));
            if (danach != vorher + Schueler || Anzahl(stick.programm) != danach)
                throw DatenbankFehler(u"Falsche Anzahl nach dem Import: "_s + QString::number(danach) +
                                      u", "_s + QString::number(Anzahl(stick.programm)));
            GrosserBenchStick klar(uhr, StickForm::Unverschluesselt);
            Anfuegen(neuUnverschluesselt, LaeufeMessen(1, [&] { Importieren(klar.programm, neueListe); }));
        }
    } catch (const DatenbankFehler& fehler) {
        info << fehler.meldung() << "\n";
        return 2;
    }
    info << "Import von " << Schueler
         << " Schülern (400 Klassen, 1000 Betriebe, 50 Berufe) in den großen Stick\n";
    bool ok = BenchZeile(u"CSV-Import 10.000 Schüler neu"_s, neu, BudgetMs);
    ok &= BenchZeile(u"CSV-Import 10.000 Schüler als Änderung"_s, aktualisiert, BudgetMs);
    ok &= VerhaeltnisZeile(u"CSV-Import: verschlüsselt zu unverschlüsselt"_s, neu, neuUnverschluesselt, 1.5);
    return ok ? 0 : 1;
}
