/*
 * Supplies the program's icons by name and puts them on a form's buttons. Symbol looks in the
 * cache Gemacht first, then in the table Bilder, whose functions either ask the style for a
 * standard picture or wrap a drawing function in a ZeichnungsEngine. The engine runs that function
 * whenever Qt needs the icon at some size, so a drawing works in grid units and knows nothing of
 * pixels. SymbolleisteSetzen goes through Symbol for the window icon and the buttons, so forms
 * share the same icons.
 */
#include "dialogs/symbolleiste_gui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>
#include <QtMath>
#include <cmath>
#include <functional>

namespace {

// Our own pictures are drawn on a 32 × 32 grid (logos on 100 × 40) and scaled to the
// requested size, so they stay sharp at every screen scale.
using Zeichnung = std::function<void(QPainter&)>;

// An icon engine that keeps a drawing function instead of pixels. paint and pixmap both end in
// zeichnen, which fits the grid into the wanted rectangle.
class ZeichnungsEngine : public QIconEngine
{
public:
    ZeichnungsEngine(Zeichnung zeichnung, QSizeF raster) : m_zeichnung(std::move(zeichnung)), m_raster(raster)
    {
    }

    void paint(QPainter* maler, const QRect& rechteck, QIcon::Mode modus, QIcon::State zustand) override
    {
        // The greyed look is generated by the style from a finished pixmap, so this mode goes
        // through pixmap. The size is multiplied by the device pixel ratio to keep full
        // resolution: 16 × 16 at ratio 2 is made as 32 × 32. pixmap calls zeichnen and not paint,
        // so the two do not call each other in a circle.
        if (modus == QIcon::Disabled) {
            maler->drawPixmap(rechteck,
                              pixmap(rechteck.size() * maler->device()->devicePixelRatio(), modus, zustand));
            return;
        }
        zeichnen(*maler, rechteck);
    }

    QPixmap pixmap(const QSize& groesse, QIcon::Mode modus, QIcon::State) override
    {
        QImage bild(groesse, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined content; what the drawing leaves open must be transparent.
        bild.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is turned into a pixmap.
            QPainter maler(&bild);
            zeichnen(maler, QRect(QPoint(), groesse));
        }
        QPixmap ergebnis = QPixmap::fromImage(bild);
        // Without an application object there is no style to ask, and the picture stays in colour.
        if (modus == QIcon::Disabled && qApp) {
            QStyleOption option;
            option.palette = QApplication::palette();
            ergebnis = QApplication::style()->generatedIconPixmap(modus, ergebnis, &option);
        }
        return ergebnis;
    }

    // Tells Qt the size really covered when the shape differs from the one asked for: a 100 × 40
    // logo in 32 × 32 gives 32 × 12.8, rounded to 32 × 13.
    QSize actualSize(const QSize& groesse, QIcon::Mode, QIcon::State) override
    {
        return m_raster.scaled(groesse, Qt::KeepAspectRatio).toSize();
    }

    // The copy belongs to the caller, which is QIcon when a shared icon gets changed.
    QIconEngine* clone() const override { return new ZeichnungsEngine(m_zeichnung, m_raster); }

private:
    // Scales the grid evenly and centres it. A 100 × 40 logo in a 64 × 64 rectangle covers 64 ×
    // 25.6, starts 19.2 below the top and is drawn at scale 0.64.
    void zeichnen(QPainter& maler, const QRect& rechteck) const
    {
        const QSizeF flaeche = m_raster.scaled(rechteck.size(), Qt::KeepAspectRatio);
        // Drawing functions may change pen, brush, font and transformation freely, because restore
        // below undoes it all for the caller's painter.
        maler.save();
        maler.setRenderHint(QPainter::Antialiasing);
        maler.setRenderHint(QPainter::TextAntialiasing);
        // The offset is in units of the target, so it has to come before scale; afterwards it
        // would be scaled as well.
        maler.translate(rechteck.x() + (rechteck.width() - flaeche.width()) / 2,
                        rechteck.y() + (rechteck.height() - flaeche.height()) / 2);
        maler.scale(flaeche.width() / m_raster.width(), flaeche.height() / m_raster.height());
        m_zeichnung(maler);
        maler.restore();
    }

    Zeichnung m_zeichnung;
    QSizeF m_raster;
};

QIcon gezeichnet(Zeichnung zeichnung, QSizeF raster = {32, 32})
{
    // QIcon takes ownership of the engine.
    return QIcon(new ZeichnungsEngine(std::move(zeichnung), raster));
}

// The width is in grid units and grows with the picture, since the painter is already scaled.
// Round caps and joins keep short strokes and corners soft.
QPen stift(const QColor& farbe, qreal breite)
{
    return QPen(farbe, breite, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Drawn from back to front, as in the functions below: what comes later covers what came before.
void programmBild(QPainter& p)
{
    QLinearGradient verlauf(0, 2, 0, 30);
    verlauf.setColorAt(0, QColor(0x3B, 0x7D, 0xC4));
    verlauf.setColorAt(1, QColor(0x1D, 0x4E, 0x89));
    p.setPen(Qt::NoPen);
    p.setBrush(verlauf);
    p.drawRoundedRect(QRectF(2, 2, 28, 28), 6, 6);
    QPainterPath blatt;
    blatt.moveTo(9, 6);
    blatt.lineTo(19, 6);
    blatt.lineTo(23, 10);
    blatt.lineTo(23, 26);
    blatt.lineTo(9, 26);
    blatt.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(blatt);
    p.setPen(stift(QColor(0x9D, 0xB9, 0xD8), 1.5));
    for (const qreal y : {12.0, 16.0, 20.0})
        p.drawLine(QPointF(12, y), QPointF(20, y));
    // The same tick twice: the white stroke of width 5 shows 1.2 units on either side of the green
    // one of 2.6 and sets it off from sheet and background.
    p.setPen(stift(Qt::white, 5));
    const QPointF haken[] = {{16, 21}, {19.5, 24.5}, {27, 15}};
    p.drawPolyline(haken, 3);
    p.setPen(stift(QColor(0x2E, 0xA0, 0x43), 2.6));
    p.drawPolyline(haken, 3);
}

// The upper sheet reaches down to 14 but the body starts at 12 and covers its end, so the paper
// seems to go in. The lower sheet is drawn after the body and lies in front of it.
void druckerBild(QPainter& p)
{
    p.setPen(stift(QColor(0x55, 0x5F, 0x69), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 4, 14, 10));
    p.setBrush(QColor(0x6B, 0x76, 0x80));
    p.drawRoundedRect(QRectF(3, 12, 26, 11), 2.5, 2.5);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 19, 16, 10));
    p.setPen(stift(QColor(0x9A, 0xA5, 0xB1), 1.2));
    p.drawLine(QPointF(11, 23), QPointF(21, 23));
    p.drawLine(QPointF(11, 26), QPointF(18, 26));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x4C, 0xD1, 0x37));
    p.drawEllipse(QPointF(25, 15.5), 1.3, 1.3);
}

void neuBild(QPainter& p)
{
    QPainterPath blatt;
    blatt.moveTo(6, 3);
    blatt.lineTo(18, 3);
    blatt.lineTo(24, 9);
    blatt.lineTo(24, 28);
    blatt.lineTo(6, 28);
    blatt.closeSubpath();
    p.setPen(stift(QColor(0x7A, 0x86, 0x94), 1.2));
    p.setBrush(Qt::white);
    p.drawPath(blatt);
    // These two lines complete the folded corner; the outline itself only cuts it off diagonally.
    p.drawLine(QPointF(18, 3), QPointF(18, 9));
    p.drawLine(QPointF(18, 9), QPointF(24, 9));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2E, 0xA0, 0x43));
    // The disc reaches from 16 to 30 both ways and so sticks out over the sheet's lower right
    // corner.
    p.drawEllipse(QPointF(23, 23), 7, 7);
    p.setPen(stift(Qt::white, 2.4));
    p.drawLine(QPointF(23, 19), QPointF(23, 27));
    p.drawLine(QPointF(19, 23), QPointF(27, 23));
}

void endeBild(QPainter& p)
{
    // The centre of the gradient lies up and left of the disc's centre at (16, 16), which makes
    // the disc look lit from there.
    QRadialGradient verlauf(QPointF(13, 11), 16);
    verlauf.setColorAt(0, QColor(0xEF, 0x5A, 0x50));
    verlauf.setColorAt(1, QColor(0xC6, 0x28, 0x28));
    p.setPen(stift(QColor(0x9E, 0x1C, 0x1C), 1));
    p.setBrush(verlauf);
    p.drawEllipse(QPointF(16, 16), 13, 13);
    p.setPen(stift(Qt::white, 3.2));
    p.drawLine(QPointF(11, 11), QPointF(21, 21));
    p.drawLine(QPointF(21, 11), QPointF(11, 21));
}

// A table whose columns go out to a file.
void exportBild(QPainter& p)
{
    p.setPen(stift(QColor(0x5A, 0x66, 0x73), 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3, 5, 19, 22));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3B, 0x7D, 0xC4));
    // Inset by 0.6, half the frame's pen width of 1.2, so that the header fill does not cover the
    // inner half of the frame.
    p.drawRect(QRectF(3.6, 5.6, 17.8, 4.4));
    p.setPen(stift(QColor(0x9A, 0xA5, 0xB1), 1));
    for (const qreal y : {14.0, 18.5, 23.0})
        p.drawLine(QPointF(4, y), QPointF(21, y));
    p.drawLine(QPointF(10, 10), QPointF(10, 26.5));
    p.drawLine(QPointF(16, 10), QPointF(16, 26.5));
    // A wide white stroke first, to clear the table lines around the green shaft that follows.
    p.setPen(stift(Qt::white, 5.5));
    p.drawLine(QPointF(16, 20), QPointF(27, 20));
    p.setPen(stift(QColor(0x2E, 0xA0, 0x43), 2.8));
    const QPointF pfeil[] = {{16, 20}, {27, 20}};
    p.drawPolyline(pfeil, 2);
    const QPointF spitze[] = {{23, 16}, {27.5, 20}, {23, 24}};
    p.drawPolyline(spitze, 3);
}

void farbBild(QPainter& p)
{
    QPainterPath palette;
    palette.addEllipse(QRectF(3, 5, 26, 22));
    QPainterPath loch;
    loch.addEllipse(QRectF(17, 17, 6, 5));
    p.setPen(stift(QColor(0x8A, 0x65, 0x34), 1.2));
    p.setBrush(QColor(0xE8, 0xC3, 0x8A));
    // Subtracting the path makes a real hole with its own outline, through which the background
    // shows; a white ellipse would stand out on a grey toolbar.
    p.drawPath(palette.subtracted(loch));
    p.setPen(Qt::NoPen);
    const QList<QPair<QPointF, QColor>> kleckse = {{{9.5, 12}, QColor(0xE5, 0x39, 0x35)},
                                                   {{15.5, 9.5}, QColor(0xFB, 0xC0, 0x2D)},
                                                   {{21.5, 11}, QColor(0x43, 0xA0, 0x47)},
                                                   {{9, 19}, QColor(0x1E, 0x88, 0xE5)}};
    for (const auto& [mitte, farbe] : kleckse) {
        p.setBrush(farbe);
        p.drawEllipse(mitte, 2.6, 2.6);
    }
}

void suchBild(QPainter& p)
{
    // The handle comes first, so that the lens hides its round upper end.
    p.setPen(stift(QColor(0x7A, 0x4A, 0x1E), 5));
    p.drawLine(QPointF(20, 20), QPointF(27, 27));
    p.setPen(stift(QColor(0x3A, 0x4A, 0x5A), 3));
    p.setBrush(QColor(0xCF, 0xE8, 0xFA));
    p.drawEllipse(QPointF(13, 13), 8.5, 8.5);
    p.setPen(stift(Qt::white, 1.6));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The glint
    // therefore runs from 100 to 170 degrees, at the upper left.
    p.drawArc(QRectF(8, 8, 10, 10), 100 * 16, 70 * 16);
}

// Navigation arrows: the direction as a unit vector; bisZumEnde adds the stop bar of "first" and "last".
void pfeilBild(QPainter& p, QPointF richtung, bool bisZumEnde)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2F, 0x5F, 0x98));
    // From here on the origin is the middle of the grid, and the arrow is drawn as if it pointed
    // right; the rotation does the rest. As y runs downwards, {0, -1} gives -90 degrees, which is
    // up.
    p.translate(16, 16);
    p.rotate(qRadiansToDegrees(std::atan2(richtung.y(), richtung.x())));
    // Makes room for the bar: the tip moves from 8 to 5 and the bar takes 7 to 10.5. Bar and arrow
    // are turned together, so the bar stays in front of the tip.
    const qreal versatz = bisZumEnde ? -3 : 0;
    const QPointF spitze[] = {{versatz + 8, 0}, {versatz - 5, -9}, {versatz - 5, 9}};
    p.drawPolygon(spitze, 3);
    if (bisZumEnde)
        p.drawRoundedRect(QRectF(7, -9, 3.5, 18), 1, 1);
}

// kopf is the centre of the head. The body begins 6 units below it and ends 22 below, so a head at
// y = 9 puts the feet at 31; a lower head would leave the grid of 32.
void figur(QPainter& p, QPointF kopf, const QColor& farbe, bool rock)
{
    p.setPen(stift(farbe.darker(130), 1));
    p.setBrush(farbe.lighter(115));
    p.drawEllipse(kopf, 4, 4);
    QPainterPath koerper;
    const qreal x = kopf.x();
    const qreal y = kopf.y() + 6;
    // The skirt widens from 6 to 14 units; the other body is 12 wide throughout, with its
    // shoulders rounded by the two curves.
    if (rock) {
        koerper.moveTo(x - 3, y);
        koerper.lineTo(x + 3, y);
        koerper.lineTo(x + 7, y + 16);
        koerper.lineTo(x - 7, y + 16);
    } else {
        koerper.moveTo(x - 6, y + 16);
        koerper.lineTo(x - 6, y + 4);
        koerper.quadTo(x - 6, y, x - 2, y);
        koerper.lineTo(x + 2, y);
        koerper.quadTo(x + 6, y, x + 6, y + 4);
        koerper.lineTo(x + 6, y + 16);
    }
    koerper.closeSubpath();
    p.setBrush(farbe);
    p.drawPath(koerper);
}

// Shared by the single figures and the pair "MW", so that a colour means the same in both.
const QColor Blau(0x2F, 0x6F, 0xC0);
const QColor Rot(0xD2, 0x4B, 0x6A);

// The back with its tab is the same in both states; only the front differs.
void ordnerBild(QPainter& p, bool offen)
{
    const QColor rand(0xB0, 0x7D, 0x12);
    p.setPen(stift(rand, 1.2));
    p.setBrush(QColor(0xE9, 0xB3, 0x3C));
    QPainterPath hinten;
    hinten.moveTo(3, 26);
    hinten.lineTo(3, 7);
    hinten.lineTo(12, 7);
    hinten.lineTo(14.5, 10);
    hinten.lineTo(28, 10);
    hinten.lineTo(28, 26);
    hinten.closeSubpath();
    p.drawPath(hinten);
    p.setBrush(QColor(0xFF, 0xD4, 0x5E));
    if (offen) {
        // The front leans to the right and its upper edge starts at 14 instead of 7, so the back
        // shows above it. Its right corner at 31 uses nearly the full grid.
        const QPointF klappe[] = {{3, 26}, {8, 14}, {31, 14}, {27, 26}};
        p.drawPolygon(klappe, 4);
    } else {
        p.drawRect(QRectF(3, 13, 25, 13));
    }
}

void klassenBild(QPainter& p)
{
    p.setPen(stift(QColor(0x8A, 0x5A, 0x2B), 2));
    p.setBrush(QColor(0x2E, 0x6B, 0x4F));
    p.drawRect(QRectF(3, 5, 26, 18));
    p.setPen(stift(QColor(0xF2, 0xF2, 0xF2), 1.3));
    p.drawLine(QPointF(7, 10), QPointF(18, 10));
    p.drawLine(QPointF(7, 14), QPointF(22, 14));
    p.drawLine(QPointF(7, 18), QPointF(14, 18));
    // The legs start at 23, the lower edge of the board, and use the frame's pen again.
    p.setPen(stift(QColor(0x8A, 0x5A, 0x2B), 2));
    p.drawLine(QPointF(10, 23), QPointF(7, 29));
    p.drawLine(QPointF(22, 23), QPointF(25, 29));
}

void betriebsBild(QPainter& p)
{
    QPainterPath halle;
    // Goes clockwise from the lower left: two sloping roof steps and a third that ends in the
    // chimney between 24 and 28. closeSubpath draws the floor.
    halle.moveTo(3, 28);
    halle.lineTo(3, 14);
    halle.lineTo(10, 9);
    halle.lineTo(10, 14);
    halle.lineTo(17, 9);
    halle.lineTo(17, 14);
    halle.lineTo(24, 9);
    halle.lineTo(24, 4);
    halle.lineTo(28, 4);
    halle.lineTo(28, 28);
    halle.closeSubpath();
    p.setPen(stift(QColor(0x4A, 0x55, 0x60), 1.2));
    p.setBrush(QColor(0x8D, 0x99, 0xA6));
    p.drawPath(halle);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xD5, 0x4F));
    // One window for each roof section; the sections are 7 units wide, and so is the step between
    // windows.
    for (const qreal x : {6.0, 13.0, 20.0})
        p.drawRect(QRectF(x, 18, 4, 4));
}

void berufsBild(QPainter& p)
{
    p.setPen(stift(QColor(0x5D, 0x3A, 0x1A), 2));
    // Without this the handle would be filled with whatever brush the painter holds. Its lower
    // edge at 11 vanishes behind the bag, which begins at 10.
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(12, 5, 8, 6), 2, 2);
    p.setPen(stift(QColor(0x5D, 0x3A, 0x1A), 1.2));
    p.setBrush(QColor(0xA8, 0x6B, 0x32));
    p.drawRoundedRect(QRectF(3, 10, 26, 17), 3, 3);
    p.drawLine(QPointF(3, 17), QPointF(29, 17));
    p.setBrush(QColor(0xF0, 0xC0, 0x5A));
    p.drawRect(QRectF(14, 15, 4, 4));
}

// The maker's name in bold, as large as fits into the frame (at most 18 units high).
void schriftzug(QPainter& p, const QRectF& rahmen, const QString& name, qreal abstand)
{
    QFont schrift;
    schrift.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    schrift.setBold(true);
    // The spacing counts in horizontalAdvance, so it must be set before measuring.
    schrift.setLetterSpacing(QFont::AbsoluteSpacing, abstand);
    // Tries 18 down to 9. When even 9 is too wide the font stays at 9, the last size set. Because
    // the painter is scaled to the grid, a pixel here is one grid unit.
    for (int groesse = 18; groesse > 8; --groesse) {
        schrift.setPixelSize(groesse);
        if (QFontMetricsF(schrift).horizontalAdvance(name) <= rahmen.width())
            break;
    }
    p.setFont(schrift);
    p.drawText(rahmen, Qt::AlignLeft | Qt::AlignVCenter, name);
}

// The badge takes the grid's left part up to 34 and the name starts at 38.
void logoBildKestrova(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x13, 0x7C, 0x83));
    p.drawEllipse(QRectF(2, 4, 32, 32));
    QPainterPath fluegel;
    fluegel.moveTo(8, 24);
    fluegel.quadTo(18, 10, 30, 12);
    fluegel.quadTo(22, 16, 20, 22);
    fluegel.quadTo(15, 21, 8, 24);
    p.setBrush(Qt::white);
    p.drawPath(fluegel);
    p.drawEllipse(QPointF(22.5, 25.5), 2.2, 2.2);
    // Text takes its colour from the pen, which was switched off for the filled shapes; schriftzug
    // relies on the pen set here.
    p.setPen(QColor(0x0F, 0x4F, 0x55));
    schriftzug(p, QRectF(38, 4, 60, 32), QStringLiteral("Kestrova"), 0);
}

void logoBildTorva(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE8, 0x6A, 0x17));
    p.drawRoundedRect(QRectF(2, 4, 32, 32), 5, 5);
    p.setBrush(Qt::white);
    // Crossbar and stem share the upper edge at 11 and together form the T.
    p.drawRect(QRectF(9, 11, 18, 4.5));
    p.drawRect(QRectF(15.5, 11, 5, 19));
    p.setPen(QColor(0x1E, 0x2F, 0x4D));
    // The spacing of 1.5 makes the name wider, so schriftzug may settle on a smaller size.
    schriftzug(p, QRectF(39, 4, 59, 32), QStringLiteral("TORVA"), 1.5);
}

// The look depends on the style in use when the icon is first asked for; after that Gemacht keeps
// it.
QIcon standardBild(QStyle::StandardPixmap bild)
{
    return QApplication::style()->standardIcon(bild);
}

using BildListe = QHash<QString, std::function<QIcon()>>;

// Standard pictures of the style where one fits, our own drawings for the rest.
const BildListe& Bilder()
{
    // The values are functions and not icons, so building the table draws nothing and needs no
    // style. An icon is made when Symbol first asks for its name.
    static const BildListe bilder = {
        {QStringLiteral("Programm"), [] { return gezeichnet(programmBild); }},
        {QStringLiteral("New"), [] { return gezeichnet(neuBild); }},
        {QStringLiteral("Delete"), [] { return standardBild(QStyle::SP_TrashIcon); }},
        {QStringLiteral("Druck"), [] { return gezeichnet(druckerBild); }},
        {QStringLiteral("Ende"), [] { return gezeichnet(endeBild); }},
        {QStringLiteral("Farbe"), [] { return gezeichnet(farbBild); }},
        {QStringLiteral("Save"), [] { return standardBild(QStyle::SP_DialogSaveButton); }},
        {QStringLiteral("Suchen"), [] { return gezeichnet(suchBild); }},
        {QStringLiteral("Export"), [] { return gezeichnet(exportBild); }},
        {QStringLiteral("JM0"), [] { return gezeichnet([](QPainter& p) {
                                         // In both groups of arrows, 0 and 3 carry the bar and 1
                                         // and 2 do not; JM goes left and right, Namen up and
                                         // down.
                                         pfeilBild(p, {-1, 0}, true);
                                     }); }},
        {QStringLiteral("JM1"), [] { return gezeichnet([](QPainter& p) {
                                         pfeilBild(p, {-1, 0}, false);
                                     }); }},
        {QStringLiteral("JM2"), [] { return gezeichnet([](QPainter& p) {
                                         pfeilBild(p, {1, 0}, false);
                                     }); }},
        {QStringLiteral("JM3"), [] { return gezeichnet([](QPainter& p) {
                                         pfeilBild(p, {1, 0}, true);
                                     }); }},
        {QStringLiteral("Namen0"),
         [] { return gezeichnet([](QPainter& p) {
                  pfeilBild(p, {0, -1}, true);
              }); }},
        {QStringLiteral("Namen1"),
         [] { return gezeichnet([](QPainter& p) {
                  pfeilBild(p, {0, -1}, false);
              }); }},
        {QStringLiteral("Namen2"),
         [] { return gezeichnet([](QPainter& p) {
                  pfeilBild(p, {0, 1}, false);
              }); }},
        {QStringLiteral("Namen3"),
         [] { return gezeichnet([](QPainter& p) {
                  pfeilBild(p, {0, 1}, true);
              }); }},
        {QStringLiteral("Klasse"), [] { return gezeichnet(klassenBild); }},
        {QStringLiteral("Betrieb"), [] { return gezeichnet(betriebsBild); }},
        {QStringLiteral("Beruf"), [] { return gezeichnet(berufsBild); }},
        {QStringLiteral("FolderClosed"),
         [] { return gezeichnet([](QPainter& p) { ordnerBild(p, false); }); }},
        {QStringLiteral("FolderOpen"), [] { return gezeichnet([](QPainter& p) { ordnerBild(p, true); }); }},
        {QStringLiteral("Weiblich"),
         [] { return gezeichnet([](QPainter& p) {
                  figur(p, {16, 7}, Rot, true);
              }); }},
        {QStringLiteral("Maennlich"),
         [] { return gezeichnet([](QPainter& p) {
                  figur(p, {16, 7}, Blau, false);
              }); }},
        {QStringLiteral("MW"),
         [] {
             return gezeichnet([](QPainter& p) {
                 // The second figure stands 2 units lower and is drawn last, so it overlaps the
                 // first from the front.
                 figur(p, {11, 7}, Blau, false);
                 figur(p, {22, 9}, Rot, true);
             });
         }},
        {QStringLiteral("Logo0"),
         [] {
             // Logos need their own grid; with the default of 32 × 32 they would be scaled wrongly
             // and run out of the picture.
             return gezeichnet(logoBildTorva, {100, 40});
         }},
        {QStringLiteral("Logo1"),
         [] {
             return gezeichnet(logoBildKestrova, {100, 40});
         }},
    };
    return bilder;
}

// The tokens in the order in which they are handed out.
const QStringList Werkzeuge = {QStringLiteral("New"),    QStringLiteral("Delete"), QStringLiteral("Druck"),
                               QStringLiteral("Ende"),   QStringLiteral("Farbe"),  QStringLiteral("Save"),
                               QStringLiteral("Suchen"), QStringLiteral("Export")};

// The pictures already made, shared by every caller. Emptied when the application ends, so
// that no picture outlives it and a later application makes them with its own style.
QHash<QString, QIcon>& Gemacht()
{
    static QHash<QString, QIcon> gemacht;
    return gemacht;
}

// Runs while the application object is being destroyed, registered by Symbol.
void GemachteVergessen()
{
    Gemacht().clear();
}

} // namespace

QIcon Symbol(const QString& name)
{
    QHash<QString, QIcon>& gemacht = Gemacht();
    if (const auto bild = gemacht.constFind(name); bild != gemacht.cend())
        return bild.value();
    const auto eintrag = Bilder().constFind(name);
    // An unknown name is not stored, so the cache holds known pictures only.
    if (eintrag == Bilder().cend())
        return {};
    // An empty cache means that this is the first picture of the current application, so the
    // routine is registered once for it. Qt drops its routines after running them; as the cache is
    // empty again by then, a later application registers anew. The test must stay before insert.
    if (gemacht.isEmpty())
        qAddPostRoutine(GemachteVergessen);
    return gemacht.insert(name, eintrag.value()()).value();
}

void SymbolleisteSetzen(QWidget* form, const QString& liste)
{
    form->setWindowIcon(Symbol(QStringLiteral("Programm")));
    // With a semicolon at both ends every token can be looked up as ";Name;", so a name does not
    // match inside a longer one. "Save;Ende" becomes ";Save;Ende;". Blanks around a token would
    // prevent the match.
    const QString umschlossen = u';' + liste + u';';
    // Goes through the known tokens and not through the list, so an unknown token in the list is
    // passed over silently.
    for (const QString& werkzeug : Werkzeuge) {
        if (!umschlossen.contains(u';' + werkzeug + u';', Qt::CaseInsensitive))
            continue;
        // Takes the spelling from Werkzeuge, so "save" in the list still finds btnSave.
        const QString knopfName = QStringLiteral("btn") + werkzeug;
        auto* knopf = form->findChild<QAbstractButton*>(knopfName);
        if (!knopf) {
            // A missing button is only logged; the remaining tokens still get their pictures.
            qWarning("SymbolleisteSetzen: %s has no button %s", qPrintable(form->objectName()),
                     qPrintable(knopfName));
            continue;
        }
        knopf->setIcon(Symbol(werkzeug));
    }
}
