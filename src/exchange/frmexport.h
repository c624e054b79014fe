#pragma once

#include "domain/export.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class Programm;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// Shows "Export von Daten" modally; the student filter dialog opens first.
void ExportZeigen(Programm& programm, QWidget* eltern = nullptr);

// "Export von Daten": writes the records of one source as a semicolon-separated file.
class frmExport : public QDialog
{
    Q_OBJECT
public:
    explicit frmExport(Programm& programm, QWidget* eltern = nullptr);
    // The choice of the source in Combo1 (for students with the filter dialog).
    void ExportQuelleBilden();

private:
    void aufbauen();
    void btnSuchen_Click();
    void ExportZeilenAufbauen();
    void ZeilenEntfernen();
    void ZeileAnlegen(int i, const ExportZeile& zeile);
    QList<ExportZeile> GewaehlteZeilen() const;
    void FormatLaden();
    void btnSave_Click();

    Programm& m_programm;
    QStringList ZuordnungsListe;
    ExportAbfrage m_abfrage;
    QList<ExportZeile> m_zeilen;

    QComboBox* Combo1 = nullptr;
    QComboBox* cmbFremdSystem = nullptr;
    QComboBox* cmbFormat = nullptr; // remembered for each target system
    QWidget* m_fremdSystemTitel = nullptr;
    QLabel* lblFile = nullptr;
    QGridLayout* m_raster = nullptr;
    QList<QCheckBox*> Check1;
    QList<QLineEdit*> Text1;
    QPushButton* btnSuchen = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnEnde = nullptr;
};
