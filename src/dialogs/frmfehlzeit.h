#pragma once

#include "domain/fehlzeit.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <array>

class Programm;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class FehlzeitVorschau;

// "Fehlzeiteneingabe": enters, changes and deletes the absence of the student
// AktuellerSchuelerID on the day FehlzeitDatum (no day: today, and the day can be chosen).
// Shown modally; closes itself after saving.
class frmFehlZeit : public QDialog
{
    Q_OBJECT
public:
    explicit frmFehlZeit(Programm& programm, QWidget* eltern = nullptr);

    // True once the dialog has saved or deleted a record.
    bool datenGeaendert() const { return m_datenGeaendert; }
    // What the symbol preview shows now.
    FehlzeitAnzeige anzeige() const;

private:
    // The controls of one part: 0 the late arrival, 1 the early departure.
    struct TeilFelder
    {
        QLineEdit* anzahl = nullptr;
        QRadioButton* minuten = nullptr;
        QRadioButton* stunden = nullptr;
        QCheckBox* entschuldigt = nullptr;
        QDateEdit* entschuldigtAm = nullptr;
        QLineEdit* kz = nullptr;
        QComboBox* grund = nullptr;
        QLineEdit* bemerkung = nullptr;
    };

    void aufbauen();
    QWidget* kopfAufbauen();
    QWidget* komplettAufbauen();
    QWidget* teilAufbauen(int teil, const QString& titel);
    QWidget* knoepfeAufbauen();
    void verbinden();

    void laden();
    void FehlzeitLaden();
    void gruendeFuellen();
    void leerAnzeigen();
    void fehlzeitAnzeigen(const Fehlzeit& fehlzeit);
    void teilAnzeigen(int teil, const FehlzeitTeil& werte);
    void grundWaehlen(int teil, int fehlGrundID);
    void loeschenFreigeben();

    void grundGewaehlt(int teil);
    void entschuldigtGeaendert(int teil);
    void komplettGeaendert();
    void neuZeichnen();

    Fehlzeit eingabe() const;
    FehlzeitTeil teilEingabe(int teil) const;
    QDate tag() const;
    void speichern();
    void loeschen();
    void fehlerZeigen(const QString& titel, const QString& text);

    Programm& m_programm;
    const int m_schuelerID;
    QList<FehlGrund> m_gruende;
    bool m_geladen = false; // while loading, changes do not redraw the symbol
    bool m_datenGeaendert = false;

    std::array<QLineEdit*, 2> m_namen{};
    QDateEdit* m_tag = nullptr;
    QCheckBox* m_komplett = nullptr;
    std::array<TeilFelder, 2> m_teile;
    FehlzeitVorschau* m_vorschau = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_delete = nullptr;
};

// Opens the absence dialog for the student and day (an invalid day lets the user choose it)
// with the reason at position fehlGrundVorwahl preselected (0: the fourth). Modal; gives
// whether a record was saved or deleted, so the caller reloads what it shows.
bool FehlzeitBearbeiten(Programm& programm, int schuelerID, const QDate& tag, QWidget* eltern,
                        int fehlGrundVorwahl = 0);
