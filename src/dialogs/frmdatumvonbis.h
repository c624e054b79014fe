#pragma once

#include <QDialog>
#include <array>

class Programm;
class QDateEdit;
class QLabel;
struct Zeitraum;

// Asks for a period with the text programm.werte.DialogTitel, starting from ZeitraumVon and
// ZeitraumBis (no ZeitraumVon yet: the current month). On OK writes both and gives true;
// otherwise both stay unchanged.
bool DatumVonBisZeigen(Programm& programm, QWidget* eltern);

// "Datum von / bis": the period of an evaluation, with buttons for the previous, the
// current and the next month.
class frmDatumVonBis : public QDialog
{
    Q_OBJECT
public:
    explicit frmDatumVonBis(Programm& programm, QWidget* eltern = nullptr);

private:
    void aufbauen();
    void zeigen(const Zeitraum& zeitraum);
    void uebernehmen();

    Programm& m_programm;
    QLabel* lblTitel = nullptr;
    std::array<QDateEdit*, 2> DTPicker1{};
};
