#pragma once

#include "store/besitzer.h"

#include <QDialog>
#include <array>
#include <functional>

class QLineEdit;
class QPushButton;
class QRadioButton;

// The owner's data of a stick: gender, name, first name, address and school. Saving hands
// them to the caller, which stores them (at the first set-up together with the encryption of
// the stick); the dialog closes when that succeeded.
class frmLizenzNehmer : public QDialog
{
    Q_OBJECT
public:
    using Speichern = std::function<bool(const Besitzer&)>;
    explicit frmLizenzNehmer(Speichern speichern, QWidget* eltern = nullptr);

private:
    void aufbauen();
    QLineEdit* textfeld(int index, int laenge);
    void SpeichernFreigeben();
    void speichern();

    Speichern m_speichern;

    std::array<QRadioButton*, 2> Option1{};
    std::array<QLineEdit*, 6> Text1{};
    QPushButton* btnSave = nullptr;
    QPushButton* btnEnde = nullptr;
};
