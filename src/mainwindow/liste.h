#pragma once

#include "domain/listeninhalt.h"
#include "domain/schueler.h"

#include <QString>
#include <QTreeView>

class Programm;
class ListenModell;
class QMenu;

// Column widths of a list in twips; 0 hides a column. The list keeps them beside the pixel
// widths, so that a stored layout reads back unchanged on any screen.
int SpaltenBreiteLesen(const QTreeView* liste, int spalte);
void SpaltenBreiteSetzen(QTreeView* liste, int spalte, int twips);
// A column narrower than 91 twips counts as hidden.
bool SpalteSichtbar(const QTreeView* liste, int spalte);
// The visible columns and the rows of the list; with nurMarkierte only the selected rows.
ListenInhalt ListenInhaltLesen(const QTreeView* liste, bool nurMarkierte);

// The main window's list (LV): the records of a table, or the matrix of students and the
// classes they belong to. It keeps each table's column layout, sorts by a clicked column and
// offers a menu that puts the marked students into a class or takes them out of one.
class Liste : public QTreeView
{
    Q_OBJECT
public:
    Liste(Programm& programm, QWidget* eltern);

    // The records of a table stem; students with their company's fields, restricted by the
    // scope, or the members of klasse when it is not 0.
    void fuellen(const QString& tabelle, const SchuelerUmfang& umfang, int klasse);
    // The students of the scope and the classes they belong to; without students it stays hidden.
    void klassenListeFuellen(const SchuelerUmfang& umfang);
    // Stores the column layout when it changed since the last fill.
    void layoutSichern();
    // The next fill uses the default layout; the matrix has none stored.
    void layoutZuruecksetzen();

    // The shown list: a table stem or the matrix, the suffix of its layout profiles.
    const QString& name() const { return m_name; }
    int sortSpalte() const { return m_sortSpalte; }
    // 0 ascending, 1 descending.
    int sortFolge() const { return m_sortFolge; }
    // The selected rows in ascending order, their tags and removing them.
    QList<int> markierteZeilen() const;
    QString zeilenTag(int zeile) const;
    void zeilenEntfernen(const QList<int>& zeilen);
    // What the tabular listing prints: the list as shown, only the selected rows when more
    // than one is selected.
    ListenInhalt tabellarischeAnsicht() const;
    // The settings of the columns and the export.
    void exportieren();

signals:
    // A row was clicked.
    void zeileGewaehlt();
    // The selection menu changed the memberships of the marked students.
    void schuelerZugeordnet();

private:
    // What the selection menu does with the marked students.
    enum class Mehrfach
    {
        InNeueKlasse, // members of the class, which also becomes their own class
        InKurs,       // members of the class as well
        AusKlasse     // no longer members of the class
    };

    void MenueAnlegen();
    void leeren();
    void BreitenSetzen(const QList<int>& breiten, bool strecken);
    void zeigen();
    void KopfGeklickt(int spalte);
    void RechtsKlick(const QPoint& stelle);
    void MarkierteSchuelerZuordnen(Mehrfach aktion);
    void SchuelerZuordnen(Mehrfach aktion, int klasse, int schueler);

    Programm& m_programm;
    ListenModell* m_modell = nullptr;
    QMenu* mnuListViewAusWahl = nullptr;
    QString m_name;
    int m_sortSpalte = 0;
    int m_sortFolge = 0;
    // The layout read by the last fill, as stored; empty strings after it was stored.
    QString m_geladeneBreiten;
    QString m_geladeneFolge;
    bool m_layoutGeladen = false;
};
