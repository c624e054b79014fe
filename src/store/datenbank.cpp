/*
 * Runs SQL on one SQLite connection and hands results out as record sets whose changed rows can be
 * written back. Statements go through vorbereiten, which borrows them from a cache and binds the
 * parameters; zeilenLesen then fills the sets, and zeileSchreiben turns a set's edited buffer into
 * an INSERT or UPDATE. Values are converted by the declared field type in both directions, so a
 * set shows the same value after saving as after a fresh read. Opening sets the key and the
 * connection settings before other work, and closing empties the statement cache before the handle
 * goes. Old files may hold encoded texts: their key is loaded on first need, and KodierungAufheben
 * rewrites such texts as plain ones.
 */
#include "store/datenbank.h"

#include "store/schemapruefung.h"
#include "store/sql.h"
#include "store/tabellen.h"
#include "store/verschluesselung.h"

#include <QCollator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QScopeGuard>
#include <algorithm>
#include <numeric>
#include <sqlite3.h>
#include <utility>
#include <vector>

namespace {

// The MSys prefix matters: tabellen() skips such names, so the descriptions do not show up as a
// table of the program's data.
const QString BeschreibungTabelle = QStringLiteral("MSysFeldInfo");
constexpr int SeitenCacheKiB = 32 * 1024;
// A check reads every page once; a small cache serves it as well and keeps the memory low.
constexpr int PruefCacheKiB = 2 * 1024;

// The size of the page cache; it cannot fail on an open connection, so it also serves while
// an error unwinds.
void SeitenCacheSetzen(sqlite3* db, int kib)
{
    const QByteArray sql = "PRAGMA cache_size = -" + QByteArray::number(kib);
    sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
}

// Makes a name usable inside SQL text, since table and column names cannot be bound as parameters.
// Quotes within the name are doubled: a"b becomes "a""b".
QString bezeichner(const QString& name)
{
    QString n = name;
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

// What an engine result means for the teacher, in German; the engine's words go to the details.
QString MeldungZu(int nummer)
{
    // An extended result code carries the primary code in its low byte. SQLITE_IOERR_READ, for
    // example, is 266, and 266 & 0xff gives 10, which is SQLITE_IOERR.
    switch (nummer & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("Die Datenbank ist beschädigt. Spielen Sie Ihre letzte Datensicherung zurück "
                              "(„Datenrekonstruktion“).");
    case SQLITE_FULL:
        return QStringLiteral("Auf dem Stick ist kein Platz mehr frei.");
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        return QStringLiteral("Die Datenbank auf dem Stick konnte nicht gelesen oder geschrieben werden. "
                              "Ist der Stick noch eingesteckt?");
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return QStringLiteral("Die Datenbank ist schreibgeschützt.");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("Die Datenbank wird gerade von einem anderen Programm benutzt. Bitte versuchen "
                              "Sie es noch einmal.");
    case SQLITE_CONSTRAINT:
        return QStringLiteral("Die Änderung verstößt gegen eine Regel der Datenbank (etwa ein doppelter "
                              "Eintrag) und wurde nicht gespeichert.");
    case SQLITE_NOMEM:
        return QStringLiteral("Der Arbeitsspeicher reicht nicht aus.");
    // The message shows the unmasked number, so an extended code stays recognisable.
    default:
        return QStringLiteral("Bei der Arbeit mit der Datenbank ist ein Fehler aufgetreten (Fehler %1).")
            .arg(nummer);
    }
}

// SQLite gives a null pointer for the text of an SQL NULL; it becomes a null string instead of
// being read.
QString ausUtf8(const unsigned char* text)
{
    return text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QString();
}

// Plain texts compare without regard to case in every language, not only for ASCII
// letters: the engine's NOCASE collation is replaced on each connection.
int ohneGrossKlein(void*, int laenge1, const void* text1, int laenge2, const void* text2)
{
    // The engine passes lengths in bytes and does not promise a closing zero, so the lengths must
    // go along.
    const QString a = QString::fromUtf8(static_cast<const char*>(text1), laenge1);
    const QString b = QString::fromUtf8(static_cast<const char*>(text2), laenge2);
    // Indexes on NOCASE columns are stored in the order this comparison gives. Another rule here
    // would no longer fit the indexes already in existing files.
    return a.compare(b, Qt::CaseInsensitive);
}

// The same case rule as ohneGrossKlein, for comparisons made outside SQL.
bool gleich(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The value of a column converted to the type the field declares.
QVariant spaltenWert(sqlite3_stmt* stmt, int spalte, const FeldInfo& feld)
{
    // Asked before the value is fetched: the sqlite3_column functions may convert a value in
    // place, and after that its reported type is undefined.
    const int art = sqlite3_column_type(stmt, spalte);
    if (art == SQLITE_NULL)
        return {};
    switch (feld.typ) {
    case FeldTyp::Boolean:
        return sqlite3_column_int64(stmt, spalte) != 0;
    case FeldTyp::Byte:
    case FeldTyp::Integer:
    case FeldTyp::Long:
        // The declared type of a column is only a preference to SQLite, so a number field can hold
        // text. Such text goes through FuehrendeZahl instead of the engine's own conversion.
        if (art == SQLITE_TEXT)
            return int(FuehrendeZahl(ausUtf8(sqlite3_column_text(stmt, spalte))));
        return int(sqlite3_column_int64(stmt, spalte));
    case FeldTyp::Single:
    case FeldTyp::Double:
        return sqlite3_column_double(stmt, spalte);
    case FeldTyp::Datum: {
        const QDateTime d = DatumAusText(ausUtf8(sqlite3_column_text(stmt, spalte)));
        // A text that does not read as a date counts as an empty field, not as an error.
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case FeldTyp::Text:
    case FeldTyp::Memo:
        break;
    }
    return ausUtf8(sqlite3_column_text(stmt, spalte));
}

// Field description of a result column whose type the engine does not declare.
FeldInfo ausdruckFeld(sqlite3_stmt* stmt, int spalte, const QString& name)
{
    // Judges by the value in the current row, so sqlite3_step must have delivered a row before. A
    // count(*) gives LONG and an avg() DOUBLE; a NULL or a text gives TEXT(255).
    switch (sqlite3_column_type(stmt, spalte)) {
    case SQLITE_INTEGER:
        return FeldInfoAusDeklaration(name, QStringLiteral("LONG"));
    case SQLITE_FLOAT:
        return FeldInfoAusDeklaration(name, QStringLiteral("DOUBLE"));
    default:
        return FeldInfoAusDeklaration(name, QStringLiteral("TEXT(255)"));
    }
}

// A value converted for storage in a field of the given type (or by its own type when
// no field is known). Gives the text form for dates.
QVariant speicherWert(const QVariant& wert, const FeldInfo* feld)
{
    // The empty QVariant returned here is what binden stores as SQL NULL.
    if (wert.isNull() || !wert.isValid())
        return {};
    const auto datum = [](const QVariant& v) -> QVariant {
        switch (v.typeId()) {
        case QMetaType::QDate:
            return DatumText(v.toDate());
        case QMetaType::QDateTime:
            return DatumText(v.toDateTime());
        case QMetaType::QTime:
            // A time without a date is stored on the day DatumNull(); textForm recognises it by
            // that day and shows the time alone.
            return DatumText(QDateTime(DatumNull(), v.toTime()));
        default: {
            // Values of other types are read as date text. What cannot be read is stored as NULL,
            // so a date field does not collect unreadable text.
            const QDateTime d = DatumAusText(v.toString());
            return d.isValid() ? QVariant(DatumText(d)) : QVariant();
        }
        }
    };
    // vorbereiten calls this without a field for each parameter. Values from zeileSchreiben pass
    // through a second time that way; their dates are already texts and their truth values already
    // 1 or 0, so nothing changes.
    if (!feld) {
        switch (wert.typeId()) {
        case QMetaType::QDate:
        case QMetaType::QDateTime:
        case QMetaType::QTime:
            return datum(wert);
        case QMetaType::Bool:
            return wert.toBool() ? 1 : 0;
        default:
            return wert;
        }
    }
    switch (feld->typ) {
    case FeldTyp::Boolean:
        return wert.toBool() ? 1 : 0;
    case FeldTyp::Byte:
    case FeldTyp::Integer:
    case FeldTyp::Long:
        if (wert.typeId() == QMetaType::QString)
            return FuehrendeZahl(wert.toString());
        // Fractions are rounded, not cut off: 2.7 is stored as 3.
        if (wert.typeId() == QMetaType::Double || wert.typeId() == QMetaType::Float)
            return qlonglong(qRound64(wert.toDouble()));
        return wert.toLongLong();
    case FeldTyp::Single:
    case FeldTyp::Double:
        if (wert.typeId() == QMetaType::QString)
            return FuehrendeKommazahl(wert.toString());
        return wert.toDouble();
    case FeldTyp::Datum:
        return datum(wert);
    case FeldTyp::Text:
    case FeldTyp::Memo:
        break;
    }
    return wert.toString();
}

// The value as a set holds it after reading it back from storage.
QVariant gelesenerWert(const QVariant& gespeichert, const FeldInfo& feld)
{
    if (gespeichert.isNull())
        return {};
    // Has to match spaltenWert in both value and type, or a set would show something else after
    // saving than after being opened again. A new field type needs its case in both.
    switch (feld.typ) {
    case FeldTyp::Boolean:
        return gespeichert.toLongLong() != 0;
    case FeldTyp::Byte:
    case FeldTyp::Integer:
    case FeldTyp::Long:
        return int(gespeichert.toLongLong());
    case FeldTyp::Single:
    case FeldTyp::Double:
        return gespeichert.toDouble();
    case FeldTyp::Datum:
        return DatumAusText(gespeichert.toString());
    case FeldTyp::Text:
    case FeldTyp::Memo:
        break;
    }
    return gespeichert.toString();
}

// Binds one value at a position counted from 1. Whole numbers and truth values go in as 64-bit
// integers, fractions as doubles and all else as UTF-8 text. Dates must therefore have passed
// speicherWert, or they would be stored in Qt's own text form.
void binden(sqlite3_stmt* stmt, int stelle, const QVariant& wert)
{
    if (wert.isNull() || !wert.isValid()) {
        sqlite3_bind_null(stmt, stelle);
        return;
    }
    switch (wert.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::UShort:
        sqlite3_bind_int64(stmt, stelle, wert.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(stmt, stelle, wert.toDouble());
        return;
    default:
        break;
    }
    const QByteArray text = wert.toString().toUtf8();
    // SQLITE_TRANSIENT makes the engine copy the bytes. The array ends with this function, while
    // the statement is stepped only later.
    sqlite3_bind_text(stmt, stelle, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

// Text form of a field value for FeldLesen: numbers and dates as the program shows them.
QString textForm(const QVariant& wert)
{
    switch (wert.typeId()) {
    case QMetaType::Bool:
        return wert.toBool() ? QStringLiteral("Wahr") : QStringLiteral("Falsch");
    case QMetaType::Double:
        // Fifteen significant digits hide the rounding noise of binary fractions: 0.1 + 0.2 shows
        // as 0,3 and not as 0,30000000000000004.
        return QLocale(QLocale::German).toString(wert.toDouble(), 'g', 15);
    case QMetaType::QDateTime: {
        const QDateTime d = wert.toDateTime();
        // Asked before the midnight test, so the time 00:00 on the day DatumNull() shows as
        // 00:00:00 and not as that date.
        if (d.date() == DatumNull())
            return d.time().toString(QStringLiteral("HH:mm:ss"));
        if (d.time() == QTime(0, 0))
            return d.date().toString(QStringLiteral("dd.MM.yyyy"));
        return d.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    default:
        return wert.toString();
    }
}

} // namespace

Datenbank::Datenbank() = default;

Datenbank::~Datenbank()
{
    DatenbankSchliessen();
}

void Datenbank::DatenbankOeffnen(const QString& programmordner)
{
    dateiOeffnen(programmordner + u'/' + DateiName);
}

void Datenbank::dateiOeffnen(const QString& pfad, bool anlegen)
{
    // Comes before the checks: when opening the new file fails, the earlier database is closed as
    // well.
    DatenbankSchliessen();
    // Tested here because without SQLITE_OPEN_CREATE the engine would report a missing file as
    // SQLITE_CANTOPEN, and the teacher would be asked whether the stick is plugged in. A folder of
    // that name fails the test too.
    if (!anlegen && !QFileInfo(pfad).isFile())
        throw DatenbankFehler(
            QStringLiteral("Die Datei '") + pfad + QStringLiteral("' wurde nicht gefunden."), 3024);
    // Without SQLITE_OPEN_CREATE a wrong path cannot leave a new, empty database behind.
    int flags = SQLITE_OPEN_READWRITE | (anlegen ? SQLITE_OPEN_CREATE : 0);
    const QByteArray name = pfad.toUtf8();
    if (const int ergebnis = sqlite3_open_v2(name.constData(), &m_db, flags, nullptr);
        ergebnis != SQLITE_OK) {
        // A failed open mostly still yields a handle, and that handle holds the message. The text
        // is copied before the handle is closed; without a handle only the result code can supply
        // one.
        const QString details = m_db ? ausUtf8(reinterpret_cast<const unsigned char*>(sqlite3_errmsg(m_db)))
                                     : QString::fromUtf8(sqlite3_errstr(ergebnis));
        sqlite3_close(m_db);
        m_db = nullptr;
        throw DatenbankFehler(MeldungZu(ergebnis), ergebnis, details + QStringLiteral(" (") + pfad + u')');
    }
    m_pfad = pfad;
    // A connection whose setup failed must not stay open, or later calls would work on it without
    // its key or settings. The first error is passed on after closing.
    try {
        verbindungEinrichten();
    } catch (...) {
        DatenbankSchliessen();
        throw;
    }
}

void Datenbank::verbindungEinrichten()
{
    // The key has to be the first thing the connection gets, followed at once by the cipher
    // settings, since both are needed to decrypt the first page read.
    if (verschluesselt()) {
        const Datenschluessel::Rohform roh(m_datenschluessel);
        // SQLITE_OK does not mean that the key fits; SQLCipher only notes it here and tries it
        // when a page is read.
        if (sqlite3_key_v2(m_db, "main", roh.text(), roh.laenge()) != SQLITE_OK)
            fehler();
        for (const QString& einstellung : Verschluesselung::Einstellungen(QStringLiteral("main")))
            execute(einstellung);
    }
    // SQLITE_OPEN_READWRITE quietly falls back to reading when the system protects the file.
    // Asking here reports this on opening and not at the first save.
    if (sqlite3_db_readonly(m_db, "main") == 1)
        throw DatenbankFehler(QStringLiteral("Die Datenbank ist schreibgeschützt."), 3051);
    // Waits up to two seconds for another program's lock before a statement fails with
    // SQLITE_BUSY.
    sqlite3_busy_timeout(m_db, 2000);
    sqlite3_create_collation(m_db, "NOCASE", SQLITE_UTF8, nullptr, ohneGrossKlein);
    // Sorting and temporary tables stay in memory: a temporary file would not be encrypted.
    execute(QStringLiteral("PRAGMA temp_store = MEMORY"));
    // Pages read once stay decrypted in the cache: a teacher's whole database fits, so lists
    // and reports do not decrypt the same pages again.
    SeitenCacheSetzen(m_db, SeitenCacheKiB);
    // The rollback journal and full syncing work together: the old pages reach the disk before the
    // database file changes. If the stick is pulled out during a write, the next opening can
    // restore the state before it from the journal.
    execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
    execute(QStringLiteral("PRAGMA synchronous=FULL"));
    wert(QStringLiteral("SELECT count(*) FROM sqlite_master")); // fails on a damaged file or a wrong key
}

void Datenbank::verschluesseltKopieren(const QString& ziel, const Datenschluessel& schluessel)
{
    // Besides protecting the existing file, this makes sure that the cleanup further down removes
    // only a file created here.
    if (QFileInfo::exists(ziel))
        throw DatenbankFehler(QStringLiteral("Die Datei '") + ziel + QStringLiteral("' gibt es schon."));
    // The connection may not create files, so the copy starts as an empty file.
    QFile leer(ziel);
    if (!leer.open(QIODevice::WriteOnly))
        throw DatenbankFehler(leer.errorString(), int(leer.error()));
    // Closed before attaching. SQLite takes a file of zero bytes for a new, empty database.
    leer.close();
    const QString schema = QStringLiteral("kopie");
    {
        const Datenschluessel::Rohform roh(schluessel);
        const QByteArray text(roh.text(), roh.laenge());
        // Path and key are bound, so a quote in the path does no harm. The schema name is a fixed
        // word and can stand in the text as it is.
        execute(QStringLiteral("ATTACH DATABASE ? AS ") + schema + QStringLiteral(" KEY ?"),
                {ziel, QString::fromLatin1(text)});
    }
    try {
        // The settings must be in force for the attached schema before the export writes its first
        // page there.
        for (const QString& einstellung : Verschluesselung::Einstellungen(schema))
            execute(einstellung);
        // The function does its work while the SELECT is evaluated, so the single step made by
        // wert runs the whole copy of main into the attached schema.
        wert(QStringLiteral("SELECT sqlcipher_export(?)"), {schema});
    } catch (...) {
        // Detaching comes first because it closes the file; some systems refuse to delete a file
        // that is still open.
        execute(QStringLiteral("DETACH DATABASE ") + schema);
        QFile::remove(ziel);
        throw;
    }
    execute(QStringLiteral("DETACH DATABASE ") + schema);
}

// Returns the engine's findings, one to a line; a sound database gives the single line "ok". The
// quick check leaves out the comparison of the indexes with their tables, which makes it faster
// but less thorough.
QString Datenbank::pruefen(bool schnell)
{
    QStringList befunde;
    SeitenCacheSetzen(m_db, PruefCacheKiB);
    // The guard also restores the large cache when the check ends with an exception, as it can on
    // a damaged file.
    const auto zurueck = qScopeGuard([this] { SeitenCacheSetzen(m_db, SeitenCacheKiB); });
    Datensatz satz =
        oeffnen(schnell ? QStringLiteral("PRAGMA quick_check") : QStringLiteral("PRAGMA integrity_check"));
    for (; !satz.eof(); satz.moveNext())
        befunde.append(satz.wert(0).toString());
    return befunde.join(u'\n');
}

QList<QPair<QString, qint64>> Datenbank::zeilenZahlen()
{
    QList<QPair<QString, qint64>> zahlen;
    // In LIKE the underscore stands for one arbitrary character, so it is escaped with "!": only
    // names that really begin with "sqlite_" drop out. Unlike in tabellen(), the MSys tables are
    // counted too.
    Datensatz namen = oeffnen(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite!_%' ESCAPE '!' "
        "ORDER BY rowid"));
    for (; !namen.eof(); namen.moveNext()) {
        const QString name = namen.wert(0).toString();
        zahlen.append({name, wert(QStringLiteral("SELECT count(*) FROM ") + bezeichner(name)).toLongLong()});
    }
    return zahlen;
}

void Datenbank::DatenbankSchliessen()
{
    if (m_db) {
        // The cached statements go first. sqlite3_close_v2 accepts statements still open, but then
        // keeps the connection and its file open until the last one is finalized.
        m_anweisungen.leeren();
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    m_transaktionen = 0;
    // The field key belongs to the file just closed; the next file has to load its own.
    schluesselVergessen();
}

// Ends with an exception in every case, and callers rely on not coming back. It must follow the
// failed call directly, since the message and code it reads describe the connection's latest call.
void Datenbank::fehler(const QString& kontext) const
{
    if (!m_db)
        throw DatenbankFehler(QStringLiteral("Die Datenbank ist nicht geöffnet."), 3420);
    QString details = ausUtf8(reinterpret_cast<const unsigned char*>(sqlite3_errmsg(m_db)));
    if (!kontext.isEmpty())
        details += QStringLiteral(" (") + kontext + u')';
    // The extended code goes into the exception for the details, while MeldungZu reduces it to the
    // primary one.
    const int nummer = sqlite3_extended_errcode(m_db);
    throw DatenbankFehler(MeldungZu(nummer), nummer, details);
}

namespace {

// Statements after which the cached ones may refer to what is no longer there.
bool AendertSchema(QStringView sql)
{
    // Only the first word decides, so a schema statement must not begin with an SQL comment.
    const QStringView anfang = sql.trimmed();
    for (const QStringView wort : {u"CREATE", u"ALTER", u"DROP", u"ATTACH", u"DETACH", u"VACUUM"}) {
        // The word must end there: "DROP TABLE x" and a bare "DROP" count, while "DROPPED" does
        // not.
        if (anfang.startsWith(wort, Qt::CaseInsensitive) &&
            (anfang.size() == wort.size() || anfang.at(wort.size()).isSpace()))
            return true;
    }
    return false;
}

} // namespace

// A prepared statement borrowed from the connection's cache; when it ends it goes back, reset
// and unbound. A statement that changes the schema is finalized instead and empties the cache.
class Datenbank::Anweisung
{
public:
    Anweisung(const Datenbank& db, sqlite3_stmt* stmt, QByteArray sql, bool aendertSchema)
        : m_db(db), m_stmt(stmt), m_sql(std::move(sql)), m_aendertSchema(aendertSchema)
    {
    }
    // The source gives up its pointer, so its destructor does nothing. Otherwise one statement
    // would go back to the cache twice.
    Anweisung(Anweisung&& andere) noexcept
        : m_db(andere.m_db), m_stmt(std::exchange(andere.m_stmt, nullptr)), m_sql(std::move(andere.m_sql)),
          m_aendertSchema(andere.m_aendertSchema)
    {
    }
    Anweisung(const Anweisung&) = delete;
    Anweisung& operator=(const Anweisung&) = delete;
    Anweisung& operator=(Anweisung&&) = delete;
    ~Anweisung()
    {
        // Null after a move; the new owner takes care of the statement.
        if (!m_stmt)
            return;
        if (m_aendertSchema) {
            sqlite3_finalize(m_stmt);
            m_db.m_anweisungen.leeren();
        } else {
            m_db.m_anweisungen.zurueckgeben(m_sql, m_stmt);
        }
    }
    // Lets the object stand directly in the sqlite3 calls. The pointer is good only while the
    // object lives, because afterwards another caller may borrow the statement.
    operator sqlite3_stmt*() const { return m_stmt; }

private:
    // Only a reference: an Anweisung must end before its Datenbank does.
    const Datenbank& m_db;
    sqlite3_stmt* m_stmt;
    QByteArray m_sql;
    bool m_aendertSchema;
};

Datenbank::Anweisung Datenbank::vorbereiten(const QString& sql, const QVariantList& parameter) const
{
    if (!m_db)
        fehler();
    QByteArray text = sql.toUtf8();
    sqlite3_stmt* stmt = m_anweisungen.nehmen(text);
    if (!stmt) {
        // Compiles the first statement of the text and does not ask where it ended, so each call
        // takes exactly one statement.
        if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK)
            fehler(sql);
        // An empty text or a mere comment compiles without error but gives no statement.
        if (!stmt)
            throw DatenbankFehler(QStringLiteral("Leere Anweisung"));
        ++m_vorbereitet;
    }
    // Wrapped before the parameters are checked and bound, so that an exception from there on
    // still returns the statement to the cache.
    Anweisung anweisung(*this, stmt, std::move(text), AendertSchema(sql));
    // SQLite would treat a parameter left unbound as NULL without a word; a wrong count is
    // therefore stopped here.
    if (sqlite3_bind_parameter_count(stmt) != parameter.size())
        throw DatenbankFehler(QStringLiteral("Falsche Anzahl von Parametern: ") + sql);
    // Positions in SQLite start at 1, the list at 0.
    for (int i = 0; i < parameter.size(); ++i)
        binden(stmt, i + 1, speicherWert(parameter.at(i), nullptr));
    return anweisung;
}

int Datenbank::execute(const QString& sql, const QVariantList& parameter)
{
    const Anweisung stmt = vorbereiten(sql, parameter);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        fehler(sql);
    // The count belongs to the latest INSERT, UPDATE or DELETE on the connection. After other
    // statements it is still the number of an earlier one and means nothing.
    return sqlite3_changes(m_db);
}

Datensatz Datenbank::oeffnen(const QString& sql, const QVariantList& parameter)
{
    // A single-table "SELECT * FROM t_X" set is updatable and also reads the rowid.
    static const QRegularExpression einzelTabelle(
        QStringLiteral("^\\s*SELECT\\s+\\*\\s+FROM\\s+(t_[^\\s,;()]+)(\\s.*)?$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    Datensatz satz;
    QString ausfuehren = sql;
    const auto treffer = einzelTabelle.match(sql);
    const QString rest = treffer.captured(2).trimmed();
    // The comma test catches a second table set off by a blank, as AuswahlListe adds it for
    // students. Such a set stays read-only, since one rowid could not name its row.
    const bool aktualisierbar = treffer.hasMatch() && !rest.startsWith(u',') &&
                                !rest.contains(QStringLiteral(" JOIN "), Qt::CaseInsensitive);
    if (aktualisierbar) {
        satz.m_tabelle = treffer.captured(1);
        // "SELECT * FROM t_Date WHERE ID = 2" is run as "SELECT rowid, * FROM t_Date  WHERE ID =
        // 2". The rowid later finds the row for UPDATE and DELETE.
        ausfuehren = QStringLiteral("SELECT rowid, * FROM ") + satz.m_tabelle + u' ' + treffer.captured(2);
    }
    satz.m_sql = sql;
    // Rows, rowids and deletion marks share one index, so each list must grow with the others.
    // Sets that cannot be updated leave the rowids empty.
    zeilenLesen(satz, ausfuehren, parameter, aktualisierbar,
                [&satz, aktualisierbar](QList<QVariant>&& zeile, qint64 rowid) {
                    satz.m_zeilen.append(std::move(zeile));
                    if (aktualisierbar)
                        satz.m_rowids.append(rowid);
                });
    satz.m_geloescht = QList<bool>(satz.m_zeilen.size(), false);
    return satz;
}

Datensatz Datenbank::zeilenweise(const QString& sql, const QVariantList& parameter,
                                 const std::function<void(const Datensatz&)>& zeile)
{
    Datensatz satz;
    satz.m_sql = sql;
    // The set has room for one row, and each new row takes the place of the one before. Memory
    // stays small for large tables, but the function must copy whatever it wants to keep beyond
    // its call.
    satz.m_zeilen.resize(1);
    satz.m_geloescht = {false};
    zeilenLesen(satz, sql, parameter, false, [&satz, &zeile](QList<QVariant>&& werte, qint64) {
        satz.m_zeilen.first() = std::move(werte);
        zeile(satz);
    });
    // What the caller gets back describes the fields only; the rows have already gone through the
    // function.
    satz.m_zeilen.clear();
    satz.m_geloescht.clear();
    return satz;
}

// Steps through a query: the set gets the fields, the function each row's values (and with
// aktualisierbar the rowid, which the query reads as its first column). Errors name the set's
// own text.
void Datenbank::zeilenLesen(Datensatz& satz, const QString& ausfuehren, const QVariantList& parameter,
                            bool aktualisierbar, const std::function<void(QList<QVariant>&&, qint64)>& zeile)
{
    satz.m_db = this;
    const Anweisung stmt = vorbereiten(ausfuehren, parameter);
    // With the rowid in front, column 1 of the result is field 0 of the set; hence the "s - erste"
    // further down.
    const int erste = aktualisierbar ? 1 : 0;
    const int spalten = sqlite3_column_count(stmt);
    bool typenOffen = false;
    for (int s = erste; s < spalten; ++s) {
        const QString name = ausUtf8(reinterpret_cast<const unsigned char*>(sqlite3_column_name(stmt, s)));
        const char* dekl = sqlite3_column_decltype(stmt, s);
        if (dekl) {
            satz.m_felder.append(FeldInfoAusDeklaration(name, QString::fromUtf8(dekl)));
        } else {
            // Expressions such as count(*) have no declared type. Text(255) stands in until the
            // first row shows a value, and remains if the result is empty.
            satz.m_felder.append(FeldInfoAusDeklaration(name, QStringLiteral("TEXT(255)")));
            typenOffen = true;
        }
    }
    int rc;
    bool ersteZeile = true;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // The first row settles the type for the whole set: if the expression is NULL there, the
        // field stays text even when later rows hold numbers.
        if (typenOffen && ersteZeile) {
            for (int s = erste; s < spalten; ++s) {
                if (!sqlite3_column_decltype(stmt, s))
                    satz.m_felder[s - erste] = ausdruckFeld(stmt, s, satz.m_felder.at(s - erste).name);
            }
        }
        ersteZeile = false;
        QList<QVariant> werte;
        werte.reserve(spalten - erste);
        for (int s = erste; s < spalten; ++s)
            werte.append(spaltenWert(stmt, s, satz.m_felder.at(s - erste)));
        zeile(std::move(werte), aktualisierbar ? sqlite3_column_int64(stmt, 0) : 0);
    }
    if (rc != SQLITE_DONE)
        fehler(satz.m_sql);
}

// Gives the first column of the first row. The result is empty both when there is no row and when
// the value is NULL, so callers cannot tell the two apart. No declared type is consulted: whole
// numbers come as qlonglong and dates as their stored text.
QVariant Datenbank::wert(const QString& sql, const QVariantList& parameter)
{
    const Anweisung stmt = vorbereiten(sql, parameter);
    QVariant ergebnis;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW && sqlite3_column_count(stmt) > 0) {
        switch (sqlite3_column_type(stmt, 0)) {
        case SQLITE_INTEGER:
            ergebnis = qlonglong(sqlite3_column_int64(stmt, 0));
            break;
        case SQLITE_FLOAT:
            ergebnis = sqlite3_column_double(stmt, 0);
            break;
        case SQLITE_NULL:
            break;
        default:
            ergebnis = ausUtf8(sqlite3_column_text(stmt, 0));
        }
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        fehler(sql);
    return ergebnis;
}

// The changed fields only, so that a set opened on some fields never overwrites the others.
// The statement is written in one pass: every save and every record of an import comes here.
void Datenbank::zeileSchreiben(Datensatz& satz)
{
    const bool neu = satz.m_modus == Datensatz::Modus::Neu;
    QString sql =
        (neu ? QStringLiteral("INSERT INTO ") : QStringLiteral("UPDATE ")) + bezeichner(satz.m_tabelle);
    sql.reserve(sql.size() + 24 * satz.m_felder.size());
    QVariantList werte;
    werte.reserve(satz.m_felder.size() + 1);
    // Starts as the edited buffer; the loop replaces each changed value by what reading it back
    // would give. A 2.7 put into a Long field thus shows as 3 in the set right after saving.
    QList<QVariant> gespeichert = satz.m_puffer;
    for (int i = 0; i < satz.m_felder.size(); ++i) {
        if (!satz.m_geaendert.at(i))
            continue;
        const FeldInfo& feld = satz.m_felder.at(i);
        // An empty value list marks the first changed field. Two changed fields A and B give SET
        // "A" = ?,"B" = ? for an update and ("A","B") VALUES (?,?) for a new record.
        sql += werte.isEmpty() ? (neu ? QStringLiteral(" (") : QStringLiteral(" SET ")) : QStringLiteral(",");
        sql += bezeichner(feld.name);
        if (!neu)
            sql += QStringLiteral(" = ?");
        werte.append(speicherWert(satz.m_puffer.at(i), &feld));
        gespeichert[i] = gelesenerWert(werte.constLast(), feld);
    }
    if (neu) {
        // SQL allows no empty column list, so a new record without any changed field needs its own
        // form.
        if (werte.isEmpty()) {
            sql += QStringLiteral(" DEFAULT VALUES");
        } else {
            sql += QStringLiteral(") VALUES (?");
            for (qsizetype i = 1; i < werte.size(); ++i)
                sql += QStringLiteral(",?");
            sql += u')';
        }
        execute(sql, werte);
        // Reached only when the INSERT succeeded; after an error the set keeps its old rows and
        // position. The rowid must be read before another INSERT runs on this connection.
        satz.m_zeilen.append(gespeichert);
        satz.m_rowids.append(sqlite3_last_insert_rowid(m_db));
        satz.m_geloescht.append(false);
        satz.m_position = int(satz.m_zeilen.size()) - 1;
        return;
    }
    // An edit that changed nothing sends no statement to the database.
    if (!werte.isEmpty()) {
        sql += QStringLiteral(" WHERE rowid = ?");
        // The rowid comes last because its question mark stands behind those of the fields.
        werte.append(satz.m_rowids.at(satz.m_position));
        execute(sql, werte);
    }
    satz.m_zeilen[satz.m_position] = gespeichert;
}

// Deletes the row in the file only; the deletion mark in the set is left to the caller. A row that
// is already gone is not an error, since the count returned by execute is not looked at.
void Datenbank::zeileLoeschen(Datensatz& satz)
{
    execute(QStringLiteral("DELETE FROM ") + bezeichner(satz.m_tabelle) + QStringLiteral(" WHERE rowid = ?"),
            {satz.m_rowids.at(satz.m_position)});
}

// ---- schema -------------------------------------------------------------------------

QStringList Datenbank::tabellen() const
{
    QStringList namen;
    const Anweisung stmt =
        vorbereiten(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"), {});
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const QString name = ausUtf8(sqlite3_column_text(stmt, 0));
        // Leaves out the engine's internal tables and the MSys ones, among them the table of field
        // descriptions.
        if (!name.startsWith(QStringLiteral("sqlite_"), Qt::CaseInsensitive) &&
            !name.startsWith(QStringLiteral("MSys"), Qt::CaseInsensitive))
            namen.append(name);
    }
    return namen;
}

bool Datenbank::tabelleVorhanden(const QString& name) const
{
    const QStringList alle = tabellen();
    return std::any_of(alle.begin(), alle.end(), [&](const QString& t) { return gleich(t, name); });
}

QList<FeldInfo> Datenbank::felder(const QString& tabelle) const
{
    // The inner block gives the statement back before feldBeschreibung runs its own queries for
    // each field.
    QList<FeldInfo> liste;
    {
        const Anweisung stmt =
            vorbereiten(QStringLiteral("PRAGMA table_info(") + bezeichner(tabelle) + u')', {});
        while (sqlite3_step(stmt) == SQLITE_ROW)
            liste.append(FeldInfoAusDeklaration(ausUtf8(sqlite3_column_text(stmt, 1)),
                                                ausUtf8(sqlite3_column_text(stmt, 2))));
    }
    if (liste.isEmpty())
        throw DatenbankFehler(
            QStringLiteral("Die Tabelle '") + tabelle + QStringLiteral("' wurde nicht gefunden."), 3078);
    for (FeldInfo& f : liste)
        f.beschreibung = feldBeschreibung(tabelle, f.name);
    return liste;
}

namespace {
// The type text written here later comes back from the file into FeldInfoAusDeklaration, which
// must be able to read it.
QString spaltenDefinition(const FeldDefinition& feld)
{
    QString def = bezeichner(feld.name) + u' ' + DeklarierterTyp(feld.typ, feld.groesse);
    // Plain texts compare without regard to case, as the program's lookups expect;
    // encoded texts compare exactly.
    const bool kodiert = feld.typ == FeldTyp::Text && feld.groesse == 50;
    // Text of size 50 is the mark of an encoded field and gets no collation. Text(255) and Memo
    // both get NOCASE.
    if ((feld.typ == FeldTyp::Text && !kodiert) || feld.typ == FeldTyp::Memo)
        def += QStringLiteral(" COLLATE NOCASE");
    return def;
}

bool indexWuerdig(const FeldDefinition& feld)
{
    // "ID" as the whole name counts in any case, but as an ending only in capitals: SchülerID gets
    // an index, a name ending in "id" does not.
    return feld.typ == FeldTyp::Long && (feld.name.compare(QStringLiteral("ID"), Qt::CaseInsensitive) == 0 ||
                                         feld.name.endsWith(QStringLiteral("ID")));
}
} // namespace

void Datenbank::tabelleAnlegen(const QString& name, const QList<FeldDefinition>& felder)
{
    QStringList spalten;
    for (const FeldDefinition& f : felder)
        spalten.append(spaltenDefinition(f));
    // Table and indexes come into being together or not at all; an exception before commit() rolls
    // everything back.
    Transaktion t(*this);
    execute(QStringLiteral("CREATE TABLE ") + bezeichner(name) + QStringLiteral(" (") +
            spalten.join(QStringLiteral(", ")) + u')');
    // Indexes on the ID and the foreign keys keep lookups fast; they change no behaviour.
    for (const FeldDefinition& f : felder) {
        // For the field SchülerID of t_KlasseSchüler the index is called
        // ix_t_KlasseSchüler_SchülerID.
        if (indexWuerdig(f))
            execute(QStringLiteral("CREATE INDEX ") +
                    bezeichner(QStringLiteral("ix_") + name + u'_' + f.name) + QStringLiteral(" ON ") +
                    bezeichner(name) + u'(' + bezeichner(f.name) + u')');
    }
    t.commit();
}

// Rows already in the table hold NULL in the new field. Unlike tabelleAnlegen, this makes no
// index, even for a field whose name ends in ID.
void Datenbank::feldAnfuegen(const QString& tabelle, const FeldDefinition& feld)
{
    execute(QStringLiteral("ALTER TABLE ") + bezeichner(tabelle) + QStringLiteral(" ADD COLUMN ") +
            spaltenDefinition(feld));
}

void Datenbank::indexAnlegen(const QString& tabelle, const QString& indexName, const QString& feld)
{
    // Index names are shared by the whole database and not kept per table, so the table's name
    // goes in front.
    execute(QStringLiteral("CREATE INDEX ") + bezeichner(tabelle + u'_' + indexName) +
            QStringLiteral(" ON ") + bezeichner(tabelle) + u'(' + bezeichner(feld) + u')');
}

void Datenbank::feldBeschreibungSetzen(const QString& tabelle, const QString& feld, const QString& text)
{
    execute(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + BeschreibungTabelle +
            QStringLiteral(" (Tabelle TEXT COLLATE NOCASE, Feld TEXT COLLATE NOCASE, Beschreibung TEXT)"));
    // The old row is removed first, so that setting a text again replaces it. Both name columns
    // ignore case, so another spelling of the field finds the same row.
    execute(QStringLiteral("DELETE FROM ") + BeschreibungTabelle +
                QStringLiteral(" WHERE Tabelle = ? AND Feld = ?"),
            {tabelle, feld});
    execute(QStringLiteral("INSERT INTO ") + BeschreibungTabelle + QStringLiteral(" VALUES (?, ?, ?)"),
            {tabelle, feld, text});
}

QString Datenbank::feldBeschreibung(const QString& tabelle, const QString& feld) const
{
    {
        // The table exists only once a description has been set. Asking first avoids an error when
        // the second query is prepared.
        const Anweisung stmt = vorbereiten(
            QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"),
            {BeschreibungTabelle});
        if (sqlite3_step(stmt) != SQLITE_ROW || sqlite3_column_int(stmt, 0) == 0)
            return {};
    }
    const Anweisung stmt = vorbereiten(QStringLiteral("SELECT Beschreibung FROM ") + BeschreibungTabelle +
                                           QStringLiteral(" WHERE Tabelle = ? AND Feld = ?"),
                                       {tabelle, feld});
    return sqlite3_step(stmt) == SQLITE_ROW ? ausUtf8(sqlite3_column_text(stmt, 0)) : QString();
}

// ---- transactions -------------------------------------------------------------------

Datenbank::Transaktion::Transaktion(Datenbank& db) : m_db(db)
{
    // Savepoints can be nested, which BEGIN cannot. The depth gives the name: an outer transaction
    // is sp1, one opened inside it sp2. They must end in reverse order, because releasing an outer
    // one also releases those within it.
    m_name = QStringLiteral("sp%1").arg(++m_db.m_transaktionen);
    m_db.execute(QStringLiteral("SAVEPOINT ") + m_name);
}

Datenbank::Transaktion::~Transaktion()
{
    // Nothing to do after commit(), or when the database was closed in the meantime.
    if (!m_offen || !m_db.istOffen())
        return;
    try {
        // ROLLBACK TO undoes the changes but leaves the savepoint in place; only RELEASE removes
        // it and, for the outermost one, ends the transaction.
        m_db.execute(QStringLiteral("ROLLBACK TO ") + m_name);
        m_db.execute(QStringLiteral("RELEASE ") + m_name);
    } catch (const DatenbankFehler&) {
        // The connection keeps its state; nothing more can be done while unwinding.
    }
    --m_db.m_transaktionen;
}

void Datenbank::Transaktion::commit()
{
    // Releasing an inner savepoint merely hands its changes to the outer one, which can still undo
    // them; releasing the outermost writes to the file. If this throws, m_offen is still true and
    // the destructor rolls back.
    m_db.execute(QStringLiteral("RELEASE ") + m_name);
    m_offen = false;
    --m_db.m_transaktionen;
}

// ---- the field encoding of earlier versions -----------------------------------------

const QString& Datenbank::HauptschluesselWort()
{
    // The stored copy of an old stick's data key is encoded under the key of this word.
    static const QString wort = QStringLiteral("QXZ");
    return wort;
}

Kodierung::Schluessel Datenbank::Hauptschluessel()
{
    // Serves to decode the stored data key; the fields themselves are decoded with the pair of
    // numbers found in it.
    return Kodierung::SchluesselAusText(Kodierung::CodeBilden(HauptschluesselWort()));
}

void Datenbank::DatenSchluesselLaden()
{
    // Starts from the plain state: a file without the table, or without the row with ID 2, holds
    // plain texts.
    m_schluessel = {};
    m_klartext = true;
    if (!tabelleVorhanden(Tabelle::Voll(Tabelle::Date)))
        return;
    Datensatz satz = oeffnen(QStringLiteral("SELECT * FROM t_Date WHERE ID = 2"));
    if (satz.eof())
        return;
    // Goes to feldTextLesen with the main key given explicitly, because FeldLesen would use the
    // data key, which is only now being loaded.
    const QString text = feldTextLesen(satz, satz.feldIndex(QStringLiteral("Datum")), Hauptschluessel());
    const int komma = int(text.indexOf(u','));
    const int k1 = int(FuehrendeZahl(text.left(komma)));
    const int k2 = int(FuehrendeZahl(text.mid(komma + 1)));
    // "12,34" gives k1 = 12 and k2 = 34. Without a comma, "12" would give 12 for both numbers,
    // since left(-1) and mid(0) each return the whole text, so the missing comma is tested
    // separately.
    if (komma < 0 || k1 < 1 || k1 > 50 || k2 < 1 || k2 > 50)
        throw DatenbankFehler(QStringLiteral("Der Datenschlüssel ist beschädigt."));
    m_schluessel = {k1, k2};
    m_klartext = false;
}

// Gives the text in the form this file stores: encoded with the data key in an old file, otherwise
// plain and cut to KlartextLaenge.
QString Datenbank::FeldKodieren(const QString& text)
{
    if (altKodiert())
        return Kodierung::FeldKodieren(text, m_schluessel);
    return AufZeichenGekuerzt(text, Kodierung::KlartextLaenge);
}

int Datenbank::textGrenze(const FeldInfo& feld)
{
    // For an encoded field the declared size is not the limit; that depends on how the file stores
    // its texts.
    if (!feld.kodiert())
        return feld.groesse;
    return altKodiert() ? Kodierung::FeldLaenge : Kodierung::KlartextLaenge;
}

bool Datenbank::altKodiert()
{
    // No key and no m_klartext together mean that nothing has been loaded yet. The first call
    // therefore reads the database and can throw; later ones answer from the two members.
    if (!m_schluessel.geladen() && !m_klartext)
        DatenSchluesselLaden();
    return !m_klartext;
}

QString Datenbank::feldTextLesen(const Datensatz& satz, int index, Kodierung::Schluessel schluessel)
{
    // A NULL is read as empty text, so callers need no test of their own.
    const QVariant wert = WertOderStandard(satz.wert(index), QString());
    if (!satz.feldInfo(index).kodiert())
        return textForm(wert);
    // Short texts read without blanks at their ends, as they always have.
    if (!schluessel.geladen())
        return OhneBlanks(wert.toString());
    // A field never written holds no text; decoding its emptiness would give noise.
    if (wert.toString().isEmpty())
        return {};
    return Kodierung::FeldDekodieren(wert.toString(), schluessel);
}

QString Datenbank::FeldLesen(const Datensatz& satz, int index)
{
    // Loads the key only when an encoded field is read; other fields do not need it.
    if (satz.feldInfo(index).kodiert() && !m_schluessel.geladen() && !m_klartext)
        DatenSchluesselLaden();
    return feldTextLesen(satz, index, m_schluessel);
}

QString Datenbank::FeldLesen(const Datensatz& satz, const QString& feld)
{
    const int index = satz.feldIndex(feld);
    // A wrong field name is an error and does not pass for an empty value.
    if (index < 0)
        throw DatenbankFehler(QStringLiteral("Element wurde in dieser Auflistung nicht gefunden: ") + feld,
                              3265);
    return FeldLesen(satz, index);
}

// Replaces every Text(50) value of the table by what the function makes of it; rows whose
// values stay the same are not written.
void Datenbank::TextFelderUmschreiben(const QString& tabelle,
                                      const std::function<QVariant(const QVariant&)>& neu)
{
    // The name must stay unquoted: oeffnen recognises an updatable set by the t_ directly after
    // FROM, and a set opened with a quoted name could not be written.
    Datensatz satz = oeffnen(QStringLiteral("SELECT * FROM ") + tabelle);
    QList<int> kodiert;
    for (int i = 0; i < satz.feldAnzahl(); ++i) {
        if (satz.feldInfo(i).kodiert())
            kodiert.append(i);
    }
    if (kodiert.isEmpty())
        return;
    for (satz.moveFirst(); !satz.eof(); satz.moveNext()) {
        QList<QVariant> werte;
        bool geaendert = false;
        for (int i : kodiert) {
            // The function also sees NULL values and has to deal with them itself.
            werte.append(neu(satz.wert(i)));
            geaendert |= werte.last() != satz.wert(i);
        }
        if (!geaendert)
            continue;
        satz.edit();
        for (int j = 0; j < kodiert.size(); ++j)
            satz.setzeWert(kodiert.at(j), werte.at(j));
        satz.update();
    }
}

// The tables whose Text(50) fields held encoded data; the program's own tables kept their texts.
// Names read from the file are used only as the program spells its tables.
QStringList Datenbank::kodierteTabellen() const
{
    // Written in capitals because the comparison below uses toUpper().
    const QStringList ausgenommen = {QStringLiteral("T_PROFILE"), QStringLiteral("T_LOG"),
                                     QStringLiteral("T_PASSWORT"), QStringLiteral("T_DATE")};
    QStringList namen;
    for (const QString& name : tabellen()) {
        const QString bekannt = ProgrammTabelle(name);
        // An empty result means a table the program does not know; it is left alone. The program's
        // spelling goes on, because TextFelderUmschreiben puts it into SQL without quotes.
        if (!bekannt.isEmpty() && !ausgenommen.contains(bekannt.toUpper()))
            namen.append(bekannt);
    }
    return namen;
}

bool Datenbank::KodierungAufheben()
{
    // Asked first because this loads the key, which the next line copies for the conversion.
    const bool kodiert = altKodiert();
    const Kodierung::Schluessel schluessel = m_schluessel;
    // One transaction for all tables: if a conversion stopped halfway, encoded and plain texts
    // would stand side by side with nothing to tell them apart.
    Transaktion t(*this);
    for (const QString& tabelle : kodierteTabellen()) {
        TextFelderUmschreiben(tabelle, [schluessel, kodiert](const QVariant& wert) -> QVariant {
            if (wert.isNull())
                return wert;
            if (kodiert)
                return Kodierung::FeldDekodieren(wert.toString(), schluessel);
            return OhneBlanks(wert.toString()); // plain values were padded to 50 characters
        });
    }
    // The missing row is what makes DatenSchluesselLaden take the file for plain. It must
    // therefore vanish in the same transaction that decodes the texts.
    if (kodiert)
        execute(QStringLiteral("DELETE FROM t_Date WHERE ID = 2"));
    t.commit();
    // Reloaded on next use: plain now, or the old key again when an enclosing transaction fails.
    schluesselVergessen();
    return kodiert;
}

// ---- record helpers -----------------------------------------------------------------

int Datenbank::NaechsteID(const QString& tabelle)
{
    // One more than the highest ID: 3 and 7 give 8, and an empty table gives 1. Gaps are not
    // filled. The number is not reserved, so a second call before the record is saved gives the
    // same one.
    const QVariant hoechste =
        wert(QStringLiteral("SELECT ID FROM t_") + tabelle + QStringLiteral(" ORDER BY ID DESC LIMIT 1"));
    return hoechste.isNull() ? 1 : int(hoechste.toLongLong()) + 1;
}

QString Datenbank::BezeichnungLesen(const QString& tabelle, int id)
{
    Datensatz satz = oeffnen(SqlID(tabelle) + u'?', {id});
    // Field 1 is the second column, so the table must hold its label right after the ID. An
    // unknown ID gives an empty text.
    return satz.eof() ? QString() : FeldLesen(satz, 1);
}

QString Datenbank::SchuelerNameVorname(int id)
{
    Datensatz satz = oeffnen(QStringLiteral("SELECT Name, Vorname FROM t_Schüler WHERE ID = ?"), {id});
    return satz.eof() ? QString()
                      : FeldLesen(satz, QStringLiteral("Name")) + QStringLiteral(", ") +
                            FeldLesen(satz, QStringLiteral("Vorname"));
}

QString Datenbank::SchuelerVornameName(int id)
{
    Datensatz satz = oeffnen(QStringLiteral("SELECT Name, Vorname FROM t_Schüler WHERE ID = ?"), {id});
    return satz.eof()
               ? QString()
               : FeldLesen(satz, QStringLiteral("Vorname")) + u' ' + FeldLesen(satz, QStringLiteral("Name"));
}

namespace {
const QCollator& AuswahlSortierung()
{
    // Made once: a collator is costly to set up, and sorting a list compares many times.
    static const QCollator sortierung = [] {
        // German rules place Ä beside A and not behind Z, as a comparison by character codes
        // would.
        QCollator c{QLocale(QLocale::German, QLocale::Germany)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return sortierung;
}

} // namespace

// Returns the original positions in sorted order and leaves the list as it is. The ranks follow
// that order, not the list's, and equal texts share one: b, a, B, c give the order 1, 0, 2, 3 and
// the ranks 0, 1, 1, 3.
QList<int> AuswahlFolge(const QList<AuswahlEintrag>& liste, QList<int>* raenge)
{
    // One key per entry is worked out in advance; comparing keys is much cheaper than comparing
    // texts by language rules each time.
    std::vector<QCollatorSortKey> schluessel;
    schluessel.reserve(liste.size());
    for (const AuswahlEintrag& e : liste)
        schluessel.push_back(AuswahlSortierung().sortKey(e.Text));
    QList<int> folge(liste.size());
    std::iota(folge.begin(), folge.end(), 0);
    // The stable sort keeps entries with equal texts in their original order.
    std::stable_sort(folge.begin(), folge.end(),
                     [&schluessel](int a, int b) { return schluessel[a].compare(schluessel[b]) < 0; });
    if (raenge) {
        raenge->resize(folge.size());
        for (qsizetype i = 0; i < folge.size(); ++i) {
            const bool wieVorher = i > 0 && schluessel[folge.at(i - 1)].compare(schluessel[folge.at(i)]) == 0;
            (*raenge)[i] = wieVorher ? raenge->at(i - 1) : int(i);
        }
    }
    return folge;
}

namespace {
// The entries in selection-list order.
void AuswahlSortieren(QList<AuswahlEintrag>& liste)
{
    QList<AuswahlEintrag> sortiert;
    sortiert.reserve(liste.size());
    // Each position occurs exactly once in the order, so every entry can be moved out without
    // being needed again.
    for (int i : AuswahlFolge(liste))
        sortiert.append(std::move(liste[i]));
    liste = std::move(sortiert);
}
} // namespace

QList<AuswahlEintrag> Datenbank::AuswahlListe(const QString& tabelle, const QString& filter,
                                              const QVariantList& parameter)
{
    const bool schueler = gleich(tabelle, Tabelle::Schueler);
    QString bedingung = filter;
    if (schueler) {
        // Class membership comes from the link table, so a student belongs to every
        // class, course or group it is linked to.
        static const QRegularExpression klasse(QStringLiteral("WHERE KlassenID = "),
                                               QRegularExpression::CaseInsensitiveOption);
        // "WHERE KlassenID = ?" becomes a join with the link table that ends in
        // "t_KlasseSchüler.KlassenID = ?", so the parameter keeps its place. The filter must match
        // the pattern blank for blank; other filters pass unchanged.
        bedingung.replace(klasse,
                          QStringLiteral(", t_KlasseSchüler WHERE t_KlasseSchüler.SchülerID = t_Schüler.ID "
                                         "AND t_KlasseSchüler.KlassenID = "));
    }
    Datensatz satz = oeffnen(SqlTabelle(tabelle) + u' ' + bedingung, parameter);
    // Is -1 when the table has no such field; SchuelerEintrag allows for that.
    const int mw = satz.feldIndex(QStringLiteral("MW"));
    QList<AuswahlEintrag> liste;
    for (; !satz.eof(); satz.moveNext()) {
        if (schueler) {
            liste.append(SchuelerEintrag(satz, mw));
            continue;
        }
        AuswahlEintrag e;
        // Relies on the order of the columns: the ID first, the text to show second. With the link
        // table joined, the student's columns still come first.
        e.ID = satz.wert(0).toInt();
        e.Text = FeldLesen(satz, 1);
        liste.append(e);
    }
    // Sorted here and not in SQL, because encoded texts have an order only after decoding.
    AuswahlSortieren(liste);
    return liste;
}

AuswahlEintrag Datenbank::SchuelerEintrag(const Datensatz& satz, int mw)
{
    AuswahlEintrag e;
    e.ID = satz.wert(0).toInt();
    // Expects the two parts of the name in columns 1 and 2, right after the ID.
    e.Text = FeldLesen(satz, 1) + QStringLiteral(", ") + FeldLesen(satz, 2);
    const QString geschlecht = mw >= 0 ? satz.wert(mw).toString().trimmed() : QString();
    // "w" in either case gives picture 4. Every other value gives 5, and so do an empty field and
    // a table without MW.
    e.Bild = gleich(geschlecht, QStringLiteral("w")) ? 4 : 5;
    return e;
}
