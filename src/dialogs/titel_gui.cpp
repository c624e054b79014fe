/*
 * Paints the product name with a long graded shadow and places it at the top of a form.
 * TitelZeichnen creates one ProduktTitel per form and either puts it into the form's vertical
 * layout or lays it over the form, following its width through an event filter. TitelMalen does
 * the painting, and sizeHint allows for the same steps and offsets, so the two must be changed
 * together.
 */
#include "dialogs/titel_gui.h"

#include "dialogs/twips_gui.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPainter>

namespace {

const QString Titel = QStringLiteral("Pultino");
// Each shade is one pixel further left and down: 26 greys, white, dark blue.
constexpr int GrauStufen = 26;
constexpr int Schritte = GrauStufen + 2;
constexpr int VersatzRechts = 25;
constexpr int AnfangYTwips = -45;
constexpr qreal MindestPunkte = 18;

// A font set in pixels reports a point size of -1 and so gets the minimum as well.
QFont TitelSchrift(QFont schrift)
{
    schrift.setBold(true);
    if (schrift.pointSizeF() < MindestPunkte)
        schrift.setPointSizeF(MindestPunkte);
    return schrift;
}

// Moves stelle before writing, so successive calls walk down to the left. drawText wants the
// baseline, hence the ascent.
void Schreiben(QPainter& maler, QPoint& stelle, int ascent, const QColor& farbe)
{
    stelle += QPoint(-1, 1);
    maler.setPen(farbe);
    maler.drawText(stelle.x(), stelle.y() + ascent, Titel);
}

} // namespace

void TitelMalen(QPainter& maler, int flaechenBreite, const QFont& schrift)
{
    maler.save();
    maler.setFont(schrift);
    const QFontMetrics masse(schrift, maler.device());
    QPoint stelle((flaechenBreite - masse.horizontalAdvance(Titel)) / 2 + VersatzRechts,
                  TwipsZuPixel(AnfangYTwips, dynamic_cast<const QWidget*>(maler.device())));
    // Runs from 250 down to 0 in steps of 10, which makes the 26 greys. The lightest lies at the
    // back and the dark blue text ends up on top.
    for (int grau = 10 * (GrauStufen - 1); grau >= 0; grau -= 10)
        Schreiben(maler, stelle, masse.ascent(), QColor(grau, grau, grau));
    Schreiben(maler, stelle, masse.ascent(), Qt::white);
    Schreiben(maler, stelle, masse.ascent(), QColor(0, 0, 128));
    maler.restore();
}

ProduktTitel::ProduktTitel(QWidget* form) : QWidget(form)
{
    setObjectName(QStringLiteral("Titel"));
    setFont(TitelSchrift(form->font()));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Clicks go through to what lies beneath the title.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize ProduktTitel::sizeHint() const
{
    const QFontMetrics masse = fontMetrics();
    const int hoehe = TwipsZuPixel(AnfangYTwips, this) + Schritte + masse.height();
    return {masse.horizontalAdvance(Titel) + 2 * (VersatzRechts + Schritte), hoehe};
}

QSize ProduktTitel::minimumSizeHint() const
{
    return sizeHint();
}

void ProduktTitel::paintEvent(QPaintEvent*)
{
    QPainter maler(this);
    TitelMalen(maler, width(), font());
}

bool ProduktTitel::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt == parentWidget() && ereignis->type() == QEvent::Resize)
        resize(parentWidget()->width(), sizeHint().height());
    // The form still handles the event itself; this only watches.
    return QWidget::eventFilter(objekt, ereignis);
}

void TitelZeichnen(QWidget* form)
{
    // A second call for the same form changes nothing.
    if (form->findChild<ProduktTitel*>(QStringLiteral("Titel"), Qt::FindDirectChildrenOnly))
        return;
    auto* titel = new ProduktTitel(form);
    auto* spalte = qobject_cast<QBoxLayout*>(form->layout());
    if (spalte && spalte->direction() == QBoxLayout::TopToBottom) {
        spalte->insertWidget(0, titel);
    } else {
        titel->setGeometry(0, 0, form->width(), titel->sizeHint().height());
        // No layout looks after the title here, so its width has to follow the form's resize
        // events.
        form->installEventFilter(titel);
        titel->raise();
    }
    // A child added to a form already on screen stays hidden without this.
    titel->show();
}
