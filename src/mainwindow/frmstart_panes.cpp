#include "domain/programm.h"
#include "mainwindow/frmstart.h"
#include "store/datenbank.h"
#include "store/feldinfo.h"
#include "store/kodierung.h"
#include "store/schluesseldatei.h"
#include "store/tabellen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QValidator>
#include <algorithm>

namespace {

// Keeps a text within the characters its field holds: counted as characters, so a letter
// outside the basic plane counts once. A paste that would go beyond is refused as a whole.
class Zeichengrenze : public QValidator
{
public:
    explicit Zeichengrenze(QObject* eltern) : QValidator(eltern) {}

    State validate(QString& text, int&) const override
    {
        return ZeichenAnzahl(text) <= parent()->property("Grenze").toInt() ? Acceptable : Invalid;
    }
};

QLabel* beschriftung(const QString& text, QWidget* eltern)
{
    auto* label = new QLabel(text, eltern);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

} // namespace

void frmStart::binden(QWidget* steuerelement, const QString& tag)
{
    steuerelement->setProperty("Tag", tag);
    m_gebunden.append(steuerelement);
}

QLineEdit* frmStart::textFeld(QWidget* pane, int index, const QString& tag, int laenge)
{
    auto* feld = new QLineEdit(pane);
    feld->setObjectName(SteuerelementName(QStringLiteral("txtDaten"), index));
    feld->setProperty("Laenge", laenge);
    feld->setProperty("Grenze", laenge);
    feld->setValidator(new Zeichengrenze(feld));
    if (!tag.isEmpty())
        binden(feld, tag);
    connect(feld, &QLineEdit::textChanged, this, [this] { EingabeGeaendert(); });
    txtDaten[index] = feld;
    return feld;
}

QDateEdit* frmStart::datumsFeld(QWidget* pane, int index, const QString& tag)
{
    auto* feld = new QDateEdit(pane);
    feld->setObjectName(SteuerelementName(QStringLiteral("DTPicker1"), index));
    feld->setCalendarPopup(true);
    feld->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    binden(feld, tag);
    connect(feld, &QDateEdit::dateChanged, this, [this] { EingabeGeaendert(); });
    DTPicker1[index] = feld;
    return feld;
}

// A text box takes no more characters than its field holds, as the table is stored.
void frmStart::FeldGrenzenSetzen()
{
    const QList<FeldInfo> felder = m_programm.db.felder(Tabelle::Voll(AktuelleTabelle));
    for (QWidget* steuerelement : GebundeneSteuerelemente(AktuelleTabelle)) {
        auto* text = qobject_cast<QLineEdit*>(steuerelement);
        if (!text || !text->property("Laenge").isValid())
            continue;
        const QString feld = steuerelement->property("Tag").toString().section(u'.', 1).trimmed();
        int grenze = text->property("Laenge").toInt();
        for (const FeldInfo& info : felder) {
            if (info.name.compare(feld, Qt::CaseInsensitive) == 0 && info.typ == FeldTyp::Text &&
                info.groesse > 0)
                grenze = std::min(grenze, m_programm.db.textGrenze(info));
        }
        text->setProperty("Grenze", grenze);
    }
}

QList<QWidget*> frmStart::GebundeneSteuerelemente(const QString& tabelle) const
{
    QList<QWidget*> liste;
    for (QWidget* steuerelement : m_gebunden) {
        const QString tag = steuerelement->property("Tag").toString();
        if (tag.startsWith(tabelle, Qt::CaseInsensitive) && tag.contains(u'.'))
            liste.append(steuerelement);
    }
    return liste;
}

void frmStart::PanesAnlegen()
{
    for (int i = 0; i <= 5; ++i) {
        QFrame* pane = Picture1[i];
        QPalette weiss = pane->palette();
        weiss.setColor(QPalette::Window, Qt::white);
        pane->setPalette(weiss);
        pane->setAutoFillBackground(true);
        pane->setFrameShape(QFrame::StyledPanel);
    }
    KlassenPaneAnlegen();
    SchuelerPaneAnlegen();
    connect(btnSave, &QToolButton::clicked, this, [this] { sicher([this] { SpeichernKlick(); }); });
    connect(btnDelete, &QToolButton::clicked, this, [this] { sicher([this] { LoeschenKlick(); }); });
    EinfachePaneAnlegen(
        Pane::Betrieb,
        {{TextFeld::BetriebName, QStringLiteral("Betrieb.Name"), QStringLiteral("Betrieb")},
         {TextFeld::BetriebStrasse, QStringLiteral("Betrieb.Strasse"), QStringLiteral("Adresse")},
         {TextFeld::BetriebPLZ, QStringLiteral("Betrieb.PLZ"), QStringLiteral("Ort")},
         {TextFeld::BetriebOrt, QStringLiteral("Betrieb.Ort"), {}},
         {TextFeld::BetriebTelefon, QStringLiteral("Betrieb.Telefon"), QStringLiteral("Telefon")},
         {TextFeld::BetriebHandy, QStringLiteral("Betrieb.Handy"), QStringLiteral("Handy")},
         {TextFeld::BetriebFax, QStringLiteral("Betrieb.Fax"), QStringLiteral("Fax")},
         {TextFeld::BetriebMail, QStringLiteral("Betrieb.eMail"), QStringLiteral("eMail")},
         {TextFeld::BetriebInternet, QStringLiteral("Betrieb.Internet"), QStringLiteral("Internet")},
         {TextFeld::BetriebAusbilder, QStringLiteral("Betrieb.Ausbilder"), QStringLiteral("Ausbilder")},
         {TextFeld::BetriebBemerkung, QStringLiteral("Betrieb.Bemerkung"), QStringLiteral("Bemerkung")}});
    txtDaten[TextFeld::BetriebPLZ]->setMaxLength(10);
    EinfachePaneAnlegen(Pane::Beruf,
                        {{TextFeld::BerufName, QStringLiteral("Beruf.Name"), QStringLiteral("Beruf")}});
    EinfachePaneAnlegen(
        Pane::Fach, {{TextFeld::FachName, QStringLiteral("Fach.Name"), QStringLiteral("Fach")},
                     {TextFeld::FachKurzName, QStringLiteral("Fach.KurzName"), QStringLiteral("Kurzname")}});
    EinfachePaneAnlegen(Pane::Lehrer,
                        {{TextFeld::LehrerName, QStringLiteral("Lehrer.Name"), QStringLiteral("Lehrer")}});
}

// One labelled text box per line; an entry without label joins the line before it
// (postcode and town).
void frmStart::EinfachePaneAnlegen(int pane, const QList<std::tuple<int, QString, QString>>& felder)
{
    QFrame* flaeche = Picture1[pane];
    auto* raster = new QGridLayout(flaeche);
    raster->setContentsMargins(20, 20, 20, 20);
    raster->setHorizontalSpacing(10);
    raster->setColumnStretch(2, 1);
    int zeile = -1;
    for (const auto& [index, tag, text] : felder) {
        QLineEdit* feld = textFeld(flaeche, index, tag, Kodierung::KlartextLaenge);
        if (text.isEmpty()) {
            raster->addWidget(feld, zeile, 2);
            continue;
        }
        ++zeile;
        raster->addWidget(beschriftung(text, flaeche), zeile, 0);
        raster->addWidget(feld, zeile, 1, 1, 2);
        if (text == QStringLiteral("Ort")) {
            raster->removeWidget(feld);
            feld->setFixedWidth(70);
            raster->addWidget(feld, zeile, 1);
        }
    }
    raster->setRowStretch(zeile + 1, 1);
}

void frmStart::SchuelerPaneAnlegen()
{
    QFrame* pane = Picture1[Pane::Schueler];
    auto* raster = new QGridLayout(pane);
    raster->setContentsMargins(12, 12, 12, 12);
    raster->setHorizontalSpacing(6);
    raster->setVerticalSpacing(5);
    raster->setColumnStretch(1, 1);
    raster->setColumnStretch(3, 1);
    raster->setColumnMinimumWidth(5, 6);
    int zeile = 0;
    auto zeileAnfuegen = [&](const QString& text, QWidget* feld, int spalten = 4) {
        raster->addWidget(beschriftung(text, pane), zeile, 0);
        raster->addWidget(feld, zeile, 1, 1, spalten);
        ++zeile;
    };
    zeileAnfuegen(
        QStringLiteral("Name"),
        textFeld(pane, TextFeld::SchuelerName, QStringLiteral("Schüler.Name"), Kodierung::KlartextLaenge));
    zeileAnfuegen(QStringLiteral("Vorname"),
                  textFeld(pane, TextFeld::SchuelerVorname, QStringLiteral("Schüler.Vorname"),
                           Kodierung::KlartextLaenge));
    auto* mw = new QWidget(pane);
    auto* mwZeile = new QHBoxLayout(mw);
    mwZeile->setContentsMargins(0, 0, 0, 0);
    QLineEdit* geschlecht =
        textFeld(mw, TextFeld::SchuelerMW, QStringLiteral("Schüler.MW"), Kodierung::KlartextLaenge);
    geschlecht->setAlignment(Qt::AlignCenter);
    geschlecht->setFixedWidth(40);
    mwZeile->addWidget(geschlecht);
    mwZeile->addWidget(beschriftung(QStringLiteral("(männlich / weiblich)"), mw));
    mwZeile->addStretch();
    zeileAnfuegen(QStringLiteral("m/w"), mw);

    for (int i = 0; i < 3; ++i) {
        cmbDaten[i] = new QComboBox(pane);
        cmbDaten[i]->setObjectName(SteuerelementName(QStringLiteral("cmbDaten"), i));
        cmbDaten[i]->setProperty("Index", i);
        connect(cmbDaten[i], &QComboBox::activated, this, [this, i] {
            if (i == KomboFeld::Klasse)
                sicher([this] { KlassenZeitraumUebernehmen(cmbDaten[KomboFeld::Klasse]->currentText()); });
            EingabeGeaendert();
        });
    }
    binden(cmbDaten[KomboFeld::Klasse], QStringLiteral("Schüler.KlassenID"));
    binden(cmbDaten[KomboFeld::Betrieb], QStringLiteral("Schüler.BetriebsID"));
    binden(cmbDaten[KomboFeld::Beruf], QStringLiteral("Schüler.BerufsID"));
    cmbDaten[KomboFeld::Betrieb]->setEditable(true);
    cmbDaten[KomboFeld::Betrieb]->setInsertPolicy(QComboBox::NoInsert);
    // The typed text becomes a company name of the length a company name holds.
    cmbDaten[KomboFeld::Betrieb]->lineEdit()->setProperty("Grenze", Kodierung::KlartextLaenge);
    cmbDaten[KomboFeld::Betrieb]->lineEdit()->setValidator(
        new Zeichengrenze(cmbDaten[KomboFeld::Betrieb]->lineEdit()));
    zeileAnfuegen(QStringLiteral("Klasse"), cmbDaten[KomboFeld::Klasse]);
    btnBetriebNeu = new QPushButton(QStringLiteral("N"), pane);
    btnBetriebNeu->setObjectName(QStringLiteral("btnBetriebNeu"));
    btnBetriebNeu->setToolTip(QStringLiteral("Betrieb anlegen oder ergänzen"));
    btnBetriebNeu->setFixedWidth(30);
    connect(btnBetriebNeu, &QPushButton::clicked, this, [this] { BetriebNeuKlick(); });
    raster->addWidget(beschriftung(QStringLiteral("Betrieb"), pane), zeile, 0);
    raster->addWidget(cmbDaten[KomboFeld::Betrieb], zeile, 1, 1, 3);
    raster->addWidget(btnBetriebNeu, zeile, 4);
    ++zeile;
    zeileAnfuegen(QStringLiteral("Beruf"), cmbDaten[KomboFeld::Beruf]);
    QLineEdit* geburtstag =
        textFeld(pane, TextFeld::SchuelerGeburtstag, QStringLiteral("Schüler.GeburtsDatum"), 10);
    geburtstag->setAlignment(Qt::AlignCenter);
    geburtstag->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
    raster->addWidget(beschriftung(QStringLiteral("Geburtstag"), pane), zeile, 0);
    raster->addWidget(geburtstag, zeile, 1);
    ++zeile;

    raster->addWidget(beschriftung(QStringLiteral("In der Schule "), pane), zeile, 0);
    auto* zeitraum = new QWidget(pane);
    auto* zeitraumZeile = new QHBoxLayout(zeitraum);
    zeitraumZeile->setContentsMargins(0, 0, 0, 0);
    zeitraumZeile->addWidget(beschriftung(QStringLiteral("Von"), zeitraum));
    zeitraumZeile->addWidget(
        datumsFeld(zeitraum, DatumFeld::SchuelerVon, QStringLiteral("Schüler.DatumVon")));
    zeitraumZeile->addSpacing(8);
    zeitraumZeile->addWidget(beschriftung(QStringLiteral("Bis"), zeitraum));
    zeitraumZeile->addWidget(
        datumsFeld(zeitraum, DatumFeld::SchuelerBis, QStringLiteral("Schüler.DatumBis")));
    zeitraumZeile->addStretch();
    raster->addWidget(zeitraum, zeile, 1, 1, 4);
    ++zeile;
    btnWieInKlasse = new QPushButton(QStringLiteral("Von / Bis aus Klasse übernehmen"), pane);
    btnWieInKlasse->setObjectName(QStringLiteral("btnWieInKlasse"));
    connect(btnWieInKlasse, &QPushButton::clicked, this, [this] {
        sicher([this] { KlassenZeitraumUebernehmen(cmbDaten[KomboFeld::Klasse]->currentText()); });
        DatenVeraendert = true;
    });
    raster->addWidget(btnWieInKlasse, zeile, 1, 1, 4, Qt::AlignLeft);
    ++zeile;

    zeileAnfuegen(QStringLiteral("Strasse"),
                  textFeld(pane, TextFeld::SchuelerStrasse, QStringLiteral("Schüler.Strasse"),
                           Kodierung::KlartextLaenge));
    QLineEdit* plz = textFeld(pane, TextFeld::SchuelerPLZ, QStringLiteral("Schüler.PLZ"), 10);
    plz->setFixedWidth(70);
    raster->addWidget(beschriftung(QStringLiteral("Ort"), pane), zeile, 0);
    auto* ort = new QWidget(pane);
    auto* ortZeile = new QHBoxLayout(ort);
    ortZeile->setContentsMargins(0, 0, 0, 0);
    ortZeile->addWidget(plz);
    ortZeile->addWidget(
        textFeld(ort, TextFeld::SchuelerOrt, QStringLiteral("Schüler.Ort"), Kodierung::KlartextLaenge));
    raster->addWidget(ort, zeile, 1, 1, 4);
    ++zeile;
    raster->addWidget(beschriftung(QStringLiteral("Religion"), pane), zeile, 0);
    raster->addWidget(textFeld(pane, TextFeld::SchuelerReligion, QStringLiteral("Schüler.Religion"),
                               Kodierung::KlartextLaenge),
                      zeile, 1);
    raster->addWidget(beschriftung(QStringLiteral("Staat"), pane), zeile, 2);
    raster->addWidget(
        textFeld(pane, TextFeld::SchuelerStaat, QStringLiteral("Schüler.Staat"), Kodierung::KlartextLaenge),
        zeile, 3, 1, 2);
    ++zeile;
    zeileAnfuegen(QStringLiteral("Bemerkung"),
                  textFeld(pane, TextFeld::SchuelerBemerkung, QStringLiteral("Schüler.Bemerkung"),
                           Kodierung::KlartextLaenge));
    raster->setRowStretch(zeile, 1);

    // Right column: the picture with its buttons, then the contact data.
    auto* rechteSpalte = new QWidget(pane);
    rechteSpalte->setFixedWidth(170);
    auto* rechts = new QVBoxLayout(rechteSpalte);
    rechts->setContentsMargins(0, 0, 0, 0);
    rechts->setSpacing(5);
    auto* rahmen = new QFrame(pane);
    rahmen->setObjectName(QStringLiteral("Bildrahmen"));
    rahmen->setFrameShape(QFrame::StyledPanel);
    rahmen->setFixedSize(150, 150);
    m_bildRahmen = QRect(1, 1, 148, 148);
    Image1[0] = new QLabel(pane);
    Image1[0]->setObjectName(SteuerelementName(QStringLiteral("Image1"), 0));
    Image1[0]->hide();
    Image1[1] = new QLabel(rahmen);
    Image1[1]->setObjectName(SteuerelementName(QStringLiteral("Image1"), 1));
    Image1[1]->setScaledContents(true);
    binden(Image1[1], QStringLiteral("Schüler.Picture"));
    QLineEdit* bildName = textFeld(pane, TextFeld::SchuelerBild, {}, 255);
    bildName->hide();
    rechts->addWidget(rahmen, 0, Qt::AlignHCenter);
    btnBildLaden = new QPushButton(QStringLiteral("Bild zuordnen"), pane);
    btnBildLaden->setObjectName(QStringLiteral("btnBildLaden"));
    connect(btnBildLaden, &QPushButton::clicked, this, [this] { sicher([this] { BildLaden(); }); });
    btnKarteiKarte = new QPushButton(QStringLiteral("Karteikarte drucken"), pane);
    btnKarteiKarte->setObjectName(QStringLiteral("btnKarteiKarte"));
    connect(btnKarteiKarte, &QPushButton::clicked, this,
            [this] { sicher([this] { KarteikarteOeffnen(); }); });
    rechts->addWidget(btnBildLaden);
    rechts->addWidget(btnKarteiKarte);

    auto* kontakt = new QGroupBox(QStringLiteral("Kontakt"), pane);
    kontakt->setObjectName(QStringLiteral("fraKontakt"));
    auto* kontaktRaster = new QGridLayout(kontakt);
    kontaktRaster->setContentsMargins(8, 6, 8, 6);
    kontaktRaster->setVerticalSpacing(4);
    const QList<std::tuple<int, QString, QString>> kontakte = {
        {TextFeld::SchuelerMail, QStringLiteral("Schüler.eMail"), QStringLiteral("eMail")},
        {TextFeld::SchuelerHandy, QStringLiteral("Schüler.Handy"), QStringLiteral("Handy")},
        {TextFeld::SchuelerTelefon, QStringLiteral("Schüler.Telefon"), QStringLiteral("Telefon")},
        {TextFeld::SchuelerFax, QStringLiteral("Schüler.Fax"), QStringLiteral("Fax")},
        {TextFeld::SchuelerInternet, QStringLiteral("Schüler.Internet"), QStringLiteral("Internet")}};
    int k = 0;
    for (const auto& [index, tag, text] : kontakte) {
        kontaktRaster->addWidget(beschriftung(text, kontakt), k, 0);
        kontaktRaster->addWidget(textFeld(kontakt, index, tag, 255), k, 1);
        ++k;
    }
    rechts->addWidget(kontakt);
    rechts->addStretch();
    raster->addWidget(rechteSpalte, 0, 6, zeile + 1, 1);
}
