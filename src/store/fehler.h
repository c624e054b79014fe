#pragma once

#include <QString>
#include <stdexcept>

// Every error of the data store is one of these; the message is the engine's own text.
class DatenbankFehler : public std::runtime_error
{
public:
    explicit DatenbankFehler(const QString& meldung, int nummer = 0)
        : std::runtime_error(meldung.toStdString()), m_meldung(meldung), m_nummer(nummer)
    {
    }
    const QString& meldung() const { return m_meldung; }
    int nummer() const { return m_nummer; }

private:
    QString m_meldung;
    int m_nummer;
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
