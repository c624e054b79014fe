/*
 * Sets up a program folder with subfolders, settings and a fresh database, and copies folders such
 * as the help into it. The new database is completed under a temporary name before the settings or
 * an old database are touched, and takes its place last. An old database is first kept with its
 * journal and key under .alt names. Each failing step throws DatenbankFehler, on which the holiday
 * setting is put back if the replacement fails.
 */
#include "domain/stick.h"

#include "domain/einstellungen.h"
#include "domain/stickvorbereiten.h"
#include "store/datenbank.h"
#include "store/schema.h"
#include "store/schluesseldatei.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

using namespace Qt::StringLiterals;

namespace {

// The type matters: StickOrdnerAnlegen catches DatenbankFehler to restore the holiday setting.
[[noreturn]] void scheitern(const QString& meldung)
{
    throw DatenbankFehler(meldung);
}

void OrdnerAnlegen(const QString& ordner)
{
    const QDir dir(ordner);
    // mkpath succeeds for a folder that exists and creates missing parents, so this works on new
    // and on used folders.
    for (const QString& unterordner :
         {u"Bilder"_s, u"Vorlagen"_s, u"Briefe"_s, u"ImportExport"_s, u"Hilfe"_s}) {
        if (!dir.mkpath(unterordner))
            scheitern(u"Der Ordner '"_s + dir.filePath(unterordner) + u"' konnte nicht angelegt werden."_s);
    }
}

void IniSetzen(const QString& ini, const QString& schluessel, const QString& wert)
{
    if (!IniSchreiben(ini, Ini::Program, schluessel, wert))
        scheitern(u"Die Einstellungsdatei '"_s + ini + u"' konnte nicht geschrieben werden."_s);
}

// Keeps what an existing settings file says, except that the next start writes the default
// holidays into the new database. Feiertage comes last, so a failure leaves it untouched.
void EinstellungenSchreiben(const QString& ini)
{
    const QList<QPair<QString, QString>> vorgaben = {
        {Ini::EW, u"0"_s},
        {Ini::Bundesland, u"Nordrhein-Westfalen"_s},
        {Ini::TageVorGeburtstag, u"3"_s},
        {Ini::TageNachGeburtstag, u"3"_s},
    };
    for (const auto& [schluessel, wert] : vorgaben) {
        // A key that is present but empty counts as missing and gets the default.
        if (IniLesen(ini, Ini::Program, schluessel).isEmpty())
            IniSetzen(ini, schluessel, wert);
    }
    IniSetzen(ini, Ini::Feiertage, u"NEU"_s);
}

void DatenbankVorbereiten(QTemporaryFile& datei)
{
    if (!datei.open())
        scheitern(u"Die Datei '"_s + datei.fileTemplate() + u"' konnte nicht angelegt werden: "_s +
                  datei.errorString());
    // Opening was needed only to create the file and fix its name. It is closed so that the
    // database can open it by that name; the file itself stays until the QTemporaryFile is
    // destroyed.
    datei.close();
    Datenbank db;
    db.dateiOeffnen(datei.fileName(), true);
    BasisSchemaAnlegen(db);
    StickDatenVorbereiten(db);
    // The database is closed before the caller renames the file, so that its content is complete
    // under the new name.
    db.DatenbankSchliessen();
}

// The old database, a journal left by an interrupted run and the key that opens them stay
// together as .alt.
void AlteDatenbankSichern(const QString& ziel)
{
    const QString alt = ziel + u".alt"_s;
    const QString journal = u"-journal"_s;
    // A journal belongs to a database by its name alone, so one left from an earlier .alt must go
    // before another database takes that name.
    QFile::remove(alt + journal);
    // QFile::copy does not overwrite, so the earlier .alt is removed first. Copying instead of
    // renaming keeps the target in place until the new database replaces it.
    if ((QFileInfo::exists(alt) && !QFile::remove(alt)) || !QFile::copy(ziel, alt))
        scheitern(u"Die bisherige Datenbank konnte nicht als '"_s + alt + u"' gesichert werden."_s);
    // Left where it is, the old journal would lie beside the new database and be taken for its
    // own.
    if (QFileInfo::exists(ziel + journal) && !QFile::rename(ziel + journal, alt + journal))
        scheitern(u"Das Journal der bisherigen Datenbank konnte nicht beiseitegelegt werden."_s);
    const QString schluessel = SchluesseldateiPfad(QFileInfo(ziel).path());
    const QString alterSchluessel = schluessel + u".alt"_s;
    if (QFileInfo::exists(schluessel) &&
        ((QFileInfo::exists(alterSchluessel) && !QFile::remove(alterSchluessel)) ||
         !QFile::rename(schluessel, alterSchluessel)))
        scheitern(u"Die bisherige Schlüsseldatei konnte nicht als '"_s + alterSchluessel +
                  u"' gesichert werden."_s);
}

// Replaces the target in one step, so that it is never missing or half written.
void DatenbankEinsetzen(QTemporaryFile& neu, const QString& ziel)
{
    if (QFileInfo::exists(ziel))
        AlteDatenbankSichern(ziel);
    const QString neuerName = neu.fileName();
    std::error_code fehler;
    std::filesystem::rename(QFile::encodeName(neuerName).toStdString(), QFile::encodeName(ziel).toStdString(),
                            fehler);
    if (fehler)
        scheitern(u"Die neue Datenbank konnte nicht als '"_s + ziel + u"' eingesetzt werden: "_s +
                  QString::fromStdString(fehler.message()));
    neu.setAutoRemove(false);
}

} // namespace

void StickOrdnerAnlegen(const QString& ordner, bool ersetzen)
{
    const QString ziel = QDir(ordner).filePath(Datenbank::DateiName);
    // Checked before anything is created, so a refusal leaves the folder as it was.
    if (!ersetzen && QFileInfo::exists(ziel))
        scheitern(u"Im Ordner '"_s + ordner + u"' liegt bereits eine Datenbank; sie wird nicht ersetzt."_s);
    OrdnerAnlegen(ordner);
    QTemporaryFile neu(ziel + u".XXXXXX"_s);
    DatenbankVorbereiten(neu);
    const QString ini = QDir(ordner).filePath(ProgrammDateiName + u".Ini"_s);
    // Must be read before EinstellungenSchreiben sets the value to NEU, as it is what the failure
    // path writes back.
    const QString bisherigeFeiertage = IniLesen(ini, Ini::Program, Ini::Feiertage);
    EinstellungenSchreiben(ini);
    try {
        DatenbankEinsetzen(neu, ziel);
    } catch (const DatenbankFehler&) {
        // The old database stays, so its holidays must not be rewritten at the next start.
        IniSchreiben(ini, Ini::Program, Ini::Feiertage, bisherigeFeiertage);
        throw;
    }
}

void OrdnerKopieren(const QString& quelle, const QString& ziel)
{
    const QDir von(quelle);
    const QDir nach(ziel);
    // Copying a folder onto itself would delete each file just before reading it. Canonical paths
    // also catch the same folder reached through a link.
    if (!von.exists() || von.canonicalPath() == nach.canonicalPath())
        return;
    QDirIterator dateien(von.path(), QDir::Files, QDirIterator::Subdirectories);
    while (dateien.hasNext()) {
        const QString datei = dateien.next();
        // The path below the source is kept: with source /a and target /z, /a/b/c.html goes to
        // /z/b/c.html.
        const QString kopie = nach.filePath(von.relativeFilePath(datei));
        // Folder, removal and copy run in this order and stop at the first failure. Files that
        // exist only in the target stay.
        const bool kopiert = QDir().mkpath(QFileInfo(kopie).path()) &&
                             (!QFileInfo::exists(kopie) || QFile::remove(kopie)) && QFile::copy(datei, kopie);
        if (!kopiert)
            scheitern(u"Die Datei '"_s + datei + u"' konnte nicht nach '"_s + kopie + u"' kopiert werden."_s);
    }
}

void HilfeKopieren(const QString& hilfeOrdner, const QString& ordner)
{
    // A help folder that does not exist is passed over without an error, as OrdnerKopieren returns
    // early.
    OrdnerKopieren(hilfeOrdner, QDir(ordner).filePath(u"Hilfe"_s));
}
