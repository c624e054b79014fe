#pragma once

#include <QDate>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <optional>

class Datenbank;

// What the student pane shows at the moment the card is asked for, unsaved edits included.
struct KarteikartenDaten
{
    int SchuelerID = 0; // 0: a student not saved yet, the card stays empty
    QString Vorname;
    QString Name;
    QString Klasse;
    QString Betrieb;
    QString Beruf;
    QString Geburtstag;
    QDate DatumVon;
    QDate DatumBis;
    QString eMail;
    QString Handy;
    QString Telefon;
    QString Strasse;
    QString PLZ;
    QString Ort;
    QImage Bild;
    QSizeF BildGroesse; // the shown picture's size in twips
};

// The training company of the stored student, as the card prints it.
struct KarteikartenBetrieb
{
    QString Name;
    QString Strasse;
    QString PLZ;
    QString Ort;
    QString Ausbilder;
    QString Telefon;
    QString eMail;
    QString Handy;
};

// The company of the student's stored record; nothing when the student, its company ID or
// the company is missing.
std::optional<KarteikartenBetrieb> KarteikartenBetriebLesen(Datenbank& db, int schuelerID);
