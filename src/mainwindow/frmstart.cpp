/*
 * Builds the main window, runs the program's start-up and takes it down again. The constructor
 * creates the controls and menus; starten() then reads the edition, logs in, upgrades the database
 * and fills the tree, and its order matters because each step relies on the one before. After that
 * the code mostly reacts: window activation triggers the birthday greetings, an application-wide
 * event filter catches clicks on the logos and the address, and the log's signal keeps the undo
 * entry current. Closing asks about unsaved changes, stores the list layout and the log marker,
 * and then ends the program. Most user actions pass through sicher().
 */
#include "mainwindow/frmstart.h"

#include "absence/frmbirthday.h"
#include "basis/aussenwelt.h"
#include "basis/helfer.h"
#include "basis/hersteller.h"
#include "basis/rueckfragen.h"
#include "dialogs/feiertage_gui.h"
#include "dialogs/hilfetaste_gui.h"
#include "dialogs/symbolleiste_gui.h"
#include "domain/einstellungen.h"
#include "domain/programm.h"
#include "mainwindow/datensatzpane.h"
#include "mainwindow/rueckgaengig.h"
#include "mainwindow/sicher.h"
#include "store/anpassung.h"
#include "store/sql.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>
#include <limits>

namespace {

const QColor Hintergrund(0xEA, 0xEA, 0xEA);
const QColor AnschriftGrau(0x6E, 0x6E, 0x6E);

// The families are tried in order, so Arial steps in where Liberation Sans is not installed.
QFont fensterSchrift()
{
    QFont schrift;
    schrift.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    schrift.setPointSizeF(8.25);
    return schrift;
}

} // namespace

frmStart::frmStart(Programm& programm, Anmeldeschritt anmeldung, QWidget* parent)
    : QMainWindow(parent), m_programm(programm), m_anmeldung(std::move(anmeldung))
{
    setObjectName(QStringLiteral("frmStart"));
    setWindowTitle(QStringLiteral("Pultino"));
    setWindowIcon(Symbol(QStringLiteral("Programm")));
    setFont(fensterSchrift());
    Tag = QStringLiteral("Hauptfenster");
    SteuerelementeAnlegen();
    MenuesAnlegen();
    EntwurfPlatzieren();
    // The help key gets a function instead of a string, because Tag changes while the window is in
    // use and has to be read at the moment help is wanted.
    new HilfeTaste(this, m_programm.welt, [this] { return Tag; });
    // Clicks on the logos and the address label.
    qApp->installEventFilter(this);
    connect(&m_programm.log, &Protokoll::undoGeaendert, this, &frmStart::UndoMenueZeigen);
}

frmStart::~frmStart() = default;

void frmStart::SteuerelementeAnlegen()
{
    auto* flaeche = new QWidget(this);
    flaeche->setObjectName(QStringLiteral("Hauptbereich"));
    QPalette farben = flaeche->palette();
    farben.setColor(QPalette::Window, Hintergrund);
    flaeche->setPalette(farben);
    // A child widget does not paint its own palette background unless this is set; without it the
    // Window colour above would have no effect.
    flaeche->setAutoFillBackground(true);
    // Has to come before the buttons and logos: werkzeugKnopf and logoAnlegen take centralWidget()
    // as parent, and a null parent would turn them into windows of their own.
    setCentralWidget(flaeche);

    TV = new Baum(m_programm, flaeche);
    LV = new Liste(m_programm, flaeche);

    PanesAnlegen(flaeche);
    m_uebersicht = new Uebersicht(flaeche);
    // The overview takes the last slot of Picture1, so that it is hidden together with the record
    // panes. RechtenBereichLeeren calls hide() on each slot without a null check, so all seven
    // must be filled before the first node click.
    Picture1[Pane::Uebersicht] = m_uebersicht;
    connect(m_uebersicht, &Uebersicht::kategorieGewaehlt, this, &frmStart::NeuKnotenOeffnen);

    lblUeberschrift = new QLabel(QStringLiteral("A n z e i g e"), flaeche);
    lblUeberschrift->setObjectName(QStringLiteral("lblÜberschrift"));
    QFont gross = lblUeberschrift->font();
    gross.setPointSizeF(11);
    gross.setBold(true);
    lblUeberschrift->setFont(gross);
    lblUeberschrift->setAlignment(Qt::AlignLeft | Qt::AlignBottom);

    // Both logos are created here; EditionZeigen later shows one and hides the other.
    Image2[0] = logoAnlegen(0);
    Image2[1] = logoAnlegen(1);
    lblAnschrift = new QLabel(flaeche);
    lblAnschrift->setObjectName(QStringLiteral("lblAnschrift"));
    lblAnschrift->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblAnschrift->setCursor(Qt::PointingHandCursor);
    QPalette grau = lblAnschrift->palette();
    grau.setColor(QPalette::WindowText, AnschriftGrau);
    lblAnschrift->setPalette(grau);

    btnSave = werkzeugKnopf(QStringLiteral("Save"), QStringLiteral("Save"), QStringLiteral("Speichern"));
    btnDelete = werkzeugKnopf(QStringLiteral("Delete"), QStringLiteral("Delete"), QStringLiteral("Löschen"));
    btnDruck = werkzeugKnopf(QStringLiteral("Druck"), QStringLiteral("Druck"), QStringLiteral("Drucken"));
    btnExport = werkzeugKnopf(QStringLiteral("Export"), QStringLiteral("Export"),
                              QStringLiteral("Spalten ein/ausblenden und Export"));
    btnNew = werkzeugKnopf(QStringLiteral("New"), QStringLiteral("New"));
    btnFarbe = werkzeugKnopf(QStringLiteral("Farbe"), QStringLiteral("Farbe"));
    btnSuchen = werkzeugKnopf(QStringLiteral("Suchen"), QStringLiteral("Suchen"));
    btnEnde = werkzeugKnopf(QStringLiteral("Ende"), QStringLiteral("Ende"));
    for (int i = 0; i < 4; ++i) {
        // The index goes into both names: button 2 loads the picture "JM2", and its counterpart in
        // btnNamen loads "Namen2".
        btnJM[i] = werkzeugKnopf(SteuerelementName(QStringLiteral("JM"), i),
                                 QStringLiteral("JM") + QString::number(i));
        btnNamen[i] = werkzeugKnopf(SteuerelementName(QStringLiteral("Namen"), i),
                                    QStringLiteral("Namen") + QString::number(i));
    }
    PanesAnbinden();
}

// A toolbar button, hidden until the right-hand area asks for it.
QToolButton* frmStart::werkzeugKnopf(const QString& name, const QString& bild, const QString& tipp)
{
    auto* knopf = new QToolButton(centralWidget());
    knopf->setObjectName(QStringLiteral("btn") + name);
    knopf->setIcon(Symbol(bild));
    knopf->setIconSize(QSize(24, 24));
    knopf->setAutoRaise(true);
    knopf->setToolTip(tipp);
    knopf->hide();
    return knopf;
}

// A QLabel has no clicked signal, so a logo gets just the hand cursor here; the click itself is
// recognised in eventFilter by comparing object pointers.
QLabel* frmStart::logoAnlegen(int index)
{
    auto* logo = new QLabel(centralWidget());
    logo->setObjectName(SteuerelementName(QStringLiteral("Image2"), index));
    logo->setCursor(Qt::PointingHandCursor);
    logo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return logo;
}

bool frmStart::starten()
{
    Tag = QStringLiteral("Übersicht");
    // The setting is free text, so its number is limited to the range of int before the cast:
    // 3000000000 becomes 2147483647 instead of wrapping to a negative edition.
    m_programm.werte.Edition =
        int(std::clamp<long long>(FuehrendeZahl(m_programm.IniLesen(Ini::EW)),
                                  std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    GrundmasseMerken();
    m_aktiviert = false;
    // Needs the edition read above, as the address and the choice of logo depend on it.
    EditionZeigen();
    EinstellungsMenueAufbauen();
    // The password opens the database; the upgrades and the default holidays follow.
    if (!m_anmeldung(m_programm) || !m_programm.werte.Angemeldet) {
        // The login step may already have ended the program itself; beenden() is then not called a
        // second time.
        if (!m_programm.beendet())
            m_programm.beenden();
        return false;
    }
    // On failure DatenAnpassen has shown the message and ended the program, so leaving is all that
    // remains to do.
    if (!DatenAnpassen())
        return false;
    FeiertageVorbelegen(m_programm);
    setWindowTitle(QStringLiteral("Pultino  ") + VersionsText());
    // A database error while filling the tree is shown but does not stop the start-up: starten()
    // still returns true and the window stays usable.
    sicher([this] { BaumAufbauen(); });
    return true;
}

void frmStart::EditionZeigen()
{
    const int edition = m_programm.werte.Edition;
    const Hersteller& hersteller = HerstellerDerEdition(edition);
    lblAnschrift->setText(hersteller.Strasse + u'\n' + hersteller.Ort + u'\n' + hersteller.Telefon);
    // Edition 1 has its own logo and every other value, 0 included, falls back to Image2[0], so
    // the two conditions never show both.
    Image2[1]->setVisible(edition == 1);
    Image2[0]->setVisible(edition != 1);
}

// SchemaAnpassen gives 0 on success; any other value identifies the failed upgrade and is passed
// on to the message text. The program must not go on with a half-upgraded database, hence
// beenden(1).
bool frmStart::DatenAnpassen()
{
    const int fehlgeschlagen = SchemaAnpassen(m_programm.db);
    if (fehlgeschlagen == 0)
        return true;
    m_programm.fragen.meldung(AnpassungFehlerText(fehlgeschlagen, m_programm.werte.Edition));
    m_programm.beenden(1);
    return false;
}

void frmStart::closeEvent(QCloseEvent* ereignis)
{
    // Once the program has ended, the window closes without further questions. This also covers a
    // close event that arrives after SchliessenErlaubt has already called beenden().
    if (m_programm.beendet() || SchliessenErlaubt())
        ereignis->accept();
    else
        ereignis->ignore();
}

// The closing steps; false when the user cancelled the save question.
bool frmStart::SchliessenErlaubt()
{
    bool abbrechen = false;
    const bool speichern = FrageSpeichern(m_programm.fragen, DatenVeraendert, abbrechen);
    if (abbrechen)
        return false;
    if (speichern)
        sicher([this] { SpeichernKlick(); });
    // Layout and marker each run in their own sicher(), so an error while storing the layout does
    // not keep the marker from being written.
    sicher([this] { LV->layoutSichern(); });
    // The marker keeps the next run's undo from reaching back into this one.
    sicher([this] { m_programm.log.LogMarke(); });
    m_programm.beenden();
    return true;
}

void frmStart::changeEvent(QEvent* ereignis)
{
    // ActivationChange arrives both when the window gains and when it loses activation;
    // isActiveWindow() picks out the gain, and m_aktiviert limits the greeting to the first one
    // after starten().
    if (ereignis->type() == QEvent::ActivationChange && isActiveWindow() && !m_aktiviert) {
        // Set before the timer is started, so that a further activation, for instance when a
        // dialog closes, does not queue the greeting again.
        m_aktiviert = true;
        // The greetings come once the main window stands painted, so the program is there first.
        QTimer::singleShot(0, this, [this] {
            repaint();
            sicher([this] { GeburtstageMelden(m_programm, this); });
        });
    }
    QMainWindow::changeEvent(ereignis);
}

// Sees every event of the program: clicks on the logos and the address.
bool frmStart::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // The event type is tested first because the cast to QMouseEvent is valid only for mouse
    // events. The click is not consumed: the event goes on to the base class and from there to its
    // target.
    if (ereignis->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(ereignis)->button() == Qt::LeftButton) {
        if (objekt == Image2[0] || objekt == Image2[1])
            LogoGeklickt();
        else if (objekt == lblAnschrift)
            AnschriftGeklickt();
    }
    return QMainWindow::eventFilter(objekt, ereignis);
}

void frmStart::LogoGeklickt()
{
    // A browser that does not start is no reason to bother the user.
    m_programm.welt.oeffnen(QUrl(HerstellerDerEdition(m_programm.werte.Edition).Web));
}

void frmStart::AnschriftGeklickt()
{
    SupportMail(m_programm.welt, m_programm.werte.Edition);
}

void frmStart::UndoAusfuehren()
{
    RueckgaengigMitMeldungen(m_programm.log, m_programm.fragen);
    // Undo may have added, changed or removed records that the tree shows, so it is rebuilt from
    // the database. The rebuild ends in KnotenKlick and therefore leaves the window at the
    // overview.
    sicher([this] { BaumAufbauen(); });
}

void frmStart::UndoMenueZeigen()
{
    mnuUndo->setText(UndoBeschriftung(m_programm.log.undoStand()));
    mnuUndo->setEnabled(m_programm.log.undoMoeglich());
}

// Since errors end here, code after a sicher() call runs even when the action failed. A caller
// that depends on success has to carry the result out of the lambda itself.
void frmStart::sicher(const std::function<void()>& aktion)
{
    Sicher(m_programm.fragen, aktion);
}
