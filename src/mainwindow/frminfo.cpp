/*
 * Puts together the texts of the about box and shows them in a modal dialog. Three free functions
 * return the texts without needing the dialog; the constructor places them in framed labels above
 * an OK button. InfoZeigen creates the dialog, runs it and discards it.
 */
#include "mainwindow/frminfo.h"

#include "basis/helfer.h"
#include "basis/hersteller.h"
#include "dialogs/hilfetaste_gui.h"
#include "dialogs/symbolleiste_gui.h"
#include "dialogs/titel_gui.h"
#include "domain/programm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int Textbreite = 520;

QLabel* Umrandet(const QString& name, const QString& text, QWidget* form)
{
    auto* label = new QLabel(text, form);
    label->setObjectName(name);
    label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    label->setWordWrap(true);
    label->setMargin(6);
    // Lets the user mark and copy the text, for instance the version line.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

QString InfoVersionsZeile(int edition)
{
    // The edition decides which company name ends the line.
    return u" Pultino - Version: "_s + VersionsText() + u" - ein Programm von "_s +
           HerstellerDerEdition(edition).Firma;
}

QString InfoSystemZeile()
{
    // QStringLiteral works at compile time, so PULTINO_GLIBC must be defined as a string literal
    // when building.
    return u" Läuft auf Linux-PCs mit der C-Bibliothek glibc ab Version "_s + QStringLiteral(PULTINO_GLIBC);
}

QString InfoBeschreibung()
{
    // Each entry becomes one line of the text, and entries that are blank or empty give blank
    // lines. Literals with no comma between them form a single entry, so a comma added or dropped
    // changes the line breaks.
    return QStringList{
        u" Die Lösung der Fehlzeitenverwaltung für Berufschullehrer"_s,
        u" "_s,
        u" Auf Ihrem USB-Stick befinden sich Ihre Daten und das Programm zum Anzeigen und Verwalten "
        u"dieser Daten."_s,
        u" Sie können Ihre Datenstände jederzeit auf andere Datenträger sichern. Ebenso können Sie "
        u"jederzeit einen alten Datenbestand wieder auf Ihren Stick zurückspeichern."_s,
        u" Die integrierte Hilfestellung können Sie jederzeit mit F1 aufrufen. Ebenso ist es nützlich, "
        u"einmal alle Kapitel der Hilfe durchzulesen, um den vollen Funktionsumfang der Software "
        u"kennenzulernen."_s,
        u" "_s,
        u"  Wir wünschen Ihnen Zeitersparnis und Erfolg mit unserer Software."_s,
        QString(),
        u" Ilka Brandt, Jonas Feld, Malte Rehberg"_s,
        u" "_s,
        u" "_s,
        u" "_s,
    }
        .join(u'\n');
}

frmInfo::frmInfo(Programm& programm, QWidget* eltern)
    : QDialog(eltern, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(u"frmInfo"_s);
    setWindowTitle(u"Info zu Pultino"_s);
    setModal(true);
    SymbolleisteSetzen(this, QString());

    Label1 = Umrandet(u"Label1"_s, InfoVersionsZeile(programm.werte.Edition), this);
    Label1->setAlignment(Qt::AlignCenter);
    Label2 = Umrandet(u"Label2"_s, InfoBeschreibung(), this);
    // A wrapping label needs a given width to settle its height. Label1 has none and takes the
    // width of the column that the two fixed labels set.
    Label2->setFixedWidth(Textbreite);
    lblSystem = Umrandet(u"lblSystem"_s, InfoSystemZeile(), this);
    lblSystem->setFixedWidth(Textbreite);

    auto* ok = new QPushButton(u"OK"_s, this);
    ok->setObjectName(u"Command1"_s);
    ok->setDefault(true);
    ok->setMinimumWidth(96);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(ok);
    knoepfe->addStretch();
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(Label1);
    spalte->addWidget(Label2);
    spalte->addWidget(lblSystem);
    spalte->addLayout(knoepfe);
    // The dialog keeps the size its layout asks for and cannot be resized by the user.
    spalte->setSizeConstraint(QLayout::SetFixedSize);
    TitelZeichnen(this);

    // The function reads Tag when it is called, so it must not be used after the dialog is gone.
    new HilfeTaste(this, programm.welt, [this] { return Tag; });
    ok->setFocus();
}

void InfoZeigen(Programm& programm, QWidget* eltern)
{
    frmInfo form(programm, eltern);
    // exec returns only when the dialog is closed, so the form can live on the stack.
    form.exec();
}
