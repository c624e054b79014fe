#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class Datenbank;
class Datensatz;
class Rueckfragen;
class Uhr;

// The change log t_Log and the undo of its newest entry. The caption and state of the
// undo menu entry are kept here and announced through undoGeaendert.
class Protokoll : public QObject
{
    Q_OBJECT
public:
    enum Art
    {
        Marke = 0,
        Neu = 1,
        Aenderung = 2,
        Loeschen = 3
    };

    Protokoll(Datenbank& db, const Uhr& uhr, Rueckfragen& fragen);

    void LogMarke();
    void LogNeu(int id, const QString& tabelle);
    // The set must hold all fields of the table in table order, positioned on the record.
    void LogAenderung(int id, const QString& tabelle, const Datensatz& satz);
    void LogLoeschen(int id, const QString& tabelle, const Datensatz& satz);
    void UndoMenueAktualisieren();
    // Undoes the newest entry; database errors are shown here, not thrown.
    void Rueckgaengig();

    const QString& undoText() const { return m_text; }
    bool undoMoeglich() const { return m_moeglich; }

signals:
    void undoGeaendert(const QString& text, bool moeglich);

private:
    void eintragSchreiben(int art, const QString& tabelle, int id, const QString& werte);
    void satzLoggen(int art, int id, const QString& tabelle, const Datensatz& satz);
    void neuestenEintragUmkehren();
    void satzWiederherstellen(int art, const QString& tabelle, int id, const QString& werte);
    void felderWiederherstellen(Datensatz& satz, const QString& werte);
    QString vorhandeneTabelle(const QString& stamm) const;
    void fehlerZeigen(const QString& text);
    void menueSetzen(const QString& text, bool moeglich);

    Datenbank& m_db;
    const Uhr& m_uhr;
    Rueckfragen& m_fragen;
    QString m_text = QStringLiteral("&Rückgängig: nicht möglich");
    bool m_moeglich = false;
};

// A long text cut into the pieces of 255 characters that t_Log and t_Profile store: while
// 256 or more characters remain, the next 255 form a piece; the rest (maybe empty) is the last.
QStringList InStueckeTeilen(const QString& text);

// Prepares an open set for saving: a new record with the next ID when the set is empty
// (logged as new), otherwise the current record in edit mode (its old values logged).
// Gives the record's ID, or 0 when the set's SQL text names no table.
int DatensatzVorbereiten(Datenbank& db, Protokoll& log, Rueckfragen& fragen, Datensatz& satz);
