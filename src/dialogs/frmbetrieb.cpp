#include "dialogs/frmbetrieb.h"

#include "basis/aussenwelt.h"
#include "basis/helfer.h"
#include "basis/rueckfragen.h"
#include "dialogs/hilfetaste_gui.h"
#include "dialogs/steuerelementname.h"
#include "dialogs/symbolleiste_gui.h"
#include "dialogs/twips_gui.h"
#include "domain/programm.h"
#include "store/sql.h"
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

QString FeldAusTag(const QLineEdit* feld)
{
    const QString tag = feld->property("Tag").toString();
    return tag.mid(tag.indexOf(u'.') + 1).trimmed();
}

} // namespace

bool BetriebBearbeiten(Programm& programm, QWidget* eltern)
{
    frmBetrieb form(programm, eltern);
    form.exec();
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

QLineEdit* frmBetrieb::textfeld(int index, const QString& feld)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(SteuerelementName(u"txtDaten"_s, index));
    box->setProperty("Tag", QString(Tabelle::Betrieb + u'.' + feld));
    connect(box, &QLineEdit::textChanged, this, [this] { m_geaendert = true; });
    txtDaten[index] = box;
    return box;
}

void frmBetrieb::aufbauen()
{
    auto* raster = new QGridLayout;
    int reihe = 0;
    const auto zeile = [&](const QString& text, int index, const QString& feld) {
        QLineEdit* box = textfeld(index, feld);
        auto* beschriftung = new QLabel(text, this);
        beschriftung->setBuddy(box);
        raster->addWidget(beschriftung, reihe, 0);
        raster->addWidget(box, reihe++, 1, 1, 2);
    };
    zeile(u"&Betrieb"_s, 2, u"Name"_s);
    zeile(u"&Adresse"_s, 7, u"Strasse"_s);
    auto* ortBeschriftung = new QLabel(u"PLZ/&Ort"_s, this);
    ortBeschriftung->setBuddy(textfeld(8, u"PLZ"_s));
    txtDaten[8]->setFixedWidth(TwipsZuPixel(900, this));
    raster->addWidget(ortBeschriftung, reihe, 0);
    raster->addWidget(txtDaten[8], reihe, 1);
    raster->addWidget(textfeld(9, u"Ort"_s), reihe++, 2);
    zeile(u"&Telefon"_s, 10, u"Telefon"_s);
    zeile(u"&Handy"_s, 25, u"Handy"_s);
    zeile(u"&Fax"_s, 26, u"Fax"_s);
    zeile(u"&eMail"_s, 12, u"eMail"_s);
    zeile(u"&Internet"_s, 27, u"Internet"_s);
    zeile(u"A&usbilder"_s, 11, u"Ausbilder"_s);
    zeile(u"Be&merkung"_s, 28, u"Bemerkung"_s);
    raster->setColumnStretch(2, 1);
    txtDaten[2]->setMinimumWidth(TwipsZuPixel(4800, this));

    btnSave = new QPushButton(u"&Speichern"_s, this);
    btnSave->setObjectName(u"btnSave"_s);
    btnSave->setToolTip(u"Speichern"_s);
    btnSave->setDefault(true);
    connect(btnSave, &QPushButton::clicked, this, &frmBetrieb::speichernUndSchliessen);
    auto* knoepfe = new QDialogButtonBox(this);
    knoepfe->addButton(btnSave, QDialogButtonBox::AcceptRole);

    auto* spalte = new QVBoxLayout(this);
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
        const auto info = std::find_if(felder.begin(), felder.end(), [&](const FeldInfo& f) {
            return f.name.compare(FeldAusTag(box), Qt::CaseInsensitive) == 0;
        });
        if (info != felder.end() && info->istText() && info->groesse > 0)
            box->setMaxLength(m_programm.db.textGrenze(*info));
    }
}

void frmBetrieb::Laden()
{
    txtDaten[2]->setText(m_programm.werte.BetriebsName.trimmed());
    Datenbank& db = m_programm.db;
    try {
        GrenzenSetzen();
        const QString name = txtDaten[2]->text();
        if (!name.isEmpty()) {
            Datensatz satz = db.oeffnen(SqlWhere(Tabelle::Betrieb) + u"Name = ?"_s, {db.FeldKodieren(name)});
            for (QLineEdit* box : txtDaten) {
                if (box && !satz.eof() && satz.feldIndex(FeldAusTag(box)) >= 0)
                    box->setText(db.FeldLesen(satz, FeldAusTag(box)));
            }
        }
    } catch (const DatenbankFehler& fehler) {
        m_programm.fragen.fehlerMelden(fehler, Titel);
    }
    m_geaendert = false;
}

void frmBetrieb::FelderSchreiben(Datensatz& satz, const QString& kodierterName)
{
    for (QLineEdit* box : txtDaten) {
        if (!box)
            continue;
        const QString feld = FeldAusTag(box);
        const int index = satz.feldIndex(feld);
        if (index < 0)
            continue;
        if (box == txtDaten[2])
            satz.setzeWert(index, kodierterName);
        else if (satz.feldInfo(index).kodiert())
            satz.setzeWert(index, m_programm.db.FeldKodieren(box->text()));
        else
            satz.setzeWert(index, box->text().trimmed().isEmpty() ? u"-"_s : box->text());
    }
}

bool frmBetrieb::BetriebSpeichern()
{
    Datenbank& db = m_programm.db;
    QString name = txtDaten[2]->text().trimmed();
    if (name.isEmpty())
        name = u"-"_s;
    try {
        Datenbank::Transaktion transaktion(db);
        const QString kodiert = db.FeldKodieren(name);
        Datensatz satz = db.oeffnen(SqlWhere(Tabelle::Betrieb) + u"Name = ?"_s, {kodiert});
        DatensatzVorbereiten(db, m_programm.log, satz);
        FelderSchreiben(satz, kodiert);
        satz.update();
        transaktion.commit();
    } catch (const DatenbankFehler&) {
        m_programm.fragen.meldung(u"Fehler bei der Datenspeicherung"_s, Titel, Rueckfragen::Symbol::Fehler);
        try {
            // The rolled-back log entry must not stay offered for undo.
            m_programm.log.UndoMenueAktualisieren();
        } catch (const DatenbankFehler&) {
        }
        return false;
    }
    // The caller puts this name into the student's company box; it must match the stored one.
    m_programm.werte.BetriebsName = name;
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
