#include "dialogs/symbolleiste_gui.h"
#include "dialogs/twips_gui.h"
#include "domain/klassenmitgliedschaft.h"
#include "domain/programm.h"
#include "mainwindow/frmstart.h"
#include "store/datensatz.h"
#include "store/profile.h"
#include "store/sql.h"
#include "store/tabellen.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QCollator>
#include <QHash>
#include <QHeaderView>
#include <QSet>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>
#include <numeric>
#include <optional>

namespace {

constexpr int TagRolle = Qt::UserRole;
constexpr int BreiteRolle = Qt::UserRole + 1; // header: width in twips

constexpr int StandardBreite = 3000;
constexpr int SichtbarAb = 91;
constexpr int LetzteSpalteRand = 300;
constexpr int GroessteBreite = 100000;

const QString BreitenProfil = QStringLiteral("LV Width ");
const QString FolgeProfil = QStringLiteral("LV Seq ");

bool gleich(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The table a reference field points to; empty for every other field.
QString VerweisTabelle(const QString& feld)
{
    if (gleich(feld, QStringLiteral("KlassenID")))
        return Tabelle::Klasse;
    if (gleich(feld, QStringLiteral("BetriebsID")))
        return Tabelle::Betrieb;
    if (gleich(feld, QStringLiteral("BerufsID")))
        return Tabelle::Beruf;
    return {};
}

QString SpaltenTitel(const QString& feld)
{
    const QString tabelle = VerweisTabelle(feld);
    return tabelle.isEmpty() ? feld : tabelle;
}

// The names of referenced records, read once per table and fill instead of once per row.
class Bezeichnungen
{
public:
    explicit Bezeichnungen(Datenbank& db) : m_db(db) {}

    QString name(const QString& tabelle, int id)
    {
        auto namen = m_namen.find(tabelle);
        if (namen == m_namen.end())
            namen = m_namen.insert(tabelle, lesen(tabelle));
        return namen->value(id);
    }

private:
    QHash<int, QString> lesen(const QString& tabelle)
    {
        QHash<int, QString> namen;
        for (Datensatz satz = m_db.oeffnen(SqlTabelle(tabelle)); !satz.eof(); satz.moveNext()) {
            const int id = satz.wert(0).toInt();
            if (!namen.contains(id))
                namen.insert(id, m_db.FeldLesen(satz, 1));
        }
        return namen;
    }

    Datenbank& m_db;
    QHash<QString, QHash<int, QString>> m_namen;
};

QString ListenWert(Datenbank& db, const Datensatz& satz, int feld, Bezeichnungen& namen)
{
    const QString tabelle = VerweisTabelle(satz.feldInfo(feld).name);
    if (!tabelle.isEmpty())
        return namen.name(tabelle, satz.wert(feld).toInt());
    return db.FeldLesen(satz, feld);
}

// Dates read "YYYY-MM-DD" in the columns after the first, so that text order is date order.
QString SpaltenWert(Datenbank& db, const Datensatz& satz, int feld, Bezeichnungen& namen)
{
    if (satz.feldInfo(feld).typ == FeldTyp::Datum) {
        const QDateTime datum = satz.wert(feld).toDateTime();
        if (datum.isValid())
            return datum.date().toString(QStringLiteral("yyyy-MM-dd"));
    }
    return ListenWert(db, satz, feld, namen);
}

// A list's column layout: width and field number of each column in display order, and the
// two stored strings they came from.
struct Layout
{
    QList<int> breiten;
    QList<int> felder;
    QString breitenText;
    QString folgeText;
};

Layout StandardLayout(int spalten)
{
    Layout layout;
    for (int k = 1; k <= spalten; ++k) {
        layout.breiten.append(StandardBreite);
        layout.felder.append(k);
        layout.breitenText += QString::number(StandardBreite) + u'|';
        layout.folgeText += QString::number(k) + u'|';
    }
    return layout;
}

// The stored layout of a list with the given number of fields. A layout that does not fit
// the fields (fewer widths, or a field number the query does not have) gives the default.
Layout LayoutLesen(Datenbank& db, const QString& liste, int felder)
{
    const int spalten = std::max(0, felder - 1);
    Layout layout;
    layout.breitenText = ProfilLesen(db, BreitenProfil + liste);
    layout.folgeText = ProfilLesen(db, FolgeProfil + liste);
    if (spalten == 0 || layout.breitenText.count(u'|') < spalten)
        return StandardLayout(spalten);
    const QStringList breiten = layout.breitenText.split(u'|');
    const QStringList folge = layout.folgeText.split(u'|');
    for (int k = 0; k < spalten; ++k) {
        const long long feld = FuehrendeZahl(folge.value(k));
        if (feld < 1 || feld > spalten)
            return StandardLayout(spalten);
        layout.felder.append(int(feld));
        layout.breiten.append(int(std::clamp<long long>(FuehrendeZahl(breiten.at(k)), 0, GroessteBreite)));
    }
    return layout;
}

} // namespace

// The rows of the list with their texts, icon and tag; sorted by the text of one column.
class ListenModell : public QAbstractTableModel
{
public:
    struct Spalte
    {
        QString schluessel; // "A" + field number, "A00" and "A" + class number in the matrix
        QString titel;
        int breite = 0; // twips
    };
    struct Zeile
    {
        QStringList texte;
        QString tag;
        int bild = 1;
    };

    explicit ListenModell(QObject* eltern) : QAbstractTableModel(eltern) {}

    void fuellen(QList<Spalte> spalten, QList<Zeile> zeilen)
    {
        beginResetModel();
        m_spalten = std::move(spalten);
        m_zeilen = std::move(zeilen);
        endResetModel();
    }

    const Spalte& spalte(int index) const { return m_spalten.at(index); }

    int rowCount(const QModelIndex& eltern = {}) const override
    {
        return eltern.isValid() ? 0 : int(m_zeilen.size());
    }
    int columnCount(const QModelIndex& eltern = {}) const override
    {
        return eltern.isValid() ? 0 : int(m_spalten.size());
    }

    QVariant data(const QModelIndex& index, int rolle) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return {};
        const Zeile& zeile = m_zeilen.at(index.row());
        switch (rolle) {
        case Qt::DisplayRole:
            return zeile.texte.value(index.column());
        case Qt::DecorationRole:
            return index.column() == 0 ? QVariant(frmStart::KnotenBild(zeile.bild)) : QVariant();
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        case TagRolle:
            return zeile.tag;
        default:
            return {};
        }
    }

    QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle) const override
    {
        if (richtung != Qt::Horizontal || abschnitt < 0 || abschnitt >= m_spalten.size())
            return QAbstractTableModel::headerData(abschnitt, richtung, rolle);
        switch (rolle) {
        case Qt::DisplayRole:
            return m_spalten.at(abschnitt).titel;
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        case BreiteRolle:
            return m_spalten.at(abschnitt).breite;
        default:
            return {};
        }
    }

    bool setHeaderData(int abschnitt, Qt::Orientation richtung, const QVariant& wert, int rolle) override
    {
        if (richtung != Qt::Horizontal || rolle != BreiteRolle || abschnitt < 0 ||
            abschnitt >= m_spalten.size())
            return false;
        m_spalten[abschnitt].breite = wert.toInt();
        return true;
    }

    bool removeRows(int zeile, int anzahl, const QModelIndex& eltern = {}) override
    {
        if (eltern.isValid() || zeile < 0 || anzahl < 1 || zeile + anzahl > m_zeilen.size())
            return false;
        beginRemoveRows({}, zeile, zeile + anzahl - 1);
        m_zeilen.remove(zeile, anzahl);
        endRemoveRows();
        return true;
    }

    // Sorts the texts of the column, case-insensitive in German order; equal texts keep
    // their order.
    void sort(int spalte, Qt::SortOrder folge = Qt::AscendingOrder) override
    {
        if (spalte < 0 || spalte >= m_spalten.size())
            return;
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        QCollator vergleich{QLocale(QLocale::German, QLocale::Germany)};
        vergleich.setCaseSensitivity(Qt::CaseInsensitive);
        QList<QCollatorSortKey> schluessel;
        schluessel.reserve(m_zeilen.size());
        for (const Zeile& zeile : std::as_const(m_zeilen))
            schluessel.append(vergleich.sortKey(zeile.texte.value(spalte)));
        std::vector<int> reihe(m_zeilen.size());
        std::iota(reihe.begin(), reihe.end(), 0);
        std::stable_sort(reihe.begin(), reihe.end(), [&](int a, int b) {
            const int c = schluessel.at(a).compare(schluessel.at(b));
            return folge == Qt::AscendingOrder ? c < 0 : c > 0;
        });
        QList<Zeile> sortiert;
        sortiert.reserve(m_zeilen.size());
        std::vector<int> neueZeile(m_zeilen.size());
        for (int i = 0; i < int(reihe.size()); ++i) {
            sortiert.append(std::move(m_zeilen[reihe[i]]));
            neueZeile[reihe[i]] = i;
        }
        m_zeilen = std::move(sortiert);
        const QModelIndexList alt = persistentIndexList();
        QModelIndexList neu;
        neu.reserve(alt.size());
        for (const QModelIndex& index : alt)
            neu.append(this->index(neueZeile[index.row()], index.column()));
        changePersistentIndexList(alt, neu);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

private:
    QList<Spalte> m_spalten;
    QList<Zeile> m_zeilen;
};

// A row of the list: the texts of the layout's fields, the student's picture (from the field
// mw, -1 for none), the ID as tag.
ListenModell::Zeile ListenZeile(Datenbank& db, const Datensatz& satz, const QList<int>& felder, int mw,
                                Bezeichnungen& namen)
{
    ListenModell::Zeile zeile;
    zeile.texte.reserve(felder.size());
    for (int k = 0; k < felder.size(); ++k) {
        const int feld = felder.at(k);
        zeile.texte.append(k == 0 ? ListenWert(db, satz, feld, namen) : SpaltenWert(db, satz, feld, namen));
    }
    if (mw >= 0)
        zeile.bild = gleich(satz.wert(mw).toString().trimmed(), QStringLiteral("w")) ? 4 : 5;
    zeile.tag = WertOderStandard(satz.wert(0), QString()).toString();
    return zeile;
}

int SpaltenBreiteLesen(const QTreeView* liste, int spalte)
{
    const QVariant breite = liste->model()->headerData(spalte, Qt::Horizontal, BreiteRolle);
    if (breite.isValid())
        return breite.toInt();
    const QHeaderView* kopf = liste->header();
    return kopf->isSectionHidden(spalte) ? 0 : qRound(PixelZuTwips(kopf->sectionSize(spalte), liste));
}

void SpaltenBreiteSetzen(QTreeView* liste, int spalte, int twips)
{
    liste->model()->setHeaderData(spalte, Qt::Horizontal, std::max(0, twips), BreiteRolle);
    QHeaderView* kopf = liste->header();
    if (twips <= 0) {
        kopf->setSectionHidden(spalte, true);
        return;
    }
    // A hidden section keeps the size until it is shown again.
    kopf->resizeSection(spalte, TwipsZuPixel(twips, liste));
    kopf->setSectionHidden(spalte, false);
}

bool SpalteSichtbar(const QTreeView* liste, int spalte)
{
    return SpaltenBreiteLesen(liste, spalte) >= SichtbarAb;
}

ListenInhalt ListenInhaltLesen(const QTreeView* liste, bool nurMarkierte)
{
    ListenInhalt inhalt;
    inhalt.schrift = liste->font();
    const QAbstractItemModel* modell = liste->model();
    const QHeaderView* kopf = liste->header();
    QList<int> spalten;
    for (int position = 0; position < kopf->count(); ++position) {
        const int spalte = kopf->logicalIndex(position);
        if (!SpalteSichtbar(liste, spalte))
            continue;
        spalten.append(spalte);
        const QVariant ausrichtung = modell->headerData(spalte, Qt::Horizontal, Qt::TextAlignmentRole);
        inhalt.spalten.append(
            {modell->headerData(spalte, Qt::Horizontal).toString(), SpaltenBreiteLesen(liste, spalte),
             ausrichtung.isValid() ? ausrichtung.value<Qt::Alignment>() & Qt::AlignHorizontal_Mask
                                   : Qt::Alignment(Qt::AlignLeft)});
    }
    for (int zeile = 0; zeile < modell->rowCount(); ++zeile) {
        if (nurMarkierte && !liste->selectionModel()->isRowSelected(zeile, {}))
            continue;
        QStringList texte;
        texte.reserve(spalten.size());
        for (const int spalte : std::as_const(spalten))
            texte.append(modell->index(zeile, spalte).data().toString());
        inhalt.zeilen.append(texte);
    }
    return inhalt;
}

void frmStart::ListeAnlegen()
{
    LV = new QTreeView(centralWidget());
    LV->setObjectName(QStringLiteral("LV"));
    m_liste = new ListenModell(LV);
    LV->setModel(m_liste);
    LV->setRootIsDecorated(false);
    LV->setUniformRowHeights(true);
    LV->setAllColumnsShowFocus(true);
    LV->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LV->setSelectionBehavior(QAbstractItemView::SelectRows);
    LV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LV->setContextMenuPolicy(Qt::CustomContextMenu);
    QHeaderView* kopf = LV->header();
    kopf->setSectionsMovable(true);
    kopf->setFirstSectionMovable(true);
    kopf->setStretchLastSection(false);
    kopf->setSectionsClickable(true);
    kopf->setSortIndicatorShown(true);
    kopf->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    LV->hide();
    // A width the user drags is kept in twips; a width set by the program keeps its exact value.
    connect(kopf, &QHeaderView::sectionResized, this, [this](int spalte, int, int pixel) {
        if (TwipsZuPixel(SpaltenBreiteLesen(LV, spalte), LV) != pixel)
            m_liste->setHeaderData(spalte, Qt::Horizontal, pixel == 0 ? 0 : qRound(PixelZuTwips(pixel, LV)),
                                   BreiteRolle);
    });
    connect(kopf, &QHeaderView::sectionClicked, this, &frmStart::SpaltenKopfGeklickt);
    connect(LV, &QTreeView::clicked, this, &frmStart::ListenKlick);
    connect(LV, &QTreeView::customContextMenuRequested, this,
            [this](const QPoint& stelle) { sicher([this, stelle] { ListenRechtsKlick(stelle); }); });
}

void frmStart::ListeFuellen(const QString& tabelle)
{
    ListenName = tabelle;
    const bool schueler = tabelle == Tabelle::Schueler;
    if (schueler)
        btnDelete->hide();
    AktuelleTabelle.clear();
    AktuellerSatz = QStringLiteral("0");
    LV->hide();
    m_liste->fuellen({}, {});
    m_layoutGeladen = false;

    Datenbank& db = m_programm.db;
    // The rows are read one by one: the list keeps their texts, not the whole result.
    std::optional<Layout> layout;
    int mw = -1;
    Bezeichnungen namen(db);
    QList<ListenModell::Zeile> zeilen;
    const auto zeileLesen = [&](const Datensatz& satz) {
        if (!layout) {
            layout = LayoutLesen(db, tabelle, satz.feldAnzahl());
            mw = schueler ? satz.feldIndex(QStringLiteral("MW")) : -1;
        }
        zeilen.append(ListenZeile(db, satz, layout->felder, mw, namen));
    };
    const Datensatz felder = schueler ? SchuelerListeLesen(db, SchuelerFilter, KlassenFilter, zeileLesen)
                                      : db.zeilenweise(SqlTabelle(tabelle), {}, zeileLesen);
    if (!layout)
        layout = LayoutLesen(db, tabelle, felder.feldAnzahl());
    QList<ListenModell::Spalte> kopf;
    for (int k = 0; k < layout->felder.size(); ++k) {
        const int feld = layout->felder.at(k);
        kopf.append({QStringLiteral("A") + QString::number(feld), SpaltenTitel(felder.feldInfo(feld).name),
                     layout->breiten.at(k)});
    }
    m_liste->fuellen(std::move(kopf), std::move(zeilen));
    ListenBreitenSetzen(layout->breiten, true);
    m_geladeneBreiten = layout->breitenText;
    m_geladeneFolge = layout->folgeText;
    m_layoutGeladen = true;
    ListeZeigen();
}

// With strecken the last column fills the rest of the list, unless it is hidden.
void frmStart::ListenBreitenSetzen(const QList<int>& breiten, bool strecken)
{
    const int listenBreite = qRound(PixelZuTwips(LV->width(), LV));
    int bisher = 0;
    for (int k = 0; k < breiten.size(); ++k) {
        int breite = breiten.at(k);
        if (strecken && k == breiten.size() - 1 && breite != 0)
            breite = std::max(breite, listenBreite - (LetzteSpalteRand + bisher));
        SpaltenBreiteSetzen(LV, k, breite);
        bisher += breite;
    }
}

void frmStart::ListeZeigen()
{
    SortSpalte = 0;
    SortFolge = 0;
    m_liste->sort(0, Qt::AscendingOrder);
    LV->header()->setSortIndicator(0, Qt::AscendingOrder);
    LV->show();
}

void frmStart::KlassenListeFuellen()
{
    btnDelete->hide();
    LV->hide();
    m_liste->fuellen({}, {});
    m_layoutGeladen = false;
    ListenName = Tabelle::KlassenListe;
    AktuelleTabelle.clear();

    Datenbank& db = m_programm.db;
    const QList<KlassenListenZeile> schueler = KlassenListenZeilen(db, SchuelerFilter);
    if (schueler.isEmpty())
        return;

    const QHash<int, QList<int>> mitglied = Klassenmitgliedschaft::KlassenJeSchueler(db);
    QList<int> klassen;
    for (const KlassenListenZeile& s : schueler) {
        for (const int klasse : mitglied.value(s.id)) {
            if (!klassen.contains(klasse))
                klassen.append(klasse);
        }
    }

    Bezeichnungen namen(db);
    QList<ListenModell::Spalte> kopf = {{QStringLiteral("A00"), QStringLiteral("Name"), 2000}};
    QList<int> breiten = {2000};
    for (int k = 0; k < klassen.size(); ++k) {
        kopf.append(
            {QStringLiteral("A") + QString::number(k + 1), namen.name(Tabelle::Klasse, klassen.at(k)), 1000});
        breiten.append(1000);
    }
    QList<ListenModell::Zeile> zeilen;
    for (const KlassenListenZeile& s : schueler) {
        const QList<int> seine = mitglied.value(s.id);
        ListenModell::Zeile zeile;
        zeile.texte.append(s.vorname + u' ' + s.name);
        for (const int klasse : std::as_const(klassen))
            zeile.texte.append(seine.contains(klasse) ? QStringLiteral("X") : QString());
        zeile.bild = gleich(s.mw.trimmed(), QStringLiteral("w")) ? 4 : 5;
        zeile.tag = QString::number(s.id);
        zeilen.append(std::move(zeile));
    }
    m_liste->fuellen(std::move(kopf), std::move(zeilen));
    ListenBreitenSetzen(breiten, false);
    ListeZeigen();
}

void frmStart::SpaltenLayoutSichern()
{
    if (!m_layoutGeladen)
        return;
    const QHeaderView* kopf = LV->header();
    QString folge;
    QString breiten;
    for (int position = 0; position < kopf->count(); ++position) {
        const int spalte = kopf->logicalIndex(position);
        folge += m_liste->spalte(spalte).schluessel.mid(1) + u'|';
        breiten += QString::number(SpaltenBreiteLesen(LV, spalte)) + u'|';
    }
    // Each fill is stored at most once.
    m_layoutGeladen = false;
    if (breiten == m_geladeneBreiten && folge == m_geladeneFolge)
        return;
    ProfilSchreiben(m_programm.db, m_programm.log, BreitenProfil + ListenName, breiten);
    ProfilSchreiben(m_programm.db, m_programm.log, FolgeProfil + ListenName, folge);
}

// An empty width discards the stored order as well, so the fill falls back to the defaults.
// The matrix has no stored layout; it is only filled again.
void frmStart::SpaltenAufStandardBreite()
{
    sicher([this] {
        m_layoutGeladen = false;
        if (ListenName == Tabelle::KlassenListe) {
            KlassenListeFuellen();
            return;
        }
        ProfilSchreiben(m_programm.db, m_programm.log, BreitenProfil + ListenName, {});
        ListeFuellen(ListenName);
    });
}

void frmStart::SpaltenKopfGeklickt(int spalte)
{
    if (spalte == SortSpalte) {
        SortFolge = 1 - SortFolge;
    } else {
        SortSpalte = spalte;
        SortFolge = 0;
    }
    const Qt::SortOrder folge = SortFolge == 0 ? Qt::AscendingOrder : Qt::DescendingOrder;
    m_liste->sort(SortSpalte, folge);
    LV->header()->setSortIndicator(SortSpalte, folge);
}

QList<int> frmStart::MarkierteZeilen() const
{
    QList<int> zeilen;
    for (const QModelIndex& index : LV->selectionModel()->selectedRows())
        zeilen.append(index.row());
    std::sort(zeilen.begin(), zeilen.end());
    return zeilen;
}

QString frmStart::ZeilenTag(int zeile) const
{
    return m_liste->index(zeile, 0).data(TagRolle).toString();
}

void frmStart::ZeilenEntfernen(const QList<int>& zeilen)
{
    for (auto zeile = zeilen.crbegin(); zeile != zeilen.crend(); ++zeile)
        m_liste->removeRows(*zeile, 1);
}

ListenInhalt frmStart::TabellarischeAnsicht() const
{
    return ListenInhaltLesen(LV, MarkierteZeilen().size() > 1);
}
