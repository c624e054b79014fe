#pragma once

#include "settings/anmeldung.h"

#include <QDialog>
#include <array>

class Programm;
class QLabel;
class QLineEdit;
class QPushButton;

// "Passworteingabe": the login before the main window, the change of the password, the first
// set-up of a new stick with the owner's data, and the finder text of a locked stick.
class frmPasswort : public QDialog
{
    Q_OBJECT
public:
    enum Knopf
    {
        OK = 0,
        Identifikation = 1,
        Aendern = 2
    };

    explicit frmPasswort(Programm& programm, QWidget* eltern = nullptr);

    // Does not open when the state could not be read (the message was shown).
    int exec() override;
    int zustand() const { return m_anmeldung.zustand(); }
    bool imAenderungsModus() const { return m_aenderungsModus; }

    const QString Tag = QStringLiteral("Einleitung"); // keyword of the help

protected:

private:
    void aufbauen();
    void laden();
    void ZustandZeigen();
    void Gesperrt();
    void EingabeGeaendert();
    void Command1_Click(int index);
    void PasswortAendern();
    void BesitzerErfassen();
    void Anmelden();

    Programm& m_programm;
    Anmeldung m_anmeldung;
    bool m_geladen = false;
    bool m_aenderungsModus = false;

    QLabel* Label2 = nullptr;
    std::array<QLabel*, 2> Label1{};
    std::array<QLineEdit*, 2> Text1{};
    std::array<QPushButton*, 3> Command1{};
};

// Shows the password dialog modally, as the start-up does before the main window. Gives
// Angemeldet; when it is false the caller ends the program, unless the dialog has already
// ended it (service code, master password, failed change).
bool Anmelden(Programm& programm);
