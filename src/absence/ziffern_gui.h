#pragma once

#include <QWidget>

class QPainter;

// Draws the picture of a digit 0 to 9 into the rectangle: a coloured tile with the numeral.
void ZifferZeichnen(QPainter& maler, const QRectF& rechteck, int ziffer);

// The picture of one digit, drawn when painted, so it stays sharp at every screen scale.
// The digit -1 shows nothing.
class ZiffernBild : public QWidget
{
    Q_OBJECT
public:
    explicit ZiffernBild(int ziffer = -1, QWidget* eltern = nullptr);

    int ziffer() const { return m_ziffer; }
    void setZiffer(int ziffer);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* ereignis) override;

private:
    int m_ziffer;
};
