#pragma once

#include <QDialog>

class Programm;
class QLabel;
class QPushButton;

// "Alle Daten löschen": after the warning, "OK" deletes all classes, students, companies,
// professions, absences and events, and the program ends.
class frmDelete : public QDialog
{
    Q_OBJECT
public:
    explicit frmDelete(Programm& programm, QWidget* eltern = nullptr);

private:
    void aufbauen();
    void btnOK_Click();

    Programm& m_programm;
    QLabel* Label1 = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnEnde = nullptr;
};

// The settings menu entry "Alle Daten löschen".
void AlleDatenLoeschenZeigen(Programm& programm, QWidget* eltern = nullptr);
