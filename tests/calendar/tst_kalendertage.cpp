/*
 * Checks the calendar's rules for cancelled lessons, day entries, birthdays, marked days, plan
 * rows and month ranges against fixed dates with hand-worked results. Most functions that need
 * only values run through _data tables, whose rows Qt feeds one by one to the slot of the same
 * name. Tests that touch the database build a KalenderProgramm of their own, so the rows and IDs
 * one test writes don't reach the next. Lists of marked days share one layout throughout: the
 * anchor first, then the marked days, so a single marked day appears twice.
 */
#include "dialogs/frmevent.h"
#include "domain/kalendertage.h"
#include "domain/unterrichtsausfall.h"
#include "domain/zeitraum.h"
#include "kalenderfixture.h"
#include "mainwindow/rueckgaengig.h"
#include "testregistry.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Text that doesn't match dd.MM.yyyy becomes an invalid QDate but still takes its place, so
// positions in the result match those in the input. That matters because slot 0 has its own
// meaning for the callers.
QList<QDate> Tage(const QStringList& texte)
{
    QList<QDate> tage;
    for (const QString& text : texte)
        tage.append(QDate::fromString(text, u"dd.MM.yyyy"_s));
    return tage;
}

// The first entry on the day, or nullptr.
const TagesEintrag* EintragAm(const QList<TagesEintrag>& eintraege, const QDate& tag)
{
    // The result points into the list that was passed in, so that list must stay alive and
    // unchanged while the pointer is used. With several entries on one day, the order of the list
    // decides which one is returned.
    for (const TagesEintrag& eintrag : eintraege) {
        if (eintrag.Datum == tag)
            return &eintrag;
    }
    return nullptr;
}

} // namespace

class UnterrichtsausfallTest : public QObject
{
    Q_OBJECT
private slots:
    void zeitraeumeBilden_data()
    {
        QTest::addColumn<QStringList>("markiert"); // slot 0 is the anchor
        QTest::addColumn<QStringList>("zeilen");
        // Slot 0 doesn't count as a marked day. The remaining 1, 2 and 3 March are consecutive and
        // form one row; the gap up to 10 March starts a second row, whose start and end are the
        // same day.
        QTest::newRow("Shift und Strg")
            << QStringList{u"03.03.2008"_s, u"01.03.2008"_s, u"02.03.2008"_s, u"03.03.2008"_s,
                           u"10.03.2008"_s}
            << QStringList{u"01.03.2008 - 03.03.2008"_s, u"10.03.2008 - 10.03.2008"_s};
        // The days after the anchor arrive out of order, so they have to be sorted before
        // neighbours can be joined. The run from 31.12. to 02.01. also shows that a year's end
        // doesn't split a range.
        QTest::newRow("ungeordnet") << QStringList{u"05.01.2009"_s, u"05.01.2009"_s, u"31.12.2008"_s,
                                                   u"01.01.2009"_s, u"02.01.2009"_s}
                                    << QStringList{u"31.12.2008 - 02.01.2009"_s,
                                                   u"05.01.2009 - 05.01.2009"_s};
        QTest::newRow("ein Tag") << QStringList{u"29.02.2008"_s, u"29.02.2008"_s}
                                 << QStringList{u"29.02.2008 - 29.02.2008"_s};
        // An anchor without marked days gives an empty list, not a row for the anchor.
        QTest::newRow("nur der Anker") << QStringList{u"29.02.2008"_s} << QStringList{};
        // 2008 is a leap year, so 29 February and 1 March are neighbours and join into one row.
        QTest::newRow("Monatswechsel") << QStringList{u"01.03.2008"_s, u"29.02.2008"_s, u"01.03.2008"_s}
                                       << QStringList{u"29.02.2008 - 01.03.2008"_s};
    }
    void zeitraeumeBilden()
    {
        QFETCH(QStringList, markiert);
        QFETCH(QStringList, zeilen);
        QCOMPARE(ZeitraeumeBilden(Tage(markiert)), zeilen);
    }

    void ausfallStunden_data()
    {
        QTest::addColumn<double>("anf");
        QTest::addColumn<bool>("anfStd");
        QTest::addColumn<double>("end");
        QTest::addColumn<bool>("endStd");
        QTest::addColumn<int>("stunden");
        QTest::newRow("3 und 6 Stunden") << 3.0 << true << 6.0 << true << 9;
        // A false flag means the amount is in minutes. The expected values fit lessons of 45
        // minutes: 200 / 45 = 4.44, which gives 4.
        QTest::newRow("200 Minuten") << 200.0 << false << 0.0 << true << 4;
        // The start is rounded before the end is added: 20 / 45 = 0.44 becomes 0, and 0 + 0.44
        // again rounds to 0. Rounding only the sum, 0.89, would give 1.
        QTest::newRow("Anfang gerundet, dann Summe") << 20.0 << false << 20.0 << false << 0;
        QTest::newRow("Minuten am Ende") << 0.0 << true << 70.0 << false << 2;
        QTest::newRow("nichts") << 0.0 << true << 0.0 << false << 0;
    }
    void ausfallStunden()
    {
        QFETCH(double, anf);
        QFETCH(bool, anfStd);
        QFETCH(double, end);
        QFETCH(bool, endStd);
        QFETCH(int, stunden);
        QCOMPARE(AusfallStunden(anf, anfStd, end, endStd), stunden);
    }

    void rundenZurGeradenZahl()
    {
        // Ties go to the even neighbour, so 0.5 gives 0 and 2.5 gives 2, where qRound would give 1
        // and 3. Just past the tie, 2.51 rounds up as usual.
        QCOMPARE(RundenGerade(0.5), 0);
        QCOMPARE(RundenGerade(1.5), 2);
        QCOMPARE(RundenGerade(2.5), 2);
        QCOMPARE(RundenGerade(2.51), 3);
    }

    // A changed entry: more than 8 lessons need the confirmation, which then settles it;
    // otherwise the class's plan on the weekday decides.
    void stundenPruefen_data()
    {
        QTest::addColumn<int>("stunden");
        QTest::addColumn<int>("klasse"); // 0 none, 1 the class with 4 lessons on Monday, -1 a missing class
        QTest::addColumn<QDate>("tag");
        QTest::addColumn<int>("antwort"); // -1: no question expected
        QTest::addColumn<bool>("erlaubt");
        QTest::addColumn<QString>("meldung");
        // 10 March 2008 is a Monday, the day on which the fixture's class has its 4 lessons; six
        // days later is the Sunday without any.
        const QDate montag(2008, 3, 10);
        // The answers travel through an int column so that -1 can stand for "no question". This
        // relies on the enumerators not being negative, as the test tells the two apart with
        // antwort >= 0.
        const int ja = int(Rueckfragen::Antwort::Ja);
        const int nein = int(Rueckfragen::Antwort::Nein);
        // Without a class there is no plan to compare with, so 5 lessons pass silently on a day
        // where the class below is refused the same number.
        QTest::newRow("ohne Klasse") << 5 << 0 << montag << -1 << true << QString();
        QTest::newRow("genug Stunden") << 4 << 1 << montag << -1 << true << QString();
        QTest::newRow("zu viele Stunden") << 5 << 1 << montag << -1 << false
                                          << u"An diesem Tag hat die Klasse nur 4 Stunden Unterricht..."_s;
        QTest::newRow("Sonntag hat keine") << 1 << 1 << montag.addDays(6) << -1 << false
                                           << u"An diesem Tag hat die Klasse nur 0 Stunden Unterricht..."_s;
        QTest::newRow("fehlende Klasse")
            << 1 << -1 << montag << -1 << false << u"Datenfehler: Fehlende Klasse 99"_s;
        // The class has only 4 lessons that day, yet 9 are accepted: after a Yes the plan is no
        // longer consulted, and the question remains the last message.
        QTest::newRow("9 bestätigt") << 9 << 1 << montag << ja << true
                                     << u"Sie haben eine Stundenzahl von 9 eingetragen! Ist das korrekt?"_s;
        QTest::newRow("9 abgelehnt") << 9 << 0 << montag << nein << false
                                     << u"Sie haben eine Stundenzahl von 9 eingetragen! Ist das korrekt?"_s;
    }
    void stundenPruefen()
    {
        QFETCH(int, stunden);
        QFETCH(int, klasse);
        QFETCH(QDate, tag);
        QFETCH(int, antwort);
        QFETCH(bool, erlaubt);
        QFETCH(QString, meldung);
        KalenderProgramm t;
        const int id = t.klasse(u"FI1"_s, 4);
        // An answer is queued only for rows that expect a question. Rows with -1 can still expect
        // a message, since the refusals with a text need no answer.
        if (antwort >= 0)
            t.fragen.antworten = {Rueckfragen::Antwort(antwort)};
        const int klassenID = klasse == 1 ? id : klasse == -1 ? 99 : 0;
        QCOMPARE(StundenPruefen(t.programm, stunden, klassenID, tag), erlaubt);
        // A null and an empty QString compare equal, so rows with QString() mean that no text was
        // shown.
        QCOMPARE(t.fragen.letzterText(), meldung);
        QCOMPARE(t.fragen.unerwartet, 0);
    }

    // New entries ask from 9 lessons on; only Yes saves.
    void stundenBestaetigen()
    {
        KalenderProgramm t;
        QVERIFY(StundenBestaetigen(t.fragen, 8));
        QVERIFY(t.fragen.meldungen.isEmpty());
        // The answers are used up in order: Cancel goes to the question about 9 lessons and must
        // refuse, Yes goes to the one about 12. The 8 lessons before them must not ask at all, or
        // the message list would not be empty.
        t.fragen.antworten = {Rueckfragen::Antwort::Abbrechen, Rueckfragen::Antwort::Ja};
        QVERIFY(!StundenBestaetigen(t.fragen, 9));
        QVERIFY(StundenBestaetigen(t.fragen, 12));
        QCOMPARE(t.fragen.meldungen.at(0).knoepfe, Rueckfragen::Knoepfe::JaNeinAbbrechen);
    }

    // Writing, changing and deleting entries: logged, dates and class kept on change.
    void eintraegeSchreiben()
    {
        KalenderProgramm t;
        // The template carries no dates. They come from the range texts, one entry per text, and
        // the returned IDs follow the order of those texts.
        Unterrichtsausfall vorlage;
        vorlage.Name = u"Projekttage"_s;
        vorlage.KlassenID = 7;
        vorlage.Text = u"Aula"_s;
        vorlage.AnfStd = false;
        vorlage.AnfAnzahl = 90;
        const QList<int> ids =
            EventsAnlegen(t.programm, vorlage, {u"01.03.2008 - 03.03.2008"_s, u"10.03.2008 - 10.03.2008"_s});
        QCOMPARE(ids.size(), 2);
        // The log pair holds the kind of action and the ID of the entry: 1 after creating, 2 after
        // changing and 3 after deleting, as the checks below show.
        QCOMPARE(t.letzterLog(), qMakePair(1, ids.at(1)));
        // 2 March lies inside the range and is neither its start nor its end, so the lookup has to
        // test for containment.
        const auto erster = EventZumTag(t.db(), QDate(2008, 3, 2), 7);
        QVERIFY(erster);
        QCOMPARE(erster->ID, ids.at(0));
        QCOMPARE(erster->Name, u"Projekttage"_s);
        QCOMPARE(erster->DatumBis, QDate(2008, 3, 3));
        QVERIFY(!erster->AnfStd);
        QCOMPARE(erster->AnfAnzahl, 90.0);
        // Another class does not see the entry of class 7.
        QVERIFY(!EventZumTag(t.db(), QDate(2008, 3, 2), 8));

        // The start date is altered on purpose. The change must store the new name but ignore the
        // date, so the entry is still found on 1 March 2008 and starts there.
        Unterrichtsausfall geaendert = *erster;
        geaendert.Name = u"Projektwoche"_s;
        geaendert.DatumVon = QDate(2000, 1, 1);
        EventAendern(t.programm, geaendert);
        QCOMPARE(t.letzterLog(), qMakePair(2, ids.at(0)));
        const auto neu = EventZumTag(t.db(), QDate(2008, 3, 1), 7);
        QCOMPARE(neu->Name, u"Projektwoche"_s);
        QCOMPARE(neu->DatumVon, QDate(2008, 3, 1));

        EventLoeschen(t.programm, ids.at(1));
        QCOMPARE(t.letzterLog(), qMakePair(3, ids.at(1)));
        QVERIFY(!EventZumTag(t.db(), QDate(2008, 3, 10), 7));
        // Undo takes back the most recent logged action. That is the deletion just above, so the
        // entry of 10 March is found again; a logged action in between would be undone instead.
        RueckgaengigMitMeldungen(t.programm.log, t.programm.fragen);
        QVERIFY(EventZumTag(t.db(), QDate(2008, 3, 10), 7));
    }
};
PULTINO_TEST(UnterrichtsausfallTest)

class KalenderTageTest : public QObject
{
    Q_OBJECT
private slots:
    // Entries that touch the first or the last day shown are loaded; the plan window sees
    // only whole free days of all classes and of its class.
    void eventTage()
    {
        KalenderProgramm t;
        // The holidays begin before the range and the report entry below ends after it, so a query
        // on the start date or the end date alone would miss one of them.
        const int ferien = t.event(u"Weihnachtsferien"_s, QDate(2007, 12, 22), QDate(2008, 1, 5));
        const int ende = t.event(u"Zeugnis"_s, QDate(2008, 12, 31), QDate(2009, 1, 2));
        const int spaeter = t.event(u"Konferenz"_s, QDate(2008, 3, 4), QDate(2008, 3, 4), 0, 2);
        const int klasse = t.event(u"Exkursion"_s, QDate(2008, 5, 6), QDate(2008, 5, 7), 3);
        t.event(u"andere Klasse"_s, QDate(2008, 5, 8), QDate(2008, 5, 8), 4);
        const QDate erster(2008, 1, 1);
        const QDate letzter(2008, 12, 31);

        const QList<TagesEintrag> alle = EventTageLaden(t.db(), erster, letzter, 3, false);
        QCOMPARE(EintragAm(alle, erster)->ID, ferien);
        QCOMPARE(EintragAm(alle, letzter)->ID, ende);
        QCOMPARE(EintragAm(alle, QDate(2008, 3, 4))->ID, spaeter);
        QCOMPARE(*EintragAm(alle, QDate(2008, 5, 7)), (TagesEintrag{klasse, QDate(2008, 5, 7), 3}));
        QVERIFY(!EintragAm(alle, QDate(2008, 5, 8)));
        // One entry per day of each event (the days outside the year are kept too).
        QCOMPARE(alle.size(), 15 + 3 + 1 + 2);

        // With the last argument true, the conference drops out because it isn't a whole free day,
        // while the two-day excursion of class 3 stays.
        const QList<TagesEintrag> ganz = EventTageLaden(t.db(), erster, letzter, 3, true);
        QVERIFY(!EintragAm(ganz, QDate(2008, 3, 4)));
        QVERIFY(EintragAm(ganz, QDate(2008, 5, 6)));
        // Class 0 asks for the entries that apply to all classes, so even the excursion of class 3
        // is left out.
        const QList<TagesEintrag> generell = EventTageLaden(t.db(), erster, letzter, 0, false);
        QVERIFY(!EintragAm(generell, QDate(2008, 5, 6)));
    }

    void feiertageOhneSonntage()
    {
        KalenderProgramm t;
        QList<TagesEintrag> eintraege;
        // The rating of a day is passed in as a function, so FeiertageAnfuegen itself needs no
        // program object. The entries it adds carry ID -1 and class 0, which keeps them apart from
        // stored events.
        FeiertageAnfuegen(eintraege, QDate(2008, 1, 1), QDate(2008, 12, 31),
                          [&](const QDate& tag) { return FeiertagsWertung(t.programm, tag); });
        QCOMPARE(*EintragAm(eintraege, QDate(2008, 10, 3)), (TagesEintrag{-1, QDate(2008, 10, 3), 0}));
        QVERIFY(EintragAm(eintraege, QDate(2008, 12, 24))); // half holiday
        // Easter Sunday is drawn red as every Sunday, but is no entry.
        QVERIFY(!EintragAm(eintraege, QDate(2008, 3, 23)));
        QVERIFY(EintragAm(eintraege, QDate(2008, 3, 24)));
    }

    // Birthdays of the shown twelve months, in the year they fall in; 29 February shows on
    // 28 February in a common year, in the entries and in the tool tip.
    void geburtstage()
    {
        KalenderProgramm t;
        const int klasse = t.klasse(u"FI1"_s);
        const int anna = t.schueler(u"Anna"_s, u"Alt"_s, QDate(1990, 5, 5), klasse);
        const int ben = t.schueler(u"Ben"_s, u"Bauer"_s, QDate(1991, 5, 5), klasse);
        const int jan = t.schueler(u"Jan"_s, u"Jung"_s, QDate(1992, 1, 10), 0);
        const int lea = t.schueler(u"Lea"_s, u"Lenz"_s, QDate(1988, 2, 29), klasse);
        t.schueler(u"Ohne"_s, u"Datum"_s, QDate(), klasse);
        t.schueler(u"Noch"_s, u"Nicht"_s, QDate(2009, 5, 6), klasse); // born after the first day shown

        // August 2008 to July 2009.
        const QList<TagesEintrag> tage = GeburtstageLaden(t.db(), QDate(2008, 8, 1), QDate(2009, 7, 31));
        QCOMPARE(tage.size(), 4);
        // Anna and Ben share this day and EintragAm returns the first match, so this line also
        // requires Anna to come before Ben. The entry holds the student's ID, and class 0 even
        // though she is in a class.
        QCOMPARE(*EintragAm(tage, QDate(2009, 5, 5)), (TagesEintrag{anna, QDate(2009, 5, 5), 0}));
        QVERIFY(tage.contains(TagesEintrag{ben, QDate(2009, 5, 5), 0}));
        QVERIFY(tage.contains(TagesEintrag{jan, QDate(2009, 1, 10), 0}));
        QVERIFY(tage.contains(TagesEintrag{lea, QDate(2009, 2, 28), 0}));

        QCOMPARE(GeburtstagsNamen(t.db(), QDate(2009, 5, 5)), u"Anna Alt(FI1); Ben Bauer(FI1)"_s);
        // A student without a class is listed without brackets.
        QCOMPARE(GeburtstagsNamen(t.db(), QDate(2009, 1, 10)), u"Jan Jung"_s);
        QCOMPARE(GeburtstagsNamen(t.db(), QDate(2009, 2, 28)), u"Lea Lenz(FI1)"_s);
        // In the leap year 2008 the birthday stays on 29 February, and 28 February must then be
        // empty, or it would show twice.
        QCOMPARE(GeburtstagsNamen(t.db(), QDate(2008, 2, 29)), u"Lea Lenz(FI1)"_s);
        QCOMPARE(GeburtstagsNamen(t.db(), QDate(2008, 2, 28)), QString());
    }

    // Left clicks: none, Shift and Ctrl, with and without an anchor.
    void tageMarkieren_data()
    {
        QTest::addColumn<QList<QDate>>("vorher");
        QTest::addColumn<QDate>("tag");
        QTest::addColumn<int>("tasten");
        QTest::addColumn<QList<QDate>>("nachher");
        const QDate d1(2008, 3, 1);
        const QDate d3(2008, 3, 3);
        const QDate d10(2008, 3, 10);
        const int shift = Qt::ShiftModifier;
        const int strg = Qt::ControlModifier;
        QTest::newRow("Klick") << QList<QDate>{} << d1 << 0 << QList<QDate>{d1, d1};
        QTest::newRow("Shift ohne Anker") << QList<QDate>{} << d3 << shift << QList<QDate>{d3, d3};
        // Shift fills the span from the old anchor to the clicked day in ascending order and makes
        // the clicked day the new anchor: from 1 March, a click on the 3rd gives anchor 3 and the
        // days 1, 2, 3.
        QTest::newRow("Shift") << QList<QDate>{d1, d1} << d3 << shift
                               << QList<QDate>{d3, d1, QDate(2008, 3, 2), d3};
        QTest::newRow("Shift rückwärts")
            << QList<QDate>{d3, d3} << d1 << shift << QList<QDate>{d1, d1, QDate(2008, 3, 2), d3};
        // Ctrl leaves the anchor in slot 0 alone and toggles the day among the marked ones: the
        // 10th is appended here, and the 1st is removed in the next row.
        QTest::newRow("Strg fügt an")
            << QList<QDate>{d3, d1, d3} << d10 << strg << QList<QDate>{d3, d1, d3, d10};
        QTest::newRow("Strg nimmt weg")
            << QList<QDate>{d3, d1, d3, d10} << d1 << strg << QList<QDate>{d3, d3, d10};
        QTest::newRow("Alt tut nichts")
            << QList<QDate>{d1, d1} << d10 << int(Qt::AltModifier) << QList<QDate>{d1, d1};
        // The modifiers must match exactly. A combination containing Shift or Ctrl is not treated
        // as either one and leaves the list as it was.
        QTest::newRow("Shift+Strg tut nichts")
            << QList<QDate>{d1, d1} << d10 << (shift | strg) << QList<QDate>{d1, d1};
        QTest::newRow("Klick ersetzt") << QList<QDate>{d3, d1, d3} << d10 << 0 << QList<QDate>{d10, d10};
    }
    void tageMarkieren()
    {
        QFETCH(QList<QDate>, vorher);
        QFETCH(QDate, tag);
        QFETCH(int, tasten);
        QFETCH(QList<QDate>, nachher);
        // The list is changed in place. QFETCH has made a local copy, so the row's own data stays
        // untouched.
        TageMarkieren(vorher, tag, Qt::KeyboardModifiers(tasten));
        QCOMPARE(vorher, nachher);
    }

    // Saving replaces the class's rows and leaves other classes alone.
    void universalPlan()
    {
        KalenderProgramm t;
        UniversalPlanSchreiben(t.db(), 5, {{QDate(2008, 1, 7), 3}, {QDate(2008, 1, 8), 1}});
        UniversalPlanSchreiben(t.db(), 6, {{QDate(2008, 1, 7), 8}});
        const QList<PlanTag> neu = {{QDate(2008, 1, 9), 4}};
        // The second write for class 5 has one row where the first had two. If the old rows were
        // not removed first, 7 and 8 January would still be read back.
        UniversalPlanSchreiben(t.db(), 5, neu);
        QCOMPARE(UniversalPlanLesen(t.db(), 5), neu);
        QCOMPARE(UniversalPlanLesen(t.db(), 6), (QList<PlanTag>{{QDate(2008, 1, 7), 8}}));
        QCOMPARE(StundenText(1), u"1 Stunde"_s);
        QCOMPARE(StundenText(3), u"3 Stunden"_s);
    }

    void individuellerPlanMoeglich_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QDate>("von");
        QTest::addColumn<QDate>("bis");
        QTest::addColumn<QString>("wochen");
        QTest::addColumn<bool>("moeglich");
        const QDate von(2007, 8, 15);
        const QDate bis(2008, 7, 31);
        // The blanks around the name don't matter, but a name made of blanks alone counts as
        // missing in the next row. The range must also cover more than one day, and wochen must be
        // "0".
        QTest::newRow("möglich") << u" FI1 "_s << von << bis << u"0"_s << true;
        QTest::newRow("ohne Name") << u"  "_s << von << bis << u"0"_s << false;
        QTest::newRow("ein Tag") << u"FI1"_s << von << von << u"0"_s << false;
        QTest::newRow("Wochenplan") << u"FI1"_s << von << bis << u"1"_s << false;
    }
    void individuellerPlanMoeglich()
    {
        QFETCH(QString, name);
        QFETCH(QDate, von);
        QFETCH(QDate, bis);
        QFETCH(QString, wochen);
        QFETCH(bool, moeglich);
        QCOMPARE(IndividuellerPlanMoeglich(name, von, bis, wochen), moeglich);
    }

    void schnellZeitraeume_data()
    {
        QTest::addColumn<QDate>("heute");
        QTest::addColumn<int>("knopf");
        QTest::addColumn<QDate>("von");
        QTest::addColumn<QDate>("bis");
        QTest::newRow("Aktueller Monat Februar 2008")
            << QDate(2008, 2, 15) << 1 << QDate(2008, 2, 1) << QDate(2008, 2, 29);
        QTest::newRow("Vormonat im Januar")
            << QDate(2008, 1, 10) << 0 << QDate(2007, 12, 1) << QDate(2007, 12, 31);
        // December is the edge for the next month: arithmetic such as (11 + 1) % 12 would give
        // month 0, and the year must not advance yet.
        QTest::newRow("Nächster Monat November")
            << QDate(2007, 11, 20) << 2 << QDate(2007, 12, 1) << QDate(2007, 12, 31);
        QTest::newRow("Nächster Monat Dezember")
            << QDate(2007, 12, 5) << 2 << QDate(2008, 1, 1) << QDate(2008, 1, 31);
        // 31 March has no counterpart in February, so the previous month has to be found without
        // keeping the day; the result is the whole of February with its 29 days.
        QTest::newRow("Vormonat März, Schaltjahr")
            << QDate(2008, 3, 31) << 0 << QDate(2008, 2, 1) << QDate(2008, 2, 29);
    }
    void schnellZeitraeume()
    {
        QFETCH(QDate, heute);
        QFETCH(int, knopf);
        QFETCH(QDate, von);
        QFETCH(QDate, bis);
        // The column knopf picks the function: 0 the previous month, 1 the current one, and other
        // values the next.
        const Zeitraum z = knopf == 0   ? Vormonat(heute)
                           : knopf == 1 ? AktuellerMonat(heute)
                                        : NaechsterMonat(heute);
        QCOMPARE(z, (Zeitraum{von, bis}));
    }
};
PULTINO_TEST(KalenderTageTest)

#include "tst_kalendertage.moc"
