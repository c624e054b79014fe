/*
 * Checks the painted title by measuring boxes of coloured pixels instead of comparing whole
 * pictures, which leaves room for small differences in glyph rendering. Images come either from
 * grabbing the widget that TitelZeichnen creates or from Malen, which calls TitelMalen directly at
 * a chosen scale; Vermessen then returns the box of the blue text and the box of all paint, shadow
 * included. Other checks cover the title's geometry and its place in a layout.
 */
#include "dialogs/titel_gui.h"
#include "testregistry.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Vermessen looks for exactly this colour, so blended edge pixels of the letters count as painted
// but not as blue.
const QColor Dunkelblau(0, 0, 128);

// The box of the pixels of a colour, and the box of everything that is not background.
struct Flaechen
{
    QRect blau;
    QRect gemalt;
};

// The bottom right pixel serves as background, so that corner must stay unpainted. A default QRect
// is null and uniting it with a pixel gives that pixel's box: hits at (3,5) and (7,6) yield x 3 to
// 7 and y 5 to 6.
Flaechen Vermessen(const QImage& bild)
{
    const QRgb hintergrund = bild.pixel(bild.width() - 1, bild.height() - 1);
    Flaechen f;
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            const QRgb farbe = bild.pixel(x, y);
            if (farbe == Dunkelblau.rgb())
                f.blau |= QRect(x, y, 1, 1);
            if (farbe != hintergrund)
                f.gemalt |= QRect(x, y, 1, 1);
        }
    }
    return f;
}

QImage Malen(int breite, int hoehe, qreal faktor, const QFont& schrift)
{
    QImage bild(QSize(breite, hoehe) * faktor, QImage::Format_RGB32);
    // Has to be set before the painter opens: at factor 2 the image has 800 x 160 pixels while the
    // painter still works in 400 x 80.
    bild.setDevicePixelRatio(faktor);
    bild.fill(Qt::lightGray);
    QPainter maler(&bild);
    TitelMalen(maler, breite, schrift);
    return bild;
}

QFont TitelSchrift()
{
    QFont schrift(QStringLiteral("Liberation Sans"));
    schrift.setPointSize(20);
    schrift.setBold(true);
    return schrift;
}

} // namespace

class TitelTest : public QObject
{
    Q_OBJECT
private slots:
    void titelStehtObenMittigMitSchattenNachRechtsOben()
    {
        QWidget form;
        form.resize(400, 200);
        TitelZeichnen(&form);
        TitelZeichnen(&form);
        const auto titel = form.findChildren<ProduktTitel*>();
        QCOMPARE(titel.size(), 1);
        QCOMPARE(titel.first()->objectName(), QStringLiteral("Titel"));
        QCOMPARE(titel.first()->geometry().topLeft(), QPoint(0, 0));
        QCOMPARE(titel.first()->width(), 400);
        QVERIFY(titel.first()->font().bold());

        const Flaechen f = Vermessen(titel.first()->grab().toImage());
        QVERIFY(!f.blau.isEmpty());
        // Centred, three pixels left of the middle after its 28 steps.
        QVERIFY2(qAbs(f.blau.center().x() - 197) <= 4, qPrintable(QString::number(f.blau.center().x())));
        // The title is not clipped at the bottom; the shadow reaches up and to the right.
        QVERIFY(f.blau.bottom() < titel.first()->height() - 1);
        // If the blue text ends at x = 300, the shadow must end between 325 and 329.
        QVERIFY(qAbs(f.gemalt.right() - f.blau.right() - 27) <= 2);
        QVERIFY(f.gemalt.top() < f.blau.top() - 20);

        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.resize(600, 200);
        QTRY_COMPARE(titel.first()->width(), 600);
    }

    void titelKommtAnDenAnfangDesLayouts()
    {
        QWidget form;
        auto* spalte = new QVBoxLayout(&form);
        spalte->addWidget(new QLabel(QStringLiteral("Inhalt")));
        TitelZeichnen(&form);
        QCOMPARE(spalte->count(), 2);
        QCOMPARE(spalte->itemAt(0)->widget()->objectName(), QStringLiteral("Titel"));
    }

    void doppelteSkalierungMaltDasselbeBild()
    {
        const QFont schrift = TitelSchrift();
        const Flaechen einfach = Vermessen(Malen(400, 80, 1.0, schrift));
        const Flaechen doppelt = Vermessen(Malen(400, 80, 2.0, schrift));
        QVERIFY(!einfach.blau.isEmpty());
        QVERIFY(!doppelt.blau.isEmpty());
        // Same place in logical pixels: twice the device pixels, up to glyph rounding.
        QVERIFY(qAbs(doppelt.blau.left() - 2 * einfach.blau.left()) <= 3);
        // right() is the last pixel inside the box, so doubling 250 ideally gives 501, not 500;
        // the tolerance covers this.
        QVERIFY(qAbs(doppelt.blau.right() - 2 * einfach.blau.right()) <= 3);
        QVERIFY(qAbs(doppelt.blau.top() - 2 * einfach.blau.top()) <= 3);
        QVERIFY(qAbs(doppelt.gemalt.right() - 2 * einfach.gemalt.right()) <= 3);
    }
};
PULTINO_TEST(TitelTest)
#include "tst_titel.moc"
