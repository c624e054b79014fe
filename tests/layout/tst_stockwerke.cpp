#include "testregistry.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The floors of src/, bottom up. A file may include its own folder and the floors below its own;
// folders that share a floor never include each other.
int Stockwerk(const QString& ordner)
{
    static const QHash<QString, int> Stockwerke = {
        {u"basis"_s, 1},    {u"store"_s, 2},      {u"domain"_s, 3},  {u"drawing"_s, 4}, {u"dialogs"_s, 5},
        {u"settings"_s, 6}, {u"calendar"_s, 6},   {u"absence"_s, 6}, {u"print"_s, 6},   {u"exchange"_s, 6},
        {u"help"_s, 6},     {u"mainwindow"_s, 7}, {u"app"_s, 8},
    };
    return Stockwerke.value(ordner, 0);
}

// The folder of a file or include below src/ ("store/datenbank.cpp" → "store"); empty without one.
QString OrdnerVon(const QString& pfad)
{
    const qsizetype strich = pfad.indexOf(u'/');
    return strich < 0 ? QString() : pfad.left(strich);
}

// What is wrong with one include of a file (both relative to src/); empty when it keeps the rules.
// Includes of the project name their folder, so that a reader sees the floor at once. main.cpp
// beside the folders belongs to the start-up in app.
QString Verstoss(const QString& datei, const QString& eingebunden)
{
    const QString von = datei == u"main.cpp"_s ? u"app"_s : OrdnerVon(datei);
    const QString nach = OrdnerVon(eingebunden);
    if (Stockwerk(von) == 0)
        return u"%1 liegt in keinem Stockwerk"_s.arg(datei);
    if (nach.isEmpty())
        return u"%1 bindet %2 ohne Ordner ein"_s.arg(datei, eingebunden);
    if (Stockwerk(nach) == 0)
        return u"%1 bindet %2 aus keinem Stockwerk ein"_s.arg(datei, eingebunden);
    if (von == nach || Stockwerk(nach) < Stockwerk(von))
        return {};
    return u"%1 bindet %2 ein: %3 liegt nicht unter %4"_s.arg(datei, eingebunden, nach, von);
}

QStringList Verstoesse(const QString& datei, const QByteArray& inhalt)
{
    static const QRegularExpression Einbindung(u"^\\s*#\\s*include\\s+\"([^\"]+)\""_s,
                                               QRegularExpression::MultilineOption);
    QStringList verstoesse;
    for (const auto& treffer : Einbindung.globalMatch(QString::fromUtf8(inhalt))) {
        const QString verstoss = Verstoss(datei, treffer.captured(1));
        if (!verstoss.isEmpty())
            verstoesse << verstoss;
    }
    return verstoesse;
}

// Store and domain never talk to the user: they neither include the services that ask and tell
// nor call them through the program's references.
QStringList Gespraeche(const QString& datei, const QByteArray& inhalt)
{
    static const QRegularExpression Dienst(
        u"^\\s*#\\s*include\\s+\"basis/(rueckfragen|aussenwelt)\\.h\"|\\b(fragen|welt)\\s*(\\.|->)"_s,
        QRegularExpression::MultilineOption);
    const QString ordner = OrdnerVon(datei);
    if (ordner != u"store"_s && ordner != u"domain"_s)
        return {};
    QStringList gespraeche;
    for (const auto& treffer : Dienst.globalMatch(QString::fromUtf8(inhalt)))
        gespraeche << u"%1 spricht mit dem Benutzer: %2"_s.arg(datei, treffer.captured().trimmed());
    return gespraeche;
}

// Every source file below src/, by its path relative to src/, with its content.
QList<QPair<QString, QByteArray>> Quelldateien()
{
    const QString src = QStringLiteral(PULTINO_QUELLEN) + u"/src"_s;
    QList<QPair<QString, QByteArray>> dateien;
    QDirIterator it(src, {u"*.h"_s, u"*.cpp"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile datei(it.next());
        if (!datei.open(QIODevice::ReadOnly))
            qFatal("%s cannot be read", qPrintable(datei.fileName()));
        dateien.append({datei.fileName().mid(src.size() + 1), datei.readAll()});
    }
    if (dateien.size() <= 100)
        qFatal("only %d source files under %s", int(dateien.size()), qPrintable(src));
    return dateien;
}

} // namespace

class tst_Stockwerke : public QObject
{
    Q_OBJECT

private slots:
    void regel_data()
    {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QString>("eingebunden");
        QTest::addColumn<bool>("erlaubt");
        QTest::newRow("eigener Ordner") << u"store/datenbank.cpp"_s << u"store/datensatz.h"_s << true;
        QTest::newRow("Stockwerk darunter") << u"domain/import.cpp"_s << u"store/datenbank.h"_s << true;
        QTest::newRow("weit darunter") << u"mainwindow/frmstart.cpp"_s << u"basis/uhr.h"_s << true;
        QTest::newRow("Fenster nutzt Dialog")
            << u"print/frmdruck.cpp"_s << u"dialogs/drucker_gui.h"_s << true;
        QTest::newRow("main.cpp nutzt app") << u"main.cpp"_s << u"app/start_gui.h"_s << true;
        QTest::newRow("nach oben") << u"store/protokoll.cpp"_s << u"domain/programm.h"_s << false;
        QTest::newRow("Fachlogik nutzt Dialog")
            << u"domain/import.cpp"_s << u"dialogs/twips_gui.h"_s << false;
        QTest::newRow("Nachbarfenster") << u"calendar/frmkalender.cpp"_s << u"print/frmdruck.h"_s << false;
        QTest::newRow("Hauptfenster aus Fenster")
            << u"print/frmdruck.cpp"_s << u"mainwindow/frmstart.h"_s << false;
        QTest::newRow("ohne Ordner") << u"store/datenbank.cpp"_s << u"datensatz.h"_s << false;
        QTest::newRow("unbekannter Ordner") << u"store/datenbank.cpp"_s << u"util/x.h"_s << false;
        QTest::newRow("Datei außerhalb") << u"util/x.cpp"_s << u"basis/uhr.h"_s << false;
    }

    void regel()
    {
        QFETCH(QString, datei);
        QFETCH(QString, eingebunden);
        QFETCH(bool, erlaubt);
        const QByteArray inhalt = "#include <QString>\n  #  include \"" + eingebunden.toUtf8() + "\" // x\n";
        QCOMPARE(Verstoesse(datei, inhalt).isEmpty(), erlaubt);
    }

    // Every include of the program's sources keeps the floors.
    void quellbaum()
    {
        QStringList verstoesse;
        for (const auto& [datei, inhalt] : Quelldateien())
            verstoesse << Verstoesse(datei, inhalt);
        QVERIFY2(verstoesse.isEmpty(), qPrintable(verstoesse.join(u'\n')));
    }

    void still_data()
    {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<bool>("still");
        QTest::newRow("Rückfragen eingebunden")
            << u"domain/brief.cpp"_s << QByteArray("#include \"basis/rueckfragen.h\"\n") << false;
        QTest::newRow("Außenwelt eingebunden")
            << u"store/datenbank.h"_s << QByteArray(" # include \"basis/aussenwelt.h\"\n") << false;
        QTest::newRow("Meldung") << u"domain/brief.cpp"_s << QByteArray("programm.fragen.meldung(text);\n")
                                 << false;
        QTest::newRow("Meldung über Zeiger")
            << u"store/profile.cpp"_s << QByteArray("fragen->eingabe(a, b, c);\n") << false;
        QTest::newRow("Dokument öffnen")
            << u"domain/export.cpp"_s << QByteArray("m_programm.welt .oeffnen(url);\n") << false;
        QTest::newRow("Abfragen sind keine Fragen")
            << u"store/tabellenabfragen.cpp"_s << QByteArray("#include \"store/tabellenabfragen.h\"\n")
            << true;
        QTest::newRow("Fenster fragt")
            << u"settings/frmpasswort.cpp"_s << QByteArray("m_programm.fragen.meldung(text);\n") << true;
    }

    void still()
    {
        QFETCH(QString, datei);
        QFETCH(QByteArray, inhalt);
        QFETCH(bool, still);
        QCOMPARE(Gespraeche(datei, inhalt).isEmpty(), still);
    }

    // No file of the store or the domain asks or tells the user anything.
    void stillImQuellbaum()
    {
        QStringList gespraeche;
        for (const auto& [datei, inhalt] : Quelldateien())
            gespraeche << Gespraeche(datei, inhalt);
        QVERIFY2(gespraeche.isEmpty(), qPrintable(gespraeche.join(u'\n')));
    }
};

PULTINO_TEST(tst_Stockwerke)

#include "tst_stockwerke.moc"
