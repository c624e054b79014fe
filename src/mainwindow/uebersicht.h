#pragma once

#include <QFrame>
#include <QString>
#include <array>

class Datenbank;
class QPushButton;

// The caption of overview button index (0 Klasse, 1 Schüler, 2 Betrieb, 3 Beruf, 4 Fach,
// 5 Lehrer) for a table holding anzahl records.
QString UebersichtText(int index, int anzahl);

// The overview (Picture1(6)): a large button per table with the number of its records; the
// buttons of the tree's categories open a new record of theirs.
class Uebersicht : public QFrame
{
    Q_OBJECT
public:
    explicit Uebersicht(QWidget* eltern);

    // Shows how many records each table holds.
    void fuellen(Datenbank& db);

signals:
    // The button of a category (0 Klasse, 1 Schüler, 2 Betrieb, 3 Beruf) was clicked.
    void kategorieGewaehlt(int kategorie);

private:
    std::array<QPushButton*, 6> Command1{};
};
