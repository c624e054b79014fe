#include "store/protokoll.h"

#include "basis/uhr.h"
#include "store/datenbank.h"
#include "store/sql.h"
#include "store/tabellen.h"

#include <QLocale>
#include <QRegularExpression>
#include <optional>

namespace {

constexpr int StueckLaenge = 255;

// The one text form of a value in the log, the same on every system: dates in their
// stored form, numbers with '.', Boolean 0/1, Null as nothing.
QString wertText(const QVariant& wert, const FeldInfo& feld)
{
    if (wert.isNull())
        return {};
    switch (feld.typ) {
    case FeldTyp::Boolean:
        return wert.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case FeldTyp::Byte:
    case FeldTyp::Integer:
    case FeldTyp::Long:
        return QString::number(wert.toLongLong());
    case FeldTyp::Single:
    case FeldTyp::Double:
        return QString::number(wert.toDouble(), 'g', QLocale::FloatingPointShortest);
    case FeldTyp::Datum:
        return DatumText(wert.toDateTime());
    case FeldTyp::Text:
    case FeldTyp::Memo:
        break;
    }
    return wert.toString();
}

// "|" ends a value in the value text, so it and the escape character are escaped.
QString maskiert(QString text)
{
    text.replace(u'\\', QStringLiteral("\\\\"));
    text.replace(u'|', QStringLiteral("\\|"));
    return text;
}

// Every value of the record, each followed by "|".
QString werteText(const Datensatz& satz)
{
    QString text;
    for (int i = 0; i < satz.feldAnzahl(); ++i)
        text += maskiert(wertText(satz.wert(i), satz.feldInfo(i))) + u'|';
    return text;
}

// The values of a value text; text after the last "|" belongs to no value.
QStringList werteZerlegen(const QString& text)
{
    QStringList werte;
    QString wert;
    bool maskiertesZeichen = false;
    for (QChar c : text) {
        if (maskiertesZeichen) {
            wert += c;
            maskiertesZeichen = false;
        } else if (c == u'\\') {
            maskiertesZeichen = true;
        } else if (c == u'|') {
            werte.append(wert);
            wert.clear();
        } else {
            wert += c;
        }
    }
    return werte;
}

// What undo writes into a field for a logged value.
struct UndoWert
{
    enum Art
    {
        Setzen,
        Behalten,
        Unbekannt
    } art;
    QVariant wert;
};

// An empty value stands for Null, except in a Text field, where it is stored as "-".
UndoWert undoWert(const FeldInfo& feld, const QString& text)
{
    if (text.isEmpty() && feld.typ != FeldTyp::Text)
        return {UndoWert::Setzen, QVariant()};
    switch (feld.typ) {
    case FeldTyp::Text:
        return {UndoWert::Setzen, text.isEmpty() ? QStringLiteral("-") : text};
    case FeldTyp::Memo:
        return {UndoWert::Setzen, text};
    case FeldTyp::Boolean:
        return {UndoWert::Setzen, FuehrendeZahl(text) != 0};
    case FeldTyp::Byte:
    case FeldTyp::Integer:
    case FeldTyp::Long:
        return {UndoWert::Setzen, FuehrendeZahl(text)};
    case FeldTyp::Single:
    case FeldTyp::Double: {
        bool ok = false;
        const double zahl = text.toDouble(&ok);
        return ok ? UndoWert{UndoWert::Setzen, zahl} : UndoWert{UndoWert::Behalten, {}};
    }
    case FeldTyp::Datum: {
        const QDateTime datum = DatumAusText(text);
        return datum.isValid() ? UndoWert{UndoWert::Setzen, datum} : UndoWert{UndoWert::Behalten, {}};
    }
    }
    return {UndoWert::Unbekannt, {}}; // a type number this program does not know
}

} // namespace

QStringList InStueckeTeilen(const QString& text)
{
    QStringList stuecke;
    QString rest = text;
    while (rest.size() > StueckLaenge) {
        stuecke.append(rest.left(StueckLaenge));
        rest.remove(0, StueckLaenge);
    }
    stuecke.append(rest);
    return stuecke;
}

Protokoll::Protokoll(Datenbank& db, const Uhr& uhr) : m_db(db), m_uhr(uhr) {}

void Protokoll::LogMarke()
{
    eintragSchreiben(Marke, QStringLiteral("Log"), 0, {});
}

void Protokoll::LogNeu(int id, const QString& tabelle)
{
    eintragSchreiben(Neu, tabelle, id, {});
    standSetzen(Neu, tabelle);
}

void Protokoll::LogAenderung(int id, const QString& tabelle, const Datensatz& satz)
{
    satzLoggen(Aenderung, id, tabelle, satz);
}

void Protokoll::LogLoeschen(int id, const QString& tabelle, const Datensatz& satz)
{
    satzLoggen(Loeschen, id, tabelle, satz);
}

void Protokoll::satzLoggen(int art, int id, const QString& tabelle, const Datensatz& satz)
{
    eintragSchreiben(art, tabelle, id, werteText(satz));
    standSetzen(art, tabelle);
}

// All rows of one entry share one ID and are written together or not at all.
void Protokoll::eintragSchreiben(int art, const QString& tabelle, int id, const QString& werte)
{
    const QStringList stuecke = InStueckeTeilen(werte);
    // An entry of several rows is written whole or not at all; a single row is by itself.
    // Inside a running transaction (an import) a save point for every entry would cost a copy
    // of each page it touches.
    std::optional<Datenbank::Transaktion> transaktion;
    if (stuecke.size() > 1)
        transaktion.emplace(m_db);
    const int eintrag = m_db.NaechsteID(Tabelle::LOG);
    const QDateTime jetzt = m_uhr.jetzt();
    // Written directly rather than through a set: an import logs every record it adds.
    for (int lfd = 0; lfd < stuecke.size(); ++lfd)
        m_db.execute(QStringLiteral("INSERT INTO t_Log (ID, LFD, KZ, Tabelle, tID, Text, TimeStamp) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {eintrag, lfd, art, tabelle, id, stuecke.at(lfd), jetzt});
    if (transaktion)
        transaktion->commit();
}

void Protokoll::UndoMenueAktualisieren()
{
    Datensatz neuester = m_db.oeffnen(SqlTabelle(Tabelle::LOG) + QStringLiteral("ORDER BY ID DESC LIMIT 1"));
    const int art = neuester.eof() ? Marke : neuester.wert(QStringLiteral("KZ")).toInt();
    standSetzen(art, art == Marke ? QString() : neuester.wert(QStringLiteral("Tabelle")).toString());
}

void Protokoll::Rueckgaengig(QStringList& hinweise)
{
    const QVariant neueste = m_db.wert(QStringLiteral("SELECT ID FROM t_") + Tabelle::LOG +
                                       QStringLiteral(" ORDER BY ID DESC LIMIT 1"));
    if (neueste.isNull())
        return;
    const int eintrag = neueste.toInt();
    Datensatz zeilen = m_db.oeffnen(SqlID(Tabelle::LOG) + QStringLiteral("? ORDER BY LFD"), {eintrag});
    const int art = zeilen.wert(QStringLiteral("KZ")).toInt();
    if (art == Marke)
        return; // a marker closes the history; it stays
    const QString tabelle = zeilen.wert(QStringLiteral("Tabelle")).toString();
    const int id = zeilen.wert(QStringLiteral("tID")).toInt();
    QString werte;
    for (; !zeilen.eof(); zeilen.moveNext())
        werte += zeilen.wert(QStringLiteral("Text")).toString();

    // The entry is gone whatever follows: an undo is never logged and cannot be undone.
    m_db.execute(QStringLiteral("DELETE FROM t_") + Tabelle::LOG + QStringLiteral(" WHERE ID = ?"),
                 {eintrag});
    switch (art) {
    case Neu:
        m_db.execute(QStringLiteral("DELETE FROM t_") + vorhandeneTabelle(tabelle) +
                         QStringLiteral(" WHERE ID = ?"),
                     {id});
        break;
    case Aenderung:
    case Loeschen:
        satzWiederherstellen(art, tabelle, id, werte, hinweise);
        break;
    default:
        hinweise << QStringLiteral("Programmfehler: UNDO kann nicht ausgeführt werden.");
    }
}

void Protokoll::satzWiederherstellen(int art, const QString& tabelle, int id, const QString& werte,
                                     QStringList& hinweise)
{
    const QString stamm = vorhandeneTabelle(tabelle);
    Datenbank::Transaktion transaktion(m_db);
    Datensatz satz;
    if (art == Aenderung) {
        satz = m_db.oeffnen(SqlID(stamm) + u'?', {id});
        satz.edit();
    } else {
        satz = m_db.oeffnen(SqlWhere(stamm) + QStringLiteral("0 = 1"));
        satz.addNew();
        satz.setzeWert(0, id);
    }
    felderWiederherstellen(satz, werte, hinweise);
    satz.update();
    transaktion.commit();
}

// Restores by position; the first value is the ID, which the record already has.
void Protokoll::felderWiederherstellen(Datensatz& satz, const QString& werte, QStringList& hinweise)
{
    const QStringList liste = werteZerlegen(werte);
    for (int i = 1; i < liste.size() && i < satz.feldAnzahl(); ++i) {
        const FeldInfo& feld = satz.feldInfo(i);
        const UndoWert wert = undoWert(feld, liste.at(i));
        if (wert.art == UndoWert::Setzen)
            satz.setzeWert(i, wert.wert);
        else if (wert.art == UndoWert::Unbekannt)
            hinweise << QStringLiteral("Unbekannter Feldtyp bei Undo: ") + QString::number(int(feld.typ));
    }
}

// The table named in a log entry, as the database spells it. The name comes from the data, so
// it reaches an SQL text only when it is a plain name (letters, digits, underscores: nothing
// that could change the statement it is put into) of an existing table.
QString Protokoll::vorhandeneTabelle(const QString& stamm) const
{
    static const QRegularExpression schlichterName(QStringLiteral("^\\w+$"),
                                                   QRegularExpression::UseUnicodePropertiesOption);
    const QString voll = Tabelle::Voll(stamm);
    if (schlichterName.match(stamm).hasMatch()) {
        for (const QString& name : m_db.tabellen()) {
            if (name.compare(voll, Qt::CaseInsensitive) == 0)
                return name.mid(2);
        }
    }
    throw DatenbankFehler(QStringLiteral("Die Tabelle '") + voll + QStringLiteral("' wurde nicht gefunden."),
                          3078);
}

void Protokoll::standSetzen(int art, const QString& tabelle)
{
    m_stand = UndoStand{art, tabelle};
    emit undoGeaendert();
}

int DatensatzVorbereiten(Datenbank& db, Protokoll& log, Datensatz& satz)
{
    if (!satz.sql().contains(QStringLiteral(" FROM "), Qt::CaseInsensitive))
        throw DatenbankFehler(QStringLiteral("Fehler: ") + satz.sql() + u'\n' +
                              QStringLiteral("Bitte melden!"));
    const QString tabelle = satz.tabelle().mid(2);
    if (satz.eof()) {
        satz.addNew();
        const int id = db.NaechsteID(tabelle);
        log.LogNeu(id, tabelle);
        satz.setzeWert(0, id);
        return id;
    }
    satz.edit();
    const int id = satz.wert(0).toInt();
    log.LogAenderung(id, tabelle, satz);
    return id;
}
