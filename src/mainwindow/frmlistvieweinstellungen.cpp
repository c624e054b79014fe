/*
 * Lets the user show, hide and reorder the columns of another list and export that list as CSV.
 * ShowMe sets m_liste for as long as the dialog runs, notes the column widths and fills LV with
 * one row per column; after that each tick or selection leads to SpaltenBreitenAnwenden and each
 * arrow to Verschieben, so changes take effect at once. The methods that use m_liste may run only
 * within ShowMe. Columns are matched with the rows by their titles, and m_baut keeps the building
 * of the rows from acting on the list.
 */
#include "mainwindow/frmlistvieweinstellungen.h"

#include "basis/ganzedatei.h"
#include "basis/rueckfragen.h"
#include "dialogs/symbolleiste_gui.h"
#include "domain/csv.h"
#include "domain/programm.h"

#include <QBuffer>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int BreiteVerborgen = 3000; // a hidden column shown again gets this width

QToolButton* Knopf(QWidget* eltern, const QString& name, const QString& tipp)
{
    auto* knopf = new QToolButton(eltern);
    knopf->setObjectName(name);
    knopf->setToolTip(tipp);
    knopf->setIconSize(QSize(24, 24));
    knopf->setAutoRaise(true);
    return knopf;
}

} // namespace

// Returns the number of data rows without the title line, or -1 if the target did not take
// everything. A list with three rows gives 3; an empty one still gets its title line and gives 0.
int ListeAlsCsvSchreiben(const ListenInhalt& inhalt, QIODevice& ziel)
{
    QStringList titel;
    for (const ListenSpalte& spalte : inhalt.spalten)
        titel.append(spalte.titel);
    QByteArray text = CsvBom + CsvZeile(titel).toUtf8();
    for (const QStringList& zeile : inhalt.zeilen)
        text += CsvZeile(zeile).toUtf8();
    // The whole text goes out in one write, so a single comparison catches both an error and a
    // partial write.
    if (ziel.write(text) != text.size())
        return -1;
    return int(inhalt.zeilen.size());
}

frmListViewEinstellungen::frmListViewEinstellungen(Programm& programm, QWidget* eltern)
    : QDialog(eltern, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_programm(programm)
{
    setObjectName(QStringLiteral("frmListViewEinstellungen"));
    setWindowTitle(QStringLiteral("Einstellungen / Export"));
    setModal(true);
    aufbauen();
    SymbolleisteSetzen(this, QStringLiteral("Export;Ende"));
}

void frmListViewEinstellungen::aufbauen()
{
    btnExport = Knopf(this, QStringLiteral("btnExport"), QStringLiteral("Export in CSV-Datei"));
    btnEnde = Knopf(this, QStringLiteral("btnEnde"), QStringLiteral("Ansicht schliessen"));
    connect(btnExport, &QToolButton::clicked, this, &frmListViewEinstellungen::ExportKlick);
    connect(btnEnde, &QToolButton::clicked, this, &QDialog::close);

    LV = new QTreeWidget(this);
    LV->setObjectName(QStringLiteral("LV"));
    LV->setHeaderLabels({QStringLiteral("Spaltenname")});
    LV->setRootIsDecorated(false);
    LV->setUniformRowHeights(true);
    LV->setMinimumSize(240, 320);
    // Creating the rows raises itemChanged too. Without m_baut the widths would be applied from a
    // half-built list.
    connect(LV, &QTreeWidget::itemChanged, this, [this] {
        if (!m_baut)
            SpaltenBreitenAnwenden();
    });
    // A selection alone changes no width, but SpaltenBreitenAnwenden also switches the arrows on
    // and off.
    connect(LV, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!m_baut)
            SpaltenBreitenAnwenden();
    });

    UpDown1 = new QWidget(this);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    m_hoch = Knopf(UpDown1, QStringLiteral("Up"), QStringLiteral("Spalte nach links"));
    m_runter = Knopf(UpDown1, QStringLiteral("Down"), QStringLiteral("Spalte nach rechts"));
    m_hoch->setArrowType(Qt::UpArrow);
    m_runter->setArrowType(Qt::DownArrow);
    auto* pfeile = new QVBoxLayout(UpDown1);
    pfeile->setContentsMargins(0, 0, 0, 0);
    pfeile->setSpacing(2);
    pfeile->addWidget(m_hoch);
    pfeile->addWidget(m_runter);
    pfeile->addStretch();
    // The arrows stay off until a row is selected, as Verschieben has nothing to move before that.
    UpDown1->setEnabled(false);
    connect(m_hoch, &QToolButton::clicked, this, [this] { Verschieben(-1); });
    connect(m_runter, &QToolButton::clicked, this, [this] { Verschieben(1); });

    auto* leiste = new QHBoxLayout;
    auto* hinweis = new QLabel(QStringLiteral("Angehakte Spalten werden angezeigt."), this);
    leiste->addWidget(hinweis, 1);
    leiste->addWidget(btnExport);
    leiste->addWidget(btnEnde);
    auto* mitte = new QHBoxLayout;
    mitte->addWidget(LV, 1);
    mitte->addWidget(UpDown1);
    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(leiste);
    spalte->addLayout(mitte);
    spalte->setSizeConstraint(QLayout::SetFixedSize);
}

void frmListViewEinstellungen::ShowMe(QTreeView* liste)
{
    m_liste = liste;
    // The widths must be noted before the user can untick anything: unticking sets a column to
    // width 0, and its former width is then known only from m_breiten.
    BreitenMerken();
    SpaltenListeAufbauen();
    exec();
    m_liste = nullptr;
}

// One row per column of the list in display order, ticked when the column is visible.
void frmListViewEinstellungen::SpaltenListeAufbauen()
{
    m_baut = true;
    // This deletes all row items and with them the selection; pointers to earlier rows are invalid
    // afterwards.
    LV->clear();
    const QHeaderView* kopf = m_liste->header();
    for (int position = 0; position < kopf->count(); ++position) {
        // Row n of LV stands for display position n, whatever the column's number in the model.
        // Verschieben relies on this when it selects the row again.
        const int spalte = kopf->logicalIndex(position);
        auto* zeile =
            new QTreeWidgetItem(LV, {m_liste->model()->headerData(spalte, Qt::Horizontal).toString()});
        // The flags leave out editing and dragging: titles must stay as they are because they
        // identify the columns, and the order changes only through the arrows.
        zeile->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        zeile->setCheckState(0, SpalteSichtbar(m_liste, spalte) ? Qt::Checked : Qt::Unchecked);
    }
    UpDown1->setEnabled(false);
    m_baut = false;
}

void frmListViewEinstellungen::BreitenMerken()
{
    m_breiten.clear();
    const QAbstractItemModel* modell = m_liste->model();
    for (int spalte = 0; spalte < modell->columnCount(); ++spalte) {
        const QString titel = modell->headerData(spalte, Qt::Horizontal).toString();
        // If two columns share a title, the first one's width is kept, in line with
        // SpalteMitTitel, which also finds the first.
        if (!m_breiten.contains(titel))
            m_breiten.insert(titel, SpalteSichtbar(m_liste, spalte) ? SpaltenBreiteLesen(m_liste, spalte)
                                                                    : BreiteVerborgen);
    }
}

// Brings the list in line with the ticks, where width 0 means hidden. A column noted with width
// 1200 goes to 0 when unticked and back to 1200 when ticked again; one that was hidden when the
// dialog opened gets BreiteVerborgen.
void frmListViewEinstellungen::SpaltenBreitenAnwenden()
{
    UpDown1->setEnabled(!LV->selectedItems().isEmpty());
    for (int i = 0; i < LV->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* zeile = LV->topLevelItem(i);
        const int spalte = SpalteMitTitel(zeile->text(0));
        if (spalte < 0)
            continue;
        const int breite =
            zeile->checkState(0) == Qt::Checked ? m_breiten.value(zeile->text(0), BreiteVerborgen) : 0;
        // Columns that already have the right width are left alone, since this runs over all rows
        // at every tick and selection.
        if (SpaltenBreiteLesen(m_liste, spalte) != breite)
            SpaltenBreiteSetzen(m_liste, spalte, breite);
    }
}

// Moves the selected column one display position left (-1) or right (1).
void frmListViewEinstellungen::Verschieben(int schritt)
{
    const QList<QTreeWidgetItem*> gewaehlt = LV->selectedItems();
    if (gewaehlt.isEmpty())
        return;
    const int zeile = LV->indexOfTopLevelItem(gewaehlt.first());
    // At either end the step is refused: row 0 with -1 gives -1, and the last row with 1 gives the
    // row count.
    if (zeile + schritt < 0 || zeile + schritt >= LV->topLevelItemCount())
        return;
    const int spalte = SpalteMitTitel(gewaehlt.first()->text(0));
    if (spalte < 0)
        return;
    QHeaderView* kopf = m_liste->header();
    // moveSection counts in display positions, while spalte is the column's number in the model,
    // which moving does not change. A column at position 2 moved by -1 goes from 2 to 1, and
    // visualIndex(spalte) then gives 1, the row to select.
    const int von = kopf->visualIndex(spalte);
    kopf->moveSection(von, von + schritt);
    // The rebuild destroys the items in gewaehlt, so the row is looked up afresh below instead of
    // being reused.
    SpaltenListeAufbauen();
    QTreeWidgetItem* wieder = LV->topLevelItem(kopf->visualIndex(spalte));
    // m_baut is false again by now, so selecting the row raises the handler that turns the arrows
    // back on, and the user can go on moving the same column.
    LV->setCurrentItem(wieder);
    wieder->setSelected(true);
}

// Gives the column's number in the model, not its display position, or -1 if no column has that
// title.
int frmListViewEinstellungen::SpalteMitTitel(const QString& titel) const
{
    const QAbstractItemModel* modell = m_liste->model();
    for (int spalte = 0; spalte < modell->columnCount(); ++spalte) {
        if (modell->headerData(spalte, Qt::Horizontal).toString() == titel)
            return spalte;
    }
    return -1;
}

// An existing file is replaced; the file is written completely or not at all.
void frmListViewEinstellungen::ExportKlick()
{
    const QString datei =
        m_programm.fragen.dateiSpeichern(QStringLiteral("Export"), QStringLiteral("CSV-Datei (*.CSV)"),
                                         QDir::home().filePath(QStringLiteral("Liste.CSV")));
    // No file name means that nothing is written and no message appears.
    if (datei.isEmpty())
        return;
    QBuffer inhalt; // takes every byte, so only the file can fail
    inhalt.open(QIODevice::WriteOnly);
    // The complete CSV text is built in memory before the file is touched. Whether marked rows
    // matter is passed on from the program's settings through MehrereMarkiert.
    const int zeilen =
        ListeAlsCsvSchreiben(ListenInhaltLesen(m_liste, m_programm.werte.MehrereMarkiert), inhalt);
    if (!DateiGanzSchreiben(datei, inhalt.data())) {
        m_programm.fragen.meldung(QStringLiteral("Die Datei ") + QDir::toNativeSeparators(datei) +
                                      QStringLiteral(" konnte nicht geschrieben werden."),
                                  QStringLiteral("Export"), Rueckfragen::Symbol::Fehler);
        // Leaving here keeps the success message below for a file that was really written.
        return;
    }
    // The number reported counts the data rows, not the title line.
    m_programm.fragen.meldung(QStringLiteral("Es wurden ") + QString::number(zeilen) +
                                  QStringLiteral(" Zeilen exportiert"),
                              QStringLiteral("Export OK"), Rueckfragen::Symbol::Information);
}
