#pragma once

#include "basis/fehler.h"
#include "store/anweisungscache.h"
#include "store/datensatz.h"
#include "store/datenschluessel.h"
#include "store/feldinfo.h"
#include "store/kodierung.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

struct sqlite3;
struct sqlite3_stmt;
class QCollator;

// An element of the sorted selection lists that fill combo boxes and the tree.
struct AuswahlEintrag
{
    int ID = 0;
    QString Text;
    int Bild = 1; // 4 female student, 5 other student, 1 any other record
};

// The order of selection lists is by text, German, without regard to case. The positions of the
// entries in that order, found by sort keys (faster than comparing texts pair by pair); equal
// texts keep their order. With ranks, each sorted position gets the sorted position of the first
// entry whose text equals its own, so a subset sorted by rank keeps the order a sort of the
// subset gives.
QList<int> AuswahlFolge(const QList<AuswahlEintrag>& liste, QList<int>* raenge = nullptr);

// The one shared connection to the database file. With a data key set, the file is opened
// (and created) encrypted; without one it is a plain file: a stick of an earlier version,
// or one not yet set up.
class Datenbank
{
public:
    static inline const QString DateiName = QStringLiteral("IAS.XLS");

    Datenbank();
    ~Datenbank();
    Datenbank(const Datenbank&) = delete;
    Datenbank& operator=(const Datenbank&) = delete;

    // Opens programmordner/IAS.XLS; throws DatenbankFehler when it is missing, damaged
    // or cannot be written.
    void DatenbankOeffnen(const QString& programmordner);
    // Opens any database file; with anlegen an empty file is created when missing. A wrong
    // key and a file that is no database throw DatenbankFehler with nummer() 26.
    void dateiOeffnen(const QString& pfad, bool anlegen = false);
    void DatenbankSchliessen();
    bool istOffen() const { return m_db != nullptr; }
    const QString& dateiPfad() const { return m_pfad; }

    // The key for the next opening; an empty key opens plain files. Kept until changed.
    void schluesselSetzen(const Datenschluessel& schluessel) { m_datenschluessel = schluessel; }
    const Datenschluessel& datenschluessel() const { return m_datenschluessel; }
    bool verschluesselt() const { return !m_datenschluessel.leer(); }
    // Writes the whole open database into a new encrypted file under the given key; the
    // file must not exist yet. Throws DatenbankFehler.
    void verschluesseltKopieren(const QString& ziel, const Datenschluessel& schluessel);
    // The engine's check of the whole file ("ok" when it is whole); with schnell the
    // shorter check that leaves out the comparison of indexes and tables.
    QString pruefen(bool schnell = false);
    // Every table of the file with its number of rows, in the order of creation.
    QList<QPair<QString, qint64>> zeilenZahlen();

    // Runs a statement that returns no rows; gives the number of rows changed.
    int execute(const QString& sql, const QVariantList& parameter = {});
    // Opens a set of rows. "SELECT * FROM t_X ..." on one table gives an updatable set.
    Datensatz oeffnen(const QString& sql, const QVariantList& parameter = {});
    // Hands the rows of a query to the function one by one without keeping them: the set it
    // gets holds the current row only and is not updatable. For reading many rows once; gives
    // the set without rows, which still knows its fields.
    Datensatz zeilenweise(const QString& sql, const QVariantList& parameter,
                          const std::function<void(const Datensatz&)>& zeile);
    // The first column of the first row, or a null QVariant.
    QVariant wert(const QString& sql, const QVariantList& parameter = {});

    // Schema. Table names are compared without regard to case.
    QStringList tabellen() const; // the data tables, without the engine's and the program's own
    bool tabelleVorhanden(const QString& name) const;
    QList<FeldInfo> felder(const QString& tabelle) const;
    void tabelleAnlegen(const QString& name, const QList<FeldDefinition>& felder);
    void feldAnfuegen(const QString& tabelle, const FeldDefinition& feld);
    void indexAnlegen(const QString& tabelle, const QString& indexName, const QString& feld);
    void feldBeschreibungSetzen(const QString& tabelle, const QString& feld, const QString& text);
    QString feldBeschreibung(const QString& tabelle, const QString& feld) const;

    // All or nothing: commits in commit(), rolls back when destroyed without it. Nests.
    class Transaktion
    {
    public:
        explicit Transaktion(Datenbank& db);
        ~Transaktion();
        Transaktion(const Transaktion&) = delete;
        Transaktion& operator=(const Transaktion&) = delete;
        void commit();

    private:
        Datenbank& m_db;
        QString m_name;
        bool m_offen = true;
    };

    // The stored form of a value of a Text(50) field: the text as typed, up to
    // Kodierung::KlartextLaenge characters. On a database of an earlier version, whose short
    // texts were encoded, the encoded form of its first 50 characters.
    QString FeldKodieren(const QString& text);
    // The characters a text field holds: a Text(50) field as FeldKodieren stores it, any
    // other text field its declared size.
    int textGrenze(const FeldInfo& feld);
    // The field's value as text; Null reads as "". Text(50) fields read without blanks at
    // their ends; those of an earlier version's database are decoded first.
    QString FeldLesen(const Datensatz& satz, const QString& feld);
    QString FeldLesen(const Datensatz& satz, int index);
    // True when the database holds the short texts in the encoding of earlier versions.
    bool altKodiert();
    // Turns the encoded texts of an earlier version's database into plain text (and trims the
    // padding of plain ones) and removes the old key, in one transaction; false when nothing
    // was encoded.
    bool KodierungAufheben();
    void DatenSchluesselLaden();
    void schluesselVergessen()
    {
        m_schluessel = {};
        m_klartext = false;
    }
    // The master key of the earlier versions, under which their data key is stored.
    static Kodierung::Schluessel Hauptschluessel();
    // The three-letter word the master key comes from; it can never change.
    static const QString& HauptschluesselWort();

    int NaechsteID(const QString& tabelle);
    QString BezeichnungLesen(const QString& tabelle, int id);
    QString SchuelerNameVorname(int id);
    QString SchuelerVornameName(int id);
    // The entry of a student row with ID, Name and Vorname as its first three fields:
    // "Name, Vorname", the female picture when the field mw (-1: none) holds "w".
    AuswahlEintrag SchuelerEintrag(const Datensatz& satz, int mw);
    // Records of a table sorted by their decoded text; filter is appended to
    // "SELECT * FROM t_X " and may hold "?" placeholders for the parameters.
    QList<AuswahlEintrag> AuswahlListe(const QString& tabelle, const QString& filter = {},
                                       const QVariantList& parameter = {});

    // How many statements this connection has prepared so far; a statement run again with
    // the same text is taken from the cache and not counted.
    qint64 vorbereiteteAnweisungen() const { return m_vorbereitet; }

private:
    friend class Datensatz;
    class Anweisung;
    Anweisung vorbereiten(const QString& sql, const QVariantList& parameter) const;
    void zeilenLesen(Datensatz& satz, const QString& ausfuehren, const QVariantList& parameter,
                     bool aktualisierbar, const std::function<void(QList<QVariant>&&, qint64)>& zeile);
    [[noreturn]] void fehler(const QString& kontext = {}) const;
    void zeileSchreiben(Datensatz& satz);
    void zeileLoeschen(Datensatz& satz);
    QStringList kodierteTabellen() const;
    void TextFelderUmschreiben(const QString& tabelle, const std::function<QVariant(const QVariant&)>& neu);
    QString feldTextLesen(const Datensatz& satz, int index, Kodierung::Schluessel schluessel);

    void verbindungEinrichten();

    sqlite3* m_db = nullptr;
    QString m_pfad;
    Datenschluessel m_datenschluessel;
    Kodierung::Schluessel m_schluessel;
    bool m_klartext = false; // the data key is loaded and the database holds no key: data are plain
    int m_transaktionen = 0;
    mutable AnweisungsCache m_anweisungen;
    mutable qint64 m_vorbereitet = 0;
};
