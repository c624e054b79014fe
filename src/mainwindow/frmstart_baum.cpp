#include "basis/helfer.h"
#include "basis/rueckfragen.h"
#include "basis/uhr.h"
#include "dialogs/frmfehlzeit.h"
#include "dialogs/symbolleiste_gui.h"
#include "domain/programm.h"
#include "domain/schuelerverzeichnis.h"
#include "mainwindow/frmstart.h"
#include "store/datenbank.h"
#include "store/datensatz.h"
#include "store/sql.h"
#include "store/tabellen.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QToolButton>
#include <QTreeWidget>

namespace {

constexpr int TagRolle = Qt::UserRole;
constexpr int BildRolle = Qt::UserRole + 1;

// The categories in the order of their node numbers 2 to 5; the tag's leading digit is the
// number of the category's record pane.
struct Kategorie
{
    QString stamm;
    QString neu;
};

const QList<Kategorie>& Kategorien()
{
    static const QList<Kategorie> kategorien = {
        {Tabelle::Klasse, QStringLiteral(" Neue Klasse")},
        {Tabelle::Schueler, QStringLiteral(" Neuer Schüler")},
        {Tabelle::Betrieb, QStringLiteral(" Neuer Betrieb")},
        {Tabelle::Beruf, QStringLiteral(" Neuer Beruf")},
    };
    return kategorien;
}

} // namespace

// A node of the tree. Its tag and picture are members rather than item data, so that tens of
// thousands of nodes are made without a list of values each; a folder's picture follows its
// state.
class BaumKnoten : public QTreeWidgetItem
{
public:
    BaumKnoten(const QString& text, const QString& tag, int bild) : m_tag(tag), m_bild(bild)
    {
        setText(0, text);
    }

    QVariant data(int spalte, int rolle) const override
    {
        if (spalte == 0) {
            switch (rolle) {
            case TagRolle:
                return m_tag;
            case BildRolle:
                return m_bild;
            case Qt::DecorationRole:
                return frmStart::KnotenBild(m_offen && m_bild < 2 ? 2 : m_bild);
            default:
                break;
            }
        }
        return QTreeWidgetItem::data(spalte, rolle);
    }

    void oeffnen(bool offen)
    {
        if (offen == m_offen)
            return;
        m_offen = offen;
        if (m_bild < 2)
            emitDataChanged();
    }

    // The node's children are made when it is first opened; until then it shows that it can be.
    void spaeterFuellen()
    {
        m_wartet = true;
        setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }

    bool wartet() const { return m_wartet; }

    void gefuellt()
    {
        m_wartet = false;
        setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    }

private:
    QString m_tag;
    int m_bild;
    bool m_offen = false;
    bool m_wartet = false;
};

QIcon frmStart::KnotenBild(int bild)
{
    switch (bild) {
    case 1:
        return Symbol(QStringLiteral("FolderClosed"));
    case 2:
        return Symbol(QStringLiteral("FolderOpen"));
    case 4:
        return Symbol(QStringLiteral("Weiblich"));
    case 5:
        return Symbol(QStringLiteral("Maennlich"));
    default:
        return {};
    }
}

QString frmStart::KnotenTag(const QTreeWidgetItem* knoten)
{
    return knoten->data(0, TagRolle).toString();
}

int frmStart::KnotenTiefe(const QTreeWidgetItem* knoten)
{
    int tiefe = 0;
    for (; knoten; knoten = knoten->parent())
        ++tiefe;
    return tiefe;
}

// A folder shows open while it is expanded; opened for the first time, it gets its children.
void frmStart::KnotenAufgeklappt(QTreeWidgetItem* knoten, bool offen)
{
    auto* baumKnoten = dynamic_cast<BaumKnoten*>(knoten);
    if (!baumKnoten)
        return;
    baumKnoten->oeffnen(offen);
    if (offen && baumKnoten->wartet())
        sicher([this, baumKnoten] { KinderFuellen(baumKnoten); });
}

// The tree is built with its categories; the records of a category and the students of a
// class, company or profession are read when their node is first opened, so that the tree
// stands at once however many records there are.
void frmStart::BaumAufbauen()
{
    TV->hide();
    {
        const QSignalBlocker ruhe(TV);
        TV->clear(); // deletes every node, so no pointer to one may stay
        m_verzeichnis.reset();
        m_gezeigterKnoten = nullptr;
        m_menueKnoten = nullptr;
        auto* daten = new BaumKnoten(QStringLiteral("Daten"), QStringLiteral("Daten"), 2);
        for (int i = 0; i < Kategorien().size(); ++i) {
            auto* kategorie =
                new BaumKnoten(Kategorien()[i].stamm, QString::number(i) + Kategorien()[i].stamm, 1);
            kategorie->addChild(new BaumKnoten(Kategorien()[i].neu, QStringLiteral("Neu"), 1));
            kategorie->spaeterFuellen();
            daten->addChild(kategorie);
        }
        TV->addTopLevelItem(daten);
    }
    TV->show();
    TV->topLevelItem(0)->setExpanded(true);
    KnotenKlick(TV->topLevelItem(0));
}

// The students of every class, company and profession, read once per tree.
SchuelerVerzeichnis& frmStart::Verzeichnis()
{
    if (!m_verzeichnis)
        m_verzeichnis = std::make_unique<SchuelerVerzeichnis>(m_programm.db);
    return *m_verzeichnis;
}

// A category gets its records; a class, company or profession its students. They are added
// to the node closed, which the view takes in one step, where children of an open node make
// it lay out every row it shows. A node whose children could not be read tries again when it
// is next opened.
void frmStart::KinderFuellen(BaumKnoten* knoten)
{
    const QSignalBlocker ruhe(TV);
    knoten->setExpanded(false);
    const auto aufklappen = qScopeGuard([knoten] { knoten->setExpanded(true); });
    if (KnotenTiefe(knoten) == 2)
        TabellenKnotenAnfuegen(knoten, knoten->text(0));
    else
        SchuelerKnotenAnfuegen(knoten, knoten->parent()->text(0), KnotenTag(knoten).toInt());
    knoten->gefuellt();
}

void frmStart::TabellenKnotenAnfuegen(QTreeWidgetItem* kategorie, const QString& tabelle)
{
    const bool schueler = tabelle == Tabelle::Schueler;
    SchuelerVerzeichnis& verzeichnis = Verzeichnis();
    const QList<AuswahlEintrag> eintraege =
        schueler ? verzeichnis.alle() : m_programm.db.AuswahlListe(tabelle);
    QList<QTreeWidgetItem*> knoten;
    knoten.reserve(eintraege.size());
    for (const AuswahlEintrag& e : eintraege) {
        auto* k = new BaumKnoten(e.Text, QString::number(e.ID), schueler ? e.Bild : 1);
        if (!schueler && !verzeichnis.schueler(tabelle, e.ID).isEmpty())
            k->spaeterFuellen();
        knoten.append(k);
    }
    kategorie->addChildren(knoten); // in one step, so that the view is told of them once
}

// The students of a class (by membership), company or profession.
void frmStart::SchuelerKnotenAnfuegen(QTreeWidgetItem* eltern, const QString& tabelle, int id)
{
    QList<QTreeWidgetItem*> knoten;
    for (const AuswahlEintrag& e : Verzeichnis().schueler(tabelle, id))
        knoten.append(new BaumKnoten(e.Text, QString::number(e.ID), e.Bild));
    eltern->addChildren(knoten);
}

void frmStart::KnotenKlick(QTreeWidgetItem* knoten)
{
    if (!knoten)
        return;
    bool abbrechen = false;
    const bool speichern = FrageSpeichern(m_programm.fragen, DatenVeraendert, abbrechen);
    if (speichern || abbrechen) {
        // The pane stays; the clicked node must be clicked again.
        if (m_gezeigterKnoten) {
            const QSignalBlocker ruhe(TV);
            TV->setCurrentItem(m_gezeigterKnoten);
        }
        if (speichern)
            SpeichernKlick();
        return;
    }
    {
        const QSignalBlocker ruhe(TV);
        TV->setCurrentItem(knoten);
    }
    m_gezeigterKnoten = knoten;
    SpaltenLayoutSichern();
    RechtenBereichLeeren(knoten);
    const int tiefe = KnotenTiefe(knoten);
    if (tiefe == 1) {
        UebersichtFuellen();
        Picture1[Pane::Uebersicht]->show();
        Tag = QStringLiteral("Übersicht");
    } else if (tiefe == 2) {
        SchuelerFilter = {};
        SchuelerAnzeigeModus = false;
        KlassenListeModus = false;
        ListeFuellen(knoten->text(0));
        btnDruck->show();
        btnExport->show();
        mnuSpaltenAufStandardBreite->setEnabled(true);
    } else if (tiefe == 3 || tiefe == 4) {
        const QTreeWidgetItem* eltern = knoten->parent();
        const int pane = tiefe == 3 ? int(FuehrendeZahl(KnotenTag(eltern))) : 1;
        AktuelleTabelle = tiefe == 3 ? eltern->text(0) : Tabelle::Schueler;
        AktuellerSatz = KnotenTag(knoten);
        Picture1[pane]->show();
        DatensatzAnzeigen();
        btnSave->show();
        btnSave->setEnabled(false);
    }
    WerkzeugleisteAnordnen();
}

void frmStart::NeuKnotenOeffnen(int kategorie)
{
    sicher([this, kategorie] { KnotenKlick(TV->topLevelItem(0)->child(kategorie)->child(0)); });
}

void frmStart::KontextMenuesAnlegen()
{
    mnuAusw = eintrag(mnuAuswertung, QStringLiteral("mnuAusw"), QStringLiteral("&Fehlzeitenauswertung"));
    mnuSchuelerAnzeige =
        eintrag(mnuAuswertung, QStringLiteral("mnuSchülerAnzeige"), QStringLiteral("&Schüleranzeige"),
                [this] { sicher([this] { SchuelerAnzeigeZeigen(false); }); });
    mnuKlassenListe =
        eintrag(mnuAuswertung, QStringLiteral("mnuKlassenListe"), QStringLiteral("&Klassenliste"),
                [this] { sicher([this] { SchuelerAnzeigeZeigen(true); }); });
    mnuKlassenBuch = eintrag(mnuAuswertung, QStringLiteral("mnuKlassenBuch"), QStringLiteral("Klassen&buch"));
    mnuUnterrichtsAusfall = eintrag(mnuAuswertung, QStringLiteral("mnuUnterrichtsAusfall"),
                                    QStringLiteral("&Unterrichtsausfall"));
    mnueMailanBetrieb = eintrag(
        mnuAuswertung, QStringLiteral("mnueMailanBetrieb"), QStringLiteral("&eMail an Betrieb"), [this] {
            sicher([this] {
                MailAnAdresse(m_programm.welt,
                              MailAdresse(m_programm.db, Tabelle::Betrieb, m_programm.werte.AuswertungsID));
            });
        });
    mnuBriefAnBetrieb2 =
        eintrag(mnuAuswertung, QStringLiteral("mnuBriefAnBetrieb2"), QStringLiteral("&Brief an Betrieb"));

    mnuFehlzeitEintragen = eintrag(mnuFehlZeit, QStringLiteral("mnuFehlzeitEintragen"),
                                   QStringLiteral("Fehlzeit &eintragen"), [this] { FehlzeitEintragen(); });
    mnuFehlzeitenAuflistung = eintrag(mnuFehlZeit, QStringLiteral("mnuFehlzeitenAuflistung"),
                                      QStringLiteral("&Fehlzeitenauflistung"));
    mnueMailAnSchueler =
        eintrag(mnuFehlZeit, QStringLiteral("mnueMailAnSchüler"),
                QStringLiteral("&eMail an Schüler schicken"), [this] {
                    sicher([this] {
                        MailAnAdresse(m_programm.welt, MailAdresse(m_programm.db, Tabelle::Schueler,
                                                                   m_programm.werte.AktuellerSchuelerID));
                    });
                });
    mnueMailanBetriebS =
        eintrag(mnuFehlZeit, QStringLiteral("mnueMailanBetriebS"),
                QStringLiteral("eMail an &Betrieb schicken"), [this] {
                    sicher([this] {
                        const int betrieb =
                            SchuelerBetriebsID(m_programm.db, m_programm.werte.AktuellerSchuelerID);
                        MailAnAdresse(m_programm.welt, MailAdresse(m_programm.db, Tabelle::Betrieb, betrieb));
                    });
                });
    mnuBriefAnDenBetrieb1 = eintrag(mnuFehlZeit, QStringLiteral("mnuBriefAnDenBetrieb1"),
                                    QStringLiteral("Brief an den &Betrieb"));
    mnuBriefAnEinenSchueler1 =
        eintrag(mnuFehlZeit, QStringLiteral("mnuBriefAnEinenSchueler1"), QStringLiteral("Brief an &Schüler"));
    mnuKK = eintrag(mnuFehlZeit, QStringLiteral("mnuKK"), QStringLiteral("&Karteikarte"));
    mnuVorlagen = mnuFehlZeit->addMenu(QStringLiteral("&Vorlagen"));
    mnuVorlagen->setObjectName(QStringLiteral("mnuVorlagen"));
    mnuVorlagen->menuAction()->setVisible(false);

    TV->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(TV, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint& stelle) { sicher([this, stelle] { BaumRechtsKlick(stelle); }); });
    connect(TV, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* knoten) { sicher([this, knoten] { KnotenKlick(knoten); }); });
    connect(TV, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* k) { KnotenAufgeklappt(k, true); });
    connect(TV, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* k) { KnotenAufgeklappt(k, false); });
}

void frmStart::FehlzeitEintragen()
{
    sicher([this] { FehlzeitBearbeiten(m_programm, m_programm.werte.AktuellerSchuelerID, QDate(), this); });
}

void frmStart::BaumRechtsKlick(const QPoint& stelle)
{
    QTreeWidgetItem* knoten = TV->itemAt(stelle);
    if (!knoten || KnotenTiefe(knoten) == 1)
        return;
    for (QAction* a : {mnueMailanBetrieb, mnuBriefAnBetrieb2, mnuKlassenBuch, mnuUnterrichtsAusfall,
                       mnuSchuelerAnzeige, mnuKlassenListe})
        a->setVisible(false);
    KlassenFilter = 0;
    const int tiefe = KnotenTiefe(knoten);
    const QString tag = KnotenTag(knoten);
    m_menueKnoten = knoten;
    if (tiefe == 2) {
        if (knoten->text(0) == Tabelle::Schueler) {
            m_programm.werte.AuswertungsArt = QStringLiteral("1");
            MenueZeigen(mnuAuswertung);
        }
        return;
    }
    if (tag == QStringLiteral("Neu"))
        return;
    const int id = tag.toInt();
    if (tiefe == 3 && knoten->parent()->text(0) != Tabelle::Schueler)
        DatensatzKnotenMenue(knoten->parent()->text(0), id);
    else
        SchuelerMenueZeigen(id);
}

void frmStart::DatensatzKnotenMenue(const QString& kategorie, int id)
{
    Programmwerte& w = m_programm.werte;
    w.AuswertungsID = id;
    mnuSchuelerAnzeige->setVisible(true);
    mnuKlassenListe->setVisible(true);
    if (kategorie == Tabelle::Klasse) {
        w.AuswertungsArt = QStringLiteral("0");
        w.AktuelleKlassenID = id;
        mnuKlassenBuch->setVisible(true);
        mnuUnterrichtsAusfall->setVisible(true);
        SchuelerFilter = {SchuelerUmfang::Art::Klasse, id};
        KlassenFilter = id;
    } else if (kategorie == Tabelle::Betrieb) {
        w.AuswertungsArt = QStringLiteral("2");
        mnueMailanBetrieb->setEnabled(BetriebHatMail(id));
        mnueMailanBetrieb->setVisible(true);
        mnuBriefAnBetrieb2->setVisible(true);
        SchuelerFilter = {SchuelerUmfang::Art::Betrieb, id};
    } else {
        w.AuswertungsArt = QStringLiteral("3");
        SchuelerFilter = {SchuelerUmfang::Art::Beruf, id};
    }
    MenueZeigen(mnuAuswertung);
}

void frmStart::SchuelerMenueZeigen(int id)
{
    m_programm.werte.AktuellerSchuelerID = id;
    mnueMailanBetriebS->setEnabled(BetriebHatMail(SchuelerBetriebsID(m_programm.db, id)));
    mnueMailAnSchueler->setEnabled(SchuelerHatMail(id));
    VorlagenAnbieten(id);
    MenueZeigen(mnuFehlZeit);
}

// Opened without waiting, so that the chosen entry runs from the event loop.
void frmStart::MenueZeigen(QMenu* menue)
{
    menue->popup(QCursor::pos());
}

bool frmStart::BetriebHatMail(int id)
{
    return MailAdresse(m_programm.db, Tabelle::Betrieb, id).contains(u'@');
}

bool frmStart::SchuelerHatMail(int id)
{
    return MailAdresse(m_programm.db, Tabelle::Schueler, id).contains(u'@');
}
