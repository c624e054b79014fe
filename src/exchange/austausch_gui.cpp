/*
 * Holds what the letter commands and the exchange forms share: writing and opening letters with
 * their messages, and building common controls. The letter functions pass a BriefErgebnis from the
 * writing step to BriefZeigen, which opens the file or reports the failure and reduces the outcome
 * to true or false. Database errors are caught in the two functions that start a letter, so their
 * callers only see false. For the mapping list, FremdSystemAuswahl connects the selection first
 * and FremdSystemeFuellen fills it later, with each file's path stored as item data for
 * GewaehlteZuordnung.
 */
#include "exchange/austausch_gui.h"

#include "basis/aussenwelt.h"
#include "basis/helfer.h"
#include "basis/rueckfragen.h"
#include "dialogs/frmsuchauswahl.h"
#include "dialogs/twips_gui.h"
#include "domain/brief.h"
#include "domain/programm.h"
#include "domain/zuordnung.h"
#include "store/tabellen.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The value of a placeholder whose field the record does not have.
UnbekannterWert WertErfragen(Rueckfragen& fragen)
{
    // The returned function keeps a reference to fragen, so it must not be used after that object
    // is gone. The dialog proposes "-"; if it returns no value, the placeholder becomes an empty
    // text.
    return [&fragen](const QString& feld) {
        return fragen
            .eingabe(u"Geben Sie einen Wert für "_s + feld + u" ein: "_s, u"Unbekannter Wert"_s, u"-"_s)
            .value_or(QString());
    };
}

// No program took the letter: the teacher learns where it is and may open its folder.
void NichtGeoeffnetMelden(Programm& programm, const QString& datei)
{
    const auto antwort = programm.fragen.meldung(
        u"Der Brief wurde gespeichert, aber kein Programm hat ihn geöffnet:\n"_s +
            QDir::toNativeSeparators(datei) + u"\n\nMöchten Sie den Ordner mit dem Brief öffnen?"_s,
        u"Brief gespeichert"_s, Rueckfragen::Symbol::Information, Rueckfragen::Knoepfe::JaNein);
    if (antwort == Rueckfragen::Antwort::Ja)
        programm.welt.oeffnen(QUrl::fromLocalFile(QFileInfo(datei).absolutePath()));
}

// Opens a letter written, or tells why none was; true when it was written.
bool BriefZeigen(Programm& programm, const BriefErgebnis& brief, const QString& vorlage)
{
    using Art = BriefErgebnis::Art;
    switch (brief.art) {
    // The result is true even when no program opened the file, because it tells whether the letter
    // was written, not whether it was shown.
    case Art::Geschrieben:
        if (!programm.welt.oeffnen(QUrl::fromLocalFile(brief.datei)))
            NichtGeoeffnetMelden(programm, brief.datei);
        return true;
    case Art::OhneEmpfaenger:
        break;
    case Art::VorlageFehlt:
        programm.fragen.meldung(u"Die Briefvorlage 'Brief.DOC' befindet sich nicht im Pfad: "_s + u'\n' +
                                    QDir::toNativeSeparators(programm.Programmordner()),
                                {}, Rueckfragen::Symbol::Information);
        break;
    case Art::VorlageUnlesbar:
        programm.fragen.meldung(u"Die Briefvorlage kann nicht gelesen werden:\n"_s +
                                    QDir::toNativeSeparators(vorlage) + u'\n' + brief.fehler,
                                {}, Rueckfragen::Symbol::Fehler);
        break;
    case Art::NichtGeschrieben:
        BriefNichtGeschriebenMelden(programm.fragen, brief.datei);
        break;
    }
    return false;
}

// A letter to the company of kind Brief::Betrieb, or nothing written when the student is missing.
BriefErgebnis AnBetriebSchreiben(Programm& programm, int schuelerID, const UnbekannterWert& unbekannt)
{
    // A student without a company ends here with OhneEmpfaenger, before BriefSchreiben is called,
    // so no letter is started.
    const std::optional<int> betrieb = BetriebDesSchuelers(programm, schuelerID);
    if (!betrieb)
        return {BriefErgebnis::Art::OhneEmpfaenger, {}, {}};
    return BriefSchreiben(programm, Brief::Betrieb, *betrieb, StandardVorlage(programm), unbekannt);
}

} // namespace

bool BriefErstellen(Programm& programm, QChar art, int id, const QString& vorlage)
{
    // The question for unknown values is passed on as a function, so the user is asked while the
    // letter is being written, inside this try block.
    try {
        return BriefZeigen(
            programm, BriefSchreiben(programm, art, id, vorlage, WertErfragen(programm.fragen)), vorlage);
    } catch (const DatenbankFehler& fehler) {
        programm.fragen.fehlerMelden(fehler, {});
        return false;
    }
}

bool BriefAnBetriebDesSchuelers(Programm& programm, int schuelerID)
{
    // The company lookup belongs inside the try block as well, since it too may run into a
    // database error.
    try {
        return BriefZeigen(programm, AnBetriebSchreiben(programm, schuelerID, WertErfragen(programm.fragen)),
                           StandardVorlage(programm));
    } catch (const DatenbankFehler& fehler) {
        programm.fragen.fehlerMelden(fehler, {});
        return false;
    }
}

void BriefNichtGeschriebenMelden(Rueckfragen& fragen, const QString& datei)
{
    fragen.meldung(u"Die Datei konnte nicht geschrieben werden: "_s + QDir::toNativeSeparators(datei), {},
                   Rueckfragen::Symbol::Fehler);
}

QComboBox* FremdSystemAuswahl(QWidget* form, QStringList& zuordnung)
{
    auto* liste = new QComboBox(form);
    liste->setObjectName(u"cmbFremdSystem"_s);
    // The lambda writes through the reference to zuordnung whenever the index changes, also when
    // the list is filled or cleared by code, so the entries follow the list without a separate
    // first load. With form as context the connection ends when the form is destroyed.
    QObject::connect(liste, &QComboBox::currentIndexChanged, form,
                     [liste, &zuordnung] { zuordnung = GewaehlteZuordnung(liste); });
    return liste;
}

QLabel* DateiAnzeige(QWidget* form)
{
    auto* datei = new QLabel(form);
    datei->setObjectName(u"lblFile"_s);
    datei->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    datei->setMinimumWidth(TwipsZuPixel(5400, form));
    datei->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return datei;
}

void FremdSystemeFuellen(QComboBox* liste, const Programm& programm)
{
    // The list can be filled again without doubling entries. The first entry carries no path; the
    // others show the bare file name and hold the full path as data. One mapping file makes
    // count() 2, which is enough to show the list.
    liste->clear();
    liste->addItem(u"CSV-Datei (z.B. Excel)"_s);
    for (const QString& pfad : ZuordnungsDateien(programm.pfad(u"ImportExport"_s)))
        liste->addItem(DateiNameOhneEndung(pfad), pfad);
    liste->setVisible(liste->count() > 1);
    liste->setCurrentIndex(0);
}

QStringList GewaehlteZuordnung(const QComboBox* liste)
{
    // Index 0 is the plain CSV entry and -1 a list without a selection, as during clear(); neither
    // has a mapping file to load.
    if (liste->currentIndex() <= 0)
        return {};
    return ZuordnungLaden(liste->currentData().toString());
}

void VorlagenMenueAufbauen(QMenu* menue, const Programm& programm,
                           const std::function<void(const QString&)>& waehlen)
{
    // clear() deletes the actions the menu owns, and their connections with them, so a rebuilt
    // menu does not call waehlen twice.
    menue->clear();
    const QStringList vorlagen = VorlagenDateien(programm);
    for (int i = 0; i < vorlagen.size(); ++i) {
        const QString pfad = vorlagen.at(i);
        QAction* eintrag = menue->addAction(DateiNameOhneEndung(pfad));
        eintrag->setObjectName(u"mnuVorl("_s + QString::number(i + 1) + u')');
        // waehlen and pfad are captured by value, because the entry is triggered long after this
        // function and its loop have ended.
        QObject::connect(eintrag, &QAction::triggered, menue, [waehlen, pfad] { waehlen(pfad); });
    }
    // The entry that opens this menu in its parent menu is hidden through menuAction().
    menue->menuAction()->setVisible(!vorlagen.isEmpty());
    menue->setEnabled(!vorlagen.isEmpty());
}

bool BriefAnAuswahl(Programm& programm, QChar art, QWidget* eltern)
{
    // Any kind other than Brief::Schueler searches the companies.
    const QString tabelle = art == Brief::Schueler ? Tabelle::Schueler : Tabelle::Betrieb;
    const QString ergebnis = SuchAuswahl(programm, tabelle, eltern);
    if (ergebnis.isEmpty())
        return false;
    return BriefErstellen(programm, art, SuchErgebnisID(ergebnis), StandardVorlage(programm));
}

// Returns the empty grid for the caller to fill. The inner widget passes to the scroll area with
// setWidget, and the scroll area belongs to the frame, so deleting the frame removes them all. The
// frame must not have a layout yet, since one is installed here.
QGridLayout* ZeilenRaster(QGroupBox* rahmen, int dehnSpalte, const QSize& mindestGroesse)
{
    auto* innen = new QWidget;
    auto* raster = new QGridLayout(innen);
    raster->setColumnStretch(dehnSpalte, 1);
    raster->setAlignment(Qt::AlignTop);
    auto* rollen = new QScrollArea(rahmen);
    // Lets the inner widget take the width of the scroll area; otherwise the stretching column
    // would have no room to grow into.
    rollen->setWidgetResizable(true);
    rollen->setFrameShape(QFrame::NoFrame);
    rollen->setWidget(innen);
    rollen->setMinimumSize(mindestGroesse);
    auto* spalte = new QVBoxLayout(rahmen);
    spalte->addWidget(rollen);
    return raster;
}

// Only the closing button is connected here, to reject(). The caller connects and enables the
// action button and must add zeile to its own layout, because the row has no parent until then.
Knopfleiste KnopfleisteAnlegen(QDialog* form, const QString& aktion, const QString& endeTipp)
{
    auto* speichern = new QPushButton(aktion, form);
    speichern->setObjectName(u"btnSave"_s);
    speichern->setToolTip(u"Speichern"_s);
    speichern->setEnabled(false);
    auto* ende = new QPushButton(u"S&chließen"_s, form);
    ende->setObjectName(u"btnEnde"_s);
    ende->setToolTip(endeTipp);
    QObject::connect(ende, &QPushButton::clicked, form, &QDialog::reject);
    auto* zeile = new QHBoxLayout;
    zeile->addStretch();
    zeile->addWidget(speichern);
    zeile->addWidget(ende);
    return {speichern, ende, zeile};
}
