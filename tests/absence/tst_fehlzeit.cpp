/*
 * Tests the record of a student's absence on one day, from the plain functions up to the dialog.
 * FehlzeitTest feeds tables of values to the check and the symbol code and inspects drawn pixels;
 * FrmFehlZeitTest works the controls of frmFehlZeit and compares the rows of t_Gefehlt, the
 * messages and the log. Each dialog test builds its own FehlzeitProgramm, whose programm.werte
 * must be set before the dialog is constructed, since student, day and preselected reason come
 * from there. In the indexed controls 0 stands for the late part (Anf) and 1 for the early one
 * (End), apart from the texts and unit buttons.
 */
#include "bedienung.h"
#include "dialogs/frmfehlzeit.h"
#include "dialogs/twips_gui.h"
#include "domain/fehlzeit.h"
#include "domain/programm.h"
#include "mainwindow/rueckgaengig.h"
#include "store/sql.h"
#include "store/tabellen.h"
#include "testprogramm.h"
#include "testregistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(FehlzeitAnzeige::Teil)

namespace {

const QDate Tag(2026, 12, 10);
const QString Maximal = u"Die maximale Stundenanzahl ist auf 8 begrenzt"_s;
const QString Negativ = u"Negative Verpätungen sind nicht möglich!"_s;

// A program with encoded data and the student Anna Meier.
struct FehlzeitProgramm : TestProgramm
{
    int schueler = 0;

    // The insert relies on the database that einrichten() sets up. The names go in through
    // FeldKodieren because the dialog shows them decoded, as neuerTag checks. Tag as FehlzeitDatum
    // makes the dialog start on a fixed day, and FehlGrundVorwahl 0 means no preselected reason.
    FehlzeitProgramm()
    {
        einrichten();
        schueler = 7;
        db().execute(u"INSERT INTO t_Schüler (ID, Name, Vorname, MW) VALUES (?, ?, ?, 'w')"_s,
                     {schueler, db().FeldKodieren(u"Meier"_s), db().FeldKodieren(u"Anna"_s)});
        programm.werte.AktuellerSchuelerID = schueler;
        programm.werte.FehlzeitDatum = Tag;
        programm.werte.FehlGrundVorwahl = 0;
    }

    // A day without a record gives a result that is at eof() from the start; tagWaehlen uses this
    // to show that nothing was written for today.
    Datensatz zeile(const QDate& tag = Tag)
    {
        return db().oeffnen(SqlWhere(Tabelle::Gefehlt) + u"SchülerID = ? AND Datum = ?"_s, {schueler, tag});
    }
    int zeilen() { return db().wert(u"SELECT COUNT(*) FROM t_Gefehlt"_s).toInt(); }
};

// Index 0 is the surname, 1 the first name, 2 and 3 are the remarks, and 4 and 5 show the letter
// of the late and the early reason.
QLineEdit* text1(QWidget* dlg, int i)
{
    return kind<QLineEdit>(dlg, u"Text1(%1)"_s.arg(i));
}
QLineEdit* minuten(QWidget* dlg, int i)
{
    return kind<QLineEdit>(dlg, u"txtMinuten(%1)"_s.arg(i));
}
// The four unit buttons are mirrored: 0 is minutes and 1 hours for the late part, but 2 is hours
// and 3 minutes for the early part. A new dialog has 0 and 3 chosen.
QRadioButton* option(QWidget* dlg, int i)
{
    return kind<QRadioButton>(dlg, u"Option1(%1)"_s.arg(i));
}
QCheckBox* check1(QWidget* dlg, int i)
{
    return kind<QCheckBox>(dlg, u"Check1(%1)"_s.arg(i));
}
QDateEdit* dtPicker2(QWidget* dlg, int i)
{
    return kind<QDateEdit>(dlg, u"DTPicker2(%1)"_s.arg(i));
}
QComboBox* combo(QWidget* dlg, int i)
{
    return kind<QComboBox>(dlg, u"Combo1(%1)"_s.arg(i));
}

// Types as the user does, so validators and signals see real key presses.
void eingeben(QLineEdit* feld, const QString& text)
{
    // Backspace clears the selected old text first, so the validator judges the new text as it
    // grows from empty. A refused key is dropped and the keys after it still count.
    feld->selectAll();
    QTest::keyClick(feld, Qt::Key_Backspace);
    QTest::keyClicks(feld, text);
}

void grundWaehlen(QComboBox* liste, const QString& name)
{
    // findText gives -1 for a missing name, and setCurrentIndex(-1) would silently clear the
    // choice; qFatal ends the run at the real cause instead.
    const int index = liste->findText(name);
    if (index < 0)
        qFatal("reason %s missing", qPrintable(name));
    liste->setCurrentIndex(index);
}

// Writes the strokes as one string in their list order, so that a table row can state them and a
// failure shows them all: a line from (50, 3) to (50, 94) becomes "50,3-50,94".
QString linienText(const QList<QLineF>& linien)
{
    QStringList texte;
    for (const QLineF& l : linien)
        texte.append(u"%1,%2-%3,%4"_s.arg(l.x1()).arg(l.y1()).arg(l.x2()).arg(l.y2()));
    return texte.join(u' ');
}

// Writes each text as text@x,y,width,height, so K in the upper left quarter of a square of side
// 100 becomes "K@0,0,50,50". The order of the list counts in the comparison.
QString texteText(const QList<FehlzeitSymbolInhalt::Text>& texte)
{
    QStringList liste;
    for (const FehlzeitSymbolInhalt::Text& t : texte)
        liste.append(u"%1@%2,%3,%4,%5"_s.arg(t.text)
                         .arg(t.feld.x())
                         .arg(t.feld.y())
                         .arg(t.feld.width())
                         .arg(t.feld.height()));
    return liste.join(u' ');
}

// Needed because a braced list cannot stand after the << of a data row; the arguments are the
// amount as typed, hours instead of minutes, excused, and the letter of the reason.
FehlzeitAnzeige::Teil teil(const QString& anzahl, bool stunden, bool entschuldigt, const QString& kz)
{
    return {anzahl, stunden, entschuldigt, kz};
}

// A record with a value in every field, different from what the tests type.
Fehlzeit volleFehlzeit(int schueler)
{
    // Anf is 2 hours, excused on 11 December with reason 1; End is 30 minutes, not excused, with
    // reason 5. End has the day itself as its excuse date, the value a save from the dialog also
    // gives an unexcused part.
    Fehlzeit f;
    f.SchuelerID = schueler;
    f.Datum = Tag;
    f.Gefehlt = false;
    f.Anf = {2, true, true, QDate(2026, 12, 11), u"Bus verpasst"_s, 1};
    f.End = {30, false, false, Tag, u"Arzttermin"_s, 5};
    return f;
}

// A failing QCOMPARE leaves this function but not the test that called it: the test is marked as
// failed and goes on with its next statement.
void vergleichen(const FehlzeitTeil& ist, const FehlzeitTeil& soll)
{
    QCOMPARE(ist.Anzahl, soll.Anzahl);
    QCOMPARE(ist.Std, soll.Std);
    QCOMPARE(ist.Entschuldigt, soll.Entschuldigt);
    QCOMPARE(ist.DatumEntschuldigtAm, soll.DatumEntschuldigtAm);
    QCOMPARE(ist.Text, soll.Text);
    QCOMPARE(ist.FehlGrundID, soll.FehlGrundID);
}

// The limits leave room for smoothed strokes but rule out the white ground, where red and green
// are 255, and the red first fill, where blue is 0.
bool blau(const QImage& bild, int x, int y)
{
    const QColor c = bild.pixelColor(x, y);
    return c.blue() > 200 && c.red() < 120 && c.green() < 120;
}

// Milder than blau(), so that the pale edges of thin letters count: (180, 180, 255) has 75 more
// blue than red and counts, white with a difference of 0 does not. The bounds of QRect are
// inclusive, so QRect(10, 10, 30, 30) covers 10 to 39.
int blauePunkte(const QImage& bild, const QRect& feld)
{
    int anzahl = 0;
    for (int y = feld.top(); y <= feld.bottom(); ++y)
        for (int x = feld.left(); x <= feld.right(); ++x)
            anzahl += bild.pixelColor(x, y).blue() > bild.pixelColor(x, y).red() + 60 ? 1 : 0;
    return anzahl;
}

} // namespace

// The logic without the dialog: reasons, checks and the symbol code.
class FehlzeitTest : public QObject
{
    Q_OBJECT
private slots:
    // einrichten() alone has to supply these six reasons. The dialog tests rely on their IDs: 1
    // for Attest, 2 for Betrieb, 4 for unentschuldigt as the fallback and 5 for Verspätung.
    void gruende()
    {
        TestProgramm t;
        t.einrichten();
        const QList<FehlGrund> gruende = FehlGruendeLaden(t.db());
        QStringList namen;
        QString codes;
        for (const FehlGrund& g : gruende) {
            namen.append(g.Name);
            codes += g.KZ;
        }
        QCOMPARE(namen, QStringList({u"Attest"_s, u"Betrieb"_s, u"entschuldigt"_s, u"unentschuldigt"_s,
                                     u"Verspätung"_s, u"Krankmeldung"_s}));
        QCOMPARE(codes, u"ABEUVK"_s);
        QCOMPARE(gruende.at(3).ID, 4);
        QCOMPARE(gruende.at(0).Entschuldigt, 1);
        QCOMPARE(gruende.at(3).Entschuldigt, 0);
        QVERIFY(!gruende.at(5).Bemerkung.isEmpty());
    }

    void pruefen_data()
    {
        QTest::addColumn<QString>("anf");
        QTest::addColumn<bool>("anfStd");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("endStd");
        QTest::addColumn<QString>("meldung");
        // An empty message means the input is accepted. The limit concerns hours alone: 9 passes
        // as minutes and fails as hours, while 8 hours still pass.
        QTest::newRow("leer") << "" << false << "" << false << "";
        QTest::newRow("9 Minuten") << "9" << false << "" << false << "";
        QTest::newRow("8 Stunden") << "8" << true << "8" << true << "";
        QTest::newRow("9 Stunden spät") << "9" << true << "" << false << Maximal;
        QTest::newRow("9 Stunden früh") << "" << false << "9" << true << Maximal;
        QTest::newRow("999 Minuten") << "999" << false << "999" << false << "";
        QTest::newRow("negativ spät") << "-1" << false << "" << false << Negativ;
        // Both amounts are checked for a minus sign before either is checked for too many hours:
        // the 9 alone would give Maximal, yet the -5 of the other part decides.
        QTest::newRow("negativ früh vor zu vielen Stunden") << "9" << true << "-5" << true << Negativ;
    }
    void pruefen()
    {
        QFETCH(QString, anf);
        QFETCH(bool, anfStd);
        QFETCH(QString, end);
        QFETCH(bool, endStd);
        QFETCH(QString, meldung);
        QCOMPARE(FehlzeitPruefen(anf, anfStd, end, endStd), meldung);
    }

    // In a square of side 100: m = 3, the stroke from 3 to 94, quarters of 50, bands of 25.
    void symbol_data()
    {
        QTest::addColumn<bool>("komplett");
        QTest::addColumn<FehlzeitAnzeige::Teil>("anf");
        QTest::addColumn<FehlzeitAnzeige::Teil>("end");
        QTest::addColumn<QString>("linien");
        QTest::addColumn<QString>("texte");
        // The letter U is set although nothing is excused, so the rows also show that an unexcused
        // part keeps its letter out of the symbol.
        const FehlzeitAnzeige::Teil nichts = teil(u""_s, false, false, u"U"_s);
        // The vertical stroke runs from m = 3 to 100 - 2 * 3 = 94 and stands alone for a whole day
        // missed. Once a part has an amount, the horizontal one joins it; the upper half then
        // belongs to the late part and the lower half to the early one.
        const QString strich = u"50,3-50,94"_s;
        const QString kreuz = u"50,3-50,94 3,50-94,50"_s;
        QTest::newRow("nichts") << false << nichts << nichts << ""
                                << "";
        QTest::newRow("ganzer Tag") << true << nichts << nichts << strich << "";
        QTest::newRow("ganzer Tag entschuldigt")
            << true << teil(u""_s, false, true, u"A"_s) << nichts << strich << "A@0,0,50,50";
        QTest::newRow("20 Minuten entschuldigt K") << false << teil(u"20"_s, false, true, u"K"_s) << nichts
                                                   << kreuz << "K@0,0,50,50 20@50,0,50,25 min@50,25,50,25";
        QTest::newRow("2 Stunden unentschuldigt")
            << false << teil(u"2"_s, true, false, u"U"_s) << nichts << kreuz << "2@50,0,50,25 h@50,25,50,25";
        // Blanks around the amount are cut off and the letter is the first character left after
        // trimming, in its own case: " 45 " becomes 45 and " bx" becomes b.
        QTest::newRow("früh gegangen, entschuldigt")
            << false << nichts << teil(u" 45 "_s, false, true, u" bx"_s) << kreuz
            << "b@0,50,50,50 45@50,50,50,25 min@50,75,50,25";
        QTest::newRow("beides") << false << teil(u"3"_s, true, true, u"A"_s)
                                << teil(u"10"_s, false, false, u"V"_s) << kreuz
                                << "A@0,0,50,50 3@50,0,50,25 h@50,25,50,25 10@50,50,50,25 min@50,75,50,25";
        QTest::newRow("entschuldigt ohne Kennzeichen") << false << teil(u"5"_s, false, true, u"  "_s)
                                                       << nichts << kreuz << "5@50,0,50,25 min@50,25,50,25";
        // An amount of 0 counts as no amount, so even the excuse draws neither strokes nor its
        // letter A.
        QTest::newRow("0 ist keine Zeit") << false << teil(u"0"_s, true, true, u"A"_s) << nichts << ""
                                          << "";
    }
    void symbol()
    {
        QFETCH(bool, komplett);
        QFETCH(FehlzeitAnzeige::Teil, anf);
        QFETCH(FehlzeitAnzeige::Teil, end);
        QFETCH(QString, linien);
        QFETCH(QString, texte);
        const FehlzeitSymbolInhalt inhalt = FehlzeitSymbolBerechnen({komplett, anf, end}, 100);
        QCOMPARE(linienText(inhalt.linien), linien);
        QCOMPARE(texteText(inhalt.texte), texte);
    }

    // The drawn picture: blue strokes where the content says, the letter in its quarter.
    void symbolZeichnen()
    {
        QImage bild(100, 100, QImage::Format_RGB32);
        bild.fill(Qt::red);
        {
            QPainter maler(&bild);
            FehlzeitSymbol(maler, {false, teil(u"20"_s, false, true, u"K"_s), {}}, 100);
        }
        QVERIFY(blau(bild, 50, 10));
        QVERIFY(blau(bild, 50, 90));
        QVERIFY(blau(bild, 10, 50));
        QVERIFY(blau(bild, 90, 50));
        QCOMPARE(bild.pixelColor(0, 0), QColor(Qt::white));     // cleared
        QCOMPARE(bild.pixelColor(50, 97), QColor(Qt::white));   // the stroke ends at S - 2m
        QVERIFY(blauePunkte(bild, QRect(10, 10, 30, 30)) > 20); // K
        QVERIFY(blauePunkte(bild, QRect(55, 3, 40, 20)) > 10);  // 20
        QVERIFY(blauePunkte(bild, QRect(55, 28, 40, 20)) > 10); // min
        QCOMPARE(blauePunkte(bild, QRect(5, 55, 40, 40)), 0);   // nothing left early
        QCOMPARE(blauePunkte(bild, QRect(55, 55, 40, 40)), 0);

        // The second fill makes sure that nothing of the first picture can help: a whole day
        // without an excuse has the vertical stroke alone.
        bild.fill(Qt::red);
        {
            QPainter maler(&bild);
            FehlzeitSymbol(maler, {true, {}, {}}, 100);
        }
        QVERIFY(blau(bild, 50, 50));
        QVERIFY(!blau(bild, 20, 50));
        QCOMPARE(blauePunkte(bild, QRect(0, 0, 45, 100)), 0);
    }
};
PULTINO_TEST(FehlzeitTest)

// The dialog driven by its controls, with the records it writes.
class FrmFehlZeitTest : public QObject
{
    Q_OBJECT
private slots:
    // Constructing the dialog for a day without a record shows the defaults and writes nothing, as
    // the row count at the end confirms.
    void neuerTag()
    {
        FehlzeitProgramm t;
        frmFehlZeit dlg(t.programm);
        QCOMPARE(text1(&dlg, 0)->text(), u"Meier"_s);
        QCOMPARE(text1(&dlg, 1)->text(), u"Anna"_s);
        auto* tag = kind<QDateEdit>(&dlg, u"DTPicker1"_s);
        QCOMPARE(tag->date(), Tag);
        // A given day is fixed; the picker is open for a choice when FehlzeitDatum is null, see
        // tagWaehlen.
        QVERIFY(!tag->isEnabled());
        QCOMPARE(tag->displayFormat(), u"dd.MM.yyyy"_s);
        QVERIFY(tag->calendarPopup());
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(combo(&dlg, i)->count(), 6);
            QCOMPARE(combo(&dlg, i)->currentText(), u"unentschuldigt"_s);
            QCOMPARE(text1(&dlg, 4 + i)->text(), u"U"_s);
            QCOMPARE(text1(&dlg, 4 + i)->toolTip(), u"Für die Fehlzeit liegt keine Entschuldigung vor."_s);
            QVERIFY(minuten(&dlg, i)->text().isEmpty());
            QVERIFY(!check1(&dlg, i)->isChecked());
            QVERIFY(!dtPicker2(&dlg, i)->isEnabled());
            // The locked excuse pickers show the date of the program's clock and not the day of
            // absence.
            QCOMPARE(dtPicker2(&dlg, i)->date(), t.uhr.heute());
        }
        QVERIFY(option(&dlg, 0)->isChecked());
        QVERIFY(option(&dlg, 3)->isChecked());
        QVERIFY(!option(&dlg, 1)->isChecked());
        QVERIFY(!option(&dlg, 2)->isChecked());
        QVERIFY(!kind<QCheckBox>(&dlg, u"Check2"_s)->isChecked());
        QVERIFY(kind<QPushButton>(&dlg, u"btnSave"_s)->isEnabled());
        QVERIFY(kind<QPushButton>(&dlg, u"btnSave"_s)->isDefault());
        QVERIFY(!kind<QPushButton>(&dlg, u"btnDelete"_s)->isEnabled());
        QVERIFY(!kind<QPushButton>(&dlg, u"btnSave"_s)->icon().isNull());
        QVERIFY(!kind<QPushButton>(&dlg, u"btnDelete"_s)->icon().isNull());
        QCOMPARE(kind<QWidget>(&dlg, u"Picture1"_s)->size(), TwipsGroesse(1000, 1000, &dlg));
        QCOMPARE(t.zeilen(), 0);
    }

    // Saving at once writes a row of zeros; the excuse dates are the day itself.
    void sofortSpeichern()
    {
        FehlzeitProgramm t;
        frmFehlZeit dlg(t.programm);
        QTest::mouseClick(kind<QPushButton>(&dlg, u"btnSave"_s), Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(dlg.datenGeaendert());
        QCOMPARE(t.zeilen(), 1);
        const Datensatz z = t.zeile();
        QVERIFY(!z.eof());
        QCOMPARE(z.wert(u"ID"_s).toInt(), 1);
        QCOMPARE(z.wert(u"Gefehlt"_s).toInt(), 0);
        for (const QString& teil : {u"Anf"_s, u"End"_s}) {
            QCOMPARE(z.wert(teil + u"Anzahl"_s).toDouble(), 0.0);
            QCOMPARE(z.wert(teil + u"Std"_s).toInt(), 0);
            QCOMPARE(z.wert(teil + u"Entschuldigt"_s).toInt(), 0);
            // The stored date is the day of absence, although the locked picker shows the clock's
            // date.
            QCOMPARE(z.wert(teil + u"DatumEntschuldigtAm"_s).toDateTime(), QDateTime(Tag, QTime(0, 0)));
            QCOMPARE(z.wert(teil + u"FehlGrundID"_s).toInt(), 4);
            QCOMPARE(z.wert(teil + u"Text"_s).toString(), QString());
        }
        // The first number is the kind of log entry: 1 here for a new record, 2 in wiederOeffnen
        // for a change and 3 in loeschen for a deletion.
        QCOMPARE(t.letzterLog(), qMakePair(1, 1));
        QVERIFY(t.fragen.meldungen.isEmpty());
    }

    void vorwahl_data()
    {
        QTest::addColumn<int>("vorwahl");
        QTest::addColumn<QString>("grund");
        // The list has six reasons, so 1 and 6 are its edges; 0, a negative number and 7, one past
        // the end, fall back to unentschuldigt.
        QTest::newRow("keine") << 0 << "unentschuldigt";
        QTest::newRow("negativ") << -1 << "unentschuldigt";
        QTest::newRow("erste") << 1 << "Attest";
        QTest::newRow("Verspätung") << 5 << "Verspätung";
        QTest::newRow("letzte") << 6 << "Krankmeldung";
        QTest::newRow("hinter der Liste") << 7 << "unentschuldigt";
    }
    void vorwahl()
    {
        QFETCH(int, vorwahl);
        QFETCH(QString, grund);
        FehlzeitProgramm t;
        t.programm.werte.FehlGrundVorwahl = vorwahl;
        frmFehlZeit dlg(t.programm);
        QCOMPARE(combo(&dlg, 0)->currentText(), grund);
        QCOMPARE(combo(&dlg, 1)->currentText(), grund);
    }

    // Without a given day the dialog starts today; the record is written for the day chosen.
    void tagWaehlen()
    {
        FehlzeitProgramm t;
        t.programm.werte.FehlzeitDatum = QDate();
        frmFehlZeit dlg(t.programm);
        auto* tag = kind<QDateEdit>(&dlg, u"DTPicker1"_s);
        QCOMPARE(tag->date(), t.uhr.heute());
        QVERIFY(tag->isEnabled());
        tag->setDate(QDate(2026, 12, 8));
        eingeben(minuten(&dlg, 0), u"15"_s);
        QTest::mouseClick(kind<QPushButton>(&dlg, u"btnSave"_s), Qt::LeftButton);
        // The day first shown must be left without a record, and the excuse date follows the
        // chosen day as well: 8 December, not the clock's date.
        QVERIFY(t.zeile(t.uhr.heute()).eof());
        const Datensatz z = t.zeile(QDate(2026, 12, 8));
        QVERIFY(!z.eof());
        QCOMPARE(z.wert(u"AnfAnzahl"_s).toDouble(), 15.0);
        QCOMPARE(z.wert(u"AnfDatumEntschuldigtAm"_s).toDateTime().date(), QDate(2026, 12, 8));
    }

    void komplettGefehlt()
    {
        FehlzeitProgramm t;
        frmFehlZeit dlg(t.programm);
        auto* check2 = kind<QCheckBox>(&dlg, u"Check2"_s);
        eingeben(minuten(&dlg, 0), u"20"_s);
        eingeben(minuten(&dlg, 1), u"2"_s);
        option(&dlg, 2)->click();
        check1(&dlg, 1)->click();
        QVERIFY(dtPicker2(&dlg, 1)->isEnabled());
        // Checking the whole day empties and locks the amounts, locks the units and takes back the
        // early excuse with its date picker. The late excuse and reason stay usable, since they
        // serve the whole day from here on.
        check2->click();
        for (int i = 0; i < 2; ++i) {
            QVERIFY(minuten(&dlg, i)->text().isEmpty());
            QVERIFY(!minuten(&dlg, i)->isEnabled());
        }
        for (int i = 0; i < 4; ++i)
            QVERIFY(!option(&dlg, i)->isEnabled());
        QVERIFY(!check1(&dlg, 1)->isChecked());
        QVERIFY(!dtPicker2(&dlg, 1)->isEnabled());
        QCOMPARE(linienText(FehlzeitSymbolBerechnen(dlg.anzeige(), 100).linien), u"50,3-50,94"_s);
        QVERIFY(FehlzeitSymbolBerechnen(dlg.anzeige(), 100).texte.isEmpty());

        // Excusing the day shows the late reason's letter.
        grundWaehlen(combo(&dlg, 0), u"Attest"_s);
        check1(&dlg, 0)->click();
        QCOMPARE(texteText(FehlzeitSymbolBerechnen(dlg.anzeige(), 100).texte), u"A@0,0,50,50"_s);
        const QImage bild = kind<QWidget>(&dlg, u"Picture1"_s)->grab().toImage();
        QVERIFY(blauePunkte(bild, QRect(0, 0, bild.width() / 2 - 3, bild.height() / 2)) > 0);
        QCOMPARE(
            blauePunkte(bild, QRect(0, bild.height() / 2 + 2, bild.width() / 2 - 3, bild.height() / 2 - 4)),
            0);

        check2->click();
        for (int i = 0; i < 2; ++i)
            QVERIFY(minuten(&dlg, i)->isEnabled());
        for (int i = 0; i < 4; ++i)
            QVERIFY(option(&dlg, i)->isEnabled());

        check2->click();
        QTest::mouseClick(kind<QPushButton>(&dlg, u"btnSave"_s), Qt::LeftButton);
        const Datensatz z = t.zeile();
        QCOMPARE(z.wert(u"Gefehlt"_s).toInt(), 1);
        QCOMPARE(z.wert(u"AnfEntschuldigt"_s).toInt(), 1);
        QCOMPARE(z.wert(u"AnfFehlGrundID"_s).toInt(), 1);
        QCOMPARE(z.wert(u"AnfAnzahl"_s).toDouble(), 0.0);
        QCOMPARE(z.wert(u"EndAnzahl"_s).toDouble(), 0.0);
        QCOMPARE(z.wert(u"EndEntschuldigt"_s).toInt(), 0);
    }

    // The preview follows every change: amounts, units, excuses and reasons.
    void vorschauFolgt()
    {
        FehlzeitProgramm t;
        frmFehlZeit dlg(t.programm);
        eingeben(minuten(&dlg, 0), u"20"_s);
        grundWaehlen(combo(&dlg, 0), u"Krankmeldung"_s);
        QCOMPARE(text1(&dlg, 4)->text(), u"K"_s);
        // The letter K stands in its field at once but enters the symbol with the excuse; until
        // then the amount and its unit are alone.
        QCOMPARE(texteText(FehlzeitSymbolBerechnen(dlg.anzeige(), 100).texte),
                 u"20@50,0,50,25 min@50,25,50,25"_s);
        check1(&dlg, 0)->click();
        QVERIFY(dtPicker2(&dlg, 0)->isEnabled());
        QCOMPARE(texteText(FehlzeitSymbolBerechnen(dlg.anzeige(), 100).texte),
                 u"K@0,0,50,50 20@50,0,50,25 min@50,25,50,25"_s);
        option(&dlg, 1)->click();
        QCOMPARE(FehlzeitSymbolBerechnen(dlg.anzeige(), 100).texte.last().text, u"h"_s);

        // What the preview draws is what the dialog shows.
        auto* vorschau = kind<QWidget>(&dlg, u"Picture1"_s);
        QPixmap bild(vorschau->size());
        {
            QPainter maler(&bild);
            FehlzeitSymbol(maler, dlg.anzeige(), bild.width());
        }
        const QImage soll = bild.toImage().convertToFormat(QImage::Format_RGB32);
        const QImage ist = vorschau->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Two pixels on each side are left out, so whatever the widget has at its edge does not
        // decide the comparison.
        QCOMPARE(ist.copy(2, 2, ist.width() - 4, ist.height() - 4),
                 soll.copy(2, 2, soll.width() - 4, soll.height() - 4));
    }

    void eingabeFilter()
    {
        FehlzeitProgramm t;
        frmFehlZeit dlg(t.programm);
        // The minus sign and the a are refused key by key, 1, 2 and 3 are taken, and 4 and 5 no
        // longer fit the three digits: "123" is left.
        eingeben(minuten(&dlg, 0), u"-1a2345"_s);
        QCOMPARE(minuten(&dlg, 0)->text(), u"123"_s);
        // Remarks take every character.
        eingeben(text1(&dlg, 3), u"O'Brien's Bus"_s);
        QCOMPARE(text1(&dlg, 3)->text(), u"O'Brien's Bus"_s);
        Tippen(text1(&dlg, 2), u"Arzt 'heute' in Łódź"_s);
        QCOMPARE(text1(&dlg, 2)->text(), u"Arzt 'heute' in Łódź"_s);
        QVERIFY(text1(&dlg, 0)->isReadOnly());
        QVERIFY(text1(&dlg, 4)->isReadOnly());
        QCOMPARE(text1(&dlg, 3)->maxLength(), 255);
    }

    void grenzen_data()
    {
        QTest::addColumn<int>("teil");
        QTest::addColumn<QString>("anzahl");
        QTest::addColumn<bool>("stunden");
        QTest::addColumn<bool>("gespeichert");
        QTest::newRow("9 Stunden spät") << 0 << "9" << true << false;
        QTest::newRow("9 Stunden früh") << 1 << "9" << true << false;
        QTest::newRow("8 Stunden") << 0 << "8" << true << true;
        QTest::newRow("9 Minuten") << 0 << "9" << false << true;
        QTest::newRow("999 Minuten") << 1 << "999" << false << true;
    }
    void grenzen()
    {
        QFETCH(int, teil);
        QFETCH(QString, anzahl);
        QFETCH(bool, stunden);
        QFETCH(bool, gespeichert);
        FehlzeitProgramm t;
        frmFehlZeit dlg(t.programm);
        // The dialog must be shown, otherwise isVisible() could not tell a refused save, which
        // keeps it open, from one that closed it.
        dlg.show();
        eingeben(minuten(&dlg, teil), anzahl);
        // Minutes are the default on both sides, so hours alone need a click, on button 1 or 2 by
        // the mirrored order.
        if (stunden)
            option(&dlg, teil == 0 ? 1 : 2)->click();
        QTest::mouseClick(kind<QPushButton>(&dlg, u"btnSave"_s), Qt::LeftButton);
        QCOMPARE(t.zeilen(), gespeichert ? 1 : 0);
        QCOMPARE(dlg.isVisible(), !gespeichert);
        if (gespeichert) {
            QVERIFY(t.fragen.meldungen.isEmpty());
            return;
        }
        QCOMPARE(t.fragen.meldungen.size(), 1);
        QCOMPARE(t.fragen.letzterText(), Maximal);
        QCOMPARE(t.fragen.meldungen.last().knoepfe, Rueckfragen::Knoepfe::OK);
        QCOMPARE(t.letzterLog(), qMakePair(-1, -1));
    }

    // A negative amount cannot be typed; a pasted or stored one is refused all the same.
    void negativ()
    {
        FehlzeitProgramm t;
        frmFehlZeit dlg(t.programm);
        dlg.show();
        // setText() does not ask the validator, so the -5 gets into the field and the check at
        // saving has to catch it.
        minuten(&dlg, 1)->setText(u"-5"_s);
        QTest::mouseClick(kind<QPushButton>(&dlg, u"btnSave"_s), Qt::LeftButton);
        QCOMPARE(t.fragen.letzterText(), Negativ);
        QCOMPARE(t.zeilen(), 0);
        QVERIFY(dlg.isVisible());
    }

    void wiederOeffnen()
    {
        FehlzeitProgramm t;
        {
            frmFehlZeit dlg(t.programm);
            eingeben(minuten(&dlg, 0), u"2"_s);
            option(&dlg, 1)->click();
            check1(&dlg, 0)->click();
            dtPicker2(&dlg, 0)->setDate(QDate(2026, 12, 11));
            grundWaehlen(combo(&dlg, 0), u"Attest"_s);
            eingeben(text1(&dlg, 3), u"Bus verpasst"_s);
            eingeben(minuten(&dlg, 1), u"30"_s);
            grundWaehlen(combo(&dlg, 1), u"Verspätung"_s);
            eingeben(text1(&dlg, 2), u"Arzttermin"_s);
            QTest::mouseClick(kind<QPushButton>(&dlg, u"btnSave"_s), Qt::LeftButton);
        }
        // A stored excuse date of a part that is not excused is not shown.
        t.db().execute(u"UPDATE t_Gefehlt SET EndDatumEntschuldigtAm = ?"_s, {QDate(2026, 12, 1)});

        frmFehlZeit dlg(t.programm);
        QCOMPARE(minuten(&dlg, 0)->text(), u"2"_s);
        QVERIFY(option(&dlg, 1)->isChecked());
        QVERIFY(check1(&dlg, 0)->isChecked());
        QVERIFY(dtPicker2(&dlg, 0)->isEnabled());
        QCOMPARE(dtPicker2(&dlg, 0)->date(), QDate(2026, 12, 11));
        QCOMPARE(combo(&dlg, 0)->currentText(), u"Attest"_s);
        QCOMPARE(text1(&dlg, 4)->text(), u"A"_s);
        QCOMPARE(text1(&dlg, 3)->text(), u"Bus verpasst"_s);
        QCOMPARE(minuten(&dlg, 1)->text(), u"30"_s);
        QVERIFY(option(&dlg, 3)->isChecked());
        QVERIFY(!check1(&dlg, 1)->isChecked());
        QVERIFY(!dtPicker2(&dlg, 1)->isEnabled());
        // Today's date shows that the stored 1 December was passed over because the early part is
        // not excused.
        QCOMPARE(dtPicker2(&dlg, 1)->date(), t.uhr.heute());
        QCOMPARE(combo(&dlg, 1)->currentText(), u"Verspätung"_s);
        QCOMPARE(text1(&dlg, 5)->text(), u"V"_s);
        QCOMPARE(text1(&dlg, 2)->text(), u"Arzttermin"_s);
        QVERIFY(!kind<QCheckBox>(&dlg, u"Check2"_s)->isChecked());
        QVERIFY(kind<QPushButton>(&dlg, u"btnDelete"_s)->isEnabled());
        QCOMPARE(texteText(FehlzeitSymbolBerechnen(dlg.anzeige(), 100).texte),
                 u"A@0,0,50,50 2@50,0,50,25 h@50,25,50,25 30@50,50,50,25 min@50,75,50,25"_s);

        // Saving again changes the one record.
        QTest::mouseClick(kind<QPushButton>(&dlg, u"btnSave"_s), Qt::LeftButton);
        QCOMPARE(t.zeilen(), 1);
        QCOMPARE(t.letzterLog(), qMakePair(2, 1));
    }

    // A stored reason that no longer exists keeps the preselection; a missing student shows no names.
    void unbekannteWerte()
    {
        FehlzeitProgramm t;
        // Student 99 is not in t_Schüler and reason 42 not in the list; FehlzeitSpeichern stores
        // both all the same.
        Fehlzeit f = volleFehlzeit(99);
        f.Anf.FehlGrundID = 42;
        FehlzeitSpeichern(t.programm, f);
        t.programm.werte.AktuellerSchuelerID = 99;
        frmFehlZeit dlg(t.programm);
        QVERIFY(text1(&dlg, 0)->text().isEmpty());
        QVERIFY(text1(&dlg, 1)->text().isEmpty());
        QCOMPARE(combo(&dlg, 0)->currentText(), u"unentschuldigt"_s);
        QCOMPARE(combo(&dlg, 1)->currentText(), u"Verspätung"_s);
        QTest::mouseClick(kind<QPushButton>(&dlg, u"btnSave"_s), Qt::LeftButton);
        // Saving writes what the combo box shows, so the unknown 42 is replaced by 4.
        QCOMPARE(FehlzeitLesen(t.db(), 99, Tag)->Anf.FehlGrundID, 4);
    }

    void rueckgaengig()
    {
        FehlzeitProgramm t;
        // This save is logged as well, which is why the test can undo twice: first the change by
        // the dialog, then the creation of the record.
        const Fehlzeit vorher = volleFehlzeit(t.schueler);
        FehlzeitSpeichern(t.programm, vorher);
        {
            frmFehlZeit dlg(t.programm);
            // The whole-day box empties both amounts; the clicks and texts that follow change
            // other fields too, so the undo has more than one column to restore.
            kind<QCheckBox>(&dlg, u"Check2"_s)->click();
            check1(&dlg, 0)->click();
            check1(&dlg, 1)->click();
            dtPicker2(&dlg, 1)->setDate(QDate(2026, 12, 12));
            grundWaehlen(combo(&dlg, 0), u"Krankmeldung"_s);
            grundWaehlen(combo(&dlg, 1), u"Betrieb"_s);
            eingeben(text1(&dlg, 3), u"krank"_s);
            eingeben(text1(&dlg, 2), u"anders"_s);
            QTest::mouseClick(kind<QPushButton>(&dlg, u"btnSave"_s), Qt::LeftButton);
        }
        const Fehlzeit nachher = *FehlzeitLesen(t.db(), t.schueler, Tag);
        QVERIFY(nachher.Gefehlt);
        QCOMPARE(nachher.Anf.Anzahl, 0.0);
        QCOMPARE(nachher.End.FehlGrundID, 2);
        QCOMPARE(UndoBeschriftung(t.programm.log.undoStand()), u"Rückgängig: Gefehlt Änderung"_s);

        RueckgaengigMitMeldungen(t.programm.log, t.programm.fragen);
        QVERIFY(t.fragen.meldungen.isEmpty());
        const Fehlzeit zurueck = *FehlzeitLesen(t.db(), t.schueler, Tag);
        QCOMPARE(zurueck.Gefehlt, vorher.Gefehlt);
        vergleichen(zurueck.Anf, vorher.Anf);
        vergleichen(zurueck.End, vorher.End);
        QCOMPARE(t.zeilen(), 1);

        // The next undo takes back the new record.
        RueckgaengigMitMeldungen(t.programm.log, t.programm.fragen);
        QCOMPARE(t.zeilen(), 0);
    }

    void loeschen()
    {
        FehlzeitProgramm t;
        FehlzeitSpeichern(t.programm, volleFehlzeit(t.schueler));
        frmFehlZeit dlg(t.programm);
        dlg.show();
        auto* loeschen = kind<QPushButton>(&dlg, u"btnDelete"_s);
        QVERIFY(loeschen->isEnabled());
        QTest::mouseClick(loeschen, Qt::LeftButton);
        QCOMPARE(t.zeilen(), 0);
        QCOMPARE(t.letzterLog(), qMakePair(3, 1));
        // Unlike a save, deleting leaves the dialog open, back in the state of a day without a
        // record and with the change reported by datenGeaendert().
        QVERIFY(dlg.isVisible());
        QVERIFY(dlg.datenGeaendert());
        QVERIFY(!loeschen->isEnabled());
        for (int i = 0; i < 2; ++i) {
            QVERIFY(minuten(&dlg, i)->text().isEmpty());
            QVERIFY(!check1(&dlg, i)->isChecked());
            QCOMPARE(combo(&dlg, i)->currentText(), u"unentschuldigt"_s);
        }
        QVERIFY(text1(&dlg, 3)->text().isEmpty());
        QVERIFY(option(&dlg, 0)->isChecked());
        QVERIFY(FehlzeitSymbolBerechnen(dlg.anzeige(), 100).linien.isEmpty());

        // The undo has to bring back the deleted row with the old values of both parts, not just
        // an empty record for the day.
        RueckgaengigMitMeldungen(t.programm.log, t.programm.fragen);
        const Fehlzeit wieder = *FehlzeitLesen(t.db(), t.schueler, Tag);
        vergleichen(wieder.Anf, volleFehlzeit(t.schueler).Anf);
        vergleichen(wieder.End, volleFehlzeit(t.schueler).End);
    }

    // The delete button follows the day: a day with a record can be deleted.
    void loeschenNachTag()
    {
        FehlzeitProgramm t;
        FehlzeitSpeichern(t.programm, volleFehlzeit(t.schueler));
        t.programm.werte.FehlzeitDatum = QDate();
        frmFehlZeit dlg(t.programm);
        auto* loeschen = kind<QPushButton>(&dlg, u"btnDelete"_s);
        // The dialog starts on the clock's date, which has no record; the test relies on that date
        // being different from Tag.
        QVERIFY(!loeschen->isEnabled());
        kind<QDateEdit>(&dlg, u"DTPicker1"_s)->setDate(Tag);
        QVERIFY(loeschen->isEnabled());
    }

    void datenbankFehler()
    {
        FehlzeitProgramm t;
        frmFehlZeit dlg(t.programm);
        dlg.show();
        // Dropping the table after the dialog is built makes the save itself fail: one error
        // message, the dialog stays open and datenGeaendert() stays false.
        t.db().execute(u"DROP TABLE t_Gefehlt"_s);
        QTest::mouseClick(kind<QPushButton>(&dlg, u"btnSave"_s), Qt::LeftButton);
        QCOMPARE(t.fragen.meldungen.size(), 1);
        QCOMPARE(t.fragen.meldungen.last().titel, u"Speichern"_s);
        QCOMPARE(t.fragen.meldungen.last().symbol, Rueckfragen::Symbol::Fehler);
        QVERIFY(dlg.isVisible());
        QVERIFY(!dlg.datenGeaendert());
    }

    void hilfe()
    {
        FehlzeitProgramm t;
        frmFehlZeit dlg(t.programm);
        dlg.show();
        dlg.activateWindow();
        // The window system activates a window with a delay, so the test waits before it sends F1.
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        QTest::keyClick(&dlg, Qt::Key_F1);
        QCOMPARE(t.welt.hilfen.size(), 1);
        QCOMPARE(t.welt.hilfen.first().second, u"Fehlzeiteneingabe"_s);
    }

    // The entry the class register and the main window call: modal, with the day and preselection.
    void bearbeiten()
    {
        FehlzeitProgramm t;
        bool gefunden = false;
        // FehlzeitBearbeiten does not return until its modal dialog is closed, so the timer is set
        // first; it fires in the dialog's own event loop and works the dialog from inside. If no
        // such dialog is active, gefunden stays false and the test fails.
        QTimer::singleShot(0, this, [&] {
            auto* dlg = qobject_cast<frmFehlZeit*>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            gefunden = true;
            QCOMPARE(combo(dlg, 0)->currentText(), u"Betrieb"_s);
            eingeben(minuten(dlg, 0), u"10"_s);
            QTest::mouseClick(kind<QPushButton>(dlg, u"btnSave"_s), Qt::LeftButton);
        });
        // The last argument 2 preselects Betrieb. The result is true because the dialog saved.
        QVERIFY(FehlzeitBearbeiten(t.programm, t.schueler, QDate(2026, 12, 9), nullptr, 2));
        QVERIFY(gefunden);
        QCOMPARE(t.programm.werte.FehlzeitDatum, QDate(2026, 12, 9));
        QCOMPARE(FehlzeitLesen(t.db(), t.schueler, QDate(2026, 12, 9))->Anf.Anzahl, 10.0);

        // The second run closes the dialog without a change, so the result has to be false, even
        // though the day has a record by now.
        QTimer::singleShot(0, this, [] {
            if (QWidget* dlg = QApplication::activeModalWidget())
                kind<QPushButton>(dlg, u"btnSchliessen"_s)->click();
        });
        QVERIFY(!FehlzeitBearbeiten(t.programm, t.schueler, QDate(2026, 12, 9), nullptr));
    }
};
PULTINO_TEST(FrmFehlZeitTest)

#include "tst_fehlzeit.moc"
