#pragma once

#include "domain/unterrichtsausfall.h"

#include <QDialog>
#include <array>

class Programm;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// Opens the event dialog modally for programm.werte.EventModus and returns when it closed:
// 0 new entry: one row per run of the marked days EventDaten (slots 1 ..., slot 0 is the
//   anchor and is not used); the class of the new rows is the number at the end of
//   SuchErgebnis ("WHERE KlassenID = 7" gives 7, "" gives 0 = all classes). A caller that
//   creates an entry for one class sets SuchErgebnis to "WHERE KlassenID = " + its ID.
// 1 change and 2 delete: the entry on EventDatum of all classes or of GewaehlteKlassenID;
//   changing also checks the lessons against GewaehlteKlassenID's plan (0: no check).
// The dialog writes t_Event (logged) itself.
void EventBearbeiten(Programm& programm, QWidget* eltern);

// "Unterrichtsausfall": one entry of free days or shortened lessons.
class frmEvent : public QDialog
{
    Q_OBJECT
public:
    frmEvent(Programm& programm, QWidget* eltern = nullptr);

    // False when the entry to change or delete was not found (the message is shown).
    bool bereit() const { return m_bereit; }

private:
    void aufbauen();
    QGroupBox* mengenRahmen(int index, const QString& titel);
    void ZeitraeumeZeigen();
    bool EintragLaden();
    void SpeichernMoeglich();
    Unterrichtsausfall eingaben() const;
    int stunden() const;
    void speichern();
    void NeuSpeichern();
    void AenderungSpeichern();
    void loeschen();
    void fehlerZeigen(const QString& text);

    Programm& m_programm;
    int m_modus = 0;
    bool m_bereit = true;
    std::optional<Unterrichtsausfall> m_eintrag;

    QListWidget* List1 = nullptr;
    std::array<QLineEdit*, 2> Text1{};
    std::array<QLineEdit*, 2> txtMinuten{};
    std::array<QRadioButton*, 2> optMinuten{};
    std::array<QRadioButton*, 2> optStunden{};
    QPushButton* btnSave = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnEnde = nullptr;
};
