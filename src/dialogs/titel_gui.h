#pragma once

#include <QWidget>

class QFont;
class QPainter;

// The product name as a shaded title: dark blue with a white edge and a grey shadow
// fading towards the upper right, centred on an area of the given width (logical pixels).
void TitelMalen(QPainter& maler, int flaechenBreite, const QFont& schrift);

// The title at the top of a form, in the form's font made bold and at least 18 pt.
class ProduktTitel : public QWidget
{
    Q_OBJECT
public:
    explicit ProduktTitel(QWidget* form);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    // Outside a layout the title follows the form's width.
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
};

// Puts the title (objectName "Titel") at the top of the form, spanning its width: first
// in the form's vertical box layout when it has one, otherwise placed over the top of the
// form, which leaves room for it there. A second call keeps the one title.
void TitelZeichnen(QWidget* form);
