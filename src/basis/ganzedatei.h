#pragma once

#include <QByteArray>
#include <QString>

// Writes the file whole or not at all: the data go to a temporary file that takes the
// target's place only when every byte was written, so a full stick leaves no cut-off file
// and an older file of that name stays. False when the file could not be written.
bool DateiGanzSchreiben(const QString& pfad, const QByteArray& daten);

// Copies a file whole or not at all, in pieces, so that the copy of a large file needs no
// memory of its size. Throws DatenbankFehler with the reason.
void DateiGanzKopieren(const QString& quelle, const QString& ziel);
