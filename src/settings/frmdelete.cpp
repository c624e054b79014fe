/*
 * Puts a modal warning in front of the deletion of all data. The deletion itself is done by
 * AlleDatenLoeschen, which gets the program object kept since the constructor. If it returns
 * false, the warning stays open and the user can try again or close it; true closes it as
 * accepted.
 */
#include "settings/frmdelete.h"

#include "dialogs/symbolleiste_gui.h"
#include "dialogs/twips_gui.h"
#include "domain/programm.h"
#include "settings/datensicherung_gui.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

frmDelete::frmDelete(Programm& programm, QWidget* eltern)
    : QDialog(eltern, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_programm(programm)
{
    setObjectName(u"frmDelete"_s);
    setWindowTitle(u"Alle Daten löschen"_s);
    setModal(true);
    aufbauen();
    SymbolleisteSetzen(this, u"Ende"_s);
}

void frmDelete::aufbauen()
{
    Label1 = new QLabel(u"Achtung!\nMit dieser Funktion werden alle bisher vorhandenen Daten gelöscht!\n"_s
                        u"Klicken Sie nur OK, wenn Sie sich ganz sicher sind..."_s,
                        this);
    Label1->setObjectName(u"Label1"_s);
    Label1->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label1->setMargin(TwipsZuPixel(180, this));
    Label1->setFixedWidth(TwipsZuPixel(7000, this));

    btnOK = new QPushButton(u"OK"_s, this);
    btnOK->setObjectName(u"btnOK"_s);
    // Without auto-default the button does not take over Enter when it gets the focus. Even after
    // tabbing to OK, Enter still goes to the default button, and only a click or the space bar
    // starts the deletion.
    btnOK->setAutoDefault(false);
    btnEnde = new QPushButton(u"S&chließen"_s, this);
    btnEnde->setObjectName(u"btnEnde"_s);
    btnEnde->setToolTip(u"Kalender schliessen"_s);
    // Enter must not delete everything: the safe button is the default.
    btnEnde->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &frmDelete::btnOK_Click);
    connect(btnEnde, &QPushButton::clicked, this, &QDialog::reject);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(btnOK);
    knoepfe->addWidget(btnEnde);

    auto* spalte = new QVBoxLayout(this);
    spalte->setSizeConstraint(QLayout::SetFixedSize);
    spalte->addWidget(Label1);
    spalte->addLayout(knoepfe);
}

void frmDelete::btnOK_Click()
{
    if (AlleDatenLoeschen(m_programm))
        accept();
}

void AlleDatenLoeschenZeigen(Programm& programm, QWidget* eltern)
{
    // exec() blocks until the dialog is closed, so the local object and its reference to programm
    // stay valid for the whole time.
    frmDelete form(programm, eltern);
    form.exec();
}
