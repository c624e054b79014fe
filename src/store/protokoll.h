#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

class Datenbank;
class Datensatz;
class Uhr;

// The change log t_Log and the undo of its newest entry. What undo would reverse is kept here
// and announced through undoGeaendert; the main window words it. Errors are thrown.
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

    // The entry that undo would reverse: its kind and table; the kind Marke when there is
    // nothing to undo.
    struct UndoStand
    {
        int art = Marke;
        QString tabelle;
    };

    Protokoll(Datenbank& db, const Uhr& uhr);

    void LogMarke();
    void LogNeu(int id, const QString& tabelle);
    // The set must hold all fields of the table in table order, positioned on the record.
    void LogAenderung(int id, const QString& tabelle, const Datensatz& satz);
    void LogLoeschen(int id, const QString& tabelle, const Datensatz& satz);
    // Reads the newest entry again.
    void UndoMenueAktualisieren();
    // Undoes the newest entry; it does not read the newest entry again. What it could not
    // restore is added to hinweise as a message to the user, also when it throws afterwards.
    void Rueckgaengig(QStringList& hinweise);

    // Nothing before the log was first read or written.
    const std::optional<UndoStand>& undoStand() const { return m_stand; }
    bool undoMoeglich() const { return m_stand && m_stand->art != Marke; }

signals:
    void undoGeaendert();

private:
    void eintragSchreiben(int art, const QString& tabelle, int id, const QString& werte);
    void satzLoggen(int art, int id, const QString& tabelle, const Datensatz& satz);
    void satzWiederherstellen(int art, const QString& tabelle, int id, const QString& werte,
                              QStringList& hinweise);
    void felderWiederherstellen(Datensatz& satz, const QString& werte, QStringList& hinweise);
    QString vorhandeneTabelle(const QString& stamm) const;
    void standSetzen(int art, const QString& tabelle);

    Datenbank& m_db;
    const Uhr& m_uhr;
    std::optional<UndoStand> m_stand;
};

// A long text cut into the pieces of 255 characters that t_Log and t_Profile store: while
// 256 or more characters remain, the next 255 form a piece; the rest (maybe empty) is the last.
QStringList InStueckeTeilen(const QString& text);

// Prepares an open set for saving: a new record with the next ID when the set is empty
// (logged as new), otherwise the current record in edit mode (its old values logged).
// Gives the record's ID; a set whose SQL text names no table is a program error and thrown.
int DatensatzVorbereiten(Datenbank& db, Protokoll& log, Datensatz& satz);
