#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;

// What every report and the calendars' year grid draw on: the preview page, the printer
// (paper or PDF) or, in tests, a recording. All lengths are twips; a report scales them
// itself. Fonts are sized in twips too, so screen and paper show the same picture.
class Zeichenflaeche
{
public:
    // One screen pixel in twips at 96 dpi: pen widths are counted in these pixels.
    static constexpr double TwipsProPixel = 15.0;

    virtual ~Zeichenflaeche() = default;

    // Font of everything printed from now on.
    QString FontName() const { return m_schrift.family(); }
    double FontSize() const { return m_punkte; }
    bool FontBold() const { return m_schrift.bold(); }
    void setFontName(const QString& name);
    void setFontSize(double punkte);
    void setFontBold(bool fett);
    void setFontItalic(bool kursiv);
    // Copies name, size and style of another surface's font.
    void SchriftUebernehmen(const Zeichenflaeche& andere);

    // Pen width in screen pixels (at least the thinnest line of the device); colours of
    // text and lines, and of filled rectangles.
    double DrawWidth = 1.0;
    QColor ForeColor = Qt::black;

    // Where the next text starts (its top left corner).
    double CurrentX = 0.0;
    double CurrentY = 0.0;

    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text = QStringLiteral("X")) const;

    // Prints at CurrentX/CurrentY and moves CurrentX behind the text.
    void Print(const QString& text);
    void Line(double x1, double y1, double x2, double y2);
    void Line(double x1, double y1, double x2, double y2, const QColor& farbe);
    // Outline of a rectangle given by two corners.
    void Rechteck(double x1, double y1, double x2, double y2);
    void Rechteck(double x1, double y1, double x2, double y2, const QColor& farbe);
    void Fuellen(double x1, double y1, double x2, double y2, const QColor& farbe);
    // Scales the picture into the rectangle.
    void Bild(const QRectF& ziel, const QImage& bild);

    // The font as drawn: pixel size in twips.
    QFont Schrift() const;

protected:
    virtual void TextZeichnen(const QPointF& obenLinks, const QString& text) = 0;
    virtual void LinieZeichnen(const QPointF& von, const QPointF& bis, const QColor& farbe) = 0;
    virtual void RahmenZeichnen(const QRectF& rechteck, const QColor& farbe) = 0;
    virtual void FlaecheFuellen(const QRectF& rechteck, const QColor& farbe) = 0;
    virtual void BildZeichnen(const QRectF& ziel, const QImage& bild) = 0;

    double StiftBreite() const;

private:
    QFont m_schrift = StandardSchrift();
    double m_punkte = 12.0;

    static QFont StandardSchrift();
};

// Draws through a painter on any device (preview image, printer, PDF). The painter's
// coordinates are set to twips for the device's resolution.
class MalerFlaeche : public Zeichenflaeche
{
public:
    // dpi: the device's resolution; twip (0, 0) is the device's origin.
    MalerFlaeche(QPainter& maler, double dpiX, double dpiY);

    QPainter& maler() { return m_maler; }

protected:
    void TextZeichnen(const QPointF& obenLinks, const QString& text) override;
    void LinieZeichnen(const QPointF& von, const QPointF& bis, const QColor& farbe) override;
    void RahmenZeichnen(const QRectF& rechteck, const QColor& farbe) override;
    void FlaecheFuellen(const QRectF& rechteck, const QColor& farbe) override;
    void BildZeichnen(const QRectF& ziel, const QImage& bild) override;

private:
    QPainter& m_maler;
};

// Keeps everything drawn, for tests of reports and the year grid.
class AufzeichnendeFlaeche : public Zeichenflaeche
{
public:
    enum class Art
    {
        Text,
        Linie,
        Rahmen,
        Fuellung,
        Bild
    };
    struct Eintrag
    {
        Art art;
        QRectF ort; // texts: top left and measured size; lines: from top left to bottom right
        QString text;
        QColor farbe;
        double punkte = 0.0;
        bool fett = false;
    };

    QList<Eintrag> eintraege;

    // The texts in drawing order.
    QStringList texte() const;
    // The first text equal to the given one, or nullptr.
    const Eintrag* text(const QString& gesucht) const;
    QList<Eintrag> alle(Art art) const;

protected:
    void TextZeichnen(const QPointF& obenLinks, const QString& text) override;
    void LinieZeichnen(const QPointF& von, const QPointF& bis, const QColor& farbe) override;
    void RahmenZeichnen(const QRectF& rechteck, const QColor& farbe) override;
    void FlaecheFuellen(const QRectF& rechteck, const QColor& farbe) override;
    void BildZeichnen(const QRectF& ziel, const QImage& bild) override;
};
