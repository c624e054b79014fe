/*
 * Builds the database content for tests of printed registers and reports. BuchProgramm sets up the
 * test program and its holidays; a test then adds a class, its students and finally their absences
 * and events through the helpers, because the later rows refer to the ids of the earlier ones.
 * Names pass through FeldKodieren before they are stored. Papier supplies the page geometry to
 * draw on.
 */
#pragma once

#include "domain/feiertage.h"
#include "drawing/klassenbuch.h"
#include "drawing/seite.h"
#include "drawing/zeichenflaeche.h"
#include "store/datenbank.h"
#include "testprogramm.h"

#include <QDate>
#include <QStringList>

// One part of an absence: the late arrival or the early departure.
struct FehlTeil
{
    // Counted in lessons of 45 minutes when stunden is set, otherwise in minutes; 0 means this
    // part did not occur.
    double anzahl = 0;
    bool stunden = false;
    bool entschuldigt = false;
    // 0 stands for no reason given.
    int grund = 0;
};

// A program with encoded data, the default holidays (North Rhine-Westphalia) and helpers to
// make classes, students, absences and events. The clock stands at Sunday, 13 December 2026.
struct BuchProgramm : TestProgramm
{
    BuchProgramm()
    {
        einrichten();
        // Empties the table first, so that it holds the default holidays and no leftovers from the
        // setup.
        db().execute(QStringLiteral("DELETE FROM t_FeierTage"));
        StandardFeiertageSchreiben(db());
    }

    // Lessons Monday to Saturday.
    void klasse(int id, const QList<int>& stunden, const QDate& erster, const QDate& letzter,
                const QString& periode = {}, const QString& name = QStringLiteral("BFS 10a"))
    {
        // value(i) gives 0 past the end of the list, so a short list means no lessons on the
        // remaining days. A null periode is stored as NULL, an empty one as an empty string.
        db().execute(QStringLiteral("INSERT INTO t_Klasse (ID, Name, MO, DI, MI, DO, FR, SA, ErsterSchultag, "
                                    "LetzterSchultag, Periode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {id, db().FeldKodieren(name), stunden.value(0), stunden.value(1), stunden.value(2),
                      stunden.value(3), stunden.value(4), stunden.value(5), erster, letzter,
                      periode.isNull() ? QVariant() : QVariant(periode)});
        // The class created last becomes the current one.
        programm.werte.AktuelleKlassenID = id;
    }

    int schueler(int klassenID, const QString& name, const QString& vorname, const QDate& von = {},
                 const QDate& bis = {})
    {
        const int id = db().NaechsteID(QStringLiteral("Schüler"));
        // An invalid date is stored as NULL, which leaves that end of the membership open.
        db().execute(
            QStringLiteral("INSERT INTO t_Schüler (ID, Name, Vorname, KlassenID, DatumVon, DatumBis) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            {id, db().FeldKodieren(name), db().FeldKodieren(vorname), klassenID,
             von.isValid() ? QVariant(von) : QVariant(), bis.isValid() ? QVariant(bis) : QVariant()});
        // The membership is kept twice, in KlassenID above and in this link table; both must name
        // the same class.
        db().execute(QStringLiteral("INSERT INTO t_KlasseSchüler (KlassenID, SchülerID) VALUES (?, ?)"),
                     {klassenID, id});
        return id;
    }

    void fehlzeit(int schuelerID, const QDate& tag, bool ganz, const FehlTeil& anf = {},
                  const FehlTeil& end = {})
    {
        // For a whole day the excuse and the reason travel in anf, whose amount may stay 0.
        db().execute(
            QStringLiteral("INSERT INTO t_Gefehlt (ID, SchülerID, Datum, Gefehlt, AnfAnzahl, AnfStd, "
                           "AnfEntschuldigt, AnfFehlGrundID, EndAnzahl, EndStd, EndEntschuldigt, "
                           "EndFehlGrundID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {db().NaechsteID(QStringLiteral("Gefehlt")), schuelerID, tag, ganz ? 1 : 0, anf.anzahl,
             anf.stunden ? 1 : 0, anf.entschuldigt ? 1 : 0, anf.grund, end.anzahl, end.stunden ? 1 : 0,
             end.entschuldigt ? 1 : 0, end.grund});
    }

    // klassenID 0 makes the event count for the whole school. With both amounts at 0 the event
    // takes the entire day.
    void event(const QString& name, int klassenID, const QDate& von, const QDate& bis, double anfAnzahl = 0,
               bool anfStd = true, double endAnzahl = 0, bool endStd = true)
    {
        db().execute(QStringLiteral("INSERT INTO t_Event (ID, Name, KlassenID, DatumVon, DatumBis, AnfStd, "
                                    "AnfAnzahl, EndStd, EndAnzahl) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {db().NaechsteID(QStringLiteral("Event")), db().FeldKodieren(name), klassenID, von, bis,
                      anfStd ? 1 : 0, anfAnzahl, endStd ? 1 : 0, endAnzahl});
    }
};

// Landscape or portrait paper of 8.5 x 11 inches at the given scale.
inline Seite Papier(bool quer, double massstab = 1.0)
{
    // In twips, 1440 to the inch: 8.5 inches are 12240 and 11 inches are 15840.
    return quer ? SeitenGeometrie(massstab, 15840, 12240, 12) : SeitenGeometrie(massstab, 12240, 15840, 12);
}

inline QStringList KopfTags(const Klassenbuch& buch)
{
    QStringList tags;
    for (const TagesKopf& kopf : buch.Koepfe())
        tags << kopf.Tag;
    return tags;
}
