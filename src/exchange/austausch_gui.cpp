#include "exchange/austausch_gui.h"

#include "basis/helfer.h"
#include "dialogs/frmsuchauswahl.h"
#include "dialogs/twips_gui.h"
#include "domain/brief.h"
#include "domain/programm.h"
#include "domain/zuordnung.h"
#include "store/tabellen.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QComboBox* FremdSystemAuswahl(QWidget* form, QStringList& zuordnung)
{
    auto* liste = new QComboBox(form);
    liste->setObjectName(u"cmbFremdSystem"_s);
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
    liste->clear();
    liste->addItem(u"CSV-Datei (z.B. Excel)"_s);
    for (const QString& pfad : ZuordnungsDateien(programm.pfad(u"ImportExport"_s)))
        liste->addItem(DateiNameOhneEndung(pfad), pfad);
    liste->setVisible(liste->count() > 1);
    liste->setCurrentIndex(0);
}

QStringList GewaehlteZuordnung(const QComboBox* liste)
{
    if (liste->currentIndex() <= 0)
        return {};
    return ZuordnungLaden(liste->currentData().toString());
}

void VorlagenMenueAufbauen(QMenu* menue, const Programm& programm,
                           const std::function<void(const QString&)>& waehlen)
{
    menue->clear();
    const QStringList vorlagen = VorlagenDateien(programm);
    for (int i = 0; i < vorlagen.size(); ++i) {
        const QString pfad = vorlagen.at(i);
        QAction* eintrag = menue->addAction(DateiNameOhneEndung(pfad));
        eintrag->setObjectName(u"mnuVorl("_s + QString::number(i + 1) + u')');
        QObject::connect(eintrag, &QAction::triggered, menue, [waehlen, pfad] { waehlen(pfad); });
    }
    menue->menuAction()->setVisible(!vorlagen.isEmpty());
    menue->setEnabled(!vorlagen.isEmpty());
}

bool BriefAnAuswahl(Programm& programm, QChar art, QWidget* eltern)
{
    const QString tabelle = art == Brief::Schueler ? Tabelle::Schueler : Tabelle::Betrieb;
    const QString ergebnis = SuchAuswahl(programm, tabelle, eltern);
    if (ergebnis.isEmpty())
        return false;
    return BriefErstellen(programm, art, SuchErgebnisID(ergebnis), StandardVorlage(programm));
}

QGridLayout* ZeilenRaster(QGroupBox* rahmen, int dehnSpalte, const QSize& mindestGroesse)
{
    auto* innen = new QWidget;
    auto* raster = new QGridLayout(innen);
    raster->setColumnStretch(dehnSpalte, 1);
    raster->setAlignment(Qt::AlignTop);
    auto* rollen = new QScrollArea(rahmen);
    rollen->setWidgetResizable(true);
    rollen->setFrameShape(QFrame::NoFrame);
    rollen->setWidget(innen);
    rollen->setMinimumSize(mindestGroesse);
    auto* spalte = new QVBoxLayout(rahmen);
    spalte->addWidget(rollen);
    return raster;
}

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
