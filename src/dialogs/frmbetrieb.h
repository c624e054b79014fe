#pragma once

#include <QDialog>
#include <QString>
#include <array>

struct Betrieb;
class Programm;
class QLineEdit;
class QPushButton;

// Enter or complete a training company from the student pane. Takes the name typed so far
// from programm.werte.BetriebsName and leaves there the name as saved (unchanged when
// nothing was saved). True when the company was saved.
bool BetriebBearbeiten(Programm& programm, QWidget* eltern = nullptr);

// The indexes of the company's boxes in the control array txtDaten ("txtDaten(2)" ...).
enum class BetriebFeld
{
    Name = 2,
    Strasse = 7,
    PLZ = 8,
    Ort = 9,
    Telefon = 10,
    Ausbilder = 11,
    eMail = 12,
    Handy = 25,
    Fax = 26,
    Internet = 27,
    Bemerkung = 28
};

// "Betriebseingabe": the company's fields bound by tag ("Betrieb.Feld") to t_Betrieb.
class frmBetrieb : public QDialog
{
    Q_OBJECT
public:
    explicit frmBetrieb(Programm& programm, QWidget* eltern = nullptr);

    bool gespeichert() const { return m_gespeichert; }
    // Saves the company under the trimmed name ("-" when empty); false after an error.
    bool BetriebSpeichern();

    // Closing with unsaved changes asks whether to save them; Cancel keeps the dialog open.
    void reject() override;

protected:
private:
    void aufbauen();
    QLineEdit* textfeld(BetriebFeld index, const QString& feld);
    QLineEdit* box(BetriebFeld index) const;
    void GrenzenSetzen();
    void Laden();
    void anzeigen(const Betrieb& betrieb);
    Betrieb eingabe() const;
    void speichernUndSchliessen();

    Programm& m_programm;
    QString Tag; // keyword of the context help
    bool m_geaendert = false;
    bool m_gespeichert = false;
    std::array<QLineEdit*, 29> txtDaten{};
    QPushButton* btnSave = nullptr;
};
