/*
 * Checks the listing of a student's absences, from the stored rows to the window that shows and
 * configures it. Absences are read as entries sorted by a key, AbschnittsZeilen turns them into
 * text lines with the placeholders filled in, and AuflistungZeichnen prints these lines page by
 * page. AuflistungsProgramm runs the same chain in auflistung(), so data and period must be set
 * before that call. The first class tests these steps without a window; the second one works the
 * buttons, the settings frame and the PDF output.
 */
#include "buchfixture.h"
#include "dialogantwort.h"
#include "dialogs/drucker_gui.h"
#include "dialogs/frmdatumvonbis.h"
#include "domain/fehlzeit.h"
#include "domain/feiertage.h"
#include "drawing/fehlzeitenauflistung.h"
#include "druckvorschau.h"
#include "print/frmdruck.h"
#include "print/frmdruck_auflistung.h"
#include "store/profile.h"
#include "testregistry.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

const QDate Montag(2026, 12, 14);
// The delivered text for key 5 with its "#Anz" already replaced by 1, as a single late arrival
// prints it.
const QString Verspaetet = u"Davon unentschuldigt verspätet insgesamt 1 mal"_s;

// A student of a class taught six lessons Monday to Friday, with company, profession and
// the delivered texts of the listing. The reasons are those of a new stick: 1-3 excused,
// 4 "U", 5 late arrival, 6 "Krankmeldung" without texts.
struct AuflistungsProgramm : BuchProgramm
{
    // The student whose absences the tests store; the constructor sets it.
    int id = 0;

    AuflistungsProgramm(bool mitBetrieb = true)
    {
        FeiertageErstbelegen(programm);
        klasse(1, {6, 6, 6, 6, 6, 0}, QDate(2026, 8, 3), QDate(2027, 7, 2));
        id = schueler(1, u"Albers"_s, u"Kim"_s);
        db().execute(u"INSERT INTO t_Beruf (ID, Name) VALUES (1, ?)"_s,
                     {db().FeldKodieren(u"Elektroniker"_s)});
        db().execute(u"INSERT INTO t_Betrieb (ID, Name, Telefon) VALUES (1, ?, ?)"_s,
                     {db().FeldKodieren(u"Stadtwerke Hagen"_s), db().FeldKodieren(u"02331 1234"_s)});
        // A company id of 0 stands for a student without a company, which makes the header
        // disappear.
        db().execute(u"UPDATE t_Schüler SET BerufsID = 1, BetriebsID = ? WHERE ID = ?"_s,
                     {mitBetrieb ? 1 : 0, id});
        // The window takes student and period from these values, so they have to be set before it
        // is opened.
        programm.werte.AuflistungSchuelerID = id;
        programm.werte.ZeitraumVon = QDate(2026, 12, 1);
        programm.werte.ZeitraumBis = QDate(2026, 12, 31);
    }

    Auflistung auflistung()
    {
        const Programmwerte& w = programm.werte;
        const QList<FehlGrund> gruende = FehlGruendeLaden(db());
        Auflistung a;
        a.Kopf = AuflistungsKopfLesen(db(), id);
        // The third date is the current day from the test clock, 13 December 2026. It fills
        // "#Date" in top and bottom lines, while a block line uses the date of its entry.
        a.Zeitraum = {w.ZeitraumVon, w.ZeitraumBis, uhr.zeit.date()};
        a.Gedruckt = uhr.zeit;
        // The reasons are needed twice: to find the key for unexcused absences and to name
        // sections that have no texts of their own.
        a.Zeilen = AbschnittsZeilen(
            AuflistungsEintraegeLesen(db(), id, w.ZeitraumVon, w.ZeitraumBis, UnentschuldigtID(gruende)),
            AbschnittsTexteLesen(db(), gruende), a.Zeitraum);
        return a;
    }
};

// Page nummer of the listing on portrait paper, split as on paper.
AufzeichnendeFlaeche SeiteZeichnen(const Auflistung& a, int nummer = 1, double massstab = 1.0)
{
    AufzeichnendeFlaeche flaeche;
    // Lines per page are taken from paper at scale 1 whatever massstab is, so a zoomed page holds
    // the same lines as the printed one.
    AuflistungZeichnen(flaeche, Papier(false, massstab), a, nummer,
                       AuflistungsZeilenProSeite(a, Papier(false)));
    return flaeche;
}

QStringList Abschnitte(const AufzeichnendeFlaeche& flaeche)
{
    // Cuts the header up to and including the company line, then the page numbers. Without a
    // company line nothing would remain, so use it only for students with a company.
    QStringList texte = flaeche.texte();
    while (!texte.isEmpty() && !texte.first().startsWith(u"Betrieb: "_s))
        texte.removeFirst();
    if (!texte.isEmpty())
        texte.removeFirst();
    texte.removeIf([](const QString& text) { return text.startsWith(u"Seite "_s); });
    return texte;
}

QString Eintrag(const AuflistungsEintrag& e)
{
    // Key, day and minutes in one string: "1 14.12. 180" is 180 minutes under key 1 on 14
    // December.
    return QString::number(e.Schluessel) + u' ' + e.Datum.toString(u"dd.MM."_s) + u' ' +
           QString::number(e.Minuten());
}

// A single entry under key 1 for tests in which only amount, unit and text matter.
AuflistungsEintrag Minuten(double anzahl, bool stunden, const QString& text = {})
{
    return {1, Montag, anzahl, stunden, true, text};
}

} // namespace

class FehlzeitenauflistungTest : public QObject
{
    Q_OBJECT

private slots:
    void eintraege_data()
    {
        QTest::addColumn<bool>("ganz");
        QTest::addColumn<FehlTeil>("anf");
        QTest::addColumn<FehlTeil>("end");
        QTest::addColumn<QStringList>("erwartet");
        // Six lessons are 270 minutes; the event already cut 90 of them, so the student missed
        // 180.
        QTest::newRow("ganzer Tag, 90 Minuten Ausfall")
            << true << FehlTeil{0, false, true, 1} << FehlTeil{} << QStringList{u"1 14.12. 180"_s};
        // Unexcused time goes under key 4, whatever reason was stored; here the stored reason is
        // 1.
        QTest::newRow("ganzer Tag unentschuldigt")
            << true << FehlTeil{0, false, false, 1} << FehlTeil{} << QStringList{u"4 14.12. 180"_s};
        // An unexcused late arrival with reason 4 is listed twice, once as unexcused time and once
        // under key 5 for late arrivals.
        QTest::newRow("Verspätung unentschuldigt, Grund 4")
            << false << FehlTeil{10, false, false, 4} << FehlTeil{}
            << QStringList{u"4 14.12. 10"_s, u"5 14.12. 10"_s};
        // With any reason other than 4 the second entry under key 5 is missing.
        QTest::newRow("Verspätung unentschuldigt, Grund 2")
            << false << FehlTeil{10, false, false, 2} << FehlTeil{} << QStringList{u"4 14.12. 10"_s};
        // Two lessons count as 90 minutes in full; the event shortens only whole-day absences.
        QTest::newRow("Verspätung entschuldigt")
            << false << FehlTeil{2, true, true, 2} << FehlTeil{} << QStringList{u"2 14.12. 90"_s};
        // Leaving early without excuse moves from reason 6 to key 4 and never appears as a late
        // arrival.
        QTest::newRow("früher gegangen unentschuldigt, Grund 6")
            << false << FehlTeil{} << FehlTeil{20, false, false, 6} << QStringList{u"4 14.12. 20"_s};
        // Late arrival and early departure of one day stay separate entries, each under its own
        // reason.
        QTest::newRow("beide Teile") << false << FehlTeil{1, true, true, 1} << FehlTeil{30, false, true, 3}
                                     << QStringList{u"1 14.12. 45"_s, u"3 14.12. 30"_s};
        // The start has an amount but no reason, the end a reason but no amount; an entry needs
        // both.
        QTest::newRow("ohne Grund oder Anzahl nichts")
            << false << FehlTeil{10, false, true, 0} << FehlTeil{0, false, true, 2} << QStringList{};
    }
    // The five entry rules on a Monday of six lessons on which an event cuts 90 minutes.
    void eintraege()
    {
        QFETCH(bool, ganz);
        QFETCH(FehlTeil, anf);
        QFETCH(FehlTeil, end);
        QFETCH(QStringList, erwartet);
        AuflistungsProgramm t;
        t.event(u"Personalversammlung"_s, 1, Montag, Montag, 90, false);
        t.fehlzeit(t.id, Montag, ganz, anf, end);
        QStringList eintraege;
        // The last argument is the key for unexcused absences, which auflistung() looks up through
        // UnentschuldigtID.
        for (const AuflistungsEintrag& e : AuflistungsEintraegeLesen(t.db(), t.id, Montag, Montag, 4))
            eintraege << Eintrag(e);
        QCOMPARE(eintraege, erwartet);
    }

    // By section, then by date, whatever order the rows were stored in; the bounds of the
    // period count, the days outside and other students do not.
    void sortiertImZeitraum()
    {
        AuflistungsProgramm t;
        const int andere = t.schueler(1, u"Brandt"_s, u"Ole"_s);
        // The day decides the section: the 1st gets reason 2, the 15th is unexcused and lands
        // under key 4, the others have reason 1. That is why 31 December comes first in the result
        // although it is the latest date.
        for (const QDate& tag :
             {QDate(2026, 12, 31), QDate(2026, 12, 1), QDate(2026, 11, 30), QDate(2026, 12, 15)})
            t.fehlzeit(t.id, tag, false, {10, false, tag.day() != 15, tag.day() == 1 ? 2 : 1});
        t.fehlzeit(andere, QDate(2026, 12, 2), false, {10, false, true, 1});
        // One day past the end of the period, as 30 November is one day before its start.
        t.fehlzeit(t.id, QDate(2027, 1, 1), false, {10, false, true, 1});
        QStringList eintraege;
        for (const AuflistungsEintrag& e :
             AuflistungsEintraegeLesen(t.db(), t.id, QDate(2026, 12, 1), QDate(2026, 12, 31), 4))
            eintraege << Eintrag(e);
        QCOMPARE(eintraege, (QStringList{u"1 31.12. 10"_s, u"2 01.12. 10"_s, u"4 15.12. 10"_s}));
    }

    void header()
    {
        AuflistungsProgramm t;
        const AufzeichnendeFlaeche seite = SeiteZeichnen(t.auflistung());
        // Without absences the page consists of just these four header texts.
        QCOMPARE(seite.texte(),
                 (QStringList{u"Gedruckt am: 13.12.2026 09:30"_s,
                              u"Fehlzeitenauflistung 01.12.2026 - 31.12.2026"_s, u"Name: Albers, Kim"_s,
                              u"Betrieb: Stadtwerke Hagen   Tel: 02331 1234"_s}));
        const Seite papier = Papier(false);
        const auto* gedruckt = seite.text(u"Gedruckt am: 13.12.2026 09:30"_s);
        QCOMPARE(gedruckt->punkte, 10.0);
        QVERIFY(!gedruckt->fett);
        QCOMPARE(gedruckt->ort.top(), papier.ObererRand);
        // Right-aligned text is placed by its measured width, hence the tolerance of less than one
        // unit.
        QVERIFY(qAbs(gedruckt->ort.right() - (papier.SeitenBreite - papier.RechterRand)) < 1);
        const auto* name = seite.text(u"Name: Albers, Kim"_s);
        QCOMPARE(name->punkte, 12.0);
        QVERIFY(name->fett);
        QCOMPARE(name->ort.left(), papier.LinkerRand);
        QVERIFY(name->ort.top() > seite.text(u"Fehlzeitenauflistung 01.12.2026 - 31.12.2026"_s)->ort.top());
    }

    // A student without company gets no header; the sections start at the top margin.
    void ohneBetriebKeinKopf()
    {
        AuflistungsProgramm t(false);
        t.fehlzeit(t.id, Montag, false, {1, true, true, 1});
        const AufzeichnendeFlaeche seite = SeiteZeichnen(t.auflistung());
        QCOMPARE(seite.texte().first(), u"Attestierte Fehlzeiten"_s);
        // With the header gone, the first section moves up to the margin instead of leaving a gap.
        QCOMPARE(seite.eintraege.first().ort.top(), Papier(false).ObererRand);
        QCOMPARE(seite.eintraege.first().punkte, 10.0);
    }

    void abschnitte_data()
    {
        QTest::addColumn<bool>("ganz");
        QTest::addColumn<FehlTeil>("anf");
        QTest::addColumn<QStringList>("erwartet");
        // %1 takes the minutes and %2 the lessons, which are the minutes divided by 45 and
        // rounded.
        const QString block = u"Datum: 14.12.2026 %1 Minuten entspricht %2 Unterrichtstunden"_s;
        // 270 - 90 = 180 minutes, and 180 / 45 = 4 lessons.
        QTest::newRow("ganzer Montag mit 90 Minuten Ausfall")
            << true << FehlTeil{0, false, true, 1}
            << QStringList{u"Attestierte Fehlzeiten"_s, block.arg(180).arg(4)};
        // 10 / 45 rounds to 0 lessons. The same late arrival fills two sections, and the empty
        // string between them marks the gap.
        QTest::newRow("Verspätung unter U und unter 5")
            << false << FehlTeil{10, false, false, 4}
            << QStringList{u"1 unentschuldigte Fehlzeiten"_s, block.arg(10).arg(0), QString(), Verspaetet,
                           u"Datum: 14.12.2026 10 Minuten"_s};
        // Excused, so it stays under the reason it was stored with and the section for late
        // arrivals is not printed.
        QTest::newRow("entschuldigte Verspätung nur unter ihrem Grund")
            << false << FehlTeil{10, false, true, 4}
            << QStringList{u"1 unentschuldigte Fehlzeiten"_s, block.arg(10).arg(0)};
        QTest::newRow("betriebliche Verspätung")
            << false << FehlTeil{2, true, true, 2}
            << QStringList{u"An folgenden Tagen gab es betriebliche Fehlzeiten"_s, block.arg(90).arg(2)};
        // Reason 6 has no stored texts. Its name serves as the top line, and a plain line with
        // date and minutes stands for each entry.
        QTest::newRow("Grund ohne Texte unter seinem Namen")
            << false << FehlTeil{2, true, true, 6}
            << QStringList{u"Krankmeldung"_s, u"Datum: 14.12.2026 90 Minuten"_s};
        // An entry whose reason is not in the table is still listed, under a title made from its
        // number.
        QTest::newRow("Grund, den es nicht gibt")
            << false << FehlTeil{2, true, true, 9}
            << QStringList{u"Fehlgrund 9"_s, u"Datum: 14.12.2026 90 Minuten"_s};
    }
    // The lines below the header with the delivered texts.
    void abschnitte()
    {
        QFETCH(bool, ganz);
        QFETCH(FehlTeil, anf);
        QFETCH(QStringList, erwartet);
        AuflistungsProgramm t;
        t.event(u"Personalversammlung"_s, 1, Montag, Montag, 90, false);
        t.fehlzeit(t.id, Montag, ganz, anf);
        // An empty line is a gap, not a printed text.
        erwartet.removeAll(QString());
        QCOMPARE(Abschnitte(SeiteZeichnen(t.auflistung())), erwartet);
    }

    // "#Anz" counts a section's entries in its top and bottom line and is 1 in a block line;
    // keys match in any case, an unknown placeholder stays, sections are one line apart.
    void platzhalterImAbschnitt()
    {
        const QList<AbschnittsText> texte = {
            {1,
             u"Attest"_s,
             {u"#anz Mal, #MIN Minuten, #Std60 h, #Text."_s, u"#Anz: #Date #Text #Foo"_s,
              u"Stand #Date, #VonDate bis #BisDate"_s}},
            {2, u"Betrieb"_s, {u"Betrieb #Anz"_s, QString(), u"   "_s}},
        };
        const QList<AuflistungsEintrag> eintraege = {
            {1, QDate(2026, 12, 1), 2, true, true, u"Arzt"_s},
            {1, QDate(2026, 12, 3), 30, false, true, u"Zahnarzt"_s},
            {2, QDate(2026, 12, 4), 10, false, true, QString()},
        };
        const AuflistungsZeitraum zeitraum{QDate(2026, 12, 1), QDate(2026, 12, 31), QDate(2026, 12, 13)};
        QCOMPARE(AbschnittsZeilen(eintraege, texte, zeitraum),
                 (QStringList{u"2 Mal, 120 Minuten, 2 h, ."_s, u"1: 01.12.2026 Arzt #Foo"_s,
                              u"1: 03.12.2026 Zahnarzt #Foo"_s,
                              u"Stand 13.12.2026, 01.12.2026 bis 31.12.2026"_s, QString(), u"Betrieb 1"_s}));
    }

    void stunden_data()
    {
        QTest::addColumn<double>("anzahl");
        QTest::addColumn<bool>("stunden");
        QTest::addColumn<QString>("erwartet");
        // 90 / 60 = 1.5 is rounded to 2, and 90 / 45 is exactly 2.
        QTest::newRow("90 Minuten") << 90.0 << false << u"2/2/90"_s;
        // 150 / 60 = 2.5 goes to the even 2, not up to 3; 150 / 45 = 3.33 gives 3.
        QTest::newRow("150 Minuten: Hälfte zur geraden Zahl") << 150.0 << false << u"2/3/150"_s;
        QTest::newRow("30 Minuten") << 30.0 << false << u"0/1/30"_s;
        // 1.5 lessons are 67.5 minutes: 1.125 hours round to 1, and 1.5 lessons to the even 2. The
        // minutes keep their decimal, written with a comma.
        QTest::newRow("eineinhalb Stunden") << 1.5 << true << u"1/2/67,5"_s;
        QTest::newRow("8 Stunden") << 8.0 << true << u"6/8/360"_s;
    }
    // "#STD60", "#STD45" and "#Min" of one entry.
    void stunden()
    {
        QFETCH(double, anzahl);
        QFETCH(bool, stunden);
        QFETCH(QString, erwartet);
        const QList<AbschnittsText> texte = {
            {1, u"Attest"_s, {QString(), u"#STD60/#STD45/#Min"_s, QString()}}};
        // Top and bottom texts are empty, so the block line is the sole output and an empty period
        // does no harm.
        QCOMPARE(AbschnittsZeilen({Minuten(anzahl, stunden)}, texte, {}), QStringList{erwartet});
    }

    void platzhalterListe()
    {
        QStringList zeilen;
        for (const Platzhalter& p : PlatzhalterTabelle())
            zeilen << PlatzhalterZeile(p);
        QCOMPARE(zeilen.at(0), u"#VonDate  --->  Auswertedatum Start"_s);
        QCOMPARE(zeilen.at(7), u"#Date  --->  Datum der Fehlzeit"_s);
        QCOMPARE(zeilen.at(9), u"#  --->  "_s);
    }

    // 60 absences do not fit one page: every page repeats the header and says "Seite n von m",
    // the lines continue without a gap or a repeat, and stay above the bottom margin in every zoom.
    void mehrereSeiten()
    {
        AuflistungsProgramm t;
        t.programm.werte.ZeitraumVon = QDate(2026, 8, 1);
        // Counts the stored rows, so weekends are passed over without using up one of the 60. The
        // last absence falls on 23 October, well inside the period.
        for (QDate tag(2026, 8, 3); t.db().wert(u"SELECT COUNT(*) FROM t_Gefehlt"_s).toInt() < 60;
             tag = tag.addDays(1))
            if (tag.dayOfWeek() <= 5)
                t.fehlzeit(t.id, tag, false, {1, true, true, 1});
        const Auflistung a = t.auflistung();
        const int seiten = AuflistungsSeitenAnzahl(a, Papier(false));
        QVERIFY(seiten > 1);
        QStringList gedruckt;
        for (int n = 1; n <= seiten; ++n) {
            for (double massstab : {1.0, 2.0}) {
                const AufzeichnendeFlaeche seite = SeiteZeichnen(a, n, massstab);
                QVERIFY(seite.text(u"Seite %1 von %2"_s.arg(n).arg(seiten)));
                QVERIFY(seite.text(u"Name: Albers, Kim"_s));
                // The limit comes from paper of the same scale as the page, since positions grow
                // with the zoom.
                const double unten =
                    Papier(false, massstab).SeitenHoehe - Papier(false, massstab).UntererRand;
                for (const auto& e : seite.eintraege)
                    QVERIFY2(e.ort.bottom() <= unten, qPrintable(e.text));
            }
            gedruckt << Abschnitte(SeiteZeichnen(a, n));
        }
        // The header returns on each page, but a section running over a page break does not repeat
        // its title.
        QCOMPARE(gedruckt.count(u"Attestierte Fehlzeiten"_s), 1);
        gedruckt.removeAll(u"Attestierte Fehlzeiten"_s);
        QCOMPARE(gedruckt.size(), 60);
        QCOMPARE(gedruckt.first(), u"Datum: 03.08.2026 45 Minuten entspricht 1 Unterrichtstunden"_s);
        // removeDuplicates returns how many lines it removed. Each absence has its own date, so 0
        // means that none was printed twice.
        QCOMPARE(gedruckt.removeDuplicates(), 0);

        // One page needs no page number.
        AuflistungsProgramm kurz;
        kurz.fehlzeit(kurz.id, Montag, false, {1, true, true, 1});
        QCOMPARE(AuflistungsSeitenAnzahl(kurz.auflistung(), Papier(false)), 1);
        for (const QString& text : SeiteZeichnen(kurz.auflistung()).texte())
            QVERIFY2(!text.startsWith(u"Seite"_s), qPrintable(text));
    }

    void texteSpeichern()
    {
        AuflistungsProgramm t;
        QList<AbschnittsText> texte = AbschnittsTexteLesen(t.db(), FehlGruendeLaden(t.db()));
        QCOMPARE(texte.size(), 6);
        // The list starts at 0 and the keys at 1: index 4 is key 5, index 5 is key 6.
        QCOMPARE(texte.at(4).Texte[0], u"Davon unentschuldigt verspätet insgesamt #Anz mal"_s);
        QCOMPARE(texte.at(5).FehlGrund, u"Krankmeldung"_s);
        QCOMPARE(texte.at(5).Texte[0], QString());
        texte[5].Texte = {u"Krank: #Anz"_s, u"#Date"_s, QString()};
        AbschnittsTexteSpeichern(t.db(), t.programm.log, texte);
        // Texts are stored one per profile entry, named after key and line: "LV 6/1" is the top
        // line of key 6, "/2" its block line and "/3" its bottom line.
        QCOMPARE(ProfilLesen(t.db(), u"LV 6/1"_s), u"Krank: #Anz"_s);
        QCOMPARE(ProfilLesen(t.db(), u"LV 6/2"_s), u"#Date"_s);
        // Reading cannot tell an empty text from a missing one, so the row itself is counted.
        QCOMPARE(t.db().wert(u"SELECT COUNT(*) FROM t_Profile WHERE Name = ?"_s, {u"LV 6/3"_s}).toInt(), 1);
        QCOMPARE(ProfilLesen(t.db(), u"LV 1/1"_s), u"Attestierte Fehlzeiten"_s);
    }
};
PULTINO_TEST(FehlzeitenauflistungTest)

class FrmFehlzeitenauflistungTest : public QObject
{
    Q_OBJECT

    QPointer<frmDruck> fenster;

    // Opens the listing and takes the period the dialog proposes.
    void Oeffnen(AuflistungsProgramm& t)
    {
        bool gefragt = false;
        // Has to be registered before the window is created, because creating it already asks for
        // the period.
        Sobald<frmDatumVonBis>(this, [&](frmDatumVonBis* dialog) {
            gefragt = true;
            QCOMPARE(dialog->findChild<QLabel*>(u"lblTitel"_s)->text(), u"Kim Albers"_s);
            // Only the start is changed, so that absences from August are included; the end stays
            // as the dialog proposes it.
            ZeitraumEingeben(dialog, QDate(2026, 8, 1));
        });
        fenster = new frmDruck(t.programm, u"Fehlzeitenauflistung"_s, FehlzeitenauflistungModus(t.programm));
        QVERIFY(gefragt);
        fenster->show();
        // Without a printer the preview says so once.
        t.fragen.meldungen.clear();
    }
    FehlzeitenauflistungVorschau& Vorschau()
    {
        // The cast to a reference throws if the window holds another kind of preview, so a wrong
        // mode ends the test at once.
        return dynamic_cast<FehlzeitenauflistungVorschau&>(fenster->modus());
    }
    // The tests use index 2 for saving as PDF, 3 for the settings and 4 for refreshing the
    // display.
    QToolButton* Knopf(int i) { return kind<QToolButton>(fenster, u"btnButton(%1)"_s.arg(i)); }
    QTreeWidget* LV() { return kind<QTreeWidget>(fenster, u"LV"_s); }
    QLineEdit* Text1(int k) { return kind<QLineEdit>(fenster, u"Text1(%1)"_s.arg(k)); }

private slots:
    // Qt Test calls this after each test function. The printer orientation outlives a window, so
    // it is put back for the next test.
    void cleanup()
    {
        delete fenster;
        DruckerAusrichtungSetzen(1);
    }

    void oeffnen()
    {
        AuflistungsProgramm t;
        t.fehlzeit(t.id, Montag, false, {1, true, true, 1});
        Oeffnen(t);
        // The date entered in the dialog is written back to the program's values.
        QCOMPARE(t.programm.werte.ZeitraumVon, QDate(2026, 8, 1));
        QCOMPARE(Knopf(3)->toolTip(), u"Einstellungen"_s);
        QCOMPARE(Knopf(4)->toolTip(), u"Anzeige aktualisieren"_s);
        // One page needs no paging, so neither the buttons nor the page number are shown.
        QVERIFY(!fenster->btnJM(0)->isVisible());
        QVERIFY(!fenster->btnJM(4)->isVisible());
        QVERIFY(Vorschau().auflistung().Zeilen.contains(u"Attestierte Fehlzeiten"_s));
        QVERIFY(!kind<QGroupBox>(fenster, u"Frame1"_s)->isVisible());
    }

    // The preview pages through a long listing, and the PDF holds every page and absence.
    void mehrereSeitenAlsPdf()
    {
        AuflistungsProgramm t;
        QStringList tage;
        for (QDate tag(2026, 8, 3); tage.size() < 60; tag = tag.addDays(1)) {
            if (tag.dayOfWeek() > 5)
                continue;
            t.fehlzeit(t.id, tag, false, {20, false, true, 2});
            // Remembers each stored day, so that the PDF can be searched for every one of them.
            tage << tag.toString(u"dd.MM.yyyy"_s);
        }
        Oeffnen(t);
        const int seiten = Vorschau().SeitenAnzahl();
        QVERIFY(seiten > 1);
        QVERIFY(fenster->btnJM(2)->isVisible());
        QCOMPARE(fenster->btnJM(4)->text(), u"Seite 1 von %1"_s.arg(seiten));
        fenster->btnJM(2)->click();
        QCOMPARE(fenster->btnJM(4)->text(), u"Seite 2 von %1"_s.arg(seiten));

        QTemporaryDir ordner;
        const QString datei = ordner.filePath(u"auflistung.pdf"_s);
        t.fragen.meldungen.clear();
        t.fragen.dateien = {datei};
        Knopf(2)->click();
        QVERIFY(t.fragen.meldungen.isEmpty());
        QCOMPARE(Vorschau().AktuelleSeite(), 2);
        const QString inhalt = PdfText(datei, false);
        for (const QString& tag : tage)
            QVERIFY2(inhalt.contains(u"Datum: "_s + tag), qPrintable(tag));
        // The header stands once on each page, so counting the name counts the pages in the PDF.
        QCOMPARE(inhalt.count(u"Name: Albers, Kim"_s), seiten);
        // Both %1 are replaced by the page count, which makes this the number on the last page.
        QVERIFY(inhalt.contains(u"Seite %1 von %1"_s.arg(seiten)));
    }

    // Edits go to the table at once; "Speichern" stores them and closes the frame, and the
    // page shows them.
    void einstellungenSpeichern()
    {
        AuflistungsProgramm t;
        t.fehlzeit(t.id, Montag, false, {2, true, true, 6});
        Oeffnen(t);
        auto* rahmen = kind<QGroupBox>(fenster, u"Frame1"_s);
        QCOMPARE(rahmen->title(), u"Einstellungen für die Fehlzeitenauflistung"_s);
        Knopf(3)->click();
        QVERIFY(rahmen->isVisible());
        QCOMPARE(LV()->topLevelItemCount(), 6);
        QCOMPARE(kind<QListWidget>(fenster, u"List1"_s)->item(2)->text(), u"#Anz  --->  Anzahl"_s);

        // The sixth row belongs to key 6, whose texts are empty, so the typed characters are the
        // complete new text.
        LV()->setCurrentItem(LV()->topLevelItem(5));
        QCOMPARE(kind<QLabel>(fenster, u"Label3"_s)->text(), u"Krankmeldung"_s);
        // The apostrophe would end a text literal in SQL; it has to arrive unchanged in table,
        // profile and page.
        QTest::keyClicks(Text1(0), u"Krank'meldungen: #Anz"_s);
        QCOMPARE(Text1(0)->text(), u"Krank'meldungen: #Anz"_s);
        QCOMPARE(LV()->topLevelItem(5)->text(1), u"Krank'meldungen: #Anz"_s);
        QTest::keyClicks(Text1(1), u"am #Date"_s);
        // Another row shows its own texts; the edits stay with theirs.
        LV()->setCurrentItem(LV()->topLevelItem(0));
        QCOMPARE(Text1(0)->text(), u"Attestierte Fehlzeiten"_s);
        // Widening a column by 30 pixels makes the widths differ from those at opening, so saving
        // has to write them.
        LV()->setColumnWidth(1, LV()->columnWidth(1) + 30);

        kind<QPushButton>(fenster, u"btnSpeichern"_s)->click();
        QVERIFY(!rahmen->isVisible());
        QVERIFY(t.fragen.meldungen.isEmpty());
        QCOMPARE(ProfilLesen(t.db(), u"LV 6/1"_s), u"Krank'meldungen: #Anz"_s);
        QCOMPARE(ProfilLesen(t.db(), u"LV 6/2"_s), u"am #Date"_s);
        QCOMPARE(ProfilLesen(t.db(), u"LV 1/1"_s), u"Attestierte Fehlzeiten"_s);
        // The widths of the five columns are joined by "|" in one profile entry. The first column
        // was not touched and keeps 1500.
        const QStringList breiten = ProfilLesen(t.db(), u"LV Width FZAuflistung"_s).split(u'|');
        QCOMPARE(breiten.size(), 5);
        QCOMPARE(breiten.at(0), u"1500"_s);
        QVERIFY(breiten.at(1).toInt() > 3000);
        // Saving rebuilds the lines without a click on refresh. The third text stayed empty and
        // adds no line.
        QCOMPARE(Vorschau().auflistung().Zeilen, (QStringList{u"Krank'meldungen: 1"_s, u"am 14.12.2026"_s}));
    }

    // Unchanged widths are not written again.
    void breitenNurWennGeaendert()
    {
        AuflistungsProgramm t;
        Oeffnen(t);
        Knopf(3)->click();
        kind<QPushButton>(fenster, u"btnSpeichern"_s)->click();
        QCOMPARE(t.db()
                     .wert(u"SELECT COUNT(*) FROM t_Profile WHERE Name = ?"_s, {u"LV Width FZAuflistung"_s})
                     .toInt(),
                 0);
        // Saving without an edit also leaves the texts of key 6 empty; the substitute title is not
        // stored as if it had been typed.
        QCOMPARE(ProfilLesen(t.db(), u"LV 6/1"_s), QString());
    }

    // "Anzeige aktualisieren" reads the stored texts and the absences again and redraws.
    void anzeigeAktualisieren()
    {
        AuflistungsProgramm t;
        Oeffnen(t);
        QVERIFY(Vorschau().auflistung().Zeilen.isEmpty());
        // Text and absence are written past the window, so it can learn of them only by reading
        // the database again.
        ProfilSchreiben(t.db(), t.programm.log, u"LV 1/1"_s, u"Ärztliche Atteste (#Anz)"_s);
        t.fehlzeit(t.id, Montag, false, {1, true, true, 1});
        Knopf(4)->click();
        QCOMPARE(Vorschau().auflistung().Zeilen.first(), u"Ärztliche Atteste (1)"_s);
        QCOMPARE(Vorschau().texte().first().Texte[0], u"Ärztliche Atteste (#Anz)"_s);
    }

    // Unsaved texts are asked about: Cancel keeps them and the frame (or the window) open,
    // No takes them back.
    void ungespeicherteTexte()
    {
        AuflistungsProgramm t;
        Oeffnen(t);
        Knopf(3)->click();
        // Puts the cursor behind the existing text without selecting it, so that typing appends
        // instead of replacing.
        Text1(0)->end(false);
        QTest::keyClicks(Text1(0), u" neu"_s);
        t.fragen.antworten = {Rueckfragen::Antwort::Abbrechen};
        fenster->close();
        // fenster would be null if closing had destroyed the window; after Cancel it has to live
        // on with the edited text.
        QVERIFY(fenster);
        QCOMPARE(t.fragen.letzterText(), u"Daten wurden verändert. Wollen Sie diese Daten speichern?"_s);
        QCOMPARE(Vorschau().texte().first().Texte[0], u"Attestierte Fehlzeiten neu"_s);

        t.fragen.antworten = {Rueckfragen::Antwort::Nein};
        // The button that opens the frame also closes it, and closing raises the same question
        // about unsaved texts.
        Knopf(3)->click();
        QVERIFY(!kind<QGroupBox>(fenster, u"Frame1"_s)->isVisible());
        QCOMPARE(Vorschau().texte().first().Texte[0], u"Attestierte Fehlzeiten"_s);
        // Answering No must restore the text in memory and leave the stored one as it was.
        QCOMPARE(ProfilLesen(t.db(), u"LV 1/1"_s), u"Attestierte Fehlzeiten"_s);

        t.fragen.meldungen.clear();
        Knopf(3)->click();
        kind<QToolButton>(fenster, u"UpDown2(0)"_s)->click();
        QCOMPARE(t.fragen.letzterText(), u"Funktion noch nicht eingebaut."_s);
    }
};
PULTINO_TEST(FrmFehlzeitenauflistungTest)

#include "tst_fehlzeitenauflistung.moc"
