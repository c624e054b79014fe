#pragma once

#include "domain/anmeldung.h"

#include <QDateTime>
#include <QDialog>
#include <array>

class Programm;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// "Passworteingabe": the login before the main window, the change of the password, the first
// set-up of a new stick with the owner's data, the conversion of an earlier version's stick,
// the forgotten password and the finder text after four failures.
class frmPasswort : public QDialog
{
    Q_OBJECT
public:
    enum Knopf
    {
        OK = 0,
        Identifikation = 1,
        Aendern = 2,
        Vergessen = 3
    };

    explicit frmPasswort(Programm& programm, QWidget* eltern = nullptr,
                         Schlossaufwand aufwand = Schlossaufwand::Standard());

    // Does not open when the stick could not be read (the message was shown).
    int exec() override;
    int zustand() const { return m_anmeldung.zustand(); }
    bool imAenderungsModus() const { return m_modus == Modus::Aendern; }

    const QString Tag = QStringLiteral("Einleitung"); // keyword of the help

private:
    // What the two boxes are for at the moment.
    enum class Modus
    {
        Anmelden,
        Aendern,  // a new password after the old one was confirmed
        Umstellen // a new password for the conversion of an old stick
    };

    void aufbauen();
    void laden();
    void ZustandZeigen();
    void WartenZeigen();
    void EingabeGeaendert();
    void Command1_Click(int index);
    void PasswortAendern();
    void BesitzerErfassen();
    void Anmelden();
    void NeuesPasswortUebernehmen();
    void AltenStickUmstellen(const QString& passwort);
    void PasswortVergessen();
    void NeuePasswortEingabe(Modus modus, const QString& anweisung);
    // Shows the recovery key of a set-up or conversion and ends the dialog as logged in.
    void FertigMitSchluessel();
    void DatenbankBeschaedigt(const BeschaedigteDatenbank& fehler);

    Programm& m_programm;
    Anmeldung m_anmeldung;
    bool m_geladen = false;
    Modus m_modus = Modus::Anmelden;
    QDateTime m_freiAb;

    QLabel* Label2 = nullptr;
    std::array<QLabel*, 2> Label1{};
    std::array<QLineEdit*, 2> Text1{};
    std::array<QPushButton*, 4> Command1{};
    QTimer* m_warteUhr = nullptr;
};

// Shows the password dialog modally, as the start-up does before the main window. The dialog
// opens the database (with its key on a set-up stick) and gives Angemeldet; when it is false the
// caller ends the program, unless the dialog has already ended it.
bool Anmelden(Programm& programm);
