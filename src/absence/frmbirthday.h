#pragma once

#include <QList>
#include <QWidget>
#include <array>

class Programm;
class QLabel;
class QPushButton;
class ZiffernBild;

// "Geburtstag!!!": greets one student with name and phrase, birth date, the age as large
// digits and the photo. Not modal; several may be open at once, each closes itself.
class frmBirthDay : public QWidget
{
    Q_OBJECT
public:
    explicit frmBirthDay(Programm& programm, QWidget* eltern = nullptr);

    // Fills the window with the student and shows it as window number fensterNummer, shifted
    // down and right by 450 twips per number. False, and nothing shown, without such a student.
    bool ShowMe(int schuelerID, int fensterNummer);

private:
    void aufbauen();
    QWidget* bildBoxAufbauen();
    QWidget* alterAufbauen();
    void AlterAnzeigen(int alter);
    void BildEinpassen(const QString& datei);
    void platzieren(int fensterNummer);

    Programm& m_programm;
    QLabel* m_name = nullptr;
    QLabel* m_datum = nullptr;
    QWidget* m_bildBox = nullptr;
    QLabel* m_bild = nullptr;
    QLabel* m_probe = nullptr;
    std::array<ZiffernBild*, 3> m_stellen{};
    std::array<ZiffernBild*, 10> m_ziffern{};
    QPushButton* m_ende = nullptr;
};

// Opens a greeting window for every student whose birthday lies in the configured days around
// today; run once when the main window is first shown. Gives the windows opened, in order.
QList<frmBirthDay*> GeburtstageMelden(Programm& programm, QWidget* hauptfenster);
