/*
 * Checks the login to a stick: its first set-up, password and recovery key, the count of failures,
 * and the conversion of sticks from earlier versions. The database and the key file lie in the
 * program folder of a TestProgramm. Each login object is first asked for AnmeldeZustand, which
 * determines the kind of stick, and only then set up, opened or converted. NeuStarten stands for
 * the end of the program between two logins, so that what opens afterwards comes from the files
 * alone. Tests read the key file anew to see what was really written.
 */
#include "altstick.h"
#include "basis/hersteller.h"
#include "dateiinhalt.h"
#include "domain/anmeldung.h"
#include "domain/stick.h"
#include "settings/anmeldung_gui.h"
#include "store/datenbank.h"
#include "store/profile.h"
#include "store/schluesseldatei.h"
#include "store/verschluesselung.h"
#include "store/wiederherstellung.h"
#include "testprogramm.h"
#include "testregistry.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString Passwort = u"Sommer-Wind7"_s;
const QString AltesPasswort = u"Herbst-Laub3"_s;

// The same owner is used for set-up and for old sticks, so the finder data in the key file can be
// compared with it as a whole.
Besitzer Lehrerin()
{
    return {u"W"_s,           u"Brandes"_s, u"Katrin"_s,  u"Berufskolleg Nord"_s,
            u"Lindenweg 4"_s, u"44135"_s,   u"Dortmund"_s};
}

Anmeldung NeueAnmeldung(TestProgramm& t)
{
    // The minimal lock cost is also what ends up in the key file; the damaged-file test searches
    // for its memory figure of 8192.
    return Anmeldung(t.programm, Schlossaufwand::Minimal());
}

// The next start of the program: nothing open, nothing known.
void NeuStarten(TestProgramm& t)
{
    // Closed first, then the key and the login values are dropped. If the database stayed open, a
    // later istOffen() would say nothing about the new login.
    t.db().DatenbankSchliessen();
    t.db().schluesselSetzen({});
    t.programm.werte = {};
}

// The first set-up as the dialog runs it, then the program ends. Gives the recovery key.
QString Einrichten(TestProgramm& t, const QString& passwort = Passwort)
{
    Anmeldung a = NeueAnmeldung(t);
    // Has to come before the set-up: on a new stick this call opens the still plain database.
    a.AnmeldeZustand();
    // QVERIFY cannot be used here because it leaves the function with a plain return, and this one
    // returns a value.
    if (!a.Einrichten(passwort, Lehrerin()))
        qFatal("set-up failed: %s", qPrintable(t.fragen.letzterText()));
    NeuStarten(t);
    // The key is held by the login object and not by the program's values, so it survives the
    // restart above.
    return a.neuerWiederherstellungsSchluessel();
}

QString SchluesselPfad(TestProgramm& t)
{
    return SchluesseldateiPfad(t.programm.Programmordner());
}

// Read from disk at each call, so a test sees the stored state and not a copy from before the last
// login.
Schluesseldatei Schluessel(TestProgramm& t)
{
    return Schluesseldatei::lesen(SchluesselPfad(t));
}

void ZaehlerSetzen(TestProgramm& t, int wert)
{
    // Read, changed and written back as a whole, so the locks and the finder data stay valid and
    // only the count differs.
    Schluesseldatei datei = Schluessel(t);
    datei.fehlversuche = wert;
    datei.schreiben(SchluesselPfad(t));
}

// Logs in with the entry as the dialog does; gives whether the stick opened.
bool Anmelden(TestProgramm& t, const QString& eingabe)
{
    // Starts from a closed database, so a true result cannot come from an earlier login. A wrong
    // entry raises the stored count, a right one sets it to 0.
    NeuStarten(t);
    Anmeldung a = NeueAnmeldung(t);
    a.AnmeldeZustand();
    return a.PasswortPruefen(eingabe);
}

QString DatenbankDatei(TestProgramm& t)
{
    return t.programm.pfad(Datenbank::DateiName);
}

// A stick of an earlier version with two students and its old password.
void AlterStick(TestProgramm& t, const QString& passwort = AltesPasswort)
{
    NeuStarten(t);
    // The previous database must be closed and gone before the old stick is written under the same
    // name.
    QFile::remove(DatenbankDatei(t));
    AltenStickSchreiben(t.programm.Programmordner(), passwort, Lehrerin(), [](Datenbank& db) {
        // FeldKodieren puts the texts into the encoded form of the old sticks. The conversion
        // tests later expect them back as plain "Elektro 11" or "Müller, Jörg".
        db.execute(u"INSERT INTO t_Klasse (ID, Name) VALUES (1, ?)"_s, {db.FeldKodieren(u"Elektro 11"_s)});
        db.execute(u"INSERT INTO t_Schüler (ID, Name, Vorname, Ort, KlassenID) VALUES (?, ?, ?, ?, 1)"_s,
                   {1, db.FeldKodieren(u"Müller"_s), db.FeldKodieren(u"Jörg"_s), db.FeldKodieren(u"Köln"_s)});
        db.execute(u"INSERT INTO t_Schüler (ID, Name, Vorname, Ort, KlassenID) VALUES (?, ?, ?, ?, 1)"_s,
                   {2, db.FeldKodieren(u"Schäfer"_s), db.FeldKodieren(u"Ute"_s), db.FeldKodieren(u"Bonn"_s)});
    });
}

int Anzahl(TestProgramm& t, const QString& sql)
{
    return t.db().wert(sql).toInt();
}

} // namespace

class AnmeldungTest : public QObject
{
    Q_OBJECT
private slots:
    void zustand_data()
    {
        QTest::addColumn<int>("fehlversuche"); // -1 a new stick
        QTest::addColumn<int>("erwartet");
        QTest::newRow("neuer Stick") << -1 << 99;
        QTest::newRow("0 Fehlversuche") << 0 << 0;
        QTest::newRow("1 Fehlversuch") << 1 << 1;
        QTest::newRow("3 Fehlversuche") << 3 << 3;
        QTest::newRow("4 Fehlversuche") << 4 << 4;
        // A count above 3 is reported as 4. Passed on unchanged, 99 failures would look like 99,
        // the value for a new stick, and offer a set-up over existing data.
        QTest::newRow("99 Fehlversuche bleiben beim Finder") << 99 << 4;
    }
    void zustand()
    {
        QFETCH(int, fehlversuche);
        QFETCH(int, erwartet);
        TestProgramm t;
        // With -1 nothing is set up and the stick stays as TestProgramm provides it.
        if (fehlversuche >= 0) {
            Einrichten(t);
            ZaehlerSetzen(t, fehlversuche);
        }
        Anmeldung a = NeueAnmeldung(t);
        QCOMPARE(a.AnmeldeZustand(), erwartet);
        QCOMPARE(a.gesperrt(), erwartet == 4);
        QCOMPARE(a.einrichten(), erwartet == 99);
        // The kind follows from the files and not from the count: a locked stick is still an
        // encrypted one.
        QCOMPARE(a.art(), fehlversuche < 0 ? StickArt::Neu : StickArt::Verschluesselt);
        QCOMPARE(a.wiederherstellbar(), fehlversuche >= 0);
        // The encrypted database stays closed until the password opens it.
        QCOMPARE(t.db().istOffen(), fehlversuche < 0);
    }

    // Sticks of earlier versions: a password in row 0 is checked the old way; the markers of a
    // prepared or reset stick, or no row 0 at all, lead to a new set-up.
    void zustandAlterSticks_data()
    {
        QTest::addColumn<QString>("zeile0");
        QTest::addColumn<QString>("zaehler");
        QTest::addColumn<int>("erwartet");
        QTest::addColumn<int>("art");
        QTest::newRow("Passwort") << AlterPasswortCode(AltesPasswort) << "0" << 0 << int(StickArt::Alt);
        QTest::newRow("Passwort, 2 Fehlversuche")
            << AlterPasswortCode(AltesPasswort) << "2" << 2 << int(StickArt::Alt);
        QTest::newRow("Passwort, gesperrt")
            << AlterPasswortCode(AltesPasswort) << "7" << 4 << int(StickArt::Alt);
        QTest::newRow("vorbereitet") << AlterPasswortCode(u"QXZ"_s) << "0" << 99 << int(StickArt::Neu);
        QTest::newRow("zurückgesetzt") << AlterPasswortCode(u"ZWKRP"_s) << "0" << 99 << int(StickArt::Neu);
        // The missing row outranks the count: 3 failures are stored, yet the result is 99 and not
        // 3.
        QTest::newRow("ohne Zeile 0") << QString() << "3" << 99 << int(StickArt::Neu);
    }
    void zustandAlterSticks()
    {
        QFETCH(QString, zeile0);
        QFETCH(QString, zaehler);
        QFETCH(int, erwartet);
        QFETCH(int, art);
        TestProgramm t;
        AlterStick(t);
        // An old stick is plain, so its rows can be changed without a key before the login looks
        // at them.
        t.db().DatenbankOeffnen(t.programm.Programmordner());
        if (zeile0.isEmpty())
            t.db().execute(u"DELETE FROM t_Passwort WHERE ID = 0"_s);
        else
            t.db().execute(u"UPDATE t_Passwort SET Passwort = ? WHERE ID = 0"_s, {zeile0});
        // Removes the entry already there, so that the count set next is the only one under this
        // name.
        t.db().execute(u"DELETE FROM t_Profile WHERE Name = ?"_s, {FehlversuchProfil});
        ProfilVorbelegen(t.db(), FehlversuchProfil, zaehler);
        Anmeldung a = NeueAnmeldung(t);
        QCOMPARE(a.AnmeldeZustand(), erwartet);
        QCOMPARE(int(a.art()), art);
        QVERIFY(!a.wiederherstellbar());
    }

    void wartezeit_data()
    {
        QTest::addColumn<int>("fehlversuche");
        QTest::addColumn<int>("sekunden");
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("3") << 3 << 0;
        // The first wait comes with the fourth failure. The rows fit a doubling from there, 5, 10,
        // 20, 40 seconds, so 8 failures would give 80 and are held at 60.
        QTest::newRow("4") << 4 << 5;
        QTest::newRow("5") << 5 << 10;
        QTest::newRow("7") << 7 << 40;
        QTest::newRow("8") << 8 << 60;
        // Doubling this often would exceed an int many times over; the result must still be the
        // upper limit and not zero or negative.
        QTest::newRow("1000") << 1000 << 60;
    }
    void wartezeit()
    {
        QFETCH(int, fehlversuche);
        QFETCH(int, sekunden);
        QCOMPARE(Wartezeit(fehlversuche), sekunden);
    }

    // The set-up encrypts the stick: the owner's row without any password code, the locks in
    // the key file, nothing of the earlier password table or counter.
    void einrichtenVerschluesselt()
    {
        TestProgramm t;
        Anmeldung a = NeueAnmeldung(t);
        QCOMPARE(a.AnmeldeZustand(), int(Anmeldestatus::NeuerStick));
        QVERIFY(a.Einrichten(Passwort, Lehrerin()));
        // The set-up is a login as well: the database stays open and the owner's data are loaded
        // without a second password entry.
        QVERIFY(t.programm.werte.Angemeldet);
        QCOMPARE(t.programm.werte.BesitzerName, u"Brandes"_s);
        QVERIFY(t.db().istOffen());
        QVERIFY(t.db().verschluesselt());
        // Looks at the file itself; the line before only tells what the open connection believes.
        QCOMPARE(DateiartVon(DatenbankDatei(t)), Dateiart::Verschluesselt);
        QVERIFY(WiederherstellungsSchluesselNormieren(a.neuerWiederherstellungsSchluessel()).has_value());
        QCOMPARE(Anzahl(t, u"SELECT count(*) FROM t_Passwort"_s), 1);
        QVERIFY(t.db().wert(u"SELECT Passwort FROM t_Passwort WHERE ID = 0"_s).isNull());
        QCOMPARE(t.db().wert(u"SELECT Schule FROM t_Passwort WHERE ID = 0"_s).toString(),
                 u"Berufskolleg Nord"_s);
        QCOMPARE(Anzahl(t, u"SELECT count(*) FROM t_FeierTage"_s) > 0, true);
        // The owner stands in the key file too, where the finder text can read it without opening
        // the database.
        const Schluesseldatei datei = Schluessel(t);
        QCOMPARE(datei.finder, Lehrerin());
        QCOMPARE(datei.fehlversuche, 0);
        // Encryption writes a second file named .neu; after success nothing of it may remain
        // beside the database.
        QVERIFY(!QFileInfo::exists(DatenbankDatei(t) + u".neu"_s));
        QCOMPARE(t.fragen.meldungen.size(), 0);
    }

    void einrichtenNurMitGenugZeichen()
    {
        TestProgramm t;
        Anmeldung a = NeueAnmeldung(t);
        a.AnmeldeZustand();
        // The login itself only answers; the dialog's part tells why.
        QVERIFY(!a.Einrichten(u"kurz"_s, Lehrerin()));
        QVERIFY(t.fragen.meldungen.isEmpty());
        QVERIFY(!StickEinrichten(a, t.fragen, u"kurz"_s, Lehrerin()));
        QCOMPARE(t.fragen.letzterText(), u"Das Passwort muss mindestens 8 Zeichen lang sein."_s);
        // Refused before anything is written: the database made for the new stick is still plain
        // and there is no key file.
        QCOMPARE(DateiartVon(DatenbankDatei(t)), Dateiart::Klartext);
        QVERIFY(!QFileInfo::exists(SchluesselPfad(t)));
        QVERIFY(!t.programm.werte.Angemeldet);
    }

    // The encryption fails part-way (its new file cannot be written): the login throws and
    // shows nothing, the dialog's part tells why, and the stick stays plain and readable.
    void verschluesselungScheitert()
    {
        TestProgramm t;
        Anmeldung a = NeueAnmeldung(t);
        a.AnmeldeZustand();
        // A folder takes the name of the new file, and the folder inside it keeps it from being
        // removed as an empty one. That makes the failure certain on each system, without changing
        // permissions.
        QVERIFY(QDir().mkpath(DatenbankDatei(t) + u".neu/besetzt"_s));
        QVERIFY_THROWS_EXCEPTION(VerschluesselungFehlgeschlagen, a.Einrichten(Passwort, Lehrerin()));
        QVERIFY(t.fragen.meldungen.isEmpty());
        // No recovery key may be handed out, as there is no lock it could open.
        QVERIFY(a.neuerWiederherstellungsSchluessel().isEmpty());
        // The same object is used again after the exception, so a failed attempt must leave it
        // ready for another.
        QVERIFY(!StickEinrichten(a, t.fragen, Passwort, Lehrerin()));
        QCOMPARE(t.fragen.meldungen.size(), 1);
        // Only the beginning is compared; the reason after the line break comes from the failing
        // step.
        QVERIFY2(t.fragen.letzterText().startsWith(
                     u"Ihre Daten konnten nicht verschlüsselt werden; sie sind unverändert.\n"_s),
                 qPrintable(t.fragen.letzterText()));
        QCOMPARE(t.fragen.meldungen.last().titel, u"Verschlüsselung"_s);
        QCOMPARE(DateiartVon(DatenbankDatei(t)), Dateiart::Klartext);
        QVERIFY(!QFileInfo::exists(SchluesselPfad(t)));
        QVERIFY(!t.programm.werte.Angemeldet);
        QCOMPARE(Anzahl(t, u"SELECT count(*) FROM t_Passwort"_s), 0); // no owner's row either
    }

    // The password is compared exactly: case counts, nothing is cut, any character counts.
    void passwortGenau_data()
    {
        QTest::addColumn<QString>("passwort");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<bool>("richtig");
        const QString lang = u"ein sehr langes Passwort, das weit über vierzig Zeichen hinausgeht"_s;
        QTest::newRow("gleich") << Passwort << Passwort << true;
        QTest::newRow("klein") << Passwort << Passwort.toLower() << false;
        QTest::newRow("groß") << Passwort << Passwort.toUpper() << false;
        QTest::newRow("Blank am Ende") << Passwort << Passwort + u' ' << false;
        QTest::newRow("leer") << Passwort << QString() << false;
        QTest::newRow("lang, ganz") << lang << lang << true;
        // A shortened entry must not pass, even if its first 40 characters are right.
        QTest::newRow("lang, nur 40 Zeichen") << lang << lang.left(40) << false;
        QTest::newRow("Unicode") << u"Grüße aus Łódź 🙂"_s << u"Grüße aus Łódź 🙂"_s << true;
        // The dotless ı is a letter of its own; unifying Unicode forms must not turn it into i.
        QTest::newRow("ı ist nicht i") << u"Yılmaz-2026"_s << u"Yilmaz-2026"_s << false;
        // é typed as one character or as e and the accent is the same password.
        QTest::newRow("Unicode-Formen") << u"Caf\u00e9-Ecke-1"_s << u"Cafe\u0301-Ecke-1"_s << true;
    }
    void passwortGenau()
    {
        QFETCH(QString, passwort);
        QFETCH(QString, eingabe);
        QFETCH(bool, richtig);
        TestProgramm t;
        Einrichten(t, passwort);
        QCOMPARE(Anmelden(t, eingabe), richtig);
        QCOMPARE(t.db().istOffen(), richtig);
        // Any refused entry counts as one failure, the empty one included.
        QCOMPARE(Schluessel(t).fehlversuche, richtig ? 0 : 1);
        if (richtig)
            QCOMPARE(t.db().wert(u"SELECT BesitzerName FROM t_Passwort WHERE ID = 0"_s).toString(),
                     u"Brandes"_s);
    }

    // Failures count in the key file with their time; the right password sets the count back,
    // also after many failures: the owner is never locked out.
    void fehlversucheZaehlen()
    {
        TestProgramm t;
        Einrichten(t);
        for (int i = 1; i <= 6; ++i) {
            // Gives each failure a time of its own, so the comparison below shows that the latest
            // one was stored. 90 seconds is also more than the longest wait of 60.
            t.uhr.zeit = t.uhr.zeit.addSecs(90);
            QVERIFY(!Anmelden(t, u"falsch-"_s + QString::number(i)));
            QCOMPARE(Schluessel(t).fehlversuche, i);
            QCOMPARE(Schluessel(t).letzterFehlversuch, t.uhr.zeit);
        }
        Anmeldung a = NeueAnmeldung(t);
        // After six failures the state says locked, yet the right password on the next line still
        // opens the stick.
        QCOMPARE(a.AnmeldeZustand(), int(Anmeldestatus::Gesperrt));
        QVERIFY(a.PasswortPruefen(Passwort));
        QCOMPARE(Schluessel(t).fehlversuche, 0);
        QCOMPARE(NeueAnmeldung(t).AnmeldeZustand(), 0);
    }

    // The finder text comes from the key file while the database is still closed.
    void finderTextOhneDatenbank()
    {
        TestProgramm t;
        Einrichten(t);
        // Four is the lowest count that leads to the finder text.
        ZaehlerSetzen(t, 4);
        Anmeldung a = NeueAnmeldung(t);
        QCOMPARE(a.AnmeldeZustand(), int(Anmeldestatus::Gesperrt));
        QVERIFY(!t.db().istOffen());
        const QString text = a.Anweisung();
        // The last part is the support address for edition 0; it is taken from the same source as
        // the program's, so the test holds no copy of it.
        for (const QString& teil : {u"Katrin Brandes"_s, u"Berufskolleg Nord"_s, u"Lindenweg 4"_s,
                                    u"44135 Dortmund"_s, HerstellerDerEdition(0).SupportMail})
            QVERIFY2(text.contains(teil), qPrintable(teil));
    }

    void neuesPasswortRegeln_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("wiederholung");
        QTest::addColumn<QString>("meldung"); // empty: accepted
        const QString kurz = u"Das Passwort muss mindestens 8 Zeichen lang sein."_s;
        const QString gesicht = QString::fromUcs4(U"\U0001F642");
        // The two differ in the first letter's case only, so the repetition is compared exactly.
        // Both are long enough, which leaves the difference as the sole reason.
        QTest::newRow("verschieden")
            << u"Passwort-1"_s << u"passwort-1"_s
            << u"Ihre beiden Eingaben sind nicht identisch. Bitte überprüfen und neu eingeben..."_s;
        // Empty gets its own message, so it has to be tested before the length; otherwise the text
        // about 8 characters would appear.
        QTest::newRow("leer") << QString() << QString() << u"Sie haben kein Passwort eingegeben..."_s;
        QTest::newRow("7 Zeichen") << u"1234567"_s << u"1234567"_s << kurz;
        QTest::newRow("8 Zeichen") << u"12345678"_s << u"12345678"_s << QString();
        QTest::newRow("8 Umlaute") << u"äöüßÄÖÜ€"_s << u"äöüßÄÖÜ€"_s << QString();
        QTest::newRow("8 Blanks") << QString(8, u' ') << QString(8, u' ') << QString();
        // Counted as characters, not as UTF-16 units.
        QTest::newRow("7 Zeichen außerhalb der Grundebene")
            << gesicht.repeated(7) << gesicht.repeated(7) << kurz;
    }
    void neuesPasswortRegeln()
    {
        QFETCH(QString, eingabe);
        QFETCH(QString, wiederholung);
        QFETCH(QString, meldung);
        TestProgramm t;
        // Accepted exactly when no message is expected; the text compared next is then empty.
        QCOMPARE(NeuesPasswortGueltig(t.fragen, eingabe, wiederholung), meldung.isEmpty());
        QCOMPARE(t.fragen.letzterText(), meldung);
    }

    // A change wraps the same data key anew: the database file stays byte for byte, the old
    // password no longer opens it, the new one and the recovery key do.
    void passwortAendernVerpacktNurNeu()
    {
        TestProgramm t;
        const QString wiederherstellung = Einrichten(t);
        QVERIFY(Anmelden(t, Passwort));
        t.db().execute(u"INSERT INTO t_Klasse (ID, Name) VALUES (1, 'Kfz 10')"_s);
        // Closing brings the new row into the file before its bytes are taken for comparison.
        t.db().DatenbankSchliessen();
        const QByteArray datenbank = DateiInhalt(DatenbankDatei(t));
        {
            Anmeldung a = NeueAnmeldung(t);
            a.AnmeldeZustand();
            QVERIFY(a.PasswortPruefen(Passwort));
            QVERIFY(a.PasswortAendern(u"Winter-Sturm8"_s));
        }
        NeuStarten(t);
        QVERIFY(DateiInhalt(DatenbankDatei(t)) == datenbank);
        // This refused try raises the count to 1, which does not hinder the right one that
        // follows.
        QVERIFY(!Anmelden(t, Passwort));
        QVERIFY(Anmelden(t, u"Winter-Sturm8"_s));
        QCOMPARE(t.db().BezeichnungLesen(u"Klasse"_s, 1), u"Kfz 10"_s);
        // The lock for the recovery key is a second one beside the password's, and the change
        // leaves it valid.
        QVERIFY(Schluessel(t).mitWiederherstellungOeffnen(wiederherstellung).has_value());
    }

    // The recovery key as it may be typed: lower case, blanks for hyphens, O and I for 0 and 1.
    void wiederherstellungsschluessel_data()
    {
        QTest::addColumn<int>("form");
        QTest::newRow("wie gezeigt") << 0;
        QTest::newRow("klein, ohne Striche") << 1;
        QTest::newRow("mit Blanks, O und I") << 2;
    }
    void wiederherstellungsschluessel()
    {
        QFETCH(int, form);
        TestProgramm t;
        const QString normiert = Einrichten(t);
        QString eingabe = WiederherstellungsSchluesselGruppiert(normiert);
        if (form == 1)
            eingabe = normiert.toLower();
        // Undoes nothing by itself: the entry now has blanks for hyphens, O for 0 and i for 1, and
        // the program must bring it back to the form of normiert.
        if (form == 2)
            eingabe = eingabe.replace(u'-', u' ').replace(u'0', u'O').replace(u'1', u'i');
        // Five failures lock the stick; the recovery key must work in that state too and sets the
        // count to 0.
        ZaehlerSetzen(t, 5);
        Anmeldung a = NeueAnmeldung(t);
        QCOMPARE(a.AnmeldeZustand(), int(Anmeldestatus::Gesperrt));
        // Opens and sets the new password in one step, so the old one is refused from here on.
        QVERIFY(a.MitWiederherstellungOeffnen(eingabe, u"Neues-Passwort9"_s));
        QVERIFY(t.programm.werte.Angemeldet);
        QVERIFY(t.db().istOffen());
        QCOMPARE(Schluessel(t).fehlversuche, 0);
        QVERIFY(!Anmelden(t, Passwort));
        QVERIFY(Anmelden(t, u"Neues-Passwort9"_s));
    }

    void falscherWiederherstellungsschluessel()
    {
        TestProgramm t;
        const QString normiert = Einrichten(t);
        ZaehlerSetzen(t, 2);
        QString falsch = normiert;
        // Swaps one character for a different one, whatever stood there. The key keeps its length
        // and form, so it can fail only because it does not open the lock.
        falsch[5] = falsch.at(5) == u'A' ? u'B' : u'A';
        for (const QString& eingabe : {falsch, u"zu-kurz"_s, u"Ü"_s.repeated(32)}) {
            Anmeldung a = NeueAnmeldung(t);
            a.AnmeldeZustand();
            QVERIFY(!MitWiederherstellungOeffnen(a, t.fragen, eingabe, u"Neues-Passwort9"_s));
            QCOMPARE(
                t.fragen.letzterText(),
                u"Der Wiederherstellungsschlüssel passt nicht zu diesem Stick. Bitte prüfen Sie Ihre Eingabe."_s);
            QVERIFY(!t.db().istOffen());
        }
        // Wrong recovery keys are not counted: three were tried and the 2 set above is still
        // there.
        QCOMPARE(Schluessel(t).fehlversuche, 2);
        QVERIFY(Anmelden(t, Passwort));
    }

    // A key file that is missing or damaged is reported; nothing on the stick changes.
    void schluesseldateiFehltOderBeschaedigt_data()
    {
        QTest::addColumn<QByteArray>("inhalt"); // empty name: the file is removed
        QTest::addColumn<bool>("entfernen");
        // Has the same empty content as the next row; the second column alone tells a removed file
        // from an empty one.
        QTest::newRow("fehlt") << QByteArray() << true;
        QTest::newRow("leer") << QByteArray() << false;
        // The length is given because the text begins with a zero byte, where a plain conversion
        // would stop. ü takes two bytes in UTF-8, which makes 8.
        QTest::newRow("kein JSON") << QByteArray("\x00\x01 Müll", 8) << false;
        QTest::newRow("fremdes Format") << QByteArray(R"({"format":"etwas","version":1})") << false;
        QTest::newRow("neuere Version")
            << QByteArray(R"({"format":"Pultino-Schlüsseldatei","version":2})") << false;
        // The words in this row and the next are only marks; the test replaces them with a changed
        // copy of the stick's real key file.
        QTest::newRow("Schloss gekürzt") << QByteArray("gekuerzt") << false;
        QTest::newRow("unmäßiger Aufwand") << QByteArray("aufwand") << false;
    }
    void schluesseldateiFehltOderBeschaedigt()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(bool, entfernen);
        TestProgramm t;
        Einrichten(t);
        const QByteArray datenbank = DateiInhalt(DatenbankDatei(t));
        QFile datei(SchluesselPfad(t));
        if (entfernen) {
            QVERIFY(datei.remove());
        } else {
            QByteArray neu = inhalt;
            if (inhalt == "gekuerzt" || inhalt == "aufwand") {
                neu = DateiInhalt(SchluesselPfad(t));
                // The ciphertext is cut to 20 bytes before it is encoded again, so JSON and base64
                // remain valid and only the length of the lock is wrong. The other case raises the
                // memory figure alone.
                if (inhalt == "gekuerzt")
                    neu.replace(Schluessel(t).passwort.chiffrat.toBase64(),
                                Schluessel(t).passwort.chiffrat.left(20).toBase64());
                else
                    neu.replace("\"speicher\": 8192", "\"speicher\": 99999999999999");
            }
            QVERIFY(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
            datei.write(neu);
            // Closed before the login, so that it reads the complete new content and not a part
            // still in the buffer.
            datei.close();
        }
        Anmeldung a = NeueAnmeldung(t);
        // A missing key file beside an encrypted database is an error too. Taken for a new stick,
        // it would invite a set-up over data that are still there.
        QVERIFY_THROWS_EXCEPTION(SchluesseldateiFehler, a.AnmeldeZustand());
        QVERIFY(!t.db().istOffen());
        QVERIFY(DateiInhalt(DatenbankDatei(t)) == datenbank);
        // The program neither creates a removed key file anew nor deletes a damaged one.
        QCOMPARE(QFileInfo::exists(SchluesselPfad(t)), !entfernen);
    }

    // A page of the database altered: the right password finds it, the database stays closed
    // and nothing of it is shown.
    void veraenderteSeite()
    {
        TestProgramm t;
        Einrichten(t);
        QVERIFY(Anmelden(t, Passwort));
        // Fills the database with enough rows that there is content in its pages to alter.
        for (int id = 1; id <= 300; ++id)
            t.db().execute(u"INSERT INTO t_Schüler (ID, Name) VALUES (?, ?)"_s, {id, u"Name %1"_s.arg(id)});
        // The file is changed from outside, so the connection has to be closed first.
        NeuStarten(t);
        SeiteBeschaedigen(DatenbankDatei(t));

        Anmeldung a = NeueAnmeldung(t);
        a.AnmeldeZustand();
        // Caught by hand, since the texts inside the exception are examined and not just its type.
        try {
            a.PasswortPruefen(Passwort);
            QFAIL("an altered page was not noticed");
        } catch (const DatenbankFehler& fehler) {
            QVERIFY2(
                fehler.meldung().contains(u"ist beschädigt oder gehört nicht zu dieser Schlüsseldatei"_s),
                qPrintable(fehler.meldung()));
            QVERIFY(fehler.meldung().contains(QDir::toNativeSeparators(DatenbankDatei(t))));
            QVERIFY(!fehler.details().isEmpty()); // the engine's finding, for the detail area
            // The technical finding is kept apart from the message, so the user's text stays
            // readable and the detail is not shown twice.
            QVERIFY(!fehler.meldung().contains(fehler.details()));
        }
        QVERIFY(!t.db().istOffen());
        QCOMPARE(Schluessel(t).fehlversuche, 0); // the password was right
    }

    // An earlier version's stick: the old password, checked the old way, opens it once more;
    // then it is encrypted, its texts decoded, the master passwords and counter gone.
    void alterStickWirdUmgestellt()
    {
        TestProgramm t;
        AlterStick(t);
        Anmeldung a = NeueAnmeldung(t);
        QCOMPARE(a.AnmeldeZustand(), 0);
        // The old database is plain, so the owner is known before any password is entered.
        QCOMPARE(t.programm.werte.BesitzerSchule, u"Berufskolleg Nord"_s);
        QVERIFY(!a.PasswortPruefen(u"falsch-falsch"_s));
        // Before the conversion there is no key file; the failure is counted in the profile table
        // instead.
        QCOMPARE(ProfilLesen(t.db(), FehlversuchProfil), u"1"_s);
        QVERIFY(a.PasswortPruefen(AltesPasswort));
        // The right old password alone does not complete the login. That happens in Umstellen,
        // after the data are encrypted.
        QVERIFY(!t.programm.werte.Angemeldet);
        QVERIFY(a.Umstellen(AltesPasswort));
        QVERIFY(t.programm.werte.Angemeldet);
        QCOMPARE(a.art(), StickArt::Verschluesselt);
        QVERIFY(!a.neuerWiederherstellungsSchluessel().isEmpty());
        QVERIFY(t.db().verschluesselt());
        QCOMPARE(t.db().SchuelerNameVorname(1), u"Müller, Jörg"_s);
        // Read with plain SQL and without decoding, so the text itself must have been converted in
        // the table.
        QCOMPARE(t.db().wert(u"SELECT Ort FROM t_Schüler WHERE ID = 2"_s).toString(), u"Bonn"_s);
        QCOMPARE(t.db().BezeichnungLesen(u"Klasse"_s, 1), u"Elektro 11"_s);
        QCOMPARE(Anzahl(t, u"SELECT count(*) FROM t_Passwort"_s), 1);
        QVERIFY(t.db().wert(u"SELECT Passwort FROM t_Passwort"_s).isNull());
        QCOMPARE(Anzahl(t, u"SELECT count(*) FROM t_Profile WHERE Name = 'Passwort'"_s), 0);
        QCOMPARE(Anzahl(t, u"SELECT count(*) FROM t_Log"_s), 0);
        QCOMPARE(Anzahl(t, u"SELECT count(*) FROM t_Date WHERE ID = 2"_s), 0);
        QCOMPARE(Schluessel(t).finder, Lehrerin());
        // The converted stick keeps its password: the entry that opened it the old way now opens
        // the lock in the key file.
        QVERIFY(Anmelden(t, AltesPasswort));
    }

    // The old password is too short for the encryption; the conversion needs a new one.
    void alterStickMitKurzemPasswort()
    {
        TestProgramm t;
        AlterStick(t, u"kurz"_s);
        Anmeldung a = NeueAnmeldung(t);
        a.AnmeldeZustand();
        // The length rule is for new locks only; checked the old way, a password of four
        // characters is still right.
        QVERIFY(a.PasswortPruefen(u"kurz"_s));
        QVERIFY(!Anmeldung::PasswortGenuegt(u"kurz"_s));
        // Refused without touching the file, so the user can still choose another password.
        QVERIFY(!a.Umstellen(u"kurz"_s));
        QCOMPARE(DateiartVon(DatenbankDatei(t)), Dateiart::Klartext);
        // Takes the place of Umstellen here: after the check of the old password it goes on with
        // the new one, which then opens the stick after a restart.
        QVERIFY(a.PasswortAendern(u"Lange-Nacht5"_s));
        QVERIFY(Anmelden(t, u"Lange-Nacht5"_s));
        QCOMPARE(t.db().SchuelerNameVorname(2), u"Schäfer, Ute"_s);
    }

    // An old copy beside the database is encrypted with it under the same key.
    void alteKopieWirdMitVerschluesselt()
    {
        TestProgramm t;
        AlterStick(t);
        // Copied before the login, so the copy is plain and holds the encoded texts like the
        // database itself.
        QVERIFY(QFile::copy(DatenbankDatei(t), DatenbankDatei(t) + u".alt"_s));
        Anmeldung a = NeueAnmeldung(t);
        a.AnmeldeZustand();
        QVERIFY(a.PasswortPruefen(AltesPasswort));
        QVERIFY(a.Umstellen(AltesPasswort));
        QVERIFY(a.alteKopieVerschluesselt());
        const QString alt = DatenbankDatei(t) + u".alt"_s;
        QCOMPARE(DateiartVon(alt), Dateiart::Verschluesselt);
        Datenbank kopie;
        // The key of the open database is given to a second one and has to be set before the file
        // is opened. That the copy can be read proves both share it.
        kopie.schluesselSetzen(t.db().datenschluessel());
        kopie.dateiOeffnen(alt);
        QCOMPARE(kopie.SchuelerNameVorname(1), u"Müller, Jörg"_s);
        QCOMPARE(kopie.pruefen(), u"ok"_s);
    }

    // A stick that an earlier version reset or prepared is set up anew; texts it encoded are
    // decoded by the set-up.
    void alterZurueckgesetzterStick()
    {
        TestProgramm t;
        AlterStick(t);
        t.db().DatenbankOeffnen(t.programm.Programmordner());
        // Row 0 stays but holds a marker in place of a password, so the stick counts as new
        // although the students are still in it.
        t.db().execute(u"UPDATE t_Passwort SET Passwort = ? WHERE ID = 0"_s, {AlterPasswortCode(u"ZWKRP"_s)});
        Anmeldung a = NeueAnmeldung(t);
        QCOMPARE(a.AnmeldeZustand(), int(Anmeldestatus::NeuerStick));
        QVERIFY(a.Einrichten(Passwort, Lehrerin()));
        // The set-up keeps the rows it finds, and their names are readable again afterwards.
        QCOMPARE(t.db().SchuelerNameVorname(1), u"Müller, Jörg"_s);
        QVERIFY(Anmelden(t, Passwort));
    }
};

PULTINO_TEST(AnmeldungTest)
#include "tst_anmeldung.moc"
