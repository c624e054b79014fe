/*
 * Greets students on their birthday, one window each. GeburtstageMelden reads the matching student
 * ids and creates a window per id, whose constructor builds all widgets empty and hidden where
 * needed. ShowMe then loads the greeting, fills in the texts, age digits and photo, shows the
 * window and shifts it by its number. A window without a greeting is deleted at once; one that was
 * shown belongs to the main window and deletes itself when closed.
 */
#include "absence/frmbirthday.h"

#include "absence/ziffern_gui.h"
#include "basis/fehler.h"
#include "basis/rueckfragen.h"
#include "basis/uhr.h"
#include "dialogs/steuerelementname.h"
#include "dialogs/symbolleiste_gui.h"
#include "dialogs/twips_gui.h"
#include "domain/geburtstage.h"
#include "domain/programm.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Side of the square photo box and also the least height of the age panel beside it, so that both
// line up. At 96 dpi (15 twips per pixel) this is 197 pixels.
constexpr int BildSeite = 2955;     // twips
constexpr int FensterVersatz = 450; // twips per further window
const QString Titel = QStringLiteral("Geburtstag!!!");

// The festive frame behind the age: a garland of pennants over confetti.
class Dekoration : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The inset leaves room for the 1.5 wide border pen, half of which falls outside the
        // rectangle and would otherwise be clipped at the widget's edge.
        const QRectF flaeche = QRectF(rect()).adjusted(1, 1, -1, -1);
        const qreal radius = qMin(flaeche.width(), flaeche.height()) * 0.06;
        QLinearGradient himmel(flaeche.topLeft(), flaeche.bottomLeft());
        himmel.setColorAt(0, QColor(0xFF, 0xF8, 0xE1));
        himmel.setColorAt(1, QColor(0xFF, 0xEC, 0xB3));
        p.setPen(QPen(QColor(0xE0, 0xB0, 0x40), 1.5));
        p.setBrush(himmel);
        p.drawRoundedRect(flaeche, radius, radius);
        // Confetti starts at 22 % of the height, while the middle pennants reach down to about 27
        // %. The garland is therefore painted second, to lie on top.
        konfetti(p, flaeche);
        girlande(p, flaeche);
    }

private:
    static const QList<QColor>& farben()
    {
        static const QList<QColor> liste = {QColor(0xE5, 0x39, 0x35), QColor(0x1E, 0x88, 0xE5),
                                            QColor(0x43, 0xA0, 0x47), QColor(0xFB, 0x8C, 0x00),
                                            QColor(0x8E, 0x24, 0xAA), QColor(0xD8, 0x1B, 0x60)};
        return liste;
    }

    // Always the same scattering, so the picture does not change when repainted.
    static void konfetti(QPainter& p, const QRectF& flaeche)
    {
        quint32 zufall = 20061213;
        // Linear congruential generator: the unsigned arithmetic wraps at 32 bits, and dropping
        // the low 8 bits leaves 24, so the result lies in 0 to just below 1.
        const auto naechste = [&zufall] {
            zufall = zufall * 1664525u + 1013904223u;
            return qreal(zufall >> 8) / qreal(1u << 24);
        };
        const qreal groesse = qMin(flaeche.width(), flaeche.height()) * 0.025;
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 46; ++i) {
            const QPointF mitte(flaeche.left() + flaeche.width() * (0.04 + 0.92 * naechste()),
                                flaeche.top() + flaeche.height() * (0.22 + 0.74 * naechste()));
            QColor farbe = farben().at(i % farben().size());
            farbe.setAlpha(170);
            p.setBrush(farbe);
            // Each piece is drawn around the origin and moved and turned by the painter. Without
            // save and restore the transformations would add up from piece to piece.
            p.save();
            p.translate(mitte);
            p.rotate(360 * naechste());
            // Every third piece is round. As there are six colours, these use only the first and
            // the fourth; a change in the number of colours changes that pattern.
            if (i % 3 == 0)
                p.drawEllipse(QPointF(), groesse * 0.7, groesse * 0.7);
            else
                p.drawRect(QRectF(-groesse, -groesse * 0.4, groesse * 2, groesse * 0.8));
            p.restore();
        }
    }

    static void girlande(QPainter& p, const QRectF& flaeche)
    {
        const qreal links = flaeche.left() + flaeche.width() * 0.04;
        const qreal rechts = flaeche.right() - flaeche.width() * 0.04;
        const qreal oben = flaeche.top() + flaeche.height() * 0.06;
        const qreal durchhang = flaeche.height() * 0.08;
        // Point on the cord for t from 0 (left end) to 1 (right end). The factor 4t(1 - t) is 0 at
        // both ends and 1 at t = 0.5, so the cord hangs lowest in the middle, by exactly
        // durchhang.
        const auto schnur = [&](qreal t) {
            return QPointF(links + (rechts - links) * t, oben + durchhang * 4 * t * (1 - t));
        };
        QPainterPath leine;
        leine.moveTo(schnur(0));
        for (int i = 1; i <= 40; ++i)
            leine.lineTo(schnur(i / 40.0));
        p.setPen(QPen(QColor(0x80, 0x60, 0x30), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(leine);
        constexpr int wimpel = 9;
        const qreal breite = (rechts - links) / wimpel * 0.8;
        const qreal hoehe = flaeche.height() * 0.13;
        p.setPen(Qt::NoPen);
        for (int i = 0; i < wimpel; ++i) {
            // Each pennant fills the middle 80 % of its ninth of the cord. For i = 0 it runs from
            // t = 0.1/9 to 0.9/9, which leaves a gap of 0.2/9 to the next. Both upper corners lie
            // on the cord, so the pennants follow its slope.
            const QPointF a = schnur((i + 0.1) / wimpel);
            const QPointF b = schnur((i + 0.1) / wimpel + breite / (rechts - links));
            const QPointF spitze((a.x() + b.x()) / 2, (a.y() + b.y()) / 2 + hoehe);
            p.setBrush(farben().at(i % farben().size()));
            const QPointF dreieck[] = {a, b, spitze};
            p.drawPolygon(dreieck, 3);
        }
    }
};

QLabel* RahmenLabel(const QString& name, QWidget* eltern)
{
    auto* label = new QLabel(eltern);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    label->setWordWrap(true);
    label->setMargin(4);
    return label;
}

} // namespace

frmBirthDay::frmBirthDay(Programm& programm, QWidget* eltern)
    : QWidget(eltern, Qt::Window), m_programm(programm)
{
    setObjectName(QStringLiteral("frmBirthDay"));
    setWindowTitle(Titel);
    // Closing frees the window, so a pointer handed out by GeburtstageMelden is valid only until
    // its window is closed.
    setAttribute(Qt::WA_DeleteOnClose);
    aufbauen();
    SymbolleisteSetzen(this, QStringLiteral("Ende"));
}

// Creates every child widget the other methods use without a null check, so it has to run in the
// constructor, before ShowMe.
void frmBirthDay::aufbauen()
{
    m_name = RahmenLabel(QStringLiteral("lblName"), this);
    QFont gross = m_name->font();
    gross.setPointSizeF(gross.pointSizeF() * 1.4);
    gross.setBold(true);
    m_name->setFont(gross);
    m_datum = RahmenLabel(QStringLiteral("lblDatum"), this);
    QFont mittel = m_datum->font();
    mittel.setPointSizeF(mittel.pointSizeF() * 1.15);
    m_datum->setFont(mittel);

    m_ende = new QPushButton(QStringLiteral("&Schließen"), this);
    m_ende->setObjectName(QStringLiteral("btnEnde"));
    m_ende->setToolTip(QStringLiteral("Kalender schliessen"));
    connect(m_ende, &QPushButton::clicked, this, &QWidget::close);

    auto* mitte = new QHBoxLayout;
    mitte->addWidget(bildBoxAufbauen());
    mitte->addWidget(alterAufbauen(), 1);
    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(m_ende);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_name);
    layout->addWidget(m_datum);
    layout->addLayout(mitte);
    layout->addLayout(unten);
    // The window always follows the size the layout asks for, also when ShowMe sets longer texts
    // or reveals digits, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_ende->setFocus();
}

// The photo is fitted into a square box; what it leaves free stays empty.
QWidget* frmBirthDay::bildBoxAufbauen()
{
    auto* rahmen = new QFrame(this);
    rahmen->setFrameShape(QFrame::StyledPanel);
    rahmen->setFrameShadow(QFrame::Sunken);
    m_bildBox = rahmen;
    m_bildBox->setObjectName(QStringLiteral("fraBild"));
    m_bildBox->setFixedSize(TwipsGroesse(BildSeite, BildSeite, this));
    m_bild = new QLabel(m_bildBox);
    m_bild->setObjectName(QStringLiteral("imgBild"));
    // The label stretches its pixmap to its own geometry without regard to proportions. It is in
    // no layout, so the rectangle BildEinpassen sets is what keeps the photo undistorted.
    m_bild->setScaledContents(true);
    m_bild->setGeometry(m_bildBox->rect());
    m_probe = new QLabel(this);
    m_probe->setObjectName(QStringLiteral("imgProbe"));
    m_probe->hide();
    return m_bildBox;
}

QWidget* frmBirthDay::alterAufbauen()
{
    auto* dekoration = new Dekoration(this);
    dekoration->setObjectName(QStringLiteral("imgDekoration"));
    const QSize ziffer = TwipsGroesse(900, 1260, this);
    // Room for four tiles, though at most three are shown: with the spacing of a tenth between
    // them, three take 3.2 tile widths.
    dekoration->setMinimumSize(ziffer.width() * 4, TwipsZuPixel(BildSeite, this));
    auto* reihe = new QHBoxLayout(dekoration);
    // The top margin moves the digits down, away from the garland.
    reihe->setContentsMargins(0, ziffer.height() / 3, 0, 0);
    reihe->setSpacing(ziffer.width() / 10);
    reihe->addStretch(1);
    // The visible places for the age. Hidden widgets take no space in the layout, so an age with
    // fewer digits still stands centred between the two stretches.
    for (int i = 0; i < int(m_stellen.size()); ++i) {
        m_stellen[i] = new ZiffernBild(-1, dekoration);
        m_stellen[i]->setObjectName(SteuerelementName(QStringLiteral("imgZiffer"), i));
        m_stellen[i]->hide();
        reihe->addWidget(m_stellen[i]);
    }
    reihe->addStretch(1);
    // One hidden digit per value, outside any layout. The index equals the digit, which
    // AlterAnzeigen relies on for its lookup.
    for (int d = 0; d < int(m_ziffern.size()); ++d) {
        m_ziffern[d] = new ZiffernBild(d, this);
        m_ziffern[d]->setObjectName(SteuerelementName(QStringLiteral("img"), d));
        m_ziffern[d]->hide();
    }
    return dekoration;
}

// Meant for a freshly built window: digits and photo from an earlier call are not cleared. A
// database error is reported and gives false; a missing greeting gives false without a message.
bool frmBirthDay::ShowMe(int schuelerID, int fensterNummer)
{
    std::optional<GeburtstagsGruss> gruss;
    try {
        gruss = GeburtstagsGrussLesen(m_programm, schuelerID, m_programm.uhr.heute());
    } catch (const DatenbankFehler& fehler) {
        m_programm.fragen.fehlerMelden(fehler, Titel);
        return false;
    }
    if (!gruss)
        return false;
    m_name->setText(gruss->name);
    m_datum->setText(gruss->datum);
    AlterAnzeigen(gruss->alter);
    BildEinpassen(gruss->bild);
    show();
    platzieren(fensterNummer);
    return true;
}

void frmBirthDay::AlterAnzeigen(int alter)
{
    if (alter <= 0)
        return;
    const std::array<int, 3> ziffern = AlterZiffern(alter);
    for (size_t i = 0; i < ziffern.size(); ++i) {
        // A negative entry marks a place this age does not need; it stays hidden. Other entries
        // index m_ziffern and must be 0 to 9.
        if (ziffern[i] < 0)
            continue;
        m_stellen[i]->setZiffer(m_ziffern[ziffern[i]]->ziffer());
        m_stellen[i]->show();
    }
}

// A missing or unreadable picture leaves the box empty; that is no reason for a message.
void frmBirthDay::BildEinpassen(const QString& datei)
{
    if (datei.isEmpty())
        return;
    QImageReader leser(datei);
    // Applies the orientation stored in the picture file, so the size used for fitting below is
    // that of the upright photo.
    leser.setAutoTransform(true);
    const QImage bild = leser.read();
    if (bild.isNull())
        return;
    const QPixmap pixmap = QPixmap::fromImage(bild);
    m_probe->setPixmap(pixmap);
    // The box is square, so its width alone describes the space available.
    m_bild->setGeometry(BildEinpassenFeld(pixmap.size(), m_bildBox->width()));
    m_bild->setPixmap(pixmap);
}

// Window number k stands k × 450 twips down and right of the screen's top left corner.
void frmBirthDay::platzieren(int fensterNummer)
{
    const QScreen* schirm = screen() ? screen() : QGuiApplication::primaryScreen();
    const QPoint ursprung = schirm ? schirm->availableGeometry().topLeft() : QPoint();
    // At 96 dpi window 0 stands in the corner and window 3 is moved by 1350 twips, which is 90
    // pixels.
    const int versatz = TwipsZuPixel(double(fensterNummer) * FensterVersatz, this);
    move(ursprung + QPoint(versatz, versatz));
}

QList<frmBirthDay*> GeburtstageMelden(Programm& programm, QWidget* hauptfenster)
{
    QList<int> kinder;
    try {
        kinder = GeburtstagsKinder(programm.db, programm.uhr.heute(), GeburtstagsSpanneLesen(programm));
    } catch (const DatenbankFehler& fehler) {
        programm.fragen.fehlerMelden(fehler, Titel);
        return {};
    }
    QList<frmBirthDay*> fenster;
    int nummer = 0;
    for (const int id : std::as_const(kinder)) {
        auto* gruss = new frmBirthDay(programm, hauptfenster);
        if (gruss->ShowMe(id, nummer))
            fenster.append(gruss);
        else
            delete gruss;
        // Counts students, not open windows: if the second of three gets no window, the others
        // still stand at offsets 0 and 2.
        ++nummer;
    }
    return fenster;
}
