// The program on the large stick as a teacher uses it: the start-up through the password
// dialog to the first painted main window (each run a process of its own, timed from its
// launch; the key derivation of the login, slow on purpose, is measured apart), then in one
// program the tree, the list of all students with a sort by a header click, a class register
// page, the evaluation of all students over a school year, the listing of one student over ten
// years, and the memory the program needed at its peak. The list and the evaluation are also
// run on a plain copy of the same data, which shows what the encryption costs.

#include "absence/fehlzeit.h"
#include "app/programm.h"
#include "benchhilfe.h"
#include "mainwindow/frmstart.h"
#include "print/drucker_gui.h"
#include "print/fehlzeitenauflistung.h"
#include "print/fehlzeitenauswertung.h"
#include "print/klassenbuch.h"
#include "print/seite.h"
#include "print/zeichenflaeche.h"
#include "store/tabellen.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <cstdio>
#include <ctime>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int StartLaeufe = 5;
constexpr int Laeufe = 7;
constexpr int RegisterLaeufe = 30;
constexpr int AuswertungLaeufe = 3;
constexpr int RegisterSchueler = 30;
constexpr int RegisterSpalten = 20;
const QString StartSchalter = u"--start"_s;
const QByteArray GemaltZeichen = "GEMALT";

// Notices the first paint of a window. Its children paint in the same pass, so once the
// event has been handled the window stands on the screen.
class ErsterAnstrich : public QObject
{
public:
    explicit ErsterAnstrich(QWidget* fenster) { fenster->installEventFilter(this); }
    void abwarten()
    {
        while (!m_gemalt)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

protected:
    bool eventFilter(QObject*, QEvent* ereignis) override
    {
        if (ereignis->type() == QEvent::Paint)
            m_gemalt = true;
        return false;
    }

private:
    bool m_gemalt = false;
};

// The owner types the password into the dialog as soon as it is open.
void PasswortEintippen()
{
    auto* dialog = QApplication::activeModalWidget();
    if (!dialog || dialog->objectName() != u"frmPasswort"_s) {
        QTimer::singleShot(1, qApp, &PasswortEintippen);
        return;
    }
    dialog->findChild<QLineEdit*>(u"Text1(0)"_s)->setText(BenchPasswort);
    dialog->findChild<QPushButton*>(u"Command1(0)"_s)->click();
}

// The start-up as the program runs it, with the real password dialog; the window after its
// first paint, or null when the program ended.
std::unique_ptr<frmStart> Starten(Programm& programm)
{
    QTimer::singleShot(0, qApp, &PasswortEintippen);
    auto fenster = std::make_unique<frmStart>(programm);
    if (!fenster->starten())
        return {};
    ErsterAnstrich anstrich(fenster.get());
    fenster->show();
    anstrich.abwarten();
    return fenster;
}

// The child process of a start-up run: tells the parent when the window is painted.
int StartAlsKind(const QString& ordner)
{
    const BenchUhr uhr;
    StilleRueckfragen fragen;
    StilleAussenwelt welt;
    Programm programm(ordner, ProgrammDateiName, fragen, welt, uhr);
    const auto fenster = Starten(programm);
    if (!fenster)
        return 2;
    const double prozessorMs = double(std::clock()) * 1000 / CLOCKS_PER_SEC;
    std::printf("%s %.0f\n", GemaltZeichen.constData(), prozessorMs);
    std::fflush(stdout);
    return 0;
}

// Milliseconds from the launch of the program until its main window is painted, and the
// processor time the program used until then.
void StartMessen(const QString& ordner, Messreihe& reihe)
{
    QProcess kind;
    kind.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer zeit;
    zeit.start();
    kind.start(QCoreApplication::applicationFilePath(), {StartSchalter, ordner});
    QByteArray ausgabe;
    while (!ausgabe.contains(GemaltZeichen) && kind.waitForReadyRead(60000))
        ausgabe += kind.readAllStandardOutput();
    const double ms = zeit.nsecsElapsed() / 1e6;
    kind.waitForFinished(60000);
    if (!ausgabe.contains(GemaltZeichen) || kind.exitCode() != 0)
        throw DatenbankFehler(u"Der Programmstart ist fehlgeschlagen."_s);
    reihe.ms.append(ms);
    reihe.prozessorMs.append(
        ausgabe.mid(ausgabe.indexOf(GemaltZeichen) + GemaltZeichen.size()).trimmed().toDouble());
}

// The class of this school year whose register is nearest to the size of a usual class.
int RegisterKlasse(Datenbank& db, const QDate& heute)
{
    return db
        .wert(u"SELECT k.ID FROM t_Klasse k JOIN t_KlasseSchüler ks ON ks.KlassenID = k.ID "
              u"WHERE k.ErsterSchultag <= ? AND k.LetzterSchultag >= ? GROUP BY k.ID "
              u"ORDER BY abs(count(*) - ?), k.ID LIMIT 1"_s,
              {heute.startOfDay(), heute.startOfDay(), RegisterSchueler})
        .toInt();
}

// Redraws of a register page as the preview draws it at 100 % on the landscape paper.
Messreihe RegisterMessen(Programm& programm, QString& groesse)
{
    Klassenbuch buch(programm, RegisterKlasse(programm.db, programm.uhr.heute()));
    buch.datenLaden();
    buch.AnzahlTage = RegisterSpalten;
    const double breite = ErsatzHoehe;
    const double hoehe = ErsatzBreite;
    QImage bild(int(breite / 15), int(hoehe / 15), QImage::Format_RGB32);
    const Messreihe ms = LaeufeMessen(RegisterLaeufe, [&] {
        bild.fill(Qt::white);
        QPainter maler(&bild);
        MalerFlaeche flaeche(maler, 96, 96);
        Seite seite = SeitenGeometrie(1.0, breite, hoehe, 12);
        buch.SeiteZeichnen(flaeche, seite);
    });
    groesse = QString::number(buch.schueler().size()) + u" Schüler x "_s +
              QString::number(buch.SpaltenDatum().size()) + u" Tage"_s;
    return ms;
}

// The evaluation of all students over the current school year.
Messreihe AuswertungMessen(Programm& programm, QTextStream& info)
{
    const auto [von, bis] = BestandsSchuljahrNr(programm.uhr.heute(), 0);
    constexpr int AlleSchueler = 1;
    QList<AuswertungsZeile> zeilen;
    const Messreihe ms = LaeufeMessen(
        AuswertungLaeufe, [&] { zeilen = FehlzeitenAuswerten(programm.db, AlleSchueler, 0, von, bis); });
    double minuten = 0;
    for (const AuswertungsZeile& zeile : std::as_const(zeilen))
        minuten += zeile.Gesamt;
    info << "Auswertung " << von.toString(Qt::ISODate) << " bis " << bis.toString(Qt::ISODate) << ": "
         << zeilen.size() << " Schüler, " << minuten << " Minuten\n";
    return ms;
}

// The listing of the student with the most absences over ten years: reading, the lines of
// its sections, and its first page drawn as the preview draws it.
Messreihe AuflistungMessen(Programm& programm, QTextStream& info)
{
    Datenbank& db = programm.db;
    const int schueler = db.wert(u"SELECT SchülerID FROM t_Gefehlt GROUP BY SchülerID "
                                 u"ORDER BY count(*) DESC, SchülerID LIMIT 1"_s)
                             .toInt();
    const QDate heute = programm.uhr.heute();
    Auflistung auflistung;
    auflistung.Zeitraum = {heute.addYears(-10), heute, heute};
    auflistung.Gedruckt = programm.uhr.jetzt();
    QImage bild(int(ErsatzBreite / 15), int(ErsatzHoehe / 15), QImage::Format_RGB32);
    const Messreihe ms = LaeufeMessen(Laeufe, [&] {
        const QList<FehlGrund> gruende = FehlGruendeLaden(db);
        auflistung.Kopf = AuflistungsKopfLesen(db, schueler);
        auflistung.Zeilen = AbschnittsZeilen(AuflistungsEintraegeLesen(db, schueler, auflistung.Zeitraum.Von,
                                                                       heute, UnentschuldigtID(gruende)),
                                             AbschnittsTexteLesen(db, gruende), auflistung.Zeitraum);
        bild.fill(Qt::white);
        QPainter maler(&bild);
        MalerFlaeche flaeche(maler, 96, 96);
        Seite seite = SeitenGeometrie(1.0, ErsatzBreite, ErsatzHoehe, 12);
        AuflistungZeichnen(flaeche, seite, auflistung, 1, AuflistungsZeilenProSeite(auflistung, seite));
    });
    info << "Auflistung Schüler " << schueler << ": " << auflistung.Zeilen.size() << " Zeilen\n";
    return ms;
}

// The peak of the resident memory in MB, read from the process's status.
double SpitzeMB()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    for (const QByteArray& zeile : status.readAll().split('\n')) {
        if (zeile.startsWith("VmHWM:"))
            return zeile.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

// Forgets the peak so far, so that making the large stick does not count.
void SpitzeZuruecksetzen()
{
    QFile clearRefs(u"/proc/self/clear_refs"_s);
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

Messreihe ListeMessen(frmStart& fenster)
{
    return LaeufeMessen(Laeufe, [&] {
        fenster.ListeFuellen(Tabelle::Schueler);
        QApplication::processEvents();
    });
}

// The list and the evaluation on the plain copy of the large stick, for the comparison.
QPair<Messreihe, Messreihe> UnverschluesseltMessen(QTextStream& info)
{
    const BenchUhr uhr;
    GrosserBenchStick stick(uhr, StickForm::Unverschluesselt);
    stick.programm.db.DatenbankSchliessen();
    frmStart fenster(stick.programm, [](Programm& programm) {
        programm.werte.Angemeldet = true;
        return programm.DatenbankOeffnen();
    });
    if (!fenster.starten())
        throw DatenbankFehler(u"Der Start auf der unverschlüsselten Kopie ist fehlgeschlagen."_s);
    fenster.show();
    QApplication::processEvents();
    info << "Unverschlüsselte Kopie:\n";
    return {ListeMessen(fenster), AuswertungMessen(stick.programm, info)};
}

bool Messen(QTextStream& info)
{
    const QString stick = GrosserStick();
    QTemporaryDir ordner;
    OrdnerKopieren(stick, ordner.path());
    AnmeldungOhneAufwand(ordner.path());
    SpitzeZuruecksetzen();
    bool ok = true;

    Messreihe starts;
    for (int lauf = 0; lauf < StartLaeufe; ++lauf)
        StartMessen(ordner.path(), starts);
    ok &= BenchZeile(u"Start bis gemaltes Hauptfenster (ohne Schlüsselableitung)"_s, starts, 1500);

    const BenchUhr uhr;
    StilleRueckfragen fragen;
    StilleAussenwelt welt;
    Programm programm(ordner.path(), ProgrammDateiName, fragen, welt, uhr);
    const auto fenster = Starten(programm);
    if (!fenster)
        throw DatenbankFehler(u"Der Programmstart ist fehlgeschlagen."_s);

    int fensterZahl = 0;
    for (const QWidget* w : QApplication::topLevelWidgets())
        fensterZahl += w->isVisible() ? 1 : 0;
    info << "Nach dem Start offene Fenster: " << fensterZahl << "\n";

    auto* baum = fenster->findChild<QTreeWidget*>(u"TV"_s);
    ok &= BenchZeile(u"BaumAufbauen"_s,
                     LaeufeMessen(Laeufe,
                                  [&] {
                                      fenster->BaumAufbauen();
                                      QApplication::processEvents();
                                  }),
                     300);
    int knoten = 0;
    for (QTreeWidgetItemIterator it(baum); *it; ++it)
        ++knoten;
    info << "Baum: " << knoten << " Knoten\n";

    auto* liste = fenster->findChild<QTreeView*>(u"LV"_s);
    const Messreihe listeFuellen = ListeMessen(*fenster);
    ok &= BenchZeile(u"Liste aller Schüler füllen"_s, listeFuellen, 1000);
    info << "Liste: " << liste->model()->rowCount() << " Zeilen, " << liste->model()->columnCount()
         << " Spalten\n";
    BenchZeile(u"Liste sortieren (Spaltenkopf)"_s,
               LaeufeMessen(Laeufe,
                            [&] {
                                emit liste->header()->sectionClicked(1);
                                QApplication::processEvents();
                            }),
               0);

    QString groesse;
    const Messreihe register_ = RegisterMessen(programm, groesse);
    ok &= BenchZeile(u"Klassenbuch neu zeichnen ("_s + groesse + u')', register_, 50);

    const Messreihe auswertung = AuswertungMessen(programm, info);
    ok &= BenchZeile(u"Fehlzeitenauswertung aller Schüler, 1 Schuljahr"_s, auswertung, 2000);
    ok &= BenchZeile(u"Fehlzeitenauflistung 1 Schüler, 10 Jahre"_s, AuflistungMessen(programm, info), 100);

    ok &= BenchZeile(u"Speicherspitze"_s, SpitzeMB(), 300, u"MB"_s);

    const auto [listeKlar, auswertungKlar] = UnverschluesseltMessen(info);
    ok &= VerhaeltnisZeile(u"Liste füllen: verschlüsselt zu unverschlüsselt"_s, listeFuellen, listeKlar, 1.3);
    ok &=
        VerhaeltnisZeile(u"Auswertung: verschlüsselt zu unverschlüsselt"_s, auswertung, auswertungKlar, 1.3);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList argumente = QCoreApplication::arguments();
    if (argumente.size() == 3 && argumente.at(1) == StartSchalter)
        return StartAlsKind(argumente.at(2));

    QTextStream info(stderr);
    try {
        return Messen(info) ? 0 : 1;
    } catch (const DatenbankFehler& fehler) {
        info << fehler.meldung() << "\n";
        return 2;
    }
}
