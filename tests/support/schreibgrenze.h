#pragma once

#include <QDir>
#include <QFile>
#include <QStringList>
#include <csignal>
#include <sys/resource.h>

// A disk that fills up while a file is written, without a mount: while this object lives no
// file of this process may grow beyond the given size, so a write that crosses it fails
// part-way (EFBIG), as on a full stick. Root is bound by the limit too.
class Schreibgrenze
{
public:
    explicit Schreibgrenze(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_vorher);
        m_signal = std::signal(SIGXFSZ, SIG_IGN); // the failed write reports it instead
        rlimit grenze = m_vorher;
        grenze.rlim_cur = bytes;
        m_aktiv = setrlimit(RLIMIT_FSIZE, &grenze) == 0;
    }
    ~Schreibgrenze()
    {
        setrlimit(RLIMIT_FSIZE, &m_vorher);
        std::signal(SIGXFSZ, m_signal);
    }
    Schreibgrenze(const Schreibgrenze&) = delete;
    Schreibgrenze& operator=(const Schreibgrenze&) = delete;

    bool aktiv() const { return m_aktiv; }

private:
    rlimit m_vorher{};
    void (*m_signal)(int) = nullptr;
    bool m_aktiv = false;
};

// A path no one can write, not even root: its folder is a regular file.
inline QString Unbeschreibbar(const QString& ordner, const QString& name)
{
    const QString datei = QDir(ordner).filePath(QStringLiteral("keinOrdner"));
    QFile f(datei);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(datei));
    return datei + u'/' + name;
}

// The files in a folder, sorted; temporary copies a failed write left behind show up here.
inline QStringList Dateien(const QString& ordner)
{
    return QDir(ordner).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}
