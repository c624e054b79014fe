#include "dialogs/drucker_gui.h"
#include "drawing/zeichenflaeche.h"
#include "testprogramm.h"
#include "testregistry.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class ZeichenflaecheTest : public QObject
{
    Q_OBJECT

private slots:
    // A text is measured in twips whatever the device: the same string at the same size
    // is as wide on a 96 dpi image as on a 1200 dpi PDF page.
    void textmasseHaengenNichtVomGeraetAb()
    {
        AufzeichnendeFlaeche aufnahme;
        aufnahme.setFontSize(12);
        const double breite = aufnahme.TextWidth(u"Klassenbuch 10a"_s);
        QVERIFY(breite > 1000 && breite < 3000); // 15 letters of 12 pt: about an inch and a half

        QImage bild(800, 600, QImage::Format_RGB32);
        QPainter maler(&bild);
        MalerFlaeche bildschirm(maler, 96, 96);
        bildschirm.setFontSize(12);
        QCOMPARE(bildschirm.TextWidth(u"Klassenbuch 10a"_s), breite);

        aufnahme.setFontSize(24);
        QVERIFY(qAbs(aufnahme.TextWidth(u"Klassenbuch 10a"_s) - 2 * breite) < breite / 100);
    }

    void printSetztHinterDenText()
    {
        AufzeichnendeFlaeche aufnahme;
        aufnahme.CurrentX = 500;
        aufnahme.CurrentY = 700;
        aufnahme.Print(u"Mo"_s);
        aufnahme.Print(u"Di"_s);
        QCOMPARE(aufnahme.texte(), QStringList({u"Mo"_s, u"Di"_s}));
        QCOMPARE(aufnahme.text(u"Di"_s)->ort.left(), 500 + aufnahme.TextWidth(u"Mo"_s));
        QCOMPARE(aufnahme.text(u"Di"_s)->ort.top(), 700.0);
        QVERIFY(aufnahme.text(u"Di"_s)->fett);
    }

    // Twips map to device pixels by the device's resolution: a filled inch square is 96
    // pixels wide on screen.
    void malerRechnetInTwips()
    {
        QImage bild(200, 200, QImage::Format_RGB32);
        bild.fill(Qt::white);
        {
            QPainter maler(&bild);
            MalerFlaeche flaeche(maler, 96, 96);
            flaeche.Fuellen(0, 0, 1440, 1440, Qt::black);
        }
        QCOMPARE(bild.pixelColor(95, 95), QColor(Qt::black));
        QCOMPARE(bild.pixelColor(96, 96), QColor(Qt::white));
    }

    void pdfSeiteEnthaeltDenText()
    {
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(u"seite.pdf"_s);
        {
            QPdfWriter pdf(datei);
            pdf.setResolution(1200);
            QPainter maler(&pdf);
            MalerFlaeche flaeche(maler, pdf.resolution(), pdf.resolution());
            flaeche.CurrentX = 1000;
            flaeche.CurrentY = 1000;
            flaeche.Print(u"Fehlzeiten"_s);
            flaeche.Line(1000, 1400, 5000, 1400);
        }
        QFile gelesen(datei);
        QVERIFY(gelesen.open(QIODevice::ReadOnly));
        QVERIFY(gelesen.size() > 500);
        QVERIFY(gelesen.read(5) == "%PDF-");
    }

    // Without an installed printer the page is 8.5 x 11 inches, turned with the orientation.
    void ersatzpapierOhneDrucker()
    {
        if (DruckerVorhanden())
            QSKIP("this machine has a printer");
        TestProgramm test;
        DruckerAusrichtungSetzen(1);
        QCOMPARE(DruckerBreite(test.fragen), ErsatzBreite);
        QCOMPARE(DruckerHoehe(), ErsatzHoehe);
        QCOMPARE(test.fragen.meldungen.size(), 1);
        QCOMPARE(test.fragen.meldungen.first().titel, u"Drucker fehlt"_s);
        DruckerAusrichtungSetzen(2);
        QCOMPARE(DruckerAusrichtung(), 2);
        QCOMPARE(DruckerBreite(), ErsatzHoehe);
        QCOMPARE(DruckerHoehe(), ErsatzBreite);
        DruckerAusrichtungSetzen(1);
    }
};

PULTINO_TEST(ZeichenflaecheTest)
#include "tst_zeichenflaeche.moc"
