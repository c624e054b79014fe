// pultino-screenshots: shows every window of the program on a demo stick and saves each as a
// PNG file, for the manual and for reviewing the look of the windows. Runs without a screen
// (QT_QPA_PLATFORM=offscreen); messages the program would show are printed instead.

#include "absence/frmbirthday.h"
#include "app/rueckfragen_gui.h"
#include "app/start_gui.h"
#include "basis/aussenwelt.h"
#include "basis/rueckfragen.h"
#include "basis/uhr.h"
#include "calendar/frmfarbenkalender.h"
#include "calendar/frmfeiertage.h"
#include "calendar/frmfeiertagsupdate.h"
#include "calendar/frmkalender.h"
#include "calendar/frmstundenplan.h"
#include "demo/beispielstick.h"
#include "dialogs/frmbetrieb.h"
#include "dialogs/frmdatumvonbis.h"
#include "dialogs/frmevent.h"
#include "dialogs/frmfehlzeit.h"
#include "dialogs/frmschuelerauswahl.h"
#include "dialogs/frmsuchauswahl.h"
#include "domain/anmeldung.h"
#include "domain/programm.h"
#include "domain/stick.h"
#include "exchange/frmexport.h"
#include "exchange/frmimport.h"
#include "exchange/frmserienbrief.h"
#include "help/frmhilfe.h"
#include "mainwindow/frminfo.h"
#include "mainwindow/frmlistvieweinstellungen.h"
#include "mainwindow/frmstart.h"
#include "print/frmdruck.h"
#include "settings/frmdatensicherung.h"
#include "settings/frmdelete.h"
#include "settings/frmlizenznehmer.h"
#include "settings/frmpasswort.h"
#include "settings/frmpasswortvergessen.h"
#include "settings/frmwiederherstellungsschluessel.h"
#include "store/datenbank.h"
#include "store/schluesseldatei.h"
#include "store/wiederherstellung.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>
#include <QTreeWidget>
#include <functional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// One stream for the whole program, made at the first call. Lines that end with a plain line break
// may wait in its buffer until the next Qt::endl or the end of the program.
QTextStream& ausgabe()
{
    static QTextStream stream(stderr);
    return stream;
}

// The user of the screenshots: reads every message aloud and answers "Cancel".
class Zuschauer : public Rueckfragen, public Aussenwelt, public Uhr
{
public:
    // The text goes to the console, so no message box blocks the run.
    Antwort meldung(const QString& text, const QString& titel, Symbol, Knoepfe, const QString&) override
    {
        ausgabe() << "  Meldung [" << titel << "]: " << text << Qt::endl;
        return Antwort::Abbrechen;
    }
    std::optional<QString> eingabe(const QString& text, const QString&, const QString&) override
    {
        ausgabe() << "  Eingabe: " << text << Qt::endl;
        return std::nullopt;
    }
    QString dateiOeffnen(const QString&, const QString&, const QString&) override
    {
        // The path serves one dialog: it is taken and cleared in the same step, so the next dialog
        // gets an empty path, as from a cancelled one. A step must set naechsteDatei right before
        // the click that asks for a file.
        return std::exchange(naechsteDatei, QString());
    }
    QString dateiSpeichern(const QString& titel, const QString& filter, const QString& vorgabe) override
    {
        // The proposed file name is kept and put into the target folder. Other file types, and
        // PDFs without --pdf, get the one prepared path or none.
        if (!pdfOrdner.isEmpty() && filter.contains(u"*.pdf"_s))
            return QDir(pdfOrdner).filePath(vorgabe);
        return dateiOeffnen(titel, filter, vorgabe);
    }
    // Colour, printer and links are refused and help calls ignored, so a click during the run
    // starts nothing outside the program.
    std::optional<QColor> farbe(const QColor&) override { return std::nullopt; }
    bool drucker(QPrinter&) override { return false; }
    bool oeffnen(const QUrl&) override { return false; }
    void hilfeZeigen(Hilfe, const QString&) override {}
    // The date is the real one, the time is fixed, so the time of day of a run does not show in
    // the pictures.
    QDateTime jetzt() const override { return QDateTime(QDate::currentDate(), QTime(9, 30)); }

    QString naechsteDatei; // the answer to the next file dialog
    QString pdfOrdner;     // with --pdf: where every PDF the program offers to save goes
};

// A window that first asks for a class gets the car class; one that asks for a filter of
// students gets all of them. True when the dialog was such a question.
bool VorfrageBeantworten(QWidget* dialog, const QString& name)
{
    // The name is compared so that the run which photographs this very dialog does not click it
    // away as a question. The two cases below do the same.
    if (auto* auswahl = qobject_cast<frmSuchAuswahl*>(dialog); auswahl && name != u"suchauswahl") {
        auto* liste = auswahl->findChild<QListWidget*>(u"List1"_s);
        const QList<QListWidgetItem*> treffer = liste->findItems(u"KFZ 25B"_s, Qt::MatchStartsWith);
        // Without a match the dialog keeps its own selection and is confirmed with it.
        if (!treffer.isEmpty())
            liste->setCurrentItem(treffer.first());
        auswahl->findChild<QAbstractButton*>(u"btnSave"_s)->click();
        return true;
    }
    // The period is accepted as the dialog proposes it.
    if (auto* zeitraum = qobject_cast<frmDatumVonBis*>(dialog); zeitraum && name != u"datum_von_bis") {
        zeitraum->findChild<QAbstractButton*>(u"btnOK"_s)->click();
        return true;
    }
    if (auto* filter = qobject_cast<frmSchuelerAuswahl*>(dialog); filter && name != u"schuelerauswahl") {
        filter->findChild<QAbstractButton*>(u"btnSave"_s)->click();
        return true;
    }
    return false;
}

// Takes the pictures and writes them to the target folder. A list of names limits what is saved,
// not what runs: zeigen and modal still open their windows, so the steps behind them find the same
// state as in a full run.
class Aufnahme
{
public:
    Aufnahme(const QString& ziel, const QStringList& nur, const QString& anhang)
        : m_ziel(ziel), m_nur(nur), m_anhang(anhang)
    {
    }

    // An empty list means that no choice was made, so each name is wanted.
    bool gewuenscht(const QString& name) const { return m_nur.isEmpty() || m_nur.contains(name); }

    // Saves what the window shows now.
    void speichern(const QString& name, QWidget* fenster)
    {
        if (!gewuenscht(name))
            return;
        // Outstanding layout and paint events are handled first, else the picture could show a
        // half-built window.
        warten();
        // Name and suffix are joined as they are: "info" with "_200" gives info_200.png.
        const QString datei = QDir(m_ziel).filePath(name + m_anhang + u".png"_s);
        // A failed save is reported and the run goes on with the next window.
        if (fenster->grab().save(datei))
            ausgabe() << datei << Qt::endl;
        else
            ausgabe() << "Fehler: " << datei << " wurde nicht geschrieben.\n";
    }

    // Shows a window that is not modal, saves it and closes it.
    void zeigen(const QString& name, QWidget* fenster)
    {
        fenster->show();
        speichern(name, fenster);
        fenster->close();
    }

    // Runs a step that opens a modal dialog, saves the dialog once it is up and closes it.
    // vorher may work on the open dialog first. Without a name only the questions before
    // are answered and other dialogs closed.
    void modal(const QString& name, const std::function<void()>& oeffnen,
               const std::function<void(QWidget*)>& vorher = {})
    {
        // A modal dialog that is open before the step belongs to the caller and must not be
        // touched by the timer.
        QWidget* bisher = QApplication::activeModalWidget();
        bool gesehen = false;
        // The step blocks in the dialog's own event loop until the dialog closes, so the work on
        // it has to come from a timer that fires inside that loop. The timer is local and ends
        // with this method.
        QTimer wache;
        wache.setInterval(30);
        // Until the step returns, every further dialog (a question after the picture) is closed too.
        QObject::connect(&wache, &QTimer::timeout, &wache, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog || dialog == bisher)
                return;
            // Questions are answered only before the picture. Once it is taken, the same kind of
            // dialog is closed like any other.
            if (!gesehen && VorfrageBeantworten(dialog, name))
                return;
            if (!gesehen && !name.isEmpty()) {
                // Set before the work on the dialog, because saving processes events; a nested
                // call can then not take the picture a second time. It is also set when the name
                // is not wanted, so the hint at the end stays away.
                gesehen = true;
                if (vorher)
                    vorher(dialog);
                speichern(name, dialog);
            }
            // Rejecting ends exec() as Cancel does, which lets the step return or open its next
            // dialog.
            if (auto* d = qobject_cast<QDialog*>(dialog))
                d->reject();
            else
                dialog->close();
        });
        // Must run before the step, since the step does not return while its dialog is open.
        wache.start();
        oeffnen();
        // Reached without a picture when the step opened no dialog, or nothing but questions.
        if (!gesehen && !name.isEmpty())
            ausgabe() << "Hinweis: " << name << " wurde nicht gezeigt.\n";
    }

    static void warten()
    {
        // Handling one event can post others, such as a repaint after a new layout, so one pass is
        // not enough.
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            QApplication::sendPostedEvents();
        }
    }

private:
    QString m_ziel;
    QStringList m_nur;
    QString m_anhang;
};

// Finds a child widget of the given type by its object name at any depth. Gives null after a hint
// when there is none, so callers can skip a picture instead of stopping the run.
template <typename T> T* teil(QWidget* fenster, const QString& name)
{
    T* gefunden = fenster->findChild<T*>(name);
    if (!gefunden)
        ausgabe() << "Hinweis: " << name << " fehlt.\n";
    return gefunden;
}

// The tree node reached by its texts from the root on, opening the nodes on the way (the tree
// makes a node's children when it opens).
QTreeWidgetItem* knoten(QTreeWidget* baum, const QStringList& pfad)
{
    // The path starts below the first top-level node, so the root itself is not named in it.
    QTreeWidgetItem* aktuell = baum->topLevelItem(0);
    for (const QString& text : pfad) {
        // Must come before the children are counted, or a node not opened yet would seem empty.
        if (aktuell)
            aktuell->setExpanded(true);
        QTreeWidgetItem* gefunden = nullptr;
        for (int i = 0; aktuell && i < aktuell->childCount() && !gefunden; ++i) {
            // An empty text takes the first child: Klasse, "KFZ 25B" and an empty text lead to the
            // first student of that class.
            if (text.isEmpty() || aktuell->child(i)->text(0) == text)
                gefunden = aktuell->child(i);
        }
        // Null once a text is not found. The remaining texts then do nothing and the result is
        // null.
        aktuell = gefunden;
    }
    return aktuell;
}

void klicken(frmStart& w, const QStringList& pfad)
{
    auto* baum = teil<QTreeWidget>(&w, u"TV"_s);
    QTreeWidgetItem* k = knoten(baum, pfad);
    if (!k) {
        // The selection stays where it was, so a picture taken next shows the former node.
        ausgabe() << "Hinweis: Knoten " << pfad.join(u'/') << " fehlt.\n";
        return;
    }
    baum->setCurrentItem(k);
    baum->scrollToItem(k);
    // Gives the window time to show the new node before the caller saves it or clicks a button.
    Aufnahme::warten();
}

// The preview the last step opened, or null.
frmDruck* neueVorschau()
{
    // Takes the first visible preview, so an earlier one has to be closed before the next is
    // opened; VorschauAufnehmen sees to that.
    for (QWidget* fenster : QApplication::topLevelWidgets()) {
        if (auto* druck = qobject_cast<frmDruck*>(fenster); druck && druck->isVisible())
            return druck;
    }
    return nullptr;
}

void VorschauAufnehmen(Aufnahme& a, const QString& name, frmDruck* vorschau)
{
    if (!vorschau) {
        ausgabe() << "Hinweis: Vorschau " << name << " wurde nicht geöffnet.\n";
        return;
    }
    // A fixed size keeps the pictures of the previews alike.
    vorschau->resize(1100, 820);
    a.speichern(name, vorschau);
    // The preview's PDF button: with --pdf its file dialog is answered with a file in the target
    // folder, else it is cancelled.
    if (a.gewuenscht(name))
        vorschau->findChild<QAbstractButton*>(u"btnButton(2)"_s)->click();
    vorschau->close();
    // The event loop destroys the preview later, so the caller must not use its pointer after this
    // call.
    vorschau->deleteLater();
    Aufnahme::warten();
}

void Anmeldefenster(Aufnahme& a, Programm& p, Zuschauer& zuschauer)
{
    {
        frmPasswort passwort(p);
        a.zeigen(u"passwort"_s, &passwort);
    }
    {
        // The functions given to this window and to the owner's window below just return false, so
        // nothing entered there is stored.
        frmPasswortVergessen vergessen([](const QString&, const QString&, const QString&) { return false; });
        a.zeigen(u"passwort_vergessen"_s, &vergessen);
    }
    {
        frmLizenzNehmer besitzer([](const Besitzer&) { return false; });
        a.zeigen(u"besitzer"_s, &besitzer);
    }
    {
        // The key is made for the picture and is not the one of the demo stick.
        frmWiederherstellungsschluessel schluessel(p, WiederherstellungsSchluesselErzeugen());
        a.zeigen(u"wiederherstellungsschluessel"_s, &schluessel);
    }
    // The first set-up needs a stick that is not set up yet.
    QTemporaryDir neuerStick;
    StickOrdnerAnlegen(neuerStick.path());
    Programm neu(neuerStick.path(), ProgrammDateiName, zuschauer, zuschauer, zuschauer);
    // A request to exit from this second Programm does nothing, so closing its set-up window does
    // not end the run.
    neu.setzeAusstieg([](int) {});
    {
        frmPasswort einrichtung(neu);
        a.zeigen(u"einrichtung"_s, &einrichtung);
    }
    // The temporary folder is removed when the function ends. The database must be closed by then,
    // as Windows does not delete open files.
    neu.db.DatenbankSchliessen();
}

// A copy of the stick with one page damaged, as a failing stick leaves it: the start shows its
// message (a real message box) instead of a main window.
void BeschaedigterStick(Aufnahme& a, const Programm& p, Zuschauer& zuschauer)
{
    const QString name = u"beschaedigte_datenbank"_s;
    // Left out completely when not wanted, since no later step builds on the copy.
    if (!a.gewuenscht(name))
        return;
    QTemporaryDir kopie;
    const QString datenbank = kopie.filePath(Datenbank::DateiName);
    QFile::copy(p.pfad(Datenbank::DateiName), datenbank);
    // The key file goes along so that the demo password still fits the copied database and the
    // damage is what the start runs into.
    QFile::copy(SchluesseldateiPfad(p.Programmordner()), SchluesseldateiPfad(kopie.path()));
    QFile datei(datenbank);
    // The middle of the file lies well behind the start of the database: for 40960 bytes it is
    // position 20480.
    if (!datei.open(QIODevice::ReadWrite) || !datei.seek(datei.size() / 2)) {
        ausgabe() << "Fehler: " << datenbank << " kann nicht verändert werden.\n";
        return;
    }
    // peek() leaves the position alone, so the write hits the byte just read. Inverting its bits
    // makes sure that it changes, 0x0F becoming 0xF0, while the file keeps its size.
    const char byte = datei.peek(1).at(0);
    datei.write(QByteArray(1, char(~byte)));
    // Writes the buffered byte to the file before the program opens it.
    datei.close();

    // Used in place of the printing Zuschauer, which would leave no message window to photograph.
    QtRueckfragen fragen;
    Programm beschaedigt(kopie.path(), ProgrammDateiName, fragen, zuschauer, zuschauer);
    beschaedigt.setzeAusstieg([](int) {});
    frmPasswort anmeldung(beschaedigt);
    anmeldung.show();
    if (auto* eingabe = teil<QLineEdit>(&anmeldung, u"Text1(0)"_s))
        eingabe->setText(BeispielPasswort);
    // The click blocks while the message is open, so it runs as a step of modal.
    if (auto* ok = teil<QAbstractButton>(&anmeldung, u"Command1(0)"_s))
        a.modal(name, [ok] { ok->click(); });
    // Closed before the temporary folder is removed with its files.
    beschaedigt.db.DatenbankSchliessen();
}

void Hauptfensteransichten(Aufnahme& a, frmStart& w)
{
    // Taken before the first click in the tree, so it shows the window as it starts.
    a.speichern(u"hauptfenster_uebersicht"_s, &w);
    // The names in these paths are those of the demo stick's data; a name changed there must be
    // changed here too.
    klicken(w, {u"Klasse"_s, u"KFZ 25B"_s});
    a.speichern(u"hauptfenster_klasse"_s, &w);
    klicken(w, {u"Klasse"_s, u"FI 25 Block"_s});
    a.speichern(u"hauptfenster_klasse_einzelplan"_s, &w);
    klicken(w, {u"Klasse"_s, u"KFZ 25B"_s, QString()});
    a.speichern(u"hauptfenster_schueler"_s, &w);
    klicken(w, {u"Betrieb"_s, u"Autohaus Kemper"_s});
    a.speichern(u"hauptfenster_betrieb"_s, &w);
    klicken(w, {u"Beruf"_s, u"Kfz-Mechatroniker/in"_s});
    a.speichern(u"hauptfenster_beruf"_s, &w);
    klicken(w, {u"Schüler"_s});
    a.speichern(u"hauptfenster_liste"_s, &w);
    klicken(w, {u"Klasse"_s});
    a.speichern(u"hauptfenster_klassenliste"_s, &w);
}

void Einstellungsfenster(Aufnahme& a, Programm& p, frmStart& w)
{
    a.modal(u"datensicherung"_s, [&] { frmDatenSicherung(p, &w).exec(); });
    a.modal(u"alle_daten_loeschen"_s, [&] { frmDelete(p, &w).exec(); });
    a.modal(u"info"_s, [&] { frmInfo(p, &w).exec(); });
    // The list must show the students before its settings are opened, as the dialog is given this
    // very list.
    klicken(w, {u"Schüler"_s});
    if (auto* liste = teil<QTreeView>(&w, u"LV"_s))
        a.modal(u"listeneinstellungen"_s, [&] { frmListViewEinstellungen(p, &w).ShowMe(liste); });
    // The dialogs take their input from the shared values in p.werte, so these are set before the
    // dialog is built. The same holds for the company's name below.
    p.werte.SuchTabelle = u"Klasse"_s;
    a.modal(u"suchauswahl"_s, [&] { frmSuchAuswahl(p, &w).exec(); });
    a.modal(u"schuelerauswahl"_s, [&] { frmSchuelerAuswahl(p, &w).exec(); });
    p.werte.BetriebsName = u"Autohaus Kemper"_s;
    a.modal(u"betrieb"_s, [&] { frmBetrieb(p, &w).exec(); });
}

void Kalenderfenster(Aufnahme& a, Programm& p, frmStart& w)
{
    // The program's own clock, here the Zuschauer, so dialogs and prepared dates agree on the day.
    const QDate heute = p.uhr.heute();
    for (const auto& [modus, name] : {std::pair{Kalenderart::Schule, u"kalender_freie_tage"_s},
                                      std::pair{Kalenderart::Klasse, u"kalender_klasse"_s},
                                      std::pair{Kalenderart::Geburtstage, u"kalender_geburtstage"_s}}) {
        // One dialog gives three pictures, depending on the mode. Mode and class are set in each
        // round, so no round relies on what the one before left behind.
        p.werte.KalenderModus = modus;
        p.werte.AktuelleKlassenID = BeispielKlasse::Kfz;
        a.modal(name, [&] { frmKalender(p, &w).exec(); });
    }
    p.werte.KalenderModus = Kalenderart::Schule;
    // The colour window needs a calendar to work on. The calendar is merely shown, not run with
    // exec(), so the colour window above it is the modal dialog that gets the picture.
    a.modal(u"farben"_s, [&] {
        frmKalender kalender(p, &w);
        kalender.show();
        frmFarbenKalender(p, kalender, &kalender).exec();
    });
    p.werte.EventModus = Eventaktion::Neu;
    p.werte.EventDaten = {heute.addDays(4), heute.addDays(4), heute.addDays(5)};
    p.werte.AktuelleKlassenID = BeispielKlasse::Kfz;
    a.modal(u"ereignis"_s, [&] {
        frmEvent ereignis(p, 0, &w);
        // The dialog can report that it is not ready. It is then not run, and modal prints its
        // hint.
        if (ereignis.bereit())
            ereignis.exec();
    });
    a.modal(u"feiertage"_s, [&] { frmFeierTage(p, &w).exec(); });
    a.modal(u"feiertagsupdate"_s, [&] { frmFeiertagsUpdate(p, &w).exec(); });
    a.modal(u"datum_von_bis"_s, [&] { frmDatumVonBis(p, &w).exec(); });

    Programmwerte& werte = p.werte;
    klicken(w, {u"Klasse"_s, u"FI 25 Block"_s});
    werte.PlanKlassenID = BeispielKlasse::Informatik;
    werte.PlanKlassenName = u"FI 25 Block"_s;
    // The plan runs over the demo school's year of today, from its first to its last day.
    const BeispielSchuljahr jahr = BeispielSchuljahrVon(heute);
    werte.PlanVon = jahr.erster;
    werte.PlanBis = jahr.letzter;
    a.modal(u"stundenplan"_s, [&] { frmStundenPlan(p, &w).exec(); });
}

void Fehlzeitfenster(Aufnahme& a, Programm& p, frmStart& w)
{
    // Picks the latest late arrival that also has a note, so the form shows filled fields: not a
    // whole day, a count above 0 and a text.
    const auto fehltag = p.db.oeffnen(u"SELECT SchülerID, Datum FROM t_Gefehlt WHERE Gefehlt = 0 AND "
                                      u"AnfAnzahl > 0 AND AnfText IS NOT NULL ORDER BY Datum DESC LIMIT 1"_s);
    // Without such a record the picture is left out without a hint.
    if (!fehltag.eof()) {
        p.werte.AktuellerSchuelerID = fehltag.wert(0).toInt();
        p.werte.FehlzeitDatum = fehltag.wert(1).toDate();
        p.werte.FehlGrundVorwahl = 0;
        a.modal(u"fehlzeit"_s, [&] { frmFehlZeit(p, &w).exec(); });
    }
    frmBirthDay geburtstage(p, &w);
    // A widget with a parent is drawn inside it unless this flag makes it a window of its own.
    geburtstage.setWindowFlag(Qt::Window);
    a.zeigen(u"geburtstage"_s, &geburtstage);
}

void Austauschfenster(Aufnahme& a, Programm& p, Zuschauer& zuschauer, frmStart& w)
{
    // The import with the demo's mapping file and its CSV file chosen.
    a.modal(
        u"import"_s, [&] { frmImport(p, &w).exec(); },
        [&](QWidget* import) {
            auto* system = import->findChild<QComboBox*>(u"cmbFremdSystem"_s);
            // findText gives -1 when no entry starts with the name, which clears the selection.
            system->setCurrentIndex(system->findText(u"Schulverwaltung"_s, Qt::MatchStartsWith));
            // Set before the click, because the button asks for the file at once and Zuschauer
            // hands out this path.
            zuschauer.naechsteDatei = p.pfad(u"ImportExport/Schulverwaltung.csv"_s);
            import->findChild<QAbstractButton*>(u"btnSuchen"_s)->click();
            import->resize(import->width(), 720);
        });
    // The export to the same system, and a serial letter with the parents' letter chosen.
    const auto dateiWaehlen = [&zuschauer](QWidget* fenster, const QString& datei) {
        // The same order as for the import: first the answer, then the click that asks for it.
        zuschauer.naechsteDatei = datei;
        fenster->findChild<QAbstractButton*>(u"btnSuchen"_s)->click();
        fenster->resize(fenster->width(), 640);
    };
    a.modal(
        u"export"_s,
        [&] {
            frmExport exportFenster(p, &w);
            // Part of the step and not done before it, so that a question it may open is answered
            // by the timer of modal.
            exportFenster.ExportQuelleBilden();
            exportFenster.exec();
        },
        [&](QWidget* exportFenster) {
            auto* system = exportFenster->findChild<QComboBox*>(u"cmbFremdSystem"_s);
            system->setCurrentIndex(system->findText(u"Schulverwaltung"_s, Qt::MatchStartsWith));
            dateiWaehlen(exportFenster, p.pfad(u"ImportExport/Export Schüler.csv"_s));
        });
    a.modal(
        u"serienbrief"_s, [&] { frmSerienBrief(p, &w).exec(); },
        [&](QWidget* brief) {
            // The letter is chosen first; the loop below then fills the fields the window offers
            // for it.
            dateiWaehlen(brief, p.pfad(u"Vorlagen/Elternbrief Fehlzeiten.rtf"_s));
            // The values a teacher picks from the field menu.
            const QHash<QString, QString> felder = {
                {u"Name"_s, u"*Schüler.Name"_s},       {u"Vorname"_s, u"*Schüler.Vorname"_s},
                {u"Strasse"_s, u"*Schüler.Strasse"_s}, {u"PLZ"_s, u"*Schüler.PLZ"_s},
                {u"Ort"_s, u"*Schüler.Ort"_s},         {u"DatumHeute"_s, u"*Heute"_s},
                {u"Klasse"_s, u"*Klasse.Name"_s}};
            // The number of fields depends on the letter, so the loop runs until a label or its
            // input with that number is missing.
            for (int i = 0;; ++i) {
                auto* name = brief->findChild<QLabel*>(u"Label1(%1)"_s.arg(i));
                auto* wert = brief->findChild<QLineEdit*>(u"Text1(%1)"_s.arg(i));
                if (!name || !wert)
                    break;
                // The label decides the value, so "Klasse" gets "*Klasse.Name". A field not in the
                // table gets an empty text.
                wert->setText(felder.value(name->text()));
            }
        });
}

void Hilfefenster(Aufnahme& a, Programm& p)
{
    frmHilfe hilfe(p.pfad(u"Hilfe"_s), p.welt);
    hilfe.resize(980, 700);
    // The topic is opened before the picture, so the help shows a page of content.
    hilfe.HilfeStichwort(u"Klassenbuch"_s);
    a.zeigen(u"hilfe"_s, &hilfe);
}

void Vorschauen(Aufnahme& a, Programm& p, frmStart& w)
{
    klicken(w, {u"Klasse"_s, u"KFZ 25B"_s});
    if (auto* knopf = teil<QAbstractButton>(&w, u"btnKlassenBuch"_s)) {
        knopf->click();
        // The register from six weeks ago, so that it shows the term's absences.
        frmDruck* buch = neueVorschau();
        // Also copes with a preview that did not open: start is then null, and VorschauAufnehmen
        // reports it.
        if (auto* start = buch ? buch->findChild<QDateEdit*>(u"DTPicker1"_s) : nullptr)
            start->setDate(p.uhr.heute().addDays(-42));
        VorschauAufnehmen(a, u"druck_klassenbuch"_s, buch);
    }
    // The list of all students as a table of several pages.
    klicken(w, {u"Schüler"_s});
    // The button prints what the list shows, so the node of all students is selected just before.
    if (auto* knopf = teil<QAbstractButton>(&w, u"btnDruck"_s)) {
        knopf->click();
        VorschauAufnehmen(a, u"druck_tabellarische_auflistung"_s, neueVorschau());
    }
    klicken(w, {u"Klasse"_s, u"KFZ 25B"_s, QString()});
    if (auto* knopf = teil<QAbstractButton>(&w, u"btnKarteiKarte"_s)) {
        knopf->click();
        VorschauAufnehmen(a, u"druck_karteikarte"_s, neueVorschau());
    }
    // The car class's evaluation, and the listing of the student who missed most there.
    p.werte.AktuelleKlassenID = BeispielKlasse::Kfz;
    p.werte.AuswertungsArt = Auswertungsart::Klasse;
    p.werte.AuswertungsID = BeispielKlasse::Kfz;
    // Counts the absence records, not their length. Without any record the ID becomes 0.
    p.werte.AuflistungSchuelerID =
        p.db.wert(u"SELECT g.SchülerID FROM t_Gefehlt g JOIN t_Schüler s ON s.ID = g.SchülerID WHERE "
                  u"s.KlassenID = ? GROUP BY g.SchülerID ORDER BY count(*) DESC LIMIT 1"_s,
                  {BeispielKlasse::Kfz})
            .toInt();
    const QDate heute = p.uhr.heute();
    // From the first day of the demo school year up to today, where the demo's absences lie.
    p.werte.ZeitraumVon = BeispielSchuljahrVon(heute).erster;
    p.werte.ZeitraumBis = heute;
    for (const auto& [bericht, name] : {std::pair{u"Fehlzeitenauflistung"_s, u"druck_fehlzeitenauflistung"_s},
                                        std::pair{u"Fehlzeitendruck"_s, u"druck_fehlzeitendruck"_s},
                                        std::pair{u"Unterrichtsausfall"_s, u"druck_unterrichtsausfall"_s}}) {
        // Tested before the report is opened, so unwanted reports cost no time.
        if (!a.gewuenscht(name))
            continue;
        frmDruck* vorschau = nullptr;
        // The empty name means no picture here: modal answers the questions before the report and
        // closes other dialogs. DruckZeigen gives back the preview, which is saved afterwards.
        a.modal({}, [&] { vorschau = DruckZeigen(p, bericht, &w); });
        if (!vorschau)
            ausgabe() << "Hinweis: Der Bericht " << bericht << " wird noch nicht angeboten.\n";
        else
            VorschauAufnehmen(a, name, vorschau);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"pultino-screenshots"_s);
    // Lives in main so that it outlasts the windows that show its texts.
    QTranslator qtTexte;
    if (!QtTexteDeutsch(qtTexte))
        ausgabe() << "Hinweis: Die deutschen Texte von Qt fehlen.\n";
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Speichert jedes Fenster des Programms auf einem Vorführstick als PNG."_s);
    parser.addHelpOption();
    const QCommandLineOption nur(u"nur"_s, u"Nur diese Bilder (Namen mit Komma getrennt)."_s, u"NAMEN"_s);
    const QCommandLineOption anhang(u"anhang"_s, u"Anhang an jeden Dateinamen, z. B. _200."_s, u"TEXT"_s);
    const QCommandLineOption pdf(u"pdf"_s, u"Jede Druckvorschau auch als PDF in den Zielordner speichern."_s);
    parser.addOption(nur);
    parser.addOption(anhang);
    parser.addOption(pdf);
    parser.addPositionalArgument(u"STICK"_s, u"Der Programmordner eines Vorführsticks."_s);
    parser.addPositionalArgument(u"ZIEL"_s, u"Der Ordner der Bilder."_s);
    // Ends the program itself for --help and for unknown options, so the code below sees valid
    // options.
    parser.process(app);
    const QStringList argumente = parser.positionalArguments();
    if (argumente.size() != 2) {
        ausgabe() << parser.helpText();
        return 2;
    }
    QDir().mkpath(argumente.at(1));
    // Empty parts are dropped: "info,,hilfe," gives two names. Without --nur the list is empty,
    // which stands for every picture.
    Aufnahme a(argumente.at(1), parser.value(nur).split(u',', Qt::SkipEmptyParts), parser.value(anhang));

    // Comes before the first window is built, so that the pictures share the same fonts.
    SchriftenAnmelden(argumente.at(0));
    Zuschauer zuschauer;
    if (parser.isSet(pdf))
        zuschauer.pdfOrdner = argumente.at(1);
    // Declared after the Zuschauer it works with, so it is destroyed first. The one object serves
    // as message box, outside world and clock.
    Programm p(argumente.at(0), ProgrammDateiName, zuschauer, zuschauer, zuschauer);
    p.setzeAusstieg([](int) {});
    // Stands in for the password prompt: it signs in with the demo password and notes the result
    // in the shared values. A stick with another password therefore does not get past the start.
    frmStart w(p, [](Programm& programm) {
        Anmeldung anmeldung(programm);
        anmeldung.AnmeldeZustand();
        programm.werte.Angemeldet = anmeldung.PasswortPruefen(BeispielPasswort);
        return programm.werte.Angemeldet;
    });
    if (!w.starten()) {
        ausgabe() << "Fehler: Das Programm ist beim Start beendet worden.\n";
        return 1;
    }
    w.show();
    Aufnahme::warten();

    // The steps share p.werte and the main window's selection. Those that need a certain class,
    // mode or node set it themselves.
    Anmeldefenster(a, p, zuschauer);
    BeschaedigterStick(a, p, zuschauer);
    Hauptfensteransichten(a, w);
    Einstellungsfenster(a, p, w);
    Kalenderfenster(a, p, w);
    Fehlzeitfenster(a, p, w);
    Austauschfenster(a, p, zuschauer, w);
    Hilfefenster(a, p);
    Vorschauen(a, p, w);
    // Closed after the last step, since the windows read from it until then.
    p.db.DatenbankSchliessen();
    // Also given when single pictures are missing; the hints on the console tell which ones.
    return 0;
}
