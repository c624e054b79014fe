#pragma once

#include <QDialog>
#include <QList>
#include <array>

class Programm;
class QComboBox;
class QLabel;
class QPushButton;

// "Welche Schüler?": narrows the students by class, company and profession. Sets and gives
// programm.werte.SchuelerAuswahlIDs: the chosen IDs of class, company and profession in
// this order, 0 for "all" (and for a name no longer found).
QList<int> SchuelerAuswahl(Programm& programm, QWidget* eltern = nullptr);

class frmSchuelerAuswahl : public QDialog
{
    Q_OBJECT
public:
    explicit frmSchuelerAuswahl(Programm& programm, QWidget* eltern = nullptr);

protected:
    void done(int ergebnis) override;

private:
    void aufbauen();
    void ListeFuellen(int index, const QString& alle);
    int GewaehlteID(int index);

    Programm& m_programm;
    std::array<QLabel*, 3> Label1{};
    std::array<QComboBox*, 3> Combo1{};
    QPushButton* btnSave = nullptr;
};
