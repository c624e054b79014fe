#include "domain/import.h"

#include "basis/uhr.h"
#include "domain/klassenmitgliedschaft.h"
#include "domain/programm.h"
#include "domain/zuordnung.h"
#include "store/datenbank.h"
#include "store/protokoll.h"
#include "store/sql.h"
#include "store/tabellen.h"

#include <QHash>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace {

// The table a student's reference row points to, by its caption.
QString BezugsTabelle(const QString& titel)
{
    for (const QString& tabelle : {Tabelle::Klasse, Tabelle::Betrieb, Tabelle::Beruf}) {
        if (titel.compare(tabelle, Qt::CaseInsensitive) == 0)
            return tabelle;
    }
    return {};
}

int LetzteSpalteNamens(const CsvDatei& datei, const QString& titel)
{
    const QString ohneBlanks = QString(titel).remove(u' ');
    int gefunden = -1;
    for (int i = 0; i < datei.kopf.size(); ++i) {
        const QString& name = datei.kopf.at(i);
        if (!name.isEmpty() && (name.compare(titel, Qt::CaseInsensitive) == 0 ||
                                name.compare(ohneBlanks, Qt::CaseInsensitive) == 0))
            gefunden = i;
    }
    return gefunden;
}

void Vorbelegen(ImportZeile& zeile, const CsvDatei& datei, const QStringList& zuordnung)
{
    if (zuordnung.isEmpty()) {
        zeile.spalte = LetzteSpalteNamens(datei, zeile.titel);
        return;
    }
    const std::optional<QString> wert = ZuordnungsWert(zuordnung, zeile.titel);
    if (!wert)
        return;
    if (const std::optional<QString> fest = FesterWert(*wert))
        zeile.festwert = *fest;
    else
        zeile.spalte = datei.Spalte(*wert);
}

QString SchuelerSchluessel(const QString& name, const QString& vorname)
{
    return name + QChar(0x1F) + vorname;
}

} // namespace

QStringList ImportTabellen()
{
    return {Tabelle::Schueler, Tabelle::Klasse, Tabelle::Betrieb, Tabelle::Beruf};
}

QString ImportStandardWert(const FeldInfo& feld)
{
    if (feld.istText())
        return u"-"_s;
    if (feld.typ == FeldTyp::Datum)
        return DatumNull().toString(u"dd.MM.yyyy"_s);
    return u"0"_s;
}

QList<ImportZeile> ImportZeilenAufbauen(Datenbank& db, const QString& tabelle, const CsvDatei& datei,
                                        const QStringList& zuordnung)
{
    QList<ImportZeile> zeilen;
    const QList<FeldInfo> felder = db.felder(Tabelle::Voll(tabelle));
    for (qsizetype i = 1; i < felder.size(); ++i) {
        ImportZeile zeile;
        zeile.feld = felder.at(i);
        zeile.titel = zeile.feld.beschreibung.isEmpty() ? zeile.feld.name : zeile.feld.beschreibung;
        // Class, company and profession of a student are given by name.
        const bool bezug = tabelle == Tabelle::Schueler && !BezugsTabelle(zeile.titel).isEmpty();
        zeile.festwert = bezug ? u"-"_s : ImportStandardWert(zeile.feld);
        Vorbelegen(zeile, datei, zuordnung);
        zeilen.append(zeile);
    }
    return zeilen;
}

QString ImportWert(const ImportZeile& zeile, const QStringList& csvZeile)
{
    return zeile.spalte >= 0 ? CsvFeld(csvZeile, zeile.spalte) : zeile.festwert;
}

namespace {

// The numbers of a text like "3.5.2008" or "09:30": digits only, one separator between them;
// empty when the text has another form.
QList<int> Zahlen(QStringView text, QChar trenner)
{
    QList<int> zahlen;
    for (QStringView teil : text.split(trenner)) {
        if (teil.isEmpty() || teil.size() > 4)
            return {};
        int zahl = 0;
        for (QChar c : teil) {
            if (c < u'0' || c > u'9')
                return {};
            zahl = zahl * 10 + (c.unicode() - u'0');
        }
        zahlen.append(zahl);
    }
    return zahlen;
}

QDate DatumLesen(QStringView text, int diesesJahr)
{
    if (const QList<int> z = Zahlen(text, u'-'); z.size() == 3 && text.indexOf(u'-') == 4)
        return QDate(z.at(0), z.at(1), z.at(2));
    const QList<int> z = Zahlen(text, u'.');
    if (z.size() != 3)
        return {};
    const qsizetype jahrStellen = text.size() - text.lastIndexOf(u'.') - 1;
    if (jahrStellen == 4)
        return QDate(z.at(2), z.at(1), z.at(0));
    if (jahrStellen == 2) {
        const int jahr = z.at(2) <= diesesJahr % 100 ? 2000 + z.at(2) : 1900 + z.at(2);
        return QDate(jahr, z.at(1), z.at(0));
    }
    return {};
}

QTime ZeitLesen(QStringView text)
{
    if (text.isEmpty())
        return QTime(0, 0);
    const QList<int> z = Zahlen(text, u':');
    if (z.size() == 2)
        return QTime(z.at(0), z.at(1));
    if (z.size() == 3)
        return QTime(z.at(0), z.at(1), z.at(2));
    return {};
}

} // namespace

// Read by hand and kept without a time zone: the general parsers ask the system's zone rules
// for every value, which an import of thousands of records feels.
std::optional<QDateTime> ImportDatum(const QString& text, int diesesJahr)
{
    const QString t = text.trimmed();
    const qsizetype blank = t.indexOf(u' ');
    const QDate datum = DatumLesen(blank < 0 ? QStringView(t) : QStringView(t).left(blank), diesesJahr);
    const QTime zeit = ZeitLesen(blank < 0 ? QStringView() : QStringView(t).mid(blank + 1).trimmed());
    if (!datum.isValid() || !zeit.isValid())
        return std::nullopt;
    return QDateTime(datum, zeit, Qt::UTC);
}

std::optional<double> ImportZahl(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    double zahl = QLocale(QLocale::German).toDouble(t, &ok);
    if (!ok)
        zahl = QLocale::c().toDouble(t, &ok);
    return ok ? std::optional<double>(zahl) : std::nullopt;
}

Import::Import(Programm& programm, const QString& tabelle, const QList<ImportZeile>& zeilen)
    : m_programm(programm), m_tabelle(tabelle), m_zeilen(zeilen)
{
}

ImportErgebnis Import::ausfuehren(const CsvDatei& datei, const Fortschritt& fortschritt)
{
    Datenbank::Transaktion transaktion(m_programm.db);
    ZielVorbereiten();
    const int gesamt = int(datei.zeilen.size());
    m_ergebnis = {};
    m_ergebnis.datensaetze = gesamt;
    m_ergebnis.leereZeilen = datei.leereZeilen;
    m_diesesJahr = m_programm.uhr.heute().year();
    for (int i = 0; i < gesamt; ++i) {
        m_dateiZeile = datei.zeilenNummern.value(i, i + 2);
        if (m_tabelle == Tabelle::Schueler)
            ImportSchueler(datei.zeilen.at(i));
        else
            ImportStammdaten(datei.zeilen.at(i));
        if (fortschritt)
            fortschritt(i + 1, gesamt);
    }
    transaktion.commit();
    return m_ergebnis;
}

// What every record of the run shares: the empty set a new record starts from, where each
// row's field is in it, and which rows name a student's class, company or profession.
void Import::ZielVorbereiten()
{
    m_neuerSatz = m_programm.db.oeffnen(SqlWhere(m_tabelle) + u"0 = 1"_s);
    m_feldIndex.clear();
    m_bezuege.clear();
    for (const ImportZeile& zeile : std::as_const(m_zeilen)) {
        m_feldIndex.append(m_neuerSatz.feldIndex(zeile.feld.name));
        m_bezuege.append(m_tabelle == Tabelle::Schueler ? BezugsTabelle(zeile.titel) : QString());
    }
}

// The record of the ID to update, or a new one when the ID is 0.
Datensatz Import::Ziel(int vorhanden)
{
    return vorhanden == 0 ? m_neuerSatz : m_programm.db.oeffnen(SqlID(m_tabelle) + u'?', {vorhanden});
}

// The ID of the record stored under the name, 0 for none; counted as an update or a new record.
int Import::Gefunden(const QHash<QString, int>& namen, const QString& schluessel)
{
    const int id = namen.value(schluessel, 0);
    ++(id == 0 ? m_ergebnis.neu : m_ergebnis.aktualisiert);
    return id;
}

// A value of the record being imported that is not stored as it stood.
void Import::Hinweis(const QString& feld, const QString& text)
{
    m_ergebnis.angepasst.append(u"Zeile "_s + QString::number(m_dateiZeile) + u", "_s + feld + u": "_s +
                                text);
}

// The stored form of a short text; a value longer than its field is noted with what was kept.
QString Import::Kodieren(const QString& text, const QString& feld)
{
    const QString gespeichert = m_programm.db.FeldKodieren(text);
    if (gespeichert != text)
        Hinweis(feld, text + u" → "_s + gespeichert);
    return gespeichert;
}

// An empty text is the empty date; a text that is no date is reported and stored empty too.
QVariant Import::DatumWert(const FeldInfo& feld, const QString& wert)
{
    const QDateTime leer(DatumNull(), QTime(0, 0), Qt::UTC);
    if (wert.trimmed().isEmpty())
        return leer;
    if (const auto datum = ImportDatum(wert, m_diesesJahr))
        return *datum;
    Hinweis(feld.name, u"„"_s + wert.trimmed() + u"“ ist kein Datum und bleibt leer"_s);
    return leer;
}

QString Import::NameAus(const QStringList& csvZeile, int zeile) const
{
    const QString name =
        zeile < m_zeilen.size() ? ImportWert(m_zeilen.at(zeile), csvZeile).trimmed() : QString();
    return name.isEmpty() ? u"-"_s : name;
}

// The stored names of a table, read once per import and kept up to date while it adds records.
QHash<QString, int>& Import::Namensliste(const QString& tabelle)
{
    auto vorhanden = m_namen.find(tabelle);
    if (vorhanden != m_namen.end())
        return vorhanden.value();
    QHash<QString, int>& namen = m_namen[tabelle];
    const bool schueler = tabelle == Tabelle::Schueler;
    const QString sql = schueler ? u"SELECT ID, Name, Vorname FROM t_Schüler ORDER BY rowid"_s
                                 : u"SELECT ID, Name FROM "_s + Tabelle::Voll(tabelle) + u" ORDER BY rowid"_s;
    Datensatz satz = m_programm.db.oeffnen(sql);
    for (; !satz.eof(); satz.moveNext()) {
        const QString name = satz.wert(1).toString();
        const QString schluessel = schueler ? SchuelerSchluessel(name, satz.wert(2).toString()) : name;
        if (!namen.contains(schluessel)) // the first record of a name is the one found
            namen.insert(schluessel, satz.wert(0).toInt());
    }
    return namen;
}

void Import::ImportSchueler(const QStringList& csvZeile)
{
    const QString name = Kodieren(NameAus(csvZeile, 0), u"Name"_s);
    // An empty first name is stored as "-", so it is looked up as "-" too.
    const QString vorname = Kodieren(NameAus(csvZeile, 1), u"Vorname"_s);
    QHash<QString, int>& namen = Namensliste(m_tabelle);
    const QString schluessel = SchuelerSchluessel(name, vorname);
    Datensatz satz = Ziel(Gefunden(namen, schluessel));
    const int id = DatensatzVorbereiten(m_programm.db, m_programm.log, satz);
    satz.setzeWert(1, name);
    FelderSchreiben(satz, csvZeile);
    satz.update();
    namen.insert(schluessel, id);
    // An imported student belongs to its class as a typed one does: the class lists its members.
    Klassenmitgliedschaft::sichern(m_programm.db, satz.wert(u"KlassenID"_s).toInt(), id);
}

void Import::ImportStammdaten(const QStringList& csvZeile)
{
    const QString name = Kodieren(NameAus(csvZeile, 0), u"Name"_s);
    QHash<QString, int>& namen = Namensliste(m_tabelle);
    Datensatz satz = Ziel(Gefunden(namen, name));
    const int id = DatensatzVorbereiten(m_programm.db, m_programm.log, satz);
    satz.setzeWert(1, name);
    FelderSchreiben(satz, csvZeile);
    satz.update();
    namen.insert(name, id);
}

void Import::FelderSchreiben(Datensatz& satz, const QStringList& csvZeile)
{
    const bool schueler = m_tabelle == Tabelle::Schueler;
    for (int i = 1; i < m_zeilen.size(); ++i) {
        const ImportZeile& zeile = m_zeilen.at(i);
        const QString wert = ImportWert(zeile, csvZeile);
        const int feld = m_feldIndex.at(i);
        const QString& bezug = m_bezuege.at(i);
        if (!bezug.isEmpty()) {
            const QString bezugsName = wert.trimmed().isEmpty() ? u"-"_s : wert.trimmed();
            satz.setzeWert(feld, ImportBezug(bezug, bezugsName));
        } else {
            satz.setzeWert(feld, FeldWert(zeile.feld, wert, schueler));
        }
    }
}

QVariant Import::FeldWert(const FeldInfo& feld, const QString& wert, bool schueler)
{
    if (feld.istText()) {
        const bool leerWirdStrich = schueler || !feld.leerErlaubt;
        const QString text = wert.isEmpty() && leerWirdStrich ? u"-"_s : wert;
        return feld.kodiert() ? QVariant(Kodieren(text, feld.name)) : QVariant(text);
    }
    if (feld.typ == FeldTyp::Datum)
        return DatumWert(feld, wert);
    if (feld.typ == FeldTyp::Boolean) {
        if (wert.trimmed().compare(u"Wahr"_s, Qt::CaseInsensitive) == 0 ||
            wert.trimmed().compare(u"True"_s, Qt::CaseInsensitive) == 0)
            return true;
        return ImportZahl(wert).value_or(0.0) != 0.0;
    }
    const double zahl = ImportZahl(wert).value_or(0.0);
    if (feld.istGanzzahl())
        return qRound64(zahl);
    return zahl;
}

int Import::ImportBezug(const QString& tabelle, const QString& name)
{
    const QString kodiert = Kodieren(name, tabelle);
    QHash<QString, int>& namen = Namensliste(tabelle);
    if (const auto gefunden = namen.constFind(kodiert); gefunden != namen.constEnd())
        return gefunden.value();
    Datensatz satz = m_programm.db.oeffnen(SqlID(tabelle) + u'?', {0});
    satz.addNew();
    const int id = m_programm.db.NaechsteID(tabelle);
    satz.setzeWert(0, id);
    for (int i = 1; i < satz.feldAnzahl(); ++i) {
        if (satz.feldInfo(i).kodiert())
            satz.setzeWert(i, i == 1 ? kodiert : m_programm.db.FeldKodieren(u"-"_s));
    }
    satz.update();
    m_programm.log.LogNeu(id, tabelle);
    namen.insert(kodiert, id);
    return id;
}
