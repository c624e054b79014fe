/*
 * Sets up a frame as a hidden white pane with a numbered object name.
 */
#include "mainwindow/panerahmen.h"

#include "dialogs/steuerelementname.h"

#include <QFrame>
#include <QPalette>

void PaneRahmenEinrichten(QFrame* rahmen, int nummer)
{
    rahmen->setObjectName(SteuerelementName(QStringLiteral("Picture1"), nummer));
    rahmen->hide();
    QPalette weiss = rahmen->palette();
    weiss.setColor(QPalette::Window, Qt::white);
    rahmen->setPalette(weiss);
    // Without this the frame would not paint the palette's white itself.
    rahmen->setAutoFillBackground(true);
    rahmen->setFrameShape(QFrame::StyledPanel);
}
