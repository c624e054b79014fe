/*
 * Shows one report as a zoomable page and sends the same page routine to the printer or a PDF.
 * DruckZeigen and KarteikarteZeigen hand the window a DruckModus; the first show event loads its
 * data, and until then NeuZeichnen returns at once. Changes of zoom, orientation or page lead to
 * NeuZeichnen, which renders the page into an image at the zoom scale, while Rollen merely moves
 * that image. SeitenAusgeben draws all pages at scale 1 and then puts the mode back on the page it
 * showed. Geometry is held in twips and turned into pixels through the logical DPI.
 */
#include "print/frmdruck.h"

#include "basis/fehler.h"
#include "basis/helfer.h"
#include "basis/rueckfragen.h"
#include "dialogs/drucker_gui.h"
#include "dialogs/hilfetaste_gui.h"
#include "dialogs/steuerelementname.h"
#include "dialogs/symbolleiste_gui.h"
#include "dialogs/twips_gui.h"
#include "domain/programm.h"
#include "drawing/zeichenflaeche.h"
#include "print/druckmodus_gui.h"
#include "store/sql.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// These two texts are entries of the zoom box and also what ZoomPruefen, ZoomMassstab and
// resizeEvent compare with, so entry and comparison must keep using the same constant.
const QString Seitenbreite = u"Seitenbreite"_s;
const QString GanzeSeite = u"Ganze Seite"_s;
const QString Bereichsmeldung = u"Der Prozentwert für die Ansicht muss zwischen 10% und 200% liegen."_s;
// This and the following design measures are twips at the window's smallest size. Buttons 450 wide
// that start 510 apart leave a gap of 60.
constexpr int KnopfAbstand = 510;
constexpr int KnopfGroesse = 450;
constexpr int Knopf0Links = 10815;
const QRect BereichDesign(60, 690, 11055, 6945);
constexpr int Rollbalken = 255;
constexpr int SeitenAbstand = 100; // the page's distance from the page area's top left
// The grey value is the step times 10, so the last of 26 steps gives 250; one more step would give
// 260, beyond the range of QColor.
constexpr int Schattenbreite = 26;

} // namespace

// The page picture: shows the drawn page and reports mouse presses on it.
class SeitenBild : public QWidget
{
public:
    explicit SeitenBild(QWidget* eltern) : QWidget(eltern) { setObjectName(u"picDruck"_s); }

    std::function<void(QMouseEvent*)> geklickt;

    // Replaces the picture only; the widget keeps its size, so the caller has to resize it to
    // match, as NeuZeichnen does.
    void setBild(QImage bild)
    {
        m_bild = std::move(bild);
        update();
    }
    const QImage& bild() const { return m_bild; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter maler(this);
        // Drawing at a point honours the image's device pixel ratio, so an image with twice the
        // pixels still covers the same logical area.
        maler.drawImage(QPoint(0, 0), m_bild);
    }
    void mousePressEvent(QMouseEvent* ereignis) override
    {
        if (geklickt)
            geklickt(ereignis);
    }

private:
    QImage m_bild;
};

// The page area: holds the page picture and draws its shadow.
class SeitenBereich : public QWidget
{
public:
    explicit SeitenBereich(QWidget* eltern) : QWidget(eltern) { setObjectName(u"picContainer"_s); }

    QWidget* seite = nullptr;

protected:
    // A shadow 26 pixels wide from black beside the page to almost white, one pixel further
    // right and down with every step.
    void paintEvent(QPaintEvent*) override
    {
        if (!seite || !seite->isVisible())
            return;
        QPainter maler(this);
        const QRect r = seite->geometry();
        int links = r.left();
        int rechts = r.right();
        int oben = r.top();
        int unten = r.bottom();
        for (int schritt = 0; schritt < Schattenbreite; ++schritt) {
            const int grau = schritt * 10;
            maler.setPen(QColor(grau, grau, grau));
            ++links;
            ++rechts;
            ++unten;
            maler.drawLine(links, unten, rechts + 1, unten);
            ++oben;
            maler.drawLine(rechts, oben, rechts, unten);
        }
    }
};

frmDruck::frmDruck(Programm& programm, const QString& funktion, std::unique_ptr<DruckModus> modus,
                   QWidget* eltern)
    : QWidget(eltern, Qt::Window), m_programm(programm), m_funktion(funktion), m_modus(std::move(modus))
{
    setObjectName(u"frmDruck"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"Druck-Ausgabe WYSIWYG"_s);
    // Both values must be set before aufbauen, because werkzeugKnopf already calls anordnen, which
    // reads them.
    m_bereichDesign = BereichDesign;
    m_knopfLinks = Knopf0Links;
    aufbauen();
    m_grundschrift = m_modus->Schriftgroesse();
    m_modus->einrichten(*this);
    new HilfeTaste(this, programm.welt, [] { return QString(); });
    setMinimumSize(TwipsGroesse(DesignBreite, DesignHoehe, this));
    resize(minimumSize());
    anordnen();
}

frmDruck::~frmDruck() = default;

void frmDruck::aufbauen()
{
    lblFormat = new QLabel(u"DIN A4"_s, this);
    lblFormat->setObjectName(u"lblFormat"_s);
    platzieren(lblFormat, 1980, 0, 1200, 210);

    cmbSize = new QComboBox(this);
    cmbSize->setObjectName(u"cmbSize"_s);
    cmbSize->setEditable(true);
    // A typed zoom such as 80% does not become an entry of the list, which therefore keeps its
    // fixed values.
    cmbSize->setInsertPolicy(QComboBox::NoInsert);
    platzieren(cmbSize, 390, 210, 1575, 345);
    cmbSize->lineEdit()->installEventFilter(this);
    // activated is emitted for a choice of the user only, so ZoomFuellen can select an entry
    // without causing a redraw.
    connect(cmbSize, &QComboBox::activated, this, [this] { NeuZeichnen(); });
    connect(cmbSize->lineEdit(), &QLineEdit::returnPressed, this, [this] { ZoomPruefen(); });

    cmbOrientation = new QComboBox(this);
    cmbOrientation->setObjectName(u"cmbOrientation"_s);
    platzieren(cmbOrientation, 1980, 210, 1200, 345);
    connect(cmbOrientation, &QComboBox::currentIndexChanged, this, [this](int i) { AusrichtungGewaehlt(i); });

    picContainer = new SeitenBereich(this);
    picDruck = new SeitenBild(picContainer);
    picDruck->hide();
    picContainer->seite = picDruck;
    picDruck->geklickt = [this](QMouseEvent* ereignis) {
        // Converts logical pixels to twips of the page at its current zoom. At 96 DPI a pixel is
        // 1440 / 96 = 15 twips, so a click at x = 100 arrives as 1500.
        const double twips = TwipsProZoll / LogischeDpi(this);
        m_modus->seitenKlick(ereignis->position() * twips, *ereignis);
    };

    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(u"HScroll1"_s);
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(u"VScroll1"_s);
    for (QScrollBar* balken : {HScroll1, VScroll1}) {
        // The value is a percentage of the scroll distance, so the range stays the same for every
        // page size and zoom; Rollen works out the distance.
        balken->setRange(0, 100);
        balken->setPageStep(10);
        balken->setFocusPolicy(Qt::NoFocus);
        balken->hide();
        connect(balken, &QScrollBar::valueChanged, this, [this] { Rollen(); });
    }
    // Has to come last: each new tool button calls anordnen, which places the page area and the
    // scroll bars and needs them to exist.
    knoepfeAufbauen();
}

void frmDruck::knoepfeAufbauen()
{
    // The order of these calls fixes the indexes in btnButton: 0 closes, 1 prints, 2 exports.
    // Index 0 sits at the far right, and the Escape shortcut below relies on it being the close
    // button.
    connect(werkzeugKnopf(u"Ende"_s, u"Fenster schliessen"_s), &QToolButton::clicked, this, &QWidget::close);
    connect(werkzeugKnopf(u"Druck"_s, u"Drucken"_s), &QToolButton::clicked, this, &frmDruck::Drucken);
    connect(werkzeugKnopf(u"Export"_s, u"Als PDF speichern"_s), &QToolButton::clicked, this,
            &frmDruck::AlsPdfSpeichern);
    btnButton[0]->setShortcut(QKeySequence(Qt::Key_Escape));

    for (int i = 0; i < 4; ++i) {
        m_btnJM[i] = new QPushButton(this);
        m_btnJM[i]->setObjectName(SteuerelementName(u"btnJM"_s, i));
        m_btnJM[i]->setIcon(Symbol(u"JM"_s + QString::number(i)));
        m_btnJM[i]->hide();
        // navigation changes just the state of the mode; the redraw after it makes the change
        // visible. The index is captured by value because i goes on changing.
        connect(m_btnJM[i], &QPushButton::clicked, this, [this, i] {
            m_modus->navigation(0, i);
            NeuZeichnen();
        });
        m_btnNamen[i] = new QPushButton(this);
        m_btnNamen[i]->setObjectName(SteuerelementName(u"btnNamen"_s, i));
        m_btnNamen[i]->setIcon(Symbol(u"Namen"_s + QString::number(i)));
        m_btnNamen[i]->hide();
        connect(m_btnNamen[i], &QPushButton::clicked, this, [this, i] {
            m_modus->navigation(1, i);
            NeuZeichnen();
        });
    }
    m_btnJM[4] = new QPushButton(this);
    m_btnJM[4]->setObjectName(SteuerelementName(u"btnJM"_s, 4));
    m_btnJM[4]->setFocusPolicy(Qt::NoFocus);
    m_btnJM[4]->hide();
    platzieren(m_btnJM[4], 4980, 195, 1800, 360);
}

QToolButton* frmDruck::werkzeugKnopf(const QString& bild, const QString& tipp)
{
    auto* knopf = new QToolButton(this);
    // The size before the append is the new button's index, so the name and the place in the list
    // agree.
    knopf->setObjectName(SteuerelementName(u"btnButton"_s, int(btnButton.size())));
    knopf->setIcon(Symbol(bild));
    knopf->setToolTip(tipp);
    knopf->setAccessibleName(tipp);
    knopf->setAutoRaise(true);
    btnButton.append(knopf);
    anordnen();
    return knopf;
}

QWidget* frmDruck::seitenBild()
{
    return picDruck;
}

// Rounds both edges down instead of the width, so neighbouring areas meet without gap or overlap.
// At 96 DPI the twips 100 to 200 become the pixels 6 to 13, a width of 7. One is taken off because
// this QRect constructor includes its bottom right corner.
QRect frmDruck::TwipsAufSeite(const QRectF& twips) const
{
    const double pixel = LogischeDpi(this) / TwipsProZoll;
    const QPoint links(int(std::floor(twips.left() * pixel)), int(std::floor(twips.top() * pixel)));
    const QPoint rechts(int(std::floor(twips.right() * pixel)), int(std::floor(twips.bottom() * pixel)));
    return QRect(links, rechts - QPoint(1, 1));
}

void frmDruck::platzieren(QWidget* control, int links, int oben, int breite, int hoehe)
{
    control->setGeometry(TwipsRechteck(links, oben, breite, hoehe, this));
}

// Moves the left edge and leaves the right one in place, so the area gets narrower: 3000 twips
// turn left 60 and width 11055 into 3060 and 8055. Repeated calls add up.
void frmDruck::seitenBereichEinruecken(int twips)
{
    m_bereichDesign.setLeft(m_bereichDesign.left() + twips);
    anordnen();
}

void frmDruck::showEvent(QShowEvent* ereignis)
{
    QWidget::showEvent(ereignis);
    if (!m_gezeigt) {
        // Set before the call, because NeuZeichnen does nothing while the flag is false, and so
        // that another show event during a message cannot start the first display again.
        m_gezeigt = true;
        ErstesZeigen();
    }
}

void frmDruck::ErstesZeigen()
{
    SymbolleisteSetzen(this, QString());
    setWindowTitle(m_funktion);
    // A failed load is reported but does not end the set-up; the window still gets its zoom
    // entries and draws a page.
    try {
        m_modus->datenLaden();
    } catch (const DatenbankFehler& fehler) {
        DatenFehler(fehler.meldung());
    }
    ZoomFuellen();
    cmbOrientation->addItems({u"Hoch"_s, u"Quer"_s});
    cmbOrientation->setCurrentIndex(0);
    // Filling the orientation box emits currentIndexChanged, which AusrichtungGewaehlt ignores
    // until this flag is set. The call at the end of this method then sets the orientation and
    // draws the first page, once.
    m_ausrichtungBereit = true;
    // Without a printer the page is laid out for 8.5 x 11 inches; said once per window, so a
    // teacher who only saves PDFs is not asked at every redraw.
    if (!DruckerVorhanden())
        KeinDruckerMelden(m_programm.fragen);
    AusrichtungGewaehlt(0);
}

void frmDruck::ZoomFuellen()
{
    cmbSize->addItems({u"200%"_s, u"150%"_s, u"125%"_s, u"100%"_s, u"75%"_s, u"50%"_s, u"25%"_s, u"10%"_s,
                       Seitenbreite, GanzeSeite});
    cmbSize->setCurrentIndex(cmbSize->findText(Seitenbreite));
    m_zoomVorher = cmbSize->currentText();
}

bool frmDruck::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt == cmbSize->lineEdit()) {
        // Remembers the text on entering the field so that ZoomPruefen can restore it after an
        // invalid input. The event is passed on, so the field still handles it.
        if (ereignis->type() == QEvent::FocusIn)
            m_zoomVorher = cmbSize->currentText();
        else if (ereignis->type() == QEvent::FocusOut)
            ZoomPruefen();
    }
    return QWidget::eventFilter(objekt, ereignis);
}

void frmDruck::ZoomPruefen()
{
    // The message below takes the focus from the field, and the resulting FocusOut would call this
    // method again; the flag stops that second round.
    if (m_zoomPruefung || !m_gezeigt)
        return;
    m_zoomPruefung = true;
    const QString text = cmbSize->currentText().trimmed();
    const bool ganz = text == Seitenbreite || text == GanzeSeite;
    const long long wert = std::llround(FuehrendeKommazahl(text));
    // An input of 5 brings the message and the previous text back, while 80 is accepted and
    // completed to 80%. The two fitting entries skip the range check because they hold no number.
    if (!ganz && (wert < 10 || wert > 200)) {
        m_programm.fragen.meldung(Bereichsmeldung, m_funktion);
        cmbSize->setEditText(m_zoomVorher);
    } else {
        if (!ganz && !text.contains(u'%'))
            cmbSize->setEditText(QString::number(wert) + u'%');
        m_zoomVorher = cmbSize->currentText();
        NeuZeichnen();
    }
    m_zoomPruefung = false;
}

void frmDruck::AusrichtungGewaehlt(int index)
{
    if (!m_ausrichtungBereit || index < 0)
        return;
    DruckerAusrichtungSetzen(index + 1);
    NeuZeichnen();
}

// A number in the text wins; 0 stands for the fitting entries. For an area of 11055 x 6945 twips
// and paper of 12240 x 15840, the width gives 11055 / 12240 * 0.95 = 0.858. The whole page takes
// the smaller ratio, here the height's, 6945 / 15840 * 0.95 = 0.417.
double frmDruck::ZoomMassstab() const
{
    const QString text = cmbSize->currentText().trimmed();
    const double prozent = FuehrendeKommazahl(text);
    if (prozent != 0)
        return prozent / 100;
    const double breite = PixelZuTwips(picContainer->width(), this) / DruckerBreite();
    if (text == Seitenbreite)
        return breite * 0.95;
    return std::min(breite, PixelZuTwips(picContainer->height(), this) / DruckerHoehe()) * 0.95;
}

Seite frmDruck::DruckSeite() const
{
    return SeitenGeometrie(1.0, DruckerBreite(), DruckerHoehe(), m_grundschrift);
}

void frmDruck::NeuZeichnen()
{
    if (!m_gezeigt)
        return;
    m_seite = SeitenGeometrie(ZoomMassstab(), DruckerBreite(), DruckerHoehe(), m_grundschrift);
    const QSize groesse = TwipsAufSeite(QRectF(0, 0, m_seite.SeitenBreite, m_seite.SeitenHoehe)).size();
    const qreal dpr = devicePixelRatioF();
    // The image holds device pixels while the painter works in logical ones: at a ratio of 2, a
    // page of 800 x 1000 gets an image of 1600 x 2000.
    QImage bild((QSizeF(groesse) * dpr).toSize(), QImage::Format_RGB32);
    bild.setDevicePixelRatio(dpr);
    bild.fill(Qt::white);
    {
        QPainter maler(&bild);
        MalerFlaeche flaeche(maler, LogischeDpi(this), LogischeDpi(this));
        flaeche.setFontSize(m_grundschrift * m_seite.Massstab);
        // Lines shrink with the zoom but never below 1: at 50% the computed 0.85 becomes 1. The
        // font is bold from 100% upwards, whereas SeitenAusgeben always prints bold.
        flaeche.DrawWidth = std::max(1.7 * m_seite.Massstab, 1.0);
        flaeche.setFontBold(m_seite.Massstab >= 1);
        m_seitenSchrift = flaeche.FontSize();
        m_seitenFett = flaeche.FontBold();
        // Caught while the image is still at hand, so whatever was drawn before the error is
        // shown.
        try {
            m_modus->SeiteZeichnen(flaeche, m_seite);
        } catch (const DatenbankFehler& fehler) {
            DatenFehler(fehler.meldung());
        }
    }
    picDruck->setBild(bild);
    picDruck->resize(groesse);
    picDruck->show();
    HScroll1->show();
    VScroll1->show();
    // Without the blockers, resetting the bars would run Rollen through valueChanged; this way the
    // one call below places the page.
    const QSignalBlocker h(HScroll1);
    const QSignalBlocker v(VScroll1);
    HScroll1->setValue(0);
    VScroll1->setValue(0);
    Rollen();
    m_modus->nachDemZeichnen();
}

// A bar at 100 shifts the page by its size plus 500 less the area. A page 18000 wide in an area of
// 11055 then starts at 100 - 7445 = -7345 and ends at 10655, leaving 400 twips free at the right.
void frmDruck::Rollen()
{
    const double bereichBreite = PixelZuTwips(picContainer->width(), this);
    const double bereichHoehe = PixelZuTwips(picContainer->height(), this);
    const double links =
        SeitenAbstand - HScroll1->value() * (m_seite.SeitenBreite + 500 - bereichBreite) / 100;
    const double oben = SeitenAbstand - VScroll1->value() * (m_seite.SeitenHoehe + 500 - bereichHoehe) / 100;
    picDruck->move(TwipsZuPixel(links, this), TwipsZuPixel(oben, this));
    // The shadow belongs to the container, not to the page picture, so the container must be
    // repainted after the move.
    picContainer->update();
}

void frmDruck::resizeEvent(QResizeEvent* ereignis)
{
    QWidget::resizeEvent(ereignis);
    if (isMinimized())
        return;
    // The new area must be in place first, because the fitting zooms are computed from the size of
    // picContainer. A zoom in percent does not depend on it and keeps its image.
    anordnen();
    const QString zoom = cmbSize->currentText();
    if (cmbSize->findText(zoom) >= 0 && (zoom == Seitenbreite || zoom == GanzeSeite))
        NeuZeichnen();
}

// Tool buttons keep their distance from the right edge; the page area and its scroll bars
// take up what the window grew by.
void frmDruck::anordnen()
{
    const QSize design = TwipsGroesse(DesignBreite, DesignHoehe, this);
    const int dx = std::max(0, width() - design.width());
    const int dy = std::max(0, height() - design.height());
    const int luecke = TwipsZuPixel(KnopfAbstand, this);
    const QRect knopf0 = TwipsRechteck(m_knopfLinks, 120, KnopfGroesse, KnopfGroesse, this);
    for (int i = 0; i < int(btnButton.size()); ++i)
        btnButton[i]->setGeometry(knopf0.translated(dx - i * luecke, 0));
    // The width is measured from the unchanged right edge of the design, 11115, so an indented
    // area still ends where the scroll bar begins.
    const QRect bereich =
        TwipsRechteck(m_bereichDesign.left(), m_bereichDesign.top(),
                      BereichDesign.right() + 1 - m_bereichDesign.left(), m_bereichDesign.height(), this)
            .adjusted(0, 0, dx, dy);
    picContainer->setGeometry(bereich);
    const int balken = TwipsZuPixel(Rollbalken, this);
    HScroll1->setGeometry(bereich.left(), bereich.bottom() + 1, bereich.width(), balken);
    VScroll1->setGeometry(bereich.right() + 1, bereich.top(), balken, bereich.height());
    // The scroll offset depends on the size of the area, so the page is placed anew for the same
    // bar values.
    if (picDruck->isVisible())
        Rollen();
}

// Returns false if painting cannot begin, a further page is refused or the painter cannot finish;
// exceptions from the page routine pass to the caller.
bool frmDruck::SeitenAusgeben(QPagedPaintDevice& geraet, double dpi)
{
    QPainter maler;
    if (!maler.begin(&geraet))
        return false;
    MalerFlaeche flaeche(maler, dpi, dpi);
    flaeche.setFontSize(m_grundschrift);
    flaeche.setFontBold(true);
    flaeche.DrawWidth = 1.7;
    // Every page goes out; the preview then shows the page it showed, drawn again for the screen
    // so that what a mode measured while drawing (where a click lands) is the screen's again.
    const int gezeigt = m_modus->AktuelleSeite();
    // The guard runs on each way out from here, including a refused page and an exception from
    // SeiteZeichnen.
    const auto zurueck = qScopeGuard([&] {
        m_modus->SeiteWaehlen(gezeigt);
        NeuZeichnen();
    });
    const int seiten = m_modus->SeitenAnzahl();
    for (int i = 1; i <= seiten; ++i) {
        // The device starts out with its first page, so calling newPage for i = 1 would put a
        // blank sheet in front.
        if (i > 1 && !geraet.newPage())
            return false;
        m_modus->SeiteWaehlen(i);
        // Made anew for each page, since SeiteZeichnen receives it by a reference it may change.
        Seite seite = DruckSeite();
        m_modus->SeiteZeichnen(flaeche, seite);
    }
    return maler.end();
}

void frmDruck::Drucken()
{
    // Runs before the dialog, so the mode is switched to its printed form even when the user then
    // cancels.
    m_modus->vorDemDruck();
    if (!DruckDialog(m_programm.fragen))
        return;
    // The paper follows the preview, whatever was picked in the dialog.
    DruckerAusrichtungSetzen(cmbOrientation->currentIndex() + 1);
    QPrinter& drucker = ProgrammDrucker();
    bool gedruckt = false;
    try {
        gedruckt = SeitenAusgeben(drucker, drucker.resolution());
    } catch (const DatenbankFehler& fehler) {
        DruckFehlerMelden(m_programm.fragen, fehler.nummer(), fehler.meldung());
        return;
    }
    if (!gedruckt) {
        DruckFehlerMelden(m_programm.fragen, 1, u"Der Drucker konnte die Seite nicht annehmen."_s);
        return;
    }
    m_programm.fragen.meldung(u"Druckvorgang wurde gestartet..."_s, m_funktion,
                              Rueckfragen::Symbol::Information);
}

void frmDruck::AlsPdfSpeichern()
{
    QString datei = m_programm.fragen.dateiSpeichern(u"Als PDF speichern"_s, u"PDF-Dokument (*.pdf)"_s,
                                                     m_funktion + u".pdf"_s);
    if (datei.isEmpty())
        return;
    // Only a name without a suffix is completed: "Klasse" becomes "Klasse.pdf", while "Klasse.txt"
    // stays as entered.
    if (QFileInfo(datei).suffix().isEmpty())
        datei += u".pdf"_s;
    m_modus->vorDemDruck();
    const double breite = DruckerBreite();
    const double hoehe = DruckerHoehe();
    // QPageSize takes the paper upright and QPageLayout turns it. Paper of 15840 x 12240 twips
    // thus becomes 8.5 x 11 inches in landscape. The empty margins let the drawing start at the
    // corner of the paper.
    const QPageSize papier(QSizeF(std::min(breite, hoehe), std::max(breite, hoehe)) / TwipsProZoll,
                           QPageSize::Inch);
    const auto lage = breite > hoehe ? QPageLayout::Landscape : QPageLayout::Portrait;
    bool geschrieben = false;
    try {
        QPdfWriter pdf(datei);
        pdf.setTitle(m_funktion);
        pdf.setPageLayout(QPageLayout(papier, lage, QMarginsF()));
        geschrieben = SeitenAusgeben(pdf, pdf.resolution());
    } catch (const DatenbankFehler& fehler) {
        DruckFehlerMelden(m_programm.fragen, fehler.nummer(), fehler.meldung());
        return;
    }
    if (!geschrieben)
        DruckFehlerMelden(m_programm.fragen, 2,
                          u"Die Datei "_s + datei + u" konnte nicht geschrieben werden."_s);
}

void frmDruck::DatenFehler(const QString& text)
{
    m_programm.fragen.meldung(text, m_funktion, Rueckfragen::Symbol::Fehler);
}

// Returns nullptr, and opens no window, if funktion names no mode. The window deletes itself when
// closed, so the returned pointer is valid only until then.
frmDruck* DruckZeigen(Programm& programm, const QString& funktion, QWidget* eltern)
{
    std::unique_ptr<DruckModus> modus = DruckModusErzeugen(funktion, programm);
    if (!modus)
        return nullptr;
    auto* fenster = new frmDruck(programm, funktion, std::move(modus), eltern);
    fenster->show();
    return fenster;
}

// The mode is made directly from the data, without a lookup by name. The fixed title also serves
// as the suggested PDF name, Karteikarte.pdf.
frmDruck* KarteikarteZeigen(Programm& programm, const KarteikartenDaten& daten, QWidget* eltern)
{
    auto* fenster = new frmDruck(programm, u"Karteikarte"_s, KarteikartenModus(programm, daten), eltern);
    fenster->show();
    return fenster;
}
