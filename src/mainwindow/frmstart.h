#pragma once

#include <QMainWindow>
#include <QSize>
#include <QString>
#include <array>
#include <functional>

class Programm;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// The objectName of element index of a control array, e.g. "Command1(2)".
QString SteuerelementName(const QString& name, int index);

// The caption of overview button index (0 Klasse, 1 Schüler, 2 Betrieb, 3 Beruf, 4 Fach,
// 5 Lehrer) for a table holding anzahl records.
QString UebersichtText(int index, int anzahl);

// The main window: navigation tree on the left, overview, list or record pane on the right.
// Its start-up is the program's start-up; closing it ends the program.
class frmStart : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmStart(Programm& programm, QWidget* parent = nullptr);

    // Runs the start-up; false when the program ended during it.
    bool starten();
    // Rebuilds the tree and shows the overview of its root.
    void BaumAufbauen();
    // Places the visible toolbar buttons from the right; after every change of their visibility.
    void WerkzeugleisteAnordnen();

    // Window state shared by the tree, the lists and the record panes.
    QString Tag;                  // keyword of the context help
    bool DatenVeraendert = false; // the shown pane holds changes worth saving
    QString AktuelleTabelle;      // table stem of the shown record pane, "" with a list
    QString AktuellerSatz;        // tag of the shown record: its ID, "Neu", or "0" after a list fill
    QString ListenName;           // the shown list, suffix of its layout profiles
    QString SchuelerFilter;       // extra condition of student lists
    int KlassenFilter = 0;        // class that restricts the student list, 0 for none
    int SortSpalte = 0;
    int SortFolge = 0;

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;
    void changeEvent(QEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    // Building the window (frmstart.cpp, frmstart_menue.cpp, frmstart_uebersicht.cpp)
    void SteuerelementeAnlegen();
    QToolButton* werkzeugKnopf(const QString& name, const QString& bild, const QString& tipp = {});
    QLabel* logoAnlegen(int index);
    void EntwurfPlatzieren();
    void MenuesAnlegen();
    QMenu* menue(const QString& name, const QString& titel);
    // An entry of the menu; without an action it stays disabled until its window exists.
    QAction* eintrag(QMenu* menue, const QString& name, const QString& text,
                     const std::function<void()>& aktion = {});
    void UebersichtAnlegen();

    // Start-up steps
    void GrundmasseMerken();
    void EditionZeigen();
    void EinstellungsMenueAufbauen();
    bool DatenbankOeffnen();
    bool DatenAnpassen();
    void AnmeldenUndVorbelegen();

    // Behaviour
    void UndoAusfuehren();
    void UndoMenueZeigen(const QString& text, bool moeglich);
    void RechtenBereichLeeren(const QTreeWidgetItem* knoten);
    void UebersichtFuellen();
    void HilfeZeigen();
    void LogoGeklickt();
    void AnschriftGeklickt();
    bool SchliessenErlaubt();
    // Runs an action of the user; database errors are shown, never thrown into the event loop.
    void sicher(const std::function<void()>& aktion);

    Programm& m_programm;

    // Controls, named as their objectName says
    QTreeWidget* TV = nullptr;
    QTreeWidget* LV = nullptr;
    std::array<QFrame*, 7> Picture1{};
    QLabel* lblUeberschrift = nullptr;
    QToolButton* btnSave = nullptr;
    QToolButton* btnDelete = nullptr;
    QToolButton* btnDruck = nullptr;
    QToolButton* btnExport = nullptr;
    QToolButton* btnNew = nullptr;
    QToolButton* btnFarbe = nullptr;
    QToolButton* btnSuchen = nullptr;
    QToolButton* btnEnde = nullptr;
    std::array<QToolButton*, 4> btnJM{};
    std::array<QToolButton*, 4> btnNamen{};
    std::array<QLabel*, 2> Image2{};
    QLabel* lblAnschrift = nullptr;
    std::array<QPushButton*, 6> Command1{};

    // Menus
    QMenu* mnuEinstellungen = nullptr;
    std::array<QAction*, 4> mnuNeu{};
    std::array<QAction*, 4> mnuEinst{};
    QAction* mnuEnde = nullptr;
    QAction* mnuUndo = nullptr;
    QAction* mnuAktualisieren = nullptr;
    QAction* mnuSpaltenAufStandardBreite = nullptr;
    QMenu* mnuFehlZeit = nullptr;
    QMenu* mnuAuswertung = nullptr;
    QMenu* mnuListViewAusWahl = nullptr;

    // Design sizes in pixels, remembered at start-up; the first two are the minimum of the
    // central area.
    struct Grundmasse
    {
        QSize minimum;
        int tvHoehe = 0;
        QSize lv;
        int ueberschriftBreite = 0;
        QSize picture;
        int linksDelete = 0;
        int linksSave = 0;
    } m_grund;
    int m_breitenZuwachs = 0;
    bool m_ersteGroessenAenderung = true;
    bool m_aktiviert = false; // the first activation has been handled
};
