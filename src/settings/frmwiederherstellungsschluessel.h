#pragma once

#include "store/besitzer.h"

#include <QDialog>

class Programm;
class QCheckBox;
class QPushButton;

// "Wiederherstellungsschlüssel": shows the recovery key once, right after the stick was set up
// or encrypted, offers it as a printed page or PDF, and closes only when the owner confirms
// having kept it.
class frmWiederherstellungsschluessel : public QDialog
{
    Q_OBJECT
public:
    frmWiederherstellungsschluessel(Programm& programm, const QString& schluessel, QWidget* eltern = nullptr);

    void reject() override;

private:
    void aufbauen(const QString& gruppiert);
    void alsPdfSpeichern();
    void drucken();

    Programm& m_programm;
    QString m_schluessel;
    QCheckBox* chkNotiert = nullptr;
    QPushButton* btnWeiter = nullptr;
};
