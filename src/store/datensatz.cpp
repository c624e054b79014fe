/*
 * Walks the rows of one query and changes them one at a time. addNew() or edit() fills a buffer,
 * setzeWert() alters it, and update() passes the set to the connection and goes back to reading.
 * The position indexes the rows and their deletion flags alike, so the two lists must stay
 * parallel. Calls out of this order throw DatenbankFehler.
 */
#include "store/datensatz.h"

#include "basis/fehler.h"
#include "store/datenbank.h"

namespace {
DatenbankFehler keinAktuellerSatz()
{
    return DatenbankFehler(QStringLiteral("Kein aktueller Datensatz."), 3021);
}
} // namespace

void Datensatz::moveNext()
{
    // Stops one past the last row: with 3 rows the position goes no higher than 3, where eof()
    // holds.
    if (m_position < m_zeilen.size())
        ++m_position;
}

void Datensatz::movePrevious()
{
    if (m_position >= 0)
        --m_position;
}

int Datensatz::feldIndex(const QString& name) const
{
    for (int i = 0; i < m_felder.size(); ++i) {
        if (m_felder.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int Datensatz::pruefeIndex(const QString& name) const
{
    const int i = feldIndex(name);
    if (i < 0)
        throw DatenbankFehler(QStringLiteral("Element wurde in dieser Auflistung nicht gefunden: ") + name,
                              3265);
    return i;
}

const FeldInfo& Datensatz::feldInfo(const QString& name) const
{
    return m_felder.at(pruefeIndex(name));
}

// A deleted row stays in place, as the set's position must not shift under a walk.
void Datensatz::pruefeAktuell() const
{
    // Both ends of a walk, -1 and the row count, mean no current row. This must be tested first,
    // as the deletion flag below needs a valid index.
    if (m_position < 0 || m_position >= m_zeilen.size())
        throw keinAktuellerSatz();
    if (m_geloescht.at(m_position))
        throw DatenbankFehler(QStringLiteral("Datensatz ist gelöscht."), 3167);
}

int Datensatz::recordCount() const
{
    return int(m_geloescht.count(false));
}

const QList<QVariant>& Datensatz::aktuelleZeileLesen() const
{
    // During edit() or addNew() reads come from the buffer, so wert() gives what setzeWert() has
    // just put in, and a new row needs no valid position.
    if (m_modus != Modus::Lesen)
        return m_puffer;
    pruefeAktuell();
    return m_zeilen.at(m_position);
}

QList<QVariant>& Datensatz::aktuelleZeile()
{
    if (m_modus == Modus::Lesen)
        throw DatenbankFehler(QStringLiteral("Aktualisieren oder AddNew ohne AddNew oder Edit."), 3020);
    return m_puffer;
}

QVariant Datensatz::wert(int index) const
{
    if (index < 0 || index >= m_felder.size())
        throw DatenbankFehler(QStringLiteral("Element wurde in dieser Auflistung nicht gefunden."), 3265);
    return aktuelleZeileLesen().at(index);
}

QVariant Datensatz::wert(const QString& name) const
{
    return wert(pruefeIndex(name));
}

void Datensatz::setzeWert(int index, const QVariant& wert)
{
    QList<QVariant>& zeile = aktuelleZeile();
    if (index < 0 || index >= zeile.size())
        throw DatenbankFehler(QStringLiteral("Element wurde in dieser Auflistung nicht gefunden."), 3265);
    zeile[index] = wert;
    m_geaendert[index] = true;
}

void Datensatz::setzeWert(const QString& name, const QVariant& wert)
{
    setzeWert(pruefeIndex(name), wert);
}

void Datensatz::addNew()
{
    if (!aktualisierbar())
        throw DatenbankFehler(QStringLiteral("Die Datensatzgruppe kann nicht aktualisiert werden."), 3027);
    m_modus = Modus::Neu;
    m_puffer = QList<QVariant>(m_felder.size());
    m_geaendert = QList<bool>(m_felder.size(), false);
}

void Datensatz::edit()
{
    if (!aktualisierbar())
        throw DatenbankFehler(QStringLiteral("Die Datensatzgruppe kann nicht aktualisiert werden."), 3027);
    pruefeAktuell();
    m_modus = Modus::Bearbeiten;
    // A copy, so the row in m_zeilen keeps its values while setzeWert() changes the buffer.
    m_puffer = m_zeilen.at(m_position);
    m_geaendert = QList<bool>(m_felder.size(), false);
}

void Datensatz::update()
{
    if (m_modus == Modus::Lesen)
        throw DatenbankFehler(QStringLiteral("Aktualisieren oder AddNew ohne AddNew oder Edit."), 3020);
    m_db->zeileSchreiben(*this);
    m_modus = Modus::Lesen;
    m_geaendert.clear();
}

void Datensatz::remove()
{
    if (!aktualisierbar())
        throw DatenbankFehler(QStringLiteral("Die Datensatzgruppe kann nicht aktualisiert werden."), 3027);
    pruefeAktuell();
    m_db->zeileLoeschen(*this);
    // Set after zeileLoeschen(), so an exception there leaves the row counted. The position stays
    // put, and reading here then throws 3167 until the caller moves on.
    m_geloescht[m_position] = true;
}
