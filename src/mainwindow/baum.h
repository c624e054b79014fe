#pragma once

#include <QIcon>
#include <QString>
#include <QTreeWidget>
#include <memory>

class Programm;
class BaumKnoten;
class SchuelerVerzeichnis;

// The navigation tree (TV): the root "Daten" with the categories Klasse, Schüler, Betrieb and
// Beruf, each with its "Neu" node. A category's records and the students of a class, company
// or profession are read when their node is first opened, so that the tree stands at once
// however many records there are.
class Baum : public QTreeWidget
{
    Q_OBJECT
public:
    // The node a right click asks a menu for.
    enum class MenueZiel
    {
        Kategorie,
        Neu,
        Datensatz, // a class, company or profession
        Schueler
    };
    Q_ENUM(MenueZiel)

    Baum(Programm& programm, QWidget* eltern);
    ~Baum() override;

    // Builds the root and its categories anew, with the root open; every node so far is gone.
    void aufbauen();
    // Makes the node current without announcing it; it is the node shown from now on.
    void zeigen(QTreeWidgetItem* knoten);
    // Makes the node shown so far current again, without announcing it.
    void gezeigtenWaehlen();
    // The node whose menu was opened last; null after aufbauen.
    QTreeWidgetItem* menueKnoten() const { return m_menueKnoten; }
    // The "Neu" node of the category (0 Klasse, 1 Schüler, 2 Betrieb, 3 Beruf).
    QTreeWidgetItem* neuKnoten(int kategorie) const;

    static int KnotenTiefe(const QTreeWidgetItem* knoten);
    // The record a node stands for: its ID, "Neu", or the category's number and name.
    static QString KnotenTag(const QTreeWidgetItem* knoten);
    // The picture of a tree node or list row: 1 closed folder, 2 open folder, 4 female
    // student, 5 other student; none for any other number.
    static QIcon KnotenBild(int bild);

signals:
    // The user made the node current.
    void knotenGewaehlt(QTreeWidgetItem* knoten);
    // A right click on a node below the root: its category (the student's for a student) and
    // for a record its ID.
    void menueGewuenscht(Baum::MenueZiel ziel, const QString& kategorie, int id);

private:
    void Aufgeklappt(QTreeWidgetItem* knoten, bool offen);
    SchuelerVerzeichnis& Verzeichnis();
    void KinderFuellen(BaumKnoten* knoten);
    void TabellenKnotenAnfuegen(QTreeWidgetItem* kategorie, const QString& tabelle);
    void SchuelerKnotenAnfuegen(QTreeWidgetItem* eltern, const QString& tabelle, int id);
    void RechtsKlick(const QPoint& stelle);

    Programm& m_programm;
    // The students read for the tree and the nodes remembered; all are cleared with the tree.
    std::unique_ptr<SchuelerVerzeichnis> m_verzeichnis;
    QTreeWidgetItem* m_menueKnoten = nullptr;
    QTreeWidgetItem* m_gezeigterKnoten = nullptr;
};
