/*
 * Shows the manual in a browser pane beside three tabs for contents, index and search. List rows
 * carry the file name of their page, and choosing one leads to seiteOeffnen, which sets the
 * browser's source. The browser then reports the change to seiteGewechselt, which adjusts the
 * window title and the contents row, so these also fit after a link or a step back or forward.
 * Requests from the program enter through zeigen, which picks tab and page before bringing the
 * window to the front.
 */
#include "help/frmhilfe.h"

#include "dialogs/symbolleiste_gui.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString Titel = u"Pultino - Hilfe"_s;
// Holds a row's file name, so that the visible text can be a title or keyword.
constexpr int DateiRolle = Qt::UserRole;

// Giving the list to the constructor appends the row and makes the list its owner.
QListWidgetItem* Eintrag(QListWidget* liste, const QString& text, const QString& datei)
{
    auto* eintrag = new QListWidgetItem(text, liste);
    eintrag->setData(DateiRolle, datei);
    return eintrag;
}

// The folder name is escaped because the text is set as HTML; a "&" or "<" in the path would
// otherwise be read as markup.
QString FehlendeHilfe(const QString& ordner)
{
    return u"<h2>Die Hilfe ist nicht vorhanden</h2><p>Im Ordner <b>"_s + ordner.toHtmlEscaped() +
           u"</b> liegen keine Hilfeseiten. Kopieren Sie den Ordner „Hilfe“ Ihres Programmstands wieder "
           u"auf den Stick.</p>"_s;
}

} // namespace

// Qt::Window makes this a window of its own even with a parent. welt is kept as a reference and
// must outlive the viewer.
frmHilfe::frmHilfe(const QString& hilfeOrdner, Aussenwelt& welt, QWidget* eltern)
    : QWidget(eltern, Qt::Window), m_verzeichnis(hilfeOrdner), m_welt(welt)
{
    setObjectName(u"frmHilfe"_s);
    setWindowTitle(Titel);
    setWindowIcon(Symbol(u"Programm"_s));
    // Help left open must not keep the program alive after the main window closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    aufbauen();
    resize(960, 680);
}

// The browser comes first, since the tool bar's actions are connected to it. The tabs must exist
// before any page is set, because seiteGewechselt works on lstInhalt.
void frmHilfe::aufbauen()
{
    txtSeite = new QTextBrowser(this);
    txtSeite->setObjectName(u"txtSeite"_s);
    // The browser must not follow links itself; it only reports the click, and verweisFolgen
    // decides where the link goes.
    txtSeite->setOpenLinks(false);
    txtSeite->setSearchPaths({m_verzeichnis.ordner()});
    connect(txtSeite, &QTextBrowser::anchorClicked, this, &frmHilfe::verweisFolgen);
    connect(txtSeite, &QTextBrowser::sourceChanged, this, &frmHilfe::seiteGewechselt);

    auto* leiste = new QToolBar(this);
    leiste->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto* zurueck = leiste->addAction(style()->standardIcon(QStyle::SP_ArrowBack), u"Zurück"_s, txtSeite,
                                      &QTextBrowser::backward);
    auto* vor = leiste->addAction(style()->standardIcon(QStyle::SP_ArrowForward), u"Vorwärts"_s, txtSeite,
                                  &QTextBrowser::forward);
    auto* start = leiste->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), u"Startseite"_s, this,
                                    &frmHilfe::HilfeInhalt);
    zurueck->setObjectName(u"mnuZurueck"_s);
    vor->setObjectName(u"mnuVor"_s);
    start->setObjectName(u"mnuStart"_s);
    // The history is empty at first, and the signals below report only later changes.
    zurueck->setEnabled(false);
    vor->setEnabled(false);
    connect(txtSeite, &QTextBrowser::backwardAvailable, zurueck, &QAction::setEnabled);
    connect(txtSeite, &QTextBrowser::forwardAvailable, vor, &QAction::setEnabled);

    tabNavigation = new QTabWidget(this);
    tabNavigation->setObjectName(u"tabNavigation"_s);
    // The order matters: the Hilfe methods choose these tabs by their numbers 0, 1 and 2.
    tabNavigation->addTab(inhaltSeite(), u"Inhalt"_s);
    tabNavigation->addTab(indexSeite(), u"Index"_s);
    tabNavigation->addTab(suchSeite(), u"Suchen"_s);

    auto* teilung = new QSplitter(this);
    teilung->addWidget(tabNavigation);
    teilung->addWidget(txtSeite);
    // Only the page pane takes up extra width when the window grows.
    teilung->setStretchFactor(1, 1);
    teilung->setSizes({260, 700});

    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    spalte->addWidget(leiste);
    spalte->addWidget(teilung, 1);

    // This text has no source, so aktuelleSeite() stays empty while it is shown.
    if (m_verzeichnis.leer())
        txtSeite->setHtml(FehlendeHilfe(m_verzeichnis.ordner()));
}

QWidget* frmHilfe::inhaltSeite()
{
    // Made without a parent; the tab widget takes it over in addTab.
    lstInhalt = new QListWidget;
    lstInhalt->setObjectName(u"lstInhalt"_s);
    for (const HilfeSeite& seite : m_verzeichnis.seiten())
        Eintrag(lstInhalt, seite.titel, seite.datei);
    // Activation covers the Enter key; the click handler below lets a single click do as well.
    connect(lstInhalt, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* e) { seiteOeffnen(e->data(DateiRolle).toString()); });
    connect(lstInhalt, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* e) { seiteOeffnen(e->data(DateiRolle).toString()); });
    return lstInhalt;
}

QWidget* frmHilfe::indexSeite()
{
    auto* seite = new QWidget;
    txtIndex = new QLineEdit(seite);
    txtIndex->setObjectName(u"txtIndex"_s);
    txtIndex->setPlaceholderText(u"Stichwort eingeben"_s);
    txtIndex->setClearButtonEnabled(true);
    lstIndex = new QListWidget(seite);
    lstIndex->setObjectName(u"lstIndex"_s);
    connect(txtIndex, &QLineEdit::textChanged, this, &frmHilfe::indexFiltern);
    // Enter in the filter opens the first match, so a typed keyword needs no mouse. With no match
    // there is no item(0), hence the check.
    connect(txtIndex, &QLineEdit::returnPressed, this, [this] {
        if (lstIndex->count() > 0)
            seiteOeffnen(lstIndex->item(0)->data(DateiRolle).toString());
    });
    connect(lstIndex, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* e) { seiteOeffnen(e->data(DateiRolle).toString()); });
    connect(lstIndex, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* e) { seiteOeffnen(e->data(DateiRolle).toString()); });
    auto* spalte = new QVBoxLayout(seite);
    spalte->addWidget(txtIndex);
    spalte->addWidget(lstIndex, 1);
    // No textChanged has come yet, so the list is filled here once with the empty filter.
    indexFiltern({});
    return seite;
}

QWidget* frmHilfe::suchSeite()
{
    auto* seite = new QWidget;
    txtSuchen = new QLineEdit(seite);
    txtSuchen->setObjectName(u"txtSuchen"_s);
    txtSuchen->setPlaceholderText(u"Suchwörter"_s);
    auto* btnSuchen = new QPushButton(u"&Suchen"_s, seite);
    btnSuchen->setObjectName(u"btnSuchen"_s);
    lblTreffer = new QLabel(seite);
    lblTreffer->setObjectName(u"lblTreffer"_s);
    lblTreffer->setWordWrap(true);
    lstTreffer = new QListWidget(seite);
    lstTreffer->setObjectName(u"lstTreffer"_s);
    // Unlike the index, the search does not run with each letter, only on Enter or the button.
    connect(txtSuchen, &QLineEdit::returnPressed, this, &frmHilfe::suchen);
    connect(btnSuchen, &QPushButton::clicked, this, &frmHilfe::suchen);
    connect(lstTreffer, &QListWidget::itemActivated, this, &frmHilfe::trefferOeffnen);
    connect(lstTreffer, &QListWidget::itemClicked, this, &frmHilfe::trefferOeffnen);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(txtSuchen, 1);
    zeile->addWidget(btnSuchen);
    auto* spalte = new QVBoxLayout(seite);
    spalte->addLayout(zeile);
    spalte->addWidget(lblTreffer);
    spalte->addWidget(lstTreffer, 1);
    return seite;
}

void frmHilfe::zeigen(Aussenwelt::Hilfe art, const QString& stichwort)
{
    switch (art) {
    case Aussenwelt::Hilfe::Inhalt:
        HilfeInhalt();
        break;
    case Aussenwelt::Hilfe::Index:
        HilfeIndex(stichwort);
        break;
    case Aussenwelt::Hilfe::Suchen:
        HilfeSuche();
        break;
    case Aussenwelt::Hilfe::Stichwort:
        HilfeStichwort(stichwort);
        break;
    }
    vorDieAnderenFenster();
}

void frmHilfe::HilfeStichwort(const QString& stichwort)
{
    const QString datei = m_verzeichnis.seiteZumStichwort(stichwort);
    if (datei.isEmpty()) {
        // Surrounding and repeated blanks are dropped for the filter: "  Klasse " becomes
        // "Klasse".
        HilfeIndex(stichwort.simplified());
        return;
    }
    // The contents tab is where seiteGewechselt marks the row of the page opened next.
    tabNavigation->setCurrentIndex(0);
    seiteOeffnen(datei);
}

void frmHilfe::HilfeInhalt()
{
    tabNavigation->setCurrentIndex(0);
    seiteOeffnen(m_verzeichnis.start());
    lstInhalt->setFocus();
}

void frmHilfe::HilfeIndex(const QString& filter)
{
    tabNavigation->setCurrentIndex(1);
    // A changed text runs indexFiltern through textChanged; with the same text the list already
    // fits.
    txtIndex->setText(filter);
    txtIndex->setFocus();
    // A page being read stays open; the start page only fills an empty viewer.
    if (aktuelleSeite().isEmpty())
        seiteOeffnen(m_verzeichnis.start());
}

void frmHilfe::HilfeSuche()
{
    tabNavigation->setCurrentIndex(2);
    txtSuchen->setFocus();
    // Typing then replaces the words of the last search.
    txtSuchen->selectAll();
    if (aktuelleSeite().isEmpty())
        seiteOeffnen(m_verzeichnis.start());
}

// Gives the bare name that the contents list and m_verzeichnis use: a source ending in
// "/Hilfe/klasse.html" gives "klasse.html".
QString frmHilfe::aktuelleSeite() const
{
    const QUrl quelle = txtSeite->source();
    return quelle.isLocalFile() ? QFileInfo(quelle.toLocalFile()).fileName() : QString();
}

// An empty datei leaves the current page as it is. With markieren the text found is selected and
// scrolled into view.
void frmHilfe::seiteOeffnen(const QString& datei, const QString& markieren)
{
    if (datei.isEmpty())
        return;
    // Must come before find, which searches the page loaded at that moment.
    txtSeite->setSource(QUrl::fromLocalFile(m_verzeichnis.pfad(datei)));
    if (!markieren.isEmpty())
        txtSeite->find(markieren);
}

// Links between the pages stay in the viewer; web and mail links go to the system.
void frmHilfe::verweisFolgen(const QUrl& ziel)
{
    // Relative links count from the current page: on klasse.html, "schueler.html#neu" becomes
    // schueler.html in the same folder. The part after "#" is kept for the browser to jump to, but
    // does not disturb the lookup, as toLocalFile leaves it out.
    const QUrl aufgeloest = txtSeite->source().resolved(ziel);
    if (aufgeloest.isLocalFile() && m_verzeichnis.seite(QFileInfo(aufgeloest.toLocalFile()).fileName()))
        txtSeite->setSource(aufgeloest);
    else
        m_welt.oeffnen(aufgeloest);
}

// Called while the browser switches pages, before source() gives the new page.
void frmHilfe::seiteGewechselt(const QUrl& quelle)
{
    // Null for a source that is not a local file or not a page of the manual; the title then stays
    // without a page name.
    const HilfeSeite* seite =
        quelle.isLocalFile() ? m_verzeichnis.seite(QFileInfo(quelle.toLocalFile()).fileName()) : nullptr;
    setWindowTitle(seite ? Titel + u" - "_s + seite->titel : Titel);
    // The row only follows the page here; the list stays silent so that this does not pass for a
    // choice by the user.
    const QSignalBlocker sperre(lstInhalt);
    for (int i = 0; i < lstInhalt->count(); ++i) {
        if (seite && lstInhalt->item(i)->data(DateiRolle).toString() == seite->datei) {
            lstInhalt->setCurrentRow(i);
            return;
        }
    }
    // Reached only when no row matched, so that no row stays marked for a page that is not in the
    // list.
    lstInhalt->clearSelection();
}

void frmHilfe::indexFiltern(const QString& filter)
{
    lstIndex->clear();
    for (const HilfeIndexEintrag& eintrag : m_verzeichnis.stichwoerterZu(filter)) {
        auto* zeile = Eintrag(lstIndex, eintrag.wort, eintrag.datei);
        // The tool tip names the page behind the keyword; an entry whose page is not found goes
        // without.
        if (const HilfeSeite* seite = m_verzeichnis.seite(eintrag.datei))
            zeile->setToolTip(seite->titel);
    }
    // Marks the row that Enter in the filter field opens.
    if (lstIndex->count() > 0)
        lstIndex->setCurrentRow(0);
}

void frmHilfe::suchen()
{
    lstTreffer->clear();
    // Only the first word is kept for marking, as find looks for connected text: " Klasse
    // anlegen" gives "Klasse". Kept from the time of the search, so later typing in the field does
    // not change what a hit marks.
    m_suchwort = txtSuchen->text().simplified().section(u' ', 0, 0);
    const QList<HilfeTreffer> treffer = m_verzeichnis.suchen(txtSuchen->text());
    for (const HilfeTreffer& t : treffer)
        Eintrag(lstTreffer, t.titel, t.datei);
    // Asked first, since an empty field would otherwise be told that no page holds all the words.
    if (txtSuchen->text().trimmed().isEmpty())
        lblTreffer->setText(u"Geben Sie ein oder mehrere Suchwörter ein."_s);
    else if (treffer.isEmpty())
        lblTreffer->setText(u"Keine Seite enthält alle Suchwörter."_s);
    else
        lblTreffer->setText(treffer.size() == 1 ? u"1 Seite gefunden:"_s
                                                : QString::number(treffer.size()) + u" Seiten gefunden:"_s);
}

void frmHilfe::trefferOeffnen(QListWidgetItem* eintrag)
{
    seiteOeffnen(eintrag->data(DateiRolle).toString(), m_suchwort);
}

// Help asked for from inside a modal dialog must be usable while that dialog waits, so
// the viewer is then modal itself; otherwise it stays beside the program's windows.
void frmHilfe::vorDieAnderenFenster()
{
    const QWidget* dialog = QApplication::activeModalWidget();
    const Qt::WindowModality gewuenscht = dialog && dialog != this ? Qt::ApplicationModal : Qt::NonModal;
    // Qt applies a new modality only when a window is shown again, so a visible viewer is hidden
    // first and show() below brings it back. With the modality unchanged it stays visible without
    // flicker.
    if (windowModality() != gewuenscht) {
        hide();
        setWindowModality(gewuenscht);
    }
    show();
    // show() alone leaves an already visible window where it is: raise() puts it on top,
    // activateWindow() asks for the keyboard focus.
    raise();
    activateWindow();
}
