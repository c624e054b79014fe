#pragma once

#include "dialogs/steuerelementname.h"
#include "domain/kalendertage.h"
#include "domain/listeninhalt.h"
#include "domain/schueler.h"
#include "settings/frmpasswort.h"

#include <QDate>
#include <QList>
#include <QMainWindow>
#include <QPair>
#include <QSize>
#include <QString>
#include <array>
#include <functional>
#include <memory>

class Programm;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;
class ListenModell;
class BaumKnoten;
class SchuelerVerzeichnis;
class DatensatzPane;
class KlassenPane;
class SchuelerPane;

// The caption of overview button index (0 Klasse, 1 Schüler, 2 Betrieb, 3 Beruf, 4 Fach,
// 5 Lehrer) for a table holding anzahl records.
QString UebersichtText(int index, int anzahl);

// Column widths of the main window's list in twips; 0 hides a column. The list keeps them
// beside the pixel widths, so that a stored layout reads back unchanged on any screen.
int SpaltenBreiteLesen(const QTreeView* liste, int spalte);
void SpaltenBreiteSetzen(QTreeView* liste, int spalte, int twips);
// A column narrower than 91 twips counts as hidden.
bool SpalteSichtbar(const QTreeView* liste, int spalte);
// The visible columns and the rows of the list; with nurMarkierte only the selected rows.
ListenInhalt ListenInhaltLesen(const QTreeView* liste, bool nurMarkierte);

// The main window: navigation tree on the left, overview, list or record pane on the right.
// Its start-up is the program's start-up; closing it ends the program.
class frmStart : public QMainWindow
{
    Q_OBJECT
public:
    // The login step of the start-up; the program shows the password dialog.
    using Anmeldeschritt = std::function<bool(Programm&)>;
    explicit frmStart(Programm& programm, Anmeldeschritt anmeldung = Anmelden, QWidget* parent = nullptr);
    ~frmStart() override;

    // Runs the start-up; false when the program ended during it.
    bool starten();
    // Rebuilds the tree and shows the overview of its root.
    void BaumAufbauen();
    // Places the visible toolbar buttons from the right; after every change of their visibility.
    void WerkzeugleisteAnordnen();
    // The node click: asks to save a changed pane, then shows what the node stands for.
    void KnotenKlick(QTreeWidgetItem* knoten);
    static int KnotenTiefe(const QTreeWidgetItem* knoten);
    // The record a node stands for: its ID, "Neu", or the category's number and name.
    static QString KnotenTag(const QTreeWidgetItem* knoten);
    // The picture of a tree node or list row: 1 closed folder, 2 open folder, 4 female
    // student, 5 other student; none for any other number.
    static QIcon KnotenBild(int bild);

    // Lists (frmstart_liste.cpp)
    // Fills the list with the records of a table stem; students with their company's fields,
    // restricted by KlassenFilter or SchuelerFilter.
    void ListeFuellen(const QString& tabelle);
    // Fills the matrix of students and the classes they belong to, restricted by SchuelerFilter.
    void KlassenListeFuellen();
    // Stores the list's column layout when it changed since the last fill.
    void SpaltenLayoutSichern();
    // What the tabular listing prints: the list as shown, only the selected rows when more
    // than one is selected (MehrereMarkiert).
    ListenInhalt TabellarischeAnsicht() const;

    // Window state shared by the tree, the lists and the record panes.
    QString Tag;                   // keyword of the context help
    bool DatenVeraendert = false;  // the shown pane holds changes worth saving
    QString AktuelleTabelle;       // table stem of the shown record pane, "" with a list
    QString AktuellerSatz;         // tag of the shown record: its ID, "Neu", or "0" after a list fill
    QString ListenName;            // the shown list, suffix of its layout profiles
    SchuelerUmfang SchuelerFilter; // the students of the student lists
    int KlassenFilter = 0;         // class that restricts the student list, 0 for none
    int SortSpalte = 0;
    int SortFolge = 0;
    bool SchuelerAnzeigeModus = false; // students of one class, company or profession: no delete
    bool KlassenListeModus = false;    // the membership matrix: no delete
    // What the list's selection menu does with the marked students.
    enum class Mehrfach
    {
        Keine,
        InNeueKlasse, // members of the class, which also becomes their own class
        InKurs,       // members of the class as well
        AusKlasse     // no longer members of the class
    };
    Mehrfach MehrfachAktion = Mehrfach::Keine;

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
    // The entries that open windows of the other parts of the program (frmstart_anbindung.cpp).
    void AnbindungenHerstellen();
    void anbinden(const QString& name, const std::function<void()>& aktion);
    void anbinden(QAction* eintrag, const std::function<void()>& aktion);
    void VorlagenAnbieten(int schuelerID);
    // 0: the school's free days, 1: one class's, 2: birthdays.
    void KalenderOeffnen(int modus);
    // The register and the index card print what the pane shows; from the tree's menu the
    // node is shown first, with the usual question about unsaved changes.
    bool MenueKnotenZeigen();
    void KlassenbuchOeffnen();
    void KarteikarteOeffnen();

    // Start-up steps
    void GrundmasseMerken();
    void EditionZeigen();
    void EinstellungsMenueAufbauen();
    void DatenSicherungOeffnen();
    void NachProgrammendeSchliessen();
    bool DatenAnpassen();

    // Tree (frmstart_baum.cpp)
    void KnotenAufgeklappt(QTreeWidgetItem* knoten, bool offen);
    SchuelerVerzeichnis& Verzeichnis();
    void KinderFuellen(BaumKnoten* knoten);
    void TabellenKnotenAnfuegen(QTreeWidgetItem* kategorie, const QString& tabelle);
    void SchuelerKnotenAnfuegen(QTreeWidgetItem* eltern, const QString& tabelle, int id);
    void KontextMenuesAnlegen();
    void BaumRechtsKlick(const QPoint& stelle);
    void DatensatzKnotenMenue(const QString& kategorie, int id);
    void SchuelerMenueZeigen(int id);
    void MenueZeigen(QMenu* menue);
    bool BetriebHatMail(int id);
    bool SchuelerHatMail(int id);
    void NeuKnotenOeffnen(int kategorie);
    void FehlzeitEintragen();

    // Record panes (frmstart_panes.cpp)
    void PanesAnlegen(QWidget* flaeche);
    void PanesAnbinden();
    // The pane of AktuelleTabelle; none with a list.
    DatensatzPane* AktuellePane() const;
    void DatensatzAnzeigen();
    bool LoeschRegelPruefen(const QString& tabelle);
    void SpeichernKlick();
    void LoeschenKlick();
    void EingabeGeaendert();

    // Lists (frmstart_liste.cpp, frmstart_listenaktionen.cpp)
    void ListeAnlegen();
    void ListenAktionenAnlegen();
    void ListenBreitenSetzen(const QList<int>& breiten, bool strecken);
    void ListeZeigen();
    void SpaltenAufStandardBreite();
    void SpaltenKopfGeklickt(int spalte);
    void ListenKlick();
    void ListenRechtsKlick(const QPoint& stelle);
    void SchuelerAnzeigeZeigen(bool klassenListe);
    QList<int> MarkierteZeilen() const;
    QString ZeilenTag(int zeile) const;
    void ZeilenEntfernen(const QList<int>& zeilen);
    void MarkierteSchuelerZuordnen();
    void SchuelerZuordnen(int klasse, int schueler);
    void MarkierteLoeschen();
    bool DatensatzLoeschen(const QString& tabelle);
    void ExportKlick();

    // Behaviour
    void UndoAusfuehren();
    void UndoMenueZeigen();
    void RechtenBereichLeeren(const QTreeWidgetItem* knoten);
    void UebersichtFuellen();
    void LogoGeklickt();
    void AnschriftGeklickt();
    bool SchliessenErlaubt();
    // Runs an action of the user; database errors are shown, never thrown into the event loop.
    void sicher(const std::function<void()>& aktion);

    Programm& m_programm;

    // Controls, named as their objectName says
    QTreeWidget* TV = nullptr;
    QTreeView* LV = nullptr;
    ListenModell* m_liste = nullptr;
    // The layout read by the last fill, as stored; empty strings after it was stored.
    QString m_geladeneBreiten;
    QString m_geladeneFolge;
    bool m_layoutGeladen = false;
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

    // Tree: the students read for it, the node shown now; both pointers are cleared with the tree
    std::unique_ptr<SchuelerVerzeichnis> m_verzeichnis;
    QTreeWidgetItem* m_menueKnoten = nullptr; // the node whose context menu is open
    QTreeWidgetItem* m_gezeigterKnoten = nullptr;

    // The indexes of the control arrays; the object names carry them ("Picture1(1)"), so they
    // never change.
    // Picture1: the record panes and the overview
    struct Pane
    {
        enum : int
        {
            Klasse = 0,
            Schueler = 1,
            Betrieb = 2,
            Beruf = 3,
            Fach = 4,
            Lehrer = 5,
            Uebersicht = 6,
        };
    };

    // Record panes, also in Picture1
    KlassenPane* m_klassenPane = nullptr;
    SchuelerPane* m_schuelerPane = nullptr;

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
    QAction* mnuAuswahlNeueKlasse = nullptr;
    QAction* mnuAuswahlKursus = nullptr;
    QAction* mnuAuswahlAusKlasseEntfernen = nullptr;
    QAction* mnuAusw = nullptr;
    QAction* mnuSchuelerAnzeige = nullptr;
    QAction* mnuKlassenListe = nullptr;
    QAction* mnuKlassenBuch = nullptr;
    QAction* mnuUnterrichtsAusfall = nullptr;
    QAction* mnueMailanBetrieb = nullptr;
    QAction* mnuBriefAnBetrieb2 = nullptr;
    QAction* mnuFehlzeitEintragen = nullptr;
    QAction* mnuFehlzeitenAuflistung = nullptr;
    QAction* mnueMailAnSchueler = nullptr;
    QAction* mnueMailanBetriebS = nullptr;
    QAction* mnuBriefAnDenBetrieb1 = nullptr;
    QAction* mnuBriefAnEinenSchueler1 = nullptr;
    QAction* mnuKK = nullptr;
    QMenu* mnuVorlagen = nullptr;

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
    Anmeldeschritt m_anmeldung;
    bool m_aktiviert = false; // the first activation has been handled
};
