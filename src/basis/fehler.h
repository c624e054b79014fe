#pragma once

#include <QString>
#include <stdexcept>

// Every error of the data store is one of these. The message is German and meant for the
// teacher; the details keep the engine's own words and the statement, for the detail area of
// a message and for support.
class DatenbankFehler : public std::runtime_error
{
public:
    explicit DatenbankFehler(const QString& meldung, int nummer = 0, const QString& details = {})
        : std::runtime_error(meldung.toStdString()), m_meldung(meldung), m_nummer(nummer), m_details(details)
    {
    }
    const QString& meldung() const { return m_meldung; }
    int nummer() const { return m_nummer; }
    const QString& details() const { return m_details; }
    // The engine's words, or the message when the error is the program's own.
    const QString& befund() const { return m_details.isEmpty() ? m_meldung : m_details; }

private:
    QString m_meldung;
    int m_nummer;
    QString m_details;
};

// A character that the field encoding cannot store. The operation that met it is refused.
class UngueltigesZeichen : public DatenbankFehler
{
public:
    explicit UngueltigesZeichen(QChar zeichen);
    QChar zeichen() const { return m_zeichen; }

private:
    QChar m_zeichen;
};
