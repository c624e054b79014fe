/*
 * Builds the start overview from one static table whose row index is shared by the captions, the
 * button array and the category signal. The constructor creates a button for each of the six rows
 * but lays out and shows just four of them. The captions stay empty until fuellen has counted the
 * records of each row's table and had UebersichtText turn the number into a sentence.
 */
#include "mainwindow/uebersicht.h"

#include "dialogs/steuerelementname.h"
#include "dialogs/symbolleiste_gui.h"
#include "mainwindow/panerahmen.h"
#include "store/tabellen.h"
#include "store/tabellenabfragen.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionFocusRect>
#include <QVBoxLayout>

namespace {

struct UebersichtTabelle
{
    QString stamm;
    QString singular;
    QString plural;
    QString artikel;
    QString bild;
};

// The position of a row is the index that Command1, UebersichtText and kategorieGewaehlt use, so
// moving a row also changes which category a click reports. Fach and Lehrer carry no picture name;
// their buttons stay hidden.
const std::array<UebersichtTabelle, 6>& UebersichtTabellen()
{
    static const std::array<UebersichtTabelle, 6> tabellen = {{
        {Tabelle::Klasse, QStringLiteral("Klasse"), QStringLiteral("Klassen"), QStringLiteral("eine neue"),
         QStringLiteral("Klasse")},
        {Tabelle::Schueler, QStringLiteral("Schüler"), QStringLiteral("Schüler"),
         QStringLiteral("einen neuen"), QStringLiteral("MW")},
        {Tabelle::Betrieb, QStringLiteral("Betrieb"), QStringLiteral("Betriebe"),
         QStringLiteral("einen neuen"), QStringLiteral("Betrieb")},
        {Tabelle::Beruf, QStringLiteral("Beruf"), QStringLiteral("Berufe"), QStringLiteral("einen neuen"),
         QStringLiteral("Beruf")},
        {Tabelle::Fach, QStringLiteral("Fach"), QStringLiteral("Fächer"), QStringLiteral("ein neues"), {}},
        {Tabelle::Lehrer,
         QStringLiteral("Lehrer"),
         QStringLiteral("Lehrer"),
         QStringLiteral("einen neuen"),
         {}},
    }};
    return tabellen;
}

// The overview buttons show in this order from top to bottom.
constexpr std::array<int, 4> UebersichtFolge = {3, 2, 0, 1};

// A large flat button with a picture and a wrapped caption. Its caption stays readable
// while it is disabled.
class UebersichtKnopf : public QPushButton
{
public:
    explicit UebersichtKnopf(QWidget* eltern) : QPushButton(eltern)
    {
        // Has Qt repaint the button when the mouse enters or leaves, which the underMouse colours
        // in paintEvent rely on.
        setAttribute(Qt::WA_Hover);
        setIconSize(QSize(32, 32));
        setMinimumHeight(64);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        QFont schrift = font();
        schrift.setPointSizeF(10);
        setFont(schrift);
    }

    // The vertical policy is fixed, so the layout keeps 68 as the height however long the caption
    // is; the width may grow.
    QSize sizeHint() const override { return {360, 68}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter maler(this);
        maler.setRenderHint(QPainter::Antialiasing);
        const bool hervorgehoben = isEnabled() && underMouse();
        maler.setPen(hervorgehoben ? QColor(0x5B, 0x8D, 0xC9) : QColor(0xCC, 0xD2, 0xDA));
        maler.setBrush(isDown()        ? QColor(0xDD, 0xE8, 0xF6)
                       : hervorgehoben ? QColor(0xEE, 0xF4, 0xFC)
                                       : QColor(0xF7, 0xF9, 0xFB));
        // The inset of half a pixel puts the one pixel pen on pixel centres, which keeps the
        // border sharp and inside the widget.
        maler.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        // At a height of 68 the picture starts at y = (68 - 32) / 2 = 18; its right() is 47, so
        // the text starts at x = 63.
        const QRect bildFlaeche(16, (height() - iconSize().height()) / 2, iconSize().width(),
                                iconSize().height());
        icon().paint(&maler, bildFlaeche);
        // Asks for the Active group by name, because the current group of a disabled button would
        // give the greyed colour.
        maler.setPen(palette().color(QPalette::Active, QPalette::WindowText));
        const QRect textFlaeche = rect().adjusted(bildFlaeche.right() + 16, 6, -14, -6);
        maler.drawText(textFlaeche, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text());
        if (hasFocus()) {
            QStyleOptionFocusRect fokus;
            fokus.initFrom(this);
            fokus.rect = rect().adjusted(3, 3, -3, -3);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &fokus, &maler, this);
        }
    }
};

} // namespace

// The index is checked in debug builds only. Index 2 with 5 records gives "Es sind 5 Betriebe
// angelegt."; a count of 0 or less reaches the last sentence.
QString UebersichtText(int index, int anzahl)
{
    Q_ASSERT(index >= 0 && index < int(UebersichtTabellen().size()));
    const UebersichtTabelle& t = UebersichtTabellen()[index];
    if (anzahl == 1)
        return QStringLiteral("Es ist bereits 1 ") + t.singular + QStringLiteral(" angelegt.");
    if (anzahl == 2)
        return QStringLiteral("Es sind zwei ") + t.plural + QStringLiteral(" angelegt.");
    if (anzahl > 2)
        return QStringLiteral("Es sind ") + QString::number(anzahl) + u' ' + t.plural +
               QStringLiteral(" angelegt.");
    QString text = QStringLiteral("Es sind noch keine ") + t.plural + QStringLiteral(" angelegt.");
    // An empty student table gets no request to create a first record; index 0 adds "Bitte zu
    // Beginn mindestens eine neue Klasse anlegen." on a second line.
    if (t.stamm != Tabelle::Schueler)
        text += QStringLiteral("\nBitte zu Beginn mindestens ") + t.artikel + u' ' + t.singular +
                QStringLiteral(" anlegen.");
    return text;
}

Uebersicht::Uebersicht(QWidget* eltern) : QFrame(eltern)
{
    PaneRahmenEinrichten(this, 6);

    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(24, 20, 24, 20);
    spalte->setSpacing(10);
    auto* titel = new QLabel(QStringLiteral("Ihre Daten auf einen Blick"), this);
    titel->setObjectName(QStringLiteral("lblUebersichtTitel"));
    QFont gross = titel->font();
    gross.setPointSizeF(13);
    gross.setBold(true);
    titel->setFont(gross);
    titel->setContentsMargins(0, 0, 0, 6);
    spalte->addWidget(titel);

    for (int i = 0; i < int(Command1.size()); ++i) {
        Command1[i] = new UebersichtKnopf(this);
        Command1[i]->setObjectName(SteuerelementName(QStringLiteral("Command1"), i));
        Command1[i]->setIcon(Symbol(UebersichtTabellen()[i].bild));
        Command1[i]->hide();
        if (i < 4)
            connect(Command1[i], &QPushButton::clicked, this, [this, i] { emit kategorieGewaehlt(i); });
    }
    for (const int i : UebersichtFolge) {
        spalte->addWidget(Command1[i]);
        Command1[i]->show();
    }
    spalte->addStretch();
}

// Overwrites the captions, so it can run again whenever the numbers change; the two hidden buttons
// are counted and labelled too.
void Uebersicht::fuellen(Datenbank& db)
{
    for (int i = 0; i < int(Command1.size()); ++i) {
        const int anzahl = DatensatzAnzahl(db, UebersichtTabellen()[i].stamm);
        Command1[i]->setText(UebersichtText(i, anzahl));
    }
}
