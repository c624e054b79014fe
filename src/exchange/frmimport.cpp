/*
 * Maps the columns of a CSV file, or fixed values, onto the fields of one of four target tables
 * and then runs the import. Choosing a file rebuilds the mapping rows, and so does another table
 * once a file has been read; the save button turns the current widgets back into import rows and
 * hands them to Import together with the freshly read file. The widget lists run parallel to
 * m_zeilen but are shifted by one, because their element 0 is a hidden pattern row.
 */
#include "exchange/frmimport.h"

#include "basis/rueckfragen.h"
#include "dialogs/hilfetaste_gui.h"
#include "dialogs/steuerelementname.h"
#include "dialogs/symbolleiste_gui.h"
#include "dialogs/twips_gui.h"
#include "domain/programm.h"
#include "exchange/austausch_gui.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString Titel = u"Import Daten"_s;
constexpr int FortschrittAb = 500; // lines from which the import shows its progress

// The final message: the counts, and every value not stored as it stood.
QString ImportBericht(const ImportErgebnis& ergebnis)
{
    QString text =
        u"Daten wurden erfolgreich importiert!\n\nNeu: %1, aktualisiert: %2, übersprungene leere Zeilen: %3"_s
            .arg(ergebnis.neu)
            .arg(ergebnis.aktualisiert)
            .arg(ergebnis.leereZeilen);
    if (ergebnis.angepasst.isEmpty())
        return text;
    // The list stops at 25 values and the rest are only counted, which bounds the height of the
    // message: with 30 values, 25 are listed and the last line says that 5 more follow.
    constexpr int HoechstensZeilen = 25;
    text += u"\n\nDiese "_s + QString::number(ergebnis.angepasst.size()) +
            u" Werte wurden geändert oder gekürzt gespeichert:\n"_s +
            ergebnis.angepasst.mid(0, HoechstensZeilen).join(u'\n');
    if (ergebnis.angepasst.size() > HoechstensZeilen)
        text += u"\n… und "_s + QString::number(ergebnis.angepasst.size() - HoechstensZeilen) + u" weitere"_s;
    return text;
}

} // namespace

// The result comes from the flag set by Importieren and not from the return code of exec, so
// closing the window after a successful import still returns true.
bool ImportZeigen(Programm& programm, QWidget* eltern)
{
    frmImport form(programm, eltern);
    form.exec();
    return form.datenGeaendert();
}

frmImport::frmImport(Programm& programm, QWidget* eltern)
    : QDialog(eltern, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_programm(programm)
{
    setObjectName(u"frmImport"_s);
    setWindowTitle(u"Import von Daten"_s);
    setModal(true);
    // Combo1, cmbFremdSystem and m_fremdSystemTitel are null until this call has run, so it must
    // come before the lines below that use them.
    aufbauen();
    SymbolleisteSetzen(this, u"Save;Ende;Suchen"_s);
    new HilfeTaste(this, m_programm.welt, [] { return u"Import"_s; });
    FremdSystemeFuellen(cmbFremdSystem, m_programm);
    m_fremdSystemTitel->setVisible(cmbFremdSystem->count() > 1);
    Combo1->setCurrentIndex(0);
    btnSuchen->setEnabled(true);
}

void frmImport::aufbauen()
{
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(u"Combo1"_s);
    // The order must match ImportTabellen, because Zieltabelle looks the table up by this index
    // and not by the text shown.
    Combo1->addItems({u"Schüler"_s, u"Klassen"_s, u"Betriebe"_s, u"Berufe"_s});
    // The rows belong to the table chosen: another table rebuilds them from the file read.
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] {
        btnSuchen->setVisible(true);
        btnSuchen->setEnabled(true);
        // Before a file has been read there are no columns to offer, so changing the table builds
        // no rows yet.
        if (m_dateiGelesen)
            ImportZeilenAufbauen();
    });

    cmbFremdSystem = FremdSystemAuswahl(this, ZuordnungsListe);
    lblFile = DateiAnzeige(this);

    btnSuchen = new QPushButton(u"&Datei wählen …"_s, this);
    btnSuchen->setObjectName(u"btnSuchen"_s);
    btnSuchen->setToolTip(u"Suchen"_s);
    connect(btnSuchen, &QPushButton::clicked, this, &frmImport::btnSuchen_Click);

    auto* kopf = new QFormLayout;
    kopf->addRow(u"&Zieltabelle:"_s, Combo1);
    kopf->addRow(u"&Quellsystem:"_s, cmbFremdSystem);
    auto* dateiZeile = new QHBoxLayout;
    dateiZeile->addWidget(lblFile, 1);
    dateiZeile->addWidget(btnSuchen);
    kopf->addRow(u"CSV-Datei:"_s, dateiZeile);

    auto* Frame1 = new QGroupBox(u"Zielinformationen"_s, this);
    Frame1->setObjectName(u"Frame1"_s);
    m_raster = ZeilenRaster(Frame1, 2, TwipsGroesse(7800, 4800, this));
    // Element 0 of the row arrays is the hidden pattern.
    ZeileAnlegen(0, ImportZeile{});

    const Knopfleiste knoepfe = KnopfleisteAnlegen(this, u"&Importieren"_s, u"Fenster Schliessen"_s);
    btnSave = knoepfe.speichern;
    btnEnde = knoepfe.ende;
    connect(btnSave, &QPushButton::clicked, this, &frmImport::btnSave_Click);

    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(kopf);
    spalte->addWidget(Frame1, 1);
    spalte->addLayout(knoepfe.zeile);
    // addRow created this label itself, so it has to be fetched from the layout to be shown or
    // hidden later.
    m_fremdSystemTitel = kopf->labelForField(cmbFremdSystem);
}

QString frmImport::Zieltabelle() const
{
    return ImportTabellen().value(Combo1->currentIndex());
}

void frmImport::btnSuchen_Click()
{
    const QString pfad = m_programm.fragen.dateiOeffnen(windowTitle(), u"CSV-Dateien (*.CSV *.csv)"_s,
                                                        m_programm.pfad(u"ImportExport"_s));
    // Reading into a local object first means that a cancelled dialog or an unreadable file leaves
    // the previous file, path and rows as they were.
    CsvDatei datei;
    if (pfad.isEmpty() || !CsvDateiLesen(pfad, datei))
        return;
    lblFile->setText(QDir::toNativeSeparators(pfad));
    m_datei = datei;
    m_dateiGelesen = true;
    ImportZeilenAufbauen();
}

// Deletes from the end down to the hidden row at index 0. The three lists always grow together in
// ZeileAnlegen, so the size of one governs all; deleting a widget also takes it out of the grid.
void frmImport::ZeilenEntfernen()
{
    while (Label1.size() > 1) {
        delete Label1.takeLast();
        delete cmb1.takeLast();
        delete Text1.takeLast();
    }
}

void frmImport::ZeileAnlegen(int i, const ImportZeile& zeile)
{
    auto* label = new QLabel(zeile.titel);
    label->setObjectName(SteuerelementName(u"Label1"_s, i));
    auto* quelle = new QComboBox;
    quelle->setObjectName(SteuerelementName(u"cmb1"_s, i));
    quelle->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* fest = new QLineEdit(zeile.festwert);
    fest->setObjectName(SteuerelementName(u"Text1"_s, i));
    m_raster->addWidget(label, i, 0);
    m_raster->addWidget(quelle, i, 1);
    m_raster->addWidget(fest, i, 2);
    Label1.append(label);
    cmb1.append(quelle);
    Text1.append(fest);
    // The pattern row gets no entries and no connection, and GewaehlteZeilen skips it.
    if (i == 0) {
        label->hide();
        quelle->hide();
        fest->hide();
        return;
    }
    label->show();
    quelle->show();
    quelle->addItem(u"Freie Eingabe"_s);
    quelle->addItems(m_datei.KopfSpalten());
    // Entry 0 is the free input, so column entries are shifted by one. With header positions 0, 2,
    // 5 a row with spalte 2 is found at index 1 and selects entry 2; a position not in the list
    // gives -1 + 1 = 0 and falls back to free input.
    const int index = int(m_datei.KopfPositionen().indexOf(zeile.spalte)) + 1;
    quelle->setCurrentIndex(zeile.spalte < 0 ? 0 : index);
    // The connection below is made after the entry has been set, so the first visibility must be
    // set by hand.
    fest->setVisible(quelle->currentIndex() == 0);
    connect(quelle, &QComboBox::currentIndexChanged, fest,
            [fest](int gewaehlt) { fest->setVisible(gewaehlt == 0); });
}

void frmImport::ImportZeilenAufbauen()
{
    ZeilenEntfernen();
    try {
        // The leading colons pick the free function; without them the name would resolve to this
        // member, which takes no arguments.
        m_zeilen = ::ImportZeilenAufbauen(m_programm.db, Zieltabelle(), m_datei, ZuordnungsListe);
    } catch (const DatenbankFehler& fehler) {
        m_programm.fragen.fehlerMelden(fehler, Titel);
        return;
    }
    for (int i = 0; i < m_zeilen.size(); ++i)
        ZeileAnlegen(i + 1, m_zeilen.at(i));
    btnSave->setEnabled(true);
}

QList<ImportZeile> frmImport::GewaehlteZeilen() const
{
    // Works on a copy, so m_zeilen keeps the proposed mapping whatever the user picks.
    QList<ImportZeile> zeilen = m_zeilen;
    const QList<int> positionen = m_datei.KopfPositionen();
    for (int i = 0; i < zeilen.size(); ++i) {
        const int gewaehlt = cmb1.at(i + 1)->currentIndex();
        // Reverses the shift from ZeileAnlegen: with header positions 0, 2, 5 entry 2 becomes
        // index 1 and so column 2. Free input, or an index outside the list, becomes -1.
        zeilen[i].spalte = gewaehlt > 0 ? positionen.value(gewaehlt - 1, -1) : -1;
        zeilen[i].festwert = Text1.at(i + 1)->text();
    }
    return zeilen;
}

void frmImport::btnSave_Click()
{
    // The file is read again, so that the import takes what it holds now.
    CsvDatei datei;
    if (!CsvDateiLesen(QDir::fromNativeSeparators(lblFile->text()), datei)) {
        m_programm.fragen.meldung(u"Die Datei kann nicht gelesen werden:\n"_s + lblFile->text(), Titel,
                                  Rueckfragen::Symbol::Fehler);
        return;
    }
    Importieren(datei);
}

void frmImport::Importieren(const CsvDatei& datei)
{
    // The null button text leaves out the cancel button, so the import runs until it ends or
    // throws.
    QProgressDialog fortschritt(u"Daten werden importiert …"_s, QString(), 0, int(datei.zeilen.size()), this);
    fortschritt.setObjectName(u"Fortschritt"_s);
    fortschritt.setWindowTitle(Titel);
    fortschritt.setWindowModality(Qt::WindowModal);
    // From 500 lines on the window may appear at once; below that, a delay of 1000000
    // milliseconds, over 16 minutes, in practice keeps it from flashing up for small files.
    fortschritt.setMinimumDuration(datei.zeilen.size() >= FortschrittAb ? 0 : 1000000);
    Import import(m_programm, Zieltabelle(), GewaehlteZeilen());
    ImportErgebnis ergebnis;
    try {
        // setValue on a modal progress dialog also processes events, which costs time, so only
        // each 50th step updates it.
        ergebnis = import.ausfuehren(datei, [&fortschritt](int erledigt, int) {
            if (erledigt % 50 == 0)
                fortschritt.setValue(erledigt);
        });
    } catch (const DatenbankFehler& fehler) {
        fortschritt.reset();
        m_programm.log.UndoMenueAktualisieren();
        m_programm.fragen.meldung(u"Der Import wurde abgebrochen; die Daten sind unverändert.\n"_s +
                                      fehler.meldung(),
                                  Titel, Rueckfragen::Symbol::Fehler);
        return;
    }
    fortschritt.reset();
    // Reached only when ausfuehren has returned without an exception. The flag is not cleared
    // again, so a later failed attempt does not hide an earlier success from the caller.
    m_geaendert = true;
    m_programm.fragen.meldung(ImportBericht(ergebnis), Titel, Rueckfragen::Symbol::Information);
}
