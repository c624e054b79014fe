// Fills the main window's list of all students with 10,000 generated students (encoded data,
// 40 classes, 500 companies, 30 professions), several times, and sorts it by a header click.
// Prints every run and the median; fails when the median fill exceeds its budget.

#include "app/aussenwelt.h"
#include "app/programm.h"
#include "app/rueckfragen.h"
#include "app/uhr.h"
#include "benchhilfe.h"
#include "mainwindow/frmstart.h"
#include "settings/stick.h"
#include "store/anpassung.h"
#include "store/kodierung.h"
#include "store/tabellen.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeView>
#include <algorithm>

namespace {

constexpr int Schueler = 10000;
constexpr int Klassen = 40;
constexpr int Betriebe = 500;
constexpr int Berufe = 30;
constexpr int Laeufe = 7;
constexpr double BudgetSekunden = 1.0;

// Writes classes, companies and professions with IDs from 1 upwards before the students, whose
// remainders then pick only IDs that exist.
void DatenErzeugen(Datenbank& db)
{
    // One transaction holds all 20,570 inserts (40 + 500 + 30 + twice 10,000), which spares a
    // commit for each row.
    Datenbank::Transaktion transaktion(db);
    for (int i = 1; i <= Klassen; ++i)
        db.execute(QStringLiteral("INSERT INTO t_Klasse (ID, Name) VALUES (?, ?)"),
                   {i, QStringLiteral("Klasse %1").arg(i)});
    // The postcode is padded to three digits after the 24: company 7 gets 24007, company 500 gets
    // 24500.
    for (int i = 1; i <= Betriebe; ++i)
        db.execute(
            QStringLiteral("INSERT INTO t_Betrieb (ID, Name, Strasse, PLZ, Ort, Telefon, eMail, Ausbilder) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {i, QStringLiteral("Betrieb %1 GmbH").arg(i), QStringLiteral("Hafenstraße %1").arg(i),
             QStringLiteral("24%1").arg(i % 1000, 3, 10, QLatin1Char('0')), QStringLiteral("Kiel"),
             QStringLiteral("0431 %1").arg(100000 + i), QStringLiteral("info@betrieb%1.de").arg(i),
             QStringLiteral("Frau Ausbilderin %1").arg(i)});
    for (int i = 1; i <= Berufe; ++i)
        db.execute(QStringLiteral("INSERT INTO t_Beruf (ID, Name) VALUES (?, ?)"),
                   {i, QStringLiteral("Beruf %1").arg(i)});
    for (int i = 1; i <= Schueler; ++i) {
        // Gives 1 to 40: student 1 goes to class 2, student 40 to class 1. Each class gets exactly
        // 250 students.
        const int klasse = 1 + i % Klassen;
        // 7919 shares no factor with 10,000, so each surname number occurs once but out of ID
        // order: students 1, 2 and 3 get 7919, 5838 and 3757. First names repeat after 997
        // students, so the sort by Vorname meets equal values. The values must stay in the order
        // of the column list.
        db.execute(QStringLiteral(
                       "INSERT INTO t_Schüler (ID, Name, Vorname, MW, KlassenID, BetriebsID, BerufsID, "
                       "Geburtsdatum, DatumVon, DatumBis, eMail, Handy, Telefon, Strasse, PLZ, Ort, "
                       "Bemerkung, Religion, Staat) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?, ?)"),
                   {i, QStringLiteral("Nachname%1").arg((i * 7919) % Schueler),
                    QStringLiteral("Vorname%1").arg(i % 997),
                    i % 2 ? QStringLiteral("w") : QStringLiteral("m"), klasse, 1 + i % Betriebe,
                    1 + i % Berufe, QDate(2000, 1, 1).addDays(i % 3000), QDate(2026, 8, 1),
                    QDate(2029, 7, 31), QStringLiteral("schueler%1@schule.de").arg(i),
                    QStringLiteral("0170 %1").arg(i), QStringLiteral("0431 %1").arg(i),
                    QStringLiteral("Weg %1").arg(i), QStringLiteral("24103"), QStringLiteral("Kiel"),
                    QStringLiteral("Bemerkung %1").arg(i), QStringLiteral("ev"), QStringLiteral("deutsch")});
        // The class is stored twice, in the student's KlassenID and in this table, so both must
        // take the same value.
        db.execute(QStringLiteral("INSERT INTO t_KlasseSchüler (KlassenID, SchülerID) VALUES (?, ?)"),
                   {klasse, i});
    }
    transaktion.commit();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTextStream aus(stdout);

    const SystemUhr uhr;
    BenchStick stick(uhr);
    Programm& programm = stick.programm;
    DatenErzeugen(programm.db);
    // The rows are written as plain text and encoded here in one go, so this has to follow the
    // generation and precede the window's start.
    programm.db.DatenbestandKodieren(Kodierung::CodeBilden(QStringLiteral("geheim")));

    // This callback takes the place of the login: it marks the user as logged in and reports
    // success without asking for a password.
    frmStart fenster(programm, [](Programm& p) {
        p.werte.Angemeldet = true;
        return true;
    });
    // A start that fails returns 2, which keeps it apart from 1, the result for a missed budget.
    if (!fenster.starten())
        return 2;
    fenster.show();
    // Looked up by object name, so the text must match the name the window gives its list.
    auto* liste = fenster.findChild<QTreeView*>(QStringLiteral("LV"));

    QList<double> fuellen;
    QList<double> sortieren;
    for (int lauf = 0; lauf < Laeufe; ++lauf) {
        QElapsedTimer zeit;
        zeit.start();
        fenster.ListeFuellen(Tabelle::Schueler);
        // Still inside the timing, so that the work the fill leaves in the event queue counts as
        // well.
        QApplication::processEvents();
        fuellen.append(zeit.nsecsElapsed() / 1e9);

        // A click on the Vorname header sorts 10,000 rows by that column.
        zeit.restart();
        // Emits the header's signal directly instead of simulating a mouse click. Section 1 is the
        // second column, as sections count from 0.
        emit liste->header()->sectionClicked(1);
        QApplication::processEvents();
        sortieren.append(zeit.nsecsElapsed() / 1e9);
    }
    aus << "Liste aller Schüler: " << liste->model()->rowCount() << " Zeilen, "
        << liste->model()->columnCount() << " Spalten, kodiert\n";
    for (int lauf = 0; lauf < Laeufe; ++lauf)
        aus << "Lauf " << lauf + 1 << ": füllen " << QString::number(fuellen.at(lauf) * 1000, 'f', 1)
            << " ms, sortieren " << QString::number(sortieren.at(lauf) * 1000, 'f', 1) << " ms\n";
    // With seven runs the median is the fourth fastest, so a single slow run, such as a cold first
    // one, does not decide the result.
    const double median = Median(fuellen);
    aus << "Median füllen: " << QString::number(median * 1000, 'f', 1)
        << " ms, Median sortieren: " << QString::number(Median(sortieren) * 1000, 'f', 1) << " ms\n";
    // Only filling has a budget; the sorting times are just printed. Both sides are in seconds,
    // and a median of exactly 1.0 still passes.
    const bool imBudget = median <= BudgetSekunden;
    aus << "Budget füllen: " << BudgetSekunden * 1000 << " ms -> "
        << (imBudget ? "eingehalten" : "UEBERSCHRITTEN") << "\n";
    return imBudget ? 0 : 1;
}
