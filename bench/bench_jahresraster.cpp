// Redraws the free-days calendar of one class of the large stick (twelve months, the school's
// and the class's entries, the holidays, marked days) several times: loading the day entries,
// drawing the grid with every fill and tool tip, placing the day areas. Also times the bare
// drawing of the grid on an image.

#include "benchhilfe.h"
#include "calendar/frmkalender.h"
#include "domain/feiertage.h"
#include "domain/kalendertage.h"
#include "drawing/zeichenflaeche.h"

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int Laeufe = 15;
constexpr double BudgetMs = 50;

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream info(stderr);

    const BenchUhr uhr;
    GrosserBenchStick stick(uhr);
    Programm& programm = stick.programm;

    // Mode 1: the class is chosen once when the window opens, then never asked again.
    programm.werte.KalenderModus = Kalenderart::Klasse;
    QTimer::singleShot(0, &app, [] {
        QWidget* auswahl = QApplication::activeModalWidget();
        auto* liste = auswahl->findChild<QListWidget*>(QStringLiteral("List1"));
        liste->setCurrentRow(0);
        auswahl->findChild<QPushButton*>(QStringLiteral("btnSave"))->click();
    });
    frmKalender kalender(programm);
    const QDate markiertAb = uhr.heute().addDays(-30);
    for (QDate tag = markiertAb; tag <= markiertAb.addDays(18); tag = tag.addDays(1))
        programm.werte.EventDaten.append(tag);
    kalender.show();

    const Messreihe neu = LaeufeMessen(Laeufe, [&] { kalender.FarbenAktualisieren(); });
    QImage bild(kalender.bild()->size(), QImage::Format_RGB32);
    const Messreihe raster = LaeufeMessen(Laeufe, [&] {
        QPainter maler(&bild);
        MalerFlaeche flaeche(maler, 96, 96);
        JahresRaster(kalender.bild()->masse(), kalender.KalenderStart(), KalenderFarben{})
            .zeichnen(
                flaeche, [&](const QDate& tag) { return FeiertagsWertung(programm, tag); },
                [](Zeichenflaeche&, const QDate&, const QRectF&) { return QString(); });
    });

    info << "Kalender freie Tage einer Klasse ab " << kalender.KalenderStart().toString(Qt::ISODate) << ", "
         << kalender.TagesEintraege().size() << " Tageseinträge, "
         << MarkierteTage(programm.werte.EventDaten).size() << " markierte Tage\n";
    BenchZeile(QStringLiteral("Jahresraster nur zeichnen"), raster, 0);
    return BenchZeile(QStringLiteral("Jahresraster neu zeichnen"), neu, BudgetMs) ? 0 : 1;
}
