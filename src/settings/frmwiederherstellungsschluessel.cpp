/*
 * Shows the recovery key in grouped form and can put the same text on a sheet, as a PDF or on the
 * printer. The key is grouped once in the constructor, and the label and both outputs use that one
 * string. The tick box controls the way out: it enables the button that accepts the dialog, and
 * reject() consults it as well. Saving or printing does not set the tick, so the user still has to
 * confirm.
 */
#include "settings/frmwiederherstellungsschluessel.h"

#include "basis/rueckfragen.h"
#include "basis/uhr.h"
#include "dialogs/drucker_gui.h"
#include "dialogs/symbolleiste_gui.h"
#include "dialogs/twips_gui.h"
#include "domain/programm.h"
#include "drawing/wiederherstellungsblatt.h"
#include "store/wiederherstellung.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

frmWiederherstellungsschluessel::frmWiederherstellungsschluessel(Programm& programm,
                                                                 const QString& schluessel, QWidget* eltern)
    : QDialog(eltern, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_programm(programm), m_schluessel(WiederherstellungsSchluesselGruppiert(schluessel))
{
    // m_schluessel is already grouped by the initialiser list when aufbauen() receives it for the
    // label.
    setObjectName(u"frmWiederherstellungsschluessel"_s);
    setWindowTitle(u"Wiederherstellungsschlüssel"_s);
    setModal(true);
    aufbauen(m_schluessel);
    SymbolleisteSetzen(this, QString());
}

// Runs once, from the constructor. It sets chkNotiert, which reject() uses without a null check,
// so it must finish before the dialog can be closed.
void frmWiederherstellungsschluessel::aufbauen(const QString& gruppiert)
{
    auto* einleitung = new QLabel(
        u"Ihre Daten auf dem Stick sind jetzt verschlüsselt. Dies ist Ihr Wiederherstellungsschlüssel. "_s
        u"Er öffnet den Stick, wenn Sie Ihr Passwort vergessen haben („Passwort vergessen?“ bei der "_s
        u"Anmeldung).\n\nPultino zeigt ihn nur dieses eine Mal. Drucken Sie ihn aus oder schreiben Sie "_s
        u"ihn auf, und bewahren Sie ihn getrennt vom Stick auf. Ohne Passwort und ohne diesen Schlüssel "_s
        u"sind die Daten verloren; niemand kann sie dann wiederherstellen.\n\n"_s
        u"Verschlüsselt sind die Datenbank auf dem Stick und Ihre Datensicherungen. Nicht verschlüsselt "_s
        u"sind Exporte, Briefe, PDF-Dateien und Ausdrucke, die Schülerfotos im Ordner „Bilder“ und alles, "_s
        u"was Pultino zeigt, solange es geöffnet ist."_s,
        this);
    einleitung->setObjectName(u"lblText"_s);
    einleitung->setWordWrap(true);
    einleitung->setFixedWidth(TwipsZuPixel(7200, this));

    auto* schluessel = new QLabel(gruppiert, this);
    schluessel->setObjectName(u"lblSchluessel"_s);
    QFont schrift = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The size follows the dialog's own font, so the key grows with it: 10 points become 16.
    schrift.setPointSizeF(font().pointSizeF() * 1.6);
    schrift.setBold(true);
    schluessel->setFont(schrift);
    schluessel->setAlignment(Qt::AlignCenter);
    // The key can be selected and copied with the mouse or the keyboard, but not edited.
    schluessel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    schluessel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    schluessel->setMargin(TwipsZuPixel(150, this));

    auto* pdf = new QPushButton(u"Als &PDF speichern …"_s, this);
    pdf->setObjectName(u"btnPdf"_s);
    auto* druck = new QPushButton(u"&Drucken …"_s, this);
    druck->setObjectName(u"btnDrucken"_s);
    connect(pdf, &QPushButton::clicked, this, &frmWiederherstellungsschluessel::alsPdfSpeichern);
    connect(druck, &QPushButton::clicked, this, &frmWiederherstellungsschluessel::drucken);
    auto* ausgabe = new QHBoxLayout;
    ausgabe->addWidget(pdf);
    ausgabe->addWidget(druck);
    ausgabe->addStretch();

    chkNotiert =
        new QCheckBox(u"Ich habe den Wiederherstellungsschlüssel &ausgedruckt oder aufgeschrieben."_s, this);
    chkNotiert->setObjectName(u"chkNotiert"_s);
    btnWeiter = new QPushButton(u"&Weiter"_s, this);
    btnWeiter->setObjectName(u"btnWeiter"_s);
    btnWeiter->setEnabled(false);
    btnWeiter->setDefault(true);
    // The tick box drives the button directly in both directions, so removing the tick locks the
    // button again.
    connect(chkNotiert, &QCheckBox::toggled, btnWeiter, &QPushButton::setEnabled);
    // Calls accept() directly and so does not pass through the check in reject().
    connect(btnWeiter, &QPushButton::clicked, this, &QDialog::accept);
    auto* knoepfe = new QDialogButtonBox(this);
    knoepfe->addButton(btnWeiter, QDialogButtonBox::AcceptRole);

    auto* spalte = new QVBoxLayout(this);
    spalte->setSizeConstraint(QLayout::SetFixedSize);
    spalte->addWidget(einleitung);
    spalte->addSpacing(TwipsZuPixel(120, this));
    spalte->addWidget(schluessel);
    spalte->addSpacing(TwipsZuPixel(120, this));
    spalte->addLayout(ausgabe);
    spalte->addWidget(chkNotiert);
    spalte->addWidget(knoepfe);
}

// Closing without the confirmation would lose the key for good.
void frmWiederherstellungsschluessel::reject()
{
    // Escape and the window's close button both end here, since QDialog's close handling calls
    // reject(). Doing nothing therefore keeps the window open. Once the box is ticked, closing
    // this way is allowed, but the result is Rejected, not Accepted.
    if (chkNotiert->isChecked())
        QDialog::reject();
}

namespace {
// Both outputs build their sheet here, so the PDF and the printed page carry the same key and
// owner details. The sheet is made anew for each output and takes the date from the program's
// clock at that moment.
Wiederherstellungsblatt Blatt(const Programm& programm, const QString& schluessel)
{
    const Programmwerte& w = programm.werte;
    // The values are assigned by position, so their order must match the members they fill.
    return {schluessel,
            {w.BesitzerMW, w.BesitzerName, w.BesitzerVorname, w.BesitzerSchule, w.BesitzerStrasse,
             w.BesitzerPLZ, w.BesitzerOrt},
            programm.uhr.heute()};
}
} // namespace

void frmWiederherstellungsschluessel::alsPdfSpeichern()
{
    QString datei = m_programm.fragen.dateiSpeichern(u"Als PDF speichern"_s, u"PDF-Dokument (*.pdf)"_s,
                                                     u"Wiederherstellungsschlüssel.pdf"_s);
    // Without a file name the method ends quietly; only a failed write produces a message.
    if (datei.isEmpty())
        return;
    // The ending is added only when the name has none: "Blatt" becomes "Blatt.pdf", while
    // "Blatt.txt" keeps its own.
    if (QFileInfo(datei).suffix().isEmpty())
        datei += u".pdf"_s;
    if (!Blatt(m_programm, m_schluessel).alsPdf(datei))
        m_programm.fragen.meldung(u"Die Datei "_s + datei + u" konnte nicht geschrieben werden."_s,
                                  windowTitle(), Rueckfragen::Symbol::Fehler);
}

void frmWiederherstellungsschluessel::drucken()
{
    // The dialog comes first, and the sheet is built only after it has been confirmed.
    if (!DruckDialog(m_programm.fragen))
        return;
    if (!Blatt(m_programm, m_schluessel).ausgeben(ProgrammDrucker()))
        m_programm.fragen.meldung(u"Der Drucker konnte die Seite nicht annehmen."_s, windowTitle(),
                                  Rueckfragen::Symbol::Fehler);
}
