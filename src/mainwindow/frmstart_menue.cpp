/*
 * Builds the menu bar of the main window together with the tree's popup menus, and closes the
 * window when an action has ended the program. MenuesAnlegen creates menus and entries through
 * menue and eintrag and keeps in members those that are used again later.
 * EinstellungsMenueAufbauen appends to the menu held in mnuEinstellungen, so it has to run after
 * MenuesAnlegen. Handlers that may end the program call NachProgrammendeSchliessen as their last
 * step.
 */
#include "domain/einstellungen.h"
#include "domain/programm.h"
#include "mainwindow/frmstart.h"
#include "mainwindow/rueckgaengig.h"
#include "settings/frmdatensicherung.h"
#include "settings/frmdelete.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

// The menu bar owns the new menu, so callers keep the pointer only to add entries and never delete
// it.
QMenu* frmStart::menue(const QString& name, const QString& titel)
{
    QMenu* neu = menuBar()->addMenu(titel);
    neu->setObjectName(name);
    return neu;
}

// An entry given no aktion is created disabled and unconnected, as mnuImport or mnuInhalt are: it
// is visible but cannot be chosen. Passing an aktion is enough to bring such an entry to life.
QAction* frmStart::eintrag(QMenu* menue, const QString& name, const QString& text,
                           const std::function<void()>& aktion)
{
    QAction* neu = menue->addAction(text);
    neu->setObjectName(name);
    neu->setEnabled(bool(aktion));
    // An empty std::function would throw when called, so only a filled one is connected.
    if (aktion)
        connect(neu, &QAction::triggered, this, aktion);
    return neu;
}

void frmStart::MenuesAnlegen()
{
    QMenu* datei = menue(QStringLiteral("mnuDatei"), QStringLiteral("&Datei"));
    const QStringList neu = {QStringLiteral("Neue &Klasse"), QStringLiteral("Neuer &Schüler"),
                             QStringLiteral("Neuer &Betrieb"), QStringLiteral("Neuer &Beruf")};
    // The same number i is the place in mnuNeu, the index in the object name and the argument of
    // NeuKnotenOeffnen. The texts in neu must therefore keep this order, and there must be one for
    // every place in mnuNeu.
    for (int i = 0; i < int(mnuNeu.size()); ++i)
        mnuNeu[i] = eintrag(datei, SteuerelementName(QStringLiteral("mnuNeu"), i), neu.at(i),
                            [this, i] { NeuKnotenOeffnen(i); });
    datei->addSeparator();
    mnuEnde = eintrag(datei, QStringLiteral("mnuEnde"), QStringLiteral("&Beenden"), [this] { close(); });

    QMenu* bearbeiten = menue(QStringLiteral("mnuBearbeiten"), QStringLiteral("&Bearbeiten"));
    mnuUndo =
        eintrag(bearbeiten, QStringLiteral("mnuUndo"), UndoBeschriftung({}), [this] { UndoAusfuehren(); });
    mnuUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    // eintrag has just enabled the entry because it has an action; it is switched off again here,
    // as there is nothing to undo yet.
    mnuUndo->setEnabled(false);
    mnuAktualisieren =
        eintrag(bearbeiten, QStringLiteral("mnuAktualisieren"), QStringLiteral("&Aktualisieren"),
                [this] { sicher([this] { BaumAufbauen(); }); });
    mnuAktualisieren->setShortcut(QKeySequence(Qt::Key_F5));
    bearbeiten->addSeparator();
    mnuSpaltenAufStandardBreite =
        eintrag(bearbeiten, QStringLiteral("mnuSpaltenAufStandardBreite"),
                QStringLiteral("&Spalten auf Standardbreite"), [this] { SpaltenAufStandardBreite(); });
    // Only while a list is shown.
    mnuSpaltenAufStandardBreite->setEnabled(false);

    QMenu* externMenue = menue(QStringLiteral("mnuExtern"), QStringLiteral("&Extern"));
    eintrag(externMenue, QStringLiteral("mnuImport"), QStringLiteral("&Import Daten"));
    eintrag(externMenue, QStringLiteral("mnuExport"), QStringLiteral("&Export Daten"));
    externMenue->addSeparator();
    eintrag(externMenue, QStringLiteral("mnuSerienbrief"), QStringLiteral("&Serienbriefe erzeugen"));
    eintrag(externMenue, QStringLiteral("mnuBriefAnDenBetrieb"), QStringLiteral("Brief an den &Betrieb"));
    eintrag(externMenue, QStringLiteral("mnuBriefAnEinenSchueler"),
            QStringLiteral("Brief an einen &Schüler"));
    externMenue->addSeparator();
    eintrag(externMenue, QStringLiteral("mnuDatenSicherung"),
            QStringLiteral("&Datensicherung auf Festplatte"), [this] { DatenSicherungOeffnen(); });
    // Backup and restore open the same dialog. Which of the two took place matters only
    // afterwards, when the ended state of the program is checked.
    eintrag(externMenue, QStringLiteral("mnuDatenrekonstruktion"),
            QStringLiteral("Datenrekonstruktion von Festplatte"), [this] { DatenSicherungOeffnen(); });

    // Kept in a member because EinstellungsMenueAufbauen adds the entries 1 to 3 to it later; only
    // entry 0 is made here.
    mnuEinstellungen = menue(QStringLiteral("mnuEinstellungen"), QStringLiteral("&Einstellungen"));
    mnuEinst[0] =
        eintrag(mnuEinstellungen, SteuerelementName(QStringLiteral("mnuEinst"), 0),
                QStringLiteral("&Generelle freie Tage"), [this] { KalenderOeffnen(Kalenderart::Schule); });

    QMenu* hilfe = menue(QStringLiteral("mnuFrageZeichen"), QStringLiteral("?"));
    eintrag(hilfe, QStringLiteral("mnuInhalt"), QStringLiteral("&Inhalt"));
    eintrag(hilfe, QStringLiteral("mnuIndex"), QStringLiteral("Inde&x"));
    eintrag(hilfe, QStringLiteral("mnuSuchen"), QStringLiteral("&Suchen"));
    hilfe->addSeparator();
    eintrag(hilfe, QStringLiteral("mnuInfo"), QStringLiteral("&Info"));

    // Popup menus of the tree; they never appear in the menu bar.
    mnuFehlZeit = new QMenu(QStringLiteral("Fehlzeit"), this);
    mnuFehlZeit->setObjectName(QStringLiteral("mnuFehlZeit"));
    mnuAuswertung = new QMenu(QStringLiteral("Auswertung"), this);
    mnuAuswertung->setObjectName(QStringLiteral("mnuAuswertung"));
    // These calls come last, when all the menus and stored actions above exist and can be used.
    KontextMenuesAnlegen();
    ListenAktionenAnlegen();
    AnbindungenHerstellen();
}

// Backup leaves the program running; a restore ends it.
void frmStart::DatenSicherungOeffnen()
{
    // The ended state is checked only after this call has returned; an earlier check would miss a
    // restore made in the dialog.
    DatenSicherungZeigen(m_programm, this);
    NachProgrammendeSchliessen();
}

// After a restore or after deleting all data the program has ended: the window goes
// without any closing step.
void frmStart::NachProgrammendeSchliessen()
{
    // Does nothing while the program is still running, so it can follow any dialog that might end
    // it.
    if (m_programm.beendet())
        close();
}

// The entries next to the designed first one; deleting all data is offered only until it
// has been done once.
void frmStart::EinstellungsMenueAufbauen()
{
    // The numbers continue after mnuEinst[0] from MenuesAnlegen. A second call would append the
    // same entries again.
    mnuEinst[1] = eintrag(mnuEinstellungen, SteuerelementName(QStringLiteral("mnuEinst"), 1),
                          QStringLiteral("Unterrichtsausfall für eine &Klasse"),
                          [this] { KalenderOeffnen(Kalenderart::Klasse); });
    mnuEinst[2] =
        eintrag(mnuEinstellungen, SteuerelementName(QStringLiteral("mnuEinst"), 2),
                QStringLiteral("Geburtstage"), [this] { KalenderOeffnen(Kalenderart::Geburtstage); });
    // An empty value means that the data have not been deleted yet. With any other value the entry
    // is not created and mnuEinst[3] is not assigned here, so code using that place must allow for
    // it.
    if (m_programm.IniLesen(Ini::Daten).isEmpty()) {
        mnuEinstellungen->addSeparator();
        mnuEinst[3] = eintrag(mnuEinstellungen, SteuerelementName(QStringLiteral("mnuEinst"), 3),
                              QStringLiteral("Alle Daten löschen"), [this] {
                                  // As with a restore, the window may close only after the dialog
                                  // has returned and the program reports that it has ended.
                                  AlleDatenLoeschenZeigen(m_programm, this);
                                  NachProgrammendeSchliessen();
                              });
    }
}
