/*
 * Builds the panes that consist of text boxes only, each from a list of field descriptions. The
 * factory methods supply table, pane number and list; the constructor turns each entry into a
 * bound box through textFeld and lays it out in a three-column grid. Loading and saving are left
 * to DatensatzPane, and only the test for required boxes is added here. The order of the list is
 * the order on screen.
 */
#include "mainwindow/einfachepane.h"

#include "store/kodierung.h"
#include "store/tabellen.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace {

// The indexes of txtDaten, as the object names carry them.
struct TextFeld
{
    // An unscoped enum inside a struct keeps the names qualified but lets them pass as int indexes
    // without a cast.
    enum : int
    {
        BerufName = 1,
        FachName = 2,
        BetriebName = 7,
        BetriebStrasse = 8,
        BetriebPLZ = 9,
        BetriebOrt = 10,
        BetriebTelefon = 11,
        BetriebHandy = 12,
        BetriebFax = 25,
        BetriebMail = 26,
        BetriebInternet = 27,
        BetriebAusbilder = 28,
        BetriebBemerkung = 30,
        FachKurzName = 31,
        LehrerName = 32,
    };
};

} // namespace

EinfachePane* EinfachePane::Betrieb(Programm& programm, QWidget* eltern)
{
    // The town has an empty label and must directly follow the postcode, whose label "Ort" serves
    // both boxes.
    auto* pane = new EinfachePane(
        programm, 2, Tabelle::Betrieb,
        {{TextFeld::BetriebName, QStringLiteral("Name"), QStringLiteral("Betrieb"), true},
         {TextFeld::BetriebStrasse, QStringLiteral("Strasse"), QStringLiteral("Adresse")},
         {TextFeld::BetriebPLZ, QStringLiteral("PLZ"), QStringLiteral("Ort")},
         {TextFeld::BetriebOrt, QStringLiteral("Ort"), {}},
         {TextFeld::BetriebTelefon, QStringLiteral("Telefon"), QStringLiteral("Telefon")},
         {TextFeld::BetriebHandy, QStringLiteral("Handy"), QStringLiteral("Handy")},
         {TextFeld::BetriebFax, QStringLiteral("Fax"), QStringLiteral("Fax")},
         {TextFeld::BetriebMail, QStringLiteral("eMail"), QStringLiteral("eMail")},
         {TextFeld::BetriebInternet, QStringLiteral("Internet"), QStringLiteral("Internet")},
         {TextFeld::BetriebAusbilder, QStringLiteral("Ausbilder"), QStringLiteral("Ausbilder")},
         {TextFeld::BetriebBemerkung, QStringLiteral("Bemerkung"), QStringLiteral("Bemerkung")}},
        eltern);
    // This works beside the validator of textFeld: QLineEdit cuts a longer text at 10, while the
    // validator refuses it as a whole.
    pane->txtDaten(TextFeld::BetriebPLZ)->setMaxLength(10);
    return pane;
}

EinfachePane* EinfachePane::Beruf(Programm& programm, QWidget* eltern)
{
    return new EinfachePane(programm, 3, Tabelle::Beruf,
                            {{TextFeld::BerufName, QStringLiteral("Name"), QStringLiteral("Beruf"), true}},
                            eltern);
}

EinfachePane* EinfachePane::Fach(Programm& programm, QWidget* eltern)
{
    return new EinfachePane(
        programm, 4, Tabelle::Fach,
        {{TextFeld::FachName, QStringLiteral("Name"), QStringLiteral("Fach"), true},
         {TextFeld::FachKurzName, QStringLiteral("KurzName"), QStringLiteral("Kurzname"), true}},
        eltern);
}

EinfachePane* EinfachePane::Lehrer(Programm& programm, QWidget* eltern)
{
    return new EinfachePane(programm, 5, Tabelle::Lehrer,
                            {{TextFeld::LehrerName, QStringLiteral("Name"), QStringLiteral("Lehrer"), true}},
                            eltern);
}

EinfachePane::EinfachePane(Programm& programm, int nummer, const QString& tabelle, const QList<Feld>& felder,
                           QWidget* eltern)
    : DatensatzPane(programm, nummer, tabelle, eltern)
{
    auto* raster = new QGridLayout(this);
    raster->setContentsMargins(20, 20, 20, 20);
    raster->setHorizontalSpacing(10);
    raster->setColumnStretch(2, 1);
    // The first labelled box raises this to row 0, so a list must not begin with an entry that has
    // no label.
    int zeile = -1;
    for (const Feld& feld : felder) {
        // KlartextLaenge is the upper bound for each box; the limits of the table can only lower
        // it when a record is shown.
        QLineEdit* text = textFeld(this, feld.index, feld.name, Kodierung::KlartextLaenge);
        if (feld.pflicht)
            m_pflicht.append(feld.index);
        if (feld.beschriftung.isEmpty()) {
            // The row is not advanced, so the box lands in column 2 beside the one before it.
            raster->addWidget(text, zeile, 2);
            continue;
        }
        ++zeile;
        raster->addWidget(beschriftung(feld.beschriftung, this), zeile, 0);
        raster->addWidget(text, zeile, 1, 1, 2);
        // A box normally spans columns 1 and 2. The one labelled "Ort" is taken out and put back
        // narrow in column 1, which leaves column 2 free for the box that joins it. In the company
        // pane both share row 2, and "Telefon" follows in row 3.
        if (feld.beschriftung == QStringLiteral("Ort")) {
            raster->removeWidget(text);
            text->setFixedWidth(70);
            raster->addWidget(text, zeile, 1);
        }
    }
    // The empty row below the last box takes the spare height, so the boxes stay together at the
    // top; for a company these are rows 0 to 9 and the stretch is row 10.
    raster->setRowStretch(zeile + 1, 1);
}

bool EinfachePane::speicherbar() const
{
    // A box with nothing but spaces counts as empty. m_pflicht holds only indexes whose boxes the
    // constructor made, so txtDaten finds each of them.
    return std::all_of(m_pflicht.begin(), m_pflicht.end(),
                       [this](int index) { return !txtDaten(index)->text().trimmed().isEmpty(); });
}
