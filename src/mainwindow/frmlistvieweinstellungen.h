#pragma once

#include "mainwindow/frmstart.h"

#include <QDialog>
#include <QHash>
#include <QString>

class Programm;
class QIODevice;
class QToolButton;
class QTreeView;
class QTreeWidget;

// Writes the list as semicolon-separated lines in UTF-8: the titles, then one line per row,
// every field followed by "; ". Gives the number of rows written, or -1 when writing failed.
int ListeAlsCsvSchreiben(const ListenInhalt& inhalt, QIODevice& ziel);

// "Einstellungen / Export": shows, hides and moves the columns of the main window's list,
// which changes at once, and exports its visible columns to a CSV file.
class frmListViewEinstellungen : public QDialog
{
    Q_OBJECT
public:
    explicit frmListViewEinstellungen(Programm& programm, QWidget* eltern = nullptr);

    // Works on the list while the dialog is shown modally.
    void ShowMe(QTreeView* liste);

private:
    void aufbauen();
    void SpaltenListeAufbauen();
    void BreitenMerken();
    void SpaltenBreitenAnwenden();
    void Verschieben(int schritt);
    void ExportKlick();
    // The first column of the list with this title, -1 when there is none.
    int SpalteMitTitel(const QString& titel) const;

    Programm& m_programm;
    QTreeView* m_liste = nullptr;
    QHash<QString, int> m_breiten; // width per title in twips when the dialog opened
    bool m_baut = false;

    QTreeWidget* LV = nullptr;
    QWidget* UpDown1 = nullptr;
    QToolButton* m_hoch = nullptr;
    QToolButton* m_runter = nullptr;
    QToolButton* btnExport = nullptr;
    QToolButton* btnEnde = nullptr;
};
