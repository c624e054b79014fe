/*
 * Builds the input pane for a student and moves a record between the database and its controls.
 * Controls are bound to field names; feldLaden and feldSchreiben treat the birthday, the combo
 * boxes and the picture themselves and leave the rest to DatensatzPane. The combo boxes show
 * names, which become IDs only on writing, through KomboID. A picture's file name travels in a
 * hidden text field, because the labels hold nothing but the image. The class box also supplies
 * the dates of the school period, so it has to be loaded before they are taken over.
 */
#include "mainwindow/schuelerpane.h"

#include "basis/helfer.h"
#include "basis/rueckfragen.h"
#include "dialogs/combofuellen_gui.h"
#include "dialogs/frmbetrieb.h"
#include "dialogs/steuerelementname.h"
#include "dialogs/twips_gui.h"
#include "domain/klasse.h"
#include "domain/klassenmitgliedschaft.h"
#include "domain/programm.h"
#include "domain/stammsatz.h"
#include "store/kodierung.h"
#include "store/tabellen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

namespace {

// Accepts "5.3.2001" as well as "05.03.2001", with blanks around them. Text that fits neither
// format gives an invalid date instead of an error, and the caller has to test for it.
QDate DatumAusEingabe(const QString& text)
{
    for (const QString& format : {QStringLiteral("d.M.yyyy"), QStringLiteral("dd.MM.yyyy")}) {
        const QDate datum = QDate::fromString(text.trimmed(), format);
        if (datum.isValid())
            return datum;
    }
    return {};
}

// The stem of a combo's table: 0 classes, 1 companies, 2 professions.
const QString& KomboTabelle(int index)
{
    // Static, because a reference into the array is returned and must outlive the call. at()
    // throws for an index above 2.
    static const std::array<QString, 3> tabellen = {Tabelle::Klasse, Tabelle::Betrieb, Tabelle::Beruf};
    return tabellen.at(index);
}

} // namespace

SchuelerPane::SchuelerPane(Programm& programm, QWidget* eltern)
    : DatensatzPane(programm, 1, Tabelle::Schueler, eltern)
{
    // Grid columns: 0 holds the labels, 1 to 4 the fields, 5 is a gap of 6 pixels and 6 the
    // picture and contact column. Columns 1 and 3 share the spare width.
    auto* raster = new QGridLayout(this);
    raster->setContentsMargins(12, 12, 12, 12);
    raster->setHorizontalSpacing(6);
    raster->setVerticalSpacing(5);
    raster->setColumnStretch(1, 1);
    raster->setColumnStretch(3, 1);
    raster->setColumnMinimumWidth(5, 6);
    // Passed by reference through the builders below; each leaves it at the next free row, so
    // their order is the order on screen.
    int zeile = 0;
    StammdatenAnlegen(raster, zeile);
    ZeitraumAnlegen(raster, zeile);
    AnschriftAnlegen(raster, zeile);
    // The empty row below the last field takes the spare height and keeps the fields together at
    // the top.
    raster->setRowStretch(zeile, 1);
    raster->addWidget(RechteSpalteAnlegen(), 0, 6, zeile + 1, 1);
}

// A labelled line across the left part of the pane.
void SchuelerPane::ZeileAnfuegen(QGridLayout* raster, int& zeile, const QString& text, QWidget* feld)
{
    raster->addWidget(beschriftung(text, this), zeile, 0);
    raster->addWidget(feld, zeile, 1, 1, 4);
    ++zeile;
}

// Name, sex, class, company, profession and birthday.
void SchuelerPane::StammdatenAnlegen(QGridLayout* raster, int& zeile)
{
    auto zeileAnfuegen = [&](const QString& text, QWidget* feld) {
        ZeileAnfuegen(raster, zeile, text, feld);
    };
    zeileAnfuegen(QStringLiteral("Name"),
                  textFeld(this, TextFeld::Name, QStringLiteral("Name"), Kodierung::KlartextLaenge));
    zeileAnfuegen(QStringLiteral("Vorname"),
                  textFeld(this, TextFeld::Vorname, QStringLiteral("Vorname"), Kodierung::KlartextLaenge));
    auto* mw = new QWidget(this);
    auto* mwZeile = new QHBoxLayout(mw);
    mwZeile->setContentsMargins(0, 0, 0, 0);
    QLineEdit* geschlecht = textFeld(mw, TextFeld::MW, QStringLiteral("MW"), Kodierung::KlartextLaenge);
    geschlecht->setAlignment(Qt::AlignCenter);
    geschlecht->setFixedWidth(40);
    mwZeile->addWidget(geschlecht);
    mwZeile->addWidget(beschriftung(QStringLiteral("(männlich / weiblich)"), mw));
    mwZeile->addStretch();
    zeileAnfuegen(QStringLiteral("m/w"), mw);

    // Has to come before the boxes are placed, since it creates them.
    KombosAnlegen();
    zeileAnfuegen(QStringLiteral("Klasse"), cmbDaten[KomboFeld::Klasse]);
    btnBetriebNeu = new QPushButton(QStringLiteral("N"), this);
    btnBetriebNeu->setObjectName(QStringLiteral("btnBetriebNeu"));
    btnBetriebNeu->setToolTip(QStringLiteral("Betrieb anlegen oder ergänzen"));
    btnBetriebNeu->setFixedWidth(30);
    connect(btnBetriebNeu, &QPushButton::clicked, this, [this] { BetriebNeuKlick(); });
    raster->addWidget(beschriftung(QStringLiteral("Betrieb"), this), zeile, 0);
    raster->addWidget(cmbDaten[KomboFeld::Betrieb], zeile, 1, 1, 3);
    raster->addWidget(btnBetriebNeu, zeile, 4);
    ++zeile;
    zeileAnfuegen(QStringLiteral("Beruf"), cmbDaten[KomboFeld::Beruf]);
    // A text field rather than a date field, because a QDateEdit always holds a date while a
    // birthday may be unknown and stay empty.
    QLineEdit* geburtstag = textFeld(this, TextFeld::Geburtstag, QStringLiteral("GeburtsDatum"), 10);
    geburtstag->setAlignment(Qt::AlignCenter);
    geburtstag->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
    raster->addWidget(beschriftung(QStringLiteral("Geburtstag"), this), zeile, 0);
    raster->addWidget(geburtstag, zeile, 1);
    ++zeile;
}

void SchuelerPane::KombosAnlegen()
{
    for (int i = 0; i < 3; ++i) {
        cmbDaten[i] = new QComboBox(this);
        cmbDaten[i]->setObjectName(SteuerelementName(QStringLiteral("cmbDaten"), i));
        // activated comes from the user's choice, not from setCurrentIndex, so loading a record
        // does not overwrite its stored dates with those of the class.
        connect(cmbDaten[i], &QComboBox::activated, this, [this, i] {
            if (i == KomboFeld::Klasse)
                sicher([this] { KlassenZeitraumUebernehmen(); });
            if (!laedt())
                emit eingabeGeaendert();
        });
    }
    binden(cmbDaten[KomboFeld::Klasse], QStringLiteral("KlassenID"));
    binden(cmbDaten[KomboFeld::Betrieb], QStringLiteral("BetriebsID"));
    binden(cmbDaten[KomboFeld::Beruf], QStringLiteral("BerufsID"));
    // A company may be typed that is not in the list. NoInsert keeps the typed text out of the
    // entries; KomboID works from the text. The box must be editable before lineEdit() is used
    // below, which is null otherwise.
    cmbDaten[KomboFeld::Betrieb]->setEditable(true);
    cmbDaten[KomboFeld::Betrieb]->setInsertPolicy(QComboBox::NoInsert);
    // The typed text becomes a company name of the length a company name holds.
    zeichenBegrenzen(cmbDaten[KomboFeld::Betrieb]->lineEdit(), Kodierung::KlartextLaenge);
}

void SchuelerPane::ZeitraumAnlegen(QGridLayout* raster, int& zeile)
{
    raster->addWidget(beschriftung(QStringLiteral("In der Schule "), this), zeile, 0);
    auto* zeitraum = new QWidget(this);
    auto* zeitraumZeile = new QHBoxLayout(zeitraum);
    zeitraumZeile->setContentsMargins(0, 0, 0, 0);
    zeitraumZeile->addWidget(beschriftung(QStringLiteral("Von"), zeitraum));
    m_von = datumsFeld(zeitraum, DatumFeld::Von, QStringLiteral("DatumVon"));
    zeitraumZeile->addWidget(m_von);
    zeitraumZeile->addSpacing(8);
    zeitraumZeile->addWidget(beschriftung(QStringLiteral("Bis"), zeitraum));
    m_bis = datumsFeld(zeitraum, DatumFeld::Bis, QStringLiteral("DatumBis"));
    zeitraumZeile->addWidget(m_bis);
    zeitraumZeile->addStretch();
    raster->addWidget(zeitraum, zeile, 1, 1, 4);
    ++zeile;
    btnWieInKlasse = new QPushButton(QStringLiteral("Von / Bis aus Klasse übernehmen"), this);
    btnWieInKlasse->setObjectName(QStringLiteral("btnWieInKlasse"));
    // The change is reported whether or not the class had dates to give, since
    // KlassenZeitraumUebernehmen returns no result.
    connect(btnWieInKlasse, &QPushButton::clicked, this, [this] {
        sicher([this] { KlassenZeitraumUebernehmen(); });
        emit datenVeraendert();
    });
    raster->addWidget(btnWieInKlasse, zeile, 1, 1, 4, Qt::AlignLeft);
    ++zeile;
}

void SchuelerPane::AnschriftAnlegen(QGridLayout* raster, int& zeile)
{
    auto zeileAnfuegen = [&](const QString& text, QWidget* feld) {
        ZeileAnfuegen(raster, zeile, text, feld);
    };
    zeileAnfuegen(QStringLiteral("Strasse"),
                  textFeld(this, TextFeld::Strasse, QStringLiteral("Strasse"), Kodierung::KlartextLaenge));
    QLineEdit* plz = textFeld(this, TextFeld::PLZ, QStringLiteral("PLZ"), 10);
    plz->setFixedWidth(70);
    raster->addWidget(beschriftung(QStringLiteral("Ort"), this), zeile, 0);
    auto* ort = new QWidget(this);
    auto* ortZeile = new QHBoxLayout(ort);
    ortZeile->setContentsMargins(0, 0, 0, 0);
    // Adding the field to this layout makes ort its parent in place of the pane, so postcode and
    // town move as one widget.
    ortZeile->addWidget(plz);
    ortZeile->addWidget(textFeld(ort, TextFeld::Ort, QStringLiteral("Ort"), Kodierung::KlartextLaenge));
    raster->addWidget(ort, zeile, 1, 1, 4);
    ++zeile;
    raster->addWidget(beschriftung(QStringLiteral("Religion"), this), zeile, 0);
    raster->addWidget(
        textFeld(this, TextFeld::Religion, QStringLiteral("Religion"), Kodierung::KlartextLaenge), zeile, 1);
    raster->addWidget(beschriftung(QStringLiteral("Staat"), this), zeile, 2);
    raster->addWidget(textFeld(this, TextFeld::Staat, QStringLiteral("Staat"), Kodierung::KlartextLaenge),
                      zeile, 3, 1, 2);
    ++zeile;
    zeileAnfuegen(
        QStringLiteral("Bemerkung"),
        textFeld(this, TextFeld::Bemerkung, QStringLiteral("Bemerkung"), Kodierung::KlartextLaenge));
}

// The picture with its buttons, then the contact data.
QWidget* SchuelerPane::RechteSpalteAnlegen()
{
    auto* rechteSpalte = new QWidget(this);
    rechteSpalte->setFixedWidth(170);
    auto* rechts = new QVBoxLayout(rechteSpalte);
    rechts->setContentsMargins(0, 0, 0, 0);
    rechts->setSpacing(5);
    auto* rahmen = new QFrame(this);
    rahmen->setObjectName(QStringLiteral("Bildrahmen"));
    rahmen->setFrameShape(QFrame::StyledPanel);
    rahmen->setFixedSize(150, 150);
    // The frame measures 150 by 150; one pixel on each side is left for its border, which gives
    // 148 by 148 for the picture.
    m_bildRahmen = QRect(1, 1, 148, 148);
    // The first label is never shown and keeps the picture in full size for the index card. The
    // second shows it within the frame, scaled to the geometry that BildAnzeigen computes.
    Image1[0] = new QLabel(this);
    Image1[0]->setObjectName(SteuerelementName(QStringLiteral("Image1"), 0));
    Image1[0]->hide();
    Image1[1] = new QLabel(rahmen);
    Image1[1]->setObjectName(SteuerelementName(QStringLiteral("Image1"), 1));
    Image1[1]->setScaledContents(true);
    binden(Image1[1], QStringLiteral("Picture"));
    // Holds the file name of the picture. BildAnzeigen fills it, and feldSchreiben reads it when
    // the picture label is to be written.
    QLineEdit* bildName = textFeld(this, TextFeld::Bild, {}, 255);
    bildName->hide();
    rechts->addWidget(rahmen, 0, Qt::AlignHCenter);
    btnBildLaden = new QPushButton(QStringLiteral("Bild zuordnen"), this);
    btnBildLaden->setObjectName(QStringLiteral("btnBildLaden"));
    connect(btnBildLaden, &QPushButton::clicked, this, [this] { sicher([this] { BildLaden(); }); });
    btnKarteiKarte = new QPushButton(QStringLiteral("Karteikarte drucken"), this);
    btnKarteiKarte->setObjectName(QStringLiteral("btnKarteiKarte"));
    connect(btnKarteiKarte, &QPushButton::clicked, this, &SchuelerPane::karteikarteGewuenscht);
    rechts->addWidget(btnBildLaden);
    rechts->addWidget(btnKarteiKarte);

    auto* kontakt = new QGroupBox(QStringLiteral("Kontakt"), this);
    kontakt->setObjectName(QStringLiteral("fraKontakt"));
    auto* kontaktRaster = new QGridLayout(kontakt);
    kontaktRaster->setContentsMargins(8, 6, 8, 6);
    kontaktRaster->setVerticalSpacing(4);
    const QList<std::tuple<int, QString, QString>> kontakte = {
        {TextFeld::Mail, QStringLiteral("eMail"), QStringLiteral("eMail")},
        {TextFeld::Handy, QStringLiteral("Handy"), QStringLiteral("Handy")},
        {TextFeld::Telefon, QStringLiteral("Telefon"), QStringLiteral("Telefon")},
        {TextFeld::Fax, QStringLiteral("Fax"), QStringLiteral("Fax")},
        {TextFeld::Internet, QStringLiteral("Internet"), QStringLiteral("Internet")}};
    int k = 0;
    for (const auto& [index, feld, text] : kontakte) {
        kontaktRaster->addWidget(beschriftung(text, kontakt), k, 0);
        kontaktRaster->addWidget(textFeld(kontakt, index, feld, 255), k, 1);
        ++k;
    }
    rechts->addWidget(kontakt);
    rechts->addStretch();
    return rechteSpalte;
}

// Tells whether the required entries are there. Class and profession must be picked from their
// lists, while any company text will do, as that box is editable. "W " passes as sex, because
// blanks and case are removed first. The dates are left to pruefen, which can tell the user what
// is wrong.
bool SchuelerPane::speicherbar() const
{
    auto gefuellt = [this](int i) { return !txtDaten(i)->text().trimmed().isEmpty(); };
    const QString mw = txtDaten(TextFeld::MW)->text().trimmed().toLower();
    return gefuellt(TextFeld::Name) && gefuellt(TextFeld::Vorname) &&
           (mw == QStringLiteral("w") || mw == QStringLiteral("m")) &&
           cmbDaten[KomboFeld::Klasse]->currentIndex() >= 0 &&
           cmbDaten[KomboFeld::Beruf]->currentIndex() >= 0 &&
           !cmbDaten[KomboFeld::Betrieb]->currentText().trimmed().isEmpty();
}

bool SchuelerPane::pruefen()
{
    // The end has to lie after the start, so two equal dates are refused as well.
    if (m_von->date() < m_bis->date())
        return true;
    m_programm.fragen.meldung(QStringLiteral("Von Bis Datum nur ein Tag bzw. unplausibel!"),
                              QStringLiteral("Speichern"), Rueckfragen::Symbol::Information);
    return false;
}

// A new student keeps postcode and town of the one shown before.
void SchuelerPane::eingabenLeeren()
{
    textFelderLeeren({TextFeld::PLZ, TextFeld::Ort});
    // Index -1 means no entry, so speicherbar refuses until a class and a profession are chosen.
    for (QComboBox* kombo : cmbDaten)
        kombo->setCurrentIndex(-1);
}

void SchuelerPane::neuenSatzZeigen()
{
    // 0 stands for no reference. The boxes are loaded before the period is taken over, because
    // that reads the text of the class box.
    for (int i = 0; i < 3; ++i)
        KomboLaden(i, 0);
    KlassenZeitraumUebernehmen();
    // An empty name removes the picture of the student shown before.
    BildAnzeigen({});
}

void SchuelerPane::feldLaden(QWidget* steuerelement, const QString& feld, const Stammsatz& satz)
{
    // Written with leading zeros, a form that DatumAusEingabe reads back on saving. A missing
    // birthday leaves the field empty instead of showing an invalid date.
    if (steuerelement == txtDaten(TextFeld::Geburtstag)) {
        const QDate tag = satz.tag(feld);
        txtDaten(TextFeld::Geburtstag)
            ->setText(tag.isValid() ? tag.toString(QStringLiteral("dd.MM.yyyy")) : QString());
    } else if (auto* kombo = qobject_cast<QComboBox*>(steuerelement)) {
        KomboLaden(KomboIndex(kombo), satz.wert(feld).toInt());
    } else if (steuerelement == Image1[1]) {
        // This also puts the name into the hidden text field, from which a later save takes it.
        BildAnzeigen(satz.wert(feld).toString());
    } else {
        DatensatzPane::feldLaden(steuerelement, feld, satz);
    }
}

// The tree and the class lists read class membership from the link table, so a student's
// class is linked there too.
void SchuelerPane::felderSchreiben(Speichervorgang& vorgang)
{
    // The fields go first, then the link, which needs the ID of the student being saved. With no
    // class chosen the ID is 0 and no link is made.
    DatensatzPane::felderSchreiben(vorgang);
    const int klasse = KomboID(KomboFeld::Klasse);
    if (klasse != 0)
        Klassenmitgliedschaft::sichern(m_programm.db, klasse, vorgang.id());
}

void SchuelerPane::feldSchreiben(QWidget* steuerelement, const QString& feld, Speichervorgang& vorgang)
{
    if (steuerelement == txtDaten(TextFeld::Geburtstag)) {
        // A date that cannot be read keeps the stored one.
        const QDate datum = DatumAusEingabe(txtDaten(TextFeld::Geburtstag)->text());
        // An emptied field counts as unreadable too, so the stored birthday stays as it is.
        if (datum.isValid())
            vorgang.wert(feld, datum);
    } else if (auto* kombo = qobject_cast<QComboBox*>(steuerelement)) {
        vorgang.wert(feld, KomboID(KomboIndex(kombo)));
    } else if (steuerelement == Image1[1]) {
        vorgang.wert(feld, txtDaten(TextFeld::Bild)->text());
    } else {
        DatensatzPane::feldSchreiben(steuerelement, feld, vorgang);
    }
}

// The position in cmbDaten is also the index for KomboTabelle. A box that is not in the array
// gives the position after the last one, so pass only boxes that KombosAnlegen made.
int SchuelerPane::KomboIndex(const QComboBox* kombo) const
{
    return int(std::find(cmbDaten.begin(), cmbDaten.end(), kombo) - cmbDaten.begin());
}

void SchuelerPane::KomboLaden(int index, int id)
{
    ComboFuellen(m_programm.db, KomboTabelle(index), cmbDaten[index], id);
}

// Goes by the shown text and not by the selected entry, because a typed company has no entry.
int SchuelerPane::KomboID(int index)
{
    return VerweisID(m_programm, KomboTabelle(index), cmbDaten[index]->currentText());
}

void SchuelerPane::KlassenZeitraumUebernehmen()
{
    const std::optional<Zeitraum> zeitraum =
        KlassenZeitraum(m_programm.db, cmbDaten[KomboFeld::Klasse]->currentText());
    if (!zeitraum)
        return;
    // Each date is taken over on its own: a class with only a start date changes Von and leaves
    // Bis alone. Without a period for the class both stay.
    if (zeitraum->von.isValid())
        m_von->setDate(zeitraum->von);
    if (zeitraum->bis.isValid())
        m_bis->setDate(zeitraum->bis);
}

// Takes what the controls show, not the stored record, so unsaved entries appear on the card too.
KarteikartenDaten SchuelerPane::karteikarte() const
{
    KarteikartenDaten karte;
    karte.Name = txtDaten(TextFeld::Name)->text();
    karte.Vorname = txtDaten(TextFeld::Vorname)->text();
    karte.Klasse = cmbDaten[KomboFeld::Klasse]->currentText();
    karte.Betrieb = cmbDaten[KomboFeld::Betrieb]->currentText();
    karte.Beruf = cmbDaten[KomboFeld::Beruf]->currentText();
    karte.Geburtstag = txtDaten(TextFeld::Geburtstag)->text();
    karte.DatumVon = m_von->date();
    karte.DatumBis = m_bis->date();
    karte.eMail = txtDaten(TextFeld::Mail)->text();
    karte.Handy = txtDaten(TextFeld::Handy)->text();
    karte.Telefon = txtDaten(TextFeld::Telefon)->text();
    karte.Strasse = txtDaten(TextFeld::Strasse)->text();
    karte.PLZ = txtDaten(TextFeld::PLZ)->text();
    karte.Ort = txtDaten(TextFeld::Ort)->text();
    // isHidden() asks for the label's own state. isVisible() would also be false while the pane
    // around it is hidden, and the card would lose its picture.
    if (!Image1[1]->isHidden()) {
        // The image comes in full size from the hidden label, its printed size in twips from the
        // scaled one.
        karte.Bild = Image1[0]->pixmap().toImage();
        karte.BildGroesse =
            QSizeF(PixelZuTwips(Image1[1]->width(), window()), PixelZuTwips(Image1[1]->height(), window()));
    }
    return karte;
}

void SchuelerPane::BetriebNeuKlick()
{
    // The name passes through BetriebsName in both directions: the dialog starts with the typed
    // text, and whatever stands there afterwards goes back into the box.
    m_programm.werte.BetriebsName = cmbDaten[KomboFeld::Betrieb]->currentText();
    sicher([this] { BetriebBearbeiten(m_programm, window()); });
    cmbDaten[KomboFeld::Betrieb]->setEditText(m_programm.werte.BetriebsName);
    emit datenVeraendert();
}

// The picture is a bare file name inside Bilder/; nothing else reaches the file system.
void SchuelerPane::BildAnzeigen(const QString& dateiName)
{
    const QString name = DateiNameAusPfad(dateiName).trimmed();
    // The name is kept even when the file cannot be loaded, so saving the student does not lose
    // the entry.
    txtDaten(TextFeld::Bild)->setText(name);
    QPixmap bild;
    // "." and ".." name folders, and a slash would lead out of Bilder/. With such a name the
    // picture stays null and the label is hidden below.
    if (!name.isEmpty() && name != QStringLiteral("..") && name != QStringLiteral(".") &&
        !name.contains(u'/'))
        bild.load(QDir(m_programm.Programmordner()).filePath(QStringLiteral("Bilder/") + name));
    Image1[0]->setPixmap(bild);
    if (bild.isNull()) {
        Image1[1]->clear();
        Image1[1]->hide();
        return;
    }
    // Held as double, because whole-number division would turn the ratio of a picture smaller than
    // the frame into 0, by which the sizes are divided.
    const double w0 = bild.width();
    const double h0 = bild.height();
    // The larger ratio decides, so the picture fits both ways and keeps its proportions. A picture
    // of 296 by 148 gives s = 2 and a size of 148 by 74, placed at left 1 and top 1 + (148 - 74) /
    // 2 = 38. One of 74 by 74 gives s = 0.5 and is enlarged to 148 by 148.
    const double s = std::max(h0 / m_bildRahmen.height(), w0 / m_bildRahmen.width());
    const int breite = int(w0 / s);
    const int hoehe = int(h0 / s);
    Image1[1]->setGeometry(m_bildRahmen.left() + (m_bildRahmen.width() - breite) / 2,
                           m_bildRahmen.top() + (m_bildRahmen.height() - hoehe) / 2, breite, hoehe);
    Image1[1]->setPixmap(bild);
    Image1[1]->show();
}

// A picture chosen outside Bilder/ is copied there under a name no other picture uses.
void SchuelerPane::BildLaden()
{
    const QDir bilder(QDir(m_programm.Programmordner()).filePath(QStringLiteral("Bilder")));
    const QString gewaehlt = m_programm.fragen.dateiOeffnen(
        QStringLiteral("Bild zuordnen"),
        QStringLiteral("Unterstützte Bilddateien (*.JPG *.BMP *.GIF *.jpg *.bmp *.gif)"), bilder.path());
    // An empty name means the selection was cancelled; the present picture stays.
    if (gewaehlt.isEmpty())
        return;
    const QFileInfo quelle(gewaehlt);
    QString name = quelle.fileName();
    // Equal canonical paths mean the chosen file already lies in Bilder/ and needs no copy. If no
    // file of that name is there, its canonical path is empty and the copy is made.
    if (QFileInfo(bilder.filePath(name)).canonicalFilePath() != quelle.canonicalFilePath()) {
        // If foto.jpg is taken, foto_2.jpg is tried, then foto_3.jpg, until a name is free.
        for (int nummer = 2; bilder.exists(name); ++nummer)
            name = quelle.completeBaseName() + u'_' + QString::number(nummer) + u'.' + quelle.suffix();
        bilder.mkpath(QStringLiteral("."));
        // QFile::copy does not overwrite an existing file. If it fails, the pane keeps the picture
        // it had.
        if (!QFile::copy(gewaehlt, bilder.filePath(name)))
            return;
    }
    // Only the bare name is passed on; the database learns of it when the student is saved.
    BildAnzeigen(name);
}
