#pragma once

#include "dialogs/twips_gui.h"
#include "drawing/klassenbuch.h"
#include "drawing/seite.h"
#include "print/frmdruck.h"
#include "testprogramm.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

// Types a zoom into the preview's zoom box as the user does: the box takes it on leaving.
inline void ZoomSetzen(frmDruck* fenster, const QString& text)
{
    auto* zoom = kind<QComboBox>(fenster, QStringLiteral("cmbSize"));
    QFocusEvent ein(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(zoom->lineEdit(), &ein);
    zoom->setEditText(text);
    QFocusEvent aus(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(zoom->lineEdit(), &aus);
}

// The centre of a cell of the drawn register in pixels of the page picture: column 0 is the
// name column, the day columns count from 1.
inline QPoint KlassenbuchZelle(const frmDruck& fenster, const Klassenbuch& buch, int zeile, int spalte)
{
    const Seite& s = fenster.seite();
    const double z = buch.Zelle();
    const double x =
        spalte == 0 ? s.LinkerRand + s.NamensSpalte / 2 : s.LinkerRand + s.NamensSpalte + (spalte - 0.5) * z;
    const QPointF twips(x, s.ObererRand + (zeile + 0.5) * z);
    return (twips * LogischeDpi(&fenster) / 1440).toPoint();
}

// What a poppler tool prints about a saved PDF; a tool that does not finish fails the test.
inline QString PdfWerkzeug(const QString& werkzeug, const QStringList& argumente)
{
    QProcess prozess;
    prozess.start(werkzeug, argumente);
    if (!prozess.waitForFinished(30000)) {
        QTest::qFail(qPrintable(werkzeug + QStringLiteral(" did not finish")), __FILE__, __LINE__);
        return {};
    }
    return QString::fromUtf8(prozess.readAllStandardOutput());
}

// The text of a PDF, with the page layout kept (columns by blanks) or in reading order.
inline QString PdfText(const QString& datei, bool layout)
{
    QStringList argumente{datei, QStringLiteral("-")};
    if (layout)
        argumente.prepend(QStringLiteral("-layout"));
    return PdfWerkzeug(QStringLiteral("pdftotext"), argumente);
}

// pdfinfo's report on a PDF: pages, page size ...
inline QString PdfInfo(const QString& datei)
{
    return PdfWerkzeug(QStringLiteral("pdfinfo"), {datei});
}
