#pragma once

#include <QDialog>
#include <array>

class Programm;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The owner's data of a stick: gender, name, first name, address and school. Saving stores
// them with the code of the new password; at the first set-up it also encodes all data.
class frmLizenzNehmer : public QDialog
{
    Q_OBJECT
public:
    frmLizenzNehmer(Programm& programm, const QString& passwortCode, bool datenKodieren,
                    QWidget* eltern = nullptr);

private:
    void aufbauen();
    QLineEdit* textfeld(int index, int laenge);
    void SpeichernFreigeben();
    void speichern();

    Programm& m_programm;
    QString m_code;
    bool m_kodieren;

    std::array<QRadioButton*, 2> Option1{};
    std::array<QLineEdit*, 6> Text1{};
    QPushButton* btnSave = nullptr;
    QPushButton* btnEnde = nullptr;
};
