/*
 * Paints digits as coloured tiles entirely from vector shapes, without image files. ZiffernBild
 * holds a digit and, when painted, hands its whole area to ZifferZeichnen, which draws the tile,
 * then a shadow, then the white numeral. All measures derive from the rectangle given, so the
 * picture scales with it.
 */
#include "absence/ziffern_gui.h"

#include "dialogs/twips_gui.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <array>

namespace {

// One festive colour per digit, so that an age reads as a row of bright tiles.
const std::array<QColor, 10> Farben = {
    QColor(0xE5, 0x39, 0x35), QColor(0xFB, 0x8C, 0x00), QColor(0xF9, 0xA8, 0x25), QColor(0x43, 0xA0, 0x47),
    QColor(0x00, 0x89, 0x7B), QColor(0x1E, 0x88, 0xE5), QColor(0x39, 0x49, 0xAB), QColor(0x8E, 0x24, 0xAA),
    QColor(0xD8, 0x1B, 0x60), QColor(0x6D, 0x4C, 0x41)};

// The numeral as an outline, as large as fits into the frame, centred.
QPainterPath ZiffernUmriss(int ziffer, const QRectF& rahmen)
{
    QFont schrift;
    schrift.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    schrift.setBold(true);
    schrift.setPixelSize(100);
    QPainterPath pfad;
    pfad.addText(0, 0, schrift, QString::number(ziffer));
    const QRectF umriss = pfad.boundingRect();
    // The smaller ratio keeps the proportions and lets the numeral touch the frame in one
    // direction only. An outline of 50 × 72 in a frame of 100 × 120 gets min(2, 1.67) and becomes
    // about 83 × 120.
    const qreal faktor = qMin(rahmen.width() / umriss.width(), rahmen.height() / umriss.height());
    QTransform t;
    // The steps act on the path in reverse order: the outline's centre goes to the origin, is
    // scaled there, then moves to the frame's centre.
    t.translate(rahmen.center().x(), rahmen.center().y());
    t.scale(faktor, faktor);
    t.translate(-umriss.center().x(), -umriss.center().y());
    return t.map(pfad);
}

// Leaves its pen and brush set in the painter; ZifferZeichnen restores them.
void KachelZeichnen(QPainter& maler, const QRectF& kachel, const QColor& farbe)
{
    const qreal radius = kachel.width() * 0.18;
    QLinearGradient verlauf(kachel.topLeft(), kachel.bottomLeft());
    verlauf.setColorAt(0, farbe.lighter(135));
    verlauf.setColorAt(1, farbe.darker(110));
    maler.setPen(QPen(farbe.darker(150), qMax<qreal>(1, kachel.width() * 0.025)));
    maler.setBrush(verlauf);
    maler.drawRoundedRect(kachel, radius, radius);

    // A soft shine over the upper part.
    const QRectF glanz(kachel.left() + kachel.width() * 0.08, kachel.top() + kachel.height() * 0.05,
                       kachel.width() * 0.84, kachel.height() * 0.4);
    QLinearGradient glanzVerlauf(glanz.topLeft(), glanz.bottomLeft());
    glanzVerlauf.setColorAt(0, QColor(255, 255, 255, 110));
    glanzVerlauf.setColorAt(1, QColor(255, 255, 255, 0));
    maler.setPen(Qt::NoPen);
    maler.setBrush(glanzVerlauf);
    maler.drawRoundedRect(glanz, radius * 0.8, radius * 0.8);
}

} // namespace

void ZifferZeichnen(QPainter& maler, const QRectF& rechteck, int ziffer)
{
    // Covers the -1 of an empty place and also keeps the index valid for Farben.at, which throws
    // outside 0 to 9.
    if (ziffer < 0 || ziffer > 9)
        return;
    const QColor farbe = Farben.at(ziffer);
    maler.save();
    maler.setRenderHint(QPainter::Antialiasing);
    // At least one pixel stays free around the tile, so that its border stroke is not cut off.
    const qreal rand = qMax<qreal>(1, rechteck.width() * 0.04);
    const QRectF kachel = rechteck.adjusted(rand, rand, -rand, -rand);
    KachelZeichnen(maler, kachel, farbe);

    const QRectF feld = kachel.adjusted(kachel.width() * 0.18, kachel.height() * 0.16, -kachel.width() * 0.18,
                                        -kachel.height() * 0.16);
    const QPainterPath umriss = ZiffernUmriss(ziffer, feld);
    const qreal versatz = kachel.width() * 0.035;
    maler.setPen(Qt::NoPen);
    maler.setBrush(QColor(0, 0, 0, 70));
    // The shadow comes first, slightly down and to the right, so that the numeral covers most of
    // it.
    maler.drawPath(umriss.translated(versatz, versatz));
    maler.setPen(QPen(farbe.darker(170), kachel.width() * 0.02));
    maler.setBrush(Qt::white);
    maler.drawPath(umriss);
    maler.restore();
}

ZiffernBild::ZiffernBild(int ziffer, QWidget* eltern) : QWidget(eltern), m_ziffer(ziffer)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ZiffernBild::setZiffer(int ziffer)
{
    m_ziffer = ziffer;
    // A repaint is enough, as the size hint does not depend on the digit.
    update();
}

QSize ZiffernBild::sizeHint() const
{
    return TwipsGroesse(900, 1260, this);
}

void ZiffernBild::paintEvent(QPaintEvent*)
{
    QPainter maler(this);
    ZifferZeichnen(maler, QRectF(rect()), m_ziffer);
}
