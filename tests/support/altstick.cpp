/*
 * Builds a database in the older stick format. AltenStickSchreiben creates the folder and a plain
 * database with the current schema, lets the caller fill it, and then has AltKodieren encode the
 * short texts under a key derived from the password. The password rows and the failure counter are
 * written after that step, so the encoding pass does not touch them.
 */
#include "altstick.h"

#include "domain/stick.h"
#include "store/anpassung.h"
#include "store/datenbank.h"
#include "store/kodierung.h"
#include "store/profile.h"
#include "store/sql.h"
#include "store/tabellen.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// The tables whose short texts earlier versions encoded.
bool kodierteTabelle(const QString& name)
{
    // t_Date holds the data key itself; encoded under that same key it could not be read back. The
    // name is compared in upper case, so t_Date and T_DATE both match.
    static const QStringList ausgenommen = {u"T_PROFILE"_s, u"T_LOG"_s, u"T_PASSWORT"_s, u"T_DATE"_s};
    return !ausgenommen.contains(name.toUpper());
}

void TabelleAltKodieren(Datenbank& db, const QString& tabelle, Kodierung::Schluessel schluessel)
{
    Datensatz satz = db.oeffnen(u"SELECT * FROM "_s + tabelle);
    for (; !satz.eof(); satz.moveNext()) {
        satz.edit();
        for (int i = 0; i < satz.feldAnzahl(); ++i) {
            // A null becomes an empty text first, so it goes through the encoding like other
            // values.
            if (satz.feldInfo(i).kodiert())
                satz.setzeWert(i, Kodierung::FeldKodieren(
                                      WertOderStandard(satz.wert(i), QString()).toString(), schluessel));
        }
        satz.update();
    }
}

} // namespace

QString AlterPasswortCode(const QString& passwort)
{
    return Kodierung::CodeBilden(passwort);
}

void AltKodieren(Datenbank& db, const QString& passwort)
{
    Kodierung::AlphabetAufbauen();
    const Kodierung::Schluessel schluessel = Kodierung::SchluesselAusText(AlterPasswortCode(passwort));
    Datenbank::Transaktion t(db);
    if (!db.tabelleVorhanden(u"t_Date"_s))
        db.tabelleAnlegen(u"t_Date"_s, {{u"ID"_s, FeldTyp::Long}, {u"Datum"_s, FeldTyp::Text, 50}});
    // Row 2 carries both parts of the key as one text: k1, a comma, k2.
    db.execute(
        u"INSERT INTO t_Date (ID, Datum) VALUES (2, ?)"_s,
        {Kodierung::FeldKodieren(QString::number(schluessel.k1) + u',' + QString::number(schluessel.k2),
                                 Datenbank::Hauptschluessel())});
    for (const QString& tabelle : db.tabellen()) {
        if (kodierteTabelle(tabelle))
            TabelleAltKodieren(db, tabelle, schluessel);
    }
    t.commit();
    // Comes after the commit, so that db no longer goes by a key state from before the t_Date row
    // existed.
    db.schluesselVergessen();
}

void AltenStickSchreiben(const QString& ordner, const QString& passwort, const Besitzer& besitzer,
                         const std::function<void(Datenbank&)>& fuellen)
{
    StickOrdnerAnlegen(ordner);
    Datenbank db;
    db.DatenbankOeffnen(ordner);
    if (SchemaAnpassen(db) != 0)
        throw DatenbankFehler(u"Die Anpassung des alten Sticks ist gescheitert."_s);
    if (fuellen)
        fuellen(db);
    AltKodieren(db, passwort);
    const QStringList woerter = {AlterPasswortCode(passwort), AlterPasswortCode(u"Kranich47"_s),
                                 AlterPasswortCode(u"Tannenweg 12"_s), AlterPasswortCode(u"Lotse-2026"_s),
                                 AlterPasswortCode(u"QXZ"_s)};
    for (int id = 0; id < woerter.size(); ++id) {
        const Besitzer& b =
            id == 0 ? besitzer : Besitzer{u"M"_s, u"QXZ"_s, u"QXZ"_s, u"QXZ"_s, u"QXZ"_s, u"QXZ"_s, u"QXZ"_s};
        // The last entry is stored under ID 10, the others under their index: five entries give 0,
        // 1, 2, 3 and 10. Row 0 alone carries the owner's data.
        db.execute(
            u"INSERT INTO t_Passwort (ID, Passwort, MW, BesitzerName, BesitzerVorname, Schule, Strasse, "_s
            u"PLZ, Ort) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
            {id == woerter.size() - 1 ? 10 : id, woerter.at(id), b.MW, b.Name, b.Vorname, b.Schule, b.Strasse,
             b.PLZ, b.Ort});
    }
    ProfilVorbelegen(db, FehlversuchProfil, u"0"_s);
    db.DatenbankSchliessen();
}
