/*
 * Turns clicks in the navigation tree into what the right-hand area shows, and right-clicks into
 * context menus. A click goes through KnotenKlick, which settles unsaved changes, clears the area
 * and then picks overview, list or record pane by the depth of the node. A right-click goes
 * through BaumMenue, which stores the target's ID and filters in window and program state before
 * the menu pops up. The menu does not block, so its entries read that state later, when they are
 * chosen.
 */
#include "basis/helfer.h"
#include "basis/rueckfragen.h"
#include "dialogs/frmfehlzeit.h"
#include "domain/programm.h"
#include "mainwindow/frmstart.h"
#include "store/sql.h"
#include "store/tabellen.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

// The tree is built with its categories; it shows the overview of its root.
void frmStart::BaumAufbauen()
{
    TV->aufbauen();
    // Goes the same way as a user's click, so the right-hand area is cleared as well. An empty
    // tree gives a null item, which KnotenKlick ignores.
    KnotenKlick(TV->topLevelItem(0));
}

void frmStart::KnotenKlick(QTreeWidgetItem* knoten)
{
    if (!knoten)
        return;
    bool abbrechen = false;
    // Three outcomes are possible: save, cancel, or neither. In the last case the click goes on
    // and RechtenBereichLeeren drops the changes.
    const bool speichern = FrageSpeichern(m_programm.fragen, DatenVeraendert, abbrechen);
    if (speichern || abbrechen) {
        // The pane stays; the clicked node must be clicked again.
        TV->gezeigtenWaehlen();
        if (speichern)
            SpeichernKlick();
        return;
    }
    TV->zeigen(knoten);
    // The layout is stored while the list still holds its previous contents, because ListeFuellen
    // may replace them below.
    LV->layoutSichern();
    // Must run before the branches: it hides the panes and buttons and empties AktuelleTabelle,
    // which the branch for records then sets anew.
    RechtenBereichLeeren(knoten);
    const int tiefe = Baum::KnotenTiefe(knoten);
    if (tiefe == 1) {
        m_uebersicht->fuellen(m_programm.db);
        m_uebersicht->show();
        Tag = QStringLiteral("Übersicht");
    } else if (tiefe == 2) {
        // A menu opened earlier may have left a filter for one class, company or profession; a
        // category shows all its records, so the filter is reset before filling.
        SchuelerFilter = {};
        m_listenModus = ListenModus::Tabelle;
        ListeFuellen(knoten->text(0));
        btnDruck->show();
        btnExport->show();
        mnuSpaltenAufStandardBreite->setEnabled(true);
    } else if (tiefe == 3 || tiefe == 4) {
        const QTreeWidgetItem* eltern = knoten->parent();
        // At depth 3 the parent is the category, whose tag starts with the index of its pane: 2
        // leads to Picture1[2], the company pane. Depth 4 holds students below another record, so
        // pane and table are fixed to the student. The index is not checked, so category tags have
        // to stay within Picture1.
        const int pane = tiefe == 3 ? int(FuehrendeZahl(Baum::KnotenTag(eltern))) : 1;
        AktuelleTabelle = tiefe == 3 ? eltern->text(0) : Tabelle::Schueler;
        // Table and record must both be set before DatensatzAnzeigen, as the pane to fill is
        // determined from AktuelleTabelle.
        AktuellerSatz = Baum::KnotenTag(knoten);
        Picture1[pane]->show();
        DatensatzAnzeigen();
        btnSave->show();
        // A record just shown has no changes yet, so the button is visible but cannot be pressed.
        btnSave->setEnabled(false);
    }
    // Comes last because the positions depend on which buttons the branches above have made
    // visible.
    WerkzeugleisteAnordnen();
}

// A choice in the overview is treated as a click on the category's "Neu" node, so it gets the same
// save question and the same pane set-up.
void frmStart::NeuKnotenOeffnen(int kategorie)
{
    sicher([this, kategorie] { KnotenKlick(TV->neuKnoten(kategorie)); });
}

// Entries given a lambda here work at once; the others stay disabled until AnbindungenHerstellen
// binds them through the member pointers set here.
void frmStart::KontextMenuesAnlegen()
{
    mnuAusw = eintrag(mnuAuswertung, QStringLiteral("mnuAusw"), QStringLiteral("&Fehlzeitenauswertung"));
    mnuSchuelerAnzeige =
        eintrag(mnuAuswertung, QStringLiteral("mnuSchülerAnzeige"), QStringLiteral("&Schüleranzeige"),
                [this] { sicher([this] { SchuelerAnzeigeZeigen(false); }); });
    mnuKlassenListe =
        eintrag(mnuAuswertung, QStringLiteral("mnuKlassenListe"), QStringLiteral("&Klassenliste"),
                [this] { sicher([this] { SchuelerAnzeigeZeigen(true); }); });
    mnuKlassenBuch = eintrag(mnuAuswertung, QStringLiteral("mnuKlassenBuch"), QStringLiteral("Klassen&buch"));
    mnuUnterrichtsAusfall = eintrag(mnuAuswertung, QStringLiteral("mnuUnterrichtsAusfall"),
                                    QStringLiteral("&Unterrichtsausfall"));
    mnueMailanBetrieb = eintrag(
        mnuAuswertung, QStringLiteral("mnueMailanBetrieb"), QStringLiteral("&eMail an Betrieb"), [this] {
            sicher([this] {
                MailAnAdresse(m_programm.welt,
                              MailAdresse(m_programm.db, Tabelle::Betrieb, m_programm.werte.AuswertungsID));
            });
        });
    mnuBriefAnBetrieb2 =
        eintrag(mnuAuswertung, QStringLiteral("mnuBriefAnBetrieb2"), QStringLiteral("&Brief an Betrieb"));

    mnuFehlzeitEintragen = eintrag(mnuFehlZeit, QStringLiteral("mnuFehlzeitEintragen"),
                                   QStringLiteral("Fehlzeit &eintragen"), [this] { FehlzeitEintragen(); });
    mnuFehlzeitenAuflistung = eintrag(mnuFehlZeit, QStringLiteral("mnuFehlzeitenAuflistung"),
                                      QStringLiteral("&Fehlzeitenauflistung"));
    mnueMailAnSchueler =
        eintrag(mnuFehlZeit, QStringLiteral("mnueMailAnSchüler"),
                QStringLiteral("&eMail an Schüler schicken"), [this] {
                    sicher([this] {
                        MailAnAdresse(m_programm.welt, MailAdresse(m_programm.db, Tabelle::Schueler,
                                                                   m_programm.werte.AktuellerSchuelerID));
                    });
                });
    mnueMailanBetriebS =
        eintrag(mnuFehlZeit, QStringLiteral("mnueMailanBetriebS"),
                QStringLiteral("eMail an &Betrieb schicken"), [this] {
                    sicher([this] {
                        // The student's company is looked up when the entry is chosen, since the
                        // menu state holds only the student's ID.
                        const int betrieb =
                            SchuelerBetriebsID(m_programm.db, m_programm.werte.AktuellerSchuelerID);
                        MailAnAdresse(m_programm.welt, MailAdresse(m_programm.db, Tabelle::Betrieb, betrieb));
                    });
                });
    mnuBriefAnDenBetrieb1 = eintrag(mnuFehlZeit, QStringLiteral("mnuBriefAnDenBetrieb1"),
                                    QStringLiteral("Brief an den &Betrieb"));
    mnuBriefAnEinenSchueler1 =
        eintrag(mnuFehlZeit, QStringLiteral("mnuBriefAnEinenSchueler1"), QStringLiteral("Brief an &Schüler"));
    mnuKK = eintrag(mnuFehlZeit, QStringLiteral("mnuKK"), QStringLiteral("&Karteikarte"));
    mnuVorlagen = mnuFehlZeit->addMenu(QStringLiteral("&Vorlagen"));
    mnuVorlagen->setObjectName(QStringLiteral("mnuVorlagen"));
    mnuVorlagen->menuAction()->setVisible(false);

    connect(TV, &Baum::menueGewuenscht, this, [this](Baum::MenueZiel ziel, const QString& kategorie, int id) {
        // The category may be captured by reference because sicher() runs the action before the
        // slot returns.
        sicher([this, ziel, &kategorie, id] { BaumMenue(ziel, kategorie, id); });
    });
    connect(TV, &Baum::knotenGewaehlt, this,
            [this](QTreeWidgetItem* knoten) { sicher([this, knoten] { KnotenKlick(knoten); }); });
}

void frmStart::FehlzeitEintragen()
{
    // The empty QDate means that no particular day is handed over; the student is the one whose
    // menu was opened last.
    sicher([this] { FehlzeitBearbeiten(m_programm, m_programm.werte.AktuellerSchuelerID, QDate(), this); });
}

// The menu of a category, a record or a student; a "Neu" node has none.
void frmStart::BaumMenue(Baum::MenueZiel ziel, const QString& kategorie, int id)
{
    // The menu is shared by all targets, so the entries that depend on the target are hidden first
    // and the matching branch shows its own again. mnuAusw is not among them and stays visible;
    // for the student category it is the only one left.
    for (QAction* a : {mnueMailanBetrieb, mnuBriefAnBetrieb2, mnuKlassenBuch, mnuUnterrichtsAusfall,
                       mnuSchuelerAnzeige, mnuKlassenListe})
        a->setVisible(false);
    KlassenFilter = 0;
    switch (ziel) {
    case Baum::MenueZiel::Kategorie:
        // Only the student category has a menu of its own; a right-click on any other category
        // opens nothing.
        if (kategorie == Tabelle::Schueler) {
            m_programm.werte.AuswertungsArt = Auswertungsart::AlleSchueler;
            MenueZeigen(mnuAuswertung);
        }
        break;
    case Baum::MenueZiel::Neu:
        break;
    case Baum::MenueZiel::Datensatz:
        DatensatzKnotenMenue(kategorie, id);
        break;
    case Baum::MenueZiel::Schueler:
        SchuelerMenueZeigen(id);
        break;
    }
}

void frmStart::DatensatzKnotenMenue(const QString& kategorie, int id)
{
    Programmwerte& w = m_programm.werte;
    w.AuswertungsID = id;
    mnuSchuelerAnzeige->setVisible(true);
    mnuKlassenListe->setVisible(true);
    if (kategorie == Tabelle::Klasse) {
        w.AuswertungsArt = Auswertungsart::Klasse;
        w.AktuelleKlassenID = id;
        mnuKlassenBuch->setVisible(true);
        mnuUnterrichtsAusfall->setVisible(true);
        SchuelerFilter = {SchuelerUmfang::Art::Klasse, id};
        // Class 5 sets both filters to 5, whereas company 5 sets only SchuelerFilter and leaves
        // KlassenFilter at the 0 from BaumMenue.
        KlassenFilter = id;
    } else if (kategorie == Tabelle::Betrieb) {
        w.AuswertungsArt = Auswertungsart::Betrieb;
        mnueMailanBetrieb->setEnabled(BetriebHatMail(id));
        mnueMailanBetrieb->setVisible(true);
        mnuBriefAnBetrieb2->setVisible(true);
        SchuelerFilter = {SchuelerUmfang::Art::Betrieb, id};
    } else {
        // Reached for every category other than class and company, so the ID is taken as that of a
        // profession.
        w.AuswertungsArt = Auswertungsart::Beruf;
        SchuelerFilter = {SchuelerUmfang::Art::Beruf, id};
    }
    MenueZeigen(mnuAuswertung);
}

void frmStart::SchuelerMenueZeigen(int id)
{
    m_programm.werte.AktuellerSchuelerID = id;
    // Goes from the student to the company and from there to its address; the entry is greyed out
    // when that address is unusable.
    mnueMailanBetriebS->setEnabled(BetriebHatMail(SchuelerBetriebsID(m_programm.db, id)));
    mnueMailAnSchueler->setEnabled(SchuelerHatMail(id));
    VorlagenAnbieten(id);
    MenueZeigen(mnuFehlZeit);
}

// Opened without waiting, so that the chosen entry runs from the event loop.
void frmStart::MenueZeigen(QMenu* menue)
{
    menue->popup(QCursor::pos());
}

bool frmStart::BetriebHatMail(int id)
{
    // Merely a plausibility test for enabling the entry: an empty field or a note such as "keine"
    // has no @ and counts as no address.
    return MailAdresse(m_programm.db, Tabelle::Betrieb, id).contains(u'@');
}

bool frmStart::SchuelerHatMail(int id)
{
    return MailAdresse(m_programm.db, Tabelle::Schueler, id).contains(u'@');
}

// What every node click does first: forget the pane's changes and clear the right-hand area.
void frmStart::RechtenBereichLeeren(const QTreeWidgetItem* knoten)
{
    // By now KnotenKlick has asked about the changes. Without the reset, the next click would ask
    // again about a pane that is no longer shown.
    DatenVeraendert = false;
    for (QFrame* pane : Picture1)
        pane->hide();
    LV->hide();
    for (QToolButton* knopf : {btnDruck, btnExport, btnDelete, btnSave})
        knopf->hide();
    mnuSpaltenAufStandardBreite->setEnabled(false);
    lblUeberschrift->setText(knoten->text(0));
    KlassenFilter = 0;
    // An empty table stem means that no record pane is active. AktuellerSatz and SchuelerFilter
    // are left as they are, so they may still describe the previous display.
    AktuelleTabelle.clear();
}
