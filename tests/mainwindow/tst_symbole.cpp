/*
 * Checks the pictures Symbol delivers, their placement on toolbar buttons by SymbolleisteSetzen,
 * and two small services: twips conversion and the completion of file filters. Pictures are
 * compared as pixels, so bildVon first brings both sides to one size and format. The tool names in
 * Werkzeuge feed the picture rows, the pairwise comparison and the buttons of the toolbar test, so
 * a name added there is covered in all three.
 */
#include "app/aussenwelt_gui.h"
#include "app/rueckfragen_gui.h"
#include "dialogs/symbolleiste_gui.h"
#include "dialogs/twips_gui.h"
#include "testregistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

const QStringList Werkzeuge = {u"New"_s,   u"Delete"_s, u"Druck"_s,  u"Ende"_s,
                               u"Farbe"_s, u"Save"_s,   u"Suchen"_s, u"Export"_s};

// Fixed size, ratio and format make two results comparable with ==. Two null icons would compare
// equal as well, which is why bilder checks separately that a picture exists.
QImage bildVon(const QIcon& icon)
{
    return icon.pixmap(QSize(24, 24), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
}

// True when the picture has anything drawn on it.
bool gezeichnet(const QImage& bild)
{
    // A null image has height 0, so the loops do not run and the answer is false.
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            if (qAlpha(bild.pixel(x, y)) > 0)
                return true;
        }
    }
    return false;
}

} // namespace

class SymbolTest : public QObject
{
    Q_OBJECT
private slots:
    void bilder_data()
    {
        QTest::addColumn<QString>("name");
        QStringList namen = Werkzeuge;
        namen << u"Programm"_s << u"Klasse"_s << u"MW"_s << u"Betrieb"_s << u"Beruf"_s << u"FolderClosed"_s
              << u"FolderOpen"_s << u"Weiblich"_s << u"Maennlich"_s;
        // Adds JM0, Namen0 up to JM3, Namen3; with the 8 tools and the 9 single names that makes
        // 25 rows.
        for (int i = 0; i < 4; ++i)
            namen << u"JM"_s + QString::number(i) << u"Namen"_s + QString::number(i);
        for (const QString& name : namen)
            QTest::newRow(qPrintable(name)) << name;
    }
    void bilder()
    {
        QFETCH(QString, name);
        const QIcon icon = Symbol(name);
        QVERIFY(!icon.isNull());
        QVERIFY(gezeichnet(bildVon(icon)));
        // At 200 % the picture comes with twice the pixels, not scaled up.
        const QPixmap doppelt = icon.pixmap(QSize(24, 24), 2.0);
        QCOMPARE(doppelt.deviceIndependentSize().toSize(), QSize(24, 24));
        // Full resolution would be 48 pixels. The bound of 32 also accepts a somewhat smaller
        // source, but a 24 pixel picture fails.
        QVERIFY(doppelt.width() >= 32);
    }

    void logosBehaltenIhrSeitenverhaeltnis()
    {
        for (const QString& name : {u"Logo0"_s, u"Logo1"_s}) {
            const QPixmap logo = Symbol(name).pixmap(QSize(150, 60), 2.0);
            // 150 x 60 at ratio 2.0 asks for 300 x 120 pixels. A logo of another shape, fitted
            // into that box with its proportions kept, would fall short on one side.
            QCOMPARE(logo.size(), QSize(300, 120));
            QVERIFY(gezeichnet(logo.toImage()));
        }
        QVERIFY(bildVon(Symbol(u"Logo0"_s)) != bildVon(Symbol(u"Logo1"_s)));
    }

    void unbekannterNameGibtKeinBild() { QVERIFY(Symbol(u"Gibtsnicht"_s).isNull()); }

    void werkzeugBilderSindVerschieden()
    {
        for (int i = 0; i < Werkzeuge.size(); ++i) {
            // Starting at i + 1 compares each pair once and no tool with itself: 28 pairs for 8
            // tools.
            for (int j = i + 1; j < Werkzeuge.size(); ++j)
                QVERIFY2(bildVon(Symbol(Werkzeuge[i])) != bildVon(Symbol(Werkzeuge[j])),
                         qPrintable(Werkzeuge[i] + u" = "_s + Werkzeuge[j]));
        }
    }
};
PULTINO_TEST(SymbolTest)

class SymbolleisteSetzenTest : public QObject
{
    Q_OBJECT
private slots:
    void liste_data()
    {
        QTest::addColumn<QString>("liste");
        QTest::addColumn<QStringList>("gesetzt");
        QTest::newRow("Save;Ende") << u"Save;Ende"_s << QStringList{u"Save"_s, u"Ende"_s};
        QTest::newRow("Semikolon am Ende") << u"Save;Ende;"_s << QStringList{u"Save"_s, u"Ende"_s};
        QTest::newRow("leer: nur das Symbol") << QString() << QStringList{};
        QTest::newRow("Gross/Klein") << u"sAVE;ENDE"_s << QStringList{u"Save"_s, u"Ende"_s};
        // This row names Delete and Farbe, the hidden and the disabled button in liste(), so those
        // must get their pictures too.
        QTest::newRow("Kalender") << u"Save;Delete;Ende;Druck;Farbe"_s
                                  << QStringList{u"Save"_s, u"Delete"_s, u"Ende"_s, u"Druck"_s, u"Farbe"_s};
        QTest::newRow("Export;Ende") << u"Export;Ende"_s << QStringList{u"Export"_s, u"Ende"_s};
        QTest::newRow("Suchen") << u"Save;Ende;Suchen"_s << QStringList{u"Save"_s, u"Ende"_s, u"Suchen"_s};
        QTest::newRow("New") << u"Save;Ende;Delete;New"_s
                             << QStringList{u"Save"_s, u"Ende"_s, u"Delete"_s, u"New"_s};
        // A prefix, a name with a suffix and a name with something in front: a plain substring
        // search would wrongly set Ende and Suchen here.
        QTest::newRow("nur ganze Namen") << u"Sav;Ende2;xSuchen"_s << QStringList{};
    }
    void liste()
    {
        QFETCH(QString, liste);
        QFETCH(QStringList, gesetzt);
        QWidget form;
        form.setObjectName(u"frmTest"_s);
        QHash<QString, QToolButton*> knoepfe;
        // Farbe starts disabled and Delete hidden, so the checks at the end notice if setting the
        // pictures changes either state. The form owns the buttons.
        for (const QString& werkzeug : Werkzeuge) {
            auto* knopf = new QToolButton(&form);
            knopf->setObjectName(u"btn"_s + werkzeug);
            knopf->setEnabled(werkzeug != u"Farbe"_s);
            knopf->setVisible(werkzeug != u"Delete"_s);
            knoepfe.insert(werkzeug, knopf);
        }
        SymbolleisteSetzen(&form, liste);
        QCOMPARE(bildVon(form.windowIcon()), bildVon(Symbol(u"Programm"_s)));
        for (const QString& werkzeug : Werkzeuge) {
            QToolButton* knopf = knoepfe.value(werkzeug);
            if (gesetzt.contains(werkzeug))
                QCOMPARE(bildVon(knopf->icon()), bildVon(Symbol(werkzeug)));
            else
                QVERIFY2(knopf->icon().isNull(), qPrintable(werkzeug));
            QCOMPARE(knopf->isEnabled(), werkzeug != u"Farbe"_s);
            // The form is never shown, so isVisible() would be false for each button; isHidden()
            // reflects just the button's own setting.
            QCOMPARE(knopf->isHidden(), werkzeug == u"Delete"_s);
        }
    }
};
PULTINO_TEST(SymbolleisteSetzenTest)

class DiensteTest : public QObject
{
    Q_OBJECT
private slots:
    void twips()
    {
        const double dpi = LogischeDpi();
        QVERIFY(dpi > 0);
        // 1440 twips are one inch. At 96 dpi the rectangle below becomes 96, 48, 192 and 10
        // pixels, the last rounded from 9.6.
        QCOMPARE(TwipsZuPixel(1440), qRound(dpi));
        QCOMPARE(TwipsZuPixel(0), 0);
        QCOMPARE(PixelZuTwips(dpi), 1440.0);
        QCOMPARE(TwipsRechteck(1440, 720, 2880, 144),
                 QRect(qRound(dpi), qRound(dpi / 2), qRound(dpi * 2), qRound(dpi / 10)));
        QCOMPARE(TwipsGroesse(12510, 7620), QSize(qRound(12510 * dpi / 1440), qRound(7620 * dpi / 1440)));
    }

    void dateiFilter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("ergebnis");
        // Missing spellings follow the existing patterns, lower case before upper case, and a
        // spelling already present is not repeated: "*.DAS" gains one, "*.Doc" gains two.
        QTest::newRow("gross") << u"Datensicherung (*.DAS)"_s << u"Datensicherung (*.DAS *.das)"_s;
        QTest::newRow("klein") << u"Bilder (*.jpg *.bmp)"_s << u"Bilder (*.jpg *.bmp *.JPG *.BMP)"_s;
        QTest::newRow("gemischt") << u"Vorlage (*.Doc)"_s << u"Vorlage (*.Doc *.doc *.DOC)"_s;
        QTest::newRow("ohne Muster") << u"Alle Dateien"_s << u"Alle Dateien"_s;
    }
    void dateiFilter()
    {
        QFETCH(QString, filter);
        QFETCH(QString, ergebnis);
        QCOMPARE(FilterOhneGrossKlein(filter), ergebnis);
    }
};
PULTINO_TEST(DiensteTest)

#include "tst_symbole.moc"
