#include "bedienung.h"
#include "settings/anmeldung.h"
#include "settings/frmdatensicherung.h"
#include "settings/frmdelete.h"
#include "settings/frmlizenznehmer.h"
#include "settings/frmpasswort.h"
#include "settings/hersteller.h"
#include "settings/stick.h"
#include "store/datenbank.h"
#include "store/kodierung.h"
#include "store/profile.h"
#include "testprogramm.h"
#include "testregistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QString Passwort = u"Sommer-Wind7"_s;
// The service code while the test clock shows 2026-12-13 09:30.
const QString Service = u"lapethxo"_s;

template <typename T> T* element(QWidget* form, const QString& name)
{
    T* w = form->findChild<T*>(name);
    if (!w)
        qFatal("%s has no %s", qPrintable(form->objectName()), qPrintable(name));
    return w;
}

QString feld(const QString& name, int i)
{
    return name + u'(' + QString::number(i) + u')';
}

// The password dialog shown without blocking, driven by its controls' names.
struct Dialog
{
    explicit Dialog(TestProgramm& t) : form(t.programm) { form.show(); }

    QLineEdit* text(int i) { return element<QLineEdit>(&form, feld(u"Text1"_s, i)); }
    QLabel* label1(int i) { return element<QLabel>(&form, feld(u"Label1"_s, i)); }
    QPushButton* knopf(int i) { return element<QPushButton>(&form, feld(u"Command1"_s, i)); }
    QLabel* anweisung() { return element<QLabel>(&form, u"Label2"_s); }
    void tippen(int i, const QString& eingabe) { Tippen(text(i), eingabe); }
    void klicken(int i) { QTest::mouseClick(knopf(i), Qt::LeftButton); }

    frmPasswort form;
};

Besitzer Lehrer()
{
    return {u"M"_s,     u"Okafor"_s, u"Jonas"_s, u"Berufskolleg Süd"_s, u"Hafenstraße 3"_s,
            u"28195"_s, u"Bremen"_s};
}

void Einrichten(TestProgramm& t, const QString& passwort = Passwort)
{
    QVERIFY(BesitzerSpeichern(t.programm, Kodierung::CodeBilden(passwort), Lehrer(), true));
    t.programm.werte.Angemeldet = false;
}

void ZaehlerSetzen(TestProgramm& t, int wert)
{
    ProfilVorbelegen(t.db(), FehlversuchProfil, QString::number(wert));
}

QString Zaehler(TestProgramm& t)
{
    return ProfilLesen(t.db(), FehlversuchProfil);
}

// The next start of the program on the same stick.
void NeuStarten(TestProgramm& t)
{
    t.db().DatenbankSchliessen();
    t.oeffnen();
    t.programm.werte = {};
    t.fragen.meldungen.clear();
}

void LizenzNehmerAusfuellen(frmLizenzNehmer* form, const Besitzer& b)
{
    QTest::mouseClick(element<QRadioButton>(form, feld(u"Option1"_s, b.MW == u"M"_s ? 0 : 1)),
                      Qt::LeftButton);
    const QStringList werte = {b.Name, b.Vorname, b.Strasse, b.PLZ, b.Ort, b.Schule};
    for (int i = 0; i < werte.size(); ++i)
        Tippen(element<QLineEdit>(form, feld(u"Text1"_s, i)), werte.at(i));
}

// Runs the owner-data form that the click opens modally: aktion gets the form.
void ImLizenzNehmer(const std::function<void(frmLizenzNehmer*)>& aktion, const std::function<void()>& klick)
{
    bool gesehen = false;
    QTimer::singleShot(0, qApp, [&] {
        auto* form = qobject_cast<frmLizenzNehmer*>(QApplication::activeModalWidget());
        if (!form)
            return;
        gesehen = true;
        aktion(form);
        if (form->isVisible())
            form->reject(); // a form that stayed open must not block the test
    });
    klick();
    QVERIFY(gesehen);
}

void Speichern(frmLizenzNehmer* form)
{
    LizenzNehmerAusfuellen(form, Lehrer());
    QTest::mouseClick(element<QPushButton>(form, u"btnSave"_s), Qt::LeftButton);
}

int Anzahl(TestProgramm& t, const QString& sql)
{
    return t.db().wert(sql).toInt();
}

} // namespace

class FrmPasswortTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Kodierung::AlphabetAufbauen(); }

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
        QVERIFY(d.knopf(0)->isDefault());
        QVERIFY(!d.form.windowIcon().isNull());
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(d.text(i)->echoMode(), QLineEdit::Password);
            QCOMPARE(d.text(i)->maxLength(), 30);
        }
        // The shaded product title sits above the instruction.
        auto* titel = d.form.findChild<QWidget*>(u"Titel"_s);
        QVERIFY(titel && titel->isVisible());
        QVERIFY(titel->geometry().bottom() <= d.anweisung()->geometry().top());
    }

    void eingabeVerweigertZeichen()
    {
        TestProgramm t;
        Dialog d(t);
        d.tippen(0, u"ab'c\u03A9d|e"_s);
        QCOMPARE(d.text(0)->text(), u"abcde"_s);
        d.tippen(1, QString(40, u'x'));
        QCOMPARE(d.text(1)->text().size(), 30);
    }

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
        QCOMPARE(d.form.zustand(), int(Anmeldestatus::NeuerStick));
        QVERIFY(d.anweisung()->text().startsWith(u"Das persönliche Passwort, dass Sie jetzt eingeben"_s));
        QVERIFY(d.text(1)->isVisible() && d.label1(1)->isVisible());
        QVERIFY(d.knopf(1)->isVisible());
        QVERIFY(!d.knopf(1)->isEnabled());
        QVERIFY(!d.knopf(2)->isVisible());
        QVERIFY(!d.knopf(0)->isEnabled());

        d.tippen(0, Passwort);
        QVERIFY(!d.knopf(1)->isEnabled());
        d.tippen(1, Passwort);
        QVERIFY(d.knopf(1)->isEnabled());
        QVERIFY(!d.knopf(0)->isEnabled());
        // The repeat confirms what is kept: a later change of either box takes it back.
        d.tippen(0, u"x"_s);
        QVERIFY(!d.knopf(1)->isEnabled());
    }

    // State 99 → owner data → all data encoded; a text stored before reads back the same.
    void ersteEinrichtung()
    {
        TestProgramm t;
        t.db().execute(u"INSERT INTO t_Klasse (ID, Name) VALUES (3, ?)"_s,
                       {t.db().FeldKodieren(u"BFS 11 Größe"_s)});
        Dialog d(t);
        d.tippen(0, Passwort);
        d.tippen(1, Passwort);

        ImLizenzNehmer(
            [](frmLizenzNehmer* form) {
                auto* save = element<QPushButton>(form, u"btnSave"_s);
                QVERIFY(!save->isEnabled());
                Speichern(form);
            },
            [&] { d.klicken(frmPasswort::Identifikation); });

        QVERIFY(!d.form.isVisible());
        QCOMPARE(d.form.result(), int(QDialog::Accepted));
        QVERIFY(t.programm.werte.Angemeldet);
        QVERIFY(!t.programm.beendet());
        QCOMPARE(t.programm.werte.BesitzerVorname, u"Jonas"_s);
        QVERIFY(!t.db().wert(u"SELECT Name FROM t_Klasse WHERE ID = 3"_s).toString().contains(u"Größe"_s));
        QCOMPARE(t.db().BezeichnungLesen(u"Klasse"_s, 3), u"BFS 11 Größe"_s);
        QCOMPARE(t.db().wert(u"SELECT Passwort FROM t_Passwort WHERE ID = 0"_s).toString(),
                 Kodierung::CodeBilden(Passwort));
        QCOMPARE(t.db().wert(u"SELECT MW FROM t_Passwort WHERE ID = 0"_s).toString(), u"M"_s);
        QVERIFY(t.fragen.meldungen.isEmpty());

        NeuStarten(t);
        Dialog naechster(t);
        QCOMPARE(naechster.form.zustand(), 0);
    }

    void lizenzNehmerOhneSpeichern()
    {
        TestProgramm t;
        Dialog d(t);
        d.tippen(0, Passwort);
        d.tippen(1, Passwort);
        ImLizenzNehmer(
            [](frmLizenzNehmer* form) {
                LizenzNehmerAusfuellen(form, Lehrer());
                QTest::mouseClick(element<QPushButton>(form, u"btnEnde"_s), Qt::LeftButton);
            },
            [&] { d.klicken(frmPasswort::Identifikation); });
        QVERIFY(!d.form.isVisible());
        QVERIFY(!t.programm.werte.Angemeldet);
        QCOMPARE(Anzahl(t, u"SELECT count(*) FROM t_Date"_s), 0);
        NeuStarten(t);
        QCOMPARE(Dialog(t).form.zustand(), int(Anmeldestatus::NeuerStick));
    }

    void lizenzNehmerFelder()
    {
        TestProgramm t;
        frmLizenzNehmer form(t.programm, Kodierung::CodeBilden(Passwort), true);
        form.show();
        const QList<int> laengen = {50, 50, 50, 10, 50, 100};
        for (int i = 0; i < laengen.size(); ++i)
            QCOMPARE(element<QLineEdit>(&form, feld(u"Text1"_s, i))->maxLength(), laengen.at(i));
        for (int i = 0; i < 2; ++i)
            QCOMPARE(element<QRadioButton>(&form, feld(u"Option1"_s, i))->toolTip(), u"männlich/weiblich"_s);
        auto* save = element<QPushButton>(&form, u"btnSave"_s);
        QCOMPARE(save->toolTip(), u"Speichern"_s);
        QVERIFY(!save->icon().isNull());
        QVERIFY(!element<QPushButton>(&form, u"btnEnde"_s)->icon().isNull());
        auto* name = element<QLineEdit>(&form, u"Text1(0)"_s);
        Tippen(name, u"O'Ne\u03A9ill"_s);
        QCOMPARE(name->text(), u"ONeill"_s);
    }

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
        TestProgramm t;
        frmLizenzNehmer form(t.programm, Kodierung::CodeBilden(Passwort), true);
        form.show();
        auto* save = element<QPushButton>(&form, u"btnSave"_s);
        if (fehlt != -1)
            QTest::mouseClick(element<QRadioButton>(&form, u"Option1(1)"_s), Qt::LeftButton);
        for (int i = 0; i < 6; ++i)
            Tippen(element<QLineEdit>(&form, feld(u"Text1"_s, i)), i == fehlt ? u"   "_s : u"x"_s);
        QVERIFY(!save->isEnabled());
        if (fehlt == -1)
            QTest::mouseClick(element<QRadioButton>(&form, u"Option1(0)"_s), Qt::LeftButton);
        else
            Tippen(element<QLineEdit>(&form, feld(u"Text1"_s, fehlt)), u"y"_s);
        QVERIFY(save->isEnabled());
    }

    void normaleAnmeldung()
    {
        TestProgramm t;
        Einrichten(t);
        ZaehlerSetzen(t, 0);
        Dialog d(t);
        QCOMPARE(d.anweisung()->text(), u"Geben Sie bitte Ihr Passwort ein oder klicken Sie 'Ändern', um Ihr "
                                        u"bestehendes Passwort zu ändern."_s);
        QVERIFY(!d.text(1)->isVisible() && !d.label1(1)->isVisible());
        QVERIFY(!d.knopf(1)->isVisible());
        QVERIFY(d.knopf(2)->isVisible());
        QVERIFY(!d.knopf(2)->isEnabled());
        d.tippen(0, Passwort);
        QVERIFY(d.knopf(2)->isEnabled());
        d.klicken(frmPasswort::OK);
        QCOMPARE(d.form.result(), int(QDialog::Accepted));
        QVERIFY(!d.form.isVisible());
        QVERIFY(t.programm.werte.Angemeldet);
        QCOMPARE(Zaehler(t), u"0"_s);
        QVERIFY(t.fragen.meldungen.isEmpty());
    }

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
        QCOMPARE(d.anweisung()->text().endsWith(u"\nAchten Sie auf Groß/Kleinschreibung"_s), vorher > 0);
        QCOMPARE(d.knopf(2)->isVisible(), vorher == 0);
        QVERIFY(!d.text(1)->isVisible());
        d.tippen(0, u"falsch"_s);
        d.klicken(frmPasswort::OK);
        QCOMPARE(d.form.result(), int(QDialog::Rejected));
        QVERIFY(!d.form.isVisible());
        QVERIFY(!t.programm.werte.Angemeldet);
        // The main window ends the program when the login failed.
        QVERIFY(!t.programm.beendet());
        QCOMPARE(Zaehler(t), QString::number(vorher + 1));
        QVERIFY(t.fragen.meldungen.isEmpty());
    }

    // Four failed starts in a row lock the stick; then only "OK" is left, and it only fails.
    void sperreNachVierFehlstarts()
    {
        TestProgramm t;
        Einrichten(t);
        t.programm.werte.Edition = 1;
        int normaleHoehe = 0;
        for (int start = 0; start < 4; ++start) {
            Dialog d(t);
            QCOMPARE(d.form.zustand(), start);
            normaleHoehe = std::max(normaleHoehe, d.anweisung()->height());
            d.tippen(0, u"falsch"_s);
            d.klicken(frmPasswort::OK);
            QVERIFY(!t.programm.werte.Angemeldet);
        }
        Dialog gesperrt(t);
        QCOMPARE(gesperrt.form.zustand(), int(Anmeldestatus::Gesperrt));
        const QString text = gesperrt.anweisung()->text();
        QVERIFY(text.startsWith(u"Anscheinend haben Sie Ihr Passwort vergessen"_s));
        QVERIFY(text.contains(u"\nJonas Okafor\nBerufskolleg Süd\nHafenstraße 3\n28195 Bremen\n"_s));
        QVERIFY(text.contains(HerstellerDerEdition(1).Firma));
        QVERIFY(text.endsWith(u"eMail: "_s + HerstellerDerEdition(1).SupportMail));
        for (int i = 0; i < 2; ++i)
            QVERIFY(!gesperrt.text(i)->isVisible() && !gesperrt.label1(i)->isVisible());
        QVERIFY(!gesperrt.knopf(1)->isVisible() && !gesperrt.knopf(2)->isVisible());
        QVERIFY(gesperrt.knopf(0)->isVisible() && gesperrt.knopf(0)->isEnabled());
        QVERIFY(gesperrt.anweisung()->height() >= qRound(normaleHoehe * 2.1) - 1);
        QVERIFY(gesperrt.anweisung()->height() >=
                gesperrt.anweisung()->heightForWidth(gesperrt.anweisung()->width()));

        gesperrt.klicken(frmPasswort::OK);
        QVERIFY(!t.programm.werte.Angemeldet);
        QCOMPARE(Zaehler(t), u"5"_s);
    }

    void leeresPasswort()
    {
        TestProgramm t;
        Einrichten(t);
        Dialog d(t);
        d.klicken(frmPasswort::OK);
        QVERIFY(!t.programm.werte.Angemeldet);
        QCOMPARE(Zaehler(t), u"1"_s);
    }

    // A master password resets the stick; the next start sets a new password and owner data.
    void superpasswortUndNeuesPasswort()
    {
        TestProgramm t;
        t.db().execute(u"INSERT INTO t_Klasse (ID, Name) VALUES (1, ?)"_s,
                       {t.db().FeldKodieren(u"Kfz 10"_s)});
        Einrichten(t);
        ZaehlerSetzen(t, 3);
        {
            Dialog d(t);
            d.tippen(0, StickVorgaben::Standard().Superpasswoerter.at(6));
            d.klicken(frmPasswort::OK);
            QVERIFY(t.programm.beendet());
            QVERIFY(!d.form.isVisible());
            QCOMPARE(t.fragen.meldungen.size(), 1);
            QCOMPARE(t.fragen.meldungen.first().titel, u"Superpasswort!!!"_s);
            QVERIFY(!t.programm.werte.Angemeldet);
        }
        NeuStarten(t);
        Dialog d(t);
        QCOMPARE(d.form.zustand(), int(Anmeldestatus::Zurueckgesetzt));
        QVERIFY(d.knopf(1)->isVisible());
        QVERIFY(d.text(1)->isVisible());
        QVERIFY(!d.knopf(0)->isEnabled());
        d.tippen(0, u"Neu-Start9"_s);
        d.tippen(1, u"Neu-Start9"_s);
        ImLizenzNehmer(Speichern, [&] { d.klicken(frmPasswort::Identifikation); });
        QVERIFY(t.programm.werte.Angemeldet);
        QCOMPARE(Anzahl(t, u"SELECT count(*) FROM t_Date WHERE ID = 2"_s), 1);
        QCOMPARE(t.db().BezeichnungLesen(u"Klasse"_s, 1), u"Kfz 10"_s);
        QCOMPARE(Zaehler(t), u"0"_s);

        NeuStarten(t);
        Dialog danach(t);
        QCOMPARE(danach.form.zustand(), 0);
        danach.tippen(0, u"Neu-Start9"_s);
        danach.klicken(frmPasswort::OK);
        QVERIFY(t.programm.werte.Angemeldet);
    }

    void passwortAendern()
    {
        TestProgramm t;
        Einrichten(t);
        Dialog d(t);
        d.tippen(0, Passwort);
        d.klicken(frmPasswort::Aendern);
        QVERIFY(d.form.isVisible());
        QVERIFY(d.form.imAenderungsModus());
        QVERIFY(!d.knopf(2)->isVisible());
        QVERIFY(d.text(0)->text().isEmpty());
        QVERIFY(d.text(1)->isVisible() && d.label1(1)->isVisible());
        QCOMPARE(d.anweisung()->text(),
                 u"Geben Sie Ihr neues Passwort 2 mal ein. Bitte gut merken. Wenn Sie es "
                 u"vergessen sollten, bitte Mail an "_s +
                     HerstellerDerEdition(0).SupportMail);

        d.tippen(0, u"Herbst-1"_s);
        d.tippen(1, u"Herbst-2"_s);
        d.klicken(frmPasswort::OK);
        QVERIFY(d.form.isVisible());
        QCOMPARE(t.fragen.letzterText(),
                 u"Ihre beiden Eingaben sind nicht identisch. Bitte überprüfen und neu eingeben..."_s);
        QCOMPARE(t.fragen.meldungen.last().titel, u"Passwortfehler"_s);

        d.text(0)->clear();
        d.text(1)->clear();
        d.klicken(frmPasswort::OK);
        QVERIFY(d.form.isVisible());
        QCOMPARE(t.fragen.letzterText(), u"Sie haben kein Passwort eingegeben..."_s);

        d.tippen(0, u"Herbst-1"_s);
        d.tippen(1, u"Herbst-1"_s);
        d.klicken(frmPasswort::OK);
        QVERIFY(!d.form.isVisible());
        QVERIFY(t.programm.werte.Angemeldet);
        QCOMPARE(t.fragen.meldungen.size(), 2);
        QCOMPARE(Zaehler(t), u"0"_s);

        NeuStarten(t);
        Dialog alt(t);
        alt.tippen(0, Passwort);
        alt.klicken(frmPasswort::OK);
        QVERIFY(!t.programm.werte.Angemeldet);
        Dialog neu(t);
        neu.tippen(0, u"Herbst-1"_s);
        neu.klicken(frmPasswort::OK);
        QVERIFY(t.programm.werte.Angemeldet);
    }

    void aendernMitFalschemPasswortBeendet()
    {
        TestProgramm t;
        Einrichten(t);
        Dialog d(t);
        d.tippen(0, u"falsch"_s);
        d.klicken(frmPasswort::Aendern);
        QVERIFY(t.programm.beendet());
        QVERIFY(!d.form.isVisible());
        QVERIFY(!t.programm.werte.Angemeldet);
        t.oeffnen();
        QCOMPARE(Zaehler(t), u"1"_s);
    }

    void serviceCode_data()
    {
        QTest::addColumn<int>("vorher"); // -1 a new stick, else failed attempts
        QTest::addColumn<int>("knopf");
        QTest::newRow("OK") << 0 << int(frmPasswort::OK);
        QTest::newRow("Ändern") << 0 << int(frmPasswort::Aendern);
        QTest::newRow("OK nach 3 Fehlversuchen") << 3 << int(frmPasswort::OK);
        QTest::newRow("Persönliche Identifikation") << -1 << int(frmPasswort::Identifikation);
    }
    void serviceCode()
    {
        QFETCH(int, vorher);
        QFETCH(int, knopf);
        TestProgramm t;
        t.db().execute(u"INSERT INTO t_Klasse (ID, Name) VALUES (1, ?)"_s,
                       {t.db().FeldKodieren(u"HöHa 12"_s)});
        if (vorher >= 0) {
            Einrichten(t);
            ZaehlerSetzen(t, vorher);
        }
        Dialog d(t);
        d.tippen(0, Service);
        if (knopf == frmPasswort::Identifikation)
            d.tippen(1, Service);
        QVERIFY(d.knopf(knopf)->isEnabled());
        d.klicken(knopf);

        QVERIFY(t.programm.beendet());
        QVERIFY(!d.form.isVisible());
        QVERIFY(!t.programm.werte.Angemeldet);
        QCOMPARE(t.fragen.meldungen.size(), 1);
        QCOMPARE(t.fragen.letzterText(), u"Der Stick wurde fehlerfrei erstellt..."_s);
        QCOMPARE(t.fragen.meldungen.last().titel, u"STICK"_s);
        QCOMPARE(t.fragen.meldungen.last().symbol, Rueckfragen::Symbol::Information);

        NeuStarten(t);
        QCOMPARE(Anzahl(t, u"SELECT count(*) FROM t_Passwort"_s), 11);
        QCOMPARE(Zaehler(t), u"0"_s);
        // The data are plain again, so the next first set-up encodes them once.
        QCOMPARE(t.db().wert(u"SELECT Name FROM t_Klasse WHERE ID = 1"_s).toString().trimmed(), u"HöHa 12"_s);
        Dialog naechster(t);
        QCOMPARE(naechster.form.zustand(), int(Anmeldestatus::NeuerStick));
    }

    // The start-up's entry: the dialog is modal and gives whether the user logged in.
    void anmeldenModal()
    {
        TestProgramm t;
        Einrichten(t);
        QTimer::singleShot(0, qApp, [] {
            auto* form = qobject_cast<frmPasswort*>(QApplication::activeModalWidget());
            if (!form)
                return;
            QTest::keyClicks(element<QLineEdit>(form, u"Text1(0)"_s), Passwort);
            QTest::mouseClick(element<QPushButton>(form, u"Command1(0)"_s), Qt::LeftButton);
        });
        QVERIFY(Anmelden(t.programm));
        QVERIFY(!QApplication::activeModalWidget());
    }

    void anmeldenOhneDatenbank()
    {
        TestProgramm t;
        t.db().DatenbankSchliessen();
        t.programm.werte.Angemeldet = true;
        QVERIFY(!Anmelden(t.programm));
        QCOMPARE(t.fragen.meldungen.size(), 1);
        QCOMPARE(t.fragen.meldungen.first().symbol, Rueckfragen::Symbol::Fehler);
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
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        const QRect innen = form->rect();
        for (QWidget* w : form->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(form) || w->inherits("QFocusFrame"))
                continue;
            const QRect lage(w->mapTo(form, QPoint()), w->size());
            QVERIFY2(innen.contains(lage), qPrintable(name + u": "_s + w->objectName()));
            if (auto* label = qobject_cast<QLabel*>(w)) {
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
    void initTestCase() { Kodierung::AlphabetAufbauen(); }

    void passwortNeuerStick()
    {
        TestProgramm t;
        Dialog d(t);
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
        ZaehlerSetzen(t, 4);
        t.programm.werte.Edition = 1;
        Dialog d(t);
        pruefen(&d.form, u"frmPasswort_gesperrt"_s);
    }

    void lizenzNehmer()
    {
        TestProgramm t;
        frmLizenzNehmer form(t.programm, Kodierung::CodeBilden(Passwort), true);
        form.show();
        LizenzNehmerAusfuellen(&form, Lehrer());
        QVERIFY(element<QPushButton>(&form, u"btnSave"_s)->isEnabled());
        pruefen(&form, u"frmLizenzNehmer"_s);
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
