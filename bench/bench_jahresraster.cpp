// Redraws the free-days calendar (one class, twelve months) with 60 generated entries of all
// classes and of the class, the holidays of Nordrhein-Westfalen and marked days, several times:
// loading the day entries, drawing the grid with every fill and tool tip, placing the day
// areas. Also times the bare drawing of the grid on an image. Prints every run and the
// median; fails when the median redraw exceeds its budget.

#include "app/aussenwelt.h"
#include "app/programm.h"
#include "app/rueckfragen.h"
#include "app/uhr.h"
#include "benchhilfe.h"
#include "calendar/feiertage.h"
#include "calendar/frmkalender.h"
#include "calendar/kalendertage.h"
#include "print/zeichenflaeche.h"
#include "settings/stick.h"
#include "store/anpassung.h"
#include "store/kodierung.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <algorithm>

namespace {

constexpr int Laeufe = 15;
constexpr int Eintraege = 60;
constexpr int Klasse = 1;
constexpr double BudgetSekunden = 0.050;

// Every sixth day of 2026 starts an entry of one to four days; every third belongs to the class.
void EintraegeErzeugen(Datenbank& db)
{
    Datenbank::Transaktion transaktion(db);
    db.execute(QStringLiteral("INSERT INTO t_Klasse (ID, Name) VALUES (?, ?)"),
               {Klasse, QStringLiteral("FI1")});
    for (int i = 1; i <= Eintraege; ++i) {
        const QDate von = QDate(2026, 1, 1).addDays(6 * i);
        db.execute(
            QStringLiteral("INSERT INTO t_Event (ID, Name, KlassenID, DatumVon, DatumBis, Text, AnfStd, "
                           "AnfAnzahl, EndStd, EndAnzahl) VALUES (?, ?, ?, ?, ?, '', 1, ?, 1, 0)"),
            {i, QStringLiteral("Eintrag %1").arg(i), i % 3 == 0 ? Klasse : 0, von, von.addDays(i % 4),
             i % 5 == 0 ? 2 : 0});
    }
    transaktion.commit();
}

// The calendar opens on the year of the generated entries.
class JahrUhr : public Uhr
{
public:
    QDateTime jetzt() const override { return QDateTime(QDate(2026, 6, 1), QTime(8, 0)); }
};

QString Ms(double sekunden)
{
    return QString::number(sekunden * 1000, 'f', 1) + QStringLiteral(" ms");
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream aus(stdout);

    const JahrUhr uhr;
    BenchStick stick(uhr);
    Programm& programm = stick.programm;
    FeiertageVorbelegen(programm);
    EintraegeErzeugen(programm.db);
    programm.db.DatenbestandKodieren(Kodierung::CodeBilden(QStringLiteral("geheim")));

    // Mode 1: the class is chosen once when the window opens, then never asked again.
    programm.werte.KalenderModus = 1;
    QTimer::singleShot(0, &app, [] {
        QWidget* auswahl = QApplication::activeModalWidget();
        auto* liste = auswahl->findChild<QListWidget*>(QStringLiteral("List1"));
        liste->setCurrentRow(0);
        auswahl->findChild<QPushButton*>(QStringLiteral("btnSave"))->click();
    });
    frmKalender kalender(programm);
    programm.werte.EventDaten = {QDate(2026, 3, 2)};
    for (QDate tag(2026, 3, 2); tag <= QDate(2026, 3, 20); tag = tag.addDays(1))
        programm.werte.EventDaten.append(tag);
    kalender.show();

    QList<double> neu;
    QList<double> raster;
    for (int lauf = 0; lauf < Laeufe; ++lauf) {
        QElapsedTimer zeit;
        zeit.start();
        kalender.FarbenAktualisieren();
        neu.append(zeit.nsecsElapsed() / 1e9);

        QImage bild(kalender.bild()->size(), QImage::Format_RGB32);
        zeit.restart();
        {
            QPainter maler(&bild);
            MalerFlaeche flaeche(maler, 96, 96);
            JahresRaster(kalender.bild()->masse(), kalender.KalenderStart(), KalenderFarben{})
                .zeichnen(
                    flaeche, [&](const QDate& tag) { return FeiertagsWertung(programm, tag); },
                    [](Zeichenflaeche&, const QDate&, const QRectF&) { return QString(); });
        }
        raster.append(zeit.nsecsElapsed() / 1e9);
    }

    aus << "Kalender freie Tage, Klasse FI1, " << kalender.TagesEintraege().size() << " Tageseintraege, "
        << MarkierteTage(programm.werte.EventDaten).size() << " markierte Tage\n";
    for (int lauf = 0; lauf < Laeufe; ++lauf)
        aus << "  Lauf " << lauf + 1 << ": Neuzeichnen " << Ms(neu.at(lauf)) << ", nur Raster "
            << Ms(raster.at(lauf)) << "\n";
    const double median = Median(neu);
    aus << "Median Neuzeichnen (laden, zeichnen, Tagesflaechen): " << Ms(median) << "\n";
    aus << "Median nur Raster: " << Ms(Median(raster)) << "\n";
    const bool imBudget = median <= BudgetSekunden;
    aus << "Budget " << Ms(BudgetSekunden) << " -> " << (imBudget ? "eingehalten" : "UEBERSCHRITTEN") << "\n";
    return imBudget ? 0 : 1;
}
