/*
 * Draws a year of days as one image, on screen or on paper, and turns mouse presses on the screen
 * picture back into dates. JahresBild keeps the image, the list of drawn days and a see-through
 * label per day for clicks and tooltips. JahresFenster is the base dialog: FarbenAktualisieren
 * loads entries through the derived window, groups them by date, has the picture drawn with
 * TagFaerben as callback and ends with nachDemZeichnen. Because it needs those overrides, the
 * first drawing must start from the derived constructor, through setzeStart.
 */
#include "calendar/jahresraster_gui.h"

#include "basis/fehler.h"
#include "basis/helfer.h"
#include "basis/rueckfragen.h"
#include "basis/uhr.h"
#include "dialogs/drucker_gui.h"
#include "dialogs/symbolleiste_gui.h"
#include "dialogs/twips_gui.h"
#include "domain/feiertage.h"
#include "domain/programm.h"
#include "domain/unterrichtsausfall.h"
#include "drawing/zeichenflaeche.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QToolButton>
#include <array>
#include <cmath>

namespace {

// One area per day of a leap year; when only 365 days are drawn, flaechenSetzen hides the last
// one.
constexpr int Flaechen = 366;

// Rounds the edges, not the width, so neighbouring cells meet without gap or overlap. QRect counts
// its lower right corner as inside, hence the - 1: at 15 twips per pixel, 0 to 300 becomes pixels
// 0 to 19 and the next cell starts at 20.
QRect InPixel(const QRectF& twips, double tpp)
{
    const int links = int(std::lround(twips.left() / tpp));
    const int oben = int(std::lround(twips.top() / tpp));
    return QRect(QPoint(links, oben), QPoint(int(std::lround(twips.right() / tpp)) - 1,
                                             int(std::lround(twips.bottom() / tpp)) - 1));
}

} // namespace

TagesFlaeche::TagesFlaeche(int index, QWidget* eltern) : QLabel(eltern), m_index(index)
{
    setObjectName(QStringLiteral("lblTag(") + QString::number(index) + u')');
    setAttribute(Qt::WA_TranslucentBackground);
    hide();
}

void TagesFlaeche::mousePressEvent(QMouseEvent* ereignis)
{
    // Unused presses go on to the picture.
    ereignis->ignore();
    // Directly connected slots run within this call, while the event still exists, and can accept
    // it to keep it from the picture.
    emit gedrueckt(m_index, ereignis->button(), ereignis->modifiers(), ereignis);
}

JahresBild::JahresBild(QWidget* eltern) : QWidget(eltern)
{
    setObjectName(QStringLiteral("PIC"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(sizeHint());
    m_flaechen.reserve(Flaechen);
    for (int i = 0; i < Flaechen; ++i) {
        auto* flaeche = new TagesFlaeche(i, this);
        connect(
            flaeche, &TagesFlaeche::gedrueckt, this,
            [this](int index, Qt::MouseButton knopf, Qt::KeyboardModifiers tasten, QMouseEvent* ereignis) {
                if (index < m_tage.size())
                    emit flaecheGedrueckt(m_tage.at(index).datum, knopf, tasten, ereignis);
            });
        m_flaechen.append(flaeche);
    }
}

QSize JahresBild::sizeHint() const
{
    return TwipsGroesse(int(BreiteTwips), int(HoeheTwips), this);
}

double JahresBild::twipsProPixel() const
{
    return TwipsProZoll / LogischeDpi(this);
}

RasterMasse JahresBild::masse() const
{
    return RasterMasse::Bildschirm(width() * twipsProPixel(), height() * twipsProPixel(), twipsProPixel());
}

// Draws into a new image and keeps it only when finished: if a callback throws a database error,
// the former image stays. On a screen with pixel ratio 2 the image has twice the pixels in each
// direction, and the dpi passed on doubles with it, for example from 96 to 192.
void JahresBild::zeichnen(const QDate& start, const KalenderFarben& farben,
                          const JahresRaster::Wertung& wertung, const JahresRaster::TagFaerben& faerben)
{
    m_start = start;
    const qreal verhaeltnis = devicePixelRatioF();
    QImage bild(size() * verhaeltnis, QImage::Format_RGB32);
    bild.setDevicePixelRatio(verhaeltnis);
    bild.fill(farben[KalenderFarben::HinterGrund]);
    {
        QPainter maler(&bild);
        const double dpi = LogischeDpi(this) * verhaeltnis;
        MalerFlaeche flaeche(maler, dpi, dpi);
        m_tage = JahresRaster(masse(), start, farben).zeichnen(flaeche, wertung, faerben);
    }
    m_bild = bild;
    flaechenSetzen();
    update();
}

void JahresBild::flaechenSetzen()
{
    const double tpp = twipsProPixel();
    for (int i = 0; i < m_flaechen.size(); ++i) {
        TagesFlaeche* flaeche = m_flaechen.at(i);
        if (i >= m_tage.size()) {
            flaeche->hide();
            continue;
        }
        flaeche->setGeometry(InPixel(m_tage.at(i).zelle, tpp));
        flaeche->setToolTip(m_tage.at(i).tipp);
        flaeche->show();
    }
}

void JahresBild::paintEvent(QPaintEvent*)
{
    QPainter maler(this);
    if (!m_bild.isNull())
        maler.drawImage(QPoint(0, 0), m_bild);
}

void JahresBild::mousePressEvent(QMouseEvent* ereignis)
{
    const double tpp = twipsProPixel();
    const QPointF ort = ereignis->position();
    // Uses the same measures and start date as the drawing, so a click finds the day seen there.
    // At 15 twips per pixel, x = 40 becomes 600 twips. Where no date comes back, nothing is sent.
    const auto tag = DatumAnPosition(masse(), m_start, ort.x() * tpp, ort.y() * tpp);
    if (tag)
        emit bildGedrueckt(*tag, ereignis->button(), ereignis->globalPosition().toPoint());
}

// Draws the year anew for the printer instead of scaling the screen image, with the callbacks the
// window also uses on screen. The message that printing has started comes only after the painter
// has ended without an error.
void RasterDrucken(Rueckfragen& fragen, const JahresBild& bild, const KalenderFarben& farben,
                   const JahresRaster::Wertung& wertung, const JahresRaster::TagFaerben& faerben)
{
    if (!DruckDialog(fragen))
        return;
    QPrinter& drucker = ProgrammDrucker();
    const double tpp = TwipsProZoll / LogischeDpi(&bild);
    const RasterMasse masse = RasterMasse::Papier(DruckerBreite(), DruckerHoehe(), JahresBild::BreiteTwips,
                                                  JahresBild::HoeheTwips, tpp);
    QPainter maler;
    if (!maler.begin(&drucker)) {
        DruckFehlerMelden(fragen, 1, QStringLiteral("Der Drucker konnte die Seite nicht annehmen."));
        return;
    }
    try {
        MalerFlaeche flaeche(maler, drucker.resolution(), drucker.resolution());
        JahresRaster(masse, bild.start(), farben).zeichnen(flaeche, wertung, faerben);
    } catch (const DatenbankFehler& fehler) {
        // Ends the work on the printer before the error message is shown.
        maler.end();
        DruckFehlerMelden(fragen, fehler.nummer(), fehler.meldung());
        return;
    }
    if (!maler.end()) {
        DruckFehlerMelden(fragen, 1, QStringLiteral("Der Drucker konnte die Seite nicht annehmen."));
        return;
    }
    fragen.meldung(QStringLiteral("Druckvorgang wurde gestartet..."));
}

JahresFenster::JahresFenster(Programm& programm, QWidget* eltern) : QDialog(eltern), m_programm(programm)
{
    setModal(true);
    PIC = new JahresBild(this);
    // Marks are shared through the program values; those of an earlier window would otherwise show
    // up here.
    m_programm.werte.EventDaten.clear();
}

QToolButton* JahresFenster::werkzeug(const QString& name, const QString& text, const QString& tipp)
{
    auto* knopf = new QToolButton(this);
    knopf->setObjectName(name);
    knopf->setText(text);
    knopf->setToolTip(tipp);
    knopf->setAutoRaise(true);
    knopf->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    knopf->setIconSize(QSize(24, 24));
    return knopf;
}

void JahresFenster::navigationAnfuegen(QHBoxLayout* zeile)
{
    static const QStringList Texte = {QStringLiteral("|<"), QStringLiteral("<"), QStringLiteral(">"),
                                      QStringLiteral(">|")};
    static const QStringList Tipps = {QStringLiteral("Ein Jahr zurück"), QStringLiteral("Einen Monat zurück"),
                                      QStringLiteral("Einen Monat vor"), QStringLiteral("Ein Jahr vor")};
    for (int i = 0; i < 4; ++i) {
        auto* knopf = new QToolButton(this);
        knopf->setObjectName(QStringLiteral("btnJM(") + QString::number(i) + u')');
        knopf->setText(Texte.at(i));
        knopf->setToolTip(Tipps.at(i));
        knopf->setIcon(Symbol(QStringLiteral("JM") + QString::number(i)));
        knopf->setIconSize(QSize(24, 24));
        knopf->setAutoRaise(true);
        connect(knopf, &QToolButton::clicked, this, [this, i] { springen(i); });
        zeile->addWidget(knopf);
    }
}

// Buttons 0 to 3 move by -12, -1, 1 and 12 months: from March 2024, button 0 leads to March 2023.
// Marks are dropped first, because they could lie outside the new range and go unseen.
void JahresFenster::springen(int knopf)
{
    static const std::array<int, 4> Monate = {-12, -1, 1, 12};
    m_programm.werte.EventDaten.clear();
    setzeStart(m_start.addMonths(Monate.at(knopf)));
}

void JahresFenster::setzeStart(const QDate& start)
{
    // A class without dates shows the current year.
    const QDate tag = start.isValid() ? start : m_programm.uhr.heute();
    m_start = QDate(tag.year(), tag.month(), 1);
    FarbenAktualisieren();
}

double JahresFenster::wertung(const QDate& tag)
{
    return FeiertagsWertung(m_programm, tag);
}

// Reloads and redraws everything, and has to follow a change to entries, marks, colours or start.
// Names are dropped first so that renamed entries are read again. A database error thrown while
// loading or drawing is reported here; nachDemZeichnen runs in either case, so the buttons are
// updated too.
void JahresFenster::FarbenAktualisieren()
{
    try {
        m_namen.clear();
        m_eintraege = EintraegeLaden();
        m_proTag.clear();
        for (const TagesEintrag& eintrag : std::as_const(m_eintraege))
            m_proTag[eintrag.Datum].append(eintrag);
        PIC->zeichnen(
            m_start, m_farben, [this](const QDate& tag) { return wertung(tag); },
            [this](Zeichenflaeche& flaeche, const QDate& tag, const QRectF& zelle) {
                return TagFaerben(flaeche, tag, zelle);
            });
    } catch (const DatenbankFehler& fehler) {
        datenbankFehler(fehler.meldung());
    }
    nachDemZeichnen();
}

void JahresFenster::drucken()
{
    RasterDrucken(
        m_programm.fragen, *PIC, m_farben, [this](const QDate& tag) { return wertung(tag); },
        [this](Zeichenflaeche& flaeche, const QDate& tag, const QRectF& zelle) {
            return TagFaerben(flaeche, tag, zelle);
        });
}

// Each entry fills the cell again, so the last one sets colour and tooltip. If a day has an entry
// with KlassenID 5 and then one with 0, it ends in the general colour with the second entry's
// name.
QString JahresFenster::eintraegeFaerben(Zeichenflaeche& flaeche, const QDate& tag, const QRectF& zelle)
{
    QString tipp;
    for (const TagesEintrag& eintrag : m_proTag.value(tag)) {
        const bool eineKlasse = eintrag.KlassenID != 0;
        JahresRaster::ZelleFuellen(
            flaeche, zelle, m_farben[eineKlasse ? KalenderFarben::EineKlasse : KalenderFarben::Generell]);
        tipp = eintrag.ID == -1 ? FeiertagsName(m_programm, tag) : eventName(eintrag.ID);
    }
    return tipp;
}

// Looks up a name once per redraw, even if the entry covers many days. The test is for the key,
// not the text, so an empty name is kept as well.
QString JahresFenster::eventName(int id)
{
    if (!m_namen.contains(id))
        m_namen.insert(id, EventName(m_programm.db, id));
    return m_namen.value(id);
}

bool JahresFenster::markiert(const QDate& tag) const
{
    // The search starts at index 1, so position 0 never counts as a marked day; a date that is not
    // found gives -1 and thus false.
    return m_programm.werte.EventDaten.indexOf(tag, 1) > 0;
}

void JahresFenster::datenbankFehler(const QString& text)
{
    m_programm.fragen.meldung(text, windowTitle(), Rueckfragen::Symbol::Fehler);
}
