/*
 * Gives each fixture object a new database in its own temporary directory, together with a clock,
 * a prompt recorder and a change log. The constructor builds the encoding alphabet, opens the file
 * and creates the tables; they start without rows. The insert helpers then take a new ID, open an
 * empty record set, fill one row and return the ID, which zeile() accepts to read the stored row
 * back. Everything works on the one db member, so its encoding state applies to all later inserts.
 */
#pragma once

#include "altstick.h"
#include "store/datenbank.h"
#include "store/kodierung.h"
#include "store/protokoll.h"
#include "store/sql.h"
#include "testprogramm.h"

#include <QTemporaryDir>
#include <QTest>

// A small database of its own: the change log and profile tables in their real layout, a
// table with one field of every type, students with class links, companies and the tables
// the bulk encoding leaves alone.
struct StoreFixture
{
    // Declared before db because members are destroyed in reverse order: the database object goes
    // first, then the directory with its file.
    QTemporaryDir ordner;
    Datenbank db;
    FesteUhr uhr;
    SkriptRueckfragen fragen;
    // Built from db and uhr, so it has to be declared after both; members are initialised in the
    // order of declaration.
    Protokoll log{db, uhr};

    StoreFixture()
    {
        Kodierung::AlphabetAufbauen();
        db.dateiOeffnen(ordner.filePath(Datenbank::DateiName), true);
        using T = FeldTyp;
        // Text columns give a length as third value, such as 64 for Tabelle; the other types leave
        // it out.
        db.tabelleAnlegen(QStringLiteral("t_Log"), {{QStringLiteral("ID"), T::Long},
                                                    {QStringLiteral("LFD"), T::Long},
                                                    {QStringLiteral("KZ"), T::Integer},
                                                    {QStringLiteral("Tabelle"), T::Text, 64},
                                                    {QStringLiteral("tID"), T::Long},
                                                    {QStringLiteral("Text"), T::Text, 255},
                                                    {QStringLiteral("TimeStamp"), T::Datum}});
        db.tabelleAnlegen(QStringLiteral("t_Profile"), {{QStringLiteral("ID"), T::Long},
                                                        {QStringLiteral("Name"), T::Text, 100},
                                                        {QStringLiteral("LFD"), T::Long},
                                                        {QStringLiteral("Wert"), T::Text, 255}});
        db.tabelleAnlegen(QStringLiteral("t_Alle"), {{QStringLiteral("ID"), T::Long},
                                                     {QStringLiteral("Name"), T::Text, 50},
                                                     {QStringLiteral("Zahl"), T::Integer},
                                                     {QStringLiteral("Klein"), T::Byte},
                                                     {QStringLiteral("Gross"), T::Long},
                                                     {QStringLiteral("Einfach"), T::Single},
                                                     {QStringLiteral("Doppelt"), T::Double},
                                                     {QStringLiteral("Ja"), T::Boolean},
                                                     {QStringLiteral("Tag"), T::Datum},
                                                     {QStringLiteral("Notiz"), T::Text, 255},
                                                     {QStringLiteral("Lang"), T::Memo}});
        db.tabelleAnlegen(QStringLiteral("t_Schüler"), {{QStringLiteral("ID"), T::Long},
                                                        {QStringLiteral("Name"), T::Text, 50},
                                                        {QStringLiteral("Vorname"), T::Text, 50},
                                                        {QStringLiteral("MW"), T::Text, 10},
                                                        {QStringLiteral("KlassenID"), T::Long},
                                                        {QStringLiteral("Bemerkung"), T::Text, 255}});
        // A link table without an ID column, so zeile(), which looks a row up by its ID, does not
        // suit it; anzahl() with its own SQL does.
        db.tabelleAnlegen(QStringLiteral("t_KlasseSchüler"),
                          {{QStringLiteral("KlassenID"), T::Long}, {QStringLiteral("SchülerID"), T::Long}});
        db.tabelleAnlegen(QStringLiteral("t_Betrieb"), {{QStringLiteral("ID"), T::Long},
                                                        {QStringLiteral("Name"), T::Text, 50},
                                                        {QStringLiteral("Bemerkung"), T::Text, 255}});
        // Datum is a text column here, unlike TimeStamp in t_Log, which has the date type.
        db.tabelleAnlegen(QStringLiteral("t_Date"),
                          {{QStringLiteral("ID"), T::Long}, {QStringLiteral("Datum"), T::Text, 50}});
        db.tabelleAnlegen(QStringLiteral("t_Passwort"), {{QStringLiteral("ID"), T::Long},
                                                         {QStringLiteral("Passwort"), T::Text, 40},
                                                         {QStringLiteral("BesitzerName"), T::Text, 50}});
    }

    // Encodes the data as the first set-up of earlier versions did.
    void kodieren() { AltKodieren(db, QStringLiteral("geheim")); }

    // The name is passed through FeldKodieren while the remark is stored as given, so a comparison
    // with zeile() has to expect the encoded name and the plain remark.
    int betriebAnlegen(const QString& name, const QString& bemerkung = QStringLiteral("-"))
    {
        const int id = db.NaechsteID(QStringLiteral("Betrieb"));
        // The condition 0 = 1 matches no row: the set opens empty but knows the table's columns,
        // which is all that adding a row needs. The table name is passed without its t_ prefix, as
        // for NaechsteID.
        Datensatz satz = db.oeffnen(SqlWhere(QStringLiteral("Betrieb")) + QStringLiteral("0 = 1"));
        satz.addNew();
        satz.setzeWert(QStringLiteral("ID"), id);
        satz.setzeWert(QStringLiteral("Name"), db.FeldKodieren(name));
        satz.setzeWert(QStringLiteral("Bemerkung"), bemerkung);
        satz.update();
        return id;
    }

    // Encodes both names but stores mw, klasse and the fixed remark "-" as they are. The class
    // number goes into KlassenID alone; no row is added to t_KlasseSchüler, so a test that needs
    // the link must insert it itself.
    int schuelerAnlegen(const QString& name, const QString& vorname, const QString& mw, int klasse)
    {
        const int id = db.NaechsteID(QStringLiteral("Schüler"));
        Datensatz satz = db.oeffnen(SqlWhere(QStringLiteral("Schüler")) + QStringLiteral("0 = 1"));
        satz.addNew();
        satz.setzeWert(QStringLiteral("ID"), id);
        satz.setzeWert(QStringLiteral("Name"), db.FeldKodieren(name));
        satz.setzeWert(QStringLiteral("Vorname"), db.FeldKodieren(vorname));
        satz.setzeWert(QStringLiteral("MW"), mw);
        satz.setzeWert(QStringLiteral("KlassenID"), klasse);
        satz.setzeWert(QStringLiteral("Bemerkung"), QStringLiteral("-"));
        satz.update();
        return id;
    }

    // The whole stored row, as the set reads it.
    QVariantList zeile(const QString& tabelle, int id)
    {
        // SqlID ends where the value belongs, so the appended placeholder takes the bound id. An
        // unknown id gives an empty list, which differs from a row full of nulls.
        Datensatz satz = db.oeffnen(SqlID(tabelle) + u'?', {id});
        if (satz.eof())
            return {};
        // Values follow the column order of the table, for t_Betrieb ID, Name, Bemerkung, and
        // encoded fields are not decoded here.
        QVariantList werte;
        for (int i = 0; i < satz.feldAnzahl(); ++i)
            werte.append(satz.wert(i));
        return werte;
    }

    int anzahl(const QString& sql, const QVariantList& parameter = {})
    {
        // toInt() turns a null or non-numeric value into 0, so a result of 0 does not by itself
        // prove that a count ran.
        return db.wert(sql, parameter).toInt();
    }
};
