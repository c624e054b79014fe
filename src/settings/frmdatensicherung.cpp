/*
 * Lets the user start a backup or a restore from a modal window, with the two buttons placed
 * between painted pictures of a stick and a disk. Both buttons go through ausfuehren, which calls
 * the matching free function with the program object and afterwards asks that object whether the
 * program has ended. The window copies nothing itself and keeps no state of a run, so it stays
 * open for another one until the user closes it or the program ends.
 */
#include "settings/frmdatensicherung.h"

#include "dialogs/symbolleiste_gui.h"
#include "dialogs/twips_gui.h"
#include "domain/programm.h"
#include "settings/datensicherung_gui.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A picture of the stick or of the hard disk, drawn on a 64 × 64 grid at the widget's size,
// so it stays sharp at every screen scale.
class GeraeteBild : public QWidget
{
public:
    enum class Art
    {
        Stick,
        Platte
    };

    GeraeteBild(Art art, QWidget* eltern) : QWidget(eltern), m_art(art)
    {
        // The square, fixed size keeps both scale factors in paintEvent equal, so circles stay
        // round and no layout can stretch the picture.
        const int seite = TwipsZuPixel(960, this);
        setFixedSize(seite, seite);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // From here on the painter works in grid units. On a widget 96 pixels wide the factor is
        // 1.5, so a pen of 1.2 draws a line of 1.8 pixels.
        p.scale(width() / 64.0, height() / 64.0);
        if (m_art == Art::Stick)
            stick(p);
        else
            platte(p);
    }

private:
    static void stick(QPainter& p)
    {
        // The origin moves to the centre of the grid before the rotation; in the other order the
        // offset itself would be turned and the stick would leave the centre. That is why the
        // coordinates below run on both sides of zero.
        p.translate(32, 32);
        p.rotate(-35);
        p.setPen(QPen(QColor(0x7A, 0x84, 0x8F), 1.2));
        p.setBrush(QColor(0xD5, 0xDA, 0xE0));
        // The plug ends at y = -16 and the body begins at -17. The body is drawn later and so
        // covers the lower edge of the plug without a gap.
        p.drawRect(QRectF(-8, -30, 16, 14));
        p.setBrush(QColor(0x55, 0x5F, 0x69));
        p.drawRect(QRectF(-5, -26, 3.5, 3.5));
        p.drawRect(QRectF(1.5, -26, 3.5, 3.5));
        QLinearGradient verlauf(-11, 0, 11, 0);
        verlauf.setColorAt(0, QColor(0x3B, 0x7D, 0xC4));
        verlauf.setColorAt(1, QColor(0x1D, 0x4E, 0x89));
        p.setPen(QPen(QColor(0x16, 0x3D, 0x6B), 1.2));
        p.setBrush(verlauf);
        p.drawRoundedRect(QRectF(-11, -17, 22, 44), 4, 4);
        p.setPen(Qt::NoPen);
        // The alpha value of 210 lets a little of the blue gradient show through the white label.
        p.setBrush(QColor(255, 255, 255, 210));
        p.drawRoundedRect(QRectF(-6, -6, 12, 20), 2, 2);
    }

    static void platte(QPainter& p)
    {
        QPainterPath gehaeuse;
        gehaeuse.addRoundedRect(QRectF(6, 18, 52, 30), 5, 5);
        // The gradient runs from 18 to 48, exactly the top and bottom edge of the housing (18 +
        // 30).
        QLinearGradient verlauf(0, 18, 0, 48);
        verlauf.setColorAt(0, QColor(0xB9, 0xC2, 0xCB));
        verlauf.setColorAt(1, QColor(0x6E, 0x79, 0x85));
        p.setPen(QPen(QColor(0x48, 0x52, 0x5C), 1.2));
        p.setBrush(verlauf);
        p.drawPath(gehaeuse);
        p.setPen(QPen(QColor(0x48, 0x52, 0x5C), 1));
        p.drawLine(QPointF(10, 38), QPointF(54, 38));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2E, 0xD0, 0x43));
        p.drawEllipse(QPointF(48, 43), 2.2, 2.2);
        p.setBrush(QColor(0x3A, 0x44, 0x4E));
        // The squares start at x = 12, 17, 22 and 27 and are 3 wide, which leaves gaps of 2. They
        // end at y = 44.5, inside the housing.
        for (int i = 0; i < 4; ++i)
            p.drawRect(QRectF(12 + i * 5, 41.5, 3, 3));
    }

    Art m_art;
};

// Puts the picture above its bold caption. Both are children of the returned column and the column
// is a child of eltern, so the caller has nothing to delete.
QWidget* Geraet(GeraeteBild::Art art, const QString& name, QWidget* eltern)
{
    auto* spalte = new QWidget(eltern);
    auto* layout = new QVBoxLayout(spalte);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new GeraeteBild(art, spalte), 0, Qt::AlignHCenter);
    auto* beschriftung = new QLabel(name, spalte);
    QFont fett = beschriftung->font();
    fett.setBold(true);
    beschriftung->setFont(fett);
    layout->addWidget(beschriftung, 0, Qt::AlignHCenter);
    return spalte;
}

QPushButton* GrosserKnopf(const QString& name, const QString& text, const QIcon& bild, QWidget* eltern)
{
    auto* knopf = new QPushButton(bild, text, eltern);
    knopf->setObjectName(name);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then press
    // the focused one. With this off, Enter does not start a backup or a restore.
    knopf->setAutoDefault(false);
    const int seite = TwipsZuPixel(360, eltern);
    knopf->setIconSize(QSize(seite, seite));
    knopf->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    knopf->setMinimumHeight(TwipsZuPixel(600, eltern));
    return knopf;
}

} // namespace

frmDatenSicherung::frmDatenSicherung(Programm& programm, QWidget* eltern)
    : QDialog(eltern, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_programm(programm)
{
    setObjectName(u"frmDatenSicherung"_s);
    setWindowTitle(u"Datensicherung / Datenrekonstruktion"_s);
    setModal(true);
    aufbauen();
    SymbolleisteSetzen(this, u"Ende"_s);
}

void frmDatenSicherung::aufbauen()
{
    lblText = new QLabel(
        u"Sichern Sie regelmäßig Ihre Daten vom Stick auf Ihre Festplatte. So ist es bei Fehlern "_s
        u"auf dem Stick oder bei Verlust des Sticks möglich, Ihre Daten wieder zu "_s
        u"rekonstruieren.\n"_s,
        this);
    lblText->setObjectName(u"lblText"_s);
    lblText->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    lblText->setWordWrap(true);
    lblText->setMargin(TwipsZuPixel(90, this));
    // A word-wrapped label needs a given width before its height can follow from the text.
    lblText->setFixedWidth(TwipsZuPixel(6600, this));

    Command1 = GrosserKnopf(u"Command1"_s, u"Datensicherung"_s, Symbol(u"JM2"_s), this);
    Command1->setLayoutDirection(Qt::RightToLeft); // the arrow points from the stick to the disk
    Command2 = GrosserKnopf(u"Command2"_s, u"Datenrekonstruktion"_s, Symbol(u"JM1"_s), this);
    // Both actions have the same signature, so a plain function pointer is enough and the check
    // after the run exists only once.
    connect(Command1, &QPushButton::clicked, this, [this] { ausfuehren(DatenSichern); });
    connect(Command2, &QPushButton::clicked, this, [this] { ausfuehren(DatenRekonstruieren); });

    btnEnde = new QPushButton(u"S&chließen"_s, this);
    btnEnde->setObjectName(u"btnEnde"_s);
    btnEnde->setToolTip(u"Fenster schliessen"_s);
    btnEnde->setAutoDefault(false);
    connect(btnEnde, &QPushButton::clicked, this, &QDialog::reject);

    auto* mitte = new QVBoxLayout;
    mitte->addStretch();
    mitte->addWidget(Command1);
    mitte->addWidget(Command2);
    mitte->addStretch();
    auto* geraete = new QHBoxLayout;
    geraete->addWidget(Geraet(GeraeteBild::Art::Stick, u"S T I C K"_s, this));
    // The stretch of 1 gives the spare width to the buttons, while the pictures keep their size.
    geraete->addLayout(mitte, 1);
    geraete->addWidget(Geraet(GeraeteBild::Art::Platte, u"P L A T T E"_s, this));

    auto* unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(btnEnde);

    auto* spalte = new QVBoxLayout(this);
    // Ties the dialog to the size its layout asks for, so the user cannot resize it.
    spalte->setSizeConstraint(QLayout::SetFixedSize);
    spalte->addWidget(lblText);
    spalte->addLayout(geraete);
    spalte->addLayout(unten);
}

// A restore, or a database that cannot be opened again, has ended the program.
void frmDatenSicherung::ausfuehren(bool (*aktion)(Programm&))
{
    // The result is not used: whether the action succeeded or not, only beendet() decides if the
    // window closes.
    aktion(m_programm);
    if (m_programm.beendet())
        reject();
}

void DatenSicherungZeigen(Programm& programm, QWidget* eltern)
{
    frmDatenSicherung form(programm, eltern);
    form.exec();
}
