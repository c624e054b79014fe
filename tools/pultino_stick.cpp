// pultino-stick: the maker's stick preparation. Writes a complete program folder with a
// freshly prepared database, so that the program's first start runs the first set-up, and with
// the program and every library it needs, so that it runs on any Linux PC; and checks the
// database of a stick for support.

#include "demo/beispielstick.h"
#include "demo/grosserbestand.h"
#include "domain/stick.h"
#include "store/datenbank.h"
#include "store/schluesseldatei.h"
#include "store/verschluesselung.h"
#include "store/wiederherstellung.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

QTextStream& fehlerAusgabe()
{
    static QTextStream stream(stderr);
    return stream;
}

// The program file beside the tool, or in the folder the build makes for it.
QString ProgrammFinden()
{
    const QDir werkzeug(QCoreApplication::applicationDirPath());
    for (const QString& kandidat :
         {werkzeug.filePath(ProgrammDateiName), werkzeug.filePath(u"stick/"_s + ProgrammDateiName)}) {
        if (QFileInfo(kandidat).isFile())
            return kandidat;
    }
    return {};
}

// What the build assembles beside the program and what makes it run on any PC: the program,
// Qt's settings file, the LIESMICH file and the library folder.
const QStringList ProgrammTeile{ProgrammDateiName, u"qt.conf"_s, QStringLiteral(PULTINO_LIESMICH),
                                QStringLiteral(PULTINO_LIB_ORDNER)};

// Copies one part; a folder replaces the one in place, so that no library of an older program
// stays behind. Throws DatenbankFehler.
void TeilKopieren(const QFileInfo& quelle, const QString& ziel)
{
    if (quelle.isDir()) {
        if (!QDir(ziel).removeRecursively())
            throw DatenbankFehler(u"Der Ordner '"_s + ziel + u"' konnte nicht ersetzt werden."_s);
        OrdnerKopieren(quelle.filePath(), ziel);
    } else if (!quelle.isFile()) {
        throw DatenbankFehler(u"Neben dem Programm fehlt '"_s + quelle.fileName() + u"'."_s);
    } else if ((QFileInfo::exists(ziel) && !QFile::remove(ziel)) || !QFile::copy(quelle.filePath(), ziel)) {
        throw DatenbankFehler(u"'"_s + quelle.filePath() + u"' konnte nicht nach '"_s + ziel +
                              u"' kopiert werden."_s);
    }
}

// Copies the program with its parts into the folder unless it already lives there. Gives false
// on failure.
bool ProgrammKopieren(const QString& ordner)
{
    const QString programm = ProgrammFinden();
    if (programm.isEmpty()) {
        fehlerAusgabe() << "Hinweis: Das Programm '" << ProgrammDateiName
                        << "' wurde neben pultino-stick nicht gefunden und nicht kopiert.\n";
        return true;
    }
    const QDir quelle = QFileInfo(programm).dir();
    const QDir ziel(ordner);
    if (quelle.canonicalPath() == ziel.canonicalPath())
        return true;
    try {
        for (const QString& teil : ProgrammTeile)
            TeilKopieren(QFileInfo(quelle.filePath(teil)), ziel.filePath(teil));
    } catch (const DatenbankFehler& e) {
        fehlerAusgabe() << "Fehler: " << e.meldung() << '\n';
        return false;
    }
    return true;
}

// The manual beside the program goes onto the stick with it. Gives false on failure.
bool HilfeMitnehmen(const QString& ordner)
{
    const QString programm = ProgrammFinden();
    const QString hilfe = QFileInfo(programm).dir().filePath(u"Hilfe"_s);
    if (programm.isEmpty() || !QFileInfo(hilfe).isDir()) {
        fehlerAusgabe() << "Hinweis: Die Hilfe wurde neben dem Programm nicht gefunden und nicht kopiert.\n";
        return true;
    }
    try {
        HilfeKopieren(hilfe, ordner);
    } catch (const DatenbankFehler& e) {
        fehlerAusgabe() << "Fehler: " << e.meldung() << '\n';
        return false;
    }
    return true;
}

// Opens the stick's database: a plain one as it is, an encrypted one with the password or the
// recovery key read from standard input. Throws DatenbankFehler.
void StickOeffnen(Datenbank& db, const QString& ordner)
{
    const QString datei = QDir(ordner).filePath(Datenbank::DateiName);
    if (DateiartVon(datei) == Dateiart::Verschluesselt) {
        const Schluesseldatei schluessel = Schluesseldatei::lesen(SchluesseldateiPfad(ordner));
        QTextStream eingabe(stdin);
        const QString geheimnis = eingabe.readLine();
        std::optional<Datenschluessel> datenschluessel = schluessel.mitPasswortOeffnen(geheimnis);
        if (!datenschluessel)
            datenschluessel = schluessel.mitWiederherstellungOeffnen(geheimnis);
        if (!datenschluessel)
            throw DatenbankFehler(u"Das Passwort oder der Wiederherstellungsschlüssel passt nicht."_s);
        db.schluesselSetzen(*datenschluessel);
    }
    db.dateiOeffnen(datei);
}

// One line per table: its name, a blank, its rows. 0 only when the engine finds the file whole.
int StickPruefen(const QString& ordner)
{
    QTextStream ausgabe(stdout);
    try {
        Datenbank db;
        StickOeffnen(db, ordner);
        const QString befund = db.pruefen();
        for (const auto& [tabelle, zeilen] : db.zeilenZahlen())
            ausgabe << tabelle << ' ' << zeilen << '\n';
        if (befund != u"ok"_s) {
            fehlerAusgabe() << "Fehler: Die Datenbank ist beschädigt:\n" << befund << '\n';
            return 1;
        }
    } catch (const DatenbankFehler& e) {
        ausgabe.flush();
        fehlerAusgabe() << "Fehler: " << e.meldung() << '\n';
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"pultino-stick"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Bereitet einen Programmordner (Stick) vor: Ordner, Einstellungsdatei und eine neue Datenbank "
        u"mit Feiertagsregeln, noch ohne Besitzer und Passwort; der erste Start richtet sie ein und "
        u"verschlüsselt sie."_s);
    parser.addHelpOption();
    const QCommandLineOption neu(
        u"neu"_s, u"Eine vorhandene Datenbank ersetzen; sie bleibt als IAS.XLS.alt erhalten."_s);
    const QCommandLineOption beispiel(
        u"beispiel"_s,
        u"Ein Vorführstick: eine Berufsschule mit vier Klassen, Schülern mit Fotos, Fehlzeiten, "
        u"Vorlagen und einer Zuordnungsdatei; eingerichtet, Passwort \""_s +
            BeispielPasswort + u"\"."_s);
    const QCommandLineOption gross(
        u"gross"_s, u"Ein Stick mit dem Datenbestand von zehn Jahren; eingerichtet, Passwort \""_s +
                        BeispielPasswort + u"\"."_s);
    const QCommandLineOption pruefen(
        u"pruefen"_s,
        u"Prüft die Datenbank des Sticks und gibt jede Tabelle mit ihrer Zeilenzahl aus; Passwort oder "
        u"Wiederherstellungsschlüssel werden von der Standardeingabe gelesen. Ändert nichts."_s);
    const QCommandLineOption faktor(
        u"faktor"_s,
        u"Mit --gross: N-mal so viele Schüler, Fehlzeiten, Klassen und Betriebe über dieselben zehn "
        u"Jahre (Vorgabe 1), um zu sehen, wie das Programm mit den Daten wächst."_s,
        u"N"_s, u"1"_s);
    parser.addOption(neu);
    parser.addOption(beispiel);
    parser.addOption(gross);
    parser.addOption(faktor);
    parser.addOption(pruefen);
    parser.addPositionalArgument(u"ORDNER"_s, u"Der Programmordner, der angelegt oder erneuert wird."_s);
    parser.process(app);

    const QStringList argumente = parser.positionalArguments();
    if (argumente.size() != 1) {
        fehlerAusgabe() << parser.helpText();
        return 2;
    }
    const QString ordner = QDir::cleanPath(argumente.first());
    if (parser.isSet(pruefen))
        return StickPruefen(ordner);
    BestandsUmfang umfang;
    if (parser.isSet(faktor)) {
        bool zahl = false;
        const int n = parser.value(faktor).toInt(&zahl);
        if (!parser.isSet(gross) || !zahl) {
            fehlerAusgabe() << "Fehler: --faktor nimmt eine ganze Zahl und gilt nur mit --gross.\n";
            return 2;
        }
        try {
            umfang = umfang.mal(n);
        } catch (const DatenbankFehler& e) {
            fehlerAusgabe() << "Fehler: " << e.meldung() << '\n';
            return 2;
        }
    }
    const bool ersetzen = parser.isSet(neu);
    if (!ersetzen && QFileInfo::exists(QDir(ordner).filePath(Datenbank::DateiName))) {
        fehlerAusgabe() << "Fehler: In '" << ordner << "' liegt bereits eine Datenbank "
                        << Datenbank::DateiName
                        << ". Sie wird nur mit --neu ersetzt (die alte bleibt dann als "
                        << Datenbank::DateiName << ".alt erhalten).\n";
        return 1;
    }
    QString wiederherstellung;
    try {
        if (parser.isSet(beispiel))
            wiederherstellung = BeispielStickAnlegen(ordner, QDate::currentDate(), ersetzen);
        else if (parser.isSet(gross))
            wiederherstellung = GrossenStickAnlegen(ordner, QDate::currentDate(), ersetzen, umfang);
        else
            StickOrdnerAnlegen(ordner, ersetzen);
    } catch (const DatenbankFehler& e) {
        fehlerAusgabe() << "Fehler bei der Stick-Erstellung: " << e.meldung() << '\n';
        return 1;
    }
    if (!ProgrammKopieren(ordner) || !HilfeMitnehmen(ordner))
        return 1;
    QTextStream(stdout) << "Der Programmordner '" << ordner << "' wurde fehlerfrei erstellt.\n";
    if (!wiederherstellung.isEmpty())
        QTextStream(stdout) << "Passwort: " << BeispielPasswort << "\nWiederherstellungsschlüssel: "
                            << WiederherstellungsSchluesselGruppiert(wiederherstellung) << '\n';
    return 0;
}
