// The program on the large stick as a teacher uses it: the start-up through the password
// dialog to the first painted main window (each run a process of its own, timed from its
// launch; the key derivation of the login, slow on purpose, is measured apart), then in one
// program the memory after the start and the list of all students, the tree, the list with a
// sort by a header click, a class register page, the evaluation of all students over a school
// year and the listing of one student over ten years. The start-up, the tree and the list are
// measured in turns with their floors: an empty main window started and painted the same way,
// and bare item models holding the same nodes and texts. The list and the evaluation are also
// run on a plain copy of the same data, which shows what the encryption costs.

#include "benchhilfe.h"
#include "dialogs/drucker_gui.h"
#include "domain/fehlzeit.h"
#include "domain/programm.h"
#include "drawing/fehlzeitenauflistung.h"
#include "drawing/fehlzeitenauswertung.h"
#include "drawing/klassenbuch.h"
#include "drawing/seite.h"
#include "drawing/zeichenflaeche.h"
#include "mainwindow/frmstart.h"
#include "store/tabellen.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QStandardItemModel>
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
constexpr double StartBudget = 3;        // times an empty main window
constexpr double BaumBudget = 2;         // times a bare model with the same nodes
constexpr double ListeBudget = 1.5;      // times a bare model with the same texts
constexpr double SpeicherBudgetMB = 150; // after the start and the list, at 10,000 students
const QString StartSchalter = u"--start"_s;
const QString LeerSchalter = u"--leer"_s;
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

// Tells the parent that the window is painted: the processor time so far and the window's size.
void GemaltMelden(const QWidget& fenster)
{
    const double prozessorMs = double(std::clock()) * 1000 / CLOCKS_PER_SEC;
    std::printf("%s %.0f %d %d\n", GemaltZeichen.constData(), prozessorMs, fenster.width(), fenster.height());
    std::fflush(stdout);
}

// The child process of a start-up run.
int StartAlsKind(const QString& ordner)
{
    const BenchUhr uhr;
    StilleRueckfragen fragen;
    StilleAussenwelt welt;
    Programm programm(ordner, ProgrammDateiName, fragen, welt, uhr);
    const auto fenster = Starten(programm);
    if (!fenster)
        return 2;
    GemaltMelden(*fenster);
    return 0;
}

// The child process of the start-up's floor: an empty main window of the program's size, shown
// and painted the same way.
int LeerAlsKind(const QSize& groesse)
{
    QMainWindow fenster;
    fenster.resize(groesse);
    ErsterAnstrich anstrich(&fenster);
    fenster.show();
    anstrich.abwarten();
    GemaltMelden(fenster);
    return 0;
}

// Milliseconds from the launch of a child until its window is painted, and the processor time
// it used until then. Gives the size of the painted window.
QSize StartMessen(const QStringList& argumente, Messreihe& reihe)
{
    QProcess kind;
    kind.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer zeit;
    zeit.start();
    kind.start(QCoreApplication::applicationFilePath(), argumente);
    QByteArray ausgabe;
    const auto zeile = [&ausgabe]() -> QByteArray {
        const qsizetype anfang = ausgabe.indexOf(GemaltZeichen);
        const qsizetype ende = anfang < 0 ? -1 : ausgabe.indexOf('\n', anfang);
        return ende < 0 ? QByteArray() : ausgabe.mid(anfang, ende - anfang);
    };
    while (zeile().isEmpty() && kind.waitForReadyRead(60000))
        ausgabe += kind.readAllStandardOutput();
    const double ms = zeit.nsecsElapsed() / 1e6;
    kind.waitForFinished(60000);
    const QList<QByteArray> teile = zeile().split(' ');
    if (teile.size() != 4 || teile.first() != GemaltZeichen || kind.exitCode() != 0)
        throw DatenbankFehler(u"Der Start ist fehlgeschlagen: "_s + argumente.join(u' '));
    reihe.ms.append(ms);
    reihe.prozessorMs.append(teile.at(1).toDouble());
    return {teile.at(2).toInt(), teile.at(3).toInt()};
}

// The program's start-up and an empty main window of the same size, in turns.
Messpaar StartPaareMessen(const QString& ordner, QTextStream& info)
{
    QSize groesse;
    const Messpaar paar = PaareMessen(
        StartLaeufe,
        [&](Messreihe& reihe) {
            groesse = StartMessen({StartSchalter, ordner}, reihe);
        },
        [&](Messreihe& reihe) {
            StartMessen({LeerSchalter, QString::number(groesse.width()), QString::number(groesse.height())},
                        reihe);
        });
    info << "Hauptfenster: " << groesse.width() << " x " << groesse.height() << " Pixel\n";
    return paar;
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
    QList<AuswertungsZeile> zeilen;
    const Messreihe ms = LaeufeMessen(AuswertungLaeufe, [&] {
        zeilen = FehlzeitenAuswerten(programm.db, Auswertungsart::AlleSchueler, 0, von, bis);
    });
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

// Forgets the peak so far, so that what ran before the program does not count.
void SpitzeZuruecksetzen()
{
    QFile clearRefs(u"/proc/self/clear_refs"_s);
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

void ListeFuellen(frmStart& fenster)
{
    fenster.ListeFuellen(Tabelle::Schueler);
    QApplication::processEvents();
}

// A view beside the program's, of the same size, that shows a floor's model.
struct BodenAnsicht
{
    explicit BodenAnsicht(const QTreeView& vorbild)
    {
        ansicht.setRootIsDecorated(vorbild.rootIsDecorated());
        ansicht.setUniformRowHeights(vorbild.uniformRowHeights());
        ansicht.setHeaderHidden(vorbild.isHeaderHidden());
        ansicht.resize(vorbild.size());
        ansicht.show();
    }

    // Shows the new model and drops the old one, as the program drops its old nodes.
    void zeigen(QStandardItemModel* neu)
    {
        const std::unique_ptr<QStandardItemModel> alt = std::move(modell);
        const std::unique_ptr<QItemSelectionModel> alteAuswahl(alt ? ansicht.selectionModel() : nullptr);
        modell.reset(neu);
        ansicht.setModel(neu);
    }

    std::unique_ptr<QStandardItemModel> modell; // outlives the view that shows it
    QTreeView ansicht;
};

// A node of the tree as a bare model holds it.
struct Knoten
{
    QString text;
    QIcon bild;
    QVariant tag;
    int eltern = -1; // index of the parent node, -1 for a top-level node
    bool offen = false;
};

// The nodes of the tree, parents before their children.
QList<Knoten> BaumKnotenLesen(QTreeWidget& baum)
{
    QList<Knoten> knoten;
    QHash<const QTreeWidgetItem*, int> nummer;
    for (QTreeWidgetItemIterator it(&baum); *it; ++it) {
        const QTreeWidgetItem* k = *it;
        nummer.insert(k, int(knoten.size()));
        knoten.append({k->text(0), k->icon(0), k->data(0, Qt::UserRole), nummer.value(k->parent(), -1),
                       k->isExpanded()});
    }
    return knoten;
}

// The floor of the tree: a bare model filled with the same nodes, the same of them open.
void BaumBoden(BodenAnsicht& boden, const QList<Knoten>& knoten)
{
    auto* modell = new QStandardItemModel;
    QList<QStandardItem*> eintraege;
    eintraege.reserve(knoten.size());
    QList<QStandardItem*> oben;
    // The branches grow outside the model, which takes them in one step.
    for (const Knoten& k : knoten) {
        auto* eintrag = new QStandardItem(k.bild, k.text);
        eintrag->setData(k.tag, Qt::UserRole);
        eintrag->setEditable(false);
        if (k.eltern < 0)
            oben.append(eintrag);
        else
            eintraege.at(k.eltern)->appendRow(eintrag);
        eintraege.append(eintrag);
    }
    for (QStandardItem* eintrag : std::as_const(oben))
        modell->appendRow(eintrag);
    boden.zeigen(modell);
    for (int i = 0; i < knoten.size(); ++i) {
        if (knoten.at(i).offen)
            boden.ansicht.expand(eintraege.at(i)->index());
    }
    QApplication::processEvents();
}

// The texts of a list: its header, then its rows.
struct ListenTexte
{
    QStringList kopf;
    QList<QStringList> zeilen;
};

ListenTexte ListenTexteLesen(const QAbstractItemModel& modell)
{
    ListenTexte texte;
    for (int spalte = 0; spalte < modell.columnCount(); ++spalte)
        texte.kopf.append(modell.headerData(spalte, Qt::Horizontal).toString());
    for (int zeile = 0; zeile < modell.rowCount(); ++zeile) {
        QStringList zellen;
        for (int spalte = 0; spalte < modell.columnCount(); ++spalte)
            zellen.append(modell.index(zeile, spalte).data().toString());
        texte.zeilen.append(zellen);
    }
    return texte;
}

// The floor of the list: a bare model with the same texts.
void ListeBoden(BodenAnsicht& boden, const ListenTexte& texte)
{
    auto* modell = new QStandardItemModel;
    modell->setHorizontalHeaderLabels(texte.kopf);
    for (const QStringList& zellen : texte.zeilen) {
        QList<QStandardItem*> zeile;
        zeile.reserve(zellen.size());
        for (const QString& text : zellen) {
            auto* zelle = new QStandardItem(text);
            zelle->setEditable(false);
            zeile.append(zelle);
        }
        modell->appendRow(zeile);
    }
    boden.zeigen(modell);
    QApplication::processEvents();
}

// The list and the evaluation on the plain copy of the large stick, for the comparison.
QPair<Messreihe, Messreihe> UnverschluesseltMessen(QTextStream& info)
{
    const BenchUhr uhr;
    GrosserBenchStick stick(uhr, StickForm::Unverschluesselt);
    stick.programm.db.DatenbankSchliessen();
    frmStart fenster(stick.programm, [](Programm& programm) {
        programm.werte.Angemeldet = true;
        return programm.DatenbankOeffnen() == StickZugang::Offen;
    });
    if (!fenster.starten())
        throw DatenbankFehler(u"Der Start auf der unverschlüsselten Kopie ist fehlgeschlagen."_s);
    fenster.show();
    QApplication::processEvents();
    info << "Unverschlüsselte Kopie:\n";
    return {LaeufeMessen(Laeufe, [&] { ListeFuellen(fenster); }), AuswertungMessen(stick.programm, info)};
}

// The tree as the start-up and every save build it, with its categories closed; then built
// and its largest category opened, the students, against the same nodes in a bare model with
// the same nodes open.
bool BaumMessen(frmStart& fenster, QTextStream& info)
{
    auto& baum = *fenster.findChild<QTreeWidget*>(u"TV"_s);
    const auto aufbauen = [&fenster] {
        fenster.BaumAufbauen();
        QApplication::processEvents();
    };
    const auto schuelerOeffnen = [&] {
        aufbauen();
        baum.topLevelItem(0)->child(1)->setExpanded(true);
        QApplication::processEvents();
    };
    aufbauen();
    const qsizetype gebaut = BaumKnotenLesen(baum).size();
    schuelerOeffnen();
    const QList<Knoten> knoten = BaumKnotenLesen(baum);
    info << "Baum: " << gebaut << " Knoten nach dem Aufbau, " << knoten.size()
         << " mit geöffneten Schülern\n";
    bool ok = BenchZeile(u"BaumAufbauen (Kategorien geschlossen)"_s, LaeufeMessen(Laeufe, aufbauen), 0);
    BodenAnsicht boden(baum);
    ok &= BodenZeile(
        u"BaumAufbauen und Schüler öffnen"_s, u"Modell mit denselben Knoten, dieselben offen"_s,
        PaareMessen(Laeufe, ImProzess(schuelerOeffnen), ImProzess([&] { BaumBoden(boden, knoten); })),
        BaumBudget, Wachstum::Baum);
    return ok;
}

bool ListeMessen(frmStart& fenster, Messreihe& listeFuellen, QTextStream& info)
{
    auto& liste = *fenster.findChild<QTreeView*>(u"LV"_s);
    const ListenTexte texte = ListenTexteLesen(*liste.model());
    info << "Liste: " << texte.zeilen.size() << " Zeilen, " << texte.kopf.size() << " Spalten\n";
    BodenAnsicht boden(liste);
    const Messpaar paar = PaareMessen(Laeufe, ImProzess([&] { ListeFuellen(fenster); }),
                                      ImProzess([&] { ListeBoden(boden, texte); }));
    listeFuellen = paar.schritt;
    bool ok = BodenZeile(u"Liste aller Schüler füllen"_s, u"Modell mit denselben Texten"_s, paar, ListeBudget,
                         Wachstum::Liste);
    BenchZeile(u"Liste sortieren (Spaltenkopf)"_s,
               LaeufeMessen(Laeufe,
                            [&] {
                                emit liste.header()->sectionClicked(1);
                                QApplication::processEvents();
                            }),
               0);
    return ok;
}

bool Messen(QTextStream& info)
{
    const QString stick = GrosserStick();
    QTemporaryDir ordner;
    OrdnerKopieren(stick, ordner.path());
    AnmeldungOhneAufwand(ordner.path());
    info << "Großer Stick " << BestandsFaktor() << "-fach\n";
    bool ok = BodenZeile(u"Start bis gemaltes Hauptfenster, ohne Schlüsselableitung"_s,
                         u"leeres Hauptfenster gleicher Größe"_s, StartPaareMessen(ordner.path(), info),
                         StartBudget, Wachstum::Start);

    const BenchUhr uhr;
    StilleRueckfragen fragen;
    StilleAussenwelt welt;
    Programm programm(ordner.path(), ProgrammDateiName, fragen, welt, uhr);
    SpitzeZuruecksetzen();
    const auto fenster = Starten(programm);
    if (!fenster)
        throw DatenbankFehler(u"Der Programmstart ist fehlgeschlagen."_s);
    int fensterZahl = 0;
    for (const QWidget* w : QApplication::topLevelWidgets())
        fensterZahl += w->isVisible() ? 1 : 0;
    info << "Nach dem Start offene Fenster: " << fensterZahl << ", Speicher " << SpitzeMB() << " MB\n";
    ListeFuellen(*fenster);
    ok &= BenchZeile(u"Speicher nach Start und Liste aller Schüler (Spitze)"_s, SpitzeMB(), SpeicherBudgetMB,
                     u"MB"_s, Wachstum::Speicher);

    ok &= BaumMessen(*fenster, info);
    Messreihe listeFuellen;
    ok &= ListeMessen(*fenster, listeFuellen, info);

    QString groesse;
    const Messreihe register_ = RegisterMessen(programm, groesse);
    ok &= BenchZeile(u"Klassenbuch neu zeichnen ("_s + groesse + u')', register_, 50);

    const Messreihe auswertung = AuswertungMessen(programm, info);
    ok &= BenchZeile(u"Fehlzeitenauswertung aller Schüler, 1 Schuljahr"_s, auswertung, 2000,
                     Wachstum::Auswertung);
    ok &= BenchZeile(u"Fehlzeitenauflistung 1 Schüler, 10 Jahre"_s, AuflistungMessen(programm, info), 100);

    const auto [listeKlar, auswertungKlar] = UnverschluesseltMessen(info);
    ok &= VerhaeltnisZeile(u"Liste füllen, verschlüsselt"_s, listeFuellen, listeKlar, 1.3);
    ok &= VerhaeltnisZeile(u"Fehlzeitenauswertung, verschlüsselt"_s, auswertung, auswertungKlar, 1.3);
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
    if (argumente.size() == 4 && argumente.at(1) == LeerSchalter)
        return LeerAlsKind({argumente.at(2).toInt(), argumente.at(3).toInt()});

    QTextStream info(stderr);
    try {
        return Messen(info) ? 0 : 1;
    } catch (const DatenbankFehler& fehler) {
        info << fehler.meldung() << "\n";
        return 2;
    }
}
