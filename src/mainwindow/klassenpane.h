#pragma once

#include "domain/kalendertage.h"
#include "mainwindow/datensatzpane.h"

#include <array>

class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The pane of a class, Picture1(0): its name, its school days and its week plan. The plan
// repeats every 1 to 4 weeks (txtWochenTag, fraWoche); a class without weeks follows its
// individual plan, opened through btnUneinheitlich.
class KlassenPane : public DatensatzPane
{
    Q_OBJECT
public:
    KlassenPane(Programm& programm, QWidget* eltern);

    bool speicherbar() const override;
    bool pruefen() override;
    // Whether the class has lessons for a class register: in its week, or in its individual plan.
    bool hatUnterricht() const;

signals:
    void klassenbuchGewuenscht();
    // The teacher may save the class as it stands (a click on the weekly hours).
    void speichernFreigegeben();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void neuenSatzZeigen() override;
    void nachDemLaden() override;
    void felderSchreiben(Speichervorgang& vorgang) override;

private:
    void KopfAnlegen();
    void WochenplanAnlegen();
    void FussAnlegen();
    QWidget* TagesFeld(QWidget* eltern, int index);
    void PeriodeZusammensetzen();
    void PeriodeVerteilen();
    void WochenstundenBerechnen();
    void UniversalPlanLaden();
    void IndividuellenPlanAnbieten();
    void IndividuellenPlanOeffnen();
    double UniversalWochenstunden() const;
    void WochenRahmenZeigen();
    void WochenTagHoch(int index);
    void WochenTagRunter(int index);
    void WochenTagGeaendert(int index);
    int WochenAnzahl() const;
    // The class as the calendar and the timetable read it.
    void PlanKlasseSetzen(int klassenID);

    // The indexes of the control arrays, as the object names carry them.
    struct TextFeld
    {
        enum : int
        {
            Name = 0,
            Periode = 29,
        };
    };
    struct DatumFeld
    {
        enum : int
        {
            ErsterSchultag = 0,
            LetzterSchultag = 1,
        };
    };

    QVBoxLayout* m_spalte = nullptr;
    std::array<QDateEdit*, 2> DTPicker1{};
    std::array<QLineEdit*, 29> txtWochenTag{};
    std::array<QFrame*, 5> fraWoche{};
    QLabel* lblStundenProWoche = nullptr;
    QPushButton* btnKlassenBuch = nullptr;
    QPushButton* btnUneinheitlich = nullptr;
    QList<PlanTag> m_universalPlan;
};
