/*
 * Creates the six record panes of the main window and carries out showing, saving and deleting the
 * current record. AktuelleTabelle selects the pane and AktuellerSatz names the record, either by
 * its number or by a text containing "Neu" for one not stored yet. PanesAnlegen must run before
 * PanesAnbinden, which connects the panes it created. DatenVeraendert records unsaved input and is
 * reset whenever a record has been shown, saved or deleted.
 */
#include "basis/rueckfragen.h"
#include "domain/programm.h"
#include "domain/stammsatz.h"
#include "mainwindow/einfachepane.h"
#include "mainwindow/frmstart.h"
#include "mainwindow/klassenpane.h"
#include "mainwindow/schuelerpane.h"
#include "store/sql.h"
#include "store/tabellen.h"

#include <QToolButton>

// Picture1(0) to Picture1(5), in the order of their numbers.
void frmStart::PanesAnlegen(QWidget* flaeche)
{
    // These two panes are also kept under their own types, because PanesAnbinden connects signals
    // that are declared in the derived classes.
    m_klassenPane = new KlassenPane(m_programm, flaeche);
    m_schuelerPane = new SchuelerPane(m_programm, flaeche);
    Picture1[Pane::Klasse] = m_klassenPane;
    Picture1[Pane::Schueler] = m_schuelerPane;
    Picture1[Pane::Betrieb] = EinfachePane::Betrieb(m_programm, flaeche);
    Picture1[Pane::Beruf] = EinfachePane::Beruf(m_programm, flaeche);
    Picture1[Pane::Fach] = EinfachePane::Fach(m_programm, flaeche);
    Picture1[Pane::Lehrer] = EinfachePane::Lehrer(m_programm, flaeche);
}

void frmStart::PanesAnbinden()
{
    connect(btnSave, &QToolButton::clicked, this, [this] { sicher([this] { SpeichernKlick(); }); });
    connect(btnDelete, &QToolButton::clicked, this, [this] { sicher([this] { LoeschenKlick(); }); });
    for (int i = Pane::Klasse; i <= Pane::Lehrer; ++i) {
        // The cast checks nothing at run time: whatever is placed in Picture1 between Klasse and
        // Lehrer must be a DatensatzPane.
        auto* pane = static_cast<DatensatzPane*>(Picture1[i]);
        // This signal recomputes both the flag and the save button through EingabeGeaendert, while
        // datenVeraendert below sets only the flag and leaves the button as it is.
        connect(pane, &DatensatzPane::eingabeGeaendert, this, &frmStart::EingabeGeaendert);
        connect(pane, &DatensatzPane::datenVeraendert, this, [this] { DatenVeraendert = true; });
    }
    connect(m_klassenPane, &KlassenPane::klassenbuchGewuenscht, this,
            [this] { sicher([this] { KlassenbuchOeffnen(); }); });
    // The teacher may save a class as it stands.
    connect(m_klassenPane, &KlassenPane::speichernFreigegeben, this, [this] { btnSave->setEnabled(true); });
    connect(m_schuelerPane, &SchuelerPane::karteikarteGewuenscht, this,
            [this] { sicher([this] { KarteikarteOeffnen(); }); });
}

// Compares each pane's table with AktuelleTabelle and returns null when none matches, for instance
// while a list is shown and AktuelleTabelle is empty. DatensatzAnzeigen needs a match, so the
// table has to be set before it is called.
DatensatzPane* frmStart::AktuellePane() const
{
    for (int i = Pane::Klasse; i <= Pane::Lehrer; ++i) {
        auto* pane = static_cast<DatensatzPane*>(Picture1[i]);
        if (pane->tabelle() == AktuelleTabelle)
            return pane;
    }
    return nullptr;
}

void frmStart::DatensatzAnzeigen()
{
    // A record not stored yet has no number: the pane gets nullopt, and there is nothing to
    // delete.
    if (AktuellerSatz.contains(QStringLiteral("Neu"))) {
        btnDelete->hide();
        AktuellePane()->anzeigen(std::nullopt);
    } else {
        btnDelete->show();
        btnDelete->setEnabled(true);
        Tag = AktuelleTabelle;
        AktuellePane()->anzeigen(int(FuehrendeZahl(AktuellerSatz)));
    }
    // Reset after the pane has been filled, so that a change signal raised during filling does not
    // count as input by the user.
    DatenVeraendert = false;
    WerkzeugleisteAnordnen();
}

void frmStart::EingabeGeaendert()
{
    // Without a table there is no current pane to ask.
    if (AktuelleTabelle.isEmpty())
        return;
    // The pane decides: for a class both the flag and the button depend on the name not being
    // blank.
    DatenVeraendert = AktuellePane()->speicherbar();
    btnSave->setEnabled(DatenVeraendert);
}

void frmStart::SpeichernKlick()
{
    // Switched off before the check, so after a refusal the button stays off until the next input
    // enables it again.
    btnSave->setEnabled(false);
    DatensatzPane* pane = AktuellePane();
    if (!pane || !pane->pruefen())
        return;
    const bool neu = AktuellerSatz.contains(QStringLiteral("Neu"));
    bool gespeichert = false;
    try {
        // nullopt asks for a new record, a number overwrites the existing one. Only a
        // DatenbankFehler is reported here; any other exception leaves the method and goes to the
        // caller.
        pane->speichern(neu ? std::nullopt : std::optional<int>(int(FuehrendeZahl(AktuellerSatz))));
        gespeichert = true;
    } catch (const DatenbankFehler&) {
        m_programm.fragen.meldung(QStringLiteral("Fehler bei der Datenspeicherung"),
                                  QStringLiteral("Speichern"), Rueckfragen::Symbol::Fehler);
    }
    if (gespeichert)
        m_programm.fragen.meldung(QStringLiteral("Daten wurden erfolgreich gespeichert"),
                                  QStringLiteral("Speichern"), Rueckfragen::Symbol::Information);
    DatenVeraendert = false;
    if (gespeichert && neu) {
        // Only a new record changes what the tree has to list, so only then are the text fields of
        // all panes emptied and the tree rebuilt.
        for (int i = Pane::Klasse; i <= Pane::Lehrer; ++i)
            static_cast<DatensatzPane*>(Picture1[i])->textFelderLeeren();
        BaumAufbauen();
    }
}

bool frmStart::LoeschRegelPruefen(const QString& tabelle)
{
    // art has no starting value: every branch that goes on to the query sets it, and the last one
    // returns. A new branch must do the same.
    SchuelerUmfang::Art art;
    QString meldung;
    if (tabelle == Tabelle::Klasse) {
        art = SchuelerUmfang::Art::Klasse;
        meldung =
            QStringLiteral("Die Klasse kann nicht gelöscht werden, da sich noch Schüler in dieser Klasse "
                           "befinden. Löschen Sie bitte zuerst diese Schüler.");
    } else if (tabelle == Tabelle::Beruf) {
        art = SchuelerUmfang::Art::Beruf;
        meldung =
            QStringLiteral("Da es noch Schüler mit dieser Berufsbezeichung gibt, kann diese nicht gelöscht "
                           "werden. Bitte zuerst die betreffenden Schüler löschen...");
    } else if (tabelle == Tabelle::Betrieb) {
        art = SchuelerUmfang::Art::Betrieb;
        meldung = QStringLiteral(
            "Für diesen Betrieb sind noch Schüler vorhanden. Bitte löschen Sie diese zuerst...");
    } else {
        return true;
    }
    // Asks for students belonging to the current record, so AktuellerSatz must be a record of the
    // table passed in.
    if (!SchuelerVorhanden(m_programm.db, {art, int(FuehrendeZahl(AktuellerSatz))}))
        return true;
    m_programm.fragen.meldung(meldung, QStringLiteral("Löschen nicht möglich"),
                              Rueckfragen::Symbol::Information);
    return false;
}

void frmStart::LoeschenKlick()
{
    // With a list shown the list's selected rows are deleted.
    if (AktuelleTabelle.isEmpty()) {
        MarkierteLoeschen();
        return;
    }
    // Stays off when the rule refuses; DatensatzAnzeigen enables it again for the next stored
    // record.
    btnDelete->setEnabled(false);
    if (!DatensatzLoeschen(AktuelleTabelle))
        return;
    // The input belonged to the deleted record, so it no longer counts as unsaved when the tree is
    // rebuilt.
    DatenVeraendert = false;
    BaumAufbauen();
}

// Deletes record AktuellerSatz of the table, logged, when the delete rule allows it; false
// when the rule refused (it has shown its message). A class takes its memberships with it.
bool frmStart::DatensatzLoeschen(const QString& tabelle)
{
    if (!LoeschRegelPruefen(tabelle))
        return false;
    StammsatzLoeschen(m_programm, tabelle, int(FuehrendeZahl(AktuellerSatz)));
    return true;
}
