#pragma once

#include "domain/csv.h"
#include "domain/import.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class Programm;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// Shows "Import von Daten" modally; true when data were imported (the tree must be rebuilt).
bool ImportZeigen(Programm& programm, QWidget* eltern = nullptr);

// "Import von Daten": reads a semicolon-separated file into students, classes, companies
// or professions, field by field from a chosen column or a fixed value.
class frmImport : public QDialog
{
    Q_OBJECT
public:
    explicit frmImport(Programm& programm, QWidget* eltern = nullptr);
    bool datenGeaendert() const { return m_geaendert; }

private:
    void aufbauen();
    void btnSuchen_Click();
    void ImportZeilenAufbauen();
    void ZeilenEntfernen();
    void ZeileAnlegen(int i, const ImportZeile& zeile);
    QList<ImportZeile> GewaehlteZeilen() const;
    void btnSave_Click();
    void Importieren(const CsvDatei& datei);
    QString Zieltabelle() const;

    Programm& m_programm;
    QStringList ZuordnungsListe;
    CsvDatei m_datei;
    bool m_dateiGelesen = false;
    QList<ImportZeile> m_zeilen;
    bool m_geaendert = false;

    QComboBox* Combo1 = nullptr;
    QComboBox* cmbFremdSystem = nullptr;
    QWidget* m_fremdSystemTitel = nullptr;
    QLabel* lblFile = nullptr;
    QGridLayout* m_raster = nullptr;
    QList<QLabel*> Label1;
    QList<QComboBox*> cmb1;
    QList<QLineEdit*> Text1;
    QPushButton* btnSuchen = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnEnde = nullptr;
};
