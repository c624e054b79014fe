/*
 * Keeps a named text of any length as numbered rows, since one row holds at most 255 characters.
 * Writing logs and deletes the old rows and adds one row per piece; reading joins the pieces again
 * in the order of LFD.
 */
#include "store/profile.h"

#include "store/datenbank.h"
#include "store/protokoll.h"
#include "store/sql.h"
#include "store/tabellen.h"

namespace {
QString nameBedingung()
{
    return SqlWhere(Tabelle::Profile) + QStringLiteral("Name = ?");
}
} // namespace

QString ProfilLesen(Datenbank& db, const QString& name)
{
    // The order matters, since the pieces are simply appended. A name without rows gives an empty
    // string.
    Datensatz satz = db.oeffnen(nameBedingung() + QStringLiteral(" ORDER BY LFD"), {name});
    QString wert;
    for (; !satz.eof(); satz.moveNext())
        wert += satz.wert(QStringLiteral("Wert")).toString();
    return wert;
}

// Old and new rows are replaced together, each logged, so undo can walk back through them.
void ProfilSchreiben(Datenbank& db, Protokoll& log, const QString& name, const QString& wert)
{
    Datenbank::Transaktion transaktion(db);
    // The old rows are logged before the DELETE, while their values can still be read from the
    // set.
    Datensatz alt = db.oeffnen(nameBedingung(), {name});
    for (; !alt.eof(); alt.moveNext())
        log.LogLoeschen(alt.wert(0).toInt(), Tabelle::Profile, alt);
    db.execute(QStringLiteral("DELETE FROM t_") + Tabelle::Profile + QStringLiteral(" WHERE Name = ?"),
               {name});

    // The condition is never true, so the set starts empty and serves only to add rows.
    Datensatz neu = db.oeffnen(SqlWhere(Tabelle::Profile) + QStringLiteral("0 = 1"));
    const QStringList stuecke = InStueckeTeilen(wert);
    // 600 characters become rows 0, 1 and 2 with 255, 255 and 90 characters. An empty value still
    // gives one row with an empty text.
    for (int lfd = 0; lfd < stuecke.size(); ++lfd) {
        const int id = db.NaechsteID(Tabelle::Profile);
        neu.addNew();
        neu.setzeWert(QStringLiteral("ID"), id);
        neu.setzeWert(QStringLiteral("Name"), name);
        neu.setzeWert(QStringLiteral("LFD"), lfd);
        neu.setzeWert(QStringLiteral("Wert"), stuecke.at(lfd));
        log.LogNeu(id, Tabelle::Profile);
        neu.update();
    }
    transaktion.commit();
}

void ProfilVorbelegen(Datenbank& db, const QString& name, const QString& wert)
{
    Datensatz satz = db.oeffnen(nameBedingung(), {name});
    // An existing row keeps its ID and its value is overwritten.
    if (satz.eof()) {
        satz.addNew();
        satz.setzeWert(QStringLiteral("ID"), db.NaechsteID(Tabelle::Profile));
    } else {
        satz.edit();
    }
    satz.setzeWert(QStringLiteral("Name"), name);
    satz.setzeWert(QStringLiteral("LFD"), 0);
    satz.setzeWert(QStringLiteral("Wert"), wert);
    satz.update();
}
