/*
 * Connects the main window's menu entries, and the print button, with the windows for import,
 * export, letters, printing, calendar and help. The context menus hand over their target through
 * the shared program values: the tree code stores the student, class or company ID before a menu
 * opens, and the actions bound here read it when the entry is chosen. Register and index card
 * instead depend on what the pane shows, so from the tree's menu MenueKnotenZeigen first brings
 * the node there.
 */
#include "basis/aussenwelt.h"
#include "basis/rueckfragen.h"
#include "calendar/frmkalender.h"
#include "domain/brief.h"
#include "domain/programm.h"
#include "drawing/karteikarte.h"
#include "exchange/austausch_gui.h"
#include "exchange/frmexport.h"
#include "exchange/frmimport.h"
#include "exchange/frmserienbrief.h"
#include "mainwindow/frminfo.h"
#include "mainwindow/frmstart.h"
#include "mainwindow/klassenpane.h"
#include "mainwindow/schuelerpane.h"
#include "print/frmdruck.h"
#include "print/frmdruck_tabelle.h"
#include "store/tabellen.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>
#include <QTreeWidget>

// Entries created without an action are disabled, so binding one also enables it. The action is
// copied into the slot and runs inside sicher().
void frmStart::anbinden(QAction* eintrag, const std::function<void()>& aktion)
{
    connect(eintrag, &QAction::triggered, this, [this, aktion] { sicher(aktion); });
    eintrag->setEnabled(true);
}

// Finds the entry by its object name, so the menus must already exist and the spelling must match
// exactly. The assertion names a missing entry, but it is checked only in builds with assertions
// enabled.
void frmStart::anbinden(const QString& name, const std::function<void()>& aktion)
{
    QAction* eintrag = findChild<QAction*>(name);
    Q_ASSERT_X(eintrag, "anbinden", qPrintable(name));
    anbinden(eintrag, aktion);
}

void frmStart::AnbindungenHerstellen()
{
    // The lambdas below run long after this function has returned. Capturing p and w by reference
    // is possible because both refer to objects owned by the program, not to local copies.
    Programm& p = m_programm;
    Programmwerte& w = p.werte;

    anbinden(QStringLiteral("mnuImport"), [this] {
        if (ImportZeigen(m_programm, this))
            BaumAufbauen();
    });
    anbinden(QStringLiteral("mnuExport"), [this] { ExportZeigen(m_programm, this); });
    anbinden(QStringLiteral("mnuSerienbrief"), [this] { SerienBriefZeigen(m_programm, this); });
    anbinden(QStringLiteral("mnuBriefAnEinenSchueler"),
             [this] { BriefAnAuswahl(m_programm, Brief::Schueler, this); });
    anbinden(QStringLiteral("mnuBriefAnDenBetrieb"),
             [this] { BriefAnAuswahl(m_programm, Brief::Betrieb, this); });
    // The student ID is read when the entry is triggered, not when it is bound, so it is the one
    // SchuelerMenueZeigen stored for the menu just opened.
    anbinden(mnuBriefAnEinenSchueler1,
             [&p, &w] { BriefErstellen(p, Brief::Schueler, w.AktuellerSchuelerID, StandardVorlage(p)); });
    anbinden(mnuBriefAnDenBetrieb1, [&p, &w] { BriefAnBetriebDesSchuelers(p, w.AktuellerSchuelerID); });
    anbinden(mnuBriefAnBetrieb2,
             [&p, &w] { BriefErstellen(p, Brief::Betrieb, w.AuswertungsID, StandardVorlage(p)); });

    anbinden(mnuKlassenBuch, [this] {
        if (MenueKnotenZeigen())
            KlassenbuchOeffnen();
    });
    anbinden(mnuKK, [this] {
        if (MenueKnotenZeigen())
            KarteikarteOeffnen();
    });
    anbinden(mnuAusw, [this] { DruckZeigen(m_programm, QStringLiteral("Fehlzeitendruck"), this); });
    anbinden(mnuUnterrichtsAusfall,
             [this] { DruckZeigen(m_programm, QStringLiteral("Unterrichtsausfall"), this); });
    anbinden(mnuFehlzeitenAuflistung, [this, &w] {
        // The listing gets its own copy of the ID; with 0 or a negative one no print window opens.
        w.AuflistungSchuelerID = w.AktuellerSchuelerID;
        if (w.AuflistungSchuelerID > 0)
            DruckZeigen(m_programm, QStringLiteral("Fehlzeitenauflistung"), this);
    });
    connect(btnDruck, &QToolButton::clicked, this, [this, &w] {
        sicher([this, &w] {
            // Must be set before TabelleZeigen, because TabellarischeAnsicht goes by it: with two
            // selected rows only those are printed, with one or none the whole list.
            w.MehrereMarkiert = LV->markierteZeilen().size() > 1;
            TabelleZeigen(
                m_programm, [this] { return TabellarischeAnsicht(); }, this);
        });
    });

    anbinden(QStringLiteral("mnuInhalt"), [&p] { p.welt.hilfeZeigen(Aussenwelt::Hilfe::Inhalt); });
    anbinden(QStringLiteral("mnuIndex"), [&p] { p.welt.hilfeZeigen(Aussenwelt::Hilfe::Index); });
    anbinden(QStringLiteral("mnuSuchen"), [&p] { p.welt.hilfeZeigen(Aussenwelt::Hilfe::Suchen); });
    anbinden(QStringLiteral("mnuInfo"), [this] { InfoZeigen(m_programm, this); });
}

// The student's templates, built afresh each time the menu opens: the folder may have changed.
void frmStart::VorlagenAnbieten(int schuelerID)
{
    // The ID is captured by value, so each template entry keeps the student for whom the menu was
    // built, even if the current student changes before the letter is written.
    VorlagenMenueAufbauen(mnuVorlagen, m_programm, [this, schuelerID](const QString& vorlage) {
        sicher([this, schuelerID, vorlage] {
            BriefErstellen(m_programm, Brief::Schueler, schuelerID, vorlage);
        });
    });
}

void frmStart::KalenderOeffnen(Kalenderart modus)
{
    sicher([this, modus] { KalenderZeigen(m_programm, modus, this); });
}

bool frmStart::MenueKnotenZeigen()
{
    QTreeWidgetItem* knoten = TV->menueKnoten();
    if (!knoten)
        return false;
    TV->setCurrentItem(knoten);
    // Selecting the node can leave the old pane in place, namely when the user saves or cancels at
    // the question in KnotenKlick. If record "12" is shown and node "15" was wanted, AktuellerSatz
    // is then still "12" and the result is false.
    return AktuellerSatz == Baum::KnotenTag(knoten);
}

void frmStart::KlassenbuchOeffnen()
{
    bool gespeichert = false;
    // An unsaved record carries the tag "Neu", which is not a number, so the conversion fails and
    // nothing is opened.
    const int klasse = AktuellerSatz.toInt(&gespeichert);
    if (!gespeichert)
        return;
    m_programm.werte.AktuelleKlassenID = klasse;
    if (DatenVeraendert) {
        m_programm.fragen.meldung(QStringLiteral("Bitte zuerst Daten speichern."),
                                  QStringLiteral("Speichern"), Rueckfragen::Symbol::Information);
        return;
    }
    // Asks the pane and not the database, which is why the class must be on display when this
    // runs.
    if (!m_klassenPane->hatUnterricht()) {
        m_programm.fragen.meldung(QStringLiteral("Es kann kein Klassenbuch gezeigt werden, da keine "
                                                 "Unterrichtsstunden für MO bis SA gespeichert wurden."),
                                  {}, Rueckfragen::Symbol::Information);
        return;
    }
    DruckZeigen(m_programm, QStringLiteral("Klassenbuch"), this);
}

void frmStart::KarteikarteOeffnen()
{
    KarteikartenDaten karte = m_schuelerPane->karteikarte();
    bool gespeichert = false;
    const int schueler = AktuellerSatz.toInt(&gespeichert);
    // Unlike the class register, the card also opens for a new or changed student: the data comes
    // from the pane, and a record tagged "Neu" simply gets the ID 0.
    karte.SchuelerID = gespeichert ? schueler : 0;
    m_programm.werte.KarteikartenSatz = karte.SchuelerID;
    KarteikarteZeigen(m_programm, karte, this);
}
