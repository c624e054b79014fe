#pragma once

#include "dateiinhalt.h"
#include "store/datenbank.h"
#include "testprogramm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

// Small helpers the exchange tests share: records written straight into the database,
// files in the test's folder and the golden files of tests/data/exchange.
namespace Austausch {

inline QString Testdatei(const QString& name)
{
    return QStringLiteral(PULTINO_TESTDATEN) + QStringLiteral("/exchange/") + name;
}

inline void Eintragen(Datenbank& db, const QString& tabelle, int id, const QString& name)
{
    db.execute(QStringLiteral("INSERT INTO t_") + tabelle + QStringLiteral(" (ID, Name) VALUES (?, ?)"),
               {id, db.FeldKodieren(name)});
}

struct Schueler
{
    int id;
    QString name;
    QString vorname;
    int klasse = 0;
    int betrieb = 0;
    int beruf = 0;
    QString ort = QStringLiteral("-");
};

inline void SchuelerEintragen(Datenbank& db, const Schueler& s)
{
    db.execute(
        QStringLiteral("INSERT INTO t_Schüler (ID, Name, Vorname, MW, KlassenID, BetriebsID, BerufsID, Ort) "
                       "VALUES (?, ?, ?, 'W', ?, ?, ?, ?)"),
        {s.id, db.FeldKodieren(s.name), db.FeldKodieren(s.vorname), s.klasse, s.betrieb, s.beruf,
         db.FeldKodieren(s.ort)});
}

// "Name, Vorname | Klasse | Ort" of every student in ID order, read back decoded.
inline QStringList SchuelerListe(Datenbank& db)
{
    QStringList liste;
    Datensatz satz = db.oeffnen(QStringLiteral("SELECT * FROM t_Schüler ORDER BY ID"));
    for (; !satz.eof(); satz.moveNext())
        liste.append(
            db.FeldLesen(satz, QStringLiteral("Name")) + QStringLiteral(", ") +
            db.FeldLesen(satz, QStringLiteral("Vorname")) + QStringLiteral(" | ") +
            db.BezeichnungLesen(QStringLiteral("Klasse"), satz.wert(QStringLiteral("KlassenID")).toInt()) +
            QStringLiteral(" | ") + db.FeldLesen(satz, QStringLiteral("Ort")));
    return liste;
}

inline int Anzahl(Datenbank& db, const QString& tabelle)
{
    return db.wert(QStringLiteral("SELECT COUNT(*) FROM t_") + tabelle).toInt();
}

// Documents converted by LibreOffice in one run into the folder ausgabe, each named after its
// document with the format's ending (filter as on soffice's command line, e.g. "rtf").
inline void SofficeUmwandeln(const QStringList& dokumente, const QString& filter, const QString& ausgabe,
                             const QString& arbeitsordner)
{
    const QString profil =
        QStringLiteral("-env:UserInstallation=file://") + arbeitsordner + QStringLiteral("/profil");
    QProcess prozess;
    prozess.start(QStandardPaths::findExecutable(QStringLiteral("soffice")),
                  QStringList{profil, QStringLiteral("--headless"), QStringLiteral("--convert-to"), filter,
                              QStringLiteral("--outdir"), ausgabe} +
                      dokumente);
    if (!prozess.waitForFinished(400000))
        qFatal("soffice did not finish");
}

// The texts LibreOffice reads from documents (path to text), converted in one run; a
// document it cannot read has no entry.
inline QMap<QString, QString> SofficeTexte(const QStringList& dokumente, const QString& arbeitsordner)
{
    const QString ausgabe = arbeitsordner + QStringLiteral("/txt");
    // Copies with names of their own, as the texts are named after the documents' base names.
    QStringList kopien;
    for (int i = 0; i < dokumente.size(); ++i) {
        kopien.append(arbeitsordner + QStringLiteral("/dok") + QString::number(i) + u'.' +
                      QFileInfo(dokumente.at(i)).suffix());
        QFile::copy(dokumente.at(i), kopien.last());
    }
    SofficeUmwandeln(kopien, QStringLiteral("txt:Text (encoded):UTF8"), ausgabe, arbeitsordner);
    QMap<QString, QString> texte;
    for (int i = 0; i < dokumente.size(); ++i) {
        QFile text(ausgabe + QStringLiteral("/dok") + QString::number(i) + QStringLiteral(".txt"));
        if (text.open(QIODevice::ReadOnly))
            texte.insert(dokumente.at(i), QString::fromUtf8(text.readAll()));
    }
    return texte;
}

} // namespace Austausch
