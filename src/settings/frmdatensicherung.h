#pragma once

#include <QDialog>

class Programm;
class QLabel;
class QPushButton;

// "Datensicherung / Datenrekonstruktion": copies the database from the stick to the hard
// disk and back. A restore ends the program.
class frmDatenSicherung : public QDialog
{
    Q_OBJECT
public:
    explicit frmDatenSicherung(Programm& programm, QWidget* eltern = nullptr);

private:
    void aufbauen();
    void ausfuehren(bool (*aktion)(Programm&));

    Programm& m_programm;
    QLabel* lblText = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* btnEnde = nullptr;
};

// The menu entries "&Datensicherung auf Festplatte" and "Datenrekonstruktion von Festplatte".
void DatenSicherungZeigen(Programm& programm, QWidget* eltern = nullptr);
