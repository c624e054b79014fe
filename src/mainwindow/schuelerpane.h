#pragma once

#include "domain/karteikartendaten.h"
#include "mainwindow/datensatzpane.h"

#include <QRect>
#include <array>

class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QPushButton;

// The pane of a student, Picture1(1): name, class, company and profession, the school period,
// the address, the picture and the contact data.
class SchuelerPane : public DatensatzPane
{
    Q_OBJECT
public:
    SchuelerPane(Programm& programm, QWidget* eltern);

    bool speicherbar() const override;
    bool pruefen() override;
    // What the index card prints of the student shown, without the student's ID.
    KarteikartenDaten karteikarte() const;

signals:
    void karteikarteGewuenscht();

protected:
    void eingabenLeeren() override;
    void neuenSatzZeigen() override;
    void feldLaden(QWidget* steuerelement, const QString& feld, const Stammsatz& satz) override;
    void felderSchreiben(Speichervorgang& vorgang) override;
    void feldSchreiben(QWidget* steuerelement, const QString& feld, Speichervorgang& vorgang) override;

private:
    void ZeileAnfuegen(QGridLayout* raster, int& zeile, const QString& text, QWidget* feld);
    void StammdatenAnlegen(QGridLayout* raster, int& zeile);
    void KombosAnlegen();
    void ZeitraumAnlegen(QGridLayout* raster, int& zeile);
    void AnschriftAnlegen(QGridLayout* raster, int& zeile);
    QWidget* RechteSpalteAnlegen();
    int KomboIndex(const QComboBox* kombo) const;
    void KomboLaden(int index, int id);
    int KomboID(int index);
    void KlassenZeitraumUebernehmen();
    void BildAnzeigen(const QString& dateiName);
    void BildLaden();
    void BetriebNeuKlick();

    // The indexes of the control arrays, as the object names carry them.
    struct TextFeld
    {
        enum : int
        {
            Name = 3,
            Vorname = 4,
            Bild = 5,
            Geburtstag = 6,
            MW = 13,
            Mail = 14,
            Handy = 15,
            Telefon = 16,
            Strasse = 17,
            PLZ = 18,
            Ort = 19,
            Fax = 20,
            Internet = 21,
            Religion = 22,
            Staat = 23,
            Bemerkung = 24,
        };
    };
    // cmbDaten: the student's class, company and profession
    struct KomboFeld
    {
        enum : int
        {
            Klasse = 0,
            Betrieb = 1,
            Beruf = 2,
        };
    };
    struct DatumFeld
    {
        enum : int
        {
            Von = 2,
            Bis = 3,
        };
    };

    std::array<QComboBox*, 3> cmbDaten{};
    QDateEdit* m_von = nullptr; // DTPicker1(2)
    QDateEdit* m_bis = nullptr; // DTPicker1(3)
    std::array<QLabel*, 2> Image1{};
    QPushButton* btnBetriebNeu = nullptr;
    QPushButton* btnWieInKlasse = nullptr;
    QPushButton* btnBildLaden = nullptr;
    QPushButton* btnKarteiKarte = nullptr;
    QRect m_bildRahmen; // design place of Image1(1)
};
