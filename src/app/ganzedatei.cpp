#include "ganzedatei.h"

#include <QSaveFile>

bool DateiGanzSchreiben(const QString& pfad, const QByteArray& daten)
{
    QSaveFile datei(pfad);
    // Unbuffered, so that a short write shows in write()'s result: a buffer whose flush
    // fails on a full disk does not keep commit() from replacing the target.
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (datei.write(daten) != daten.size()) {
        datei.cancelWriting();
        return false;
    }
    return datei.commit();
}
