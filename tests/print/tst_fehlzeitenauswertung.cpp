/*
 * Checks the evaluation of students' absences in four stages, from lesson arithmetic to the
 * finished PDF. Database tests fill a program of their own with classes, students, events and
 * absences, then compare the lessons per day or the evaluated rows with expected values. Page
 * tests skip the database: Beispiel builds the rows, Zeichnen draws them on a recording surface,
 * and the helpers read texts and grid lines back from it. Window tests run the whole path, from
 * the answered period dialog through the preview to the PDF. Data has to be stored before the
 * evaluation runs, because results are computed once and kept until they are asked for again.
 */
#include "buchfixture.h"
#include "dialogantwort.h"
#include "dialogs/drucker_gui.h"
#include "dialogs/frmdatumvonbis.h"
#include "domain/klassentag.h"
#include "drawing/fehlzeitenauswertung.h"
#include "drawing/seitenteilung.h"
#include "druckvorschau.h"
#include "print/frmdruck.h"
#include "print/frmdruck_auswertung.h"
#include "testregistry.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

// Makes FehlTeil known to Qt's meta-type system, so that the data tables below can hold it in a
// column and QFETCH can read it back.
Q_DECLARE_METATYPE(FehlTeil)

class UnterrichtsstundenRechnerTest : public QObject
{
    Q_OBJECT

private slots:
    // The calculator reads everything once; it must give what the per-day query gives.
    void gleichWieEinzelabfrage_data()
    {
        // The columns after klasse describe the time lost at the start and at the end of the day.
        // Each amount has a flag: true counts lessons, false counts minutes, with 45 minutes to a
        // lesson. So 2.0 with true and 90.0 with false both take two lessons.
        QTest::addColumn<int>("klasse");
        QTest::addColumn<double>("anf");
        QTest::addColumn<bool>("anfStd");
        QTest::addColumn<double>("end");
        QTest::addColumn<bool>("endStd");
        QTest::addColumn<QDate>("tag");
        const QDate montag(2026, 12, 14);
        // A klasse of -1 stores no event at all, 0 stores one for the whole school, and 1 or 2 one
        // for that class. The last two rows use it to look at weekend days with and without an
        // event.
        QTest::newRow("ohne Ausfall") << -1 << 0.0 << false << 0.0 << false << montag;
        QTest::newRow("Klassenausfall 2 Stunden") << 1 << 2.0 << true << 0.0 << false << montag;
        QTest::newRow("schulweit 90 Minuten") << 0 << 90.0 << false << 0.0 << false << montag;
        // 67.5 minutes are exactly 1.5 lessons, so this row lands on a rounding tie. It fails if
        // the calculator and the single query round halves differently.
        QTest::newRow("1,5 Stunden gekürzt rundet gerade") << 1 << 67.5 << false << 0.0 << false << montag;
        QTest::newRow("Stunden und Minuten") << 0 << 1.0 << true << 45.0 << false << montag;
        QTest::newRow("andere Klasse") << 2 << 2.0 << true << 0.0 << false << montag;
        QTest::newRow("Tag vor dem Ausfall") << 1 << 2.0 << true << 0.0 << false << montag.addDays(-1);
        // The event runs from the 14th to the 16th, so two days after Monday is its last day and
        // still has to count.
        QTest::newRow("Tag im mehrtägigen Ausfall") << 1 << 1.0 << true << 0.0 << false << montag.addDays(2);
        QTest::newRow("Sonntag") << 0 << 1.0 << true << 0.0 << false << QDate(2026, 12, 13);
        QTest::newRow("Samstag") << -1 << 0.0 << false << 0.0 << false << QDate(2026, 12, 12);
    }
    void gleichWieEinzelabfrage()
    {
        QFETCH(int, klasse);
        QFETCH(double, anf);
        QFETCH(bool, anfStd);
        QFETCH(double, end);
        QFETCH(bool, endStd);
        QFETCH(QDate, tag);
        BuchProgramm t;
        // The six numbers are the lessons from Monday to Saturday. They differ between days and
        // between the two classes, so that a wrong weekday or a wrong class changes the result.
        t.klasse(1, {6, 5, 4, 6, 6, 3}, QDate(2026, 11, 30), QDate(2026, 12, 18));
        t.klasse(2, {2, 2, 2, 2, 2, 0}, QDate(2026, 11, 30), QDate(2026, 12, 18));
        const int schueler = t.schueler(1, u"Kaya"_s, u"Deniz"_s);
        const int andere = t.schueler(2, u"Brandt"_s, u"Lea"_s);
        // Only -1 is held back here; 0 has to pass, as it is the school-wide case.
        if (klasse >= 0)
            t.event(u"Ausfall"_s, klasse, QDate(2026, 12, 14), QDate(2026, 12, 16), anf, anfStd, end, endStd);
        // A second, school-wide event on another day must not leak into this one.
        t.event(u"Wandertag"_s, 0, QDate(2026, 12, 17), QDate(2026, 12, 17), 6, true);

        // Created after the last insert: the calculator reads its data once, so an event stored
        // later could be missing from its answers while the single query would see it.
        UnterrichtsstundenRechner rechner(t.db());
        // Both classes are asked in the same run, so an event of one class must not change the
        // other. 9999 stands for an ID without a student and has to give the same answer both
        // ways.
        for (int id : {schueler, andere, 9999}) {
            const int erwartet = UnterrichtsstundenAmTag(t.db(), tag, id);
            QCOMPARE(rechner.Stunden(tag, id), erwartet);
            QCOMPARE(rechner.Stunden(tag, id), erwartet); // again, from the cache
        }
        // The 17th is a Thursday with six lessons for class 1, and the school-wide event takes
        // six: 6 - 6 = 0. The fixed number is needed besides the comparison, which would also hold
        // if both ways were wrong alike.
        QCOMPARE(rechner.Stunden(QDate(2026, 12, 17), schueler), 0);
        QCOMPARE(UnterrichtsstundenAmTag(t.db(), QDate(2026, 12, 17), schueler), 0);
    }

    // An event stored with a time of day starts to count on the next day, as the stored texts
    // compare; one with a missing class counts for no class.
    void ereignisMitUhrzeit()
    {
        BuchProgramm t;
        t.klasse(1, {6, 6, 6, 6, 6, 0}, QDate(2026, 11, 30), QDate(2026, 12, 18));
        const int schueler = t.schueler(1, u"Kaya"_s, u"Deniz"_s);
        // Written as plain SQL because the test needs stored forms the other tests don't use:
        // dates with a time of day and a null class. The fixed 1 and 2 at the end make every event
        // take two lessons.
        const QString einfuegen = u"INSERT INTO t_Event (ID, Name, KlassenID, DatumVon, DatumBis, AnfStd, "
                                  "AnfAnzahl) VALUES (?, ?, ?, ?, ?, 1, 2)"_s;
        t.db().execute(einfuegen,
                       {1, t.db().FeldKodieren(u"Ausflug"_s), 1, QDateTime(QDate(2026, 12, 14), QTime(12, 0)),
                        QDateTime(QDate(2026, 12, 15), QTime(12, 0))});
        // This event covers all three days. If the null class were taken as school-wide, the 15th
        // would lose two more lessons and give 2 where 4 is expected below.
        t.db().execute(einfuegen, {2, t.db().FeldKodieren(u"Ohne Klasse"_s), QVariant(), QDate(2026, 12, 14),
                                   QDate(2026, 12, 16)});
        UnterrichtsstundenRechner rechner(t.db());
        for (const QDate& tag : {QDate(2026, 12, 14), QDate(2026, 12, 15), QDate(2026, 12, 16)})
            QCOMPARE(rechner.Stunden(tag, schueler), UnterrichtsstundenAmTag(t.db(), tag, schueler));
        // On the 15th the start text lies before the day and the end text, with its time, after
        // it, so the event counts: 6 - 2 = 4. On the 14th the start "2026-12-14" plus a time is
        // greater than the bare date, so all 6 lessons remain.
        QCOMPARE(rechner.Stunden(QDate(2026, 12, 15), schueler), 4);
        QCOMPARE(rechner.Stunden(QDate(2026, 12, 14), schueler), 6);
    }

    // A student whose class row is missing counts as unknown, like in the single query.
    void schuelerOhneKlasse()
    {
        BuchProgramm t;
        t.klasse(1, {6, 6, 6, 6, 6, 0}, QDate(2026, 11, 30), QDate(2026, 12, 18));
        // Class 7 is never created. The student exists but has no timetable to read lessons from,
        // and the result has to be 0 on a Monday on which class 1 has six.
        const int schueler = t.schueler(7, u"Kaya"_s, u"Deniz"_s);
        UnterrichtsstundenRechner rechner(t.db());
        QCOMPARE(rechner.Stunden(QDate(2026, 12, 14), schueler), 0);
        QCOMPARE(UnterrichtsstundenAmTag(t.db(), QDate(2026, 12, 14), schueler), 0);
    }
};
PULTINO_TEST(UnterrichtsstundenRechnerTest)

namespace {

using Eintrag = AufzeichnendeFlaeche::Eintrag;
using Art = AufzeichnendeFlaeche::Art;

// The period begins on a Sunday and ends on a Monday; the absence tests use both edges and the
// days just outside them.
const QDate Montag(2026, 11, 2);
const QDate Von(2026, 11, 1);
const QDate Bis(2026, 11, 30);

// Class 1 "BFS 10a" with six lessons Monday to Friday, November 2026.
struct AuswertungsProgramm : BuchProgramm
{
    AuswertungsProgramm() { klasse(1, {6, 6, 6, 6, 6, 0}, QDate(2026, 8, 3), QDate(2027, 6, 30)); }

    // Adds a row to a table that has an ID and a name and returns the new ID. The table is given
    // without its "t_", as NaechsteID takes it. The name is stored through FeldKodieren, like the
    // event names above.
    int anlegen(const QString& tabelle, const QString& name)
    {
        const int id = db().NaechsteID(tabelle);
        db().execute(u"INSERT INTO t_"_s + tabelle + u" (ID, Name) VALUES (?, ?)"_s,
                     {id, db().FeldKodieren(name)});
        return id;
    }
    // Sets one column of a student's row. SQL cannot bind a column name, so feld becomes part of
    // the statement and has to be a column that exists; the two values are bound.
    void zuordnen(int schuelerID, const QString& feld, int id)
    {
        db().execute(u"UPDATE t_Schüler SET "_s + feld + u" = ? WHERE ID = ?"_s, {id, schuelerID});
    }
};

// Gives the eight numbers of a row as they are printed, in this order: minutes in total, unexcused
// and excused; hours of 60 minutes in total and unexcused; hours of 45 minutes in total and
// unexcused; number of late arrivals.
QStringList Formatiert(const AuswertungsZeile& zeile)
{
    QStringList texte;
    for (double wert : zeile.Spalten())
        texte << Ganzzahl(wert);
    return texte;
}

QStringList Namen(const QList<AuswertungsZeile>& zeilen)
{
    QStringList namen;
    for (const AuswertungsZeile& zeile : zeilen)
        namen << zeile.Name;
    return namen;
}

// Builds an evaluation without a database. Student i has 90 * i minutes in total, half of them
// unexcused, and i % 3 late arrivals. The number in the name is padded to three digits, so that
// the order by name is also the order by number. With 0 students the list stays empty.
Fehlzeitenauswertung Beispiel(int schueler)
{
    Fehlzeitenauswertung a;
    a.Titel = AuswertungsTitel(u"Klasse: BFS 10a"_s);
    a.Zeitraum = AuswertungsZeitraum(Von, Bis, QDateTime(QDate(2026, 12, 13), QTime(9, 30)));
    for (int i = 1; i <= schueler; ++i)
        a.Zeilen.append({i, u"Schüler %1, Kim"_s.arg(i, 3, 10, QChar(u'0')), 90.0 * i, 45.0 * i, i % 3});
    return a;
}

// Keeps the surface together with the page it was drawn on, since the expected positions are
// worked out from the page's size and margins.
struct Gezeichnet
{
    AufzeichnendeFlaeche flaeche;
    Seite seite;
};

// Draws one page as the printer does: scale 1, the page font 12 pt bold.
Gezeichnet Zeichnen(const Fehlzeitenauswertung& a, bool quer, int nummer = 1, double massstab = 1.0)
{
    Gezeichnet g{{}, Papier(quer, massstab)};
    // The font is scaled with the paper, so that text and rows keep their proportion at each zoom.
    g.flaeche.setFontSize(12 * massstab);
    g.flaeche.setFontBold(true);
    // The rows per page come from the unscaled paper even when the drawing is zoomed. Taken from
    // the scaled page, rounding could move a student to another page at 50 %.
    const int proSeite = AuswertungsZeilenProSeite(Papier(quer), int(a.Zeilen.size()));
    AuswertungZeichnen(g.flaeche, g.seite, a, nummer, proSeite);
    return g;
}

// The legend's lines: the texts in 2/3 of the page font, which the surface has again.
QList<Eintrag> Legende(const AufzeichnendeFlaeche& f)
{
    QList<Eintrag> zeilen;
    for (const Eintrag& e : f.alle(Art::Text))
        if (!e.fett && e.punkte < 0.7 * f.FontSize() && e.punkte > 0.6 * f.FontSize())
            zeilen << e;
    return zeilen;
}

// The y of every horizontal grid line, top down (the frame is drawn as a rectangle).
QList<double> Zeilenlinien(const AufzeichnendeFlaeche& f)
{
    QList<double> y;
    for (const Eintrag& e : f.alle(Art::Linie))
        if (qFuzzyCompare(e.ort.top() + 1, e.ort.bottom() + 1))
            y << e.ort.top();
    return y;
}

// Texts whose top lies in the row that starts at y.
QStringList TexteDerZeile(const AufzeichnendeFlaeche& f, double oben, double hoehe)
{
    QStringList texte;
    for (const Eintrag& e : f.alle(Art::Text))
        if (e.ort.top() > oben && e.ort.bottom() < oben + hoehe)
            texte << e.text;
    return texte;
}

} // namespace

// Tests the computed numbers and texts without drawing anything: the eight columns of a row, the
// rounding, the choice of students and the header lines.
class FehlzeitenauswertungTest : public QObject
{
    Q_OBJECT

private slots:
    // One absence row in November and the eight numbers of the student's row.
    void zeile_data()
    {
        // A FehlTeil holds the amount, whether it counts lessons, whether it is excused, and the
        // number of the reason. anf is the part for coming later, end the part for leaving
        // earlier.
        QTest::addColumn<QDate>("tag");
        QTest::addColumn<bool>("ganz");
        QTest::addColumn<FehlTeil>("anf");
        QTest::addColumn<FehlTeil>("end");
        QTest::addColumn<QStringList>("erwartet");
        const QStringList nichts = {u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s};
        // Two lessons are 2 * 45 = 90 minutes, all unexcused. 90 / 60 = 1.5 is printed as 2 and 90
        // / 45 = 2 exactly. It is one late arrival, however many lessons it lasted.
        QTest::newRow("2 Stunden später, Grund 5: 1,5 h rundet auf 2")
            << Montag << false << FehlTeil{2, true, false, 5} << FehlTeil{}
            << QStringList{u"90"_s, u"90"_s, u"0"_s, u"2"_s, u"2"_s, u"2"_s, u"2"_s, u"1"_s};
        QTest::newRow("150 Minuten: 2,5 h rundet weg von null")
            << Montag << false << FehlTeil{150, false, false, 4} << FehlTeil{}
            << QStringList{u"150"_s, u"150"_s, u"0"_s, u"3"_s, u"3"_s, u"3"_s, u"3"_s, u"1"_s};
        // Reason 2 gives nothing here, in the part for leaving earlier, while the same number in
        // the part for coming later counts its 45 minutes two rows further down. The reasons of
        // the two parts must not be mixed up.
        QTest::newRow("früher gegangen ohne Grund zählt nicht")
            << Montag << false << FehlTeil{} << FehlTeil{30, false, true, 2} << nichts;
        QTest::newRow("Grund, den es nicht gibt")
            << Montag << false << FehlTeil{45, false, false, 9} << FehlTeil{} << nichts;
        QTest::newRow("Grund 2 ist keine Verspätung")
            << Montag << false << FehlTeil{1, true, false, 2} << FehlTeil{}
            << QStringList{u"45"_s, u"45"_s, u"0"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"0"_s};
        QTest::newRow("Grund 3 ist keine Verspätung")
            << Montag << false << FehlTeil{1, true, false, 3} << FehlTeil{}
            << QStringList{u"45"_s, u"45"_s, u"0"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"0"_s};
        QTest::newRow("entschuldigte Verspätung zählt nicht als Verspätung")
            << Montag << false << FehlTeil{1, true, true, 5} << FehlTeil{}
            << QStringList{u"45"_s, u"0"_s, u"45"_s, u"1"_s, u"0"_s, u"1"_s, u"0"_s, u"0"_s};
        // Both parts add up in one row: 20 + 45 = 65 minutes, 20 unexcused and 45 excused. Hours
        // are rounded from the minutes of their own column: 65 / 60 gives 1, 20 / 60 gives 0, 65 /
        // 45 gives 1 and 20 / 45 gives 0.
        QTest::newRow("später unentschuldigt, früher entschuldigt")
            << Montag << false << FehlTeil{20, false, false, 5} << FehlTeil{1, true, true, 1}
            << QStringList{u"65"_s, u"20"_s, u"45"_s, u"1"_s, u"0"_s, u"1"_s, u"0"_s, u"1"_s};
        // A whole day takes the lessons that really took place: 6 * 45 = 270 minutes less the 45
        // of the event stored in zeile() leave 225. That is 3.75 hours of 60 minutes, printed as
        // 4, and 5 lessons. The partial absences on the same Monday are not shortened by the
        // event.
        QTest::newRow("ganzer Tag, 45 Minuten Ausfall")
            << Montag << true << FehlTeil{0, false, false, 4} << FehlTeil{}
            << QStringList{u"225"_s, u"225"_s, u"0"_s, u"4"_s, u"4"_s, u"5"_s, u"5"_s, u"0"_s};
        // Tuesday has no event, so the day counts its full 270 minutes: 4.5 hours, printed as 5,
        // and 6 lessons. Reason and day count as excused, so the unexcused columns stay 0.
        QTest::newRow("ganzer Tag entschuldigt, ohne Ausfall")
            << Montag.addDays(1) << true << FehlTeil{0, false, true, 1} << FehlTeil{}
            << QStringList{u"270"_s, u"0"_s, u"270"_s, u"5"_s, u"0"_s, u"6"_s, u"0"_s, u"0"_s};
        // The first day is a Sunday without lessons. An absence given in minutes counts all the
        // same, as it does not depend on the timetable.
        QTest::newRow("erster Tag des Zeitraums")
            << Von << false << FehlTeil{10, false, false, 4} << FehlTeil{}
            << QStringList{u"10"_s, u"10"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"1"_s};
        QTest::newRow("letzter Tag des Zeitraums")
            << Bis << false << FehlTeil{10, false, false, 4} << FehlTeil{}
            << QStringList{u"10"_s, u"10"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"1"_s};
        QTest::newRow("vor dem Zeitraum")
            << Von.addDays(-1) << false << FehlTeil{10, false, false, 4} << FehlTeil{} << nichts;
        QTest::newRow("nach dem Zeitraum")
            << Bis.addDays(1) << true << FehlTeil{0, false, false, 4} << FehlTeil{} << nichts;
    }
    // Stores the absence of one table row for Kaya and evaluates class 1 for November. Kaya is
    // created first but sorted second, so index 1 is the row under test and the order by name is
    // checked as well.
    void zeile()
    {
        QFETCH(QDate, tag);
        QFETCH(bool, ganz);
        QFETCH(FehlTeil, anf);
        QFETCH(FehlTeil, end);
        QFETCH(QStringList, erwartet);
        AuswertungsProgramm t;
        const int kaya = t.schueler(1, u"Kaya"_s, u"Deniz"_s);
        const int brandt = t.schueler(1, u"Brandt"_s, u"Lea"_s);
        t.event(u"Personalversammlung"_s, 1, Montag, Montag, 45, false);
        t.fehlzeit(kaya, tag, ganz, anf, end);
        // Another student's absence stays with that student.
        t.fehlzeit(brandt, Montag.addDays(2), false, {3, true, false, 5});

        const QList<AuswertungsZeile> zeilen =
            FehlzeitenAuswerten(t.db(), Auswertungsart::Klasse, 1, Von, Bis);
        QCOMPARE(Namen(zeilen), QStringList({u"Brandt, Lea"_s, u"Kaya, Deniz"_s}));
        QCOMPARE(zeilen.at(1).SchuelerID, kaya);
        QCOMPARE(Formatiert(zeilen.at(1)), erwartet);
        // Brandt's three lessons are 135 minutes. The value is the same for each table row, so it
        // also shows that Kaya's absence adds nothing to Brandt.
        QCOMPARE(Formatiert(zeilen.at(0)).first(), u"135"_s);
    }

    void ganzzahl_data()
    {
        // Halves are rounded away from zero on both sides: 2.5 gives 3 and -2.5 gives -3. A small
        // negative value has to come out as "0", without a minus sign.
        QTest::addColumn<double>("wert");
        QTest::addColumn<QString>("text");
        QTest::newRow("0,5") << 0.5 << u"1"_s;
        QTest::newRow("1,5") << 1.5 << u"2"_s;
        QTest::newRow("2,5") << 2.5 << u"3"_s;
        QTest::newRow("2,49") << 2.49 << u"2"_s;
        QTest::newRow("-2,5") << -2.5 << u"-3"_s;
        QTest::newRow("-0,4") << -0.4 << u"0"_s;
    }
    void ganzzahl()
    {
        QFETCH(double, wert);
        QFETCH(QString, text);
        QCOMPARE(Ganzzahl(wert), text);
    }

    // Each scope lists its students sorted by name, each once, with its title.
    void umfang_data()
    {
        // The kind is an int and not an Auswertungsart, so that the table can also hold 4, which
        // belongs to no scope.
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QStringList>("namen");
        QTest::newRow("Klasse") << 0 << u"Klasse: BFS 10a    Fehlzeitenauswertung"_s
                                << QStringList{u"Albers, Kim"_s, u"Yilmaz, Can"_s, u"Zander, Ole"_s};
        QTest::newRow("alle") << 1 << u"Alle Schüler    Fehlzeitenauswertung"_s
                              << QStringList{u"Albers, Kim"_s, u"Becker, Jana"_s, u"Yilmaz, Can"_s,
                                             u"Zander, Ole"_s};
        QTest::newRow("Betrieb") << 2 << u"Betrieb: Elektro Krämer GmbH    Fehlzeitenauswertung"_s
                                 << QStringList{u"Becker, Jana"_s, u"Zander, Ole"_s};
        QTest::newRow("Beruf") << 3 << u"Beruf: Elektroniker/in    Fehlzeitenauswertung"_s
                               << QStringList{u"Albers, Kim"_s};
        // A kind that names no scope lists everyone under an empty name.
        QTest::newRow("unbekannte Art")
            << 4 << u"    Fehlzeitenauswertung"_s
            << QStringList{u"Albers, Kim"_s, u"Becker, Jana"_s, u"Yilmaz, Can"_s, u"Zander, Ole"_s};
    }
    void umfang()
    {
        QFETCH(int, art);
        QFETCH(QString, titel);
        QFETCH(QStringList, namen);
        AuswertungsProgramm t;
        t.klasse(2, {6, 6, 6, 6, 6, 0}, QDate(2026, 8, 3), QDate(2027, 6, 30), {}, u"FOS 12"_s);
        const int zander = t.schueler(1, u"Zander"_s, u"Ole"_s);
        const int albers = t.schueler(1, u"Albers"_s, u"Kim"_s);
        const int becker = t.schueler(2, u"Becker"_s, u"Jana"_s);
        // Main class 2, but also a member of class 1.
        const int yilmaz = t.schueler(2, u"Yilmaz"_s, u"Can"_s);
        // Yilmaz belongs to class 1 only through this table, while the student's own row names
        // class 2. The class list has to find both kinds of members, and the list of all students
        // must still show Yilmaz once.
        t.db().execute(u"INSERT INTO t_KlasseSchüler (KlassenID, SchülerID) VALUES (?, ?)"_s, {1, yilmaz});
        const int betrieb = t.anlegen(u"Betrieb"_s, u"Elektro Krämer GmbH"_s);
        const int beruf = t.anlegen(u"Beruf"_s, u"Elektroniker/in"_s);
        t.zuordnen(becker, u"BetriebsID"_s, betrieb);
        t.zuordnen(zander, u"BetriebsID"_s, betrieb);
        t.zuordnen(albers, u"BerufsID"_s, beruf);
        // Kinds 1 and 4 also receive the ID of the Beruf row. Their result lists everyone, which
        // shows that the ID does not narrow them.
        const int id = art == 0 ? 1 : art == 2 ? betrieb : beruf;

        const AuswertungsUmfang umfang = AuswertungsUmfangLesen(t.db(), Auswertungsart(art), id);
        QCOMPARE(AuswertungsTitel(umfang.Text), titel);
        QCOMPARE(Namen(FehlzeitenAuswerten(t.db(), umfang, Von, Bis)), namen);
    }

    // A fresh stick without absences gives rows of zeros.
    void ohneFehlzeiten()
    {
        AuswertungsProgramm t;
        t.schueler(1, u"Kaya"_s, u"Deniz"_s);
        const QList<AuswertungsZeile> zeilen =
            FehlzeitenAuswerten(t.db(), Auswertungsart::Klasse, 1, Von, Bis);
        QCOMPARE(zeilen.size(), 1);
        QCOMPARE(Formatiert(zeilen.first()), QStringList(8, u"0"_s));
    }

    // Day, month, hour and minute are padded to two digits, as 7:05 on 3 December shows, and four
    // spaces separate the period from the time of the evaluation.
    void kopftexte()
    {
        QCOMPARE(AuswertungsZeitraum(QDate(2026, 9, 1), QDate(2026, 11, 30),
                                     QDateTime(QDate(2026, 12, 3), QTime(7, 5))),
                 u"Auswertungszeitraum: 01.09.2026 - 30.11.2026    Stand: 03.12.2026 07:05"_s);
    }
};
PULTINO_TEST(FehlzeitenauswertungTest)

class AuswertungsSeiteTest : public QObject
{
    Q_OBJECT

private slots:
    // Ten students: twenty rows of one height filling the frame, eight of them empty; the band
    // behind title and headings, the period line one row above the frame, no page number.
    void zehnSchueler()
    {
        const Gezeichnet g = Zeichnen(Beispiel(10), false);
        const Seite& s = g.seite;
        // The frame is divided into 20 rows: title, headings and 18 places for students. With ten
        // students eight places stay empty, and the height does not depend on how many are filled.
        const double z = (s.SeitenHoehe - s.ObererRand - s.UntererRand) / 20;
        const QList<double> linien = Zeilenlinien(g.flaeche);
        QCOMPARE(linien.size(), 20);
        for (int k = 0; k < 20; ++k)
            QVERIFY2(qAbs(linien.at(k) - (s.ObererRand + k * z)) < 0.01, qPrintable(QString::number(k)));
        const QList<Eintrag> band = g.flaeche.alle(Art::Fuellung);
        QCOMPARE(band.size(), 1);
        QCOMPARE(band.first().farbe, QColor(210, 210, 212));
        QCOMPARE(band.first().ort, QRectF(QPointF(1000, 1000), QPointF(s.SeitenBreite - 1000, 1000 + 2 * z)));
        // Vertical lines at the left margin and at units 4 ... 11.
        const double w = (s.SeitenBreite - 2000) / 12;
        QList<double> senkrecht;
        for (const Eintrag& e : g.flaeche.alle(Art::Linie))
            if (qFuzzyCompare(e.ort.left(), e.ort.right()))
                senkrecht << e.ort.left();
        QCOMPARE(senkrecht.size(), 9);
        QCOMPARE(senkrecht.first(), 1000.0);
        QVERIFY(qAbs(senkrecht.last() - (1000 + 11 * w)) < 0.01);

        for (int i = 0; i < 10; ++i) {
            // Student i stands two rows below its index, after title and headings. Nine texts are
            // the name and its eight numbers.
            const QStringList zeile = TexteDerZeile(g.flaeche, 1000 + (i + 2) * z, z);
            QCOMPARE(zeile.size(), 9);
            QCOMPARE(zeile.first(), Beispiel(10).Zeilen.at(i).Name);
        }
        for (int i = 10; i < 18; ++i)
            QVERIFY(TexteDerZeile(g.flaeche, 1000 + (i + 2) * z, z).isEmpty());

        const Eintrag* zeitraum = g.flaeche.text(Beispiel(10).Zeitraum);
        QVERIFY(zeitraum);
        QCOMPARE(zeitraum->ort.topLeft(), QPointF(1000, 1000 - z));
        QVERIFY(!g.flaeche.texte().join(u'|').contains(u"Seite "_s));
        // The legend, in 2/3 of the page font and not bold, wraps inside the frame and loses
        // no word.
        const QList<Eintrag> legende = Legende(g.flaeche);
        QVERIFY(legende.size() >= 1);
        // The legend starts 0.3 of a row below the frame, in the bottom margin.
        QVERIFY(qAbs(legende.first().ort.top() - (s.SeitenHoehe - 1000 + 0.3 * z)) < 0.01);
        // The wrapped lines are joined again with one space each. The result equals the legend
        // only if it was broken at spaces and no line was left out or drawn twice.
        QString gesamt;
        for (const Eintrag& e : legende) {
            QVERIFY(!e.fett);
            QVERIFY(e.ort.right() <= s.SeitenBreite - 1000);
            gesamt += (gesamt.isEmpty() ? QString() : u" "_s) + e.text;
        }
        QCOMPARE(gesamt, AuswertungsLegende);
    }

    // Title and headings in 0.8 x the page font, bold; names left, numbers right, headings
    // centred in their cells, each line spread evenly over the row.
    void zellen()
    {
        const Fehlzeitenauswertung a = Beispiel(3);
        const Gezeichnet g = Zeichnen(a, false);
        const Seite& s = g.seite;
        const double z = (s.SeitenHoehe - 2000) / 20;
        const double w = (s.SeitenBreite - 2000) / 12;
        // Texts keep a distance of three pixels, converted to twips, from the edge of their cell.
        const double rand = 3 * Zeichenflaeche::TwipsProPixel;

        const Eintrag* titel = g.flaeche.text(a.Titel);
        QVERIFY(titel);
        QCOMPARE(titel->punkte, 12 * 0.8);
        QVERIFY(titel->fett);
        QCOMPARE(titel->ort.left(), 1000 + rand);
        QVERIFY(qAbs(titel->ort.top() - (1000 + (z - titel->ort.height()) / 2)) < 0.01);

        // "(h je 60" is the middle of three lines in column 6 (units 7 to 8).
        const Eintrag* mitte = g.flaeche.text(u"(h je 60"_s);
        QVERIFY(mitte);
        const double h = mitte->ort.height();
        // Three lines of height h leave z - 3h of the row, shared by four gaps: above, between the
        // lines twice, and below. The middle line therefore starts two gaps and one line height
        // below the top of the heading row.
        const double luecke = (z - 3 * h) / 4;
        QVERIFY(qAbs(mitte->ort.center().x() - (1000 + 7.5 * w)) < 0.01);
        QVERIFY(qAbs(mitte->ort.top() - (1000 + z + 2 * luecke + h)) < 0.01);
        QVERIFY(luecke > 0);

        // Student 2 (180/90/90/3/2/4/2/2) and student 3 (270/135/135/5/2/6/3/0): numbers
        // right-aligned in columns 3 to 10.
        const QList<Eintrag> texte = g.flaeche.alle(Art::Text);
        // Finds a text within one row, counted from the title as 0, so student n is in row n + 1.
        // The same number can stand several times in a row; the calls below use values that occur
        // once in theirs. A text that is not found gives an empty Eintrag, whose position then
        // fails the comparison.
        auto inZeile = [&](int zeile, const QString& text) {
            const double oben = 1000 + zeile * z;
            for (const Eintrag& e : texte)
                if (e.text == text && e.ort.top() > oben && e.ort.bottom() < oben + z)
                    return e;
            return Eintrag{};
        };
        QCOMPARE(inZeile(3, u"180"_s).ort.right(), 1000 + 5 * w - rand);
        // The 4 is the sixth number of student 2, 180 / 45, and ends at unit 10.
        QCOMPARE(inZeile(3, u"4"_s).ort.right(), 1000 + 10 * w - rand);
        QCOMPARE(inZeile(4, u"0"_s).ort.right(), 1000 + 12 * w - rand);
        QCOMPARE(inZeile(3, u"Schüler 002, Kim"_s).ort.left(), 1000 + rand);
        QCOMPARE(inZeile(3, u"Schüler 002, Kim"_s).punkte, 12.0);
        QVERIFY(inZeile(3, u"Schüler 002, Kim"_s).fett);
    }

    // Up to 18 students the rows keep the height of twenty; more share the frame on one page
    // while their rows stay readable, the heading row keeping room for its three lines.
    void mehrAls17_data()
    {
        QTest::addColumn<int>("schueler");
        QTest::addColumn<int>("zeilen");
        // Title and headings come on top of the students: 18 + 2 = 20 and 30 + 2 = 32 rows.
        QTest::newRow("18") << 18 << 20;
        QTest::newRow("30") << 30 << 32;
    }
    void mehrAls17()
    {
        QFETCH(int, schueler);
        QFETCH(int, zeilen);
        const Gezeichnet g = Zeichnen(Beispiel(schueler), false);
        const QList<double> linien = Zeilenlinien(g.flaeche);
        QCOMPARE(linien.size(), zeilen);
        const double z = linien.at(1) - linien.at(0);
        for (int k = 2; k + 1 < zeilen; ++k)
            QVERIFY(qAbs(linien.at(k + 1) - linien.at(k) - z) < 0.01);
        // The last row has no line below it, so its end is checked against the bottom of the
        // frame. Together with the equal heights this shows that the rows fill the frame without a
        // gap.
        QVERIFY(qAbs(linien.last() + z - (g.seite.SeitenHoehe - 1000)) < 0.01);
        QVERIFY(linien.at(2) - linien.at(1) >= 3 * g.flaeche.text(u"(h je 60"_s)->ort.height() - 0.01);
        QCOMPARE(TexteDerZeile(g.flaeche, linien.last(), z).first(), Beispiel(schueler).Zeilen.last().Name);
        QCOMPARE(AuswertungsSeitenAnzahl(Papier(false), schueler), 1);
    }

    // Landscape leaves a row too low for the three heading lines: the heading row grows,
    // the other rows share the rest, and the lines do not overlap.
    void querKopfzeilePasst()
    {
        const Gezeichnet g = Zeichnen(Beispiel(10), true);
        const QList<double> linien = Zeilenlinien(g.flaeche);
        QCOMPARE(linien.size(), 20);
        const double z = linien.at(1) - linien.at(0);
        // Only the heading row may differ. The last student row is compared with the title row,
        // and the end of the grid still has to meet the bottom margin, so the extra height was
        // taken from the other rows.
        QVERIFY(linien.at(2) - linien.at(1) > z);
        QVERIFY(qAbs(linien.at(19) - linien.at(18) - z) < 0.01);
        QVERIFY(qAbs(linien.at(19) + z - (g.seite.SeitenHoehe - 1000)) < 0.01);
        // These are the first and the last line of one heading. The upper must end before the
        // lower begins, and the lower before the first student row.
        const Eintrag* oben = g.flaeche.text(u"Versp."_s);
        const Eintrag* unten = g.flaeche.text(u"n mal"_s);
        QVERIFY(oben->ort.bottom() < unten->ort.top());
        QVERIFY(unten->ort.bottom() < linien.at(2));
    }

    // 300 students go on over further pages: each page repeats title, headings, period line
    // and legend and says "Seite n von m"; every student appears exactly once, at a readable
    // row height, at every zoom on the same pages.
    void dreihundertSchueler_data()
    {
        QTest::addColumn<bool>("quer");
        QTest::addColumn<double>("massstab");
        QTest::newRow("hoch") << false << 1.0;
        QTest::newRow("quer") << true << 1.0;
        QTest::newRow("hoch, 50 %") << false << 0.5;
    }
    void dreihundertSchueler()
    {
        QFETCH(bool, quer);
        QFETCH(double, massstab);
        const Fehlzeitenauswertung a = Beispiel(300);
        // The page count comes from the unscaled paper, also for the 50 % case. The loop then
        // draws exactly these pages, so a zoom that shifted the division would lose or repeat
        // students.
        const int seiten = AuswertungsSeitenAnzahl(Papier(quer), 300);
        QVERIFY(seiten > 5);
        QStringList namen;
        for (int nummer = 1; nummer <= seiten; ++nummer) {
            const Gezeichnet g = Zeichnen(a, quer, nummer, massstab);
            const QStringList texte = g.flaeche.texte();
            QCOMPARE(texte.count(a.Titel), 1);
            QCOMPARE(texte.count(u"Name, Vorname"_s), 1);
            QCOMPARE(texte.count(u"(h je 45"_s), 2);
            QCOMPARE(texte.count(a.Zeitraum), 1);
            QCOMPARE(texte.count(SeitenText(nummer, seiten)), 1);
            QVERIFY(Legende(g.flaeche).first().text.startsWith(u"Gesamt = Gesamte Fehlzeiten"_s));
            QStringList aufDerSeite;
            for (const QString& text : texte)
                if (text.startsWith(u"Schüler "_s))
                    aufDerSeite << text;
            QVERIFY(!aufDerSeite.isEmpty());
            namen << aufDerSeite;
            // Rows of the text height and an eighth of it above and below.
            const QList<double> linien = Zeilenlinien(g.flaeche);
            const double z = linien.at(3) - linien.at(2);
            QVERIFY(z >= 1.25 * g.flaeche.text(aufDerSeite.first())->ort.height() - 0.01);
        }
        // Comparing the lists and not just their sizes finds a student who is missing, repeated or
        // out of order at a page break.
        QCOMPARE(namen, Namen(a.Zeilen));
    }
};
PULTINO_TEST(AuswertungsSeiteTest)

class FrmFehlzeitendruckTest : public QObject
{
    Q_OBJECT

    QPointer<frmDruck> fenster;
    // Filled by the answer to the period dialog, because the dialog is gone by the time the tests
    // can look at its title.
    QString dialogTitel;

    // Opens the evaluation of the scope and answers the period dialog with November.
    void Oeffnen(AuswertungsProgramm& t, Auswertungsart art, int id)
    {
        // The scope has to be set before the window is created, since the mode takes it from the
        // program's values.
        t.programm.werte.AuswertungsArt = art;
        t.programm.werte.AuswertungsID = id;
        // Cleared first, so that a title from an earlier opening cannot pass for the current one
        // when no dialog appears.
        dialogTitel.clear();
        // The answer is prepared before the window is opened. The dialog comes up during the
        // opening, and the tests read its title and the results as soon as Oeffnen returns.
        Sobald<frmDatumVonBis>(this, [this](frmDatumVonBis* dialog) {
            dialogTitel = dialog->findChild<QLabel*>(u"lblTitel"_s)->text();
            ZeitraumEingeben(dialog, Von, Bis);
        });
        fenster = new frmDruck(t.programm, u"Fehlzeitendruck"_s, FehlzeitendruckModus(t.programm));
        fenster->show();
    }
    // Casting to a reference throws if the window runs in another mode, so a test never goes on
    // with a wrong preview. The object belongs to the window and must not be used after it is
    // deleted.
    FehlzeitendruckVorschau& Vorschau() { return dynamic_cast<FehlzeitendruckVorschau&>(fenster->modus()); }
    QToolButton* Knopf(int i) { return kind<QToolButton>(fenster, u"btnButton(%1)"_s.arg(i)); }

private slots:
    // Qt Test calls this after each test function, also after a failed one, so no window outlives
    // the program it shows. Deleting is harmless if the window is already gone, because QPointer
    // is null by then. The orientation is set back so that one test's choice does not reach the
    // next.
    void cleanup()
    {
        delete fenster;
        DruckerAusrichtungSetzen(1);
    }

    // The period is asked with the scope's name; "Anzeige aktualisieren" computes again, so a
    // new absence shows without a new window.
    void aktualisieren()
    {
        AuswertungsProgramm t;
        const int kaya = t.schueler(1, u"Kaya"_s, u"Deniz"_s);
        t.fehlzeit(kaya, Montag, false, {2, true, false, 5});
        Oeffnen(t, Auswertungsart::Klasse, 1);
        QCOMPARE(dialogTitel, u"Klasse: BFS 10a"_s);
        QCOMPARE(t.programm.werte.ZeitraumVon, Von);
        QCOMPARE(fenster->windowTitle(), u"Fehlzeitendruck"_s);
        QCOMPARE(Knopf(3)->toolTip(), u"Anzeige aktualisieren"_s);
        // One student fits on one page, so the page navigation stays hidden.
        QVERIFY(!fenster->btnJM(0)->isVisible());
        QVERIFY(!fenster->btnJM(4)->isVisible());
        QCOMPARE(Vorschau().auswertung().Titel, u"Klasse: BFS 10a    Fehlzeitenauswertung"_s);
        QCOMPARE(Vorschau().auswertung().Zeitraum,
                 u"Auswertungszeitraum: 01.11.2026 - 30.11.2026    Stand: 13.12.2026 09:30"_s);
        // Two lessons on Monday are 90 minutes.
        QCOMPARE(Vorschau().auswertung().Zeilen.first().Gesamt, 90.0);

        t.fehlzeit(kaya, Montag.addDays(1), true, {0, false, false, 4});
        // Storing an absence alone changes nothing in the open preview; it keeps its computed rows
        // until the button is pressed. Tuesday's whole day then adds 6 * 45 = 270 minutes.
        QCOMPARE(Vorschau().auswertung().Zeilen.first().Gesamt, 90.0);
        Knopf(3)->click();
        QCOMPARE(Vorschau().auswertung().Zeilen.first().Gesamt, 90.0 + 270.0);
        QCOMPARE(t.programm.werte.ZeitraumVon, Von);
        // Draws the page once more to show that the new total also reaches the drawing and not
        // just the stored evaluation: 90 + 270 = 360.
        AufzeichnendeFlaeche flaeche;
        Seite seite = Papier(false);
        fenster->modus().SeiteZeichnen(flaeche, seite);
        QVERIFY(flaeche.text(u"360"_s));
    }

    // All students of a large school over several pages: navigation in the preview, every
    // page in the PDF, every student in it exactly once.
    void dreihundertSchuelerAlsPdf()
    {
        AuswertungsProgramm t;
        QStringList namen;
        {
            // One transaction holds all 300 inserts, which spares a commit for each. The block
            // ends it before the window opens and reads the students.
            Datenbank::Transaktion transaktion(t.db());
            for (int i = 1; i <= 300; ++i) {
                const QString name = u"Muster%1"_s.arg(i, 3, 10, QChar(u'0'));
                t.schueler(1, name, u"Kim"_s);
                namen << name + u", Kim"_s;
            }
            transaktion.commit();
        }
        Oeffnen(t, Auswertungsart::AlleSchueler, 0);
        QCOMPARE(dialogTitel, u"Alle Schüler"_s);
        const int seiten = fenster->modus().SeitenAnzahl();
        QVERIFY(seiten > 1);
        QVERIFY(fenster->btnJM(3)->isVisible());
        QCOMPARE(fenster->btnJM(4)->text(), SeitenText(1, seiten));
        // Moves the preview to page 2, so that the export below starts from a page other than the
        // first.
        fenster->btnJM(2)->click();
        QCOMPARE(fenster->btnJM(4)->text(), SeitenText(2, seiten));

        QTemporaryDir ordner;
        const QString datei = ordner.filePath(u"auswertung.pdf"_s);
        t.fragen.meldungen.clear();
        // The path is the prepared answer to the file question. The messages are cleared before,
        // so that one found after the click must come from the export.
        t.fragen.dateien = {datei};
        Knopf(2)->click();
        QVERIFY(t.fragen.meldungen.isEmpty());
        // The export writes all pages but has to leave the preview where it was.
        QCOMPARE(fenster->modus().AktuelleSeite(), 2);
        const QString inhalt = PdfText(datei, true);
        // The extracted text has one form feed per page, so counting them counts the pages of the
        // PDF.
        QCOMPARE(inhalt.count(u'\f'), seiten);
        for (const QString& name : namen)
            QVERIFY2(inhalt.count(name) == 1, qPrintable(name));
        // The title contains four spaces, but text taken from a PDF may reproduce the gap with
        // another number, so one or more are accepted.
        QCOMPARE(inhalt.count(QRegularExpression(u"Alle Schüler +Fehlzeitenauswertung"_s)), seiten);
        QCOMPARE(inhalt.count(u"Auswertungszeitraum: 01.11.2026 - 30.11.2026"_s), seiten);
        QVERIFY(inhalt.contains(SeitenText(seiten, seiten)));
    }
};
PULTINO_TEST(FrmFehlzeitendruckTest)

#include "tst_fehlzeitenauswertung.moc"
