/*
 * Prepares a program folder: subfolders, settings file, a new database with its password table,
 * and a copy of the help files. The words for the password table come from built-in defaults or
 * from a file that overrides them key by key. The database is built completely under a temporary
 * name beside its target and is renamed into place last, after the settings have been written.
 * Failures are reported as DatenbankFehler through one helper, and the temporary file removes
 * itself unless the rename succeeded.
 */
#include "stick.h"

#include "app/stickvorbereiten.h"
#include "einstellungen.h"
#include "store/datenbank.h"
#include "store/kodierung.h"
#include "store/schema.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

using namespace Qt::StringLiterals;

namespace {

const QString StickAbschnitt = u"Stick"_s;

// Marked noreturn because it always throws; callers need no return or else after it.
[[noreturn]] void scheitern(const QString& meldung)
{
    throw DatenbankFehler(meldung);
}

// A value of the maker's file, or the default when the key is missing. The value itself is
// never shown: it may be a master password.
QString vorgabeLesen(const QString& datei, const QString& schluessel, const QString& standard,
                     const QRegularExpression& form)
{
    const QString wert = IniLesen(datei, StickAbschnitt, schluessel);
    // A key that is present but empty counts as missing and gets the default without a check of
    // its form.
    if (wert.isEmpty())
        return standard;
    if (!form.match(wert).hasMatch())
        scheitern(u"Der Wert von '"_s + schluessel + u"' in '"_s + datei +
                  u"' hat nicht die verlangte Form."_s);
    return wert;
}

// The word itself is stored as a code, while the new-stick word goes in plain text into all six
// name, school and address columns.
void PasswortZeileSchreiben(Datenbank& db, int id, const QString& wort, const QString& neuerStickWort)
{
    db.execute(
        u"INSERT INTO t_Passwort (ID, Passwort, MW, BesitzerName, BesitzerVorname, Schule, Strasse, PLZ, "
        u"Ort) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
        {id, Kodierung::CodeBilden(wort), u"M"_s, neuerStickWort, neuerStickWort, neuerStickWort,
         neuerStickWort, neuerStickWort, neuerStickWort});
}

void OrdnerAnlegen(const QString& ordner)
{
    const QDir dir(ordner);
    // mkpath also creates missing parents and succeeds for folders that exist, so a second run
    // over the same folder does no harm.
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
        // A value that is already set wins; only missing or empty keys get the default.
        if (IniLesen(ini, Ini::Program, schluessel).isEmpty())
            IniSetzen(ini, schluessel, wert);
    }
    IniSetzen(ini, Ini::Feiertage, u"NEU"_s);
}

void DatenbankVorbereiten(QTemporaryFile& datei, const StickVorgaben& vorgaben)
{
    if (!datei.open())
        scheitern(u"Die Datei '"_s + datei.fileTemplate() + u"' konnte nicht angelegt werden: "_s +
                  datei.errorString());
    // Opening only served to create the file and fix its unique name. The name survives close(),
    // so the database can open the file by path, while the QTemporaryFile object still owns it and
    // deletes it on failure.
    datei.close();
    Datenbank db;
    db.dateiOeffnen(datei.fileName(), true);
    BasisSchemaAnlegen(db);
    StickDatenVorbereiten(db, vorgaben);
    // The database must be closed before the caller renames the file.
    db.DatenbankSchliessen();
}

// The old database and a journal left by an interrupted run stay together as .alt.
void AlteDatenbankSichern(const QString& ziel)
{
    const QString alt = ziel + u".alt"_s;
    const QString journal = u"-journal"_s;
    // A journal from an earlier .alt must go first, or it would end up beside a database it does
    // not belong to.
    QFile::remove(alt + journal);
    // QFile::copy does not overwrite, hence the removal. Copying instead of renaming keeps the
    // target in place until the new file replaces it.
    if ((QFileInfo::exists(alt) && !QFile::remove(alt)) || !QFile::copy(ziel, alt))
        scheitern(u"Die bisherige Datenbank konnte nicht als '"_s + alt + u"' gesichert werden."_s);
    // SQLite finds a journal by its file name, so one left here could be applied to the new
    // database. Renamed to the .alt name, it still matches the old one.
    if (QFileInfo::exists(ziel + journal) && !QFile::rename(ziel + journal, alt + journal))
        scheitern(u"Das Journal der bisherigen Datenbank konnte nicht beiseitegelegt werden."_s);
}

// Replaces the target in one step, so that it is never missing or half written.
void DatenbankEinsetzen(QTemporaryFile& neu, const QString& ziel)
{
    if (QFileInfo::exists(ziel))
        AlteDatenbankSichern(ziel);
    const QString neuerName = neu.fileName();
    std::error_code fehler;
    // QFile::rename refuses an existing target, while this call replaces it. The error_code form
    // reports failure without throwing, so the error can be turned into a DatenbankFehler.
    std::filesystem::rename(QFile::encodeName(neuerName).toStdString(), QFile::encodeName(ziel).toStdString(),
                            fehler);
    if (fehler)
        scheitern(u"Die neue Datenbank konnte nicht als '"_s + ziel + u"' eingesetzt werden: "_s +
                  QString::fromStdString(fehler.message()));
    // From here on the file is the real database and no longer a temporary one. On an earlier
    // failure the automatic removal stays active and clears the file away.
    neu.setAutoRemove(false);
}

} // namespace

StickVorgaben StickVorgaben::Standard()
{
    StickVorgaben v;
    v.NeuerStickWort = Datenbank::HauptschluesselWort();
    v.ResetWort = u"ZWKRP"_s;
    v.Superpasswoerter = {u"Kranich47"_s,     u"Tannenweg 12"_s,  u"Lotse-2026"_s,
                          u"Birke8Moos"_s,    u"Falkenhof3"_s,    u"Quelle91Nord"_s,
                          u"Ostwind5Ahorn"_s, u"Silberpappel7"_s, u"Mauersegler04"_s};
    return v;
}

StickVorgaben StickVorgaben::ausDatei(const QString& datei)
{
    if (!QFileInfo(datei).isFile())
        scheitern(u"Die Datei '"_s + datei + u"' wurde nicht gefunden."_s);
    static const QRegularExpression dreiBuchstaben(u"^[A-Z]{3}$"_s);
    static const QRegularExpression fuenfBuchstaben(u"^[A-Z]{5}$"_s);
    // Blanks at the ends would be lost when the code is built.
    static const QRegularExpression passwort(u"^[A-Za-z0-9][A-Za-z0-9 -]{5,13}[A-Za-z0-9]$"_s);
    StickVorgaben v = Standard();
    v.NeuerStickWort = vorgabeLesen(datei, u"NeuerStick"_s, v.NeuerStickWort, dreiBuchstaben);
    if (v.NeuerStickWort != Datenbank::HauptschluesselWort())
        scheitern(u"'NeuerStick' muss das Wort des Hauptschlüssels sein."_s);
    v.ResetWort = vorgabeLesen(datei, u"Reset"_s, v.ResetWort, fuenfBuchstaben);
    // The keys count from 1 and the list from 0, so Superpasswort1 fills entry 0. The loop follows
    // the nine defaults, so a tenth key would not be read.
    for (int i = 0; i < v.Superpasswoerter.size(); ++i) {
        v.Superpasswoerter[i] = vorgabeLesen(datei, u"Superpasswort"_s + QString::number(i + 1),
                                             v.Superpasswoerter.at(i), passwort);
    }
    return v;
}

void PasswortTabelleVorbereiten(Datenbank& db, const StickVorgaben& vorgaben)
{
    // Checked before the table is emptied, because the row numbers depend on this count: 1 + 9 + 1
    // words give IDs 0 to 10.
    if (vorgaben.Superpasswoerter.size() != 9)
        scheitern(u"Ein Stick braucht genau neun Superpasswörter."_s);
    // Row 10 holds the new-stick word again, so that it also works as a master password.
    const QStringList woerter = QStringList{vorgaben.NeuerStickWort} + vorgaben.Superpasswoerter +
                                QStringList{vorgaben.NeuerStickWort};
    // Emptying and refilling take effect together at the commit.
    Datenbank::Transaktion t(db);
    db.execute(u"DELETE FROM t_Passwort"_s);
    for (int id = 0; id < woerter.size(); ++id)
        PasswortZeileSchreiben(db, id, woerter.at(id), vorgaben.NeuerStickWort);
    t.commit();
}

void StickOrdnerAnlegen(const QString& ordner, const StickVorgaben& vorgaben, bool ersetzen)
{
    const QString ziel = QDir(ordner).filePath(Datenbank::DateiName);
    // Refuses before anything is written, so an existing folder stays as it was.
    if (!ersetzen && QFileInfo::exists(ziel))
        scheitern(u"Im Ordner '"_s + ordner + u"' liegt bereits eine Datenbank; sie wird nicht ersetzt."_s);
    OrdnerAnlegen(ordner);
    // The temporary file lies in the target's own folder, because a rename in one step works only
    // within one file system.
    QTemporaryFile neu(ziel + u".XXXXXX"_s);
    DatenbankVorbereiten(neu, vorgaben);
    const QString ini = QDir(ordner).filePath(ProgrammDateiName + u".Ini"_s);
    // Must be read before EinstellungenSchreiben() overwrites it; the handler below needs it.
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

void HilfeKopieren(const QString& hilfeOrdner, const QString& ordner)
{
    const QDir quelle(hilfeOrdner);
    const QDir ziel(QDir(ordner).filePath(u"Hilfe"_s));
    // With the same folder on both sides, the loop would delete each file before copying it.
    // Canonical paths also recognise the folder through links or a different spelling.
    if (!quelle.exists() || quelle.canonicalPath() == ziel.canonicalPath())
        return;
    QDirIterator dateien(quelle.path(), QDir::Files, QDirIterator::Subdirectories);
    while (dateien.hasNext()) {
        const QString datei = dateien.next();
        const QString kopie = ziel.filePath(quelle.relativeFilePath(datei));
        // The order matters: create the subfolder, remove the old copy, then copy, since
        // QFile::copy does not overwrite. The first failure skips the rest. Files found only in
        // the target stay.
        const bool kopiert = QDir().mkpath(QFileInfo(kopie).path()) &&
                             (!QFileInfo::exists(kopie) || QFile::remove(kopie)) && QFile::copy(datei, kopie);
        if (!kopiert)
            scheitern(u"Die Hilfedatei '"_s + datei + u"' konnte nicht nach '"_s + kopie +
                      u"' kopiert werden."_s);
    }
}
