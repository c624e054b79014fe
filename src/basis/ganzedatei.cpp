/*
 * Writes and copies files through QSaveFile, so the target is replaced only by commit() and keeps
 * its old content if a step before that fails. DateiGanzSchreiben reports failure as false,
 * DateiGanzKopieren as an exception.
 */
#include "basis/ganzedatei.h"

#include "basis/fehler.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

using namespace Qt::StringLiterals;

bool DateiGanzSchreiben(const QString& pfad, const QByteArray& daten)
{
    QSaveFile datei(pfad);
    // Unbuffered, so that a short write shows in write()'s result: a buffer whose flush
    // fails on a full disk does not keep commit() from replacing the target.
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    // Covers an error too, since write() then gives -1, which is never a size.
    if (datei.write(daten) != daten.size()) {
        datei.cancelWriting();
        return false;
    }
    return datei.commit();
}

void DateiGanzKopieren(const QString& quelle, const QString& ziel)
{
    // Pieces of 65536 bytes: a file of 150000 bytes goes over as 65536, 65536 and 18928. An empty
    // source skips the loop and gives an empty target.
    constexpr qint64 Stueck = 1 << 16;
    QFile ein(quelle);
    if (!ein.open(QIODevice::ReadOnly))
        throw DatenbankFehler(ein.errorString(), int(ein.error()));
    QSaveFile aus(ziel);
    if (!aus.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw DatenbankFehler(aus.errorString(), int(aus.error()));
    while (!ein.atEnd()) {
        const QByteArray teil = ein.read(Stueck);
        // A failed read gives an empty piece, which would pass the size test as 0 of 0 bytes, so
        // the read error is tested separately. Both cases end in the same message, which names the
        // target.
        if (ein.error() != QFileDevice::NoError || aus.write(teil) != teil.size()) {
            aus.cancelWriting();
            throw DatenbankFehler(u"Die Datei '"_s + QDir::toNativeSeparators(ziel) +
                                      u"' konnte nicht geschrieben werden."_s,
                                  int(QFileDevice::WriteError));
        }
    }
    if (!aus.commit())
        throw DatenbankFehler(aus.errorString(), int(aus.error()));
}
