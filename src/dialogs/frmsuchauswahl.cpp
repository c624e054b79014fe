/*
 * Shows the records of one table in a modal list and turns the chosen one into a condition text.
 * Input and result both travel through programm.werte: SuchAuswahl sets SuchTabelle before the
 * dialog is built, the constructor reads it, empties SuchErgebnis and fills the list, and
 * auswaehlen writes the result. SuchAuswahl can therefore ignore what exec gives, since closing
 * the window leaves SuchErgebnis empty.
 */
#include "dialogs/frmsuchauswahl.h"

#include "basis/aussenwelt.h"
#include "basis/rueckfragen.h"
#include "dialogs/hilfetaste_gui.h"
#include "dialogs/symbolleiste_gui.h"
#include "dialogs/twips_gui.h"
#include "domain/programm.h"
#include "domain/suchergebnis.h"
#include "store/tabellen.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QString SuchAuswahl(Programm& programm, const QString& tabelle, QWidget* eltern)
{
    programm.werte.SuchTabelle = tabelle;
    frmSuchAuswahl form(programm, eltern);
    form.exec();
    return programm.werte.SuchErgebnis;
}

// In "WHERE KlassenID = 7" the last blank is at 17, so the text from 18 on, "7", gives 7. Without
// a blank lastIndexOf gives -1 and the whole text is converted.
int SuchErgebnisID(const QString& suchErgebnis)
{
    return suchErgebnis.mid(suchErgebnis.lastIndexOf(u' ') + 1).toInt();
}

frmSuchAuswahl::frmSuchAuswahl(Programm& programm, QWidget* eltern)
    : QDialog(eltern, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_programm(programm),
      Tag(u"Suchauswahl "_s + programm.werte.SuchTabelle)
{
    setObjectName(u"frmSuchAuswahl"_s);
    setWindowTitle(u"Suchauswahl"_s);
    setModal(true);
    aufbauen();
    // Finds the button by its object name, so aufbauen must have run.
    SymbolleisteSetzen(this, u"Save"_s);
    new HilfeTaste(this, m_programm.welt, [this] { return Tag; });
    m_programm.werte.SuchErgebnis.clear();
    SuchListeFuellen();
}

void frmSuchAuswahl::aufbauen()
{
    List1 = new QListWidget(this);
    List1->setObjectName(u"List1"_s);
    List1->setMinimumSize(TwipsGroesse(3600, 4200, this));
    // Only a chosen entry, not the focus mark a fresh list gets, may be taken.
    connect(List1, &QListWidget::itemSelectionChanged, this,
            [this] { btnSave->setEnabled(!List1->selectedItems().isEmpty()); });
    connect(List1, &QListWidget::itemDoubleClicked, this, &frmSuchAuswahl::auswaehlen);

    btnSave = new QPushButton(u"Ü&bernehmen"_s, this);
    btnSave->setObjectName(u"btnSave"_s);
    btnSave->setToolTip(u"Speichern"_s);
    btnSave->setEnabled(false);
    btnSave->setDefault(true);
    connect(btnSave, &QPushButton::clicked, this, &frmSuchAuswahl::auswaehlen);
    auto* knoepfe = new QDialogButtonBox(this);
    knoepfe->addButton(btnSave, QDialogButtonBox::AcceptRole);

    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(List1);
    spalte->addWidget(knoepfe);
}

void frmSuchAuswahl::SuchListeFuellen()
{
    const QString tabelle = m_programm.werte.SuchTabelle;
    if (!SuchTabelleBekannt(tabelle))
        return;
    try {
        for (const AuswahlEintrag& eintrag : m_programm.db.AuswahlListe(tabelle)) {
            // Row n of List1 belongs to entry n of m_eintraege. auswaehlen relies on this, so the
            // list must not be sorted or filtered on its own.
            m_eintraege.append({eintrag.ID, eintrag.Text});
            List1->addItem(eintrag.Text);
        }
    } catch (const DatenbankFehler& fehler) {
        m_programm.fragen.fehlerMelden(fehler, windowTitle());
    }
}

void frmSuchAuswahl::auswaehlen()
{
    // A double click gets here without btnSave, so the selection is tested again.
    const QList<QListWidgetItem*> gewaehlt = List1->selectedItems();
    if (gewaehlt.isEmpty())
        return;
    const int zeile = List1->row(gewaehlt.first());
    if (zeile < 0 || zeile >= m_eintraege.size())
        return;
    const QString tabelle = m_programm.werte.SuchTabelle;
    const int id = m_eintraege.at(zeile).first;
    // The result has to stand before accept, which ends exec in SuchAuswahl.
    m_programm.werte.SuchErgebnis = SuchErgebnisBilden(tabelle, id);
    if (tabelle == Tabelle::Klasse)
        m_programm.werte.GewaehlteKlassenID = id;
    accept();
}
