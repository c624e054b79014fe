/*
 * Exercises the login of a program that lives on a stick by typing and clicking in its real
 * dialogs, then checks controls, recorded messages, the database file and the key file. Each test
 * builds its own TestProgramm; helpers bring the stick into the wanted state (new, set up, some
 * failures counted, old format, damaged), and the password dialog is built after that, because it
 * shows the state it finds. Windows that block are answered by callbacks registered before the
 * click that opens them. NeuStarten stands between two logins that must not share an open database
 * or a key in memory. A second group of tests shows the dialogs and measures their controls for
 * clipping.
 */
#include "altstick.h"
#include "basis/hersteller.h"
#include "bedienung.h"
#include "dateiinhalt.h"
#include "domain/anmeldung.h"
#include "domain/datensicherung.h"
#include "domain/stick.h"
#include "druckvorschau.h"
#include "settings/datensicherung_gui.h"
#include "settings/frmdatensicherung.h"
#include "settings/frmdelete.h"
#include "settings/frmlizenznehmer.h"
#include "settings/frmpasswort.h"
#include "settings/frmpasswortvergessen.h"
#include "settings/frmwiederherstellungsschluessel.h"
#include "store/datenbank.h"
#include "store/schluesseldatei.h"
#include "store/verschluesselung.h"
#include "store/wiederherstellung.h"
#include "testprogramm.h"
#include "testregistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Twelve characters, so it passes the minimum of 8. It needs its capital letters: several tests
// type Passwort.toLower() as the wrong password that differs in case alone.
const QString Passwort = u"Sommer-Wind7"_s;

// Builds the object name of one control in a numbered group, for example "Text1" and 1 give
// "Text1(1)". The lookups below depend on this exact spelling.
QString feld(const QString& name, int i)
{
    return name + u'(' + QString::number(i) + u')';
}

// The password dialog shown without blocking, driven by its controls' names.
struct Dialog
{
    // show() returns at once, where exec() would block the test until the dialog is closed. The
    // stick must be prepared before this runs, for example by ZaehlerSetzen.
    explicit Dialog(TestProgramm& t) : form(t.programm, nullptr, Schlossaufwand::Minimal()) { form.show(); }

    QLineEdit* text(int i) { return kind<QLineEdit>(&form, feld(u"Text1"_s, i)); }
    QLabel* label1(int i) { return kind<QLabel>(&form, feld(u"Label1"_s, i)); }
    QPushButton* knopf(int i) { return kind<QPushButton>(&form, feld(u"Command1"_s, i)); }
    QLabel* anweisung() { return kind<QLabel>(&form, u"Label2"_s); }
    void tippen(int i, const QString& eingabe) { Tippen(text(i), eingabe); }
    void klicken(int i) { QTest::mouseClick(knopf(i), Qt::LeftButton); }
    // Does not empty the box first, so it is meant for a dialog whose password box is still blank.
    // A failed try closes the dialog, so the next try needs a new Dialog.
    void anmelden(const QString& passwort)
    {
        tippen(0, passwort);
        klicken(frmPasswort::OK);
    }

    frmPasswort form;
};

// The values are assigned by position, so they must follow the member order of Besitzer. The
// school comes fourth here but sits in the last box of the owner form.
Besitzer Lehrer()
{
    return {u"M"_s,     u"Okafor"_s, u"Jonas"_s, u"Berufskolleg Süd"_s, u"Hafenstraße 3"_s,
            u"28195"_s, u"Bremen"_s};
}

// The next start of the program on the same stick.
void NeuStarten(TestProgramm& t)
{
    // The database is closed before its key is taken away. Fresh values also drop the login flag,
    // and an empty message list lets a test count from zero. The program object and its clock stay
    // the same, and what the key file holds, such as the failure counter, carries over as it would
    // on a real stick.
    t.db().DatenbankSchliessen();
    t.db().schluesselSetzen({});
    t.programm.werte = {};
    t.fragen.meldungen.clear();
}

// A set-up stick, closed as after the program's end. Gives the recovery key.
QString Einrichten(TestProgramm& t, const QString& passwort = Passwort)
{
    // Works on the login logic directly, without a dialog, so that tests of later logins do not
    // depend on the set-up windows. The state is determined before the set-up is attempted.
    Anmeldung a(t.programm, Schlossaufwand::Minimal());
    a.AnmeldeZustand();
    // qFatal is used because QVERIFY returns without a value and so cannot stand in a function
    // that gives a QString.
    if (!a.Einrichten(passwort, Lehrer()))
        qFatal("set-up failed");
    // The stick is closed again here, yet the recovery key can still be read in the next line,
    // since the login object lives until the function ends.
    NeuStarten(t);
    return a.neuerWiederherstellungsSchluessel();
}

// Reads the file anew on each call, so a test sees what a dialog really wrote and not a copy held
// in memory.
Schluesseldatei Schluessel(TestProgramm& t)
{
    return Schluesseldatei::lesen(SchluesseldateiPfad(t.programm.Programmordner()));
}

// Changes the counter inside the file that was read and writes the whole back, so the rest of its
// content is kept and the password still fits. The stick must have been set up before, or there is
// no key file to change.
void ZaehlerSetzen(TestProgramm& t, int wert)
{
    Schluesseldatei datei = Schluessel(t);
    datei.fehlversuche = wert;
    datei.schreiben(SchluesseldateiPfad(t.programm.Programmordner()));
}

int Zaehler(TestProgramm& t)
{
    return Schluessel(t).fehlversuche;
}

// Fills every input of the owner form, which is what its save button waits for. It does not press
// a button, so the caller can save or leave.
void LizenzNehmerAusfuellen(frmLizenzNehmer* form, const Besitzer& b)
{
    // "M" picks Option1(0), any other value picks Option1(1).
    QTest::mouseClick(kind<QRadioButton>(form, feld(u"Option1"_s, b.MW == u"M"_s ? 0 : 1)), Qt::LeftButton);
    // The order is that of the boxes Text1(0) to Text1(5), not that of Besitzer: index 2 is the
    // street and index 5 the school.
    const QStringList werte = {b.Name, b.Vorname, b.Strasse, b.PLZ, b.Ort, b.Schule};
    for (int i = 0; i < werte.size(); ++i)
        Tippen(kind<QLineEdit>(form, feld(u"Text1"_s, i)), werte.at(i));
}

// The form must be filled first, because a mouse click on a disabled button has no effect. Whether
// the form then closes is up to the callback it was given.
void Speichern(frmLizenzNehmer* form)
{
    LizenzNehmerAusfuellen(form, Lehrer());
    QTest::mouseClick(kind<QPushButton>(form, u"btnSave"_s), Qt::LeftButton);
}

// Confirms the recovery key window as the owner does; gives the key it showed.
QString SchluesselBestaetigen(frmWiederherstellungsschluessel* form)
{
    // The key is read before the window is confirmed, while the label is sure to be there.
    const QString gezeigt = kind<QLabel>(form, u"lblSchluessel"_s)->text();
    auto* weiter = kind<QPushButton>(form, u"btnWeiter"_s);
    if (weiter->isEnabled())
        qFatal("Weiter must wait for the confirmation");
    form->reject(); // closing without the confirmation keeps the window
    if (!form->isVisible())
        qFatal("the recovery key window closed unconfirmed");
    // The tick is what enables the button, so it has to come before the click; otherwise the click
    // would do nothing and the window would stay open.
    kind<QCheckBox>(form, u"chkNotiert"_s)->setChecked(true);
    QTest::mouseClick(weiter, Qt::LeftButton);
    return gezeigt;
}

// Answers the recovery key window that follows a set-up or conversion; gives the key shown.
std::shared_ptr<QString> SchluesselfensterBeantworten(QObject* kontext)
{
    // The callback runs after this function has returned, so the text must live in shared memory
    // and not in a local variable. It stays empty until the window has been answered; callers read
    // it after the click that leads there has come back.
    auto gezeigt = std::make_shared<QString>();
    Sobald<frmWiederherstellungsschluessel>(kontext, [gezeigt](frmWiederherstellungsschluessel* form) {
        *gezeigt = SchluesselBestaetigen(form);
    });
    return gezeigt;
}

} // namespace

// The slots are independent of each other and may run in any order, since no stick outlives its
// test. The class is declared in a .cpp file with Q_OBJECT, so the .moc include at the end is
// needed for it to link.
class FrmPasswortTest : public QObject
{
    Q_OBJECT
private slots:
    // Pins the captions exactly, including the leading blank in the two labels and the & that
    // makes the shortcut of the last button.
    void steuerelemente()
    {
        TestProgramm t;
        Dialog d(t);
        QCOMPARE(d.form.windowTitle(), u"Passworteingabe"_s);
        QCOMPARE(d.label1(0)->text(), u" Passwort:"_s);
        QCOMPARE(d.label1(1)->text(), u" Wiederholung"_s);
        QCOMPARE(d.knopf(0)->text(), u"OK"_s);
        QCOMPARE(d.knopf(1)->text(), u"Persönliche Identifikation"_s);
        QCOMPARE(d.knopf(2)->text(), u"Ändern"_s);
        QCOMPARE(d.knopf(3)->text(), u"Passwort &vergessen?"_s);
        // As the default button it is the one that Enter triggers.
        QVERIFY(d.knopf(0)->isDefault());
        QVERIFY(!d.form.windowIcon().isNull());
        for (int i = 0; i < 2; ++i)
            QCOMPARE(d.text(i)->echoMode(), QLineEdit::Password);
        // The shaded product title sits above the instruction.
        auto* titel = d.form.findChild<QWidget*>(u"Titel"_s);
        QVERIFY(titel && titel->isVisible());
        // Both rectangles are compared in the coordinates of their parent; the title's last row of
        // pixels may at most touch the top of the instruction.
        QVERIFY(titel->geometry().bottom() <= d.anweisung()->geometry().top());
    }

    // Any character goes into a password, and a long one is not cut.
    void eingabeNimmtJedesZeichen()
    {
        TestProgramm t;
        Dialog d(t);
        // The sample mixes a quote, a pipe and a blank with letters outside Latin-1, so an input
        // filter or a narrow character set would show up as a changed text.
        d.tippen(0, u"ab'c\u03A9d|e ı"_s);
        QCOMPARE(d.text(0)->text(), u"ab'c\u03A9d|e ı"_s);
        d.tippen(1, QString(60, u'x'));
        QCOMPARE(d.text(1)->text().size(), 60);
    }

    // The key goes to the text box and not to the dialog, as it would for a user who is typing.
    // The help request is recorded by the test's outside world, where its kind and keyword can be
    // compared.
    void hilfeMitF1()
    {
        TestProgramm t;
        Dialog d(t);
        QTest::keyClick(d.text(0), Qt::Key_F1);
        QCOMPARE(t.welt.hilfen.size(), 1);
        QCOMPARE(t.welt.hilfen.first().first, Aussenwelt::Hilfe::Stichwort);
        QCOMPARE(t.welt.hilfen.first().second, u"Einleitung"_s);
    }

    void neuerStickZeigt()
    {
        TestProgramm t;
        Dialog d(t);
        // zustand() is a plain int that holds either the number of failed tries, 0 to 3, or one of
        // the special Anmeldestatus values, hence the cast.
        QCOMPARE(d.form.zustand(), int(Anmeldestatus::NeuerStick));
        const QString anweisung = d.anweisung()->text();
        QVERIFY(
            anweisung.startsWith(u"Das persönliche Passwort, das Sie jetzt eingeben, bitte gut merken."_s));
        QVERIFY(anweisung.contains(u"mindestens 8 Zeichen"_s));
        QVERIFY(anweisung.contains(u"Wiederherstellungsschlüssel"_s));
        QVERIFY(
            anweisung.contains(u"Ohne Passwort und Wiederherstellungsschlüssel sind die Daten verloren"_s));
        QVERIFY(d.text(1)->isVisible() && d.label1(1)->isVisible());
        QVERIFY(d.knopf(1)->isVisible());
        // On a new stick the way on leads through the owner data, so this button takes the place
        // of OK, which stays disabled throughout. It becomes usable when both boxes hold the same
        // text.
        QVERIFY(!d.knopf(1)->isEnabled());
        QVERIFY(!d.knopf(2)->isVisible());
        QVERIFY(!d.knopf(3)->isVisible());
        QVERIFY(!d.knopf(0)->isEnabled());

        d.tippen(0, Passwort);
        QVERIFY(!d.knopf(1)->isEnabled());
        d.tippen(1, Passwort.toLower()); // case counts
        QVERIFY(!d.knopf(1)->isEnabled());
        // The box still holds the lower-case text, so it is emptied before the right repeat is
        // typed.
        d.text(1)->clear();
        d.tippen(1, Passwort);
        QVERIFY(d.knopf(1)->isEnabled());
        QVERIFY(!d.knopf(0)->isEnabled());
        // The repeat confirms what is kept: a later change of either box takes it back.
        d.tippen(0, u"x"_s);
        QVERIFY(!d.knopf(1)->isEnabled());
    }

    // State 99 → owner data → the stick is encrypted → the recovery key is shown once; a text
    // stored before reads back the same.
    void ersteEinrichtung()
    {
        TestProgramm t;
        // Written while the database is still plain text. Reading it back at the end shows that
        // the encryption carried existing rows over, umlaut and ß included.
        t.db().execute(u"INSERT INTO t_Klasse (ID, Name) VALUES (3, ?)"_s, {u"BFS 11 Größe"_s});
        Dialog d(t);
        d.tippen(0, Passwort);
        d.tippen(1, Passwort);
        // Both callbacks are registered before the click, because the click returns only when the
        // owner form and the recovery key window have been answered.
        Sobald<frmLizenzNehmer>(this, [](frmLizenzNehmer* form) {
            QVERIFY(!kind<QPushButton>(form, u"btnSave"_s)->isEnabled());
            QVERIFY(kind<QLabel>(form, u"lblFinder"_s)->text().contains(u"unverschlüsselt"_s));
            Speichern(form);
        });
        const std::shared_ptr<QString> gezeigt = SchluesselfensterBeantworten(this);
        d.klicken(frmPasswort::Identifikation);

        QVERIFY(!d.form.isVisible());
        QCOMPARE(d.form.result(), int(QDialog::Accepted));
        QVERIFY(t.programm.werte.Angemeldet);
        QVERIFY(!t.programm.beendet());
        QCOMPARE(t.programm.werte.BesitzerVorname, u"Jonas"_s);
        QVERIFY(t.db().verschluesselt());
        // Looks at the file itself, so the test does not rely on what the open database object
        // says about its encryption.
        QCOMPARE(DateiartVon(t.programm.pfad(Datenbank::DateiName)), Dateiart::Verschluesselt);
        QCOMPARE(t.db().BezeichnungLesen(u"Klasse"_s, 3), u"BFS 11 Größe"_s);
        QCOMPARE(t.db().wert(u"SELECT MW FROM t_Passwort WHERE ID = 0"_s).toString(), u"M"_s);
        // The key shown is the one that opens the stick.
        QCOMPARE(gezeigt->size(), 39);
        QVERIFY(Schluessel(t).mitWiederherstellungOeffnen(*gezeigt).has_value());
        QVERIFY(t.fragen.meldungen.isEmpty());

        // State 0 after a restart means an ordinary login without failures: the stick is no longer
        // taken for a new one.
        NeuStarten(t);
        Dialog naechster(t);
        QCOMPARE(naechster.form.zustand(), 0);
    }

    // The key as a page to keep: the PDF names the owner, the date and the key in its groups.
    void schluesselAlsPdf()
    {
        TestProgramm t;
        // No login has taken place here, so the owner's data that the page prints are put into the
        // program's values by hand.
        t.programm.werte.BesitzerVorname = u"Jonas"_s;
        t.programm.werte.BesitzerName = u"Okafor"_s;
        t.programm.werte.BesitzerSchule = u"Berufskolleg Süd"_s;
        const QString schluessel = WiederherstellungsSchluesselErzeugen();
        frmWiederherstellungsschluessel form(t.programm, schluessel);
        form.show();
        QTemporaryDir ordner;
        // This is the prepared answer to the file dialog. It has no ending on purpose: the page is
        // looked for under the same name with ".pdf", so the form has to add it.
        t.fragen.dateien = {ordner.filePath(u"Schlüssel"_s)};
        QTest::mouseClick(kind<QPushButton>(&form, u"btnPdf"_s), Qt::LeftButton);
        QVERIFY(t.fragen.meldungen.isEmpty());
        const QString text = PdfText(ordner.filePath(u"Schlüssel.pdf"_s), false);
        QVERIFY2(text.contains(u"Wiederherstellungsschlüssel"_s), qPrintable(text));
        QVERIFY(text.contains(WiederherstellungsSchluesselGruppiert(schluessel)));
        QVERIFY(text.contains(u"Jonas Okafor"_s));
        QVERIFY(text.contains(u"Berufskolleg Süd"_s));
        QVERIFY(text.contains(u"Erstellt am 13.12.2026"_s));
        QVERIFY(form.isVisible()); // still waiting for the confirmation
    }

    // Both boxes agree, so the button is enabled; the length is checked on the click. "kurz" has 4
    // characters, the dialog stays open and the file is still plain text.
    void ersteEinrichtungPasswortZuKurz()
    {
        TestProgramm t;
        Dialog d(t);
        d.tippen(0, u"kurz"_s);
        d.tippen(1, u"kurz"_s);
        d.klicken(frmPasswort::Identifikation);
        QVERIFY(d.form.isVisible());
        QCOMPARE(t.fragen.letzterText(), u"Das Passwort muss mindestens 8 Zeichen lang sein."_s);
        QCOMPARE(t.fragen.meldungen.last().titel, u"Passwortfehler"_s);
        QCOMPARE(DateiartVon(t.programm.pfad(Datenbank::DateiName)), Dateiart::Klartext);
    }

    // The form is filled completely before it is left, so the missing save is the sole reason for
    // the outcome: the dialog closes without a login, no key file is written, and the next start
    // asks for a set-up again.
    void lizenzNehmerOhneSpeichern()
    {
        TestProgramm t;
        Dialog d(t);
        d.tippen(0, Passwort);
        d.tippen(1, Passwort);
        Sobald<frmLizenzNehmer>(this, [](frmLizenzNehmer* form) {
            LizenzNehmerAusfuellen(form, Lehrer());
            QTest::mouseClick(kind<QPushButton>(form, u"btnEnde"_s), Qt::LeftButton);
        });
        d.klicken(frmPasswort::Identifikation);
        QVERIFY(!d.form.isVisible());
        QVERIFY(!t.programm.werte.Angemeldet);
        QCOMPARE(DateiartVon(t.programm.pfad(Datenbank::DateiName)), Dateiart::Klartext);
        QVERIFY(!QFileInfo::exists(SchluesseldateiPfad(t.programm.Programmordner())));
        NeuStarten(t);
        QCOMPARE(Dialog(t).form.zustand(), int(Anmeldestatus::NeuerStick));
    }

    void lizenzNehmerFelder()
    {
        // The callback decides whether the form may close. This test does not save, so its answer
        // plays no part.
        frmLizenzNehmer form([](const Besitzer&) { return false; });
        form.show();
        // Same order as the boxes, so 10 belongs to the postcode at index 3 and 100 to the school
        // at index 5.
        const QList<int> laengen = {50, 50, 50, 10, 50, 100};
        for (int i = 0; i < laengen.size(); ++i)
            QCOMPARE(kind<QLineEdit>(&form, feld(u"Text1"_s, i))->maxLength(), laengen.at(i));
        for (int i = 0; i < 2; ++i)
            QCOMPARE(kind<QRadioButton>(&form, feld(u"Option1"_s, i))->toolTip(), u"männlich/weiblich"_s);
        auto* save = kind<QPushButton>(&form, u"btnSave"_s);
        QCOMPARE(save->toolTip(), u"Speichern"_s);
        QVERIFY(!save->icon().isNull());
        QVERIFY(!kind<QPushButton>(&form, u"btnEnde"_s)->icon().isNull());
        auto* name = kind<QLineEdit>(&form, u"Text1(0)"_s);
        Tippen(name, u"O'Ne\u03A9ıll"_s);
        QCOMPARE(name->text(), u"O'Ne\u03A9ıll"_s);
    }

    // Saving hands the data over; the form closes only when the caller took them.
    void lizenzNehmerGibtDatenWeiter()
    {
        QList<Besitzer> gegeben;
        bool annehmen = false;
        // Captures by reference, so that setting annehmen later changes the answer of the callback
        // the form already holds.
        frmLizenzNehmer form([&](const Besitzer& b) {
            gegeben.append(b);
            return annehmen;
        });
        form.show();
        Speichern(&form);
        QVERIFY(form.isVisible());
        annehmen = true;
        // A click is enough the second time: the refused attempt left the entries in their boxes.
        // The comparison at the end then shows that each box reached the right member.
        QTest::mouseClick(kind<QPushButton>(&form, u"btnSave"_s), Qt::LeftButton);
        QVERIFY(!form.isVisible());
        QCOMPARE(gegeben.size(), 2);
        QCOMPARE(gegeben.last(), Lehrer());
    }

    // Seven rows, one for each input that can be missing. The number is also the index of the box,
    // which is why the option needs a value outside 0 to 5.
    void lizenzNehmerSpeichernNurVollstaendig_data()
    {
        QTest::addColumn<int>("fehlt"); // -1 the option, 0..5 a box left blank
        QTest::newRow("kein Geschlecht") << -1;
        for (int i = 0; i < 6; ++i)
            QTest::addRow("Text1(%d) blank", i) << i;
    }
    void lizenzNehmerSpeichernNurVollstaendig()
    {
        QFETCH(int, fehlt);
        frmLizenzNehmer form([](const Besitzer&) { return false; });
        form.show();
        auto* save = kind<QPushButton>(&form, u"btnSave"_s);
        if (fehlt != -1)
            QTest::mouseClick(kind<QRadioButton>(&form, u"Option1(1)"_s), Qt::LeftButton);
        // Blanks instead of nothing show that the form does not count spaces as an entry. With
        // fehlt = 2 the option is chosen, five boxes get "x" and the street gets three spaces;
        // save stays disabled until "y" is typed there.
        for (int i = 0; i < 6; ++i)
            Tippen(kind<QLineEdit>(&form, feld(u"Text1"_s, i)), i == fehlt ? u"   "_s : u"x"_s);
        QVERIFY(!save->isEnabled());
        if (fehlt == -1)
            QTest::mouseClick(kind<QRadioButton>(&form, u"Option1(0)"_s), Qt::LeftButton);
        else
            Tippen(kind<QLineEdit>(&form, feld(u"Text1"_s, fehlt)), u"y"_s);
        QVERIFY(save->isEnabled());
    }

    // The plain case: one box, no repeat, and a change button that waits for some input in the
    // password box. A good login leaves the counter at 0 and shows no message.
    void normaleAnmeldung()
    {
        TestProgramm t;
        Einrichten(t);
        Dialog d(t);
        QCOMPARE(d.anweisung()->text(), u"Geben Sie bitte Ihr Passwort ein oder klicken Sie 'Ändern', um Ihr "
                                        u"bestehendes Passwort zu ändern."_s);
        QVERIFY(!d.text(1)->isVisible() && !d.label1(1)->isVisible());
        QVERIFY(!d.knopf(1)->isVisible());
        QVERIFY(d.knopf(2)->isVisible());
        QVERIFY(!d.knopf(2)->isEnabled());
        QVERIFY(d.knopf(3)->isVisible());
        d.tippen(0, Passwort);
        QVERIFY(d.knopf(2)->isEnabled());
        d.klicken(frmPasswort::OK);
        QCOMPARE(d.form.result(), int(QDialog::Accepted));
        QVERIFY(!d.form.isVisible());
        QVERIFY(t.programm.werte.Angemeldet);
        QVERIFY(t.db().istOffen());
        QCOMPARE(Zaehler(t), 0);
        QVERIFY(t.fragen.meldungen.isEmpty());
    }

    // The counter read from the key file selects the instruction text. These four values are those
    // before the waiting times begin; one more failure after 3 gives 4, the locked state.
    void fehlversuche_data()
    {
        QTest::addColumn<int>("vorher");
        QTest::addColumn<QString>("anfang");
        QTest::newRow("0") << 0 << u"Geben Sie bitte Ihr Passwort ein oder klicken"_s;
        QTest::newRow("1") << 1
                           << u"Geben Sie bitte Ihr Passwort ein. Sie hatten bereits einen Fehlversuch..."_s;
        QTest::newRow("2") << 2
                           << u"Nach zwei Fehlversuchen sollten sie jetzt Ihr richtiges Passwort eingeben"_s;
        QTest::newRow("3") << 3 << u"Sie haben einen letzten Versuch, Ihr Passwort einzugeben..."_s;
    }
    void fehlversuche()
    {
        QFETCH(int, vorher);
        QFETCH(QString, anfang);
        TestProgramm t;
        Einrichten(t);
        ZaehlerSetzen(t, vorher);
        Dialog d(t);
        QVERIFY(d.anweisung()->text().startsWith(anfang));
        // Compares two truth values: the hint on upper and lower case must be there after a
        // failure and must be absent without one.
        QCOMPARE(d.anweisung()->text().endsWith(u"\nAchten Sie auf Groß/Kleinschreibung"_s), vorher > 0);
        // Changing the password is offered only to someone with no failed try behind them.
        QCOMPARE(d.knopf(2)->isVisible(), vorher == 0);
        QVERIFY(d.knopf(3)->isVisible());
        QVERIFY(!d.text(1)->isVisible());
        // Differs from the right password in case alone, so this also proves that case counts at
        // the login.
        d.anmelden(Passwort.toLower());
        QCOMPARE(d.form.result(), int(QDialog::Rejected));
        QVERIFY(!d.form.isVisible());
        QVERIFY(!t.programm.werte.Angemeldet);
        QVERIFY(!t.db().istOffen());
        // The main window ends the program when the login failed.
        QVERIFY(!t.programm.beendet());
        // Read from the file after the dialog has closed, so the failure survives a restart. With
        // vorher = 2 the file must now say 3.
        QCOMPARE(Zaehler(t), vorher + 1);
        QVERIFY(t.fragen.meldungen.isEmpty());
    }

    // From the fourth failure on the finder text is shown, and the owner can still log in:
    // each try waits its time first.
    void finderTextUndWartezeit()
    {
        TestProgramm t;
        Einrichten(t);
        t.programm.werte.Edition = 1;
        int normaleHoehe = 0;
        // Four failures in a row, each in a new dialog that opens with the count left by the one
        // before: 0, 1, 2, 3. The fifth dialog, built below, is then locked.
        for (int start = 0; start < 4; ++start) {
            Dialog d(t);
            QCOMPARE(d.form.zustand(), start);
            // Remembers the tallest instruction of the normal states, as the measure for the
            // longer finder text below.
            normaleHoehe = std::max(normaleHoehe, d.anweisung()->height());
            d.anmelden(u"falsch"_s);
            QVERIFY(!t.programm.werte.Angemeldet);
        }
        Dialog gesperrt(t);
        QCOMPARE(gesperrt.form.zustand(), int(Anmeldestatus::Gesperrt));
        const QString text = gesperrt.anweisung()->text();
        QVERIFY(text.startsWith(u"Anscheinend haben Sie Ihr Passwort vergessen"_s));
        QVERIFY(text.contains(u"\nJonas Okafor\nBerufskolleg Süd\nHafenstraße 3\n28195 Bremen\n"_s));
        QVERIFY(text.contains(HerstellerDerEdition(1).Firma));
        QVERIFY(text.contains(u"eMail: "_s + HerstellerDerEdition(1).SupportMail));
        QVERIFY(text.endsWith(u"Das nächste Passwort können Sie in 5 Sekunden eingeben."_s));
        QVERIFY(gesperrt.text(0)->isVisible() && gesperrt.label1(0)->isVisible());
        QVERIFY(!gesperrt.text(1)->isVisible());
        QVERIFY(!gesperrt.knopf(1)->isVisible() && !gesperrt.knopf(2)->isVisible());
        QVERIFY(gesperrt.knopf(3)->isVisible());
        QVERIFY(!gesperrt.knopf(0)->isEnabled());
        // The label must have grown to about 2.1 times its normal height so that the finder text
        // fits; one pixel is allowed for rounding.
        QVERIFY(gesperrt.anweisung()->height() >= qRound(normaleHoehe * 2.1) - 1);

        // Moves the test's clock instead of waiting. The dialog notices this when its event loop
        // runs, so the next check has to be a QTRY one.
        t.uhr.zeit = t.uhr.zeit.addSecs(5);
        QTRY_VERIFY(gesperrt.knopf(0)->isEnabled());
        // Once the time is up the waiting sentence is gone, and the mail line is the end of the
        // text again.
        QVERIFY(gesperrt.anweisung()->text().endsWith(u"eMail: "_s + HerstellerDerEdition(1).SupportMail));
        gesperrt.anmelden(Passwort);
        QVERIFY(t.programm.werte.Angemeldet);
        QCOMPARE(Zaehler(t), 0);
    }

    // Six failures wait 20 seconds where four wait 5, so the delay grows with the count. After 19
    // seconds one is left, which also checks the singular "Sekunde" and that OK is still disabled.
    void wartezeitWaechst()
    {
        TestProgramm t;
        Einrichten(t);
        ZaehlerSetzen(t, 6);
        Dialog d(t);
        QVERIFY(d.anweisung()->text().endsWith(u"in 20 Sekunden eingeben."_s));
        t.uhr.zeit = t.uhr.zeit.addSecs(19);
        QTRY_VERIFY(d.anweisung()->text().endsWith(u"in 1 Sekunde eingeben."_s));
        QVERIFY(!d.knopf(0)->isEnabled());
    }

    // OK is not disabled for an empty box, and an empty password counts as a failed try like any
    // other.
    void leeresPasswort()
    {
        TestProgramm t;
        Einrichten(t);
        Dialog d(t);
        d.klicken(frmPasswort::OK);
        QVERIFY(!t.programm.werte.Angemeldet);
        QCOMPARE(Zaehler(t), 1);
    }

    void passwortAendern()
    {
        TestProgramm t;
        const QString wiederherstellung = Einrichten(t);
        Dialog d(t);
        d.tippen(0, Passwort);
        // The old password is checked by this click. On success the same dialog turns into the
        // form for the new password, with both boxes emptied, so the old text cannot end up as the
        // new one.
        d.klicken(frmPasswort::Aendern);
        QVERIFY(d.form.isVisible());
        QVERIFY(d.form.imAenderungsModus());
        QVERIFY(!d.knopf(2)->isVisible());
        QVERIFY(d.text(0)->text().isEmpty());
        QVERIFY(d.text(1)->isVisible() && d.label1(1)->isVisible());
        QCOMPARE(
            d.anweisung()->text(),
            u"Geben Sie Ihr neues Passwort 2 mal ein (mindestens 8 Zeichen). Bitte gut merken. Wenn Sie es "
            u"vergessen sollten, öffnet Ihr Wiederherstellungsschlüssel den Stick."_s);

        // One pair of entries for each refusal. Two empty boxes agree with each other and are also
        // too short, yet they get their own message; "Herbst" agrees too but has 6 characters.
        const QList<QPair<QStringList, QString>> abgelehnt = {
            {{u"Herbst-11"_s, u"Herbst-12"_s},
             u"Ihre beiden Eingaben sind nicht identisch. Bitte überprüfen und neu eingeben..."_s},
            {{QString(), QString()}, u"Sie haben kein Passwort eingegeben..."_s},
            {{u"Herbst"_s, u"Herbst"_s}, u"Das Passwort muss mindestens 8 Zeichen lang sein."_s}};
        for (const auto& [eingaben, meldung] : abgelehnt) {
            d.text(0)->clear();
            d.text(1)->clear();
            d.tippen(0, eingaben.at(0));
            d.tippen(1, eingaben.at(1));
            d.klicken(frmPasswort::OK);
            QVERIFY(d.form.isVisible());
            QCOMPARE(t.fragen.letzterText(), meldung);
            QCOMPARE(t.fragen.meldungen.last().titel, u"Passwortfehler"_s);
        }

        d.text(0)->clear();
        d.text(1)->clear();
        d.tippen(0, u"Herbst-Laub"_s);
        d.tippen(1, u"Herbst-Laub"_s);
        d.klicken(frmPasswort::OK);
        QVERIFY(!d.form.isVisible());
        QVERIFY(t.programm.werte.Angemeldet);
        // The three refusals above and nothing more: the successful change shows no message.
        QCOMPARE(t.fragen.meldungen.size(), 3);

        // Both directions are tested after a restart: the old password must fail and the new one
        // must open the stick.
        NeuStarten(t);
        Dialog alt(t);
        alt.anmelden(Passwort);
        QVERIFY(!t.programm.werte.Angemeldet);
        NeuStarten(t);
        Dialog neu(t);
        neu.anmelden(u"Herbst-Laub"_s);
        QVERIFY(t.programm.werte.Angemeldet);
        // The recovery key from the set-up still fits, so the owner's note of it stays valid after
        // a password change.
        QVERIFY(Schluessel(t).mitWiederherstellungOeffnen(wiederherstellung).has_value());
    }

    // The change button is no way around the counter: a wrong password there is recorded and
    // closes the dialog just as OK would.
    void aendernMitFalschemPasswortBeendet()
    {
        TestProgramm t;
        Einrichten(t);
        Dialog d(t);
        d.tippen(0, u"falsch"_s);
        d.klicken(frmPasswort::Aendern);
        QCOMPARE(d.form.result(), int(QDialog::Rejected));
        QVERIFY(!d.form.isVisible());
        QVERIFY(!t.programm.werte.Angemeldet);
        QCOMPARE(Zaehler(t), 1);
    }

    // "Passwort vergessen?": a wrong recovery key is refused and the dialog stays; the right
    // one opens the stick with a new password.
    void passwortVergessen()
    {
        TestProgramm t;
        const QString wiederherstellung = Einrichten(t);
        // Five failures put the dialog into its locked state with a waiting time. The clock is not
        // moved in this test, so the recovery key works without waiting.
        ZaehlerSetzen(t, 5);
        Dialog d(t);
        // Capturing locals by reference works because the click on Vergessen below does not return
        // before this callback is through.
        Sobald<frmPasswortVergessen>(this, [&](frmPasswortVergessen* form) {
            auto* ok = kind<QPushButton>(form, u"btnOK"_s);
            QVERIFY(!ok->isEnabled());
            Tippen(kind<QLineEdit>(form, u"txtSchluessel"_s), u"AAAA-BBBB"_s);
            Tippen(kind<QLineEdit>(form, u"txtPasswort(0)"_s), u"Neu-Anfang1"_s);
            Tippen(kind<QLineEdit>(form, u"txtPasswort(1)"_s), u"Neu-Anfang1"_s);
            QTest::mouseClick(ok, Qt::LeftButton);
            QVERIFY(form->isVisible());
            QCOMPARE(
                t.fragen.letzterText(),
                u"Der Wiederherstellungsschlüssel passt nicht zu diesem Stick. Bitte prüfen Sie Ihre Eingabe."_s);
            auto* schluessel = kind<QLineEdit>(form, u"txtSchluessel"_s);
            schluessel->clear();
            // Typed in lower case, so the check has to ignore case. The two password boxes are
            // left alone: they keep their text after the refusal.
            Tippen(schluessel, wiederherstellung.toLower());
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        d.klicken(frmPasswort::Vergessen);
        QCOMPARE(d.form.result(), int(QDialog::Accepted));
        QVERIFY(!d.form.isVisible());
        QVERIFY(t.programm.werte.Angemeldet);
        QVERIFY(t.db().istOffen());
        QCOMPARE(Zaehler(t), 0);

        NeuStarten(t);
        Dialog neu(t);
        neu.anmelden(u"Neu-Anfang1"_s);
        QVERIFY(t.programm.werte.Angemeldet);
    }

    // Cancelling leads back to the open password dialog with nobody logged in, and the ordinary
    // login still works from there.
    void passwortVergessenAbgebrochen()
    {
        TestProgramm t;
        Einrichten(t);
        Dialog d(t);
        Sobald<frmPasswortVergessen>(this, [](frmPasswortVergessen* form) {
            QTest::mouseClick(kind<QPushButton>(form, u"btnAbbrechen"_s), Qt::LeftButton);
        });
        d.klicken(frmPasswort::Vergessen);
        QVERIFY(d.form.isVisible());
        QVERIFY(!t.programm.werte.Angemeldet);
        d.anmelden(Passwort);
        QVERIFY(t.programm.werte.Angemeldet);
    }

    // A stick of an earlier version: its password opens it once more the old way; then the
    // data are encrypted and the recovery key and the note on old backups are shown.
    void alterStickWirdUmgestellt()
    {
        TestProgramm t;
        // Closes the database first, so that its file can be removed and replaced by one in the
        // old format; Windows refuses to delete a file that is open.
        NeuStarten(t);
        QFile::remove(t.programm.pfad(Datenbank::DateiName));
        // The row is encoded field by field, as the old format stored it. After the conversion it
        // has to read back as plain "Kfz 10".
        AltenStickSchreiben(t.programm.Programmordner(), u"Altes-Wort9"_s, Lehrer(), [](Datenbank& db) {
            db.execute(u"INSERT INTO t_Klasse (ID, Name) VALUES (1, ?)"_s, {db.FeldKodieren(u"Kfz 10"_s)});
        });
        Dialog d(t);
        QCOMPARE(d.form.zustand(), 0);
        QVERIFY(!d.knopf(3)->isVisible()); // no recovery key yet
        const std::shared_ptr<QString> gezeigt = SchluesselfensterBeantworten(this);
        d.anmelden(u"Altes-Wort9"_s);
        QCOMPARE(d.form.result(), int(QDialog::Accepted));
        QVERIFY(t.programm.werte.Angemeldet);
        QVERIFY(t.db().verschluesselt());
        QCOMPARE(t.db().BezeichnungLesen(u"Klasse"_s, 1), u"Kfz 10"_s);
        QVERIFY(Schluessel(t).mitWiederherstellungOeffnen(*gezeigt).has_value());
        // Exactly one message, the note on earlier backups. The recovery key has its own window
        // and does not count here.
        QCOMPARE(t.fragen.meldungen.size(), 1);
        QVERIFY(t.fragen.letzterText().contains(
            u"Datensicherungen, die Sie vorher angelegt haben, sind es nicht"_s));
    }

    void alterStickMitKurzemPasswort()
    {
        TestProgramm t;
        NeuStarten(t);
        QFile::remove(t.programm.pfad(Datenbank::DateiName));
        // Four characters were enough for the old format. They still prove who the owner is, but a
        // password of at least 8 is asked for before anything is encrypted.
        AltenStickSchreiben(t.programm.Programmordner(), u"kurz"_s, Lehrer());
        Dialog d(t);
        d.anmelden(u"kurz"_s);
        QVERIFY(d.form.isVisible());
        QVERIFY(d.anweisung()->text().startsWith(u"Pultino verschlüsselt Ihre Daten ab jetzt."_s));
        QVERIFY(d.text(1)->isVisible());
        QVERIFY(d.text(0)->text().isEmpty());
        // The conversion has not begun at this point: until the new password is accepted, the file
        // stays as it was.
        QCOMPARE(DateiartVon(t.programm.pfad(Datenbank::DateiName)), Dateiart::Klartext);
        const std::shared_ptr<QString> gezeigt = SchluesselfensterBeantworten(this);
        d.tippen(0, u"Lang-genug1"_s);
        d.tippen(1, u"Lang-genug1"_s);
        d.klicken(frmPasswort::OK);
        QCOMPARE(d.form.result(), int(QDialog::Accepted));
        QVERIFY(t.db().verschluesselt());
        NeuStarten(t);
        Dialog neu(t);
        neu.anmelden(u"Lang-genug1"_s);
        QVERIFY(t.programm.werte.Angemeldet);
    }

    // A damaged database opens no main window: the message says what happened, where the file
    // is, and offers the last backup; the engine's words stay in the details.
    void beschaedigteDatenbank_data()
    {
        QTest::addColumn<bool>("zurueckspielen");
        QTest::newRow("nicht zurückspielen") << false;
        QTest::newRow("Datensicherung zurückspielen") << true;
    }
    void beschaedigteDatenbank()
    {
        QFETCH(bool, zurueckspielen);
        TestProgramm t;
        Einrichten(t);
        const QString sicherung = t.ordner.filePath(u"gut.DAS"_s);
        {
            // The block ends the first login and its dialog before the restart. Its 300 rows go
            // into the backup and are counted again at the end, to show that the restore brought
            // the content back.
            Dialog d(t);
            d.anmelden(Passwort);
            for (int id = 1; id <= 300; ++id)
                t.db().execute(u"INSERT INTO t_Klasse (ID, Name) VALUES (?, ?)"_s,
                               {id, u"Klasse %1"_s.arg(id)});
            t.fragen.dateien = {sicherung};
            QVERIFY(DatenSichern(t.programm));
        }
        // The file is damaged after the database has been closed, so the next login is the first
        // to meet the damage.
        NeuStarten(t);
        const QString datei = t.programm.pfad(Datenbank::DateiName);
        SeiteBeschaedigen(datei);
        // The answers are used in the order they are asked: the first is for the offer to restore,
        // the second for the question that follows. In the "Nein" row the second one stays unused.
        t.fragen.antworten = {zurueckspielen ? Rueckfragen::Antwort::Ja : Rueckfragen::Antwort::Nein,
                              Rueckfragen::Antwort::Ja};
        t.fragen.dateien = {sicherung};

        Dialog d(t);
        d.anmelden(Passwort);

        QCOMPARE(d.form.result(), int(QDialog::Rejected));
        QVERIFY(!t.programm.werte.Angemeldet);
        // The first message is the one about the damage; a restore adds more after it, so the last
        // one would be wrong here.
        const auto& m = t.fragen.meldungen.first();
        QCOMPARE(m.titel, u"Datenbank beschädigt"_s);
        QCOMPARE(m.knoepfe, Rueckfragen::Knoepfe::JaNein);
        QVERIFY2(m.text.startsWith(u"Die Datenbank auf dem Stick ist beschädigt"_s), qPrintable(m.text));
        QVERIFY(m.text.contains(QDir::toNativeSeparators(datei)));
        QVERIFY(m.text.contains(u"letzte Datensicherung zurückspielen"_s));
        QVERIFY(!m.details.isEmpty());
        // The technical wording must not leak into the text the user reads.
        QVERIFY(!m.text.contains(m.details));
        if (!zurueckspielen) {
            QCOMPARE(t.fragen.meldungen.size(), 1);
            QVERIFY(!t.db().istOffen());
            return;
        }
        QCOMPARE(t.fragen.letzterText(),
                 u"Daten wurden erfolgreich rekonstruiert! Bitte starten Sie das Programm neu..."_s);
        QVERIFY(t.programm.beendet());
        QVERIFY(QFileInfo::exists(datei + u".alt"_s)); // the damaged state is kept
        // A separate database object opens the restored file, so nothing that the program still
        // holds in memory can hide a fault.
        Datenbank db;
        StickOeffnen(db, t.ordner.path(), Passwort);
        QCOMPARE(db.pruefen(), u"ok"_s);
        QCOMPARE(db.wert(u"SELECT count(*) FROM t_Klasse"_s).toInt(), 300);
    }

    // The start-up's entry: the dialog is modal and gives whether the user logged in.
    void anmeldenModal()
    {
        TestProgramm t;
        Einrichten(t);
        // Must be registered first, since Anmelden blocks until the dialog it opens has been
        // closed.
        Sobald<frmPasswort>(this, [](frmPasswort* form) {
            Tippen(kind<QLineEdit>(form, u"Text1(0)"_s), Passwort);
            QTest::mouseClick(kind<QPushButton>(form, u"Command1(0)"_s), Qt::LeftButton);
        });
        QVERIFY(Anmelden(t.programm));
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(t.db().istOffen());
    }

    void anmeldenOhneDatenbank()
    {
        TestProgramm t;
        // Closed first, so that the file can be deleted. Without a database no dialog is needed:
        // one message appears and the program is ended.
        NeuStarten(t);
        QVERIFY(QFile::remove(t.programm.pfad(Datenbank::DateiName)));
        QVERIFY(!Anmelden(t.programm));
        QCOMPARE(t.fragen.meldungen.size(), 1);
        QVERIFY(t.fragen.letzterText().startsWith(u"Bitte überprüfen Sie Ihren Stick."_s));
        QVERIFY(t.programm.beendet());
    }

    // Without its key file the encrypted database cannot open; the message says what helps.
    void anmeldenOhneSchluesseldatei()
    {
        TestProgramm t;
        Einrichten(t);
        // The database itself is untouched, so this is the case of a readable stick whose key is
        // lost. The text must not raise hopes in the password or the recovery key and must point
        // to a backup.
        QVERIFY(QFile::remove(SchluesseldateiPfad(t.programm.Programmordner())));
        QVERIFY(!Anmelden(t.programm));
        QCOMPARE(t.fragen.meldungen.size(), 1);
        const QString text = t.fragen.letzterText();
        QVERIFY(text.contains(u"ist verschlüsselt, aber ihre Schlüsseldatei fehlt oder ist beschädigt"_s));
        QVERIFY(text.contains(u"auch nicht mit dem Passwort oder dem Wiederherstellungsschlüssel"_s));
        QVERIFY(text.contains(u"Datensicherung zurück"_s));
        QVERIFY(text.contains(u"Auf dem Stick wurde nichts verändert."_s));
        QCOMPARE(t.fragen.meldungen.last().symbol, Rueckfragen::Symbol::Fehler);
        QVERIFY(!t.db().istOffen());
    }
};
PULTINO_TEST(FrmPasswortTest)

// The dialogs as the user sees them: nothing clipped, nothing outside the window. With
// PULTINO_BILDER set to a folder, each one is saved there as a PNG.
class DialogBilderTest : public QObject
{
    Q_OBJECT

    static void pruefen(QWidget* form, const QString& name)
    {
        // A failed check here returns from this helper alone and not from the calling test, so the
        // tests below call it as their last step.
        form->show();
        // Sizes are final only once the window has been laid out and shown, so measuring waits for
        // that.
        QVERIFY(QTest::qWaitForWindowExposed(form));
        const QRect innen = form->rect();
        for (QWidget* w : form->findChildren<QWidget*>()) {
            // Controls hidden in the present state are skipped, since they have no place in the
            // layout. The focus frame is drawn around a control by the style and may reach over
            // the edge.
            if (!w->isVisibleTo(form) || w->inherits("QFocusFrame"))
                continue;
            // A nested control's position is relative to its own parent, so it is converted to the
            // window's coordinates before the comparison.
            const QRect lage(w->mapTo(form, QPoint()), w->size());
            QVERIFY2(innen.contains(lage), qPrintable(name + u": "_s + w->objectName()));
            if (auto* label = qobject_cast<QLabel*>(w)) {
                // A wrapping label's height depends on the width it got: a narrower one needs more
                // lines. A single-line label has one fixed need, and its width is checked as well
                // below.
                const int noetig = label->wordWrap() ? label->heightForWidth(label->width())
                                                     : label->minimumSizeHint().height();
                QVERIFY2(label->height() >= noetig, qPrintable(name + u": "_s + label->text().left(30)));
                if (!label->wordWrap())
                    QVERIFY2(label->width() >= label->minimumSizeHint().width(), qPrintable(label->text()));
            }
            if (auto* knopf = qobject_cast<QAbstractButton*>(w))
                QVERIFY2(knopf->width() >= knopf->minimumSizeHint().width(), qPrintable(knopf->text()));
        }
        const QString ordner = qEnvironmentVariable("PULTINO_BILDER");
        if (!ordner.isEmpty()) {
            QVERIFY(QDir().mkpath(ordner));
            QVERIFY(form->grab().save(QDir(ordner).filePath(name + u".png"_s)));
        }
    }

private slots:
    void passwortNeuerStick()
    {
        TestProgramm t;
        Dialog d(t);
        // Two equal entries enable the identification button, so the picture shows the dialog
        // ready to go on.
        d.tippen(0, Passwort);
        d.tippen(1, Passwort);
        pruefen(&d.form, u"frmPasswort_99"_s);
    }

    void passwortNormal()
    {
        TestProgramm t;
        Einrichten(t);
        Dialog d(t);
        d.tippen(0, Passwort);
        pruefen(&d.form, u"frmPasswort_0"_s);
    }

    void passwortGesperrt()
    {
        TestProgramm t;
        Einrichten(t);
        // Four is the lowest count that locks the dialog; it brings up the finder text, the
        // longest instruction and so the one most likely to be clipped. The edition set below
        // selects the maker's address in it.
        ZaehlerSetzen(t, 4);
        t.programm.werte.Edition = 1;
        Dialog d(t);
        pruefen(&d.form, u"frmPasswort_gesperrt"_s);
    }

    void lizenzNehmer()
    {
        frmLizenzNehmer form([](const Besitzer&) { return false; });
        form.show();
        // Measured with real entries, so the save button is enabled and the boxes are filled in
        // the picture.
        LizenzNehmerAusfuellen(&form, Lehrer());
        QVERIFY(kind<QPushButton>(&form, u"btnSave"_s)->isEnabled());
        pruefen(&form, u"frmLizenzNehmer"_s);
    }

    void wiederherstellungsschluessel()
    {
        TestProgramm t;
        frmWiederherstellungsschluessel form(t.programm, WiederherstellungsSchluesselErzeugen());
        pruefen(&form, u"frmWiederherstellungsschluessel"_s);
    }

    void passwortVergessen()
    {
        // The form hands its entries to this callback on OK. Nothing is pressed here, so a fixed
        // refusal will do.
        frmPasswortVergessen form([](const QString&, const QString&, const QString&) { return false; });
        pruefen(&form, u"frmPasswortVergessen"_s);
    }

    void datenSicherung()
    {
        TestProgramm t;
        frmDatenSicherung form(t.programm);
        pruefen(&form, u"frmDatenSicherung"_s);
    }

    void loeschen()
    {
        TestProgramm t;
        frmDelete form(t.programm);
        pruefen(&form, u"frmDelete"_s);
    }
};
PULTINO_TEST(DialogBilderTest)

#include "tst_frmpasswort.moc"
