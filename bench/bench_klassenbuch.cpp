// Redraw of a class register page as the preview does it at 100 %: 30 students, 20 day
// columns, absences on most days. Prints the time per page and fails above the budget.

#include "app/aussenwelt.h"
#include "app/programm.h"
#include "app/rueckfragen.h"
#include "app/uhr.h"
#include "benchhilfe.h"
#include "calendar/feiertage.h"
#include "print/drucker_gui.h"
#include "print/klassenbuch.h"
#include "print/zeichenflaeche.h"
#include "settings/stick.h"
#include "store/anpassung.h"
#include "store/kodierung.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

constexpr int Schueler = 30;
constexpr int Spalten = 20;
constexpr int Durchlaeufe = 50;
constexpr double BudgetMs = 50.0;

// Fixes the time at 1 December 2026, 8:00, the day on which the generated absences begin, so the
// page does not depend on the day the benchmark runs.
class Dezember : public Uhr
{
public:
    QDateTime jetzt() const override { return QDateTime(QDate(2026, 12, 1), QTime(8, 0)); }
};

void KlasseAnlegen(Datenbank& db)
{
    // Six lessons from Monday to Friday and none on Saturday. The school year has to enclose
    // December 2026, where the absences lie.
    db.execute(u"INSERT INTO t_Klasse (ID, Name, MO, DI, MI, DO, FR, SA, ErsterSchultag, LetzterSchultag) "
               "VALUES (1, ?, 6, 6, 6, 6, 6, 0, ?, ?)"_s,
               {db.FeldKodieren(u"BFS 10a"_s), QDate(2026, 8, 31), QDate(2027, 6, 25)});
    for (int i = 1; i <= Schueler; ++i) {
        db.execute(u"INSERT INTO t_Schüler (ID, Name, Vorname, KlassenID) VALUES (?, ?, ?, 1)"_s,
                   {i, db.FeldKodieren(u"Nachname%1"_s.arg(i)), db.FeldKodieren(u"Vorname%1"_s.arg(i))});
        db.execute(u"INSERT INTO t_KlasseSchüler (KlassenID, SchülerID) VALUES (1, ?)"_s, {i});
        for (int tag = 0; tag < 28; ++tag) {
            // Leaves out every third day, shifted by one from student to student: student 1 skips
            // days 2, 5, 8 and so on, and keeps 19 of 28.
            if ((i + tag) % 3 == 0)
                continue;
            // The ID stays unique because the day number is below 100: student 2 on day 3 gets
            // 203. The remainders vary the entries from day to day.
            db.execute(
                u"INSERT INTO t_Gefehlt (ID, SchülerID, Datum, Gefehlt, AnfAnzahl, AnfStd, AnfEntschuldigt, "
                "AnfFehlGrundID, EndAnzahl, EndStd) VALUES (?, ?, ?, ?, ?, 1, 1, 6, ?, 0)"_s,
                {i * 100 + tag, i, QDate(2026, 12, 1).addDays(tag), tag % 2, tag % 4, tag % 5 * 10});
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the application object, which picks its platform plugin when it is
    // constructed. A platform set from outside is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream aus(stdout);

    const Dezember uhr;
    BenchStick stick(uhr);
    Programm& programm = stick.programm;
    programm.db.execute(u"DELETE FROM t_FeierTage"_s);
    StandardFeiertageSchreiben(programm.db);
    KlasseAnlegen(programm.db);

    Klassenbuch buch(programm, 1);
    buch.datenLaden();
    buch.AnzahlTage = Spalten;

    // The landscape paper at 100 %, drawn into the preview's page picture.
    const double breite = ErsatzHoehe;
    const double hoehe = ErsatzBreite;
    // Created once outside the timed loop, so its allocation does not count.
    QImage bild(int(breite / 15), int(hoehe / 15), QImage::Format_RGB32);
    QElapsedTimer zeit;
    zeit.start();
    for (int i = 0; i < Durchlaeufe; ++i) {
        bild.fill(Qt::white);
        // The painter ends with each pass, so the next fill finds no painter active on the image.
        QPainter maler(&bild);
        MalerFlaeche flaeche(maler, 96, 96);
        Seite seite = SeitenGeometrie(1.0, breite, hoehe, 12);
        buch.SeiteZeichnen(flaeche, seite);
    }
    // The mean over all passes, the first included: 1,000,000,000 ns in total would give 1000 ms,
    // or 20 ms per page.
    const double ms = zeit.nsecsElapsed() / 1e6 / Durchlaeufe;
    aus << "Klassenbuchseite " << Schueler << " Schüler x " << buch.SpaltenDatum().size()
        << " Tage: " << QString::number(ms, 'f', 2) << " ms je Neuzeichnen (Budget " << BudgetMs << " ms)\n";
    return ms <= BudgetMs ? 0 : 1;
}
