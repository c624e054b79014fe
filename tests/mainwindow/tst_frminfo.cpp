/*
 * Checks the info box: the texts it shows for each edition, the C library version it names, the
 * ways to close it and its help page. Where only the content matters, the form is built directly
 * and its labels are read without running it. The closing test goes through InfoZeigen(), which
 * blocks until the box is gone, so its key press or click is scheduled by timer before the call.
 */
#include "basis/helfer.h"
#include "dialogs/titel_gui.h"
#include "mainwindow/frminfo.h"
#include "testprogramm.h"
#include "testregistry.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QVersionNumber>
#include <gnu/libc-version.h>

using namespace Qt::StringLiterals;

class FrmInfoTest : public QObject
{
    Q_OBJECT
private slots:
    void zeigtTitelVersionUndBeschreibung_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QString>("hersteller");
        // The edition number decides which manufacturer ends the version line; the rest of the box
        // is expected to be the same for both.
        QTest::newRow("erste Edition") << 1 << u"Kestrova"_s;
        QTest::newRow("zweite Edition") << 0 << u"TORVA"_s;
    }
    void zeigtTitelVersionUndBeschreibung()
    {
        QFETCH(int, edition);
        QFETCH(QString, hersteller);
        TestProgramm t;
        t.programm.werte.Edition = edition;
        frmInfo form(t.programm);
        QCOMPARE(form.windowTitle(), u"Info zu Pultino"_s);
        QVERIFY(form.isModal());
        QVERIFY(form.findChild<ProduktTitel*>(u"Titel"_s));

        auto* label1 = kind<QLabel>(&form, u"Label1"_s);
        QCOMPARE(label1->text(),
                 u" Pultino - Version: "_s + VersionsText() + u" - ein Programm von "_s + hersteller);
        // Tests the one flag with &, because alignment() also carries the vertical alignment.
        QVERIFY(label1->alignment() & Qt::AlignHCenter);
        QVERIFY(label1->frameShape() != QFrame::NoFrame);

        auto* label2 = kind<QLabel>(&form, u"Label2"_s);
        QVERIFY(label2->frameShape() != QFrame::NoFrame);
        const QStringList zeilen = label2->text().split(u'\n');
        // Eight fixed lines, one line for the authors and three lines of a single blank make 12.
        // Checking the number first keeps at(8) below within the list.
        QCOMPARE(zeilen.size(), 12);
        QCOMPARE(
            zeilen.mid(0, 8),
            QStringList(
                {u" Die Lösung der Fehlzeitenverwaltung für Berufschullehrer"_s, u" "_s,
                 u" Auf Ihrem USB-Stick befinden sich Ihre Daten und das Programm zum Anzeigen und "
                 u"Verwalten dieser Daten."_s,
                 u" Sie können Ihre Datenstände jederzeit auf andere Datenträger sichern. Ebenso "
                 u"können Sie jederzeit einen alten Datenbestand wieder auf Ihren Stick zurückspeichern."_s,
                 u" Die integrierte Hilfestellung können Sie jederzeit mit F1 aufrufen. Ebenso ist es "
                 u"nützlich, einmal alle Kapitel der Hilfe durchzulesen, um den vollen Funktionsumfang "
                 u"der Software kennenzulernen."_s,
                 u" "_s, u"  Wir wünschen Ihnen Zeitersparnis und Erfolg mit unserer Software."_s,
                 QString()}));
        QVERIFY(!zeilen.at(8).trimmed().isEmpty()); // the authors
        QCOMPARE(zeilen.mid(9), QStringList({u" "_s, u" "_s, u" "_s}));

        auto* ok = kind<QPushButton>(&form, u"Command1"_s);
        QCOMPARE(ok->text(), u"OK"_s);
        QVERIFY(ok->isDefault());
    }

    // The oldest C library the program folder runs with is the build machine's, so it is never
    // newer than the one the tests run on.
    void nenntDieAeltesteCBibliothek()
    {
        TestProgramm t;
        frmInfo form(t.programm);
        auto* zeile = kind<QLabel>(&form, u"lblSystem"_s);
        QVERIFY(zeile->frameShape() != QFrame::NoFrame);
        // The anchors make the pattern cover the whole label, including its leading blank; the
        // group captures only major and minor number.
        static const QRegularExpression muster(
            u"^ Läuft auf Linux-PCs mit der C-Bibliothek glibc ab Version (\\d+\\.\\d+)$"_s);
        const QRegularExpressionMatch treffer = muster.match(zeile->text());
        QVERIFY2(treffer.hasMatch(), qPrintable(zeile->text()));
        // Compared as version numbers and not as text: 2.9 is older than 2.36, although it sorts
        // after it as a string.
        const QVersionNumber laufend =
            QVersionNumber::fromString(QString::fromLatin1(gnu_get_libc_version()));
        QVERIFY2(QVersionNumber::fromString(treffer.captured(1)) <= laufend, qPrintable(zeile->text()));
    }

    void okUndEingabetasteSchliessen_data()
    {
        QTest::addColumn<bool>("taste");
        QTest::newRow("OK") << false;
        QTest::newRow("Eingabetaste") << true;
    }
    void okUndEingabetasteSchliessen()
    {
        QFETCH(bool, taste);
        TestProgramm t;
        bool gezeigt = false;
        // Runs once the event loop of the box has started. If no info box is the active modal
        // window, the cast gives nullptr and gezeigt stays false, which fails the test after the
        // call.
        QTimer::singleShot(0, this, [&] {
            auto* form = qobject_cast<frmInfo*>(QApplication::activeModalWidget());
            gezeigt = form != nullptr;
            if (form && taste)
                QTest::keyClick(form, Qt::Key_Return);
            else if (form)
                kind<QPushButton>(form, u"Command1"_s)->click();
        });
        // A box that does not close is closed after a while, and the test fails.
        bool haengt = false;
        // A local timer ends with this test, so it can't fire into a later one. When it does fire,
        // reject() makes InfoZeigen() return and haengt records that the box had not closed by
        // itself.
        QTimer notbremse;
        notbremse.setSingleShot(true);
        connect(&notbremse, &QTimer::timeout, &notbremse, [&] {
            if (auto* offen = qobject_cast<frmInfo*>(QApplication::activeModalWidget())) {
                haengt = true;
                offen->reject();
            }
        });
        notbremse.start(5000);
        InfoZeigen(t.programm, nullptr);
        QVERIFY(gezeigt);
        QVERIFY(!haengt);
        QVERIFY(t.fragen.meldungen.isEmpty());
    }

    void f1ZeigtDieInfoSeite()
    {
        TestProgramm t;
        frmInfo form(t.programm);
        form.show();
        // The key goes to the button and not to the form, so this also covers F1 arriving at a
        // child control. Help must leave the box open.
        QTest::keyClick(kind<QPushButton>(&form, u"Command1"_s), Qt::Key_F1);
        QCOMPARE(t.welt.hilfen.size(), 1);
        QCOMPARE(t.welt.hilfen.first().first, Aussenwelt::Hilfe::Stichwort);
        QCOMPARE(t.welt.hilfen.first().second, u"Info"_s);
        QVERIFY(form.isVisible());
    }
};
PULTINO_TEST(FrmInfoTest)

#include "tst_frminfo.moc"
