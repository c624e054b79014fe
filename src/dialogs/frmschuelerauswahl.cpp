/*
 * Asks which students are meant by offering three lists: class, business and occupation. Each list
 * starts with an entry for "all" with ID 0, followed by the records of the table named in its
 * label. When the dialog finishes, done writes the three chosen IDs to
 * programm.werte.SchuelerAuswahlIDs, where SchuelerAuswahl picks them up.
 */
#include "dialogs/frmschuelerauswahl.h"

#include "basis/aussenwelt.h"
#include "basis/rueckfragen.h"
#include "dialogs/combofuellen_gui.h"
#include "dialogs/hilfetaste_gui.h"
#include "dialogs/steuerelementname.h"
#include "dialogs/symbolleiste_gui.h"
#include "dialogs/twips_gui.h"
#include "domain/programm.h"
#include "store/tabellen.h"
#include "store/tabellenabfragen.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Gives three IDs in the order class, business, occupation; 0 stands for all, so an untouched
// dialog gives 0, 0, 0.
QList<int> SchuelerAuswahl(Programm& programm, QWidget* eltern)
{
    frmSchuelerAuswahl form(programm, eltern);
    form.exec();
    return programm.werte.SchuelerAuswahlIDs;
}

frmSchuelerAuswahl::frmSchuelerAuswahl(Programm& programm, QWidget* eltern)
    : QDialog(eltern, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_programm(programm)
{
    setObjectName(u"frmSchülerAuswahl"_s);
    setWindowTitle(u"Welche Schüler?"_s);
    setModal(true);
    aufbauen();
    SymbolleisteSetzen(this, u"Save"_s);
    new HilfeTaste(this, m_programm.welt, [this] { return windowTitle(); });
    const QStringList alle = {u" Alle Klassen"_s, u" Alle Betriebe"_s, u" Alle Berufe"_s};
    for (int i = 0; i < 3; ++i)
        ListeFuellen(i, alle.at(i));
}

void frmSchuelerAuswahl::aufbauen()
{
    // The captions are also the tables the lists are filled from.
    const QStringList staemme = {Tabelle::Klasse, Tabelle::Betrieb, Tabelle::Beruf};
    auto* raster = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        // The text is used again as the table name by ListeFuellen and GewaehlteID. A changed
        // caption, even an added "&", would make them ask for another table.
        Label1[i] = new QLabel(staemme.at(i), this);
        Label1[i]->setObjectName(SteuerelementName(u"Label1"_s, i));
        Combo1[i] = new QComboBox(this);
        Combo1[i]->setObjectName(SteuerelementName(u"Combo1"_s, i));
        Combo1[i]->setMinimumWidth(TwipsZuPixel(3600, this));
        // Keeps long names from widening the dialog.
        Combo1[i]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        Label1[i]->setBuddy(Combo1[i]);
        raster->addWidget(Label1[i], i, 0);
        raster->addWidget(Combo1[i], i, 1);
    }
    raster->setColumnStretch(1, 1);

    btnSave = new QPushButton(u"&OK"_s, this);
    btnSave->setObjectName(u"btnSave"_s);
    btnSave->setToolTip(u"Speichern"_s);
    btnSave->setDefault(true);
    // The click leads straight to accept; the button box only places the button, and its own
    // signals are not connected.
    connect(btnSave, &QPushButton::clicked, this, &QDialog::accept);
    auto* knoepfe = new QDialogButtonBox(this);
    knoepfe->addButton(btnSave, QDialogButtonBox::AcceptRole);

    auto* spalte = new QVBoxLayout(this);
    spalte->setSizeConstraint(QLayout::SetFixedSize);
    spalte->addLayout(raster);
    spalte->addWidget(knoepfe);
}

void frmSchuelerAuswahl::ListeFuellen(int index, const QString& alle)
{
    QComboBox* liste = Combo1[index];
    try {
        ComboFuellen(m_programm.db, Label1[index]->text(), liste, -1);
    } catch (const DatenbankFehler& fehler) {
        m_programm.fragen.fehlerMelden(fehler, windowTitle());
    }
    // Added after filling and outside the try, so the list has a valid choice even when the table
    // could not be read.
    liste->insertItem(0, alle, 0);
    liste->setCurrentIndex(0);
}

// The entry remembers its record's ID, so two records of the same name stay apart; a
// record deleted meanwhile counts as "all".
int frmSchuelerAuswahl::GewaehlteID(int index)
{
    const QComboBox* liste = Combo1[index];
    // Position 0 is "all" and -1 an empty list; neither needs a database lookup.
    if (liste->currentIndex() <= 0)
        return 0;
    const int id = liste->currentData().toInt();
    try {
        return DatensatzVorhanden(m_programm.db, Label1[index]->text(), id) ? id : 0;
    } catch (const DatenbankFehler& fehler) {
        m_programm.fragen.fehlerMelden(fehler, windowTitle());
        // A failed check widens the choice to "all" after the message.
        return 0;
    }
}

// Qt calls this for accept and reject alike, so the choice is stored however the dialog is closed.
// With class 7 chosen and the rest untouched, the list is 7, 0, 0. It is written before
// QDialog::done ends exec.
void frmSchuelerAuswahl::done(int ergebnis)
{
    QList<int> ids;
    for (int i = 0; i < 3; ++i)
        ids.append(GewaehlteID(i));
    m_programm.werte.SchuelerAuswahlIDs = ids;
    QDialog::done(ergebnis);
}
