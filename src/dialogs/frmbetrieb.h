#pragma once

#include <QDialog>
#include <QString>
#include <array>

class Datensatz;
class Programm;
class QLineEdit;
class QPushButton;

// Enter or complete a training company from the student pane. Takes the name typed so far
// from programm.werte.BetriebsName and leaves there the name as saved (unchanged when
// nothing was saved). True when the company was saved.
bool BetriebBearbeiten(Programm& programm, QWidget* eltern = nullptr);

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
    QLineEdit* textfeld(int index, const QString& feld);
    void GrenzenSetzen();
    void Laden();
    void speichernUndSchliessen();
    void FelderSchreiben(Datensatz& satz, const QString& kodierterName);

    Programm& m_programm;
    QString Tag; // keyword of the context help
    bool m_geaendert = false;
    bool m_gespeichert = false;
    std::array<QLineEdit*, 29> txtDaten{};
    QPushButton* btnSave = nullptr;
};
