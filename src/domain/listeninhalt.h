#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

// A column of the list as shown: title, width in twips and alignment of its texts.
struct ListenSpalte
{
    QString titel;
    int breite = 0;
    Qt::Alignment ausrichtung = Qt::AlignLeft;
};

// The list as the user sees it: the visible columns in display order and the rows in list
// order, each row with one text per visible column.
struct ListenInhalt
{
    QList<ListenSpalte> spalten;
    QList<QStringList> zeilen;
    QFont schrift;
};
