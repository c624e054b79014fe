/*
 * Collects the owner's details and passes them as one Besitzer to a callback given by the caller.
 * Changes in the text boxes and clicks on the options run SpeichernFreigeben, which enables
 * btnSave only for a complete form. speichern relies on that and checks nothing again. If the
 * callback returns false, the dialog stays open with the entries kept, so the user can correct
 * them or try again.
 */
#include "settings/frmlizenznehmer.h"

#include "dialogs/steuerelementname.h"
#include "dialogs/symbolleiste_gui.h"
#include "dialogs/twips_gui.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

// The callback must hold a function, because speichern calls it without a test.
frmLizenzNehmer::frmLizenzNehmer(Speichern speichern, QWidget* eltern)
    : QDialog(eltern, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_speichern(std::move(speichern))
{
    setObjectName(u"frmLizenzNehmer"_s);
    setWindowTitle(u"Persönliche Identifikation"_s);
    setModal(true);
    aufbauen();
    SymbolleisteSetzen(this, u"Save;Ende"_s);
    // No signal has fired yet at this point, so the empty form has to be evaluated once by hand;
    // otherwise the button would start enabled.
    SpeichernFreigeben();
}

// The index is both the suffix given to the object name and the place in Text1: 0 name, 1 first
// name, 2 street, 3 postcode, 4 town, 5 school. SpeichernFreigeben reads all six places, so no box
// may be given a text before aufbauen has created the last one.
QLineEdit* frmLizenzNehmer::textfeld(int index, int laenge)
{
    auto* feld = new QLineEdit(this);
    feld->setObjectName(SteuerelementName(u"Text1"_s, index));
    feld->setMaxLength(laenge);
    connect(feld, &QLineEdit::textChanged, this, &frmLizenzNehmer::SpeichernFreigeben);
    Text1[index] = feld;
    return feld;
}

void frmLizenzNehmer::aufbauen()
{
    // The group makes the two options exclude each other and reports clicks on either through one
    // signal. Neither is checked at first, so the user has to choose.
    auto* geschlecht = new QButtonGroup(this);
    const QStringList optionen = {u"m"_s, u"w"_s};
    auto* optionsZeile = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        Option1[i] = new QRadioButton(optionen.at(i), this);
        Option1[i]->setObjectName(SteuerelementName(u"Option1"_s, i));
        Option1[i]->setToolTip(u"männlich/weiblich"_s);
        geschlecht->addButton(Option1[i], i);
        optionsZeile->addWidget(Option1[i]);
    }
    optionsZeile->addStretch();
    connect(geschlecht, &QButtonGroup::idClicked, this, &frmLizenzNehmer::SpeichernFreigeben);

    const int breit = TwipsZuPixel(2600, this);
    auto* person = new QGridLayout;
    const QStringList namen = {u"N a m e"_s, u"V o r n a m e"_s};
    for (int i = 0; i < 2; ++i) {
        auto* beschriftung = new QLabel(namen.at(i), this);
        QLineEdit* feld = textfeld(i, 50);
        feld->setMinimumWidth(breit);
        beschriftung->setBuddy(feld);
        person->addWidget(beschriftung, 0, i);
        person->addWidget(feld, 1, i);
    }

    auto* anschrift = new QGroupBox(u"Anschrift"_s, this);
    anschrift->setObjectName(u"Frame1"_s);
    auto* adresse = new QGridLayout(anschrift);
    // Adds only the caption; the caller places the field, because the second row holds two boxes
    // behind one caption. The argument textfeld(...) is evaluated before the call, so Text1 is
    // already filled when the following statement uses it.
    const auto zeile = [&](int reihe, const QString& text, QWidget* feld) {
        auto* beschriftung = new QLabel(text, anschrift);
        beschriftung->setBuddy(feld);
        adresse->addWidget(beschriftung, reihe, 0);
    };
    zeile(0, u"Strasse"_s, textfeld(2, 50));
    // The box spans columns 1 and 2, which the postcode and the town share in the next row.
    adresse->addWidget(Text1[2], 0, 1, 1, 2);
    zeile(1, u"PLZ/Ort"_s, textfeld(3, 10));
    Text1[3]->setFixedWidth(TwipsZuPixel(900, this));
    adresse->addWidget(Text1[3], 1, 1);
    adresse->addWidget(textfeld(4, 50), 1, 2);
    zeile(2, u"Schule"_s, textfeld(5, 100));
    adresse->addWidget(Text1[5], 2, 1, 1, 2);
    adresse->setColumnStretch(2, 1);

    auto* hinweis = new QLabel(
        u"Diese Anschrift zeigt Pultino nach vier falschen Passworteingaben an, damit ein ehrlicher Finder "_s
        u"Ihnen den Stick zurückgeben kann. Dafür steht sie unverschlüsselt in der Schlüsseldatei auf dem "_s
        u"Stick; die Datenbank mit allen übrigen Angaben ist verschlüsselt."_s,
        this);
    hinweis->setObjectName(u"lblFinder"_s);
    hinweis->setWordWrap(true);

    btnSave = new QPushButton(u"&Speichern"_s, this);
    btnSave->setObjectName(u"btnSave"_s);
    btnSave->setToolTip(u"Speichern"_s);
    btnEnde = new QPushButton(u"S&chließen"_s, this);
    btnEnde->setObjectName(u"btnEnde"_s);
    btnEnde->setToolTip(u"Schließen ohne zu speichern"_s);
    auto* knoepfe = new QDialogButtonBox(this);
    knoepfe->addButton(btnSave, QDialogButtonBox::AcceptRole);
    knoepfe->addButton(btnEnde, QDialogButtonBox::RejectRole);
    connect(btnSave, &QPushButton::clicked, this, &frmLizenzNehmer::speichern);
    connect(btnEnde, &QPushButton::clicked, this, &QDialog::reject);

    auto* spalte = new QVBoxLayout(this);
    spalte->setSizeConstraint(QLayout::SetFixedSize);
    spalte->addLayout(optionsZeile);
    spalte->addLayout(person);
    spalte->addWidget(anschrift);
    spalte->addWidget(hinweis);
    spalte->addWidget(knoepfe);
}

void frmLizenzNehmer::SpeichernFreigeben()
{
    const bool gewaehlt = Option1[0]->isChecked() || Option1[1]->isChecked();
    // Trimming makes a box with nothing but spaces count as empty, the same way speichern trims
    // the values it hands over.
    const bool vollstaendig = std::none_of(Text1.begin(), Text1.end(),
                                           [](const QLineEdit* f) { return f->text().trimmed().isEmpty(); });
    btnSave->setEnabled(gewaehlt && vollstaendig);
}

void frmLizenzNehmer::speichern()
{
    const auto wert = [this](int i) { return Text1[i]->text().trimmed(); };
    // The values go in the order Besitzer takes them, not in that of the boxes: the school (5)
    // comes before street (2), postcode (3) and town (4). An unchecked first option can stand for
    // "W" only because the button stays disabled until one of the two is chosen.
    const Besitzer daten{
        Option1[0]->isChecked() ? u"M"_s : u"W"_s, wert(0), wert(1), wert(5), wert(2), wert(3), wert(4)};
    if (m_speichern(daten))
        accept();
}
