/*
 * Turns a table of the database into CSV in steps that share one query: ExportQuelleBilden builds
 * it, ExportZeilenAufbauen opens it to list the columns, and ExportSchreiben opens it again to
 * write the ticked ones. The column list must come from that same query, because values are
 * fetched by feldName. A column whose title differs from its field name is a reference, and its
 * title then doubles as the name of the table that supplies the text written in place of the
 * number.
 */
#include "domain/export.h"

#include "domain/csv.h"
#include "store/datenbank.h"
#include "store/sql.h"
#include "store/tabellen.h"

#include <QHash>
#include <QIODevice>

using namespace Qt::StringLiterals;

QList<ExportQuelle> ExportQuellen()
{
    using namespace Tabelle;
    return {
        {u"Schüler"_s, Schueler},     {u"Klassen"_s, Klasse},          {u"Betriebe"_s, Betrieb},
        {u"Berufe"_s, Beruf},         {u"Bundesländer"_s, Bundesland}, {u"Freie Tage"_s, Event},
        {u"Fehlgründe"_s, FehlGrund}, {u"FeierTage"_s, FeierTage},     {u"Fehlzeiten"_s, Gefehlt},
        {u"Textblöcke"_s, TextBlock},
    };
}

// schuelerAuswahl filters by position (class, company, profession) and counts only for the student
// table; an entry of 0 or less, or a missing one, sets no condition. {3, 0, 7} gives "WHERE
// KlassenID = ? AND BerufsID = ?" with the parameters 3 and 7.
ExportAbfrage ExportQuelleBilden(const QString& tabelle, const QList<int>& schuelerAuswahl)
{
    ExportAbfrage abfrage{SqlTabelle(tabelle), {}};
    if (tabelle == Tabelle::Schueler) {
        // The student's own class is meant, not the course memberships.
        const QStringList felder = {u"KlassenID"_s, u"BetriebsID"_s, u"BerufsID"_s};
        QStringList bedingungen;
        for (int i = 0; i < felder.size() && i < schuelerAuswahl.size(); ++i) {
            if (schuelerAuswahl.at(i) > 0) {
                bedingungen.append(u" "_s + felder.at(i) + u" = ?"_s);
                // Appended together with its condition, so that the values stay in the order of
                // the question marks.
                abfrage.parameter.append(schuelerAuswahl.at(i));
            }
        }
        if (!bedingungen.isEmpty())
            abfrage.sql += u"WHERE"_s + bedingungen.join(u" AND"_s);
    }
    // Every source's first field is its ID ("ORDER BY 1" would count the set's hidden rowid).
    abfrage.sql += u" ORDER BY ID"_s;
    return abfrage;
}

QString ExportFeldTitel(const QString& feldName)
{
    // The titles are also used as table names by way of ExportBezugsTabelle, so rewording one
    // changes which table is queried.
    static const QList<QPair<QString, QString>> bezuege = {
        {u"KlassenID"_s, u"Klasse"_s}, {u"BetriebsID"_s, u"Betrieb"_s}, {u"BerufsID"_s, u"Beruf"_s}};
    for (const auto& [feld, titel] : bezuege) {
        if (feldName.compare(feld, Qt::CaseInsensitive) == 0)
            return titel;
    }
    return feldName;
}

QString ExportBezugsTabelle(const ExportZeile& zeile)
{
    return zeile.titel != zeile.feldName ? zeile.titel : QString();
}

QList<ExportZeile> ExportZeilenAufbauen(Datenbank& db, const ExportAbfrage& abfrage,
                                        const QStringList& zuordnung)
{
    const Datensatz satz = db.oeffnen(abfrage.sql, abfrage.parameter);
    QList<ExportZeile> zeilen;
    // Starts at 1 because field 0 is the ID, which is not offered for export.
    for (int i = 1; i < satz.feldAnzahl(); ++i) {
        ExportZeile zeile;
        zeile.feldName = satz.feldInfo(i).name;
        zeile.titel = ExportFeldTitel(zeile.feldName);
        zeile.spaltenTitel = zeile.titel;
        if (!zuordnung.isEmpty()) {
            // Fixed values of the import mapping have no column to export.
            const QString anfang = zeile.titel + u'=';
            // Once a mapping is given, only the columns it names stay ticked; with an empty one
            // the defaults of ExportZeile hold.
            zeile.angehakt = false;
            for (const QString& eintrag : zuordnung) {
                const QString wert = eintrag.mid(anfang.size());
                // "Klasse=Kurs" ticks the class column and heads it "Kurs"; "Klasse='10a" is a
                // fixed value and is passed over, while later entries are still tried.
                if (eintrag.startsWith(anfang, Qt::CaseInsensitive) && !wert.startsWith(u'\'')) {
                    zeile.angehakt = true;
                    zeile.spaltenTitel = wert;
                    break;
                }
            }
        }
        zeilen.append(zeile);
    }
    return zeilen;
}

namespace {

// Looks up the text for a referenced ID and remembers it per table, so that an ID repeated over
// many records is queried once per export.
class BezugsNamen
{
public:
    explicit BezugsNamen(Datenbank& db) : m_db(db) {}

    QString name(const QString& tabelle, const QVariant& id)
    {
        // Null shares the entry of ID 0.
        const int nummer = id.isNull() ? 0 : id.toInt();
        QHash<int, QString>& namen = m_namen[tabelle];
        auto gefunden = namen.constFind(nummer);
        if (gefunden == namen.constEnd()) {
            const Datensatz satz = m_db.oeffnen(SqlID(tabelle) + u'?', {nummer});
            // A missing row gives "-", which is remembered too; otherwise the field after the ID
            // is taken.
            gefunden = namen.insert(nummer, satz.eof() ? u"-"_s : m_db.FeldLesen(satz, 1));
        }
        return gefunden.value();
    }

private:
    Datenbank& m_db;
    QHash<QString, QHash<int, QString>> m_namen;
};

// A date field without a date: Null, or day 0 at midnight as the program stores an empty date.
bool LeeresDatum(const Datensatz& satz, const QString& feld)
{
    if (satz.feldInfo(feld).typ != FeldTyp::Datum)
        return false;
    const QVariant wert = satz.wert(feld);
    const QDateTime datum = wert.toDateTime();
    return wert.isNull() || (datum.date() == DatumNull() && datum.time() == QTime(0, 0));
}

} // namespace

int ExportSchreiben(Datenbank& db, const ExportAbfrage& abfrage, const QList<ExportZeile>& zeilen,
                    QIODevice& ziel, CsvFormat format)
{
    Datensatz satz = db.oeffnen(abfrage.sql, abfrage.parameter);
    QStringList titel;
    for (const ExportZeile& zeile : zeilen) {
        if (zeile.angehakt)
            titel.append(zeile.spaltenTitel);
    }
    // Must precede the header line, since a byte order mark counts only at the very start.
    ziel.write(CsvBom);
    ziel.write(CsvZeile(titel, format).toUtf8());
    BezugsNamen bezugsNamen(db);
    int anzahl = 0;
    for (; !satz.eof(); satz.moveNext()) {
        QStringList werte;
        // Same list, order and tick test as for the titles, which keeps each value under its
        // heading.
        for (const ExportZeile& zeile : zeilen) {
            if (!zeile.angehakt)
                continue;
            const QString bezug = ExportBezugsTabelle(zeile);
            if (!bezug.isEmpty())
                werte.append(bezugsNamen.name(bezug, satz.wert(zeile.feldName)));
            else if (LeeresDatum(satz, zeile.feldName))
                werte.append(QString());
            else
                werte.append(db.FeldLesen(satz, zeile.feldName));
        }
        ziel.write(CsvZeile(werte, format).toUtf8());
        // Counts records only; the header line is not included.
        ++anzahl;
    }
    return anzahl;
}
