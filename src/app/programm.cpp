#include "programm.h"

#include "settings/einstellungen.h"

#include <QCoreApplication>

Programm::Programm(const QString& programmordner, const QString& programmName, Rueckfragen& fragen_,
                   Aussenwelt& welt_, const Uhr& uhr_)
    : log(db, uhr_, fragen_), fragen(fragen_), welt(welt_), uhr(uhr_), m_ordner(programmordner),
      m_name(programmName), m_ausstieg([](int code) { QCoreApplication::exit(code); })
{
}

QString Programm::pfad(const QString& relativ) const
{
    return m_ordner + u'/' + relativ;
}

QString Programm::EinstellungsDatei() const
{
    return pfad(m_name + QStringLiteral(".Ini"));
}

QString Programm::IniLesen(const QString& schluessel) const
{
    return ::IniLesen(EinstellungsDatei(), Ini::Program, schluessel);
}

bool Programm::IniSchreiben(const QString& schluessel, const QVariant& wert) const
{
    return ::IniSchreiben(EinstellungsDatei(), Ini::Program, schluessel, wert);
}

void Programm::beenden(int code)
{
    db.DatenbankSchliessen();
    m_beendet = true;
    m_endeCode = code;
    if (m_ausstieg)
        m_ausstieg(code);
}
