#include "mainwindow/baum.h"

#include "dialogs/symbolleiste_gui.h"
#include "domain/programm.h"
#include "domain/schuelerverzeichnis.h"
#include "mainwindow/sicher.h"
#include "store/tabellen.h"

#include <QScopeGuard>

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
                return Baum::KnotenBild(m_offen && m_bild < 2 ? 2 : m_bild);
            default:
                break;
            }
        }
        return QTreeWidgetItem::data(spalte, rolle);
    }

    void offenSetzen(bool offen)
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

Baum::Baum(Programm& programm, QWidget* eltern) : QTreeWidget(eltern), m_programm(programm)
{
    setObjectName(QStringLiteral("TV"));
    setHeaderHidden(true);
    // Every node is one line; the view need not measure tens of thousands of them.
    setUniformRowHeights(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QTreeWidget::customContextMenuRequested, this, &Baum::RechtsKlick);
    connect(this, &QTreeWidget::currentItemChanged, this, &Baum::knotenGewaehlt);
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* k) { Aufgeklappt(k, true); });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* k) { Aufgeklappt(k, false); });
}

Baum::~Baum() = default;

QIcon Baum::KnotenBild(int bild)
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

QString Baum::KnotenTag(const QTreeWidgetItem* knoten)
{
    return knoten->data(0, TagRolle).toString();
}

int Baum::KnotenTiefe(const QTreeWidgetItem* knoten)
{
    int tiefe = 0;
    for (; knoten; knoten = knoten->parent())
        ++tiefe;
    return tiefe;
}

void Baum::aufbauen()
{
    hide();
    {
        const QSignalBlocker ruhe(this);
        clear(); // deletes every node, so no pointer to one may stay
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
        addTopLevelItem(daten);
    }
    show();
    topLevelItem(0)->setExpanded(true);
}

void Baum::zeigen(QTreeWidgetItem* knoten)
{
    {
        const QSignalBlocker ruhe(this);
        setCurrentItem(knoten);
    }
    m_gezeigterKnoten = knoten;
}

void Baum::gezeigtenWaehlen()
{
    if (!m_gezeigterKnoten)
        return;
    const QSignalBlocker ruhe(this);
    setCurrentItem(m_gezeigterKnoten);
}

QTreeWidgetItem* Baum::neuKnoten(int kategorie) const
{
    return topLevelItem(0)->child(kategorie)->child(0);
}

// A folder shows open while it is expanded; opened for the first time, it gets its children.
void Baum::Aufgeklappt(QTreeWidgetItem* knoten, bool offen)
{
    auto* baumKnoten = dynamic_cast<BaumKnoten*>(knoten);
    if (!baumKnoten)
        return;
    baumKnoten->offenSetzen(offen);
    if (offen && baumKnoten->wartet())
        Sicher(m_programm.fragen, [this, baumKnoten] { KinderFuellen(baumKnoten); });
}

// The students of every class, company and profession, read once per tree.
SchuelerVerzeichnis& Baum::Verzeichnis()
{
    if (!m_verzeichnis)
        m_verzeichnis = std::make_unique<SchuelerVerzeichnis>(m_programm.db);
    return *m_verzeichnis;
}

// A category gets its records; a class, company or profession its students. They are added
// to the node closed, which the view takes in one step, where children of an open node make
// it lay out every row it shows. A node whose children could not be read tries again when it
// is next opened.
void Baum::KinderFuellen(BaumKnoten* knoten)
{
    const QSignalBlocker ruhe(this);
    knoten->setExpanded(false);
    const auto aufklappen = qScopeGuard([knoten] { knoten->setExpanded(true); });
    if (KnotenTiefe(knoten) == 2)
        TabellenKnotenAnfuegen(knoten, knoten->text(0));
    else
        SchuelerKnotenAnfuegen(knoten, knoten->parent()->text(0), KnotenTag(knoten).toInt());
    knoten->gefuellt();
}

void Baum::TabellenKnotenAnfuegen(QTreeWidgetItem* kategorie, const QString& tabelle)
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
void Baum::SchuelerKnotenAnfuegen(QTreeWidgetItem* eltern, const QString& tabelle, int id)
{
    QList<QTreeWidgetItem*> knoten;
    for (const AuswahlEintrag& e : Verzeichnis().schueler(tabelle, id))
        knoten.append(new BaumKnoten(e.Text, QString::number(e.ID), e.Bild));
    eltern->addChildren(knoten);
}

void Baum::RechtsKlick(const QPoint& stelle)
{
    QTreeWidgetItem* knoten = itemAt(stelle);
    if (!knoten || KnotenTiefe(knoten) == 1)
        return;
    m_menueKnoten = knoten;
    const QString tag = KnotenTag(knoten);
    if (KnotenTiefe(knoten) == 2) {
        emit menueGewuenscht(MenueZiel::Kategorie, knoten->text(0), 0);
        return;
    }
    const QString kategorie = knoten->parent()->text(0);
    if (tag == QStringLiteral("Neu"))
        emit menueGewuenscht(MenueZiel::Neu, kategorie, 0);
    else if (KnotenTiefe(knoten) == 3 && kategorie != Tabelle::Schueler)
        emit menueGewuenscht(MenueZiel::Datensatz, kategorie, tag.toInt());
    else
        emit menueGewuenscht(MenueZiel::Schueler, Tabelle::Schueler, tag.toInt());
}
