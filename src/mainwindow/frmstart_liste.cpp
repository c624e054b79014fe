/*
 * Connects the list widget LV with the window: filling it, switching between its modes, and
 * deleting selected rows. While a list is shown AktuelleTabelle is empty, which makes
 * LoeschenKlick work on the selection instead of on a single record. m_listenModus decides whether
 * a click on a row offers Delete.
 */
#include "basis/rueckfragen.h"
#include "domain/programm.h"
#include "mainwindow/frmstart.h"
#include "store/tabellen.h"

#include <QAction>
#include <QFrame>
#include <QToolButton>

void frmStart::ListenAktionenAnlegen()
{
    connect(LV, &Liste::zeileGewaehlt, this, &frmStart::ListenKlick);
    // An assignment changes class memberships, which the tree shows, so the tree is built again.
    connect(LV, &Liste::schuelerZugeordnet, this, [this] { sicher([this] { BaumAufbauen(); }); });
    connect(btnExport, &QToolButton::clicked, this, [this] { sicher([this] { LV->exportieren(); }); });
}

void frmStart::ListeFuellen(const QString& tabelle)
{
    if (tabelle == Tabelle::Schueler)
        btnDelete->hide();
    // An empty table marks that a list is shown; EingabeGeaendert then ignores input as well.
    AktuelleTabelle.clear();
    AktuellerSatz = QStringLiteral("0");
    LV->fuellen(tabelle, SchuelerFilter, KlassenFilter);
}

void frmStart::KlassenListeFuellen()
{
    btnDelete->hide();
    AktuelleTabelle.clear();
    LV->klassenListeFuellen(SchuelerFilter);
}

// The matrix has no stored layout; it is only filled again.
void frmStart::SpaltenAufStandardBreite()
{
    sicher([this] {
        // The layout is reset first, so that the refill does not start from the old one.
        LV->layoutZuruecksetzen();
        const QString liste = LV->name();
        if (liste == Tabelle::KlassenListe)
            KlassenListeFuellen();
        else
            ListeFuellen(liste);
    });
}

ListenInhalt frmStart::TabellarischeAnsicht() const
{
    return LV->tabellarischeAnsicht();
}

// The Schüleranzeige or the Klassenliste of the record the tree's menu was opened for.
void frmStart::SchuelerAnzeigeZeigen(bool klassenListe)
{
    // Switching away would hide the pane with the unsaved input, so the user has to save first.
    if (DatenVeraendert) {
        m_programm.fragen.meldung(QStringLiteral("Bitte zuerst Daten speichern."),
                                  QStringLiteral("Speichern"), Rueckfragen::Symbol::Information);
        return;
    }
    // The list shown so far keeps its layout.
    LV->layoutSichern();
    for (QFrame* pane : Picture1)
        pane->hide();
    btnSave->hide();
    btnDelete->hide();
    // Set before the list is filled, so that a row selected from then on is judged by the new
    // mode.
    m_listenModus = klassenListe ? ListenModus::KlassenListe : ListenModus::SchuelerAnzeige;
    if (klassenListe)
        KlassenListeFuellen();
    else
        ListeFuellen(Tabelle::Schueler);
    btnDruck->show();
    btnExport->show();
    mnuSpaltenAufStandardBreite->setEnabled(true);
    WerkzeugleisteAnordnen();
}

void frmStart::ListenKlick()
{
    // In the other two modes rows are students shown for a class or another record, so a click
    // does not bring Delete back.
    if (m_listenModus == ListenModus::Tabelle) {
        btnDelete->show();
        btnDelete->setEnabled(true);
    }
    WerkzeugleisteAnordnen();
}

// All selected records go in one transaction; a refused one stays after its message.
void frmStart::MarkierteLoeschen()
{
    // Any answer other than Ja, including Abbrechen, leaves everything as it is.
    if (m_programm.fragen.meldung(QStringLiteral("Wollen Sie alle markierten Daten unwiderruflich löschen?"),
                                  QStringLiteral("Alle Löschen?"), Rueckfragen::Symbol::Frage,
                                  Rueckfragen::Knoepfe::JaNeinAbbrechen) != Rueckfragen::Antwort::Ja)
        return;
    const QString tabelle = LV->name();
    const QList<int> zeilen = LV->markierteZeilen();
    QList<int> geloescht;
    {
        Datenbank::Transaktion transaktion(m_programm.db);
        // Goes from the last row to the first and prepends, so the result is in list order again:
        // for rows 2, 5 and 7 with 5 refused it becomes 2, 7.
        for (auto zeile = zeilen.crbegin(); zeile != zeilen.crend(); ++zeile) {
            const QString tag = LV->zeilenTag(*zeile);
            if (tag == QStringLiteral("Neu"))
                continue;
            // DatensatzLoeschen and its delete rule take the record's id from here.
            AktuellerSatz = tag;
            if (DatensatzLoeschen(tabelle))
                geloescht.prepend(*zeile);
        }
        transaktion.commit();
    }
    // Rows leave the list only after the commit, so an exception before it leaves the list
    // unchanged.
    LV->zeilenEntfernen(geloescht);
    BaumAufbauen();
}
