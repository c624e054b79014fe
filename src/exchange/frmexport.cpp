/*
 * Runs the export dialog: the user picks a source, then a target file, then the fields and their
 * column titles, and the result is written as CSV. Each step prepares the next: ExportQuelleBilden
 * sets the query and enables the file button, btnSuchen_Click fills the rows from that query, and
 * this enables saving. Check1 and Text1 run in parallel with a hidden pattern at index 0, so entry
 * i of m_zeilen belongs to the controls at i + 1. The CSV format is remembered separately for each
 * target system.
 */
#include "exchange/frmexport.h"

#include "basis/ganzedatei.h"
#include "basis/rueckfragen.h"
#include "dialogs/frmschuelerauswahl.h"
#include "dialogs/hilfetaste_gui.h"
#include "dialogs/steuerelementname.h"
#include "dialogs/symbolleiste_gui.h"
#include "dialogs/twips_gui.h"
#include "domain/programm.h"
#include "exchange/austausch_gui.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString Titel = u"Export OK"_s;

} // namespace

void ExportZeigen(Programm& programm, QWidget* eltern)
{
    frmExport form(programm, eltern);
    // Builds the query for the preselected source before the dialog appears; without this call the
    // file button would stay disabled until the user chose a source.
    form.ExportQuelleBilden();
    form.exec();
}

frmExport::frmExport(Programm& programm, QWidget* eltern)
    : QDialog(eltern, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_programm(programm)
{
    setObjectName(u"frmExport"_s);
    setWindowTitle(u"Export von Daten"_s);
    setModal(true);
    // Creates the controls, so it has to run before anything below that fills or reads them.
    aufbauen();
    SymbolleisteSetzen(this, u"Save;Ende;Suchen"_s);
    new HilfeTaste(this, m_programm.welt, [] { return u"Export"_s; });
    FremdSystemeFuellen(cmbFremdSystem, m_programm);
    // Decided by the count, not by isVisible(), which is still false for the list as long as the
    // dialog itself is not shown.
    m_fremdSystemTitel->setVisible(cmbFremdSystem->count() > 1);
    FormatLaden();
    // Connected only after the list is filled, so filling it does not load the format; the direct
    // call above does that once.
    connect(cmbFremdSystem, &QComboBox::currentIndexChanged, this, &frmExport::FormatLaden);
}

namespace {

// The settings key of the format chosen last for a target system.
QString FormatSchluessel(const QString& zielsystem)
{
    // The key contains the target's displayed name, so a mapping file shown as "Schule" uses
    // "ExportFormat_Schule".
    return u"ExportFormat_"_s + zielsystem;
}

} // namespace

void frmExport::FormatLaden()
{
    const int index =
        cmbFormat->findText(m_programm.IniLesen(FormatSchluessel(cmbFremdSystem->currentText())));
    // findText gives -1 when nothing is stored or the name is unknown; the first format is then
    // chosen.
    cmbFormat->setCurrentIndex(std::max(index, 0));
}

void frmExport::aufbauen()
{
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(u"Combo1"_s);
    // Entries are added in the order of ExportQuellen(), since ExportQuelleBilden looks the source
    // up by the list's index.
    for (const ExportQuelle& quelle : ExportQuellen())
        Combo1->addItem(quelle.text);
    // activated comes only from the user and also when the same entry is picked again, so the
    // student selection can be repeated without changing the source.
    connect(Combo1, &QComboBox::activated, this, &frmExport::ExportQuelleBilden);

    cmbFremdSystem = FremdSystemAuswahl(this, ZuordnungsListe);
    lblFile = DateiAnzeige(this);

    cmbFormat = new QComboBox(this);
    cmbFormat->setObjectName(u"cmbFormat"_s);
    cmbFormat->addItem(u"Pultino"_s, int(CsvFormat::Pultino));
    cmbFormat->addItem(u"Tabellenkalkulation"_s, int(CsvFormat::Tabellenkalkulation));
    cmbFormat->setToolTip(u"Pultino: nach jedem Wert \"; \" wie bisher; Tabellenkalkulation: nur \";\" "
                          u"zwischen den Werten"_s);

    btnSuchen = new QPushButton(u"&Zieldatei …"_s, this);
    btnSuchen->setObjectName(u"btnSuchen"_s);
    btnSuchen->setToolTip(u"Suchen"_s);
    btnSuchen->setEnabled(false);
    connect(btnSuchen, &QPushButton::clicked, this, &frmExport::btnSuchen_Click);

    auto* kopf = new QFormLayout;
    kopf->addRow(u"&Quelle:"_s, Combo1);
    kopf->addRow(u"&Zielsystem:"_s, cmbFremdSystem);
    m_fremdSystemTitel = kopf->labelForField(cmbFremdSystem);
    auto* dateiZeile = new QHBoxLayout;
    dateiZeile->addWidget(lblFile, 1);
    dateiZeile->addWidget(btnSuchen);
    kopf->addRow(u"CSV-Datei:"_s, dateiZeile);
    kopf->addRow(u"&Format:"_s, cmbFormat);

    auto* Frame1 = new QGroupBox(u"Zielinformationen"_s, this);
    Frame1->setObjectName(u"Frame1"_s);
    m_raster = ZeilenRaster(Frame1, 1, TwipsGroesse(6600, 4800, this));
    // Row 0 keeps its place for the life of the dialog, which is why the fields start at index 1.
    ZeileAnlegen(0, ExportZeile{}); // the hidden pattern

    const Knopfleiste knoepfe = KnopfleisteAnlegen(this, u"&Exportieren"_s, u"Fenster Schliessen"_s);
    btnSave = knoepfe.speichern;
    btnEnde = knoepfe.ende;
    connect(btnSave, &QPushButton::clicked, this, &frmExport::btnSave_Click);

    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(kopf);
    spalte->addWidget(Frame1, 1);
    spalte->addLayout(knoepfe.zeile);
}

void frmExport::ExportQuelleBilden()
{
    // value() gives an empty source instead of failing when nothing is selected. Only the student
    // table asks for a selection; the others pass an empty list.
    const QString tabelle = ExportQuellen().value(Combo1->currentIndex()).tabelle;
    const QList<int> auswahl = tabelle == u"Schüler"_s ? SchuelerAuswahl(m_programm, this) : QList<int>{};
    // The leading :: calls the free function; without it the name would mean this method.
    m_abfrage = ::ExportQuelleBilden(tabelle, auswahl);
    btnSuchen->setEnabled(true);
    // The rows on screen still belong to the previous query, so saving waits until a file is
    // chosen and the rows are rebuilt.
    btnSave->setEnabled(false);
}

void frmExport::btnSuchen_Click()
{
    const QString vorgabe = m_programm.pfad(u"ImportExport/"_s + Combo1->currentText() + u".csv"_s);
    const QString pfad =
        m_programm.fragen.dateiSpeichern(windowTitle(), u"CSV-Dateien (*.CSV *.csv)"_s, vorgabe);
    // Cancelling keeps the file and the rows chosen before.
    if (pfad.isEmpty())
        return;
    lblFile->setText(QDir::toNativeSeparators(pfad));
    ExportZeilenAufbauen();
}

void frmExport::ZeilenEntfernen()
{
    // Stops at one entry so that the hidden pattern stays. Both lists shrink together, and
    // deleting a widget also takes it out of the grid.
    while (Check1.size() > 1) {
        delete Check1.takeLast();
        delete Text1.takeLast();
    }
}

void frmExport::ZeileAnlegen(int i, const ExportZeile& zeile)
{
    auto* feld = new QCheckBox(zeile.titel);
    feld->setObjectName(SteuerelementName(u"Check1"_s, i));
    feld->setProperty("Tag", zeile.feldName);
    feld->setChecked(zeile.angehakt);
    auto* spaltenTitel = new QLineEdit(zeile.spaltenTitel);
    spaltenTitel->setObjectName(SteuerelementName(u"Text1"_s, i));
    // Adding the controls to the grid gives them their parent; setVisible(true) before that would
    // open them as windows of their own.
    m_raster->addWidget(feld, i, 0);
    m_raster->addWidget(spaltenTitel, i, 1);
    // The title field is shown only for a ticked field. The first state is set here because the
    // toggled connection is made afterwards and reports only later changes.
    spaltenTitel->setVisible(i > 0 && zeile.angehakt);
    feld->setVisible(i > 0);
    connect(feld, &QCheckBox::toggled, spaltenTitel, &QWidget::setVisible);
    Check1.append(feld);
    Text1.append(spaltenTitel);
}

void frmExport::ExportZeilenAufbauen()
{
    // Old rows go first, so that the new ones can take the same indexes and grid positions.
    ZeilenEntfernen();
    try {
        m_zeilen = ::ExportZeilenAufbauen(m_programm.db, m_abfrage, ZuordnungsListe);
    } catch (const DatenbankFehler&) {
        return; // a source that cannot be read ends the choice silently
    }
    for (int i = 0; i < m_zeilen.size(); ++i)
        ZeileAnlegen(i + 1, m_zeilen.at(i));
    btnSave->setEnabled(true);
}

QList<ExportZeile> frmExport::GewaehlteZeilen() const
{
    // Works on a copy: m_zeilen keeps the rows as they were read, while ticks and titles come from
    // the controls, field 0 from Check1.at(1).
    QList<ExportZeile> zeilen = m_zeilen;
    for (int i = 0; i < zeilen.size(); ++i) {
        zeilen[i].angehakt = Check1.at(i + 1)->isChecked();
        zeilen[i].spaltenTitel = Text1.at(i + 1)->text();
    }
    return zeilen;
}

void frmExport::btnSave_Click()
{
    // The whole export is collected in memory first, so a database error halfway through leaves
    // the target file untouched.
    QBuffer inhalt;
    inhalt.open(QIODevice::WriteOnly);
    int anzahl = 0;
    try {
        anzahl = ExportSchreiben(m_programm.db, m_abfrage, GewaehlteZeilen(), inhalt,
                                 CsvFormat(cmbFormat->currentData().toInt()));
    } catch (const DatenbankFehler& fehler) {
        m_programm.fragen.fehlerMelden(fehler, windowTitle());
        return;
    }
    // The label shows native separators, which are turned back into Qt's form for writing.
    if (DateiGanzSchreiben(QDir::fromNativeSeparators(lblFile->text()), inhalt.data())) {
        // The format is stored only after the file was written, under the same key that
        // FormatLaden reads.
        m_programm.IniSchreiben(FormatSchluessel(cmbFremdSystem->currentText()), cmbFormat->currentText());
        m_programm.fragen.meldung(u"Es wurden "_s + QString::number(anzahl) + u" Zeilen exportiert"_s, Titel,
                                  Rueckfragen::Symbol::Information);
        return;
    }
    m_programm.fragen.meldung(u"Die Datei konnte nicht geschrieben werden: "_s + lblFile->text(),
                              windowTitle(), Rueckfragen::Symbol::Fehler);
}
