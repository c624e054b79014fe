#include "settings/anmeldung.h"
#include "settings/einstellungen.h"
#include "settings/hersteller.h"
#include "settings/stick.h"
#include "store/datenbank.h"
#include "store/kodierung.h"
#include "store/profile.h"
#include "testprogramm.h"
#include "testregistry.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString Passwort = u"Sommer-Wind7"_s;

Besitzer Lehrerin()
{
    return {u"W"_s,           u"Brandes"_s, u"Katrin"_s,  u"Berufskolleg Nord"_s,
            u"Lindenweg 4"_s, u"44135"_s,   u"Dortmund"_s};
}

// The first set-up as the owner-data form does it.
void Einrichten(TestProgramm& t, const QString& passwort = Passwort)
{
    QVERIFY(BesitzerSpeichern(t.programm, Kodierung::CodeBilden(passwort), Lehrerin(), true));
    t.programm.werte.Angemeldet = false;
}

void ZaehlerSetzen(TestProgramm& t, const QString& wert)
{
    ProfilVorbelegen(t.db(), FehlversuchProfil, wert);
}

QString Zaehler(TestProgramm& t)
{
    return ProfilLesen(t.db(), FehlversuchProfil);
}

QString Zeile0Code(TestProgramm& t)
{
    return t.db().wert(u"SELECT Passwort FROM t_Passwort WHERE ID = 0"_s).toString();
}

int Anzahl(TestProgramm& t, const QString& sql)
{
    return t.db().wert(sql).toInt();
}

// A class stored the way the editor panes store it.
void KlasseAnlegen(TestProgramm& t, int id, const QString& name)
{
    t.db().execute(u"INSERT INTO t_Klasse (ID, Name) VALUES (?, ?)"_s, {id, t.db().FeldKodieren(name)});
}

QString KlassenName(TestProgramm& t, int id)
{
    return t.db().BezeichnungLesen(u"Klasse"_s, id);
}

QString Roh(TestProgramm& t, int id)
{
    return t.db().wert(u"SELECT Name FROM t_Klasse WHERE ID = ?"_s, {id}).toString();
}

} // namespace

class AnmeldungTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Kodierung::AlphabetAufbauen(); }

    void zustand_data()
    {
        QTest::addColumn<bool>("eingerichtet");
        QTest::addColumn<QString>("zaehler");
        QTest::addColumn<bool>("ohneZeile0");
        QTest::addColumn<int>("erwartet");
        QTest::newRow("neuer Stick") << false << "0" << false << 99;
        QTest::newRow("neuer Stick trotz Zähler") << false << "7" << false << 99;
        QTest::newRow("0 Fehlversuche") << true << "0" << false << 0;
        QTest::newRow("1 Fehlversuch") << true << "1" << false << 1;
        QTest::newRow("2 Fehlversuche") << true << "2" << false << 2;
        QTest::newRow("3 Fehlversuche") << true << "3" << false << 3;
        QTest::newRow("4 Fehlversuche") << true << "4" << false << 4;
        QTest::newRow("98 Fehlversuche bleiben gesperrt") << true << "98" << false << 4;
        QTest::newRow("99 Fehlversuche bleiben gesperrt") << true << "99" << false << 4;
        QTest::newRow("Zähler leer") << true << "" << false << 0;
        QTest::newRow("ohne Zeile 0") << true << "0" << true << 3;
        QTest::newRow("ohne Zeile 0 gesperrt") << true << "5" << true << 4;
    }
    void zustand()
    {
        QFETCH(bool, eingerichtet);
        QFETCH(QString, zaehler);
        QFETCH(bool, ohneZeile0);
        QFETCH(int, erwartet);
        TestProgramm t;
        if (eingerichtet)
            Einrichten(t);
        ZaehlerSetzen(t, zaehler);
        if (ohneZeile0)
            t.db().execute(u"DELETE FROM t_Passwort WHERE ID = 0"_s);
        Anmeldung a(t.programm);
        QCOMPARE(a.AnmeldeZustand(), erwartet);
        QCOMPARE(a.gesperrt(), erwartet == 4);
        QCOMPARE(a.einrichten(), erwartet >= 98);
    }

    void neuerStickBekommtSchluesseltabelle()
    {
        TestProgramm t;
        QVERIFY(!t.db().tabelleVorhanden(u"t_Date"_s));
        Anmeldung a(t.programm);
        QCOMPARE(a.AnmeldeZustand(), int(Anmeldestatus::NeuerStick));
        QVERIFY(t.db().tabelleVorhanden(u"t_Date"_s));
        // A second start in the same state finds the table and keeps it.
        QCOMPARE(Anmeldung(t.programm).AnmeldeZustand(), int(Anmeldestatus::NeuerStick));
    }

    void besitzerWirdGelesen()
    {
        TestProgramm t;
        Einrichten(t);
        t.programm.werte = {};
        Anmeldung(t.programm).AnmeldeZustand();
        const Programmwerte& w = t.programm.werte;
        QCOMPARE(w.BesitzerMW, u"W"_s);
        QCOMPARE(w.BesitzerName, u"Brandes"_s);
        QCOMPARE(w.BesitzerVorname, u"Katrin"_s);
        QCOMPARE(w.BesitzerSchule, u"Berufskolleg Nord"_s);
        QCOMPARE(w.BesitzerStrasse, u"Lindenweg 4"_s);
        QCOMPARE(w.BesitzerPLZ, u"44135"_s);
        QCOMPARE(w.BesitzerOrt, u"Dortmund"_s);
        QVERIFY(!w.Angemeldet);
    }

    // The first set-up encodes every short text; what was stored before reads back the same.
    void ersteEinrichtungKodiert()
    {
        TestProgramm t;
        KlasseAnlegen(t, 1, u"FOS 12b Müller"_s);
        QCOMPARE(Roh(t, 1).trimmed(), u"FOS 12b Müller"_s);
        QCOMPARE(Anmeldung(t.programm).AnmeldeZustand(), int(Anmeldestatus::NeuerStick));

        QVERIFY(BesitzerSpeichern(t.programm, Kodierung::CodeBilden(Passwort), Lehrerin(), true));

        QVERIFY(t.programm.werte.Angemeldet);
        QCOMPARE(t.programm.werte.BesitzerName, u"Brandes"_s);
        QVERIFY(!Roh(t, 1).contains(u"Müller"_s));
        QCOMPARE(KlassenName(t, 1), u"FOS 12b Müller"_s);
        QCOMPARE(Anzahl(t, u"SELECT count(*) FROM t_Date WHERE ID = 2"_s), 1);
        QCOMPARE(Zeile0Code(t), Kodierung::CodeBilden(Passwort));
        QCOMPARE(t.db().wert(u"SELECT Schule FROM t_Passwort WHERE ID = 0"_s).toString(),
                 u"Berufskolleg Nord"_s);
        QCOMPARE(Anmeldung(t.programm).AnmeldeZustand(), 0);
        QVERIFY(t.fragen.meldungen.isEmpty());
    }

    // Data that were encoded before (a stick prepared elsewhere) are encoded once only.
    void ersteEinrichtungKodiertNichtDoppelt()
    {
        TestProgramm t;
        KlasseAnlegen(t, 1, u"Elektro 11"_s);
        t.kodieren(u"frueher"_s);
        t.db().execute(u"UPDATE t_Passwort SET Passwort = ? WHERE ID = 0"_s,
                       {Kodierung::CodeBilden(StickVorgaben::Standard().NeuerStickWort)});
        QCOMPARE(Anmeldung(t.programm).AnmeldeZustand(), int(Anmeldestatus::NeuerStick));

        QVERIFY(BesitzerSpeichern(t.programm, Kodierung::CodeBilden(Passwort), Lehrerin(), true));

        QCOMPARE(Anzahl(t, u"SELECT count(*) FROM t_Date WHERE ID = 2"_s), 1);
        t.db().schluesselVergessen();
        QCOMPARE(KlassenName(t, 1), u"Elektro 11"_s);
    }

    // Old data with a character the encoding cannot store: the message, and nothing written.
    void ungueltigesZeichenSchreibtNichts()
    {
        TestProgramm t;
        t.db().execute(u"INSERT INTO t_Klasse (ID, Name) VALUES (1, ?)"_s, {u"Klasse \u03A9"_s});
        Anmeldung(t.programm).AnmeldeZustand();
        const QString neuerStick = Zeile0Code(t);

        QVERIFY(!BesitzerSpeichern(t.programm, Kodierung::CodeBilden(Passwort), Lehrerin(), true));

        QCOMPARE(t.fragen.meldungen.size(), 1);
        QCOMPARE(t.fragen.letzterText(), UngueltigesZeichen(QChar(0x03A9)).meldung());
        QCOMPARE(t.fragen.meldungen.last().symbol, Rueckfragen::Symbol::Fehler);
        QVERIFY(!t.programm.werte.Angemeldet);
        QVERIFY(!t.programm.beendet());
        QCOMPARE(Zeile0Code(t), neuerStick);
        QCOMPARE(Anzahl(t, u"SELECT count(*) FROM t_Date"_s), 0);
        QCOMPARE(Roh(t, 1), u"Klasse \u03A9"_s);
        QCOMPARE(Anmeldung(t.programm).AnmeldeZustand(), int(Anmeldestatus::NeuerStick));
    }

    // After a reset the owner sets a new password; the data keep their encoding.
    void zurueckgesetztKodiertNichtErneut()
    {
        TestProgramm t;
        KlasseAnlegen(t, 1, u"Kfz 10"_s);
        Einrichten(t);
        const QString vorher = Roh(t, 1);
        t.db().execute(u"UPDATE t_Passwort SET Passwort = ? WHERE ID = 0"_s,
                       {Kodierung::CodeBilden(StickVorgaben::Standard().ResetWort)});
        Anmeldung a(t.programm);
        QCOMPARE(a.AnmeldeZustand(), int(Anmeldestatus::Zurueckgesetzt));

        QVERIFY(BesitzerSpeichern(t.programm, Kodierung::CodeBilden(u"Neu-Start9"_s), Lehrerin(), false));

        QCOMPARE(Roh(t, 1), vorher);
        QCOMPARE(KlassenName(t, 1), u"Kfz 10"_s);
        QCOMPARE(Zeile0Code(t), Kodierung::CodeBilden(u"Neu-Start9"_s));
    }

    void passwortPruefen()
    {
        TestProgramm t;
        Einrichten(t);
        ZaehlerSetzen(t, u"2"_s);
        Anmeldung a(t.programm);
        QCOMPARE(a.AnmeldeZustand(), 2);
        QVERIFY(a.PasswortPruefen(Passwort));
        QCOMPARE(Zaehler(t), u"0"_s);
        // Resetting the counter is an undoable change of the profiles.
        QVERIFY(t.programm.log.undoMoeglich());
        QVERIFY(t.programm.log.undoText().contains(u"Profile"_s));

        QVERIFY(!a.PasswortPruefen(u"sommer-wind7"_s));
        QCOMPARE(Zaehler(t), u"1"_s);
        QVERIFY(!a.PasswortPruefen(u"Sommer-Wind"_s));
        QCOMPARE(Zaehler(t), u"2"_s);
        QVERIFY(!t.programm.beendet());
    }

    // The stored code and the code of the entry are compared without regard to case.
    void codeOhneGrossKlein()
    {
        TestProgramm t;
        Einrichten(t);
        t.db().execute(u"UPDATE t_Passwort SET Passwort = ? WHERE ID = 0"_s,
                       {Kodierung::CodeBilden(Passwort).toLower()});
        Anmeldung a(t.programm);
        a.AnmeldeZustand();
        QVERIFY(a.PasswortPruefen(Passwort));
    }

    void leeresPasswortIstFehlversuch_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::newRow("leer") << QString();
        QTest::newRow("Leerzeichen") << u"   "_s;
    }
    void leeresPasswortIstFehlversuch()
    {
        QFETCH(QString, eingabe);
        TestProgramm t;
        Einrichten(t);
        Anmeldung a(t.programm);
        a.AnmeldeZustand();
        QVERIFY(!a.PasswortPruefen(eingabe));
        QCOMPARE(Zaehler(t), u"1"_s);
        QVERIFY(!t.programm.beendet());
    }

    void gesperrtScheitertImmer()
    {
        TestProgramm t;
        Einrichten(t);
        ZaehlerSetzen(t, u"4"_s);
        Anmeldung a(t.programm);
        QCOMPARE(a.AnmeldeZustand(), 4);
        QVERIFY(!a.PasswortPruefen(Passwort));
        QCOMPARE(Zaehler(t), u"5"_s);
        QVERIFY(!a.PasswortPruefen(StickVorgaben::Standard().Superpasswoerter.first()));
        QCOMPARE(Zaehler(t), u"6"_s);
        QCOMPARE(Anzahl(t, u"SELECT count(*) FROM t_Passwort"_s), 11);
        QVERIFY(!t.programm.beendet());
    }

    void superpasswort_data()
    {
        QTest::addColumn<QString>("wort");
        QTest::addColumn<int>("zeile");
        QTest::addColumn<int>("edition");
        QTest::addColumn<bool>("ohneZeile0");
        const StickVorgaben v = StickVorgaben::Standard();
        for (int i = 0; i < v.Superpasswoerter.size(); ++i)
            QTest::addRow("Superpasswort %d", i + 1) << v.Superpasswoerter.at(i) << i + 1 << 0 << false;
        QTest::newRow("Neu-Wort in Zeile 10") << v.NeuerStickWort << 10 << 1 << false;
        QTest::newRow("ohne Zeile 0") << v.Superpasswoerter.at(4) << 5 << 1 << true;
    }
    void superpasswort()
    {
        QFETCH(QString, wort);
        QFETCH(int, zeile);
        QFETCH(int, edition);
        QFETCH(bool, ohneZeile0);
        TestProgramm t;
        Einrichten(t);
        ZaehlerSetzen(t, u"2"_s);
        if (ohneZeile0)
            t.db().execute(u"DELETE FROM t_Passwort WHERE ID = 0"_s);
        t.programm.werte.Edition = edition;
        Anmeldung a(t.programm);
        a.AnmeldeZustand();

        QVERIFY(!a.PasswortPruefen(wort));

        QVERIFY(t.programm.beendet());
        QCOMPARE(t.fragen.meldungen.size(), 1);
        const auto& m = t.fragen.meldungen.first();
        QCOMPARE(m.text, u"Es wurde ein Superpasswort eingegeben. Das Programm wird beendet.\n"
                         u"Bei der nächsten Anmeldung können Sie ein neues Passwort festlegen..."_s);
        QCOMPARE(m.titel, u"Superpasswort!!!"_s);
        QCOMPARE(m.symbol, Rueckfragen::Symbol::Information);

        t.oeffnen();
        QCOMPARE(Anzahl(t, u"SELECT count(*) FROM t_Passwort WHERE ID = "_s + QString::number(zeile)), 0);
        QCOMPARE(Anzahl(t, u"SELECT count(*) FROM t_Passwort"_s), 10);
        QCOMPARE(Zaehler(t), u"0"_s);
        const QString firma = HerstellerDerEdition(edition).Firma;
        Datensatz satz = t.db().oeffnen(u"SELECT * FROM t_Passwort WHERE ID = 0"_s);
        QCOMPARE(satz.wert(u"MW"_s).toString(), u"M"_s);
        for (const QString& feld :
             {u"BesitzerName"_s, u"BesitzerVorname"_s, u"Schule"_s, u"Strasse"_s, u"PLZ"_s, u"Ort"_s})
            QCOMPARE(satz.wert(feld).toString(), firma);
        QCOMPARE(Anmeldung(t.programm).AnmeldeZustand(), int(Anmeldestatus::Zurueckgesetzt));
    }

    // A master password works once: its row is gone after use.
    void superpasswortNurEinmal()
    {
        TestProgramm t;
        Einrichten(t);
        const QString wort = StickVorgaben::Standard().Superpasswoerter.at(2);
        Anmeldung(t.programm).PasswortPruefen(wort);
        QVERIFY(t.programm.beendet());

        t.oeffnen();
        t.fragen.meldungen.clear();
        QVERIFY(BesitzerSpeichern(t.programm, Kodierung::CodeBilden(Passwort), Lehrerin(), false));
        Anmeldung a(t.programm);
        QCOMPARE(a.AnmeldeZustand(), 0);
        QVERIFY(!a.PasswortPruefen(wort));
        QCOMPARE(Zaehler(t), u"1"_s);
        QVERIFY(t.fragen.meldungen.isEmpty());
    }

    void passwortSpeichern()
    {
        TestProgramm t;
        Einrichten(t);
        Anmeldung a(t.programm);
        a.AnmeldeZustand();
        QVERIFY(a.PasswortSpeichern(u"Anders 42"_s));
        QCOMPARE(Zeile0Code(t), Kodierung::CodeBilden(u"Anders 42"_s));
        QVERIFY(a.PasswortPruefen(u"Anders 42"_s));
        QVERIFY(!a.PasswortPruefen(Passwort));
    }

    void passwortSpeichernOhneZeile0()
    {
        TestProgramm t;
        Einrichten(t);
        t.programm.werte.Edition = 1;
        Anmeldung a(t.programm);
        a.AnmeldeZustand();
        t.db().execute(u"DELETE FROM t_Passwort WHERE ID = 0"_s);
        QVERIFY(!a.PasswortSpeichern(u"Anders 42"_s));
        QCOMPARE(t.fragen.letzterText(),
                 u"Passwortspeicherung fehlerhaft... "_s + HerstellerDerEdition(1).SupportMail);
        QCOMPARE(t.fragen.meldungen.last().titel, u"Passwortfehler"_s);
        QCOMPARE(Anzahl(t, u"SELECT count(*) FROM t_Passwort WHERE ID = 0"_s), 0);
    }

    void neuesPasswortUebernehmen_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("wiederholung");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("verschieden")
            << u"Neu-Wort1"_s << u"Neu-Wort2"_s
            << u"Ihre beiden Eingaben sind nicht identisch. Bitte überprüfen und neu "
               u"eingeben..."_s;
        QTest::newRow("eine leer") << u"Neu-Wort1"_s << QString()
                                   << u"Ihre beiden Eingaben sind nicht identisch. Bitte überprüfen und neu "
                                      u"eingeben..."_s;
        QTest::newRow("beide leer") << QString() << QString() << u"Sie haben kein Passwort eingegeben..."_s;
        QTest::newRow("beide blank") << u"  "_s << u"  "_s << u"Sie haben kein Passwort eingegeben..."_s;
        QTest::newRow("gleich") << u"Neu-Wort1"_s << u"Neu-Wort1"_s << QString();
        QTest::newRow("gleich ohne Groß/Klein") << u"Neu-Wort1"_s << u"neu-wort1"_s << QString();
    }
    void neuesPasswortUebernehmen()
    {
        QFETCH(QString, eingabe);
        QFETCH(QString, wiederholung);
        QFETCH(QString, meldung);
        TestProgramm t;
        Einrichten(t);
        Anmeldung a(t.programm);
        a.AnmeldeZustand();
        QCOMPARE(a.NeuesPasswortUebernehmen(eingabe, wiederholung), meldung.isEmpty());
        if (meldung.isEmpty()) {
            QVERIFY(t.fragen.meldungen.isEmpty());
            QCOMPARE(Zeile0Code(t), Kodierung::CodeBilden(eingabe));
        } else {
            QCOMPARE(t.fragen.letzterText(), meldung);
            QCOMPARE(t.fragen.meldungen.last().titel, u"Passwortfehler"_s);
            QCOMPARE(Zeile0Code(t), Kodierung::CodeBilden(Passwort));
        }
    }

    void serviceCode_data()
    {
        QTest::addColumn<QDateTime>("zeit");
        QTest::addColumn<QString>("code");
        QTest::newRow("09:30") << QDateTime(QDate(2026, 12, 13), QTime(9, 30)) << u"lapethxo"_s;
        QTest::newRow("09:39:59 gleich") << QDateTime(QDate(2026, 12, 13), QTime(9, 39, 59)) << u"lapethxo"_s;
        QTest::newRow("09:40 neu") << QDateTime(QDate(2026, 12, 13), QTime(9, 40)) << u"lbpfthxp"_s;
        QTest::newRow("09:29 alt") << QDateTime(QDate(2026, 12, 13), QTime(9, 29)) << u"lpdthxnt"_s;
        QTest::newRow("Mitternacht") << QDateTime(QDate(2027, 1, 1), QTime(0, 5)) << u"lpbthxlt"_s;
    }
    void serviceCode()
    {
        QFETCH(QDateTime, zeit);
        QFETCH(QString, code);
        QCOMPARE(ServiceCode(zeit), code);
    }

    void serviceCodeErkennen()
    {
        TestProgramm t;
        Anmeldung a(t.programm);
        QVERIFY(a.istServiceCode(u"lapethxo"_s));
        QVERIFY(a.istServiceCode(u"LAPETHXO"_s));
        QVERIFY(!a.istServiceCode(u"lapethx"_s));
        QVERIFY(!a.istServiceCode(QString()));
        t.uhr.zeit = t.uhr.zeit.addSecs(600);
        QVERIFY(!a.istServiceCode(u"lapethxo"_s));
    }

    void anweisungen_data()
    {
        QTest::addColumn<QString>("zaehler");
        QTest::addColumn<QString>("text");
        const QString achten = u"\nAchten Sie auf Groß/Kleinschreibung"_s;
        QTest::newRow("0")
            << "0"
            << u"Geben Sie bitte Ihr Passwort ein oder klicken Sie 'Ändern', um Ihr bestehendes "
               u"Passwort zu ändern."_s;
        QTest::newRow("1") << "1"
                           << u"Geben Sie bitte Ihr Passwort ein. Sie hatten bereits einen Fehlversuch..."_s +
                                  achten;
        QTest::newRow("2") << "2"
                           << u"Nach zwei Fehlversuchen sollten sie jetzt Ihr richtiges Passwort eingeben"_s +
                                  achten;
        QTest::newRow("3") << "3"
                           << u"Sie haben einen letzten Versuch, Ihr Passwort einzugeben..."_s + achten;
    }
    void anweisungen()
    {
        QFETCH(QString, zaehler);
        QFETCH(QString, text);
        TestProgramm t;
        Einrichten(t);
        ZaehlerSetzen(t, zaehler);
        Anmeldung a(t.programm);
        a.AnmeldeZustand();
        QCOMPARE(a.Anweisung(), text);
    }

    void einrichtungsAnweisung_data()
    {
        QTest::addColumn<int>("edition");
        QTest::newRow("Kestrova") << 1;
        QTest::newRow("TORVA") << 0;
    }
    void einrichtungsAnweisung()
    {
        QFETCH(int, edition);
        TestProgramm t;
        t.programm.werte.Edition = edition;
        Anmeldung a(t.programm);
        a.AnmeldeZustand();
        const QString mail = HerstellerDerEdition(edition).SupportMail;
        QCOMPARE(a.Anweisung(),
                 u"Das persönliche Passwort, dass Sie jetzt eingeben, bitte gut merken.\n"
                 u"Sollten Sie Ihr Passwort vergessen haben, senden Sie uns bitte eine eMail mit "
                 u"Ihrer Rechnungsnummer an "_s +
                     mail);
        QCOMPARE(a.AenderungsAnweisung(),
                 u"Geben Sie Ihr neues Passwort 2 mal ein. Bitte gut merken. Wenn Sie es "
                 u"vergessen sollten, bitte Mail an "_s +
                     mail);
    }

    void finderText()
    {
        TestProgramm t;
        Einrichten(t);
        ZaehlerSetzen(t, u"4"_s);
        t.programm.werte.Edition = 1;
        Anmeldung a(t.programm);
        a.AnmeldeZustand();
        const Hersteller& h = HerstellerDerEdition(1);
        QCOMPARE(
            a.Anweisung(),
            u"Anscheinend haben Sie Ihr Passwort vergessen oder Sie sind der hoffentlich ehrliche Finder "
            u"dieses Sticks. Dieser Stick gehört: \nKatrin Brandes\nBerufskolleg Nord\nLindenweg 4\n44135 "
            u"Dortmund\nBitte wenden Sie sich zwecks Klärung an die Firma: \n"_s +
                h.Firma + u", "_s + h.Strasse + u", "_s + h.Ort + u"\noder im Internet: "_s + h.Web +
                u"\neMail: "_s + h.SupportMail);
    }

    void eingabeZulaessig_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("zulaessig");
        QTest::newRow("leer") << QString() << true;
        QTest::newRow("Umlaute und Zeichen") << u"Jürgen-Straße 5, 2€ é"_s << true;
        QTest::newRow("Apostroph") << u"O'Neill"_s << false;
        QTest::newRow("typografischer Apostroph") << u"O\u2019Neill"_s << false;
        QTest::newRow("senkrechter Strich") << u"a|b"_s << false;
        QTest::newRow("Omega") << u"\u03A9"_s << false;
        QTest::newRow("Zeilenumbruch") << u"a\nb"_s << false;
    }
    void eingabeZulaessig()
    {
        QFETCH(QString, text);
        QFETCH(bool, zulaessig);
        QCOMPARE(AnmeldeEingabeZulaessig(text), zulaessig);
    }
};
PULTINO_TEST(AnmeldungTest)

#include "tst_anmeldung.moc"
