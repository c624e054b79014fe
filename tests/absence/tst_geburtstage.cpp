/*
 * Checks which students get a birthday window on a given day and what that window shows. The first
 * class calls the free functions for text, digits, picture field, picture path and day span
 * directly, while the second writes settings and students, sets the clock and then looks at real
 * windows. Both draw on GeburtstagsProgramm, whose settings, date and rows have to be in place
 * before GeburtstageMelden or ShowMe is called, since the expected windows depend on them. Helpers
 * find labels and digits by object name, so renaming a widget breaks the tests that look for it.
 */
#include "absence/frmbirthday.h"
#include "absence/ziffern_gui.h"
#include "dialogs/twips_gui.h"
#include "domain/einstellungen.h"
#include "domain/geburtstage.h"
#include "domain/programm.h"
#include "testprogramm.h"
#include "testregistry.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A program with encoded data; students are added by the tests.
struct GeburtstagsProgramm : TestProgramm
{
    // Counts from 1 in each new program, so a test with a single student can open its window with
    // ShowMe(1, 0) without keeping the returned ID.
    int naechsteID = 1;

    GeburtstagsProgramm() { einrichten(); }

    // Replaces the settings file; "fehlt" leaves a key out.
    void einstellungen(const QString& vor, const QString& nach)
    {
        // The file is written from scratch, so a key that is left out is really absent. An empty
        // value is a different case: it writes the key with nothing after the equals sign.
        QString text = u"[Program]\nEW=0\n"_s;
        if (vor != u"fehlt")
            text += Ini::TageVorGeburtstag + u'=' + vor + u'\n';
        if (nach != u"fehlt")
            text += Ini::TageNachGeburtstag + u'=' + nach + u'\n';
        QFile datei(programm.EinstellungsDatei());
        // A failed QVERIFY would only leave this helper and let the test run on with the old
        // settings, so the run is aborted instead.
        if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("settings file not writable");
        datei.write(text.toUtf8());
    }

    // The birth date is a QVariant so that a test can store Null or a date of its choice. Names go
    // through FeldKodieren, while date and picture are stored as given. A null picture string
    // becomes Null in the table, but an empty string that is not null is passed on as text.
    int schueler(const QString& vorname, const QString& name, const QVariant& geburt,
                 const QString& bild = {})
    {
        const int id = naechsteID++;
        db().execute(
            u"INSERT INTO t_Schüler (ID, Name, Vorname, MW, Geburtsdatum, Picture) VALUES (?, ?, ?, 'w', ?, ?)"_s,
            {id, db().FeldKodieren(name), db().FeldKodieren(vorname), geburt,
             bild.isNull() ? QVariant() : QVariant(bild)});
        return id;
    }

    void heute(const QDate& tag) { uhr.zeit = QDateTime(tag, QTime(8, 0)); }

    // Writes a plain picture of the given size into the picture folder (or below the program folder).
    void bildAnlegen(const QString& relativ, const QSize& groesse)
    {
        // The file suffix decides the image format, and save() creates no folders, so the target
        // folder has to exist already.
        QImage bild(groesse, QImage::Format_RGB32);
        bild.fill(Qt::darkGreen);
        if (!bild.save(programm.pfad(relativ)))
            qFatal("picture not written");
    }
};

// The windows of one run; closed and freed when the test ends.
struct Fenster
{
    QList<frmBirthDay*> liste;
    // The list owns its windows, so it must not be copied, and a test using it must not close a
    // window through btnEnde, which deletes it. Tests declare it after the program, so the windows
    // are destroyed before the program they were made for.
    ~Fenster() { qDeleteAll(liste); }
    frmBirthDay* operator[](qsizetype i) const { return liste.at(i); }
    qsizetype size() const { return liste.size(); }
};

QString nameText(QWidget* fenster)
{
    return kind<QLabel>(fenster, u"lblName"_s)->text();
}

// The digits the window shows, from hundreds to units.
QString ziffern(QWidget* fenster)
{
    // Reads only places that are not hidden, so 18 gives "18" and not a leading zero. An empty
    // result means that no digit is shown at all. isVisibleTo() is used because it also answers
    // for a window that is not on screen itself.
    QString text;
    for (int i = 0; i < 3; ++i) {
        auto* stelle = kind<ZiffernBild>(fenster, u"imgZiffer(%1)"_s.arg(i));
        if (stelle->isVisibleTo(fenster))
            text += QString::number(stelle->ziffer());
    }
    return text;
}

// Draws one digit in a logical field of 60 by 84; the factor only raises the resolution, so factor
// 2 gives 120 by 168 real pixels. The transparent fill is needed because a new QImage holds
// undefined memory, which would spoil the checks on transparency and on raw bytes.
QImage zifferBild(int ziffer, qreal faktor)
{
    QImage bild(QSize(60, 84) * faktor, QImage::Format_ARGB32_Premultiplied);
    bild.setDevicePixelRatio(faktor);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    ZifferZeichnen(maler, QRectF(0, 0, 60, 84), ziffer);
    return bild;
}

} // namespace

// Tests the functions behind the window, without opening one. Qt Test runs each slot once per row
// of the slot with the same name plus "_data", so the two have to keep the same column names and
// types.
class GeburtstageTest : public QObject
{
    Q_OBJECT
private slots:
    void text_data()
    {
        QTest::addColumn<int>("tage");
        QTest::addColumn<QString>("text");
        QTest::newRow("heute") << 0 << "hat heute Geburtstag!";
        QTest::newRow("morgen") << 1 << "hat morgen Geburtstag!";
        QTest::newRow("übermorgen") << 2 << "hat übermorgen Geburtstag!";
        QTest::newRow("in 3") << 3 << "hat in 3 Tagen Geburtstag!";
        QTest::newRow("in 12") << 12 << "hat in 12 Tagen Geburtstag!";
        QTest::newRow("gestern") << -1 << "hatte gestern Geburtstag!";
        QTest::newRow("vorgestern") << -2 << "hatte vorgestern Geburtstag!";
        QTest::newRow("vor 3") << -3 << "hatte vor 3 Tagen Geburtstag!";
        QTest::newRow("vor 40") << -40 << "hatte vor 40 Tagen Geburtstag!";
    }
    void text()
    {
        QFETCH(int, tage);
        QFETCH(QString, text);
        // The first argument is the birthday as it falls this time, not the date of birth. From 13
        // December the rows reach from 3 November (-40) to 25 December (12), so no row crosses
        // into another year; the rows of melden cover that.
        const QDate heute(2026, 12, 13);
        QCOMPARE(GeburtstagsText(heute.addDays(tage), heute), text);
    }

    void ziffernStellen_data()
    {
        QTest::addColumn<int>("alter");
        QTest::addColumn<QList<int>>("stellen");
        // -1 stands for a place that stays empty. Only leading places are emptied: 7 becomes -1,
        // -1, 7, but 107 keeps the zero in its middle.
        QTest::newRow("7") << 7 << QList<int>{-1, -1, 7};
        QTest::newRow("10") << 10 << QList<int>{-1, 1, 0};
        QTest::newRow("18") << 18 << QList<int>{-1, 1, 8};
        QTest::newRow("100") << 100 << QList<int>{1, 0, 0};
        QTest::newRow("107") << 107 << QList<int>{1, 0, 7};
    }
    void ziffernStellen()
    {
        QFETCH(int, alter);
        QFETCH(QList<int>, stellen);
        // The array is copied into a QList because QCOMPARE needs both sides to have the same
        // type.
        const std::array<int, 3> ist = AlterZiffern(alter);
        QCOMPARE(QList<int>(ist.begin(), ist.end()), stellen);
    }

    void bildFeld_data()
    {
        QTest::addColumn<QSize>("bild");
        QTest::addColumn<QRect>("feld");
        // The longer side fills the square of 200 and the shorter one is centred: 200 by 100
        // leaves 100 over, so the top edge is at 50.
        QTest::newRow("quer") << QSize(200, 100) << QRect(0, 50, 200, 100);
        QTest::newRow("hoch") << QSize(100, 200) << QRect(50, 0, 100, 200);
        // Small pictures are enlarged too, so 30 by 30 fills the whole square.
        QTest::newRow("quadratisch") << QSize(30, 30) << QRect(0, 0, 200, 200);
        // A default QSize is invalid, as for a picture that could not be loaded, and must give a
        // null rectangle.
        QTest::newRow("leer") << QSize() << QRect();
    }
    void bildFeld()
    {
        QFETCH(QSize, bild);
        QFETCH(QRect, feld);
        QCOMPARE(BildEinpassenFeld(bild, 200), feld);
    }

    // Only a bare name inside the picture folder reaches the file system.
    void bildDatei_data()
    {
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<QString>("datei");
        QTest::newRow("Name") << "anna.jpg"
                              << "anna.jpg";
        // Backslash and slash both count as separators on every platform, because stored paths may
        // come from Windows. What follows the last one is the name.
        QTest::newRow("Windows-Pfad") << "C:\\Fotos\\anna.jpg"
                                      << "anna.jpg";
        QTest::newRow("hinauf") << "..\\..\\geheim.jpg"
                                << "geheim.jpg";
        QTest::newRow("Schrägstrich hinauf") << "../IAS.XLS"
                                             << "IAS.XLS";
        // From here on no usable file name is left: dots, a trailing separator or blanks must give
        // an empty result and not the path of a folder.
        QTest::newRow("nur hinauf") << ".."
                                    << "";
        QTest::newRow("Ordner hinauf") << "Bilder/.."
                                       << "";
        QTest::newRow("Punkt") << "."
                               << "";
        QTest::newRow("Ordner") << "C:\\Fotos\\"
                                << "";
        QTest::newRow("leer") << ""
                              << "";
        QTest::newRow("blank") << "   "
                               << "";
    }
    void bildDatei()
    {
        QFETCH(QString, gespeichert);
        QFETCH(QString, datei);
        TestProgramm t(false);
        // An empty expectation stays empty; joined with the folder it would become the path of the
        // picture folder itself.
        const QString erwartet = datei.isEmpty() ? QString() : t.programm.pfad(u"Bilder/"_s + datei);
        QCOMPARE(SchuelerBildDatei(t.programm, gespeichert), erwartet);
    }

    void spanne_data()
    {
        QTest::addColumn<QString>("wert");
        QTest::addColumn<int>("tage");
        // A missing key, an empty value and text without a number all mean 0 days. Otherwise the
        // number at the start counts and is rounded, so "2.6" gives 3 and " 4 Tage" gives 4.
        QTest::newRow("fehlt") << "fehlt" << 0;
        QTest::newRow("leer") << "" << 0;
        QTest::newRow("Text") << "x" << 0;
        QTest::newRow("Zahl") << "3" << 3;
        QTest::newRow("mit Blank und Rest") << " 4 Tage" << 4;
        QTest::newRow("gerundet") << "2.6" << 3;
    }
    void spanne()
    {
        QFETCH(QString, wert);
        QFETCH(int, tage);
        GeburtstagsProgramm t;
        // Both keys get the same value, so this test would not notice if they were swapped. The
        // rows of melden that set only one of them would.
        t.einstellungen(wert, wert);
        const GeburtstagsSpanne spanne = GeburtstagsSpanneLesen(t.programm);
        QCOMPARE(spanne.vor, tage);
        QCOMPARE(spanne.nach, tage);
    }

    // Each digit has its own picture: a tile with rounded corners and the numeral in white.
    void zifferBilder()
    {
        // Collects the raw bytes of each drawing. Ten entries at the end prove that no two digits
        // look the same, since a set drops duplicates.
        QSet<QByteArray> verschieden;
        for (int d = 0; d <= 9; ++d) {
            const QImage bild = zifferBild(d, 2);
            verschieden.insert(
                QByteArray(reinterpret_cast<const char*>(bild.constBits()), bild.sizeInBytes()));
            // pixelColor() counts real pixels, not logical ones: in an image of 120 by 168 this
            // point is in the middle near the lower edge.
            QCOMPARE(bild.pixelColor(60, 160).alpha(), 255); // the tile fills the picture
            QCOMPARE(bild.pixelColor(0, 0).alpha(), 0);      // its corners are rounded
            // Only pure white counts, so the blended pixels along the edges of the numeral are
            // left out. The limit of 300 is low against 20160 pixels and leaves room for changes
            // of shape.
            int weiss = 0;
            for (int y = 0; y < bild.height(); ++y)
                for (int x = 0; x < bild.width(); ++x)
                    weiss += bild.pixelColor(x, y) == QColor(Qt::white) ? 1 : 0;
            QVERIFY2(weiss > 300, qPrintable(QString::number(d)));
        }
        QCOMPARE(verschieden.size(), 10);
        // -1, the mark of an empty place, must leave the centre of the picture transparent.
        QVERIFY(zifferBild(-1, 1).pixelColor(30, 42).alpha() == 0);
    }
};
PULTINO_TEST(GeburtstageTest)

class FrmBirthDayTest : public QObject
{
    Q_OBJECT
private slots:
    void melden_data()
    {
        QTest::addColumn<QDate>("heute");
        QTest::addColumn<QString>("vor");
        QTest::addColumn<QString>("nach");
        QTest::addColumn<QDate>("geburt");
        QTest::addColumn<QString>("name"); // empty: no window
        QTest::addColumn<QString>("alter");
        const QString anna = u" Anna Meier"_s;
        // Without the two keys both spans are 0, so only a birthday on this very day opens a
        // window. The next two rows check the day on either side.
        QTest::newRow("ohne Schlüssel: heute")
            << QDate(2008, 5, 5) << "fehlt"
            << "fehlt" << QDate(1990, 5, 5) << anna + u" hat heute Geburtstag!"_s << "18";
        QTest::newRow("ohne Schlüssel: morgen nicht") << QDate(2008, 5, 5) << "fehlt"
                                                      << "fehlt" << QDate(1990, 5, 6) << ""
                                                      << "";
        QTest::newRow("ohne Schlüssel: gestern nicht") << QDate(2008, 5, 5) << "fehlt"
                                                       << "fehlt" << QDate(1990, 5, 4) << ""
                                                       << "";
        QTest::newRow("3 Tage vorher")
            << QDate(2008, 4, 29) << "3"
            << "fehlt" << QDate(1990, 5, 1) << anna + u" hat übermorgen Geburtstag!"_s << "18";
        // The span includes its last day: from 29 April, 2 May is 3 days away and counts, while 3
        // May in the next row does not.
        QTest::newRow("am Rand vorher")
            << QDate(2008, 4, 29) << "3"
            << "fehlt" << QDate(1990, 5, 2) << anna + u" hat in 3 Tagen Geburtstag!"_s << "18";
        QTest::newRow("hinter dem Rand") << QDate(2008, 4, 29) << "3"
                                         << "fehlt" << QDate(1990, 5, 3) << ""
                                         << "";
        // The days after a birthday do not work forwards: 1 May is still to come, and the span
        // before it is 0 here.
        QTest::newRow("nachher: übermorgen zählt nicht") << QDate(2008, 4, 29) << "fehlt"
                                                         << "3" << QDate(1990, 5, 1) << ""
                                                         << "";
        // The birthday meant is the one of 30 December 2007, so both the distance of 3 days and
        // the age, 2007 - 1989 = 18, go by last year. Reckoning with the current year would miss
        // it.
        QTest::newRow("5 Tage nachher über Neujahr")
            << QDate(2008, 1, 2) << "fehlt"
            << "5" << QDate(1989, 12, 30) << anna + u" hatte vor 3 Tagen Geburtstag!"_s << "18";
        // The opposite case: the birthday falls in the next year, so the age is 2008 - 1990 = 18.
        QTest::newRow("5 Tage vorher über Neujahr")
            << QDate(2007, 12, 29) << "5"
            << "fehlt" << QDate(1990, 1, 2) << anna + u" hat in 4 Tagen Geburtstag!"_s << "18";
        // The day found is the day of birth itself, which makes the age 0. The window still opens,
        // but shows only the name, with no greeting and no digits.
        QTest::newRow("in diesem Jahr geboren") << QDate(2026, 12, 13) << "3"
                                                << "3" << QDate(2026, 12, 12) << anna << "";
        // Guards against subtracting the birth year from the current one, which would give 1 for a
        // child born three days ago.
        QTest::newRow("vor Neujahr geboren, nur wenige Tage alt") << QDate(2027, 1, 2) << "fehlt"
                                                                  << "5" << QDate(2026, 12, 30) << anna << "";
        // Today is still in the year of birth, but the birthday found is 2 January 2027, so this
        // is a real first birthday and not the case of age 0.
        QTest::newRow("erster Geburtstag nach Neujahr")
            << QDate(2026, 12, 29) << "5"
            << "fehlt" << QDate(2026, 1, 2) << anna + u" hat in 4 Tagen Geburtstag!"_s << "1";
        QTest::newRow("Alter 7") << QDate(2026, 12, 13) << "3"
                                 << "3" << QDate(2019, 12, 14) << anna + u" hat morgen Geburtstag!"_s << "7";
        QTest::newRow("Alter 10") << QDate(2026, 12, 13) << "3"
                                  << "3" << QDate(2016, 12, 11) << anna + u" hatte vorgestern Geburtstag!"_s
                                  << "10";
        QTest::newRow("Alter 107") << QDate(2026, 12, 13) << "3"
                                   << "3" << QDate(1919, 12, 12) << anna + u" hatte gestern Geburtstag!"_s
                                   << "107";
        // In a year without 29 February the birthday moves to 28 February, not to 1 March. The
        // next row confirms this from the day after, where it was yesterday.
        QTest::newRow("29. Februar im Gemeinjahr")
            << QDate(2027, 2, 28) << "fehlt"
            << "fehlt" << QDate(2004, 2, 29) << anna + u" hat heute Geburtstag!"_s << "23";
        QTest::newRow("29. Februar im Gemeinjahr, am Tag danach")
            << QDate(2027, 3, 1) << "fehlt"
            << "1" << QDate(2004, 2, 29) << anna + u" hatte gestern Geburtstag!"_s << "23";
        // In a leap year the birthday stays on the 29th, so it must not be found a day early.
        QTest::newRow("29. Februar im Schaltjahr nicht am 28.") << QDate(2028, 2, 28) << "fehlt"
                                                                << "fehlt" << QDate(2004, 2, 29) << ""
                                                                << "";
        QTest::newRow("29. Februar im Schaltjahr")
            << QDate(2028, 2, 29) << "fehlt"
            << "fehlt" << QDate(2004, 2, 29) << anna + u" hat heute Geburtstag!"_s << "24";
        // Someone born on 28 February keeps that day in a leap year; only those born on the 29th
        // are ever moved.
        QTest::newRow("28. Februar im Schaltjahr")
            << QDate(2028, 2, 28) << "fehlt"
            << "fehlt" << QDate(2005, 2, 28) << anna + u" hat heute Geburtstag!"_s << "23";
        QTest::newRow("gerundete Tage")
            << QDate(2026, 12, 13) << "2.6"
            << "x" << QDate(2000, 12, 16) << anna + u" hat in 3 Tagen Geburtstag!"_s << "26";
    }
    void melden()
    {
        QFETCH(QDate, heute);
        QFETCH(QString, vor);
        QFETCH(QString, nach);
        QFETCH(QDate, geburt);
        QFETCH(QString, name);
        QFETCH(QString, alter);
        GeburtstagsProgramm t;
        t.einstellungen(vor, nach);
        t.heute(heute);
        t.schueler(u"Anna"_s, u"Meier"_s, geburt);
        // The list takes over the returned windows at once, because a failed check leaves the
        // function early and they still have to be freed.
        Fenster fenster{GeburtstageMelden(t.programm, nullptr)};
        QVERIFY(t.fragen.meldungen.isEmpty());
        // Here the row expects no window, so its age column is not looked at.
        if (name.isEmpty()) {
            QCOMPARE(fenster.size(), 0);
            return;
        }
        QCOMPARE(fenster.size(), 1);
        QVERIFY(fenster[0]->isVisible());
        QVERIFY(!fenster[0]->isModal());
        QCOMPARE(fenster[0]->windowTitle(), u"Geburtstag!!!"_s);
        QCOMPARE(nameText(fenster[0]), name);
        QCOMPARE(kind<QLabel>(fenster[0], u"lblDatum"_s)->text(), geburt.toString(u"dd.MM.yyyy"_s));
        QCOMPARE(ziffern(fenster[0]), alter);
    }

    // Only students at school today are greeted: their school period includes today, or a
    // side of it is unknown. Former students and those who have not started yet are not.
    void nurSchuelerAnDerSchule_data()
    {
        QTest::addColumn<QVariant>("von");
        QTest::addColumn<QVariant>("bis");
        QTest::addColumn<bool>("gegruesst");
        const QVariant leer;
        // Day zero of the date count that Access uses. It has to be treated like Null, as an
        // unknown side of the period, and not as a real date in 1899.
        const QVariant null(QDate(1899, 12, 30));
        QTest::newRow("ohne Zeitraum") << leer << leer << true;
        QTest::newRow("Datum 0 als Zeitraum") << null << null << true;
        QTest::newRow("im Zeitraum") << QVariant(QDate(2024, 8, 1)) << QVariant(QDate(2027, 7, 31)) << true;
        QTest::newRow("erster Tag heute") << QVariant(QDate(2026, 12, 13)) << leer << true;
        QTest::newRow("letzter Tag heute") << leer << QVariant(QDate(2026, 12, 13)) << true;
        QTest::newRow("ehemalig") << QVariant(QDate(2015, 8, 1)) << QVariant(QDate(2018, 7, 31)) << false;
        QTest::newRow("gestern abgegangen") << leer << QVariant(QDate(2026, 12, 12)) << false;
        QTest::newRow("kommt erst") << QVariant(QDate(2027, 2, 1)) << leer << false;
    }
    void nurSchuelerAnDerSchule()
    {
        QFETCH(QVariant, von);
        QFETCH(QVariant, bis);
        QFETCH(bool, gegruesst);
        GeburtstagsProgramm t;
        t.heute(QDate(2026, 12, 13));
        // The birthday is today in every row, so the school period alone decides the result.
        const int id = t.schueler(u"Anna"_s, u"Meier"_s, QDate(2008, 12, 13));
        t.db().execute(u"UPDATE t_Schüler SET DatumVon = ?, DatumBis = ? WHERE ID = ?"_s, {von, bis, id});
        QCOMPARE(GeburtstagsKinder(t.db(), t.uhr.heute(), GeburtstagsSpanneLesen(t.programm)),
                 gegruesst ? QList<int>{id} : QList<int>{});
    }

    void ohneGeburtsdatum_data()
    {
        QTest::addColumn<QVariant>("geburt");
        QTest::newRow("Null") << QVariant();
        QTest::newRow("Datum 0") << QVariant(QDate(1899, 12, 30));
    }
    void ohneGeburtsdatum()
    {
        QFETCH(QVariant, geburt);
        GeburtstagsProgramm t;
        // With 400 days on both sides every day of the year lies within the span. An empty result
        // can therefore only come from the missing birth date.
        t.einstellungen(u"400"_s, u"400"_s);
        t.schueler(u"Anna"_s, u"Meier"_s, geburt);
        QVERIFY(GeburtstagsKinder(t.db(), t.uhr.heute(), GeburtstagsSpanneLesen(t.programm)).isEmpty());
        // Opened directly, the window shows the name and no date.
        frmBirthDay fenster(t.programm);
        QVERIFY(fenster.ShowMe(1, 0));
        QCOMPARE(nameText(&fenster), u" Anna Meier"_s);
        QVERIFY(kind<QLabel>(&fenster, u"lblDatum"_s)->text().isEmpty());
        QCOMPARE(ziffern(&fenster), QString());
    }

    // Every student in the days gets a window, in stored order, each 450 twips further.
    void dreiFenster()
    {
        GeburtstagsProgramm t;
        // This test sets no date and relies on the clock of the fixture standing at 13 December,
        // which is why 15 December is the day after tomorrow. Ben, on the 20th, is 7 days away and
        // gets no window, so from index 1 on the positions no longer match the student IDs.
        t.einstellungen(u"3"_s, u"3"_s);
        t.schueler(u"Anna"_s, u"Meier"_s, QDate(2000, 12, 15));
        t.schueler(u"Ben"_s, u"Kurz"_s, QDate(2000, 12, 20));
        t.schueler(u"Cem"_s, u"Yilmaz"_s, QDate(2001, 12, 10));
        t.schueler(u"Dora"_s, u"Lang"_s, QDate(1999, 12, 13));
        Fenster fenster{GeburtstageMelden(t.programm, nullptr)};
        QCOMPARE(fenster.size(), 3);
        QCOMPARE(nameText(fenster[0]), u" Anna Meier hat übermorgen Geburtstag!"_s);
        QCOMPARE(nameText(fenster[1]), u" Cem Yilmaz hatte vor 3 Tagen Geburtstag!"_s);
        QCOMPARE(nameText(fenster[2]), u" Dora Lang hat heute Geburtstag!"_s);
        // The windows start at the corner of the usable screen area, which need not be 0, 0 when a
        // system bar lies at the top or left.
        const QPoint ursprung = QGuiApplication::primaryScreen()->availableGeometry().topLeft();
        for (int k = 0; k < 3; ++k) {
            QVERIFY(fenster[k]->isVisible());
            // Each offset is converted from its full twips value, 900 for the third window, and
            // not added up from rounded pixels.
            const int versatz = TwipsZuPixel(450.0 * k, fenster[k]);
            QCOMPARE(fenster[k]->pos(), ursprung + QPoint(versatz, versatz));
        }
    }

    void foto_data()
    {
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<QSize>("groesse");
        QTest::addColumn<bool>("gezeigt");
        QTest::addColumn<QString>("lage"); // "quer", "hoch", "voll"
        QTest::newRow("quer") << "anna.png" << QSize(300, 200) << true << "quer";
        QTest::newRow("hoch") << "anna.png" << QSize(120, 240) << true << "hoch";
        QTest::newRow("mit Pfad") << "C:\\Fotos\\anna.png" << QSize(100, 100) << true << "voll";
        QTest::newRow("fehlt") << "fehlt.png" << QSize(100, 100) << false << "voll";
        QTest::newRow("kein Bild") << "" << QSize(100, 100) << false << "voll";
        // foto() creates aussen.png above the picture folder, so the file does exist. It stays
        // hidden because only its bare name is looked up, and that name is not in the folder.
        QTest::newRow("hinauf aus dem Ordner") << "..\\aussen.png" << QSize(100, 100) << false << "voll";
        QTest::newRow("Datenbank statt Bild") << "..\\IAS.XLS" << QSize(100, 100) << false << "voll";
    }
    void foto()
    {
        QFETCH(QString, gespeichert);
        QFETCH(QSize, groesse);
        QFETCH(bool, gezeigt);
        QFETCH(QString, lage);
        GeburtstagsProgramm t;
        t.bildAnlegen(u"Bilder/anna.png"_s, groesse);
        t.bildAnlegen(u"aussen.png"_s, groesse);
        t.schueler(u"Anna"_s, u"Meier"_s, QDate(2000, 12, 13), gespeichert);
        t.heute(QDate(2026, 12, 13));
        frmBirthDay fenster(t.programm);
        QVERIFY(fenster.ShowMe(1, 0));
        QVERIFY(t.fragen.meldungen.isEmpty());
        auto* bild = kind<QLabel>(&fenster, u"imgBild"_s);
        const int s = TwipsZuPixel(2955, &fenster);
        // An unusable picture leaves the label empty without any message, and the label then keeps
        // the full square.
        QCOMPARE(bild->pixmap().isNull(), !gezeigt);
        // The expected field is worked out with the same rounding as in the window. If the side is
        // 197 pixels, 300 by 200 becomes 197 by 131 and starts at (197 - 131) / 2 = 33.
        QRect feld(0, 0, s, s);
        if (lage == u"quer")
            feld = QRect(0, (s - qRound(s * 2.0 / 3)) / 2, s, qRound(s * 2.0 / 3));
        else if (lage == u"hoch")
            feld = QRect((s - qRound(s / 2.0)) / 2, 0, qRound(s / 2.0), s);
        QCOMPARE(bild->geometry(), feld);
        // The pixmap keeps its original size; only the label is fitted to the picture.
        if (gezeigt)
            QCOMPARE(bild->pixmap().size(), groesse);
        QVERIFY(!kind<QLabel>(&fenster, u"imgProbe"_s)->isVisibleTo(&fenster));
    }

    void unbekannterSchueler()
    {
        GeburtstagsProgramm t;
        // No student has ID 42. ShowMe then returns false and leaves the window hidden, and it
        // still belongs to the caller, who has to free it.
        auto fenster = std::make_unique<frmBirthDay>(t.programm);
        QVERIFY(!fenster->ShowMe(42, 0));
        QVERIFY(!fenster->isVisible());
    }

    void schliessen()
    {
        GeburtstagsProgramm t;
        t.schueler(u"Anna"_s, u"Meier"_s, QDate(2000, 12, 13));
        // The window deletes itself once it is closed, so it is created with new and watched
        // through a QPointer, which turns null at that moment.
        QPointer<frmBirthDay> fenster = new frmBirthDay(t.programm);
        QVERIFY(fenster->ShowMe(1, 0));
        auto* ende = kind<QPushButton>(fenster, u"btnEnde"_s);
        QCOMPARE(ende->toolTip(), u"Kalender schliessen"_s);
        QVERIFY(!ende->icon().isNull());
        // Ten further digit pictures, one for each value from 0 to 9, exist beside the three
        // places of the age and have to stay hidden.
        for (int d = 0; d <= 9; ++d) {
            auto* bild = kind<ZiffernBild>(fenster, u"img(%1)"_s.arg(d));
            QCOMPARE(bild->ziffer(), d);
            QVERIFY(!bild->isVisibleTo(fenster));
        }
        QTest::mouseClick(ende, Qt::LeftButton);
        // The window need not be gone when the click returns, so this keeps the event loop running
        // until it is or the time is up.
        QTRY_VERIFY(fenster.isNull());
    }
};
PULTINO_TEST(FrmBirthDayTest)

#include "tst_geburtstage.moc"
