/*
 * Compares the results of free helper functions for prompts, mail links, version text and file
 * names with literal expected values. Qt Test runs the slot with the _data suffix before the slot
 * of the same name, which then fetches one row's columns by name. Functions that ask the user or
 * open a link are given a recorder: SkriptRueckfragen hands out a prepared answer and lists the
 * messages, AufzeichnendeAussenwelt lists the links. Recorders are local to a test call, so
 * nothing carries over from one row to the next.
 */
#include "basis/helfer.h"
#include "testprogramm.h"
#include "testregistry.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Columns and QFETCH identify their type through Qt's meta-type system; the macro registers the
// enum there and has to stand outside namespaces and classes.
Q_DECLARE_METATYPE(Rueckfragen::Antwort)

class HelferTest : public QObject
{
    Q_OBJECT
private slots:
    // Nein and Abbrechen both expect a false result and differ only in the cancel flag, so a
    // caller has to look at both values.
    void frageSpeichern_data()
    {
        QTest::addColumn<Rueckfragen::Antwort>("antwort");
        QTest::addColumn<bool>("speichern");
        QTest::addColumn<bool>("abbrechen");
        QTest::newRow("Ja") << Rueckfragen::Antwort::Ja << true << false;
        QTest::newRow("Nein") << Rueckfragen::Antwort::Nein << false << false;
        QTest::newRow("Abbrechen") << Rueckfragen::Antwort::Abbrechen << false << true;
    }
    void frageSpeichern()
    {
        QFETCH(Rueckfragen::Antwort, antwort);
        QFETCH(bool, speichern);
        QFETCH(bool, abbrechen);
        SkriptRueckfragen fragen;
        fragen.antworten = {antwort};
        bool abgebrochen = false;
        QCOMPARE(FrageSpeichern(fragen, true, abgebrochen), speichern);
        QCOMPARE(abgebrochen, abbrechen);
        QCOMPARE(fragen.meldungen.size(), 1);
        // A failed size check leaves the slot, so first() is not reached with an empty list.
        const auto& meldung = fragen.meldungen.first();
        QCOMPARE(meldung.text, u"Daten wurden verändert. Wollen Sie diese Daten speichern?"_s);
        QCOMPARE(meldung.titel, u"Speichern?"_s);
        QCOMPARE(meldung.symbol, Rueckfragen::Symbol::Frage);
        QCOMPARE(meldung.knoepfe, Rueckfragen::Knoepfe::JaNeinAbbrechen);
    }

    void frageSpeichernOhneAenderungFragtNichts()
    {
        // Both starting values are tried because the flag must keep what the caller had in it:
        // with false alone, a function that resets it would pass too.
        for (const bool vorher : {false, true}) {
            SkriptRueckfragen fragen;
            bool abbrechen = vorher;
            QVERIFY(!FrageSpeichern(fragen, false, abbrechen));
            QCOMPARE(abbrechen, vorher);
            QVERIFY(fragen.meldungen.isEmpty());
        }
    }

    void druckFehlerMelden()
    {
        SkriptRueckfragen fragen;
        DruckFehlerMelden(fragen, 482, u"Druckerfehler."_s);
        QCOMPARE(fragen.meldungen.size(), 1);
        const auto& meldung = fragen.meldungen.first();
        // The blank before the line break and the two blanks after the number are part of the
        // expected text.
        QCOMPARE(meldung.text, u"Beim Drucken ist ein Fehler aufgetreten \nFehler: 482  Druckerfehler."_s);
        QCOMPARE(meldung.titel, u"Druckerfehler"_s);
        QCOMPARE(meldung.symbol, Rueckfragen::Symbol::Fehler);
        QCOMPARE(meldung.knoepfe, Rueckfragen::Knoepfe::OK);
    }

    void mailKodieren_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Name") << u"Anna Meier"_s << u"%41nna%20%4Deier"_s;
        // The two ends of the encoded range, 0x41 and 0x5A, where an off-by-one in the bounds
        // would show.
        QTest::newRow("A und Z") << u"AZ"_s << u"%41%5A"_s;
        QTest::newRow("CR LF") << u"a\r\nb"_s << u"a%0D%0Ab"_s;
        QTest::newRow("Umlaute, klein, Ziffern") << u"äöüßÄ 09@x"_s << u"äöüßÄ%2009@x"_s;
        // The separators of a mail link pass through unchanged, so encoding a complete link leaves
        // its structure intact.
        QTest::newRow("Zeichen der Link-Syntax")
            << u"mailto:a@b?subject=x&body=y"_s << u"mailto:a@b?subject=x&body=y"_s;
        // As the percent sign is not escaped, a text that already contains %20 cannot be told from
        // an encoded blank afterwards.
        QTest::newRow("Prozentzeichen bleibt") << u"50%"_s << u"50%"_s;
        // QString() is null, and the comparison treats null and empty strings as equal, so either
        // result passes.
        QTest::newRow("leer") << QString() << QString();
    }
    void mailKodieren()
    {
        QFETCH(QString, text);
        QFETCH(QString, erwartet);
        QCOMPARE(MailKodieren(text), erwartet);
    }

    void mailAnAdresse()
    {
        QCOMPARE(MailLinkAnAdresse(u"Anna.Meier@Schule.de"_s),
                 u"mailto:%41nna.%4Deier@%53chule.de?subject=%48inweis:%20&body=%47uten%20%54ag,%20%0D%0A"_s);
        AufzeichnendeAussenwelt welt;
        // Opening is set to fail, and exactly one recorded link is still expected: a failure must
        // not lead to a second attempt.
        welt.oeffnenGelingt = false;
        MailAnAdresse(welt, u"Anna.Meier@Schule.de"_s);
        QCOMPARE(welt.geoeffnet.size(), 1);
        const QUrl& link = welt.geoeffnet.first();
        // QUrl keeps escaped letters as the letters themselves (the same link); blanks and
        // line breaks stay escaped, and the mail program reads the address back unchanged.
        QCOMPARE(link.toString(QUrl::FullyEncoded),
                 u"mailto:Anna.Meier@Schule.de?subject=Hinweis:%20&body=Guten%20Tag,%20%0D%0A"_s);
        // In a mailto URL the part before the question mark is the path, so path() yields the
        // address.
        QCOMPARE(link.path(QUrl::FullyDecoded), u"Anna.Meier@Schule.de"_s);
        QCOMPARE(link.query(QUrl::FullyDecoded), u"subject=Hinweis: &body=Guten Tag, \r\n"_s);
    }

    void supportMail_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QString>("adresse");
        // The values on both sides of 1 share the other address, so the choice hangs on edition
        // being equal to 1, not on its being non-zero or at least 1.
        QTest::newRow("1") << 1 << u"support@kestrova.example"_s;
        QTest::newRow("0") << 0 << u"hilfe@torva.example"_s;
        QTest::newRow("2") << 2 << u"hilfe@torva.example"_s;
    }
    void supportMail()
    {
        QFETCH(int, edition);
        QFETCH(QString, adresse);
        AufzeichnendeAussenwelt welt;
        SupportMail(welt, edition);
        QCOMPARE(welt.geoeffnet.size(), 1);
        const QUrl& link = welt.geoeffnet.first();
        QCOMPARE(link, QUrl::fromEncoded(SupportMailLink(edition).toUtf8()));
        QCOMPARE(link.path(QUrl::FullyDecoded), adresse);
        QCOMPARE(link.query(QUrl::FullyDecoded), u"subject=Anfrage zum Programm: Pultino&body=Guten Tag, \r\n"
                                                 "ich nutze Ihr Programm 'Pultino' Version: "_s +
                                                     VersionsText() +
                                                     u"\r\nIch habe folgendes Problem: \r\n"_s);
        // Compares the raw text, because the decoded checks above cannot show whether capitals
        // were escaped. The version goes through MailKodieren as well: a text such as "Beta 0.9.1"
        // has a capital and a blank and becomes "%42eta%200.9.1".
        QCOMPARE(SupportMailLink(edition),
                 u"mailto:"_s + adresse +
                     u"?subject=%41nfrage%20zum%20%50rogramm:%20%50ultino&body=%47uten%20%54ag,%20%0D%0A"
                     "ich%20nutze%20%49hr%20%50rogramm%20'%50ultino'%20%56ersion:%20"_s +
                     MailKodieren(VersionsText()) +
                     u"%0D%0A%49ch%20habe%20folgendes%20%50roblem:%20%0D%0A"_s);
    }

    void versionsText_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("patch");
        QTest::addColumn<QString>("erwartet");
        // A major number of 0 brings the Beta prefix; from 1 on the three numbers stand alone.
        QTest::newRow("Beta") << 0 << 9 << 1 << u"Beta 0.9.1"_s;
        QTest::newRow("1.0.0") << 1 << 0 << 0 << u"1.0.0"_s;
        QTest::newRow("zweistellig") << 2 << 10 << 13 << u"2.10.13"_s;
    }
    void versionsText()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, patch);
        QFETCH(QString, erwartet);
        QCOMPARE(VersionsText(major, minor, patch), erwartet);
    }

    void dateiNameAusPfad_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Backslash") << u"C:\\Stick\\Bilder\\anna.jpg"_s << u"anna.jpg"_s;
        QTest::newRow("Slash") << u"/media/stick/Bilder/anna.jpg"_s << u"anna.jpg"_s;
        // The last separator of either kind counts: the backslash before d.jpg lies behind the
        // slash, so everything up to it is cut.
        QTest::newRow("gemischt, letzter zählt") << u"a\\b/c\\d.jpg"_s << u"d.jpg"_s;
        QTest::newRow("ohne Ordner") << u"anna.jpg"_s << u"anna.jpg"_s;
        QTest::newRow("nur Ordner") << u"C:\\Bilder\\"_s << QString();
        QTest::newRow("leer") << QString() << QString();
    }
    void dateiNameAusPfad()
    {
        QFETCH(QString, pfad);
        QFETCH(QString, erwartet);
        QCOMPARE(DateiNameAusPfad(pfad), erwartet);
    }

    void dateiNameOhneEndung_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("mit Blanks") << u"  C:\\Stick\\ImportExport\\Schild.INI  "_s << u"Schild"_s;
        QTest::newRow("Slash") << u"/stick/Vorlagen/Brief.DOC"_s << u"Brief"_s;
        QTest::newRow("zwei Punkte") << u"/stick/Vorlagen/Brief.Eltern.doc"_s << u"Brief.Eltern"_s;
        // The folder has to go before the extension. Cutting at the last dot first would leave
        // "C:\a" and give "a" instead of "datei".
        QTest::newRow("Punkt im Ordner") << u"C:\\a.b\\datei"_s << u"datei"_s;
        QTest::newRow("Punkt im Ordner, Slash") << u"/a.b/datei"_s << u"datei"_s;
        QTest::newRow("ohne Endung") << u"Schild"_s << u"Schild"_s;
        QTest::newRow("Punkt am Ende") << u"Schild."_s << u"Schild"_s;
        QTest::newRow("nur Endung") << u"C:\\x\\.INI"_s << QString();
    }
    void dateiNameOhneEndung()
    {
        QFETCH(QString, pfad);
        QFETCH(QString, erwartet);
        QCOMPARE(DateiNameOhneEndung(pfad), erwartet);
    }
};
// The class is declared in a source file, so the moc include after this line has to stay; without
// it the meta-object behind the slots would be missing at link time.
PULTINO_TEST(HelferTest)
#include "tst_helfer.moc"
