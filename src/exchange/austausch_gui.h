#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class Programm;
class QComboBox;
class QDialog;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSize;
class QMenu;
class QWidget;
class Rueckfragen;

// The exchange forms' list of mapping files ("cmbFremdSystem"): choosing an entry puts its
// entries into zuordnung, which must live as long as the list.
QComboBox* FremdSystemAuswahl(QWidget* form, QStringList& zuordnung);
// The exchange forms' sunken label showing the chosen file ("lblFile").
QLabel* DateiAnzeige(QWidget* form);

// "CSV-Datei (z.B. Excel)" and one entry per mapping file; visible only with mapping files.
void FremdSystemeFuellen(QComboBox* liste, const Programm& programm);
// The entries of the mapping file chosen in the list; empty for the first entry.
QStringList GewaehlteZuordnung(const QComboBox* liste);

// Writes a letter to the record of kind art ("S" student, "B" company) with that ID and opens
// it; unknown placeholders are asked. False when nothing was written (record missing, template
// missing or unreadable, file not writable; the user was told).
bool BriefErstellen(Programm& programm, QChar art, int id, const QString& vorlage);
// A letter with the standard template to the company in a student's BetriebsID.
bool BriefAnBetriebDesSchuelers(Programm& programm, int schuelerID);
// Tells that a letter's file could not be written.
void BriefNichtGeschriebenMelden(Rueckfragen& fragen, const QString& datei);

// The main menu's letters "Brief an einen Schüler" (art "S") and "Brief an den Betrieb" ("B"):
// the addressee is chosen in the selection dialog first; cancelling it writes nothing.
bool BriefAnAuswahl(Programm& programm, QChar art, QWidget* eltern);

// Fills the context menu "Vorlagen" of a student node with one entry per template in the
// folder "Vorlagen" (caption: file name without ending); the menu is visible only when
// there is one. Choosing an entry calls waehlen with the template's full path.
void VorlagenMenueAufbauen(QMenu* menue, const Programm& programm,
                           const std::function<void(const QString&)>& waehlen);

// The rows of an exchange form: a grid, top-aligned, in a scroll area that fills the frame;
// the stretching column is the one holding the values.
QGridLayout* ZeilenRaster(QGroupBox* rahmen, int dehnSpalte, const QSize& mindestGroesse);

// The action button (disabled until there is something to do) and "S&chließen" at the
// bottom right of an exchange form.
struct Knopfleiste
{
    QPushButton* speichern;
    QPushButton* ende;
    QHBoxLayout* zeile;
};
Knopfleiste KnopfleisteAnlegen(QDialog* form, const QString& aktion, const QString& endeTipp);
