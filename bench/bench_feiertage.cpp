// The holiday questions as the calendars ask them: every day of 200 years, once in calendar
// order and once with the year changing at every question. Prints the time per question; the
// alternating walk has a budget.

#include "benchhilfe.h"
#include "domain/feiertage.h"
#include "domain/stick.h"
#include "store/anpassung.h"
#include "store/datenbank.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>

namespace {

constexpr int ErstesJahr = 1900;
constexpr int Jahre = 200;
constexpr double BudgetSekunden = 1.0; // for the alternating walk over all days

struct Messung
{
    qint64 fragen = 0;
    double sekunden = 0;
    double summe = 0; // keeps the questions from being optimised away
};

Messung messen(const std::function<double(Messung&)>& lauf)
{
    Messung m;
    QElapsedTimer uhr;
    uhr.start();
    m.summe = lauf(m);
    m.sekunden = uhr.nsecsElapsed() / 1e9;
    return m;
}

void ausgeben(QTextStream& aus, const char* name, const Messung& m)
{
    aus << QString::fromLatin1(name).leftJustified(44) << QString::number(m.fragen).rightJustified(8)
        << " Fragen  " << QString::number(m.sekunden * 1000, 'f', 1).rightJustified(8) << " ms  "
        << QString::number(m.sekunden * 1e9 / m.fragen, 'f', 0).rightJustified(6) << " ns/Frage  (Summe "
        << m.summe << ")\n";
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream aus(stdout);
    QTemporaryDir ordner;
    StickOrdnerAnlegen(ordner.path());
    Datenbank db;
    db.DatenbankOeffnen(ordner.path());
    SchemaAnpassen(db);
    db.execute(QStringLiteral("DELETE FROM t_FeierTage"));
    StandardFeiertageSchreiben(db);
    FeierTage engine(db, QDir(ordner.path()).filePath(ProgrammDateiName + QStringLiteral(".Ini")));

    const QDate erster(ErstesJahr, 1, 1);
    const QDate letzter(ErstesJahr + Jahre - 1, 12, 31);

    const Messung folge = messen([&](Messung& m) {
        double summe = 0;
        for (QDate tag = erster; tag <= letzter; tag = tag.addDays(1), ++m.fragen)
            summe += engine.FeiertagsWertung(tag);
        return summe;
    });

    // Day n of every year, then day n + 1 of every year: each question asks another year.
    const Messung wechselnd = messen([&](Messung& m) {
        double summe = 0;
        for (int tagImJahr = 0; tagImJahr < 366; ++tagImJahr) {
            for (int jahr = ErstesJahr; jahr < ErstesJahr + Jahre; ++jahr) {
                const QDate tag = QDate(jahr, 1, 1).addDays(tagImJahr);
                if (tag.year() != jahr)
                    continue;
                summe += engine.FeiertagsWertung(tag);
                ++m.fragen;
            }
        }
        return summe;
    });

    // Two calendars drawn side by side: two years in turn.
    const Messung zweiJahre = messen([&](Messung& m) {
        double summe = 0;
        for (QDate tag(2026, 1, 1); tag.year() == 2026; tag = tag.addDays(1), m.fragen += 2)
            summe += engine.FeiertagsWertung(tag) + engine.FeiertagsWertung(tag.addYears(1));
        return summe;
    });

    // What a reset costs: reading the rules and the state again.
    const Messung neuLesen = messen([&](Messung& m) {
        double summe = 0;
        for (; m.fragen < 2000; ++m.fragen) {
            engine.FeiertageZuruecksetzen();
            summe += engine.FeiertagsWertung(QDate(2026, 12, 24));
        }
        return summe;
    });

    aus << "FeiertagsWertung, " << ErstesJahr << "-" << ErstesJahr + Jahre - 1 << ", Nordrhein-Westfalen\n";
    ausgeben(aus, "jeder Tag in Kalenderfolge", folge);
    ausgeben(aus, "jeder Tag, Jahr wechselt bei jeder Frage", wechselnd);
    ausgeben(aus, "zwei Jahre im Wechsel", zweiJahre);
    ausgeben(aus, "nach FeiertageZuruecksetzen (liest Regeln)", neuLesen);
    aus.flush();
    return BenchZeile(QStringLiteral("Feiertagsfragen, Jahr wechselt (200 Jahre)"), wechselnd.sekunden * 1000,
                      BudgetSekunden * 1000)
               ? 0
               : 1;
}
