// Export files and letters on a stick that is full or cannot be written: the user is told,
// nothing counts as done, and no half-written file takes the place of a whole one.
#include "austauschdaten.h"
#include "domain/brief.h"
#include "exchange/austausch_gui.h"
#include "exchange/frmexport.h"
#include "exchange/frmserienbrief.h"
#include "schreibgrenze.h"
#include "testregistry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <optional>

using namespace Qt::StringLiterals;
using namespace Austausch;

namespace {

// The path follows this text directly in a message, so a check can append the expected path and
// compare the start.
const QString NichtGeschrieben = u"Die Datei konnte nicht geschrieben werden: "_s;
constexpr rlim_t VolleDisk = 1024; // bytes a file may reach before the stick is "full"

// The 200 class names alone come to 1892 characters, so an export of the classes passes the 1024
// bytes of VolleDisk. The three students set the number of serial letters.
void Fuellen(TestProgramm& t)
{
    t.einrichten();
    Datenbank& db = t.db();
    for (int id = 1; id <= 200; ++id)
        Eintragen(db, u"Klasse"_s, id, u"Klasse %1"_s.arg(id));
    SchuelerEintragen(db, {1, u"Meier"_s, u"Anna"_s, 1, 0, 0, u"Köln"_s});
    SchuelerEintragen(db, {2, u"Schulz"_s, u"Tom"_s, 1, 0, 0, u"Kiel"_s});
    SchuelerEintragen(db, {3, u"Öztürk"_s, u"Ece"_s, 2, 0, 0, u"Bonn"_s});
}

// A template larger than what the full stick still takes.
QByteArray GrosseVorlage()
{
    // Values are fitted to the length of their placeholder, so a letter is about as long as its
    // template: over 4000 bytes against a limit of 1024.
    return "An ##Name            #\r\n" + QByteArray(4000, 'x') + "\r\n##Vorname     #";
}

// Checks the messages from index ab on, so a question asked earlier can be left out. At least one
// must be there, or the loop would pass without checking anything. ziel may be just the beginning
// of a path; left out, any path will do.
void NurFehlermeldungen(const SkriptRueckfragen& fragen, qsizetype ab, const QString& ziel = {})
{
    QVERIFY(fragen.meldungen.size() > ab);
    for (qsizetype i = ab; i < fragen.meldungen.size(); ++i) {
        const SkriptRueckfragen::Meldung& m = fragen.meldungen.at(i);
        QVERIFY2(m.text.startsWith(NichtGeschrieben + ziel), qPrintable(m.text));
        QCOMPARE(m.symbol, Rueckfragen::Symbol::Fehler);
    }
}

} // namespace

// Each test prepares its files first, sets the limit around the one action under test, and then
// compares messages and folder contents with what was there before.
class AustauschFehlerTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { Kodierung::AlphabetAufbauen(); }

    void exportScheitert_data()
    {
        QTest::addColumn<bool>("voll");
        QTest::newRow("Stick voll") << true;
        QTest::newRow("Ziel nicht beschreibbar") << false;
    }

    // The previous export of that name stays as it was.
    void exportScheitert()
    {
        QFETCH(bool, voll);
        TestProgramm t;
        Fuellen(t);
        const QString ordner = t.ordner.filePath(u"ImportExport"_s);
        // The old export is written before the limit is set; in the other row the helper supplies
        // the target path.
        const QString ziel =
            voll ? Schreiben(ordner + u"/Klassen.csv"_s, "alt") : Unbeschreibbar(ordner, u"Klassen.csv"_s);
        // Listed only after the target is prepared, so that a temporary file left behind by the
        // failed export shows up as a difference.
        const QStringList vorher = Dateien(ordner);
        frmExport form(t.programm);
        auto* quelle = kind<QComboBox>(&form, u"Combo1"_s);
        quelle->setCurrentIndex(quelle->findText(u"Klassen"_s));
        form.ExportQuelleBilden();
        // The scripted file choice must be in place before the click that asks for it.
        t.fragen.dateien = {ziel};
        QTest::mouseClick(kind<QPushButton>(&form, u"btnSuchen"_s), Qt::LeftButton);
        {
            // The optional lets one block serve both rows: it stays empty when only the target is
            // at fault. Its scope ends right after the click, before the results are checked.
            std::optional<Schreibgrenze> grenze;
            if (voll)
                QVERIFY(grenze.emplace(VolleDisk).aktiv());
            QTest::mouseClick(kind<QPushButton>(&form, u"btnSave"_s), Qt::LeftButton);
        }
        QCOMPARE(t.fragen.meldungen.size(), 1);
        NurFehlermeldungen(t.fragen, 0, QDir::toNativeSeparators(ziel));
        QCOMPARE(Dateien(ordner), vorher);
        if (voll)
            QCOMPARE(DateiInhalt(ziel), QByteArray("alt"));
    }

    void briefScheitert_data()
    {
        QTest::addColumn<bool>("voll");
        QTest::newRow("Stick voll") << true;
        QTest::newRow("Briefordner nicht anlegbar") << false;
    }

    // A letter of the same minute written before keeps its content; nothing is opened.
    void briefScheitert()
    {
        QFETCH(bool, voll);
        TestProgramm t;
        Fuellen(t);
        const QString vorlage = Schreiben(t.ordner.filePath(u"Vorlagen/Gross.txt"_s), GrosseVorlage());
        const QString briefe = t.ordner.filePath(u"Briefe"_s);
        // Date and time come from the test's clock, 13.12.2026 09:30, so the new letter would get
        // exactly this name.
        const QString frueher = briefe + u"/20261213_0930_Anna_Meier.txt"_s;
        if (voll)
            Schreiben(frueher, "frueher");
        else
            QVERIFY(QDir(briefe).removeRecursively() && !Schreiben(briefe, "kein Ordner").isEmpty());
        {
            std::optional<Schreibgrenze> grenze;
            if (voll)
                QVERIFY(grenze.emplace(VolleDisk).aktiv());
            QVERIFY(!BriefErstellen(t.programm, Brief::Schueler, 1, vorlage));
        }
        QCOMPARE(t.fragen.meldungen.size(), 1);
        // Both rows expect the letter's own path in the message, even where its folder is what
        // fails.
        NurFehlermeldungen(t.fragen, 0, QDir::toNativeSeparators(frueher));
        QVERIFY(t.welt.geoeffnet.isEmpty());
        if (voll) {
            QCOMPARE(Dateien(briefe), QStringList{u"20261213_0930_Anna_Meier.txt"_s});
            QCOMPARE(DateiInhalt(frueher), QByteArray("frueher"));
        }
    }

    // Every student's letter fails on the full stick: each failure is reported and the run
    // is not announced as done.
    void serienbriefeScheitern()
    {
        TestProgramm t;
        Fuellen(t);
        const QString vorlagen = t.ordner.filePath(u"Vorlagen"_s);
        const QString pfad = Schreiben(vorlagen + u"/Einladung.txt"_s, GrosseVorlage());
        frmSerienBrief form(t.programm);
        t.fragen.dateien = {pfad};
        QTest::mouseClick(kind<QPushButton>(&form, u"btnSuchen"_s), Qt::LeftButton);
        // The rows follow the placeholders in the template: 1 is Name, 2 is Vorname. A leading *
        // takes the value from a field of the record.
        kind<QLineEdit>(&form, u"Text1(1)"_s)->setText(u"*Schüler.Name"_s);
        kind<QLineEdit>(&form, u"Text1(2)"_s)->setText(u"*Schüler.Vorname"_s);
        t.fragen.antworten = {Rueckfragen::Antwort::Ja};
        {
            Schreibgrenze grenze(VolleDisk);
            QVERIFY(grenze.aktiv());
            QTest::mouseClick(kind<QPushButton>(&form, u"btnSave"_s), Qt::LeftButton);
        }
        // One question and three failures, one for each student; a closing message of success
        // would make it five.
        QCOMPARE(t.fragen.meldungen.size(), 4);
        QCOMPARE(t.fragen.meldungen.first().text, u"Sollen die 3 Serienbriefe erstellt werden?"_s);
        // Only the common start of the paths is compared, since each file name goes on with the
        // student's name.
        NurFehlermeldungen(t.fragen, 1, QDir::toNativeSeparators(t.ordner.filePath(u"Briefe/Einladung"_s)));
        QCOMPARE(Dateien(vorlagen), QStringList{u"Einladung.txt"_s});
        QVERIFY(Dateien(t.ordner.filePath(u"Briefe"_s)).isEmpty());
        // The button stays enabled, so the run can be started again once there is room.
        QVERIFY(kind<QPushButton>(&form, u"btnSave"_s)->isEnabled());
    }
};

PULTINO_TEST(AustauschFehlerTest)
#include "tst_austauschfehler.moc"
