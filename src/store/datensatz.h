#pragma once

#include "store/feldinfo.h"

#include <QList>
#include <QString>
#include <QVariant>

class Datenbank;

// The rows of one query with a current position. Sets opened with
// "SELECT * FROM t_X ..." on a single table are updatable; they address rows by rowid.
class Datensatz
{
public:
    Datensatz() = default;

    const QString& sql() const { return m_sql; }
    bool aktualisierbar() const { return !m_tabelle.isEmpty(); }
    // The table of an updatable set, with its "t_" prefix.
    const QString& tabelle() const { return m_tabelle; }

    bool eof() const { return m_position >= m_zeilen.size() || m_zeilen.isEmpty(); }
    bool bof() const { return m_position < 0 || m_zeilen.isEmpty(); }
    int recordCount() const;
    void moveFirst() { m_position = 0; }
    void moveNext();
    void movePrevious();
    void moveLast() { m_position = int(m_zeilen.size()) - 1; }

    int feldAnzahl() const { return int(m_felder.size()); }
    // Position of a field, matched case-insensitively; -1 when the set has no such field.
    int feldIndex(const QString& name) const;
    const FeldInfo& feldInfo(int index) const { return m_felder.at(index); }
    const FeldInfo& feldInfo(const QString& name) const;
    const QList<FeldInfo>& felder() const { return m_felder; }

    // Values of the current row (or of the row being added): QString, int, double, bool,
    // QDateTime, or a null QVariant for Null. Unknown names throw DatenbankFehler.
    QVariant wert(int index) const;
    QVariant wert(const QString& name) const;
    bool istNull(const QString& name) const { return wert(name).isNull(); }
    void setzeWert(int index, const QVariant& wert);
    void setzeWert(const QString& name, const QVariant& wert);

    void addNew();
    void edit();
    void update();
    void remove();
    bool imBearbeiten() const { return m_modus != Modus::Lesen; }

private:
    friend class Datenbank;
    enum class Modus
    {
        Lesen,
        Bearbeiten,
        Neu
    };

    int pruefeIndex(const QString& name) const;
    void pruefeAktuell() const;
    QList<QVariant>& aktuelleZeile();
    const QList<QVariant>& aktuelleZeileLesen() const;

    Datenbank* m_db = nullptr;
    QString m_sql;
    QString m_tabelle;
    QList<FeldInfo> m_felder;
    QList<QList<QVariant>> m_zeilen;
    QList<qint64> m_rowids;
    QList<bool> m_geloescht;
    int m_position = 0;
    Modus m_modus = Modus::Lesen;
    QList<QVariant> m_puffer; // row being edited or added
    QList<bool> m_geaendert;
};
