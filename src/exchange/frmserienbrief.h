#pragma once

#include "domain/vorlage.h"

#include <QDialog>
#include <QList>

class Programm;
class QAction;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

// Shows "Serienbriefe" modally.
void SerienBriefZeigen(Programm& programm, QWidget* eltern = nullptr);

// "Serienbriefe": one letter per selected student from a template; every placeholder gets
// a database field ("*Schüler.Name"), today's date ("*Heute") or a fixed text.
class frmSerienBrief : public QDialog
{
    Q_OBJECT
public:
    explicit frmSerienBrief(Programm& programm, QWidget* eltern = nullptr);

private:
    void aufbauen();
    QWidget* MarkierungenAufbauen();
    void MenuesAufbauen();
    void FeldMenueAufbauen();
    void btnSuchen_Click();
    void PlatzhalterSuchen();
    void ZeilenEntfernen();
    void ZeileAnlegen(int i, const QString& name);
    void SpeichernPruefen();
    void SchuelerAuswaehlen(int eintrag);
    void SerienbriefeErstellen();

    Programm& m_programm;
    Vorlage m_vorlage;
    QString m_filter;    // the selection's condition; "" for all students
    int m_feldZeile = 0; // the row whose label was right-clicked

    QLineEdit* txtFile = nullptr;
    QList<QLineEdit*> txtFlag;
    QLabel* lblTitel = nullptr;
    QGridLayout* m_raster = nullptr;
    QList<QLabel*> Label1;
    QList<QLineEdit*> Text1;
    QMenu* SchuelerMenu = nullptr;
    QMenu* FeldNamen = nullptr;
    QPushButton* btnSuchen = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnEnde = nullptr;
};
