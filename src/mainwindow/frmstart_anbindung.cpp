#include "app/aussenwelt.h"
#include "app/programm.h"
#include "exchange/austausch_gui.h"
#include "exchange/brief.h"
#include "exchange/frmexport.h"
#include "exchange/frmimport.h"
#include "exchange/frmserienbrief.h"
#include "frmstart.h"

#include <QAction>
#include <QMenu>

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

    anbinden(QStringLiteral("mnuInhalt"), [&p] { p.welt.hilfeZeigen(Aussenwelt::Hilfe::Inhalt); });
    anbinden(QStringLiteral("mnuIndex"), [&p] { p.welt.hilfeZeigen(Aussenwelt::Hilfe::Index); });
    anbinden(QStringLiteral("mnuSuchen"), [&p] { p.welt.hilfeZeigen(Aussenwelt::Hilfe::Suchen); });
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
