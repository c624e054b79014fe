/*
 * Handles actions on several selected list rows: assigning students to a class, deleting records
 * and exporting. A menu entry stores its kind in MehrfachAktion, which MarkierteSchuelerZuordnen
 * uses for the question and SchuelerZuordnen for each student. Changes to the database run in one
 * transaction, after which the tree is rebuilt. SchuelerAnzeigeModus and KlassenListeModus tell
 * which list is shown and so whether a click offers Delete.
 */
#include "basis/rueckfragen.h"
#include "dialogs/frmsuchauswahl.h"
#include "domain/klassenmitgliedschaft.h"
#include "domain/programm.h"
#include "domain/schueler.h"
#include "mainwindow/frmlistvieweinstellungen.h"
#include "mainwindow/frmstart.h"
#include "store/protokoll.h"
#include "store/sql.h"
#include "store/tabellen.h"

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QToolButton>
#include <QTreeView>

void frmStart::ListenAktionenAnlegen()
{
    // Builds the handler for one menu entry. The kind is captured by value, because the parameter
    // is gone by the time the entry is chosen, and is stored before the shared routine starts.
    const auto aktion = [this](Mehrfach art) {
        return [this, art] {
            MehrfachAktion = art;
            sicher([this] { MarkierteSchuelerZuordnen(); });
        };
    };
    mnuAuswahlNeueKlasse =
        eintrag(mnuListViewAusWahl, QStringLiteral("mnuAuswahlNeueKlasse"),
                QStringLiteral("Auswahl in &neue Klasse übernehmen"), aktion(Mehrfach::InNeueKlasse));
    mnuAuswahlKursus = eintrag(mnuListViewAusWahl, QStringLiteral("mnuAuswahlKursus"),
                               QStringLiteral("Auswahl in &Kursus übernehmen"), aktion(Mehrfach::InKurs));
    mnuAuswahlAusKlasseEntfernen =
        eintrag(mnuListViewAusWahl, QStringLiteral("mnuAuswahlAusKlasseEntfernen"),
                QStringLiteral("Auswahl aus Klasse &entfernen"), aktion(Mehrfach::AusKlasse));
    connect(btnExport, &QToolButton::clicked, this, [this] { sicher([this] { ExportKlick(); }); });
}

// The Schüleranzeige or the Klassenliste of the record the tree's menu was opened for.
void frmStart::SchuelerAnzeigeZeigen(bool klassenListe)
{
    // The panes are hidden below, so unsaved input has to be saved before the list may replace it.
    if (DatenVeraendert) {
        m_programm.fragen.meldung(QStringLiteral("Bitte zuerst Daten speichern."),
                                  QStringLiteral("Speichern"), Rueckfragen::Symbol::Information);
        return;
    }
    // The list shown so far keeps its layout.
    SpaltenLayoutSichern();
    for (QFrame* pane : Picture1)
        pane->hide();
    btnSave->hide();
    btnDelete->hide();
    // The two flags exclude each other: after this exactly one of them is true. With both false,
    // ListenKlick offers Delete.
    SchuelerAnzeigeModus = !klassenListe;
    KlassenListeModus = klassenListe;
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
    if (!SchuelerAnzeigeModus && !KlassenListeModus) {
        btnDelete->show();
        btnDelete->setEnabled(true);
    }
    // Delete may just have become visible, so the buttons have to be lined up again.
    WerkzeugleisteAnordnen();
}

void frmStart::ListenRechtsKlick(const QPoint& stelle)
{
    // The menu's actions work on students, so it opens just for the two lists that show them. The
    // click position is relative to the viewport and has to be converted to screen coordinates.
    if (ListenName == Tabelle::Schueler || ListenName == Tabelle::KlassenListe)
        mnuListViewAusWahl->popup(LV->viewport()->mapToGlobal(stelle));
}

void frmStart::MarkierteSchuelerZuordnen()
{
    Programmwerte& werte = m_programm.werte;
    // Cleared before the dialog opens, so that closing it without a choice leaves 0 and not the
    // class picked last time.
    werte.GewaehlteKlassenID = 0;
    SuchAuswahl(m_programm, Tabelle::Klasse, this);
    const int klasse = werte.GewaehlteKlassenID;
    if (klasse == 0)
        return;
    const QString name = m_programm.db.BezeichnungLesen(Tabelle::Klasse, klasse);
    QString frage = QStringLiteral(
        "Diese Aktion kann nicht rückgängig gemacht werden! Wollen Sie die markierten Schüler ");
    // The question names the action and the class. It must tell the same three kinds apart as
    // SchuelerZuordnen, with removal as the remaining case.
    if (MehrfachAktion == Mehrfach::InNeueKlasse)
        frage += QStringLiteral("in die neue Klasse ") + name + QStringLiteral(" übernehmen?");
    else if (MehrfachAktion == Mehrfach::InKurs)
        frage += QStringLiteral("in den Kursus / die Klasse ") + name + QStringLiteral(" aufnehmen?");
    else
        frage += QStringLiteral("aus der Klasse ") + name + QStringLiteral(" entfernen?");
    if (m_programm.fragen.meldung(frage, QStringLiteral("Markierte Schüler"), Rueckfragen::Symbol::Frage,
                                  Rueckfragen::Knoepfe::JaNeinAbbrechen) != Rueckfragen::Antwort::Ja)
        return;
    // These changes are not logged; the marker keeps undo from reaching back over them.
    m_programm.log.LogMarke();
    // Opened after the confirmation, so no transaction stays open while a dialog waits. An
    // exception for one student leaves before the commit for all of them.
    Datenbank::Transaktion transaktion(m_programm.db);
    const QList<int> zeilen = MarkierteZeilen();
    for (auto zeile = zeilen.crbegin(); zeile != zeilen.crend(); ++zeile) {
        const QString tag = ZeilenTag(*zeile);
        // The row tagged "Neu" stands for no student and has no id.
        if (tag != QStringLiteral("Neu"))
            SchuelerZuordnen(klasse, int(FuehrendeZahl(tag)));
    }
    transaktion.commit();
    BaumAufbauen();
}

// A member is only ever removed; a non-member is added, with a new class also as its own class.
void frmStart::SchuelerZuordnen(int klasse, int schueler)
{
    Datenbank& db = m_programm.db;
    // For an existing member the two adding actions do nothing, so no second link arises.
    // InNeueKlasse then does not touch the student's own class either.
    if (Klassenmitgliedschaft::besteht(db, klasse, schueler)) {
        if (MehrfachAktion == Mehrfach::AusKlasse)
            Klassenmitgliedschaft::entfernen(db, klasse, schueler);
        return;
    }
    // Removing a student who is not in the class is no error; mixed selections are allowed.
    if (MehrfachAktion == Mehrfach::AusKlasse)
        return;
    Klassenmitgliedschaft::eintragen(db, klasse, schueler);
    // Example: a student whose own class is 4 is added to class 9. InKurs adds the link and leaves
    // 4 as the own class; InNeueKlasse also sets the own class to 9.
    if (MehrfachAktion == Mehrfach::InNeueKlasse)
        SchuelerKlasseSetzen(db, schueler, klasse);
}

// All selected records go in one transaction; a refused one stays after its message.
void frmStart::MarkierteLoeschen()
{
    if (m_programm.fragen.meldung(QStringLiteral("Wollen Sie alle markierten Daten unwiderruflich löschen?"),
                                  QStringLiteral("Alle Löschen?"), Rueckfragen::Symbol::Frage,
                                  Rueckfragen::Knoepfe::JaNeinAbbrechen) != Rueckfragen::Antwort::Ja)
        return;
    // Read once before the loop, so all rows are deleted from the same table.
    const QString tabelle = ListenName;
    const QList<int> zeilen = MarkierteZeilen();
    QList<int> geloescht;
    {
        Datenbank::Transaktion transaktion(m_programm.db);
        // Visiting the rows backwards and prepending keeps the list of deleted rows in its
        // original order: rows 1, 3 and 4 with 3 refused give 1, 4.
        for (auto zeile = zeilen.crbegin(); zeile != zeilen.crend(); ++zeile) {
            const QString tag = ZeilenTag(*zeile);
            if (tag == QStringLiteral("Neu"))
                continue;
            // The delete rule and DatensatzLoeschen read the id from this member, so it has to be
            // set for each row.
            AktuellerSatz = tag;
            if (DatensatzLoeschen(tabelle))
                geloescht.prepend(*zeile);
        }
        transaktion.commit();
    }
    // Refused rows are not in geloescht and therefore stay visible. This waits for the commit, so
    // the list does not run ahead of the database.
    ZeilenEntfernen(geloescht);
    BaumAufbauen();
}

void frmStart::ExportKlick()
{
    // Set before the dialog is created, so the value is in place for it: two selected rows give
    // true, one or none gives false.
    m_programm.werte.MehrereMarkiert = MarkierteZeilen().size() > 1;
    frmListViewEinstellungen einstellungen(m_programm, this);
    einstellungen.ShowMe(LV);
}
