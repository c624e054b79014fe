#pragma once

#include <QDialog>

class Programm;
class QLabel;

// "Info zu Pultino": the product title, the version, a short description of the program and
// the oldest C library the program folder runs with.
class frmInfo : public QDialog
{
    Q_OBJECT
public:
    frmInfo(Programm& programm, QWidget* eltern = nullptr);

    const QString Tag = QStringLiteral("Info");

private:
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lblSystem = nullptr;
};

// Shows the about box modally over the given window.
void InfoZeigen(Programm& programm, QWidget* eltern);

// The version line and the description, as the about box shows them.
QString InfoVersionsZeile(int edition);
QString InfoBeschreibung();
// The line that names the oldest C library (glibc) the program runs with: the build machine's.
QString InfoSystemZeile();
