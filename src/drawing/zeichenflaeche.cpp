/*
 * Turns drawing calls in twips into painter operations or into a list of records. The public
 * methods of the base class keep the font, the pen and the current position, put rectangle corners
 * in order, and then hand over to the protected virtual methods of the surface in use. Text is
 * measured in the base class with the same font that is drawn, so a layout computed on one surface
 * also holds on another. Font, colour and pen width are read at the moment of each call, so they
 * have to be set before it.
 */
#include "drawing/zeichenflaeche.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

constexpr double TwipsProPunkt = 20.0;

// Accepts two opposite corners in either order: (300, 200) and (100, 50) give a rectangle at (100,
// 50), 200 wide and 150 high.
QRectF Normiert(double x1, double y1, double x2, double y2)
{
    return QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
}

} // namespace

QFont Zeichenflaeche::StandardSchrift()
{
    QFont schrift(QStringLiteral("Arial"));
    // Metrics must not depend on the device's pixel grid, or paper and screen differ.
    schrift.setHintingPreference(QFont::PreferNoHinting);
    schrift.setBold(true);
    return schrift;
}

void Zeichenflaeche::setFontName(const QString& name)
{
    m_schrift.setFamily(name);
}

void Zeichenflaeche::setFontSize(double punkte)
{
    // 0.05 points are 0.05 * 20 = 1 twip, the smallest pixel size Schrift can set.
    m_punkte = std::max(punkte, 0.05);
}

void Zeichenflaeche::setFontBold(bool fett)
{
    m_schrift.setBold(fett);
}

void Zeichenflaeche::setFontItalic(bool kursiv)
{
    m_schrift.setItalic(kursiv);
}

void Zeichenflaeche::SchriftUebernehmen(const Zeichenflaeche& andere)
{
    m_schrift = andere.m_schrift;
    m_punkte = andere.m_punkte;
}

// The point size is kept apart from m_schrift as a double and only turned into whole twips here:
// 12 points give a pixel size of 240. Qt rejects pixel sizes below 1, hence the lower limit.
QFont Zeichenflaeche::Schrift() const
{
    QFont schrift = m_schrift;
    schrift.setPixelSize(std::max(1, int(std::lround(m_punkte * TwipsProPunkt))));
    return schrift;
}

double Zeichenflaeche::TextWidth(const QString& text) const
{
    return QFontMetricsF(Schrift()).horizontalAdvance(text);
}

double Zeichenflaeche::TextHeight(const QString& text) const
{
    // Two line breaks make three lines; an empty text still counts as one line high.
    const int zeilen = int(std::max<qsizetype>(1, text.count(u'\n') + 1));
    return QFontMetricsF(Schrift()).height() * zeilen;
}

double Zeichenflaeche::StiftBreite() const
{
    // DrawWidth 1 gives 15 twips. Zero or a negative value gives 0, which Qt draws as a cosmetic
    // pen, one device pixel wide at any scale.
    return std::max(DrawWidth, 0.0) * TwipsProPixel;
}

void Zeichenflaeche::Print(const QString& text)
{
    TextZeichnen(QPointF(CurrentX, CurrentY), text);
    // CurrentY stays, so a following Print continues on the same line; a caller that wants a new
    // line moves CurrentY itself.
    CurrentX += TextWidth(text);
}

void Zeichenflaeche::Line(double x1, double y1, double x2, double y2)
{
    Line(x1, y1, x2, y2, ForeColor);
}

void Zeichenflaeche::Line(double x1, double y1, double x2, double y2, const QColor& farbe)
{
    LinieZeichnen(QPointF(x1, y1), QPointF(x2, y2), farbe);
}

void Zeichenflaeche::Rechteck(double x1, double y1, double x2, double y2)
{
    Rechteck(x1, y1, x2, y2, ForeColor);
}

void Zeichenflaeche::Rechteck(double x1, double y1, double x2, double y2, const QColor& farbe)
{
    RahmenZeichnen(Normiert(x1, y1, x2, y2), farbe);
}

void Zeichenflaeche::Fuellen(double x1, double y1, double x2, double y2, const QColor& farbe)
{
    FlaecheFuellen(Normiert(x1, y1, x2, y2), farbe);
}

void Zeichenflaeche::Bild(const QRectF& ziel, const QImage& bild)
{
    // A null picture or a target without positive width and height draws nothing.
    if (!bild.isNull() && ziel.isValid())
        BildZeichnen(ziel, bild);
}

MalerFlaeche::MalerFlaeche(QPainter& maler, double dpiX, double dpiY) : m_maler(maler)
{
    // At 600 dpi the factor is 600 / 1440, so 1440 twips cover 600 device pixels, one inch. The
    // scale is applied on top of the transformation the painter already has, and the painter must
    // outlive this surface, which keeps only a reference.
    m_maler.scale(dpiX / 1440.0, dpiY / 1440.0);
    m_maler.setRenderHint(QPainter::Antialiasing, false);
    m_maler.setRenderHint(QPainter::TextAntialiasing, true);
}

void MalerFlaeche::TextZeichnen(const QPointF& obenLinks, const QString& text)
{
    const QFont schrift = Schrift();
    m_maler.setFont(schrift);
    m_maler.setPen(ForeColor);
    const QFontMetricsF masse(schrift);
    // drawText expects the baseline, while callers give the top left corner, so the ascent is
    // added once and each further line lies one font height lower.
    double grundlinie = obenLinks.y() + masse.ascent();
    for (const QString& zeile : text.split(u'\n')) {
        m_maler.drawText(QPointF(obenLinks.x(), grundlinie), zeile);
        grundlinie += masse.height();
    }
}

void MalerFlaeche::LinieZeichnen(const QPointF& von, const QPointF& bis, const QColor& farbe)
{
    QPen stift(farbe, StiftBreite());
    // Qt's default square cap would lengthen the line by half the pen width at both ends.
    stift.setCapStyle(Qt::FlatCap);
    m_maler.setPen(stift);
    m_maler.drawLine(von, bis);
}

void MalerFlaeche::RahmenZeichnen(const QRectF& rechteck, const QColor& farbe)
{
    m_maler.setPen(QPen(farbe, StiftBreite()));
    // drawRect would also fill the inside if a brush were still set on the painter.
    m_maler.setBrush(Qt::NoBrush);
    m_maler.drawRect(rechteck);
}

void MalerFlaeche::FlaecheFuellen(const QRectF& rechteck, const QColor& farbe)
{
    m_maler.fillRect(rechteck, farbe);
}

void MalerFlaeche::BildZeichnen(const QRectF& ziel, const QImage& bild)
{
    m_maler.setRenderHint(QPainter::SmoothPixmapTransform, true);
    m_maler.drawImage(ziel, bild);
}

QStringList AufzeichnendeFlaeche::texte() const
{
    QStringList ergebnis;
    for (const Eintrag& eintrag : eintraege) {
        if (eintrag.art == Art::Text)
            ergebnis << eintrag.text;
    }
    return ergebnis;
}

const AufzeichnendeFlaeche::Eintrag* AufzeichnendeFlaeche::text(const QString& gesucht) const
{
    const auto treffer = std::find_if(eintraege.begin(), eintraege.end(), [&](const Eintrag& eintrag) {
        return eintrag.art == Art::Text && eintrag.text == gesucht;
    });
    // The pointer leads into eintraege and may dangle once something more is drawn, because the
    // list can then move its entries.
    return treffer == eintraege.end() ? nullptr : &*treffer;
}

QList<AufzeichnendeFlaeche::Eintrag> AufzeichnendeFlaeche::alle(Art art) const
{
    QList<Eintrag> ergebnis;
    std::copy_if(eintraege.begin(), eintraege.end(), std::back_inserter(ergebnis),
                 [art](const Eintrag& eintrag) { return eintrag.art == art; });
    return ergebnis;
}

void AufzeichnendeFlaeche::TextZeichnen(const QPointF& obenLinks, const QString& text)
{
    // Place and size come from the base class's measuring, so overlaps and alignment can be
    // checked without a device.
    eintraege.append({Art::Text, QRectF(obenLinks, QSizeF(TextWidth(text), TextHeight(text))), text,
                      ForeColor, FontSize(), FontBold()});
}

void AufzeichnendeFlaeche::LinieZeichnen(const QPointF& von, const QPointF& bis, const QColor& farbe)
{
    // The rectangle is not normalized: a line drawn leftwards or upwards is kept with a negative
    // width or height.
    eintraege.append({Art::Linie, QRectF(von, bis), {}, farbe, 0.0, false});
}

void AufzeichnendeFlaeche::RahmenZeichnen(const QRectF& rechteck, const QColor& farbe)
{
    eintraege.append({Art::Rahmen, rechteck, {}, farbe, 0.0, false});
}

void AufzeichnendeFlaeche::FlaecheFuellen(const QRectF& rechteck, const QColor& farbe)
{
    eintraege.append({Art::Fuellung, rechteck, {}, farbe, 0.0, false});
}

void AufzeichnendeFlaeche::BildZeichnen(const QRectF& ziel, const QImage&)
{
    // Only the target rectangle is kept, not the picture itself.
    eintraege.append({Art::Bild, ziel, {}, {}, 0.0, false});
}
