#pragma once

#include "basis/programmwerte.h"
#include "domain/unterrichtsausfall.h"

#include <QDialog>
#include <array>

class Programm;
class Rueckfragen;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// Opens the event dialog modally for programm.werte.EventModus and returns when it closed:
// a new entry gives one row per run of the marked days EventDaten (slots 1 ..., slot 0 is
//   the anchor and is not used) for the class neueKlasseID (0: all classes);
// changing and deleting work on the entry on EventDatum of all classes or of GewaehlteKlassenID;
//   changing also checks the lessons against GewaehlteKlassenID's plan (0: no check).
// The dialog writes t_Event (logged) itself.
void EventBearbeiten(Programm& programm, int neueKlasseID, QWidget* eltern);

// New entries: more than StundenOhneRueckfrage lessons need a confirmation; false when the
// user does not say Yes.
bool StundenBestaetigen(Rueckfragen& fragen, int stunden);
// A changed entry: an unusual amount needs the confirmation, which then accepts at once;
// otherwise the chosen class (0: none) must have at least that many lessons on the weekday.
bool StundenPruefen(Programm& programm, int stunden, int klassenID, const QDate& tag);

// "Unterrichtsausfall": one entry of free days or shortened lessons.
class frmEvent : public QDialog
{
    Q_OBJECT
public:
    explicit frmEvent(Programm& programm, int neueKlasseID = 0, QWidget* eltern = nullptr);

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
    Eventaktion m_aktion = Eventaktion::Neu;
    int m_neueKlasseID = 0;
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
