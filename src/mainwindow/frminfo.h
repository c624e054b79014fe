#pragma once

#include <QDialog>

class Programm;
class QLabel;

// "Info zu Pultino": the product title, the version and a short description of the program.
class frmInfo : public QDialog
{
    Q_OBJECT
public:
    frmInfo(Programm& programm, QWidget* eltern = nullptr);

    const QString Tag = QStringLiteral("Info");

private:
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
};

// Shows the about box modally over the given window.
void InfoZeigen(Programm& programm, QWidget* eltern);

// The version line and the description, as the about box shows them.
QString InfoVersionsZeile(int edition);
QString InfoBeschreibung();
