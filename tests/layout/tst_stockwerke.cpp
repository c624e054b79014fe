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
        const QString src = QStringLiteral(PULTINO_QUELLEN) + u"/src"_s;
        QStringList verstoesse;
        int dateien = 0;
        QDirIterator it(src, {u"*.h"_s, u"*.cpp"_s}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile datei(it.next());
            QVERIFY2(datei.open(QIODevice::ReadOnly), qPrintable(datei.fileName()));
            verstoesse << Verstoesse(datei.fileName().mid(src.size() + 1), datei.readAll());
            ++dateien;
        }
        QVERIFY2(dateien > 100, qPrintable(u"nur %1 Quelldateien unter %2"_s.arg(dateien).arg(src)));
        QVERIFY2(verstoesse.isEmpty(), qPrintable(verstoesse.join(u'\n')));
    }
};

PULTINO_TEST(tst_Stockwerke)

#include "tst_stockwerke.moc"
