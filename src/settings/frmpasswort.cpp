#include "frmpasswort.h"

#include "app/aussenwelt.h"
#include "app/hilfetaste_gui.h"
#include "app/programm.h"
#include "app/rueckfragen.h"
#include "app/symbolleiste_gui.h"
#include "app/twips_gui.h"
#include "settings/anmeldung_gui.h"
#include "settings/frmlizenznehmer.h"
#include "settings/titel_gui.h"
#include "store/kodierung.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int PasswortLaenge = 30;
constexpr int AnweisungBreiteTwips = 5600;
constexpr int AnweisungHoeheTwips = 1100;
// The finder text needs the room of more than two instructions.
constexpr double GesperrtFaktor = 2.1;

} // namespace

frmPasswort::frmPasswort(Programm& programm, QWidget* eltern)
    : QDialog(eltern, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_programm(programm), m_anmeldung(programm)
{
    setObjectName(u"frmPasswort"_s);
    setWindowTitle(u"Passworteingabe"_s);
    setModal(true);
    aufbauen();
    SymbolleisteSetzen(this, QString());
    new HilfeTaste(this, m_programm.welt, [this] { return Tag; });
    // Part of the layout from the start, so the dialog keeps its size when it appears.
    TitelZeichnen(this);
    laden();
}

int frmPasswort::exec()
{
    if (!m_geladen)
        return QDialog::Rejected;
    return QDialog::exec();
}

void frmPasswort::aufbauen()
{
    Label2 = new QLabel(this);
    Label2->setObjectName(u"Label2"_s);
    Label2->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    Label2->setTextFormat(Qt::PlainText);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setMargin(TwipsZuPixel(90, this));
    Label2->setFixedWidth(TwipsZuPixel(AnweisungBreiteTwips, this));
    Label2->setMinimumHeight(TwipsZuPixel(AnweisungHoeheTwips, this));

    auto* felder = new QGridLayout;
    const QStringList beschriftungen = {u" Passwort:"_s, u" Wiederholung"_s};
    auto* pruefer = new AnmeldeEingabePruefer(this);
    for (int i = 0; i < 2; ++i) {
        Label1[i] = new QLabel(beschriftungen.at(i), this);
        Label1[i]->setObjectName(SteuerelementName(u"Label1"_s, i));
        Text1[i] = new QLineEdit(this);
        Text1[i]->setObjectName(SteuerelementName(u"Text1"_s, i));
        Text1[i]->setEchoMode(QLineEdit::Password);
        Text1[i]->setMaxLength(PasswortLaenge);
        Text1[i]->setValidator(pruefer);
        Label1[i]->setBuddy(Text1[i]);
        felder->addWidget(Label1[i], i, 0);
        felder->addWidget(Text1[i], i, 1);
        connect(Text1[i], &QLineEdit::textChanged, this, &frmPasswort::EingabeGeaendert);
    }
    felder->setColumnStretch(1, 1);

    const QStringList texte = {u"OK"_s, u"Persönliche Identifikation"_s, u"Ändern"_s};
    for (int i = 0; i < 3; ++i) {
        Command1[i] = new QPushButton(texte.at(i), this);
        Command1[i]->setObjectName(SteuerelementName(u"Command1"_s, i));
        Command1[i]->setAutoDefault(false);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    Command1[OK]->setDefault(true);
    Command1[OK]->setMinimumWidth(TwipsZuPixel(1200, this));
    Command1[Identifikation]->hide();
    Command1[Identifikation]->setEnabled(false);
    Command1[Aendern]->setEnabled(false);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(Command1[Identifikation]);
    knoepfe->addStretch();
    knoepfe->addWidget(Command1[Aendern]);
    knoepfe->addWidget(Command1[OK]);

    auto* spalte = new QVBoxLayout(this);
    spalte->setSizeConstraint(QLayout::SetFixedSize);
    spalte->addWidget(Label2);
    spalte->addLayout(felder);
    spalte->addSpacing(TwipsZuPixel(60, this));
    spalte->addLayout(knoepfe);

    setTabOrder(Text1[0], Text1[1]);
    setTabOrder(Text1[1], Command1[OK]);
    setTabOrder(Command1[OK], Command1[Aendern]);
    setTabOrder(Command1[Aendern], Command1[Identifikation]);
}

void frmPasswort::laden()
{
    try {
        m_anmeldung.AnmeldeZustand();
    } catch (const DatenbankFehler& fehler) {
        m_programm.fragen.meldung(fehler.meldung(), windowTitle(), Rueckfragen::Symbol::Fehler);
        return;
    }
    m_geladen = true;
    ZustandZeigen();
}

void frmPasswort::ZustandZeigen()
{
    Label2->setText(m_anmeldung.Anweisung());
    if (m_anmeldung.gesperrt()) {
        Gesperrt();
        return;
    }
    const bool einrichten = m_anmeldung.einrichten();
    Label1[1]->setVisible(einrichten);
    Text1[1]->setVisible(einrichten);
    Command1[Aendern]->setVisible(m_anmeldung.zustand() == 0);
    Command1[Identifikation]->setVisible(einrichten);
    Command1[OK]->setEnabled(!einrichten);
}

// Only the finder text and "OK" remain; "OK" can only fail.
void frmPasswort::Gesperrt()
{
    for (QWidget* w :
         {static_cast<QWidget*>(Label1[0]), static_cast<QWidget*>(Label1[1]), static_cast<QWidget*>(Text1[0]),
          static_cast<QWidget*>(Text1[1]), static_cast<QWidget*>(Command1[Aendern])})
        w->hide();
    Label2->setMinimumHeight(qRound(TwipsZuPixel(AnweisungHoeheTwips, this) * GesperrtFaktor));
    Command1[OK]->setFocus();
}

void frmPasswort::EingabeGeaendert()
{
    const QString eingabe = Text1[0]->text();
    const bool leer = eingabe.trimmed().isEmpty();
    const bool gleich = eingabe.compare(Text1[1]->text(), Qt::CaseInsensitive) == 0;
    if (m_anmeldung.einrichten())
        Command1[Identifikation]->setEnabled(gleich && !leer);
    else if (m_anmeldung.zustand() == 0 && !m_aenderungsModus)
        Command1[Aendern]->setEnabled(!leer);
}

void frmPasswort::Command1_Click(int index)
{
    try {
        if (!m_anmeldung.gesperrt() && m_anmeldung.istServiceCode(Text1[0]->text())) {
            m_anmeldung.ServiceCodeAusfuehren();
            reject();
            return;
        }
        switch (index) {
        case Aendern:
            PasswortAendern();
            break;
        case Identifikation:
            BesitzerErfassen();
            break;
        default:
            Anmelden();
            break;
        }
    } catch (const DatenbankFehler& fehler) {
        m_programm.werte.Angemeldet = false;
        m_programm.fragen.meldung(fehler.meldung(), windowTitle(), Rueckfragen::Symbol::Fehler);
        reject();
    }
}

// The old password opens the change mode; a wrong one ends the program.
void frmPasswort::PasswortAendern()
{
    m_programm.werte.Angemeldet = m_anmeldung.PasswortPruefen(Text1[0]->text());
    if (!m_programm.werte.Angemeldet) {
        if (!m_programm.beendet())
            m_programm.beenden();
        reject();
        return;
    }
    m_aenderungsModus = true;
    Command1[Aendern]->hide();
    Text1[0]->clear();
    Label1[1]->show();
    Text1[1]->show();
    Label2->setText(m_anmeldung.AenderungsAnweisung());
    Text1[0]->setFocus();
}

void frmPasswort::BesitzerErfassen()
{
    const bool neuerStick = m_anmeldung.zustand() == Anmeldestatus::NeuerStick;
    frmLizenzNehmer form(m_programm, Kodierung::CodeBilden(Text1[0]->text()), neuerStick, this);
    form.exec();
    done(m_programm.werte.Angemeldet ? Accepted : Rejected);
}

void frmPasswort::Anmelden()
{
    if (m_aenderungsModus) {
        if (!m_anmeldung.NeuesPasswortUebernehmen(Text1[0]->text(), Text1[1]->text()))
            return;
        m_aenderungsModus = false;
    }
    m_programm.werte.Angemeldet = m_anmeldung.PasswortPruefen(Text1[0]->text());
    done(m_programm.werte.Angemeldet ? Accepted : Rejected);
}

bool Anmelden(Programm& programm)
{
    programm.werte.Angemeldet = false;
    frmPasswort dialog(programm);
    dialog.exec();
    return programm.werte.Angemeldet && !programm.beendet();
}
