// The import of a class list of 10,000 students: once into an empty database (every student,
// class, company and profession new), once more as updates of the same students. Prints
// both times and fails when one exceeds its budget.

#include "app/aussenwelt.h"
#include "app/programm.h"
#include "app/rueckfragen.h"
#include "app/uhr.h"
#include "benchhilfe.h"
#include "exchange/csv.h"
#include "exchange/import.h"
#include "settings/stick.h"
#include "store/anpassung.h"
#include "store/kodierung.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <ctime>

using namespace Qt::StringLiterals;

namespace {

constexpr int Schueler = 10000;
constexpr double BudgetSekunden = 5.0; // for each of the two runs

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

struct Zeiten
{
    double wand = 0; // elapsed
    double cpu = 0;  // the process's own processor time, telling a busy machine from a slow import
};

Zeiten Importieren(Programm& programm, const QString& text)
{
    QElapsedTimer uhr;
    uhr.start();
    const std::clock_t cpuStart = std::clock();
    const CsvDatei datei = CsvLesen(text);
    const QString tabelle = u"Schüler"_s;
    Import import(programm, tabelle, ImportZeilenAufbauen(programm.db, tabelle, datei, {}));
    import.ausfuehren(datei);
    return {uhr.nsecsElapsed() / 1e9, double(std::clock() - cpuStart) / CLOCKS_PER_SEC};
}

QString Text(const Zeiten& z)
{
    return QString::number(z.wand, 'f', 2) + u" s (Prozessorzeit "_s + QString::number(z.cpu, 'f', 2) +
           u" s)"_s;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream aus(stdout);

    const SystemUhr uhr;
    BenchStick stick(uhr);
    Programm& programm = stick.programm;
    programm.db.DatenbestandKodieren(Kodierung::CodeBilden(u"geheim"_s));

    const Zeiten neu = Importieren(programm, Klassenliste(u"Bonn"_s));
    const int anzahl = programm.db.wert(u"SELECT COUNT(*) FROM t_Schüler"_s).toInt();
    const Zeiten aktualisiert = Importieren(programm, Klassenliste(u"Köln"_s));
    const int danach = programm.db.wert(u"SELECT COUNT(*) FROM t_Schüler"_s).toInt();

    aus << "Import von " << Schueler << " Schülern (400 Klassen, 1000 Betriebe, 50 Berufe), kodiert\n";
    aus << "  neu:          " << Text(neu) << "  " << anzahl << " Schüler\n";
    aus << "  aktualisiert: " << Text(aktualisiert) << "  " << danach << " Schüler\n";
    const bool richtig = anzahl == Schueler && danach == Schueler;
    const bool imBudget = neu.wand <= BudgetSekunden && aktualisiert.wand <= BudgetSekunden;
    aus << "Budget je Lauf: " << BudgetSekunden << " s -> " << (imBudget ? "eingehalten" : "UEBERSCHRITTEN")
        << (richtig ? "" : ", FALSCHE ANZAHL") << "\n";
    return imBudget && richtig ? 0 : 1;
}
