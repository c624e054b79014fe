/*
 * Builds a modal dialog whose OK button passes the entered texts to a callback supplied by the
 * caller, and lets that callback's result decide whether the dialog closes. The constructor
 * creates the widgets, and each text change then re-evaluates whether OK may be pressed. The
 * dialog itself does not judge the key, the password's length or the repetition; that is left to
 * the callback.
 */
#include "settings/frmpasswortvergessen.h"

#include "dialogs/symbolleiste_gui.h"
#include "dialogs/twips_gui.h"
#include "store/schluesseldatei.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The callback is called without a check for an empty function, so it must hold a target.
// aufbauen() has to run before EingabeGeaendert(), because btnOK is null until then; the last call
// makes OK start disabled.
frmPasswortVergessen::frmPasswortVergessen(Oeffnen oeffnen, QWidget* eltern)
    : QDialog(eltern, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_oeffnen(std::move(oeffnen))
{
    setObjectName(u"frmPasswortVergessen"_s);
    setWindowTitle(u"Passwort vergessen"_s);
    setModal(true);
    aufbauen();
    SymbolleisteSetzen(this, QString());
    EingabeGeaendert();
}

void frmPasswortVergessen::aufbauen()
{
    auto* text =
        new QLabel(u"Geben Sie den Wiederherstellungsschlüssel ein, den Pultino bei der Einrichtung "_s
                   u"gezeigt hat, und legen Sie ein neues Passwort fest (mindestens "_s +
                       QString::number(PasswortMindestLaenge) + u" Zeichen)."_s,
                   this);
    text->setWordWrap(true);
    text->setMinimumWidth(TwipsZuPixel(6000, this));

    txtSchluessel = new QLineEdit(this);
    txtSchluessel->setObjectName(u"txtSchluessel"_s);
    const QString muster = u"XXXX-XXXX-XXXX-XXXX-XXXX-XXXX-XXXX-XXXX"_s;
    txtSchluessel->setPlaceholderText(muster);
    // Two characters more than the pattern's 39 leave room for the frame and cursor, so a whole
    // key stays visible.
    txtSchluessel->setMinimumWidth(txtSchluessel->fontMetrics().horizontalAdvance(muster + u"XX"_s));
    auto* formular = new QFormLayout;
    formular->addRow(u"&Wiederherstellungsschlüssel:"_s, txtSchluessel);
    const QStringList beschriftungen = {u"&Neues Passwort:"_s, u"Wieder&holung:"_s};
    for (int i = 0; i < 2; ++i) {
        txtPasswort[i] = new QLineEdit(this);
        txtPasswort[i]->setObjectName(u"txtPasswort("_s + QString::number(i) + u')');
        txtPasswort[i]->setEchoMode(QLineEdit::Password);
        formular->addRow(beschriftungen.at(i), txtPasswort[i]);
    }
    for (QLineEdit* feld : {txtSchluessel, txtPasswort[0], txtPasswort[1]})
        connect(feld, &QLineEdit::textChanged, this, &frmPasswortVergessen::EingabeGeaendert);

    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    btnOK = knoepfe->button(QDialogButtonBox::Ok);
    btnOK->setObjectName(u"btnOK"_s);
    btnOK->setText(u"OK"_s);
    QPushButton* abbrechen = knoepfe->button(QDialogButtonBox::Cancel);
    abbrechen->setObjectName(u"btnAbbrechen"_s);
    abbrechen->setText(u"Abbrechen"_s);
    // OK leads to Uebernehmen() instead of accept(), so a refused entry leaves the typed texts in
    // place.
    connect(btnOK, &QPushButton::clicked, this, &frmPasswortVergessen::Uebernehmen);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* spalte = new QVBoxLayout(this);
    spalte->setSizeConstraint(QLayout::SetFixedSize);
    spalte->addWidget(text);
    spalte->addLayout(formular);
    spalte->addWidget(knoepfe);
}

void frmPasswortVergessen::EingabeGeaendert()
{
    // Blanks alone do not count as a key, but they do count as a password.
    btnOK->setEnabled(!txtSchluessel->text().trimmed().isEmpty() && !txtPasswort[0]->text().isEmpty());
}

void frmPasswortVergessen::Uebernehmen()
{
    if (m_oeffnen(txtSchluessel->text(), txtPasswort[0]->text(), txtPasswort[1]->text()))
        accept();
}
