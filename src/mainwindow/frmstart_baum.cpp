#include "absence/frmfehlzeit.h"
#include "app/programm.h"
#include "app/rueckfragen.h"
#include "app/symbolleiste_gui.h"
#include "app/uhr.h"
#include "frmstart.h"
#include "settings/helfer.h"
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

private:
    QString m_tag;
    int m_bild;
    bool m_offen = false;
};

} // namespace

// The students of every class, company and profession, read with two queries instead of one
// per node. Each list is what AuswahlListe gives for the node's condition: the rows in the
// order the condition's query meets them (students by their row, class members by their
// link rows), sorted by text with equal texts in that order.
class SchuelerVerzeichnis
{
public:
    explicit SchuelerVerzeichnis(Datenbank& db)
    {
        const QList<Zeile> zeilen = SortierteZeilen(db);
        QHash<int, QList<int>> zeilenVon; // student ID to its sorted row numbers
        // A subset of the sorted rows keeps the order a sort of the subset would give.
        for (int i = 0; i < zeilen.size(); ++i) {
            const Zeile& z = zeilen.at(i);
            m_alle.append(z.eintrag);
            if (!z.betrieb.isNull())
                m_betriebe[z.betrieb.toInt()].append(z.eintrag);
            if (!z.beruf.isNull())
                m_berufe[z.beruf.toInt()].append(z.eintrag);
            zeilenVon[z.eintrag.ID].append(i);
        }
        MitgliederLesen(db, zeilen, zeilenVon);
    }

    const QList<AuswahlEintrag>& alle() const { return m_alle; }

    QList<AuswahlEintrag> schueler(const QString& tabelle, int id) const
    {
        if (tabelle == Tabelle::Klasse)
            return m_klassen.value(id);
        if (tabelle == Tabelle::Betrieb)
            return m_betriebe.value(id);
        if (tabelle == Tabelle::Beruf)
            return m_berufe.value(id);
        return {};
    }

private:
    struct Zeile
    {
        AuswahlEintrag eintrag;
        QVariant betrieb;
        QVariant beruf;
        int rang = 0; // equal texts share their rank
    };

    // The student rows sorted by text, equal texts in table order.
    static QList<Zeile> SortierteZeilen(Datenbank& db)
    {
        QList<Zeile> zeilen;
        db.zeilenweise(
            QStringLiteral(
                "SELECT ID, Name, Vorname, MW, BetriebsID, BerufsID FROM t_Schüler ORDER BY rowid"),
            {}, [&db, &zeilen](const Datensatz& satz) {
                zeilen.append({db.SchuelerEintrag(satz, 3), satz.wert(4), satz.wert(5)});
            });
        std::stable_sort(zeilen.begin(), zeilen.end(), [](const Zeile& a, const Zeile& b) {
            return AuswahlVergleich(a.eintrag.Text, b.eintrag.Text) < 0;
        });
        for (int i = 1; i < zeilen.size(); ++i) {
            const bool gleichWieVorher =
                AuswahlVergleich(zeilen.at(i - 1).eintrag.Text, zeilen.at(i).eintrag.Text) == 0;
            zeilen[i].rang = gleichWieVorher ? zeilen.at(i - 1).rang : i;
        }
        return zeilen;
    }

    // Class members come in the order of their link rows; every student row with the linked
    // ID is listed, once per link.
    void MitgliederLesen(Datenbank& db, const QList<Zeile>& zeilen, const QHash<int, QList<int>>& zeilenVon)
    {
        QHash<int, QList<int>> mitglieder; // class ID to sorted row numbers, in link order
        db.zeilenweise(
            QStringLiteral("SELECT KlassenID, SchülerID FROM t_KlasseSchüler ORDER BY KlassenID, rowid"), {},
            [&](const Datensatz& satz) {
                if (satz.wert(0).isNull() || satz.wert(1).isNull())
                    return;
                const auto nummern = zeilenVon.constFind(satz.wert(1).toInt());
                if (nummern == zeilenVon.constEnd())
                    return;
                // The rows of one ID in table order: where their texts are equal, the sorted
                // numbers keep that order.
                mitglieder[satz.wert(0).toInt()].append(*nummern);
            });
        for (auto it = mitglieder.begin(); it != mitglieder.end(); ++it) {
            QList<int>& nummern = it.value();
            std::stable_sort(nummern.begin(), nummern.end(),
                             [&zeilen](int a, int b) { return zeilen.at(a).rang < zeilen.at(b).rang; });
            QList<AuswahlEintrag>& liste = m_klassen[it.key()];
            for (int n : std::as_const(nummern))
                liste.append(zeilen.at(n).eintrag);
        }
    }

    QList<AuswahlEintrag> m_alle;
    QHash<int, QList<AuswahlEintrag>> m_klassen;
    QHash<int, QList<AuswahlEintrag>> m_betriebe;
    QHash<int, QList<AuswahlEintrag>> m_berufe;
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

void frmStart::TVKnotenBilden(int index, const QString& text, const QString& tag, int bild)
{
    // A top-level node is placed into the tree by the caller.
    auto* knoten = new BaumKnoten(text, tag, bild);
    if (index != 0)
        m_knoten.at(index)->addChild(knoten);
    m_knoten.append(knoten);
}

// A folder shows open while it is expanded.
void frmStart::BildSetzen(QTreeWidgetItem* knoten, bool offen)
{
    if (auto* baumKnoten = dynamic_cast<BaumKnoten*>(knoten))
        baumKnoten->oeffnen(offen);
}

void frmStart::BaumAufbauen()
{
    TV->hide();
    {
        const QSignalBlocker ruhe(TV);
        TV->clear();
        m_knoten = {nullptr};
        m_gezeigterKnoten = nullptr;
        m_menueKnoten = nullptr;
        // The branches grow outside the tree, which then takes them in one step instead of
        // announcing every one of tens of thousands of nodes to its view.
        TVKnotenBilden(0, QStringLiteral("Daten"), QStringLiteral("Daten"), 2);
        for (int i = 0; i < Kategorien().size(); ++i)
            TVKnotenBilden(1, Kategorien()[i].stamm, QString::number(i) + Kategorien()[i].stamm, 1);
        // Also when reading fails, the tree shows what was built so far.
        const auto ende = qScopeGuard([this] { TV->addTopLevelItem(m_knoten.at(1)); });
        const SchuelerVerzeichnis verzeichnis(m_programm.db);
        for (int i = 0; i < Kategorien().size(); ++i) {
            TVKnotenBilden(i + 2, Kategorien()[i].neu, QStringLiteral("Neu"), 1);
            TabellenKnotenAnfuegen(verzeichnis, i + 2, Kategorien()[i].stamm);
        }
    }
    TV->show();
    m_knoten.at(1)->setExpanded(true);
    KnotenKlick(m_knoten.at(1));
}

void frmStart::TabellenKnotenAnfuegen(const SchuelerVerzeichnis& verzeichnis, int index,
                                      const QString& tabelle)
{
    const bool schueler = tabelle == Tabelle::Schueler;
    const QList<AuswahlEintrag> eintraege =
        schueler ? verzeichnis.alle() : m_programm.db.AuswahlListe(tabelle);
    for (const AuswahlEintrag& e : eintraege) {
        TVKnotenBilden(index, e.Text, QString::number(e.ID), schueler ? e.Bild : 1);
        if (!schueler)
            SchuelerKnotenAnfuegen(verzeichnis, tabelle, int(m_knoten.size()) - 1, e.ID);
    }
}

// The students of a class (by membership), company or profession.
void frmStart::SchuelerKnotenAnfuegen(const SchuelerVerzeichnis& verzeichnis, const QString& tabelle,
                                      int index, int id)
{
    for (const AuswahlEintrag& e : verzeichnis.schueler(tabelle, id))
        TVKnotenBilden(index, e.Text, QString::number(e.ID), e.Bild);
}

void frmStart::KnotenKlick(QTreeWidgetItem* knoten)
{
    if (!knoten)
        return;
    bool abbrechen = false;
    const bool speichern = FrageSpeichern(m_programm.fragen, DatenVeraendert, abbrechen);
    if (speichern || abbrechen) {
        // The pane stays; the clicked node must be clicked again.
        if (m_gezeigterKnoten && m_knoten.contains(m_gezeigterKnoten)) {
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
        Picture1[6]->show();
        Tag = QStringLiteral("Übersicht");
    } else if (tiefe == 2) {
        SchuelerFilter.clear();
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
    sicher([this, kategorie] { KnotenKlick(m_knoten.at(kategorie + 2)->child(0)); });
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
                MailAnAdresse(m_programm.welt, MailAdresse(Tabelle::Betrieb, m_programm.werte.AuswertungsID));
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
                        MailAnAdresse(m_programm.welt,
                                      MailAdresse(Tabelle::Schueler, m_programm.werte.AktuellerSchuelerID));
                    });
                });
    mnueMailanBetriebS =
        eintrag(mnuFehlZeit, QStringLiteral("mnueMailanBetriebS"),
                QStringLiteral("eMail an &Betrieb schicken"), [this] {
                    sicher([this] {
                        const QVariant betrieb = m_programm.db.wert(
                            QStringLiteral("SELECT BetriebsID FROM t_Schüler WHERE ID = ?"),
                            {m_programm.werte.AktuellerSchuelerID});
                        MailAnAdresse(m_programm.welt, MailAdresse(Tabelle::Betrieb, betrieb.toInt()));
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
    connect(TV, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* k) { BildSetzen(k, true); });
    connect(TV, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* k) { BildSetzen(k, false); });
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
        SchuelerFilter = QStringLiteral("KlassenID = ?");
        KlassenFilter = id;
    } else if (kategorie == Tabelle::Betrieb) {
        w.AuswertungsArt = QStringLiteral("2");
        mnueMailanBetrieb->setEnabled(BetriebHatMail(id));
        mnueMailanBetrieb->setVisible(true);
        mnuBriefAnBetrieb2->setVisible(true);
        SchuelerFilter = QStringLiteral("BetriebsID = ?");
    } else {
        w.AuswertungsArt = QStringLiteral("3");
        SchuelerFilter = QStringLiteral("t_Schüler.BerufsID = ?");
    }
    SchuelerFilterWert = id;
    MenueZeigen(mnuAuswertung);
}

void frmStart::SchuelerMenueZeigen(int id)
{
    m_programm.werte.AktuellerSchuelerID = id;
    const QVariant betrieb =
        m_programm.db.wert(QStringLiteral("SELECT BetriebsID FROM t_Schüler WHERE ID = ?"), {id});
    mnueMailanBetriebS->setEnabled(BetriebHatMail(betrieb.toInt()));
    mnueMailAnSchueler->setEnabled(SchuelerHatMail(id));
    VorlagenAnbieten(id);
    MenueZeigen(mnuFehlZeit);
}

// Opened without waiting, so that the chosen entry runs from the event loop.
void frmStart::MenueZeigen(QMenu* menue)
{
    menue->popup(QCursor::pos());
}

QString frmStart::MailAdresse(const QString& tabelle, int id)
{
    Datensatz satz = m_programm.db.oeffnen(SqlID(tabelle) + QStringLiteral("?"), {id});
    return satz.eof() ? QString() : m_programm.db.FeldLesen(satz, QStringLiteral("eMail"));
}

bool frmStart::BetriebHatMail(int id)
{
    return MailAdresse(Tabelle::Betrieb, id).contains(u'@');
}

bool frmStart::SchuelerHatMail(int id)
{
    return MailAdresse(Tabelle::Schueler, id).contains(u'@');
}
