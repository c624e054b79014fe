/*
 * Checks the table that the main window shows for a whole category: reading the rows, column
 * layout, sorting, and the actions on selected rows. ListeLesen() supplies the records and the
 * view arranges them by a layout kept per table in the profile entries "LV Width" and "LV Seq",
 * written when the list is left and read when it is filled. Two filters in the window narrow it to
 * the students of one class, company or occupation, or turn it into a matrix of students and
 * classes. Records go in before starten(), and dialog choices and answers must be prepared before
 * the action that asks for them.
 */
#include "dialogs/frmsuchauswahl.h"
#include "dialogs/twips_gui.h"
#include "domain/listendaten.h"
#include "hauptfenster.h"
#include "print/frmdruck.h"
#include "store/profile.h"
#include "testregistry.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

using namespace Qt::StringLiterals;

namespace {

// The same view serves every category, so the tests keep this pointer while they click through the
// tree.
QTreeView* liste(const Hauptfenster& f)
{
    return f.teil<QTreeView>(u"LV"_s);
}

// Reads the titles from left to right as displayed. A moved column changes this order but not its
// number in the model, hence the step through logicalIndex(). Hidden columns are included.
QStringList titel(const QTreeView* lv)
{
    QStringList texte;
    for (int p = 0; p < lv->header()->count(); ++p)
        texte << lv->model()->headerData(lv->header()->logicalIndex(p), Qt::Horizontal).toString();
    return texte;
}

// The texts of one column, in list order.
QStringList spalte(const QTreeView* lv, int s)
{
    // Here s is the column number in the model, which stays the same when the user drags a header.
    QStringList texte;
    for (int z = 0; z < lv->model()->rowCount(); ++z)
        texte << lv->model()->index(z, s).data().toString();
    return texte;
}

// Gives the model's column number, not the place on screen, or -1 if there is no such title. Code
// that moves a column has to convert it with visualIndex().
int spalteMitTitel(const QTreeView* lv, const QString& text)
{
    for (int s = 0; s < lv->model()->columnCount(); ++s) {
        if (lv->model()->headerData(s, Qt::Horizontal).toString() == text)
            return s;
    }
    return -1;
}

// Finds the first row with this text in column 0, or -1. Row numbers change with each sort or
// refill, so they are looked up just before use.
int zeileMitText(const QTreeView* lv, const QString& text)
{
    return int(spalte(lv, 0).indexOf(text));
}

// Selects whole rows, since selectedRows() reports only rows with every column selected. No mouse
// is involved, so clicked() is not emitted. Tests that depend on the reaction to a click emit it
// themselves.
void markieren(QTreeView* lv, const QList<int>& zeilen)
{
    lv->selectionModel()->clearSelection();
    for (const int z : zeilen)
        lv->selectionModel()->select(lv->model()->index(z, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Aims at the middle of the header section, because near its edge a press would start resizing the
// column. The position allows for scrolling but needs a window with its final size.
void kopfKlick(QTreeView* lv, int s)
{
    QHeaderView* kopf = lv->header();
    QTest::mouseClick(
        kopf->viewport(), Qt::LeftButton, {},
        QPoint(kopf->sectionViewportPosition(s) + kopf->sectionSize(s) / 2, kopf->height() / 2));
}

// Chooses the class in the selection dialog that the list actions open.
void klasseWaehlen(const QString& name)
{
    // Must be called before the action, which then blocks in the dialog while the timer fires
    // inside it. The name is captured by value because this function has returned by then.
    QTimer::singleShot(0, [name] {
        QWidget* dialog = QApplication::activeModalWidget();
        QVERIFY(dialog && dialog->objectName() == u"frmSuchAuswahl"_s);
        auto* liste = dialog->findChild<QListWidget*>(u"List1"_s);
        // The class has to be listed exactly once. A partial match could pick another class and
        // make the test check the wrong one.
        const QList<QListWidgetItem*> treffer = liste->findItems(name, Qt::MatchExactly);
        QCOMPARE(treffer.size(), 1);
        liste->setCurrentItem(treffer.first());
        QTest::mouseClick(dialog->findChild<QPushButton*>(u"btnSave"_s), Qt::LeftButton);
    });
}

} // namespace

// The tests share one small set of records through fuellen(), but every test fills its own
// database with it.
class ListeTest : public QObject
{
    Q_OBJECT

    // Three students: Anna in FI21 and the English course, Ben in FI21 without stored company,
    // Cem in BA1. Gives the IDs of the classes and the students.
    struct Daten
    {
        int fi = 0, kurs = 0, ba = 0, werft = 0, koch = 0;
        int anna = 0, ben = 0, cem = 0;
    };
    static Daten fuellen(Hauptfenster& f)
    {
        Daten d;
        d.fi = f.klasse(u"FI21"_s);
        d.kurs = f.klasse(u"Englisch"_s);
        d.ba = f.klasse(u"BA1"_s);
        d.werft = f.benannt(Tabelle::Betrieb, u"Werft Nord"_s);
        d.koch = f.benannt(Tabelle::Beruf, u"Koch"_s);
        // Each student covers a special case. Anna's own class is FI21 and the course is an
        // additional membership. Ben points to company 99, which does not exist. Cem has no
        // occupation.
        d.anna = f.schueler(u"Berg"_s, u"Anna"_s, u"w"_s, {d.fi, d.kurs}, d.werft, d.koch);
        d.ben = f.schueler(u"Alt"_s, u"Ben"_s, u"m"_s, {d.fi}, 99, d.koch);
        d.cem = f.schueler(u"Cay"_s, u"Cem"_s, u"m"_s, {d.ba}, d.werft, 0);
        f.db().execute(u"UPDATE t_Schüler SET Geburtsdatum = ?, Bemerkung = ? WHERE ID = ?"_s,
                       {QDate(2007, 3, 9), u"Klassensprecherin"_s, d.anna});
        // The town is stored encoded and the trainer as plain text. The list has to show both
        // readable, as the check for all students confirms.
        f.db().execute(u"UPDATE t_Betrieb SET Ort = ?, Ausbilder = ? WHERE ID = ?"_s,
                       {f.db().FeldKodieren(u"Kiel"_s), u"Frau Kurz"_s, d.werft});
        return d;
    }

    // Gives an empty text when nothing is stored under the name, which is how tests prove that no
    // layout was written.
    static QString profil(Hauptfenster& f, const QString& name) { return ProfilLesen(f.db(), name); }

    // Leaves the list through the tree, which stores its layout.
    static void verlassen(Hauptfenster& f) { f.klicken({u"Beruf"_s, u"Koch"_s}); }

private slots:
    void cleanup()
    {
        // A failed check can leave a menu open, and its grab of mouse and keyboard would spoil the
        // next test. The loop also covers stacked popups.
        while (QWidget* offen = QApplication::activePopupWidget())
            offen->close();
    }

    // The rows as the list reads them: references by the referenced record's name (none for a
    // missing company), dates in sortable form, the student's picture by sex; the members of a
    // class include those whose own class is another.
    void listeLesen()
    {
        Hauptfenster f;
        const Daten d = fuellen(f);
        // Holds the few values to be checked of each row, because the row object is only used
        // inside the callback.
        struct Gelesen
        {
            QString klasse, betrieb, von;
            int bild = 0;
        };
        QHash<QString, Gelesen> gelesen;
        QStringList titel;
        // Columns are found by title, so the test does not depend on their order. The list of
        // titles is captured by reference and is still empty here: it must be filled before the
        // first call.
        const auto lesen = [&](const ListenSatz& satz) {
            gelesen.insert(satz.tag(), {satz.text(int(titel.indexOf(u"Klasse"_s))),
                                        satz.text(int(titel.indexOf(u"Betrieb"_s))),
                                        satz.spaltenText(int(titel.indexOf(u"DatumVon"_s))), satz.bild()});
        };
        // Reads once with a callback that does nothing, just for the titles. The second call can
        // then use the lambda above and must return the same titles.
        titel = ListeLesen(f.db(), Tabelle::Schueler, {}, 0, [](const ListenSatz&) {});
        QCOMPARE(titel.first(), u"ID"_s);
        QVERIFY(titel.contains(u"Beruf"_s));
        // The reference field itself is not offered: "Klasse" with the class's name takes its
        // place.
        QVERIFY(!titel.contains(u"KlassenID"_s));
        QCOMPARE(ListeLesen(f.db(), Tabelle::Schueler, {}, 0, lesen), titel);
        // Anna is in two classes but makes one row, under her own class. The members of a class
        // are looked up only when a class is asked for, as further down.
        QCOMPARE(gelesen.size(), 3);
        const Gelesen anna = gelesen.value(QString::number(d.anna));
        QCOMPARE(anna.klasse, u"FI21"_s);
        QCOMPARE(anna.betrieb, u"Werft Nord"_s);
        QCOMPARE(anna.von, u"2026-08-01"_s);
        QCOMPARE(anna.bild, 4);
        const Gelesen ben = gelesen.value(QString::number(d.ben));
        QCOMPARE(ben.betrieb, QString());
        QCOMPARE(ben.bild, 5);

        gelesen.clear();
        // FI21 alone would also give Ben. With the course as the last argument only Anna remains,
        // although the course is not her own class.
        ListeLesen(f.db(), Tabelle::Schueler, {SchuelerUmfang::Art::Klasse, d.fi}, d.kurs, lesen);
        QCOMPARE(gelesen.keys(), QStringList{QString::number(d.anna)});

        QList<int> bilder;
        // One stored company means one call of the callback, with picture 1. Ben's missing company
        // does not create a row.
        ListeLesen(f.db(), Tabelle::Betrieb, {}, 0, [&](const ListenSatz& satz) { bilder << satz.bild(); });
        QCOMPARE(bilder, QList<int>{1});
    }

    void alleSchuelerOhneGespeichertesLayout()
    {
        Hauptfenster f;
        const Daten d = fuellen(f);
        QVERIFY(f.starten());
        f.klicken({u"Schüler"_s});
        QTreeView* lv = liste(f);
        // For as long as it lives the tester watches the model and reports inconsistent indexes or
        // signals as test failures.
        QAbstractItemModelTester pruefer(lv->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(!lv->isHidden());
        // While a list is open no record is being edited: the table name moves to ListenName,
        // AktuelleTabelle is empty and the current record is "0".
        QCOMPARE(HauptfensterZugang::ListenName(*f.w), Tabelle::Schueler);
        QCOMPARE(HauptfensterZugang::AktuelleTabelle(*f.w), QString());
        QCOMPARE(HauptfensterZugang::AktuellerSatz(*f.w), u"0"_s);
        QCOMPARE(lv->model()->columnCount(), 32);
        const QStringList erwartet = {u"Name"_s,    u"Vorname"_s, u"MW"_s,      u"Klasse"_s,
                                      u"Betrieb"_s, u"Beruf"_s,   u"Picture"_s, u"Geburtsdatum"_s,
                                      u"SortKey"_s, u"DatumVon"_s};
        QCOMPARE(titel(lv).mid(0, erwartet.size()), erwartet);
        QCOMPARE(titel(lv).at(22), u"Betriebstrasse"_s);
        QCOMPARE(titel(lv).last(), u"BetriebsBemerkung"_s);
        // Widths are stored and compared in twips, not pixels, so a stored layout does not depend
        // on the screen. Without one, each column of this table gets 3000.
        for (int s = 0; s < 32; ++s)
            QCOMPARE(SpaltenBreiteLesen(lv, s), 3000);

        // Sorted by name; the student whose company is missing is listed with empty company fields.
        QCOMPARE(spalte(lv, 0), (QStringList{u"Alt"_s, u"Berg"_s, u"Cay"_s}));
        // Ben comes first by surname. His empty company columns here and below show that a missing
        // company must not drop the student from the list.
        QCOMPARE(spalte(lv, 3), (QStringList{u"FI21"_s, u"FI21"_s, u"BA1"_s}));
        QCOMPARE(spalte(lv, 4), (QStringList{QString(), u"Werft Nord"_s, u"Werft Nord"_s}));
        QCOMPARE(spalte(lv, 5), (QStringList{u"Koch"_s, u"Koch"_s, QString()}));
        QCOMPARE(spalte(lv, 7), (QStringList{QString(), u"2007-03-09"_s, QString()}));
        QCOMPARE(spalte(lv, 9).first(), u"2026-08-01"_s);
        QCOMPARE(spalte(lv, 24), (QStringList{QString(), u"Kiel"_s, u"Kiel"_s}));
        QCOMPARE(spalte(lv, 25), (QStringList{QString(), u"Frau Kurz"_s, u"Frau Kurz"_s}));
        const QModelIndex berg = lv->model()->index(1, 0);
        // The first column carries the record number, which deleting and the student actions need
        // to find the record behind a row.
        QCOMPARE(berg.data(Qt::UserRole).toString(), QString::number(d.anna));
        QVERIFY(!berg.data(Qt::DecorationRole).value<QIcon>().isNull());
        QVERIFY(f.w->findChild<QToolButton*>(u"btnDelete"_s)->isHidden());
        QVERIFY(f.w->findChild<QAction*>(u"mnuSpaltenAufStandardBreite"_s)->isEnabled());

        // Leaving an unchanged list stores nothing.
        verlassen(f);
        QCOMPARE(profil(f, u"LV Width Schüler"_s), QString());
        QCOMPARE(profil(f, u"LV Seq Schüler"_s), QString());
    }

    void letzteSpalteFuelltDieListe()
    {
        Hauptfenster f;
        f.benannt(Tabelle::Beruf, u"Koch"_s);
        QVERIFY(f.starten());
        f.klicken({u"Beruf"_s});
        QTreeView* lv = liste(f);
        // The table has one column, so the first is also the last. It does not get the usual 3000
        // but the width of the view in twips less 300.
        QCOMPARE(titel(lv), QStringList{u"Name"_s});
        QCOMPARE(SpaltenBreiteLesen(lv, 0), qRound(PixelZuTwips(lv->width(), lv)) - 300);
    }

    void datumImErstenFeldBleibtDeutsch()
    {
        Hauptfenster f;
        fuellen(f);
        // Builds "8|1|2|" and so on up to 32, without a second 8. Fields count from 1, so 8 is the
        // birth date, which is model column 7 in the default order.
        QString folge = u"8|"_s;
        QString breiten;
        for (int k = 1; k <= 32; ++k) {
            if (k != 8)
                folge += QString::number(k) + u'|';
            breiten += u"1500|"_s;
        }
        // The layout must be in the profile before the category is opened, since it is applied
        // while the list is being filled.
        ProfilSchreiben(f.db(), f.t.programm.log, u"LV Width Schüler"_s, breiten);
        ProfilSchreiben(f.db(), f.t.programm.log, u"LV Seq Schüler"_s, folge);
        QVERIFY(f.starten());
        f.klicken({u"Schüler"_s});
        QTreeView* lv = liste(f);
        QCOMPARE(titel(lv).mid(0, 3), (QStringList{u"Geburtsdatum"_s, u"Name"_s, u"Vorname"_s}));
        // Elsewhere dates appear as 2007-03-09 so that sorting by text gives the right order. As
        // the first column the same date must read 09.03.2007.
        QVERIFY(spalte(lv, 0).contains(u"09.03.2007"_s));
        QCOMPARE(SpaltenBreiteLesen(lv, 1), 1500);
    }

    void unpassendesLayoutWirdVerworfen_data()
    {
        QTest::addColumn<QString>("breiten");
        QTest::addColumn<QString>("folge");
        // Each row breaks the layout in one way: fewer widths than columns, a field below 1, a
        // field beyond the table, or widths without an order. Layout texts that do not fit are
        // dropped as a whole, not repaired in part.
        QTest::newRow("zu wenige Breiten") << u"100|200|"_s << u"2|1|"_s;
        QTest::newRow("Feld 0") << u"100|100|100|100|100|100|100|100|100|100|"_s << u"0|1|2|3|4|5|6|7|8|9|"_s;
        QTest::newRow("Feld zu gross")
            << u"100|100|100|100|100|100|100|100|100|100|"_s << u"1|2|3|4|5|6|7|8|9|99|"_s;
        QTest::newRow("Folge fehlt") << u"100|100|100|100|100|100|100|100|100|100|"_s << QString();
    }
    void unpassendesLayoutWirdVerworfen()
    {
        QFETCH(QString, breiten);
        QFETCH(QString, folge);
        Hauptfenster f;
        f.klasse(u"FI21"_s);
        ProfilSchreiben(f.db(), f.t.programm.log, u"LV Width Klasse"_s, breiten);
        ProfilSchreiben(f.db(), f.t.programm.log, u"LV Seq Klasse"_s, folge);
        QVERIFY(f.starten());
        f.klicken({u"Klasse"_s});
        QTreeView* lv = liste(f);
        // One field of the table is not shown as a column, and the list begins with "Name". Taking
        // the count from the database keeps the test valid when fields are added.
        const int felder = f.db().felder(u"t_Klasse"_s).size();
        QCOMPARE(lv->model()->columnCount(), felder - 1);
        QCOMPARE(titel(lv).first(), u"Name"_s);
        QCOMPARE(SpaltenBreiteLesen(lv, 0), 3000);
    }

    void verschobeneSpalteWirdGespeichertUndWiederhergestellt()
    {
        Hauptfenster f;
        fuellen(f);
        QVERIFY(f.starten());
        f.klicken({u"Schüler"_s});
        QTreeView* lv = liste(f);
        // moveSection() takes places on screen. Here they still equal the column numbers, as
        // nothing has been moved before.
        lv->header()->moveSection(1, 0);     // Vorname before Name
        SpaltenBreiteSetzen(lv, 2, 0);       // MW hidden
        lv->header()->resizeSection(3, 150); // Klasse dragged narrower
        // The header works in pixels but the profile holds twips, so the expected value is
        // converted and rounded the same way as the program's.
        const int klasseBreite = qRound(PixelZuTwips(150, lv));
        verlassen(f);
        QString breiten = u"3000|3000|0|"_s + QString::number(klasseBreite) + u'|';
        QString folge = u"2|1|"_s;
        // The two texts already hold four widths and two fields, so widths are added only from k =
        // 5 and fields from k = 3. Both end with 32 entries.
        for (int k = 3; k <= 32; ++k) {
            if (k > 4)
                breiten += u"3000|"_s;
            folge += QString::number(k) + u'|';
        }
        QCOMPARE(profil(f, u"LV Width Schüler"_s), breiten);
        QCOMPARE(profil(f, u"LV Seq Schüler"_s), folge);

        f.klicken({u"Schüler"_s});
        // On the next fill the stored order becomes the order of the model itself, so Vorname is
        // now column 0. The rows are sorted by that column: Anna, Ben, Cem instead of the order by
        // surname.
        QCOMPARE(titel(lv).mid(0, 3), (QStringList{u"Vorname"_s, u"Name"_s, u"MW"_s}));
        QVERIFY(lv->header()->isSectionHidden(2));
        QCOMPARE(SpaltenBreiteLesen(lv, 2), 0);
        QCOMPARE(SpaltenBreiteLesen(lv, 3), klasseBreite);
        QCOMPARE(spalte(lv, 0), (QStringList{u"Anna"_s, u"Ben"_s, u"Cem"_s}));
        // The same layout again is not stored a second time.
        const int logEintraege = f.anzahl(u"SELECT COUNT(*) FROM t_Log"_s);
        verlassen(f);
        QCOMPARE(f.anzahl(u"SELECT COUNT(*) FROM t_Log"_s), logEintraege);
    }

    void schliessenSpeichertDasLayout()
    {
        Hauptfenster f;
        fuellen(f);
        QVERIFY(f.starten());
        f.klicken({u"Betrieb"_s});
        liste(f)->header()->moveSection(0, 1);
        // Closing the window is the second way out of a list and must store the layout like a
        // click in the tree. f.t.oeffnen() has to come between closing and reading the profile.
        QVERIFY(f.w->close());
        f.t.oeffnen();
        QVERIFY(profil(f, u"LV Seq Betrieb"_s).startsWith(u"2|1|3|"_s));
    }

    void standardBreiteVerwirftLayout()
    {
        Hauptfenster f;
        fuellen(f);
        QVERIFY(f.starten());
        f.klicken({u"Schüler"_s});
        QTreeView* lv = liste(f);
        lv->header()->moveSection(0, 5);
        // Vorname gets 500 and, with Name moved to place 5, stands first. After leaving and
        // returning it is column 0, so the 500 shows that the layout was really restored before
        // the reset is tried.
        SpaltenBreiteSetzen(lv, 1, 500);
        verlassen(f);
        f.klicken({u"Schüler"_s});
        QCOMPARE(SpaltenBreiteLesen(lv, 0), 500);
        // The reset removes the stored widths and refills the open list at once: Name is in front
        // again with the default width.
        f.w->findChild<QAction*>(u"mnuSpaltenAufStandardBreite"_s)->trigger();
        QCOMPARE(profil(f, u"LV Width Schüler"_s), QString());
        QCOMPARE(titel(lv).first(), u"Name"_s);
        QCOMPARE(SpaltenBreiteLesen(lv, 0), 3000);
        // The fill after the reset holds the defaults, so leaving stores nothing new.
        verlassen(f);
        QCOMPARE(profil(f, u"LV Width Schüler"_s), QString());
    }

    void kopfKlickSortiert()
    {
        Hauptfenster f;
        fuellen(f);
        QVERIFY(f.starten());
        // Header clicks go to real positions, so the window has to be on screen with its final
        // column sizes.
        f.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
        f.klicken({u"Schüler"_s});
        QTreeView* lv = liste(f);
        // The list starts sorted upwards by column 0, so the first click there turns it round.
        // SortFolge is 1 for descending and 0 for ascending.
        kopfKlick(lv, 0);
        QCOMPARE(HauptfensterZugang::SortFolge(*f.w), 1);
        QCOMPARE(spalte(lv, 0), (QStringList{u"Cay"_s, u"Berg"_s, u"Alt"_s}));
        // Another column starts ascending again, whatever the direction before. Only the second
        // click on it reverses the order, and the arrow in the header must follow.
        kopfKlick(lv, 1);
        QCOMPARE(HauptfensterZugang::SortSpalte(*f.w), 1);
        QCOMPARE(HauptfensterZugang::SortFolge(*f.w), 0);
        QCOMPARE(spalte(lv, 1), (QStringList{u"Anna"_s, u"Ben"_s, u"Cem"_s}));
        kopfKlick(lv, 1);
        QCOMPARE(spalte(lv, 1), (QStringList{u"Cem"_s, u"Ben"_s, u"Anna"_s}));
        QCOMPARE(lv->header()->sortIndicatorSection(), 1);
        QCOMPARE(lv->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    }

    void sortierenBehaeltDieMarkierung()
    {
        Hauptfenster f;
        const Daten d = fuellen(f);
        QVERIFY(f.starten());
        f.klicken({u"Schüler"_s});
        QTreeView* lv = liste(f);
        QAbstractItemModelTester pruefer(lv->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        markieren(lv, {zeileMitText(lv, u"Alt"_s)});
        // Sorting downwards takes Ben from row 0 to row 2. The selection must move with him,
        // because deleting and the class actions work on selected rows and would otherwise hit
        // another student.
        lv->model()->sort(0, Qt::DescendingOrder);
        const QModelIndexList markiert = lv->selectionModel()->selectedRows();
        QCOMPARE(markiert.size(), 1);
        QCOMPARE(markiert.first().data(Qt::UserRole).toString(), QString::number(d.ben));
    }

    void schuelerAnzeigeEinerKlasse()
    {
        Hauptfenster f;
        const Daten d = fuellen(f);
        QVERIFY(f.starten());
        f.klicken({u"Klasse"_s, u"FI21"_s});
        // Sets by hand what a right click on the course would leave behind. The accessors return
        // references, so the assignments change the window itself. The clicked class is FI21 on
        // purpose: the filter must decide, not the open pane.
        HauptfensterZugang::SchuelerFilter(*f.w) = {SchuelerUmfang::Art::Klasse, d.kurs};
        HauptfensterZugang::KlassenFilter(*f.w) = d.kurs;
        f.w->findChild<QAction*>(u"mnuSchülerAnzeige"_s)->trigger();
        QTreeView* lv = liste(f);
        QVERIFY(!lv->isHidden());
        QVERIFY(f.w->findChild<QFrame*>(u"Picture1(0)"_s)->isHidden());
        QVERIFY(HauptfensterZugang::SchuelerAnzeigeModus(*f.w));
        // Anna's own class is FI21; she is listed through her membership of the course.
        QCOMPARE(spalte(lv, 0), QStringList{u"Berg"_s});
        QCOMPARE(spalte(lv, 3), QStringList{u"FI21"_s});
        // Emits the signal directly, as a mouse click would. In this view a click on a row must
        // not offer deleting, while exporting stays available.
        lv->clicked(lv->model()->index(0, 0));
        QVERIFY(f.w->findChild<QToolButton*>(u"btnDelete"_s)->isHidden());
        QVERIFY(!f.w->findChild<QToolButton*>(u"btnExport"_s)->isHidden());
    }

    void schuelerAnzeigeVonBetriebUndBeruf()
    {
        Hauptfenster f;
        const Daten d = fuellen(f);
        QVERIFY(f.starten());
        // The filter alone is enough, with no click in the tree before. The company gives Berg and
        // Cay, the occupation Alt and Berg.
        HauptfensterZugang::SchuelerFilter(*f.w) = {SchuelerUmfang::Art::Betrieb, d.werft};
        f.w->findChild<QAction*>(u"mnuSchülerAnzeige"_s)->trigger();
        QCOMPARE(spalte(liste(f), 0), (QStringList{u"Berg"_s, u"Cay"_s}));
        // The second action starts while the first result is still shown, so the old rows must be
        // replaced, not added to.
        HauptfensterZugang::SchuelerFilter(*f.w) = {SchuelerUmfang::Art::Beruf, d.koch};
        f.w->findChild<QAction*>(u"mnuSchülerAnzeige"_s)->trigger();
        QCOMPARE(spalte(liste(f), 0), (QStringList{u"Alt"_s, u"Berg"_s}));
    }

    void anzeigeVerlangtGespeicherteDaten()
    {
        Hauptfenster f;
        fuellen(f);
        QVERIFY(f.starten());
        f.klicken({u"Beruf"_s, u"Koch"_s});
        // Setting the text marks the record as changed. Opening a list would lose that input, so
        // the action must stop with a message and leave the pane open.
        f.teil<QLineEdit>(u"txtDaten(1)"_s)->setText(u"Koch neu"_s);
        QVERIFY(HauptfensterZugang::DatenVeraendert(*f.w));
        f.w->findChild<QAction*>(u"mnuKlassenListe"_s)->trigger();
        QCOMPARE(f.t.fragen.letzterText(), u"Bitte zuerst Daten speichern."_s);
        QCOMPARE(f.t.fragen.meldungen.last().titel, u"Speichern"_s);
        QVERIFY(liste(f)->isHidden());
        QVERIFY(!f.teil<QFrame>(u"Picture1(3)"_s)->isHidden());
    }

    void klassenListeEinesBetriebs()
    {
        Hauptfenster f;
        const Daten d = fuellen(f);
        QVERIFY(f.starten());
        HauptfensterZugang::SchuelerFilter(*f.w) = {SchuelerUmfang::Art::Betrieb, d.werft};
        f.w->findChild<QAction*>(u"mnuKlassenListe"_s)->trigger();
        QTreeView* lv = liste(f);
        QAbstractItemModelTester pruefer(lv->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The matrix has a list name of its own, which keeps it apart from the tables with a
        // stored layout.
        QCOMPARE(HauptfensterZugang::ListenName(*f.w), u"KlassenListe"_s);
        QVERIFY(HauptfensterZugang::KlassenListeModus(*f.w));
        // After the name comes one column for each class that a listed student belongs to. They
        // are narrower, 1000 against 2000, since they only hold a cross.
        QCOMPARE(titel(lv), (QStringList{u"Name"_s, u"FI21"_s, u"Englisch"_s, u"BA1"_s}));
        QCOMPARE(SpaltenBreiteLesen(lv, 0), 2000);
        QCOMPARE(SpaltenBreiteLesen(lv, 3), 1000);
        // One row per membership: Anna twice, Cem once.
        QCOMPARE(spalte(lv, 0), (QStringList{u"Anna Berg"_s, u"Anna Berg"_s, u"Cem Cay"_s}));
        // Both of Anna's rows show all her classes, not just the one that produced the row.
        QCOMPARE(spalte(lv, 1), (QStringList{u"X"_s, u"X"_s, QString()}));
        QCOMPARE(spalte(lv, 2), (QStringList{u"X"_s, u"X"_s, QString()}));
        QCOMPARE(spalte(lv, 3), (QStringList{QString(), QString(), u"X"_s}));
        // The matrix layout is never stored.
        lv->header()->moveSection(0, 2);
        // Leaving a list normally stores a changed order. Here the columns depend on the students
        // shown, so nothing may be written although one was moved.
        verlassen(f);
        QCOMPARE(profil(f, u"LV Seq KlassenListe"_s), QString());
    }

    void klassenListeEinerKlasse()
    {
        Hauptfenster f;
        const Daten d = fuellen(f);
        QVERIFY(f.starten());
        HauptfensterZugang::SchuelerFilter(*f.w) = {SchuelerUmfang::Art::Klasse, d.fi};
        f.w->findChild<QAction*>(u"mnuKlassenListe"_s)->trigger();
        QTreeView* lv = liste(f);
        // Limited to one class, each member has one row. BA1 gets no column because neither
        // student belongs to it, while the course appears through Anna.
        QCOMPARE(spalte(lv, 0), (QStringList{u"Anna Berg"_s, u"Ben Alt"_s}));
        QCOMPARE(titel(lv), (QStringList{u"Name"_s, u"FI21"_s, u"Englisch"_s}));
        QCOMPARE(spalte(lv, 2), (QStringList{u"X"_s, QString()}));
        // The column reset refills the list and must keep the matrix and its filter, not fall back
        // to a plain table.
        f.w->findChild<QAction*>(u"mnuSpaltenAufStandardBreite"_s)->trigger();
        QCOMPARE(titel(lv), (QStringList{u"Name"_s, u"FI21"_s, u"Englisch"_s}));
        QVERIFY(f.t.fragen.meldungen.isEmpty());
    }

    void listenAktionen_data()
    {
        QTest::addColumn<QString>("aktion");
        QTest::addColumn<QString>("frage");
        QTest::addColumn<QList<int>>("annaKlassen"); // indexes into fi, kurs, ba
        QTest::addColumn<QList<int>>("cemKlassen");
        QTest::addColumn<int>("annaKlasse");
        QTest::addColumn<int>("cemKlasse");
        // The new class becomes the student's own class and a membership, and Cem also keeps his
        // membership of BA1.
        QTest::newRow("neue Klasse") << u"mnuAuswahlNeueKlasse"_s << u"in die neue Klasse FI21 übernehmen?"_s
                                     << QList<int>{0, 1} << QList<int>{0, 2} << 0 << 0;
        // A course only adds a membership: Cem's own class stays BA1, index 2.
        QTest::newRow("Kursus") << u"mnuAuswahlKursus"_s << u"in den Kursus / die Klasse FI21 aufnehmen?"_s
                                << QList<int>{0, 1} << QList<int>{0, 2} << 0 << 2;
        // Removing takes away the membership alone. Anna's own class is still index 0 afterwards,
        // and Cem, who was not in FI21, keeps what he had.
        QTest::newRow("entfernen") << u"mnuAuswahlAusKlasseEntfernen"_s << u"aus der Klasse FI21 entfernen?"_s
                                   << QList<int>{1} << QList<int>{2} << 0 << 2;
    }
    void listenAktionen()
    {
        QFETCH(QString, aktion);
        QFETCH(QString, frage);
        QFETCH(QList<int>, annaKlassen);
        QFETCH(QList<int>, cemKlassen);
        QFETCH(int, annaKlasse);
        QFETCH(int, cemKlasse);
        Hauptfenster f;
        const Daten d = fuellen(f);
        const QList<int> ids = {d.fi, d.kurs, d.ba};
        QVERIFY(f.starten());
        f.klicken({u"Schüler"_s});
        QTreeView* lv = liste(f);
        markieren(lv, {zeileMitText(lv, u"Berg"_s), zeileMitText(lv, u"Cay"_s)});
        const int logVorher = f.anzahl(u"SELECT COUNT(*) FROM t_Log"_s);
        // The dialog choice and the answer to the question must both be in place first, because
        // trigger() returns only when the whole action is finished.
        klasseWaehlen(u"FI21"_s);
        f.t.fragen.antworten = {Rueckfragen::Antwort::Ja};
        f.w->findChild<QAction*>(aktion)->trigger();

        QCOMPARE(f.t.fragen.meldungen.size(), 1);
        QCOMPARE(f.t.fragen.letzterText(),
                 u"Diese Aktion kann nicht rückgängig gemacht werden! Wollen Sie die markierten Schüler "_s +
                     frage);
        QCOMPARE(f.t.fragen.meldungen.last().titel, u"Markierte Schüler"_s);
        QCOMPARE(f.t.fragen.meldungen.last().knoepfe, Rueckfragen::Knoepfe::JaNeinAbbrechen);
        // Only the marker is logged.
        QCOMPARE(f.anzahl(u"SELECT COUNT(*) FROM t_Log"_s), logVorher + 1);
        QCOMPARE(f.t.letzterLog().first, int(Protokoll::Marke));
        // Gives positions in ids, not record numbers, so the result can be compared with the data
        // rows, which are written before any record exists.
        const auto klassen = [&](int schueler) {
            QList<int> liste;
            for (int i = 0; i < ids.size(); ++i) {
                if (f.anzahl(u"SELECT COUNT(*) FROM t_KlasseSchüler WHERE KlassenID = ? AND SchülerID = ?"_s,
                             {ids.at(i), schueler}) > 0)
                    liste << i;
            }
            return liste;
        };
        // Uses the counting helper to read a single number and turns it into its position in ids,
        // or -1 for a class outside the three.
        const auto eigeneKlasse = [&](int schueler) {
            return int(ids.indexOf(f.anzahl(u"SELECT KlassenID FROM t_Schüler WHERE ID = ?"_s, {schueler})));
        };
        QCOMPARE(klassen(d.anna), annaKlassen);
        QCOMPARE(klassen(d.cem), cemKlassen);
        QCOMPARE(eigeneKlasse(d.anna), annaKlasse);
        QCOMPARE(eigeneKlasse(d.cem), cemKlasse);
        QCOMPARE(klassen(d.ben), QList<int>{0}); // not selected
        // The tree is rebuilt and shows the root.
        QCOMPARE(f.tv()->currentItem(), f.tv()->topLevelItem(0));
        QVERIFY(lv->isHidden());
    }

    void listenAktionOhneJaAendertNichts()
    {
        Hauptfenster f;
        const Daten d = fuellen(f);
        QVERIFY(f.starten());
        f.klicken({u"Schüler"_s});
        QTreeView* lv = liste(f);
        markieren(lv, {zeileMitText(lv, u"Cay"_s)});
        klasseWaehlen(u"FI21"_s);
        f.t.fragen.antworten = {Rueckfragen::Antwort::Nein};
        f.w->findChild<QAction*>(u"mnuAuswahlNeueKlasse"_s)->trigger();
        // Cem still has only his membership of BA1. The -1 means that no log entry was found, so
        // not even the marker was written, and the list stays open with its rows.
        QCOMPARE(f.anzahl(u"SELECT COUNT(*) FROM t_KlasseSchüler WHERE SchülerID = ?"_s, {d.cem}), 1);
        QCOMPARE(f.t.letzterLog().first, -1);
        QVERIFY(!lv->isHidden());
    }

    void rechtsKlickZeigtAuswahlMenueNurBeiSchuelern()
    {
        Hauptfenster f;
        fuellen(f);
        QVERIFY(f.starten());
        f.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
        auto* menue = f.w->findChild<QMenu*>(u"mnuListViewAusWahl"_s);
        QTreeView* lv = liste(f);
        f.klicken({u"Betrieb"_s});
        // Emits the request directly at a point inside the view. The check follows at once, so the
        // handler has to open the menu without waiting for it to close.
        emit lv->customContextMenuRequested(QPoint(5, 5));
        QVERIFY(!menue->isVisible());
        f.klicken({u"Schüler"_s});
        emit lv->customContextMenuRequested(QPoint(5, 5));
        QVERIFY(menue->isVisible());
        // The three entries belong to the three actions on selected students. The ampersands mark
        // the shortcut letters and are part of the text.
        QCOMPARE(menue->actions().size(), 3);
        QCOMPARE(menue->actions().at(0)->text(), u"Auswahl in &neue Klasse übernehmen"_s);
        QCOMPARE(menue->actions().at(1)->text(), u"Auswahl in &Kursus übernehmen"_s);
        QCOMPARE(menue->actions().at(2)->text(), u"Auswahl aus Klasse &entfernen"_s);
        menue->close();
    }

    void dreiBetriebeLoeschenEinerHatSchueler()
    {
        Hauptfenster f;
        const Daten d = fuellen(f);
        const int a = f.benannt(Tabelle::Betrieb, u"Alpha"_s);
        const int b = f.benannt(Tabelle::Betrieb, u"Beta"_s);
        QVERIFY(f.starten());
        f.klicken({u"Betrieb"_s});
        QTreeView* lv = liste(f);
        markieren(lv, {zeileMitText(lv, u"Alpha"_s), zeileMitText(lv, u"Beta"_s),
                       zeileMitText(lv, u"Werft Nord"_s)});
        // The selection was made in code, so the click is emitted to make the delete button appear
        // for it.
        lv->clicked(lv->model()->index(0, 0));
        auto* loeschen = f.w->findChild<QToolButton*>(u"btnDelete"_s);
        QVERIFY(!loeschen->isHidden() && loeschen->isEnabled());
        f.t.fragen.antworten = {Rueckfragen::Antwort::Ja};
        QTest::mouseClick(loeschen, Qt::LeftButton);

        // One question covers the whole selection. The second message is the refusal for Werft
        // Nord, which still has students.
        QCOMPARE(f.t.fragen.meldungen.size(), 2);
        QCOMPARE(f.t.fragen.meldungen.at(0).text,
                 u"Wollen Sie alle markierten Daten unwiderruflich löschen?"_s);
        QCOMPARE(f.t.fragen.meldungen.at(0).titel, u"Alle Löschen?"_s);
        QCOMPARE(f.t.fragen.meldungen.at(1).titel, u"Löschen nicht möglich"_s);
        // One refusal must not stop the rest: both companies without students are gone, and Werft
        // Nord stays.
        QCOMPARE(f.anzahl(u"SELECT COUNT(*) FROM t_Betrieb WHERE ID IN (?, ?)"_s, {a, b}), 0);
        QCOMPARE(f.anzahl(u"SELECT COUNT(*) FROM t_Betrieb WHERE ID = ?"_s, {d.werft}), 1);
        // Counts the companies concerned, not log rows, so the check holds even if one deletion
        // writes several.
        QCOMPARE(f.anzahl(u"SELECT COUNT(DISTINCT ID) FROM t_Log WHERE KZ = 3 AND Tabelle = 'Betrieb'"_s), 2);
        QCOMPARE(f.tv()->currentItem(), f.tv()->topLevelItem(0));
        QVERIFY(!f.teil<QFrame>(u"Picture1(6)"_s)->isHidden());
    }

    void loeschenOhneJaBehaeltAlles()
    {
        Hauptfenster f;
        fuellen(f);
        QVERIFY(f.starten());
        f.klicken({u"Schüler"_s});
        QTreeView* lv = liste(f);
        markieren(lv, {0, 1, 2});
        lv->clicked(lv->model()->index(0, 0));
        // Cancelling must count as no. All three rows are selected, so any deletion would show in
        // the table and in the list.
        f.t.fragen.antworten = {Rueckfragen::Antwort::Abbrechen};
        QTest::mouseClick(f.w->findChild<QToolButton*>(u"btnDelete"_s), Qt::LeftButton);
        QCOMPARE(f.anzahl(u"SELECT COUNT(*) FROM t_Schüler"_s), 3);
        QCOMPARE(lv->model()->rowCount(), 3);
    }

    void geloeschteKlasseNimmtMitgliedschaftenMit()
    {
        Hauptfenster f;
        const Daten d = fuellen(f);
        const int leer = f.klasse(u"Leer"_s);
        // Student 777 does not exist, so the class has a membership row but no real student. It
        // must still be deletable, and the row must go with it.
        f.db().execute(u"INSERT INTO t_KlasseSchüler (KlassenID, SchülerID) VALUES (?, 777)"_s, {leer});
        QVERIFY(f.starten());
        f.klicken({u"Klasse"_s});
        QTreeView* lv = liste(f);
        markieren(lv, {zeileMitText(lv, u"Leer"_s), zeileMitText(lv, u"FI21"_s)});
        lv->clicked(lv->model()->index(0, 0));
        f.t.fragen.antworten = {Rueckfragen::Antwort::Ja};
        QTest::mouseClick(f.w->findChild<QToolButton*>(u"btnDelete"_s), Qt::LeftButton);
        QCOMPARE(f.anzahl(u"SELECT COUNT(*) FROM t_Klasse WHERE ID = ?"_s, {leer}), 0);
        QCOMPARE(f.anzahl(u"SELECT COUNT(*) FROM t_KlasseSchüler WHERE KlassenID = ?"_s, {leer}), 0);
        // FI21 was selected too but has students, so it must survive.
        QCOMPARE(f.anzahl(u"SELECT COUNT(*) FROM t_Klasse WHERE ID = ?"_s, {d.fi}), 1);
    }

    void tabellarischeAnsichtLiestDieListeWieGezeigt()
    {
        Hauptfenster f;
        fuellen(f);
        QVERIFY(f.starten());
        f.klicken({u"Schüler"_s});
        QTreeView* lv = liste(f);
        // Width 0 hides a column. Name, Vorname and MW remain, and the next step brings Bemerkung
        // back as a fourth.
        for (int s = 3; s < 32; ++s)
            SpaltenBreiteSetzen(lv, s, 0);
        SpaltenBreiteSetzen(lv, spalteMitTitel(lv, u"Bemerkung"_s), 2500);
        // Both arguments are places on screen, so the column number has to be converted first.
        lv->header()->moveSection(lv->header()->visualIndex(spalteMitTitel(lv, u"Bemerkung"_s)), 0);
        ListenInhalt alle = f.w->TabellarischeAnsicht();
        // Only visible columns are handed over, in the order shown and with widths in twips. That
        // is why Bemerkung comes first here although it is not the model's first column.
        QCOMPARE(alle.spalten.size(), 4);
        QCOMPARE(alle.spalten.at(0).titel, u"Bemerkung"_s);
        QCOMPARE(alle.spalten.at(0).breite, 2500);
        QCOMPARE(alle.spalten.at(1).breite, 3000);
        QCOMPARE(alle.spalten.at(0).ausrichtung, Qt::Alignment(Qt::AlignLeft));
        QCOMPARE(alle.zeilen.size(), 3);
        QCOMPARE(alle.zeilen.at(1), (QStringList{u"Klassensprecherin"_s, u"Berg"_s, u"Anna"_s, u"w"_s}));

        // A single selected row does not limit the output, since it may just be the last one
        // clicked. From two rows on, only the selection is taken.
        markieren(lv, {2});
        QCOMPARE(f.w->TabellarischeAnsicht().zeilen.size(), 3);
        markieren(lv, {0, 2});
        const ListenInhalt markiert = f.w->TabellarischeAnsicht();
        QCOMPARE(markiert.zeilen.size(), 2);
        QCOMPARE(markiert.zeilen.at(1).at(1), u"Cay"_s);

        // The print button opens the list as a table in the preview.
        f.teil<QToolButton>(u"btnDruck"_s)->click();
        // Two rows are still selected from the step before, so the program values must say so for
        // the preview.
        QVERIFY(f.t.programm.werte.MehrereMarkiert);
        auto* vorschau = f.w->findChild<frmDruck*>();
        QVERIFY(vorschau);
        // The preview sets its title some time after opening, so this check is repeated until it
        // holds or time runs out.
        QTRY_COMPARE(vorschau->windowTitle(), u"Tabellarische Auflistung"_s);
        vorschau->close();
    }
};
PULTINO_TEST(ListeTest)

#include "tst_frmstart_liste.moc"
