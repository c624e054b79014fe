/*
 * Shows a modal dialog for one company, fills it from the database by name and writes it back on
 * request. textfeld creates each box and keeps it in txtDaten under its BetriebFeld number; the
 * table Inhalte ties the boxes to struct members, and both anzeigen and eingabe walk it, so
 * loading and saving cover the same fields. m_geaendert records edits made after Laden and is what
 * reject passes on when it asks about saving. The company name travels in and out through
 * programm.werte.BetriebsName.
 */
#include "dialogs/frmbetrieb.h"

#include "basis/aussenwelt.h"
#include "basis/helfer.h"
#include "basis/rueckfragen.h"
#include "dialogs/hilfetaste_gui.h"
#include "dialogs/steuerelementname.h"
#include "dialogs/symbolleiste_gui.h"
#include "dialogs/twips_gui.h"
#include "domain/betrieb.h"
#include "domain/programm.h"
#include "store/tabellen.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString Titel = u"Speichern"_s;

// The tag has the form table.field, and the part after the first dot is the field name. Without a
// dot indexOf gives -1, so mid starts at 0 and keeps the whole text.
QString FeldAusTag(const QLineEdit* feld)
{
    const QString tag = feld->property("Tag").toString();
    return tag.mid(tag.indexOf(u'.') + 1).trimmed();
}

// The member of the company that each box edits.
struct Inhalt
{
    BetriebFeld index;
    QString Betrieb::*wert;
};

// A new field needs an entry here and a box made in aufbauen, because anzeigen and eingabe use
// box(index) without testing for null.
const std::array<Inhalt, 11> Inhalte = {{
    {BetriebFeld::Name, &Betrieb::Name},
    {BetriebFeld::Strasse, &Betrieb::Strasse},
    {BetriebFeld::PLZ, &Betrieb::PLZ},
    {BetriebFeld::Ort, &Betrieb::Ort},
    {BetriebFeld::Telefon, &Betrieb::Telefon},
    {BetriebFeld::Ausbilder, &Betrieb::Ausbilder},
    {BetriebFeld::eMail, &Betrieb::eMail},
    {BetriebFeld::Handy, &Betrieb::Handy},
    {BetriebFeld::Fax, &Betrieb::Fax},
    {BetriebFeld::Internet, &Betrieb::Internet},
    {BetriebFeld::Bemerkung, &Betrieb::Bemerkung},
}};

} // namespace

bool BetriebBearbeiten(Programm& programm, QWidget* eltern)
{
    frmBetrieb form(programm, eltern);
    form.exec();
    // The result of exec is not enough: a save made while closing still ends in QDialog::reject,
    // so only this flag tells whether data were stored.
    return form.gespeichert();
}

frmBetrieb::frmBetrieb(Programm& programm, QWidget* eltern)
    : QDialog(eltern, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_programm(programm), Tag(u"Betriebseingabe"_s)
{
    setObjectName(u"frmBetrieb"_s);
    setWindowTitle(u"Betriebseingabe"_s);
    setModal(true);
    aufbauen();
    SymbolleisteSetzen(this, u"Save"_s);
    new HilfeTaste(this, m_programm.welt, [this] { return Tag; });
    Laden();
}

QLineEdit* frmBetrieb::textfeld(BetriebFeld index, const QString& feld)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(SteuerelementName(u"txtDaten"_s, int(index)));
    box->setProperty("Tag", QString(Tabelle::Betrieb + u'.' + feld));
    // textChanged also fires for setText, which is why Laden clears the flag after it has filled
    // the boxes.
    connect(box, &QLineEdit::textChanged, this, [this] { m_geaendert = true; });
    // The array has 29 slots because the highest BetriebFeld number is 28; slots without a box
    // stay null, and GrenzenSetzen skips them.
    txtDaten[size_t(index)] = box;
    return box;
}

QLineEdit* frmBetrieb::box(BetriebFeld index) const
{
    return txtDaten[size_t(index)];
}

void frmBetrieb::aufbauen()
{
    auto* raster = new QGridLayout;
    int reihe = 0;
    const auto zeile = [&](const QString& text, BetriebFeld index, const QString& feld) {
        QLineEdit* box = textfeld(index, feld);
        auto* beschriftung = new QLabel(text, this);
        beschriftung->setBuddy(box);
        raster->addWidget(beschriftung, reihe, 0);
        // The box spans columns 1 and 2, which the postcode and town boxes use separately. The row
        // number advances only after label and box are placed.
        raster->addWidget(box, reihe++, 1, 1, 2);
    };
    zeile(u"&Betrieb"_s, BetriebFeld::Name, u"Name"_s);
    zeile(u"&Adresse"_s, BetriebFeld::Strasse, u"Strasse"_s);
    auto* ortBeschriftung = new QLabel(u"PLZ/&Ort"_s, this);
    QLineEdit* plz = textfeld(BetriebFeld::PLZ, u"PLZ"_s);
    ortBeschriftung->setBuddy(plz);
    plz->setFixedWidth(TwipsZuPixel(900, this));
    raster->addWidget(ortBeschriftung, reihe, 0);
    raster->addWidget(plz, reihe, 1);
    raster->addWidget(textfeld(BetriebFeld::Ort, u"Ort"_s), reihe++, 2);
    zeile(u"&Telefon"_s, BetriebFeld::Telefon, u"Telefon"_s);
    zeile(u"&Handy"_s, BetriebFeld::Handy, u"Handy"_s);
    zeile(u"&Fax"_s, BetriebFeld::Fax, u"Fax"_s);
    zeile(u"&eMail"_s, BetriebFeld::eMail, u"eMail"_s);
    zeile(u"&Internet"_s, BetriebFeld::Internet, u"Internet"_s);
    zeile(u"A&usbilder"_s, BetriebFeld::Ausbilder, u"Ausbilder"_s);
    zeile(u"Be&merkung"_s, BetriebFeld::Bemerkung, u"Bemerkung"_s);
    raster->setColumnStretch(2, 1);
    box(BetriebFeld::Name)->setMinimumWidth(TwipsZuPixel(4800, this));

    btnSave = new QPushButton(u"&Speichern"_s, this);
    btnSave->setObjectName(u"btnSave"_s);
    btnSave->setToolTip(u"Speichern"_s);
    btnSave->setDefault(true);
    connect(btnSave, &QPushButton::clicked, this, &frmBetrieb::speichernUndSchliessen);
    auto* knoepfe = new QDialogButtonBox(this);
    knoepfe->addButton(btnSave, QDialogButtonBox::AcceptRole);

    auto* spalte = new QVBoxLayout(this);
    // The layout holds the dialog at its size hint, so the user cannot resize it.
    spalte->setSizeConstraint(QLayout::SetFixedSize);
    spalte->addLayout(raster);
    spalte->addWidget(knoepfe);
}

// Each box takes as many characters as its field holds.
void frmBetrieb::GrenzenSetzen()
{
    const QList<FeldInfo> felder = m_programm.db.felder(Tabelle::Voll(Tabelle::Betrieb));
    for (QLineEdit* box : txtDaten) {
        if (!box)
            continue;
        // The tag's field name is matched to the table's column without regard to case.
        const auto info = std::find_if(felder.begin(), felder.end(), [&](const FeldInfo& f) {
            return f.name.compare(FeldAusTag(box), Qt::CaseInsensitive) == 0;
        });
        // Fields that are not found, are not text or report no size keep the default limit of
        // QLineEdit.
        if (info != felder.end() && info->istText() && info->groesse > 0)
            box->setMaxLength(m_programm.db.textGrenze(*info));
    }
}

void frmBetrieb::Laden()
{
    // The name goes in before the database is touched, so it stays in the box when reading fails
    // or no such company exists.
    box(BetriebFeld::Name)->setText(m_programm.werte.BetriebsName.trimmed());
    try {
        GrenzenSetzen();
        // Read back from the box, because setMaxLength cuts a text that is longer than the new
        // limit.
        const QString name = box(BetriebFeld::Name)->text();
        if (!name.isEmpty()) {
            if (const std::optional<Betrieb> betrieb = BetriebLesen(m_programm.db, name))
                anzeigen(*betrieb);
        }
    } catch (const DatenbankFehler& fehler) {
        m_programm.fragen.fehlerMelden(fehler, Titel);
    }
    // Cleared on the error path too, so that closing an untouched dialog does not count the
    // loading as an edit.
    m_geaendert = false;
}

void frmBetrieb::anzeigen(const Betrieb& betrieb)
{
    for (const Inhalt& inhalt : Inhalte)
        box(inhalt.index)->setText(betrieb.*inhalt.wert);
}

// Members that Inhalte does not list keep the defaults of a new Betrieb. The texts are passed on
// untrimmed.
Betrieb frmBetrieb::eingabe() const
{
    Betrieb betrieb;
    for (const Inhalt& inhalt : Inhalte)
        betrieb.*inhalt.wert = box(inhalt.index)->text();
    return betrieb;
}

bool frmBetrieb::BetriebSpeichern()
{
    const Betrieb betrieb = eingabe();
    // The call inside needs the leading :: because this method hides the free function of the same
    // name.
    try {
        ::BetriebSpeichern(m_programm, betrieb);
    } catch (const DatenbankFehler&) {
        m_programm.fragen.meldung(u"Fehler bei der Datenspeicherung"_s, Titel, Rueckfragen::Symbol::Fehler);
        // An error while refreshing the undo menu is dropped, since the failed save has already
        // been reported.
        try {
            // The rolled-back log entry must not stay offered for undo.
            m_programm.log.UndoMenueAktualisieren();
        } catch (const DatenbankFehler&) {
        }
        return false;
    }
    // The caller puts this name into the student's company box; it must match the stored one.
    m_programm.werte.BetriebsName = BetriebsSpeichername(betrieb.Name);
    m_programm.fragen.meldung(u"Daten wurden erfolgreich gespeichert"_s, Titel,
                              Rueckfragen::Symbol::Information);
    m_geaendert = false;
    m_gespeichert = true;
    return true;
}

void frmBetrieb::speichernUndSchliessen()
{
    if (BetriebSpeichern())
        accept();
}

// Esc and the window's close button both end up here. FrageSpeichern returns whether to save and
// reports a cancel through its last argument, so the cancel is tested first.
void frmBetrieb::reject()
{
    bool abbrechen = false;
    const bool speichern = FrageSpeichern(m_programm.fragen, m_geaendert, abbrechen);
    if (abbrechen)
        return;
    // A failed save keeps the dialog open, so the typed data are not lost.
    if (speichern && !BetriebSpeichern())
        return;
    QDialog::reject();
}
