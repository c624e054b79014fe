#include "domain/programm.h"

#include "domain/einstellungen.h"

#include <QCoreApplication>
#include <QLockFile>
#include <QSysInfo>
#include <QThread>

namespace {
// A lock that names no program (empty or unreadable, as a stick pulled out while it was being
// written leaves it), or one on another computer, belongs to no running program here: a stick
// cannot be in two computers at a time.
bool SperreVerwaist(const QLockFile& sperre)
{
    qint64 prozess = 0;
    QString rechner;
    QString programm;
    return !sperre.getLockInfo(&prozess, &rechner, &programm) || prozess <= 0 ||
           rechner != QSysInfo::machineHostName();
}

// Only a running event loop is left; an end during start-up simply returns before the loop
// starts, and no quit request may linger for a later loop.
void EreignisschleifeVerlassen(int code)
{
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(code);
}
} // namespace

Programm::Programm(const QString& programmordner, const QString& programmName, Rueckfragen& fragen_,
                   Aussenwelt& welt_, const Uhr& uhr_)
    : log(db, uhr_), fragen(fragen_), welt(welt_), uhr(uhr_), m_ordner(programmordner), m_name(programmName),
      m_ausstieg(EreignisschleifeVerlassen)
{
}

Programm::~Programm() = default;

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
    m_sperre.reset();
    m_beendet = true;
    m_endeCode = code;
    if (m_ausstieg)
        m_ausstieg(code);
}

// A lock file beside the database. It names the process that holds it, so a lock left by a
// crash on this computer is cleared at once; one left when the stick was pulled out of
// another computer is cleared too, since a stick cannot be in two computers at a time.
StickZugang Programm::StickBelegen()
{
    if (m_sperre)
        return StickZugang::Offen;
    auto sperre = std::make_unique<QLockFile>(pfad(QStringLiteral("IAS.XLS.lock")));
    sperre->setStaleLockTime(0);
    // A second start a moment after the first one ended finds the lock free.
    constexpr int WarteMs = 500;
    bool belegt = sperre->tryLock(WarteMs);
    if (!belegt && sperre->error() == QLockFile::LockFailedError && SperreVerwaist(*sperre) &&
        sperre->removeStaleLockFile())
        belegt = sperre->tryLock(0);
    if (belegt) {
        m_sperre = std::move(sperre);
        return StickZugang::Offen;
    }
    return sperre->error() == QLockFile::LockFailedError ? StickZugang::InBenutzung : StickZugang::Gestoert;
}

StickZugang Programm::DatenbankOeffnen()
{
    const StickZugang zugang = StickBelegen();
    if (zugang != StickZugang::Offen)
        return zugang;
    try {
        db.DatenbankOeffnen(m_ordner);
        return StickZugang::Offen;
    } catch (const DatenbankFehler&) {
        return StickZugang::Gestoert;
    }
}
