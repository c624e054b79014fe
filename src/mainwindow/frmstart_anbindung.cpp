#include "basis/aussenwelt.h"
#include "basis/rueckfragen.h"
#include "calendar/frmkalender.h"
#include "dialogs/twips_gui.h"
#include "domain/brief.h"
#include "domain/programm.h"
#include "drawing/karteikarte.h"
#include "exchange/austausch_gui.h"
#include "exchange/frmexport.h"
#include "exchange/frmimport.h"
#include "exchange/frmserienbrief.h"
#include "mainwindow/frminfo.h"
#include "mainwindow/frmstart.h"
#include "print/frmdruck.h"
#include "print/frmdruck_tabelle.h"
#include "store/tabellen.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QTreeWidget>

void frmStart::anbinden(QAction* eintrag, const std::function<void()>& aktion)
{
    connect(eintrag, &QAction::triggered, this, [this, aktion] { sicher(aktion); });
    eintrag->setEnabled(true);
}

void frmStart::anbinden(const QString& name, const std::function<void()>& aktion)
{
    QAction* eintrag = findChild<QAction*>(name);
    Q_ASSERT_X(eintrag, "anbinden", qPrintable(name));
    anbinden(eintrag, aktion);
}

void frmStart::AnbindungenHerstellen()
{
    Programm& p = m_programm;
    Programmwerte& w = p.werte;

    anbinden(QStringLiteral("mnuImport"), [this] {
        if (ImportZeigen(m_programm, this))
            BaumAufbauen();
    });
    anbinden(QStringLiteral("mnuExport"), [this] { ExportZeigen(m_programm, this); });
    anbinden(QStringLiteral("mnuSerienbrief"), [this] { SerienBriefZeigen(m_programm, this); });
    anbinden(QStringLiteral("mnuBriefAnEinenSchueler"),
             [this] { BriefAnAuswahl(m_programm, Brief::Schueler, this); });
    anbinden(QStringLiteral("mnuBriefAnDenBetrieb"),
             [this] { BriefAnAuswahl(m_programm, Brief::Betrieb, this); });
    anbinden(mnuBriefAnEinenSchueler1,
             [&p, &w] { BriefErstellen(p, Brief::Schueler, w.AktuellerSchuelerID, StandardVorlage(p)); });
    anbinden(mnuBriefAnDenBetrieb1, [&p, &w] { BriefAnBetriebDesSchuelers(p, w.AktuellerSchuelerID); });
    anbinden(mnuBriefAnBetrieb2,
             [&p, &w] { BriefErstellen(p, Brief::Betrieb, w.AuswertungsID, StandardVorlage(p)); });

    anbinden(mnuKlassenBuch, [this] {
        if (MenueKnotenZeigen())
            KlassenbuchOeffnen();
    });
    anbinden(mnuKK, [this] {
        if (MenueKnotenZeigen())
            KarteikarteOeffnen();
    });
    anbinden(mnuAusw, [this] { DruckZeigen(m_programm, QStringLiteral("Fehlzeitendruck"), this); });
    anbinden(mnuUnterrichtsAusfall,
             [this] { DruckZeigen(m_programm, QStringLiteral("Unterrichtsausfall"), this); });
    anbinden(mnuFehlzeitenAuflistung, [this, &w] {
        w.AuflistungSchuelerID = w.AktuellerSchuelerID;
        if (w.AuflistungSchuelerID > 0)
            DruckZeigen(m_programm, QStringLiteral("Fehlzeitenauflistung"), this);
    });
    connect(btnDruck, &QToolButton::clicked, this, [this, &w] {
        sicher([this, &w] {
            w.MehrereMarkiert = LV->markierteZeilen().size() > 1;
            TabelleZeigen(
                m_programm, [this] { return TabellarischeAnsicht(); }, this);
        });
    });

    anbinden(QStringLiteral("mnuInhalt"), [&p] { p.welt.hilfeZeigen(Aussenwelt::Hilfe::Inhalt); });
    anbinden(QStringLiteral("mnuIndex"), [&p] { p.welt.hilfeZeigen(Aussenwelt::Hilfe::Index); });
    anbinden(QStringLiteral("mnuSuchen"), [&p] { p.welt.hilfeZeigen(Aussenwelt::Hilfe::Suchen); });
    anbinden(QStringLiteral("mnuInfo"), [this] { InfoZeigen(m_programm, this); });
}

// The student's templates, built afresh each time the menu opens: the folder may have changed.
void frmStart::VorlagenAnbieten(int schuelerID)
{
    VorlagenMenueAufbauen(mnuVorlagen, m_programm, [this, schuelerID](const QString& vorlage) {
        sicher([this, schuelerID, vorlage] {
            BriefErstellen(m_programm, Brief::Schueler, schuelerID, vorlage);
        });
    });
}

void frmStart::KalenderOeffnen(Kalenderart modus)
{
    sicher([this, modus] { KalenderZeigen(m_programm, modus, this); });
}

bool frmStart::MenueKnotenZeigen()
{
    QTreeWidgetItem* knoten = TV->menueKnoten();
    if (!knoten)
        return false;
    TV->setCurrentItem(knoten);
    return AktuellerSatz == Baum::KnotenTag(knoten);
}

void frmStart::KlassenbuchOeffnen()
{
    bool gespeichert = false;
    const int klasse = AktuellerSatz.toInt(&gespeichert);
    if (!gespeichert)
        return;
    m_programm.werte.AktuelleKlassenID = klasse;
    if (DatenVeraendert) {
        m_programm.fragen.meldung(QStringLiteral("Bitte zuerst Daten speichern."),
                                  QStringLiteral("Speichern"), Rueckfragen::Symbol::Information);
        return;
    }
    int stunden = 0;
    for (int i = 0; i < 7; ++i)
        stunden += txtWochenTag[i]->text().toInt();
    // A class with an individual plan has its lessons in the plan, not in the week.
    if (stunden == 0 && !(WochenAnzahl() == 0 && !m_universalPlan.isEmpty())) {
        m_programm.fragen.meldung(QStringLiteral("Es kann kein Klassenbuch gezeigt werden, da keine "
                                                 "Unterrichtsstunden für MO bis SA gespeichert wurden."),
                                  {}, Rueckfragen::Symbol::Information);
        return;
    }
    DruckZeigen(m_programm, QStringLiteral("Klassenbuch"), this);
}

void frmStart::KarteikarteOeffnen()
{
    KarteikartenDaten karte;
    bool gespeichert = false;
    const int schueler = AktuellerSatz.toInt(&gespeichert);
    karte.SchuelerID = gespeichert ? schueler : 0;
    karte.Name = txtDaten[TextFeld::SchuelerName]->text();
    karte.Vorname = txtDaten[TextFeld::SchuelerVorname]->text();
    karte.Klasse = cmbDaten[KomboFeld::Klasse]->currentText();
    karte.Betrieb = cmbDaten[KomboFeld::Betrieb]->currentText();
    karte.Beruf = cmbDaten[KomboFeld::Beruf]->currentText();
    karte.Geburtstag = txtDaten[TextFeld::SchuelerGeburtstag]->text();
    karte.DatumVon = DTPicker1[DatumFeld::SchuelerVon]->date();
    karte.DatumBis = DTPicker1[DatumFeld::SchuelerBis]->date();
    karte.eMail = txtDaten[TextFeld::SchuelerMail]->text();
    karte.Handy = txtDaten[TextFeld::SchuelerHandy]->text();
    karte.Telefon = txtDaten[TextFeld::SchuelerTelefon]->text();
    karte.Strasse = txtDaten[TextFeld::SchuelerStrasse]->text();
    karte.PLZ = txtDaten[TextFeld::SchuelerPLZ]->text();
    karte.Ort = txtDaten[TextFeld::SchuelerOrt]->text();
    if (!Image1[1]->isHidden()) {
        karte.Bild = Image1[0]->pixmap().toImage();
        karte.BildGroesse =
            QSizeF(PixelZuTwips(Image1[1]->width(), this), PixelZuTwips(Image1[1]->height(), this));
    }
    m_programm.werte.KarteikartenSatz = karte.SchuelerID;
    KarteikarteZeigen(m_programm, karte, this);
}
