/*
 * Fills the calendar tables for tests: each helper takes the next free ID, inserts one row with
 * encoded names and returns the ID, so that a class can be passed on to its students and entries.
 * The constructor stores the holiday rules first.
 */
#pragma once

#include "domain/feiertage.h"
#include "store/datenbank.h"
#include "store/sql.h"
#include "store/tabellen.h"
#include "testprogramm.h"

#include <QDate>

// A program with the default holiday rules (Nordrhein-Westfalen) and helpers to write
// classes, students and entries of t_Event.
struct KalenderProgramm : TestProgramm
{
    KalenderProgramm() { FeiertageErstbelegen(programm); }

    // Only the values for Monday and Tuesday can be chosen; Wednesday to Friday are 6 and Saturday
    // is 0. The school days run from 15 August 2007 to 31 July 2008, so test dates should lie
    // within them.
    int klasse(const QString& name, int montag = 6, int dienstag = 6)
    {
        const int id = db().NaechsteID(Tabelle::Klasse);
        db().execute(QStringLiteral("INSERT INTO t_Klasse (ID, Name, MO, DI, MI, DO, FR, SA, ErsterSchultag, "
                                    "LetzterSchultag) VALUES (?, ?, ?, ?, 6, 6, 6, 0, ?, ?)"),
                     {id, db().FeldKodieren(name), montag, dienstag, QDate(2007, 8, 15), QDate(2008, 7, 31)});
        return id;
    }

    int schueler(const QString& vorname, const QString& name, const QDate& geburt, int klassenID)
    {
        const int id = db().NaechsteID(Tabelle::Schueler);
        // An invalid date is stored as Null, which gives a student without a birthday.
        db().execute(QStringLiteral("INSERT INTO t_Schüler (ID, Name, Vorname, KlassenID, Geburtsdatum) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     {id, db().FeldKodieren(name), db().FeldKodieren(vorname), klassenID,
                      geburt.isValid() ? QVariant(geburt) : QVariant()});
        return id;
    }

    int event(const QString& name, const QDate& von, const QDate& bis, int klassenID = 0, double anf = 0,
              double end = 0)
    {
        const int id = db().NaechsteID(Tabelle::Event);
        db().execute(
            QStringLiteral("INSERT INTO t_Event (ID, Name, KlassenID, DatumVon, DatumBis, Text, AnfStd, "
                           "AnfAnzahl, EndStd, EndAnzahl) VALUES (?, ?, ?, ?, ?, '', 1, ?, 1, ?)"),
            {id, db().FeldKodieren(name), klassenID, von, bis, anf, end});
        return id;
    }

    // Reads the first value as a number, so it suits queries such as a count; text that is no
    // number gives 0.
    int anzahl(const QString& sql, const QVariantList& parameter = {})
    {
        return db().wert(sql, parameter).toInt();
    }
};
