/*
 * Fills the main window's list from the database and keeps its column layout. A fill reads the
 * stored layout, turns each record into a row of texts with a tag and a picture, hands columns and
 * rows to the model, then sets the widths and sorts by the first column. Widths are held in the
 * model in twips, and the header shows their pixel equivalent, so setting a width touches both.
 * layoutSichern has to run before the next fill, because filling drops the shown layout unsaved.
 * The selection menu reaches the database through the tags of the marked rows.
 */
#include "mainwindow/liste.h"

#include "basis/rueckfragen.h"
#include "dialogs/frmsuchauswahl.h"
#include "dialogs/twips_gui.h"
#include "domain/klassenmitgliedschaft.h"
#include "domain/listendaten.h"
#include "domain/programm.h"
#include "mainwindow/baum.h"
#include "mainwindow/frmlistvieweinstellungen.h"
#include "mainwindow/sicher.h"
#include "store/profile.h"
#include "store/protokoll.h"
#include "store/sql.h"
#include "store/tabellen.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QCollator>
#include <QHash>
#include <QHeaderView>
#include <QMenu>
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

// A list's column layout: width and field number of each column in display order, and the
// two stored strings they came from.
struct Layout
{
    QList<int> breiten;
    QList<int> felder;
    QString breitenText;
    QString folgeText;
};

// Two columns give the widths "3000|3000|" and the order "1|2|". A separator follows each number,
// just as layoutSichern writes it, so both can be compared as plain strings.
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
    // Field 0 gets no column: a query of five fields has four columns, numbered 1 to 4.
    const int spalten = std::max(0, felder - 1);
    Layout layout;
    layout.breitenText = ProfilLesen(db, BreitenProfil + liste);
    layout.folgeText = ProfilLesen(db, FolgeProfil + liste);
    // A separator follows each width, so counting separators counts widths. The empty text left by
    // layoutZuruecksetzen has none and ends here, whatever order is still stored. Surplus widths
    // are accepted and not read.
    if (spalten == 0 || layout.breitenText.count(u'|') < spalten)
        return StandardLayout(spalten);
    const QStringList breiten = layout.breitenText.split(u'|');
    const QStringList folge = layout.folgeText.split(u'|');
    for (int k = 0; k < spalten; ++k) {
        // value() gives an empty string where the order is shorter than the widths; at() below is
        // covered by the count already checked. The number must stay within the query, since it
        // later indexes titles and texts.
        const long long feld = FuehrendeZahl(folge.value(k));
        if (feld < 1 || feld > spalten)
            return StandardLayout(spalten);
        layout.felder.append(int(feld));
        // The clamp works on long long before the cast, so an oversized stored number becomes
        // 100000 instead of overflowing int.
        layout.breiten.append(int(std::clamp<long long>(FuehrendeZahl(breiten.at(k)), 0, GroessteBreite)));
    }
    return layout;
}

} // namespace

// The rows of the list with their texts, icon and tag; sorted by the text of one column.
class ListenModell : public QAbstractTableModel
{
public:
    // A column at its model index. Dragging a header changes its display position, not its place
    // here.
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
            return index.column() == 0 ? QVariant(Baum::KnotenBild(zeile.bild)) : QVariant();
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

    // Takes only the twip width and emits no headerDataChanged: the pixel width belongs to the
    // header and is set by SpaltenBreiteSetzen.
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
        // The last row is inclusive: two rows from row 3 are announced as 3 to 4. The rows may
        // change only between the begin and end calls, or the view would work with stale indexes.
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
        // One key per row, built once, spares a full collation in each comparison. The keys stand
        // in the old row order. Numbers compare as text, so "10" comes before "9".
        QList<QCollatorSortKey> schluessel;
        schluessel.reserve(m_zeilen.size());
        for (const Zeile& zeile : std::as_const(m_zeilen))
            schluessel.append(vergleich.sortKey(zeile.texte.value(spalte)));
        std::vector<int> reihe(m_zeilen.size());
        std::iota(reihe.begin(), reihe.end(), 0);
        // What is sorted is a list of old row numbers. Descending asks for c > 0 instead of
        // reversing the ascending result, which would also turn round rows with equal texts.
        std::stable_sort(reihe.begin(), reihe.end(), [&](int a, int b) {
            const int c = schluessel.at(a).compare(schluessel.at(b));
            return folge == Qt::AscendingOrder ? c < 0 : c > 0;
        });
        QList<Zeile> sortiert;
        sortiert.reserve(m_zeilen.size());
        std::vector<int> neueZeile(m_zeilen.size());
        // The texts c, a, b give reihe 1, 2, 0 and neueZeile 2, 0, 1: the first tells which old
        // row goes to each place, the second where each old row went. reihe holds each number
        // once, so no row is moved from twice.
        for (int i = 0; i < int(reihe.size()); ++i) {
            sortiert.append(std::move(m_zeilen[reihe[i]]));
            neueZeile[reihe[i]] = i;
        }
        m_zeilen = std::move(sortiert);
        // The selection rests on persistent indexes. They have to follow the rows before
        // layoutChanged, or the marks would stay at the old row numbers.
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

namespace {

// A row of the list: the texts of the layout's fields, the record's picture, the ID as tag.
ListenModell::Zeile ListenZeile(const ListenSatz& satz, const QList<int>& felder)
{
    ListenModell::Zeile zeile;
    zeile.texte.reserve(felder.size());
    for (int k = 0; k < felder.size(); ++k) {
        const int feld = felder.at(k);
        // The way of reading depends on the position, not the field: whichever field the layout
        // puts first is read with text(), the others with spaltenText().
        zeile.texte.append(k == 0 ? satz.text(feld) : satz.spaltenText(feld));
    }
    zeile.bild = satz.bild();
    zeile.tag = satz.tag();
    return zeile;
}

} // namespace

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
    // The twips go into the model before the header is touched. Resizing fires sectionResized,
    // whose handler in Liste compares the new pixels with the stored twips and would otherwise
    // replace the exact width by a rounded one.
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

// At 96 dpi a pixel is 15 twips, so a column dragged to 6 pixels (90 twips) counts as hidden and
// one of 7 (105 twips) as visible.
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
    // Walks the display positions, so the columns come in the order the user dragged them to; the
    // model itself is asked by logical index.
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

Liste::Liste(Programm& programm, QWidget* eltern) : QTreeView(eltern), m_programm(programm)
{
    setObjectName(QStringLiteral("LV"));
    m_modell = new ListenModell(this);
    setModel(m_modell);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setContextMenuPolicy(Qt::CustomContextMenu);
    QHeaderView* kopf = header();
    kopf->setSectionsMovable(true);
    kopf->setFirstSectionMovable(true);
    // BreitenSetzen stretches the last column itself, once per fill. Qt's own stretching would
    // change the width with the window, and with it the layout to be stored.
    kopf->setStretchLastSection(false);
    kopf->setSectionsClickable(true);
    kopf->setSortIndicatorShown(true);
    kopf->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    hide();
    // A width the user drags is kept in twips; a width set by the program keeps its exact value.
    connect(kopf, &QHeaderView::sectionResized, this, [this](int spalte, int, int pixel) {
        // Widths set by the program are already in the model, so both sides agree and nothing is
        // overwritten. At 96 dpi 1000 twips are 66.7 pixels; reading them back from whole pixels
        // would give 990 or 1005.
        if (TwipsZuPixel(SpaltenBreiteLesen(this, spalte), this) != pixel)
            m_modell->setHeaderData(spalte, Qt::Horizontal,
                                    pixel == 0 ? 0 : qRound(PixelZuTwips(pixel, this)), BreiteRolle);
    });
    connect(kopf, &QHeaderView::sectionClicked, this, &Liste::KopfGeklickt);
    connect(this, &QTreeView::clicked, this, &Liste::zeileGewaehlt);
    connect(this, &QTreeView::customContextMenuRequested, this, &Liste::RechtsKlick);
    MenueAnlegen();
}

void Liste::MenueAnlegen()
{
    mnuListViewAusWahl = new QMenu(QStringLiteral("ListViewAuswahl"), this);
    mnuListViewAusWahl->setObjectName(QStringLiteral("mnuListViewAusWahl"));
    const auto eintrag = [this](const QString& name, const QString& text, Mehrfach aktion) {
        QAction* neu = mnuListViewAusWahl->addAction(text);
        neu->setObjectName(name);
        connect(neu, &QAction::triggered, this, [this, aktion] {
            Sicher(m_programm.fragen, [this, aktion] { MarkierteSchuelerZuordnen(aktion); });
        });
    };
    eintrag(QStringLiteral("mnuAuswahlNeueKlasse"), QStringLiteral("Auswahl in &neue Klasse übernehmen"),
            Mehrfach::InNeueKlasse);
    eintrag(QStringLiteral("mnuAuswahlKursus"), QStringLiteral("Auswahl in &Kursus übernehmen"),
            Mehrfach::InKurs);
    eintrag(QStringLiteral("mnuAuswahlAusKlasseEntfernen"), QStringLiteral("Auswahl aus Klasse &entfernen"),
            Mehrfach::AusKlasse);
}

// Filling with nothing takes the header down to no sections, so an order dragged in the previous
// list does not carry over. Clearing the flag keeps layoutSichern from storing an empty layout.
void Liste::leeren()
{
    hide();
    m_modell->fuellen({}, {});
    m_layoutGeladen = false;
}

void Liste::fuellen(const QString& tabelle, const SchuelerUmfang& umfang, int klasse)
{
    m_name = tabelle;
    leeren();
    Datenbank& db = m_programm.db;
    // The rows are read one by one: the list keeps their texts, not the whole result.
    std::optional<Layout> layout;
    QList<ListenModell::Zeile> zeilen;
    const QStringList titel = ListeLesen(db, tabelle, umfang, klasse, [&](const ListenSatz& satz) {
        // The layout is read with the first row: the number of fields is known only then, and the
        // row already needs the field order.
        if (!layout)
            layout = LayoutLesen(db, tabelle, satz.feldAnzahl());
        zeilen.append(ListenZeile(satz, layout->felder));
    });
    // Without rows the titles give the number of fields, so an empty table still shows its
    // columns.
    if (!layout)
        layout = LayoutLesen(db, tabelle, int(titel.size()));
    QList<ListenModell::Spalte> kopf;
    for (int k = 0; k < layout->felder.size(); ++k) {
        const int feld = layout->felder.at(k);
        kopf.append({QStringLiteral("A") + QString::number(feld), titel.at(feld), layout->breiten.at(k)});
    }
    m_modell->fuellen(std::move(kopf), std::move(zeilen));
    BreitenSetzen(layout->breiten, true);
    // These are the texts from before the stretching. A last column stretched from 3000 to 5700
    // therefore counts as a change, and layoutSichern stores 5700.
    m_geladeneBreiten = layout->breitenText;
    m_geladeneFolge = layout->folgeText;
    m_layoutGeladen = true;
    zeigen();
}

// With strecken the last column fills the rest of the list, unless it is hidden.
void Liste::BreitenSetzen(const QList<int>& breiten, bool strecken)
{
    const int listenBreite = qRound(PixelZuTwips(width(), this));
    int bisher = 0;
    for (int k = 0; k < breiten.size(); ++k) {
        int breite = breiten.at(k);
        // In a list 9000 twips wide with two columns of 3000, the last one gets 9000 - (300 +
        // 3000) = 5700. In a list of 5000 the sum would be 1700, and max keeps 3000.
        if (strecken && k == breiten.size() - 1 && breite != 0)
            breite = std::max(breite, listenBreite - (LetzteSpalteRand + bisher));
        SpaltenBreiteSetzen(this, k, breite);
        bisher += breite;
    }
}

// Resets the sort state that KopfGeklickt toggles, so a first click on column 0 turns the list to
// descending.
void Liste::zeigen()
{
    m_sortSpalte = 0;
    m_sortFolge = 0;
    m_modell->sort(0, Qt::AscendingOrder);
    header()->setSortIndicator(0, Qt::AscendingOrder);
    show();
}

void Liste::klassenListeFuellen(const SchuelerUmfang& umfang)
{
    leeren();
    m_name = Tabelle::KlassenListe;

    Datenbank& db = m_programm.db;
    const QList<KlassenListenZeile> schueler = KlassenListenZeilen(db, umfang);
    if (schueler.isEmpty())
        return;

    const QHash<int, QList<int>> mitglied = Klassenmitgliedschaft::KlassenJeSchueler(db);
    // Classes stand in the order in which the students first bring them up: 7 and 3 from one, 3
    // and 9 from the next give 7, 3, 9. A class without a student in the scope gets no column; a
    // student without classes gets a row without an X.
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
        // Case and surrounding blanks do not matter. Anything but w, an empty entry included, gets
        // picture 5.
        zeile.bild = gleich(s.mw.trimmed(), QStringLiteral("w")) ? 4 : 5;
        zeile.tag = QString::number(s.id);
        zeilen.append(std::move(zeile));
    }
    m_modell->fuellen(std::move(kopf), std::move(zeilen));
    // m_layoutGeladen stays false on this path, so layoutSichern skips the matrix.
    BreitenSetzen(breiten, false);
    zeigen();
}

void Liste::layoutSichern()
{
    if (!m_layoutGeladen)
        return;
    const QHeaderView* kopf = header();
    QString folge;
    QString breiten;
    // Order and widths are written by display position: dragging field 2 before field 1 turns
    // "1|2|" into "2|1|" and swaps the widths along. The next fill builds the model's columns in
    // that order.
    for (int position = 0; position < kopf->count(); ++position) {
        const int spalte = kopf->logicalIndex(position);
        folge += m_modell->spalte(spalte).schluessel.mid(1) + u'|';
        breiten += QString::number(SpaltenBreiteLesen(this, spalte)) + u'|';
    }
    // Each fill is stored at most once.
    m_layoutGeladen = false;
    if (breiten == m_geladeneBreiten && folge == m_geladeneFolge)
        return;
    ProfilSchreiben(m_programm.db, m_programm.log, BreitenProfil + m_name, breiten);
    ProfilSchreiben(m_programm.db, m_programm.log, FolgeProfil + m_name, folge);
}

// An empty width discards the stored order as well, so the fill falls back to the defaults.
void Liste::layoutZuruecksetzen()
{
    // Otherwise the next layoutSichern could write the layout on screen back and cancel the reset.
    m_layoutGeladen = false;
    if (m_name != Tabelle::KlassenListe)
        ProfilSchreiben(m_programm.db, m_programm.log, BreitenProfil + m_name, {});
}

void Liste::KopfGeklickt(int spalte)
{
    if (spalte == m_sortSpalte) {
        m_sortFolge = 1 - m_sortFolge;
    } else {
        m_sortSpalte = spalte;
        m_sortFolge = 0;
    }
    const Qt::SortOrder folge = m_sortFolge == 0 ? Qt::AscendingOrder : Qt::DescendingOrder;
    m_modell->sort(m_sortSpalte, folge);
    header()->setSortIndicator(m_sortSpalte, folge);
}

QList<int> Liste::markierteZeilen() const
{
    QList<int> zeilen;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        zeilen.append(index.row());
    // selectedRows() promises no row order, and zeilenEntfernen relies on an ascending one.
    std::sort(zeilen.begin(), zeilen.end());
    return zeilen;
}

QString Liste::zeilenTag(int zeile) const
{
    return m_modell->index(zeile, 0).data(TagRolle).toString();
}

void Liste::zeilenEntfernen(const QList<int>& zeilen)
{
    // Removing from the end keeps the remaining numbers right: with rows 2 and 5, taking 2 first
    // would move 5 to 4. Only the list changes, not the database.
    for (auto zeile = zeilen.crbegin(); zeile != zeilen.crend(); ++zeile)
        m_modell->removeRows(*zeile, 1);
}

ListenInhalt Liste::tabellarischeAnsicht() const
{
    return ListenInhaltLesen(this, markierteZeilen().size() > 1);
}

void Liste::exportieren()
{
    m_programm.werte.MehrereMarkiert = markierteZeilen().size() > 1;
    frmListViewEinstellungen einstellungen(m_programm, window());
    einstellungen.ShowMe(this);
}

void Liste::RechtsKlick(const QPoint& stelle)
{
    // The menu's actions take the tags for student IDs, which holds for these two lists.
    if (m_name == Tabelle::Schueler || m_name == Tabelle::KlassenListe)
        mnuListViewAusWahl->popup(viewport()->mapToGlobal(stelle));
}

void Liste::MarkierteSchuelerZuordnen(Mehrfach aktion)
{
    Programmwerte& werte = m_programm.werte;
    // Zeroed first, so that an ID from an earlier choice is not taken for the present one when the
    // dialog ends without a choice.
    werte.GewaehlteKlassenID = 0;
    SuchAuswahl(m_programm, Tabelle::Klasse, window());
    const int klasse = werte.GewaehlteKlassenID;
    if (klasse == 0)
        return;
    const QString name = m_programm.db.BezeichnungLesen(Tabelle::Klasse, klasse);
    QString frage = QStringLiteral(
        "Diese Aktion kann nicht rückgängig gemacht werden! Wollen Sie die markierten Schüler ");
    if (aktion == Mehrfach::InNeueKlasse)
        frage += QStringLiteral("in die neue Klasse ") + name + QStringLiteral(" übernehmen?");
    else if (aktion == Mehrfach::InKurs)
        frage += QStringLiteral("in den Kursus / die Klasse ") + name + QStringLiteral(" aufnehmen?");
    else
        frage += QStringLiteral("aus der Klasse ") + name + QStringLiteral(" entfernen?");
    if (m_programm.fragen.meldung(frage, QStringLiteral("Markierte Schüler"), Rueckfragen::Symbol::Frage,
                                  Rueckfragen::Knoepfe::JaNeinAbbrechen) != Rueckfragen::Antwort::Ja)
        return;
    // These changes are not logged; the marker keeps undo from reaching back over them.
    m_programm.log.LogMarke();
    // Opened only after the question is answered, so no transaction waits for the user. The
    // changes for all marked students are committed together.
    Datenbank::Transaktion transaktion(m_programm.db);
    const QList<int> zeilen = markierteZeilen();
    for (auto zeile = zeilen.crbegin(); zeile != zeilen.crend(); ++zeile) {
        const QString tag = zeilenTag(*zeile);
        if (tag != QStringLiteral("Neu"))
            SchuelerZuordnen(aktion, klasse, int(FuehrendeZahl(tag)));
    }
    transaktion.commit();
    // Emitted after the commit, so a receiver that rereads the memberships finds them final.
    emit schuelerZugeordnet();
}

// A member is only ever removed; a non-member is added, with a new class also as its own class.
void Liste::SchuelerZuordnen(Mehrfach aktion, int klasse, int schueler)
{
    Datenbank& db = m_programm.db;
    // Asked first, so that no membership is entered twice. A student already in the class returns
    // from here with his own class unchanged, even with InNeueKlasse.
    if (Klassenmitgliedschaft::besteht(db, klasse, schueler)) {
        if (aktion == Mehrfach::AusKlasse)
            Klassenmitgliedschaft::entfernen(db, klasse, schueler);
        return;
    }
    if (aktion == Mehrfach::AusKlasse)
        return;
    Klassenmitgliedschaft::eintragen(db, klasse, schueler);
    if (aktion == Mehrfach::InNeueKlasse)
        SchuelerKlasseSetzen(db, schueler, klasse);
}
