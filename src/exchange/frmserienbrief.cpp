/*
 * Creates form letters for a group of students from a template. Loading a template turns its
 * placeholders into rows, each row takes a value, and SerienbriefeErstellen passes rows, markers
 * and the student condition in m_filter to SerienbriefeSchreiben. SpeichernPruefen ties the save
 * button to the rows and runs after each change to them. One field menu serves all rows, so
 * m_feldZeile carries the clicked row from the label to the menu's action. Element 0 of Label1 and
 * Text1 is a hidden pattern row.
 */
#include "exchange/frmserienbrief.h"

#include "basis/rueckfragen.h"
#include "dialogs/frmsuchauswahl.h"
#include "dialogs/hilfetaste_gui.h"
#include "dialogs/steuerelementname.h"
#include "dialogs/symbolleiste_gui.h"
#include "dialogs/twips_gui.h"
#include "domain/brief.h"
#include "domain/programm.h"
#include "exchange/austausch_gui.h"
#include "store/tabellen.h"

#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString Titel = u"Serienbriefe"_s;
const QString AlleSchueler = u"Alle Schüler"_s;

} // namespace

void SerienBriefZeigen(Programm& programm, QWidget* eltern)
{
    frmSerienBrief form(programm, eltern);
    form.exec();
}

frmSerienBrief::frmSerienBrief(Programm& programm, QWidget* eltern)
    : QDialog(eltern, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_programm(programm)
{
    setObjectName(u"frmSerienBrief"_s);
    setWindowTitle(Titel);
    setModal(true);
    // The context menu handlers connected in here read SchuelerMenu and FeldNamen only when
    // clicked, so the menus may be created afterwards. FeldMenueAufbauen, however, needs the menu
    // that MenuesAufbauen creates.
    aufbauen();
    MenuesAufbauen();
    SymbolleisteSetzen(this, u"Save;Ende;Suchen"_s);
    new HilfeTaste(this, m_programm.welt, [] { return u"Serienbriefe"_s; });
    // A database error must not leave the constructor: the dialog then opens with an empty field
    // menu, and values can still be typed by hand.
    try {
        FeldMenueAufbauen();
    } catch (const DatenbankFehler& fehler) {
        m_programm.fragen.fehlerMelden(fehler, Titel);
    }
}

QWidget* frmSerienBrief::MarkierungenAufbauen()
{
    auto* markierungen = new QWidget(this);
    auto* raster = new QGridLayout(markierungen);
    raster->setContentsMargins(0, 0, 0, 0);
    const QStringList titel = {u"Startmarkierung"_s, u"Endemarkierung"_s};
    // With these defaults the placeholder Name is written as ##Name# in the template.
    const QStringList vorgaben = {u"##"_s, u"#"_s};
    for (int i = 0; i < 2; ++i) {
        auto* box = new QLineEdit(vorgaben.at(i), markierungen);
        box->setObjectName(SteuerelementName(u"txtFlag"_s, i));
        box->setMaximumWidth(TwipsZuPixel(1500, this));
        auto* label = new QLabel(titel.at(i), markierungen);
        label->setBuddy(box);
        raster->addWidget(label, 0, i);
        raster->addWidget(box, 1, i);
        txtFlag.append(box);
    }

    lblTitel = new QLabel(AlleSchueler, markierungen);
    lblTitel->setObjectName(u"lblTitel"_s);
    lblTitel->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblTitel->setAlignment(Qt::AlignCenter);
    lblTitel->setMinimumWidth(TwipsZuPixel(3000, this));
    lblTitel->setToolTip(u"Ändern mit rechter Maustaste"_s);
    lblTitel->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives the point in the label's own coordinates, while popup expects screen
    // coordinates.
    connect(lblTitel, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& punkt) { SchuelerMenu->popup(lblTitel->mapToGlobal(punkt)); });
    raster->addWidget(new QLabel(u"Empfänger"_s, markierungen), 0, 2);
    raster->addWidget(lblTitel, 1, 2);
    raster->setColumnStretch(2, 1);
    return markierungen;
}

void frmSerienBrief::aufbauen()
{
    txtFile = new QLineEdit(this);
    txtFile->setObjectName(u"txtFile"_s);
    txtFile->setReadOnly(true);
    txtFile->setMinimumWidth(TwipsZuPixel(5400, this));
    txtFile->setPlaceholderText(u"Serienbriefvorlage wählen"_s);
    btnSuchen = new QPushButton(u"&Vorlage …"_s, this);
    btnSuchen->setObjectName(u"btnSuchen"_s);
    btnSuchen->setToolTip(u"Serienbriefvorlage auswählen"_s);
    btnSuchen->setDefault(true);
    connect(btnSuchen, &QPushButton::clicked, this, &frmSerienBrief::btnSuchen_Click);
    auto* dateiZeile = new QHBoxLayout;
    dateiZeile->addWidget(txtFile, 1);
    dateiZeile->addWidget(btnSuchen);

    auto* Frame1 = new QGroupBox(u"Platzhalter"_s, this);
    m_raster = ZeilenRaster(Frame1, 1, TwipsGroesse(6600, 3600, this));
    ZeileAnlegen(0, {}); // the hidden pattern row

    const Knopfleiste knoepfe = KnopfleisteAnlegen(this, u"&Erstellen"_s, u"Fenster schliessen"_s);
    btnSave = knoepfe.speichern;
    btnEnde = knoepfe.ende;
    // Push buttons in a dialog are auto-default and would take over the Enter key when focused.
    // Switching this off for both leaves Enter with btnSuchen.
    btnSave->setAutoDefault(false);
    btnEnde->setAutoDefault(false);
    connect(btnSave, &QPushButton::clicked, this, &frmSerienBrief::SerienbriefeErstellen);

    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(new QLabel(u"Vorlage:"_s, this));
    spalte->addLayout(dateiZeile);
    spalte->addWidget(MarkierungenAufbauen());
    spalte->addWidget(Frame1, 1);
    spalte->addLayout(knoepfe.zeile);
}

void frmSerienBrief::MenuesAufbauen()
{
    SchuelerMenu = new QMenu(this);
    SchuelerMenu->setObjectName(u"SchülerMenu"_s);
    const QStringList eintraege = {u"&Alle Schüler"_s, u"Schüler einer &Klasse"_s,
                                   u"Schüler eines &Betriebs"_s, u"Schüler mit einem bestimmten Beruf"_s,
                                   u"&Einzelner Schüler"_s};
    for (int i = 0; i < eintraege.size(); ++i) {
        QAction* eintrag = SchuelerMenu->addAction(eintraege.at(i));
        // The numbers run from 1 to 5 and must agree with the argument of SchuelerAuswaehlen,
        // which finds the action again by this name to read its text.
        eintrag->setObjectName(SteuerelementName(u"mnu"_s, i + 1));
        connect(eintrag, &QAction::triggered, this, [this, i] { SchuelerAuswaehlen(i + 1); });
    }
    FeldNamen = new QMenu(this);
    FeldNamen->setObjectName(u"FeldNamen"_s);
}

void frmSerienBrief::FeldMenueAufbauen()
{
    // Clearing first makes a repeated call replace the entries. The names are fetched before the
    // first one is added, so an exception leaves the menu empty and not half filled.
    FeldNamen->clear();
    QStringList namen = {u"Heute"_s};
    namen += SerienFeldNamen(m_programm);
    for (int i = 0; i < namen.size(); ++i) {
        QAction* eintrag = FeldNamen->addAction(namen.at(i));
        eintrag->setObjectName(SteuerelementName(u"mnuFeld"_s, i));
        // The action outlives the list, so its handler takes a copy of the name.
        const QString name = namen.at(i);
        connect(eintrag, &QAction::triggered, this, [this, name] {
            // Index 0 is the pattern row, and the upper bound keeps a remembered row from reaching
            // past the list once the rows have been rebuilt. The asterisk is what marks the value
            // as a field and not as fixed text.
            if (m_feldZeile > 0 && m_feldZeile < Text1.size())
                Text1.at(m_feldZeile)->setText(u'*' + name);
        });
    }
}

void frmSerienBrief::btnSuchen_Click()
{
    const QString pfad = m_programm.fragen.dateiOeffnen(
        u"Serienbriefvorlage auswählen"_s,
        u"Briefvorlagen (*.doc *.DOC *.Doc *.docx *.DOCX *.odt *.ODT *.rtf *.RTF *.txt *.TXT);;Alle Dateien (*)"_s,
        m_programm.pfad(u"Vorlagen"_s));
    if (pfad.isEmpty())
        return;
    // Loading into a local object keeps m_vorlage, the path shown and the rows consistent when the
    // new template cannot be read: all three still belong to the old one.
    Vorlage vorlage;
    if (!vorlage.laden(pfad)) {
        m_programm.fragen.meldung(u"Die Vorlage kann nicht gelesen werden:\n"_s +
                                      QDir::toNativeSeparators(pfad) + u'\n' + vorlage.fehler(),
                                  Titel, Rueckfragen::Symbol::Fehler);
        return;
    }
    txtFile->setText(QDir::toNativeSeparators(pfad));
    m_vorlage = vorlage;
    PlatzhalterSuchen();
}

// Leaves only the pattern row. The button state is not touched here; PlatzhalterSuchen refreshes
// it once the new rows stand.
void frmSerienBrief::ZeilenEntfernen()
{
    while (Label1.size() > 1) {
        delete Label1.takeLast();
        delete Text1.takeLast();
    }
}

void frmSerienBrief::ZeileAnlegen(int i, const QString& name)
{
    auto* label = new QLabel(name);
    label->setObjectName(SteuerelementName(u"Label1"_s, i));
    label->setToolTip(u"Feld wählen mit rechter Maustaste"_s);
    label->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* wert = new QLineEdit;
    wert->setObjectName(SteuerelementName(u"Text1"_s, i));
    label->setBuddy(wert);
    // The row number is captured by value and stored before the menu opens, because the menu's
    // action later reads m_feldZeile to know which field to fill.
    connect(label, &QWidget::customContextMenuRequested, this, [this, i, label](const QPoint& punkt) {
        m_feldZeile = i;
        FeldNamen->popup(label->mapToGlobal(punkt));
    });
    // textChanged also fires for values set from the field menu, which textEdited would not do.
    connect(wert, &QLineEdit::textChanged, this, &frmSerienBrief::SpeichernPruefen);
    m_raster->addWidget(label, i, 0);
    m_raster->addWidget(wert, i, 1);
    Label1.append(label);
    Text1.append(wert);
    label->setVisible(i > 0);
    wert->setVisible(i > 0);
}

void frmSerienBrief::PlatzhalterSuchen()
{
    ZeilenEntfernen();
    // Each occurrence gets its own row in the order found; a name that stands twice in the
    // template gives two rows.
    const QList<Platzhalter> gefunden =
        m_vorlage.PlatzhalterSuchen(txtFlag.at(0)->text(), txtFlag.at(1)->text());
    for (int i = 0; i < gefunden.size(); ++i)
        ZeileAnlegen(i + 1, gefunden.at(i).name);
    // Creating empty rows emits no textChanged, so the button must be updated explicitly. A
    // template without placeholders disables it.
    SpeichernPruefen();
}

void frmSerienBrief::SpeichernPruefen()
{
    // There must be more than the pattern row, and the loop starts at 1 because the hidden field
    // is empty and would block saving. Blanks alone count as empty: with the values "a", " " and
    // "b" the button stays off.
    bool vollstaendig = Text1.size() > 1;
    for (int i = 1; i < Text1.size(); ++i)
        vollstaendig = vollstaendig && !Text1.at(i)->text().trimmed().isEmpty();
    btnSave->setEnabled(vollstaendig);
}

void frmSerienBrief::SchuelerAuswaehlen(int eintrag)
{
    // The order follows menu entries 2 to 5, since the index is the entry minus 2: entry 3 gives
    // index 1, the companies.
    static const QStringList tabellen = {Tabelle::Klasse, Tabelle::Betrieb, Tabelle::Beruf,
                                         Tabelle::Schueler};
    const QAction* aktion = findChild<QAction*>(SteuerelementName(u"mnu"_s, eintrag));
    // The ampersand only marks the menu's shortcut letter and would show up in the label.
    lblTitel->setText(aktion->text().remove(u'&'));
    // Condition and search result are emptied before the search, so no earlier selection survives,
    // not even for entry 1, which returns without searching.
    m_filter.clear();
    m_programm.werte.SuchErgebnis.clear();
    if (eintrag < 2)
        return;
    m_filter = SuchAuswahl(m_programm, tabellen.at(eintrag - 2), this);
    if (m_filter.isEmpty())
        lblTitel->setText(AlleSchueler); // nothing chosen: the letters go to all students
}

void frmSerienBrief::SerienbriefeErstellen()
{
    QList<SerienZeile> zeilen;
    // Starts at 1 to leave out the pattern row.
    for (int i = 1; i < Label1.size(); ++i)
        zeilen.append({Label1.at(i)->text(), Text1.at(i)->text()});
    try {
        Datensatz schueler = SerienSchueler(m_programm, m_filter);
        if (schueler.eof()) {
            m_programm.fragen.meldung(u"Keine Schüler unter dieser Auswahl gefunden..."_s, u"Keine Schüler"_s,
                                      Rueckfragen::Symbol::Information);
            return;
        }
        const int anzahl = schueler.recordCount();
        const QString frage =
            u"Sollen die "_s + QString::number(anzahl) + u" Serienbriefe erstellt werden?"_s;
        // Any answer but yes returns before a letter is written.
        if (m_programm.fragen.meldung(frage, Titel, Rueckfragen::Symbol::Frage,
                                      Rueckfragen::Knoepfe::JaNein) != Rueckfragen::Antwort::Ja)
            return;
        const Serienbriefe briefe = SerienbriefeSchreiben(
            m_programm, schueler, m_vorlage, QDir::fromNativeSeparators(txtFile->text()),
            txtFlag.at(0)->text(), txtFlag.at(1)->text(), zeilen);
        for (const QString& datei : briefe.nichtGeschrieben)
            BriefNichtGeschriebenMelden(m_programm.fragen, datei);
        // The success message is skipped after a failed letter, and the button stays enabled so
        // that the run can be repeated.
        if (!briefe.nichtGeschrieben.isEmpty())
            return;
    } catch (const DatenbankFehler& fehler) {
        m_programm.fragen.fehlerMelden(fehler, Titel);
        return;
    }
    m_programm.fragen.meldung(u"Serienbriefe wurden erstellt!"_s, Titel, Rueckfragen::Symbol::Information);
    // Keeps a second click from creating the same letters again. Editing a value or loading a
    // template brings the button back through SpeichernPruefen.
    btnSave->setEnabled(false);
}
