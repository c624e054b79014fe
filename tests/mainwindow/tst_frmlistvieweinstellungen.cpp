/*
 * Tests the dialog that sets up the columns of a main window list and exports the list as CSV.
 * Most tests fill a main window with vorbereiten(), arrange the real list, and then work in the
 * modal dialog through imDialog(), which opens it with the export button and closes it again.
 * Dialog and window are compared with each other, since changes in the dialog act on the list at
 * once. File names for the export are queued in f.t.fragen.dateien beforehand, and the messages
 * are read from the same object. The last test calls the CSV writer directly, without a window.
 */
#include "hauptfenster.h"
#include "mainwindow/frmlistvieweinstellungen.h"
#include "schreibgrenze.h"
#include "store/profile.h"
#include "testregistry.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The main window's list. The dialog's own list is called LV too, but it is a QTreeWidget and is
// looked up through the dialog.
QTreeView* liste(const Hauptfenster& f)
{
    return f.teil<QTreeView>(u"LV"_s);
}

// Gives the model's column number, which stays the same when the user moves columns on screen, or
// -1 if no column has that title.
int spalteMitTitel(const QTreeView* lv, const QString& text)
{
    for (int s = 0; s < lv->model()->columnCount(); ++s) {
        if (lv->model()->headerData(s, Qt::Horizontal).toString() == text)
            return s;
    }
    return -1;
}

// Walks the positions on screen from left to right and maps each to its model column. Hidden
// columns are included, because count() covers them too.
QStringList titelInFolge(const QTreeView* lv)
{
    QStringList texte;
    for (int p = 0; p < lv->header()->count(); ++p)
        texte << lv->model()->headerData(lv->header()->logicalIndex(p), Qt::Horizontal).toString();
    return texte;
}

// Searches the first column for the exact title and gives nullptr if there is none. Callers use
// the result unchecked, so they must pass a title that the list has.
QTreeWidgetItem* zeile(QTreeWidget* lv, const QString& text)
{
    const QList<QTreeWidgetItem*> treffer = lv->findItems(text, Qt::MatchExactly);
    return treffer.isEmpty() ? nullptr : treffer.first();
}

// Replaces the selection. The Rows flag widens the cell in column 0 to its whole row, and an empty
// list leaves nothing marked.
void markieren(QTreeView* lv, const QList<int>& zeilen)
{
    lv->selectionModel()->clearSelection();
    for (const int z : zeilen)
        lv->selectionModel()->select(lv->model()->index(z, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

} // namespace

class ListViewEinstellungenTest : public QObject
{
    Q_OBJECT

    // The main window with the list of all students and three students.
    static void vorbereiten(Hauptfenster& f)
    {
        const int klasse = f.klasse(u"FI21"_s);
        const int betrieb = f.benannt(Tabelle::Betrieb, u"Werft Nord"_s);
        const int beruf = f.benannt(Tabelle::Beruf, u"Koch"_s);
        // Berg goes in before Alt, so the order Alt, Berg, Özer expected by the export can't come
        // from the order of insertion.
        const int anna = f.schueler(u"Berg"_s, u"Anna"_s, u"w"_s, {klasse}, betrieb, beruf);
        f.schueler(u"Alt"_s, u"Ben"_s, u"m"_s, {klasse}, betrieb, beruf);
        f.schueler(u"Özer"_s, u"Lea"_s, u"w"_s, {klasse}, betrieb, beruf);
        f.db().execute(u"UPDATE t_Schüler SET Bemerkung = ? WHERE ID = ?"_s, {u"spricht Türkisch"_s, anna});
        QVERIFY(f.starten());
        f.klicken({u"Schüler"_s});
    }

    // Opens the dialog through the main window's export button and runs the steps in it.
    static void imDialog(Hauptfenster& f, const std::function<void(frmListViewEinstellungen*)>& schritte)
    {
        bool gelaufen = false;
        // Scheduled before the click below, because that click doesn't return until the modal
        // dialog is closed.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<frmListViewEinstellungen*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            schritte(dialog);
            gelaufen = true;
            // Also reached when a check inside the steps fails, since that leaves only the steps.
            // Without this click the dialog would stay open and the test would hang.
            QTest::mouseClick(dialog->findChild<QToolButton*>(u"btnEnde"_s), Qt::LeftButton);
        });
        QTest::mouseClick(f.w->findChild<QToolButton*>(u"btnExport"_s), Qt::LeftButton);
        QVERIFY(gelaufen);
        QVERIFY(!QApplication::activeModalWidget());
    }

    static QStringList zeilen(QTreeWidget* lv)
    {
        QStringList texte;
        for (int i = 0; i < lv->topLevelItemCount(); ++i)
            texte << lv->topLevelItem(i)->text(0);
        return texte;
    }

private slots:
    void oeffnenZeigtSpaltenInAnzeigeFolge()
    {
        Hauptfenster f;
        vorbereiten(f);
        QTreeView* haupt = liste(f);
        // Moves MW from third place to the front, so the screen order becomes MW, Name, Vorname
        // while the model order stays Name, Vorname, MW.
        haupt->header()->moveSection(2, 0);
        // Width 0 means hidden: model column 1 is Vorname, which is why the third entry in the
        // dialog must be unchecked.
        SpaltenBreiteSetzen(haupt, 1, 0);
        imDialog(f, [&](frmListViewEinstellungen* dialog) {
            QCOMPARE(dialog->windowTitle(), u"Einstellungen / Export"_s);
            auto* lv = kind<QTreeWidget>(dialog, u"LV"_s);
            QCOMPARE(lv->headerItem()->text(0), u"Spaltenname"_s);
            QCOMPARE(zeilen(lv), titelInFolge(haupt));
            QCOMPARE(zeilen(lv).mid(0, 3), (QStringList{u"MW"_s, u"Name"_s, u"Vorname"_s}));
            QCOMPARE(lv->topLevelItem(0)->checkState(0), Qt::Checked);
            QCOMPARE(lv->topLevelItem(2)->checkState(0), Qt::Unchecked);
            QVERIFY(lv->selectedItems().isEmpty());
            // The arrows need a selected entry to move, and nothing is selected on opening.
            QVERIFY(!kind<QWidget>(dialog, u"UpDown1"_s)->isEnabled());
            QCOMPARE(kind<QToolButton>(dialog, u"btnExport"_s)->toolTip(), u"Export in CSV-Datei"_s);
            QCOMPARE(kind<QToolButton>(dialog, u"btnEnde"_s)->toolTip(), u"Ansicht schliessen"_s);
            QVERIFY(!kind<QToolButton>(dialog, u"btnExport"_s)->icon().isNull());
        });
    }

    void hakenBlendetSpaltenSofortAusUndEin()
    {
        Hauptfenster f;
        vorbereiten(f);
        QTreeView* haupt = liste(f);
        const int bemerkung = spalteMitTitel(haupt, u"Bemerkung"_s);
        const int vorname = spalteMitTitel(haupt, u"Vorname"_s);
        // Differs from the standard width of 3000, so getting 2200 back shows that the dialog
        // remembers the width from before hiding.
        SpaltenBreiteSetzen(haupt, bemerkung, 2200);
        SpaltenBreiteSetzen(haupt, vorname, 0);
        imDialog(f, [&](frmListViewEinstellungen* dialog) {
            auto* lv = kind<QTreeWidget>(dialog, u"LV"_s);
            zeile(lv, u"Bemerkung"_s)->setCheckState(0, Qt::Unchecked);
            QCOMPARE(SpaltenBreiteLesen(haupt, bemerkung), 0);
            QVERIFY(haupt->header()->isSectionHidden(bemerkung));
            zeile(lv, u"Bemerkung"_s)->setCheckState(0, Qt::Checked);
            QCOMPARE(SpaltenBreiteLesen(haupt, bemerkung), 2200);
            QVERIFY(!haupt->header()->isSectionHidden(bemerkung));
            // Hidden when the dialog opened: shown again with the standard width.
            zeile(lv, u"Vorname"_s)->setCheckState(0, Qt::Checked);
            QCOMPARE(SpaltenBreiteLesen(haupt, vorname), 3000);
        });
        // The changes stay, and leaving the list stores them.
        QCOMPARE(SpaltenBreiteLesen(haupt, vorname), 3000);
        f.klicken({u"Beruf"_s});
        // The widths are stored in one string, separated by bars. The second belongs to Vorname,
        // which had width 0 before the dialog showed it again.
        QVERIFY(ProfilLesen(f.db(), u"LV Width Schüler"_s).startsWith(u"3000|3000|3000|"_s));
    }

    void hochUndRunterVerschiebenDieSpalte()
    {
        Hauptfenster f;
        vorbereiten(f);
        QTreeView* haupt = liste(f);
        imDialog(f, [&](frmListViewEinstellungen* dialog) {
            auto* lv = kind<QTreeWidget>(dialog, u"LV"_s);
            auto* updown = kind<QWidget>(dialog, u"UpDown1"_s);
            auto* hoch = updown->findChild<QToolButton*>(u"Up"_s);
            auto* runter = updown->findChild<QToolButton*>(u"Down"_s);
            lv->setCurrentItem(lv->topLevelItem(0));
            QVERIFY(updown->isEnabled());
            // The first entry can't go higher, so this click must change nothing.
            QTest::mouseClick(hoch, Qt::LeftButton);
            QCOMPARE(titelInFolge(haupt).mid(0, 2), (QStringList{u"Name"_s, u"Vorname"_s}));
            // Name moves from place 0 to 1, in the window and in the dialog alike. The selection
            // has to move along with it, so that repeated clicks keep moving the same column.
            QTest::mouseClick(runter, Qt::LeftButton);
            QCOMPARE(titelInFolge(haupt).mid(0, 2), (QStringList{u"Vorname"_s, u"Name"_s}));
            QCOMPARE(zeilen(lv).mid(0, 2), (QStringList{u"Vorname"_s, u"Name"_s}));
            QCOMPARE(lv->selectedItems().size(), 1);
            QCOMPARE(lv->selectedItems().first()->text(0), u"Name"_s);
            QCOMPARE(lv->indexOfTopLevelItem(lv->selectedItems().first()), 1);
            // The same at the other end: the last entry can't go lower.
            lv->setCurrentItem(lv->topLevelItem(lv->topLevelItemCount() - 1));
            const QStringList vorher = titelInFolge(haupt);
            QTest::mouseClick(runter, Qt::LeftButton);
            QCOMPARE(titelInFolge(haupt), vorher);
        });
    }

    void exportSchreibtSichtbareSpalten_data()
    {
        QTest::addColumn<QList<int>>("markiert");
        QTest::addColumn<QStringList>("namen");
        QTest::newRow("keine Zeile markiert") << QList<int>{} << QStringList{u"Alt"_s, u"Berg"_s, u"Özer"_s};
        // A single marked row doesn't count as a choice, so all three students are exported; only
        // from two rows on is the export limited to the marked ones.
        QTest::newRow("eine Zeile markiert") << QList<int>{1} << QStringList{u"Alt"_s, u"Berg"_s, u"Özer"_s};
        QTest::newRow("zwei Zeilen markiert") << QList<int>{0, 2} << QStringList{u"Alt"_s, u"Özer"_s};
    }
    void exportSchreibtSichtbareSpalten()
    {
        QFETCH(QList<int>, markiert);
        QFETCH(QStringList, namen);
        Hauptfenster f;
        vorbereiten(f);
        QTreeView* haupt = liste(f);
        // Hides all but four columns, because hidden columns must not appear in the export.
        for (int s = 0; s < haupt->model()->columnCount(); ++s) {
            const QString t = haupt->model()->headerData(s, Qt::Horizontal).toString();
            if (!QStringList{u"Name"_s, u"Klasse"_s, u"Betrieb"_s, u"DatumVon"_s}.contains(t))
                SpaltenBreiteSetzen(haupt, s, 0);
        }
        // moveSection() expects positions on screen, so the model column is converted with
        // visualIndex() first. DatumVon must then lead the exported lines.
        haupt->header()->moveSection(haupt->header()->visualIndex(spalteMitTitel(haupt, u"DatumVon"_s)), 0);
        markieren(haupt, markiert);
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(u"liste.csv"_s);
        QFile alt(datei);
        QVERIFY(alt.open(QIODevice::WriteOnly));
        // Longer than the new export, so that remains of the old content would show up if the file
        // were not replaced completely.
        alt.write("alter Inhalt, viel laenger als der neue Export es je sein wird ...........\n");
        alt.close();
        f.t.fragen.dateien = {datei};
        imDialog(f, [&](frmListViewEinstellungen* dialog) {
            QTest::mouseClick(kind<QToolButton>(dialog, u"btnExport"_s), Qt::LeftButton);
        });
        QCOMPARE(f.t.fragen.letzterText(),
                 u"Es wurden "_s + QString::number(namen.size()) + u" Zeilen exportiert"_s);
        QCOMPARE(f.t.fragen.meldungen.last().titel, u"Export OK"_s);
        QCOMPARE(f.t.fragen.meldungen.last().symbol, Rueckfragen::Symbol::Information);

        QFile csv(datei);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QByteArray inhalt = csv.readAll();
        QVERIFY(inhalt.startsWith("\xEF\xBB\xBF"));
        const QStringList zeilen = QString::fromUtf8(inhalt.mid(3)).split(u"\r\n"_s);
        // The header line and the empty piece after the final line break add two: three names give
        // five pieces.
        QCOMPARE(zeilen.size(), namen.size() + 2);
        QCOMPARE(zeilen.last(), QString());
        QCOMPARE(zeilen.first(), u"DatumVon; Name; Klasse; Betrieb; "_s);
        for (int i = 0; i < namen.size(); ++i)
            QCOMPARE(zeilen.at(i + 1), u"2026-08-01; "_s + namen.at(i) + u"; FI21; Werft Nord; "_s);
    }

    void abgebrochenerDateiDialogSchreibtNichts()
    {
        Hauptfenster f;
        vorbereiten(f);
        // An empty file name stands for a cancelled file dialog. It must cause neither an export
        // nor a message.
        f.t.fragen.dateien = {QString()};
        imDialog(f, [&](frmListViewEinstellungen* dialog) {
            QTest::mouseClick(kind<QToolButton>(dialog, u"btnExport"_s), Qt::LeftButton);
        });
        QVERIFY(f.t.fragen.meldungen.isEmpty());
    }

    void nichtSchreibbareDateiWirdGemeldet()
    {
        Hauptfenster f;
        vorbereiten(f);
        QTemporaryDir ordner;
        // The folder fehlt doesn't exist in the new temporary folder, so the file can't be created
        // there.
        f.t.fragen.dateien = {ordner.filePath(u"fehlt/liste.csv"_s)};
        imDialog(f, [&](frmListViewEinstellungen* dialog) {
            QTest::mouseClick(kind<QToolButton>(dialog, u"btnExport"_s), Qt::LeftButton);
        });
        QCOMPARE(f.t.fragen.meldungen.size(), 1);
        QCOMPARE(f.t.fragen.meldungen.last().symbol, Rueckfragen::Symbol::Fehler);
        QVERIFY(f.t.fragen.letzterText().contains(u"konnte nicht geschrieben werden"_s));
    }

    // A stick that fills up during the export: the error is shown, the earlier file stays.
    void volleDateiWirdGemeldetUndAlteBleibt()
    {
        Hauptfenster f;
        vorbereiten(f);
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(u"liste.csv"_s);
        const QByteArray alt = "frueherer Export\r\n";
        QFile vorher(datei);
        QVERIFY(vorher.open(QIODevice::WriteOnly) && vorher.write(alt) == alt.size());
        vorher.close();
        f.t.fragen.dateien = {datei};
        {
            Schreibgrenze voll(40);
            QVERIFY(voll.aktiv());
            imDialog(f, [&](frmListViewEinstellungen* dialog) {
                QTest::mouseClick(kind<QToolButton>(dialog, u"btnExport"_s), Qt::LeftButton);
            });
        }
        QCOMPARE(f.t.fragen.meldungen.size(), 1);
        QCOMPARE(f.t.fragen.meldungen.last().symbol, Rueckfragen::Symbol::Fehler);
        QFile nachher(datei);
        QVERIFY(nachher.open(QIODevice::ReadOnly));
        QCOMPARE(nachher.readAll(), alt);
        // The old file must also be the only one: a failed export may leave no partial file beside
        // it.
        QCOMPARE(QDir(ordner.path()).entryList(QDir::Files), QStringList{u"liste.csv"_s});
    }

    void csvZeilenEndenMitTrenner()
    {
        ListenInhalt inhalt;
        inhalt.spalten = {{u"Name"_s, 3000}, {u"Ort"_s, 3000}};
        // Covers an empty last cell, an empty first cell, a text that starts like a formula and
        // contains quotes, and a text that contains the separator.
        inhalt.zeilen = {{u"Müller"_s, QString()},
                         {QString(), u"Köln"_s},
                         {u"=HYPERLINK(\"x\")"_s, u"Lindenallee 2; Hinterhaus"_s}};
        QBuffer puffer;
        QVERIFY(puffer.open(QIODevice::WriteOnly));
        // The result counts data rows only, without the header line.
        QCOMPARE(ListeAlsCsvSchreiben(inhalt, puffer), 3);
        // Each cell is followed by a semicolon and a blank, even the last one, so Müller with an
        // empty place becomes "Müller; ; ". The leading equals sign gets an apostrophe in front,
        // inner quotes are doubled and the cell is put in quotes; the address is quoted because of
        // its semicolon.
        QCOMPARE(
            puffer.data(),
            QByteArray("\xEF\xBB\xBF"
                       "Name; Ort; \r\n") +
                u"Müller; ; \r\n; Köln; \r\n\"'=HYPERLINK(\"\"x\"\")\"; \"Lindenallee 2; Hinterhaus\"; \r\n"_s
                    .toUtf8());
        // Without columns and rows, just the byte order mark and one line break are written, and
        // the count is 0.
        ListenInhalt leer;
        QBuffer nurKopf;
        QVERIFY(nurKopf.open(QIODevice::WriteOnly));
        QCOMPARE(ListeAlsCsvSchreiben(leer, nurKopf), 0);
        QCOMPARE(nurKopf.data(), QByteArray("\xEF\xBB\xBF\r\n"));
    }
};
PULTINO_TEST(ListViewEinstellungenTest)

#include "tst_frmlistvieweinstellungen.moc"
