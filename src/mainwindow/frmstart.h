#pragma once

#include "basis/programmwerte.h"
#include "dialogs/steuerelementname.h"
#include "domain/kalendertage.h"
#include "domain/listeninhalt.h"
#include "domain/schueler.h"
#include "mainwindow/baum.h"
#include "mainwindow/liste.h"
#include "mainwindow/uebersicht.h"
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
class QTreeWidgetItem;
class DatensatzPane;
class KlassenPane;
class SchuelerPane;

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

    // Lists (frmstart_liste.cpp)
    // Fills the list with the records of a table stem; students with their company's fields,
    // restricted by KlassenFilter or SchuelerFilter.
    void ListeFuellen(const QString& tabelle);
    // Fills the matrix of students and the classes they belong to, restricted by SchuelerFilter.
    void KlassenListeFuellen();
    // What the tabular listing prints: the list as shown, only the selected rows when more
    // than one is selected (MehrereMarkiert).
    ListenInhalt TabellarischeAnsicht() const;

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;
    void changeEvent(QEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    // The tests read and set the window's state through this one door (tests/mainwindow).
    friend struct HauptfensterZugang;

    // Window state shared by the tree, the lists and the record panes.
    QString Tag;                   // keyword of the context help
    bool DatenVeraendert = false;  // the shown pane holds changes worth saving
    QString AktuelleTabelle;       // table stem of the shown record pane, "" with a list
    QString AktuellerSatz;         // tag of the shown record: its ID, "Neu", or "0" after a list fill
    SchuelerUmfang SchuelerFilter; // the students of the student lists
    int KlassenFilter = 0;         // class that restricts the student list, 0 for none
    // What the shown list is; neither the Schüleranzeige nor the Klassenliste deletes.
    enum class ListenModus
    {
        Tabelle,         // the records of a category
        SchuelerAnzeige, // the students of one class, company or profession
        KlassenListe     // the membership matrix
    };
    ListenModus m_listenModus = ListenModus::Tabelle;

    // Building the window (frmstart.cpp, frmstart_menue.cpp)
    void SteuerelementeAnlegen();
    QToolButton* werkzeugKnopf(const QString& name, const QString& bild, const QString& tipp = {});
    QLabel* logoAnlegen(int index);
    void EntwurfPlatzieren();
    void MenuesAnlegen();
    QMenu* menue(const QString& name, const QString& titel);
    // An entry of the menu; without an action it stays disabled until its window exists.
    QAction* eintrag(QMenu* menue, const QString& name, const QString& text,
                     const std::function<void()>& aktion = {});
    // The entries that open windows of the other parts of the program (frmstart_anbindung.cpp).
    void AnbindungenHerstellen();
    void anbinden(const QString& name, const std::function<void()>& aktion);
    void anbinden(QAction* eintrag, const std::function<void()>& aktion);
    void VorlagenAnbieten(int schuelerID);
    void KalenderOeffnen(Kalenderart modus);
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
    void KontextMenuesAnlegen();
    void BaumMenue(Baum::MenueZiel ziel, const QString& kategorie, int id);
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

    // Lists (frmstart_liste.cpp)
    void ListenAktionenAnlegen();
    void SpaltenAufStandardBreite();
    void ListenKlick();
    void SchuelerAnzeigeZeigen(bool klassenListe);
    void MarkierteLoeschen();
    bool DatensatzLoeschen(const QString& tabelle);

    // Behaviour
    void UndoAusfuehren();
    void UndoMenueZeigen();
    void RechtenBereichLeeren(const QTreeWidgetItem* knoten);
    void LogoGeklickt();
    void AnschriftGeklickt();
    bool SchliessenErlaubt();
    // Runs an action of the user; database errors are shown, never thrown into the event loop.
    void sicher(const std::function<void()>& aktion);

    Programm& m_programm;

    // Controls, named as their objectName says
    Baum* TV = nullptr;
    Liste* LV = nullptr;
    Uebersicht* m_uebersicht = nullptr; // Picture1(6)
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
