#pragma once

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

class Programm;
class QListWidget;
class QPushButton;

// Lets the user choose one record of tabelle ("Schüler", "Klasse", "Betrieb", "Beruf").
// Sets programm.werte.SuchTabelle and SuchErgebnis and gives SuchErgebnis: "" when nothing
// was chosen, otherwise a condition such as "WHERE KlassenID = 7". Choosing a class also
// sets GewaehlteKlassenID.
QString SuchAuswahl(Programm& programm, const QString& tabelle, QWidget* eltern = nullptr);
// The ID at the end of a SuchErgebnis (the text after its last blank); 0 for "".
int SuchErgebnisID(const QString& suchErgebnis);

// "Suchauswahl": the sorted names of programm.werte.SuchTabelle.
class frmSuchAuswahl : public QDialog
{
    Q_OBJECT
public:
    explicit frmSuchAuswahl(Programm& programm, QWidget* eltern = nullptr);

protected:
private:
    void aufbauen();
    void SuchListeFuellen();
    void auswaehlen();

    Programm& m_programm;
    QString Tag;                            // keyword of the context help
    QList<QPair<int, QString>> m_eintraege; // (ID, text) in the order shown
    QListWidget* List1 = nullptr;
    QPushButton* btnSave = nullptr;
};
