// The absence listing in the preview: the period asked at load, the listing's pages and the
// settings frame for the texts of its sections.

#include "print/frmdruck_auflistung.h"

#include "basis/fehler.h"
#include "basis/helfer.h"
#include "basis/rueckfragen.h"
#include "basis/uhr.h"
#include "dialogs/frmdatumvonbis.h"
#include "dialogs/steuerelementname.h"
#include "dialogs/twips_gui.h"
#include "domain/programm.h"
#include "drawing/seite.h"
#include "print/frmdruck.h"
#include "store/profile.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Profile entry for the column widths, which are kept in twips so that a stored width does not
// depend on the screen resolution.
const QString BreitenName = u"LV Width FZAuflistung"_s;
// Same form as Speichern builds, with a bar after each number, so untouched default widths compare
// equal there and are not written.
const QString StandardBreiten = u"1500|3000|3000|3000|"_s;
// Column 0 is the reason; columns 1 to 3 show Texte[0] to Texte[2] of the same row.
const QStringList Spalten = {u"FehlGrund"_s, u"Oben"_s, u"Block"_s, u"Unten"_s};
const QString SpeichernTitel = u"Speichern"_s;

// Splits at the bars and drops empty parts, so "1500|3000|" gives 1500 and 3000 without a third
// value after the closing bar. An empty text gives an empty list, and a part that is not a number
// becomes 0.
QList<int> BreitenLesen(const QString& text)
{
    QList<int> breiten;
    for (const QString& teil : text.split(u'|', Qt::SkipEmptyParts))
        breiten << teil.trimmed().toInt();
    return breiten;
}

} // namespace

FehlzeitenauflistungVorschau::FehlzeitenauflistungVorschau(Programm& programm) : m_programm(programm) {}

// The order matters: the title is set before the period dialog opens, and the frame is built
// before texteLesen, which fills its list and fields. A failed name lookup is reported and the
// set-up goes on.
void FehlzeitenauflistungVorschau::einrichten(frmDruck& fenster)
{
    SeitenModus::einrichten(fenster);
    Programmwerte& werte = m_programm.werte;
    try {
        werte.DialogTitel = m_programm.db.SchuelerVornameName(werte.AuflistungSchuelerID);
    } catch (const DatenbankFehler& fehler) {
        fehlerZeigen(fehler.meldung(), fenster.funktion());
    }
    DatumVonBisZeigen(m_programm, &fenster);
    rahmenAufbauen(fenster);
    texteLesen();
    connect(fenster.werkzeugKnopf(u"Farbe"_s, u"Einstellungen"_s), &QToolButton::clicked, this,
            [this] { rahmenUmschalten(); });
    connect(fenster.werkzeugKnopf(u"Suchen"_s, u"Anzeige aktualisieren"_s), &QToolButton::clicked, this,
            [this] { AnzeigeAktualisieren(); });
    // Lets eventFilter see the window's Close event before the window handles it.
    fenster.installEventFilter(this);
}

// Relies on the reasons einrichten has loaded, since eintraegeLesen passes them to
// UnentschuldigtID.
void FehlzeitenauflistungVorschau::datenLaden()
{
    eintraegeLesen();
}

void FehlzeitenauflistungVorschau::SeiteZeichnen(Zeichenflaeche& flaeche, Seite& seite)
{
    // Lines per page come from the unscaled print page, not from the zoomed seite, so the page
    // breaks stay put at every zoom and agree with SeitenAnzahl.
    const Seite unskaliert = fenster()->DruckSeite();
    AuflistungZeichnen(flaeche, seite, m_auflistung, SeiteImBereich(),
                       AuflistungsZeilenProSeite(m_auflistung, unskaliert));
}

int FehlzeitenauflistungVorschau::SeitenAnzahl() const
{
    return AuflistungsSeitenAnzahl(m_auflistung, fenster()->DruckSeite());
}

// Paper shows the absences as they are stored now.
void FehlzeitenauflistungVorschau::vorDemDruck()
{
    // The texts are not read again here, so edits still open in the frame go into the printed
    // lines.
    eintraegeLesen();
}

void FehlzeitenauflistungVorschau::eintraegeLesen()
{
    const Programmwerte& werte = m_programm.werte;
    m_auflistung.Zeitraum = {werte.ZeitraumVon, werte.ZeitraumBis, m_programm.uhr.heute()};
    m_auflistung.Gedruckt = m_programm.uhr.jetzt();
    try {
        // Each result is assigned after its read has returned, so a failed query leaves the former
        // entries in place, and the lines below are built from those.
        m_auflistung.Kopf = AuflistungsKopfLesen(m_programm.db, werte.AuflistungSchuelerID);
        m_eintraege = AuflistungsEintraegeLesen(m_programm.db, werte.AuflistungSchuelerID, werte.ZeitraumVon,
                                                werte.ZeitraumBis, UnentschuldigtID(m_gruende));
    } catch (const DatenbankFehler& fehler) {
        fehlerZeigen(fehler.meldung(), fenster()->funktion());
    }
    zeilenBilden();
}

// Reloads reasons, texts and widths, then brings the list, the fields and the page lines into step
// with them. The reasons come first because AbschnittsTexteLesen takes them as input.
void FehlzeitenauflistungVorschau::texteLesen()
{
    try {
        m_gruende = FehlGruendeLaden(m_programm.db);
        m_texte = AbschnittsTexteLesen(m_programm.db, m_gruende);
        m_breitenGeladen = ProfilLesen(m_programm.db, BreitenName);
    } catch (const DatenbankFehler& fehler) {
        fehlerZeigen(fehler.meldung(), fenster()->funktion());
    }
    // Covers a profile without stored widths as well as a first load that failed before reading
    // them.
    if (m_breitenGeladen.isEmpty())
        m_breitenGeladen = StandardBreiten;
    m_geaendert = false;
    spaltenBreitenSetzen();
    listeFuellen();
    zeilenBilden();
}

// Has to follow a change of entries, texts or period, because the page is drawn from the finished
// Zeilen and not from these sources.
void FehlzeitenauflistungVorschau::zeilenBilden()
{
    m_auflistung.Zeilen = AbschnittsZeilen(m_eintraege, m_texte, m_auflistung.Zeitraum);
}

void FehlzeitenauflistungVorschau::fehlerZeigen(const QString& text, const QString& titel)
{
    m_programm.fragen.meldung(text, titel, Rueckfragen::Symbol::Fehler);
}

// ---- the settings frame ------------------------------------------------------------------

void FehlzeitenauflistungVorschau::rahmenAufbauen(frmDruck& fenster)
{
    Frame1 = new QGroupBox(u"Einstellungen für die Fehlzeitenauflistung"_s, &fenster);
    Frame1->setObjectName(u"Frame1"_s);
    // The frame lies over the page picture, which would otherwise show through it.
    Frame1->setAutoFillBackground(true);
    Frame1->hide();

    LV = new QTreeWidget(Frame1);
    LV->setObjectName(u"LV"_s);
    LV->setColumnCount(int(Spalten.size()));
    LV->setHeaderLabels(Spalten);
    LV->setRootIsDecorated(false);
    LV->setAllColumnsShowFocus(true);
    LV->setSelectionMode(QAbstractItemView::SingleSelection);
    // A stretched last column would follow the width of the list, and Speichern would take that
    // for a width the user had set.
    LV->header()->setStretchLastSection(false);
    connect(LV, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* zeile) { zeileGewaehlt(zeile); });

    // The order of the sections follows the reasons; moving rows is not offered.
    auto* pfeile = new QVBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto* pfeil = new QToolButton(Frame1);
        pfeil->setObjectName(SteuerelementName(u"UpDown2"_s, i));
        pfeil->setArrowType(i == 0 ? Qt::UpArrow : Qt::DownArrow);
        pfeil->setToolTip(i == 0 ? u"Nach oben"_s : u"Nach unten"_s);
        connect(pfeil, &QToolButton::clicked, this, [this] {
            m_programm.fragen.meldung(u"Funktion noch nicht eingebaut."_s, this->fenster()->funktion());
        });
        pfeile->addWidget(pfeil);
    }
    pfeile->addStretch();

    auto* liste = new QHBoxLayout;
    liste->addWidget(LV, 1);
    liste->addLayout(pfeile);

    auto* links = new QVBoxLayout;
    links->addLayout(liste, 1);
    links->addWidget(textFelderAufbauen());

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    auto* speichern = new QPushButton(u"&Speichern"_s, Frame1);
    speichern->setObjectName(u"btnSpeichern"_s);
    // A failed save leaves the frame open with its edits; after a successful one m_geaendert is
    // already false when rahmenUmschalten checks it.
    connect(speichern, &QPushButton::clicked, this, [this] {
        if (Speichern())
            rahmenUmschalten();
    });
    auto* schliessen = new QPushButton(u"S&chließen"_s, Frame1);
    schliessen->setObjectName(u"btnSchliessen"_s);
    connect(schliessen, &QPushButton::clicked, this, [this] { rahmenUmschalten(); });
    knoepfe->addWidget(speichern);
    knoepfe->addWidget(schliessen);

    auto* oben = new QHBoxLayout;
    oben->addLayout(links, 3);
    oben->addWidget(platzhalterAufbauen(), 2);
    auto* rahmen = new QVBoxLayout(Frame1);
    rahmen->addLayout(oben, 1);
    rahmen->addLayout(knoepfe);

    // Possible only now, because textFelderAufbauen creates the Text1 fields.
    QWidget::setTabOrder(LV, Text1[0]);
    QWidget::setTabOrder(Text1[0], Text1[1]);
    QWidget::setTabOrder(Text1[1], Text1[2]);
    QWidget::setTabOrder(Text1[2], speichern);
    QWidget::setTabOrder(speichern, schliessen);

    // The frame lies over the page area and follows it when the window grows.
    m_seitenBereich = fenster.findChild<QWidget*>(u"picContainer"_s);
    // The lookup goes by object name and can give null, so rahmenUmschalten checks the pointer
    // too.
    if (m_seitenBereich)
        m_seitenBereich->installEventFilter(this);
}

QWidget* FehlzeitenauflistungVorschau::textFelderAufbauen()
{
    auto* bereich = new QWidget(Frame1);
    auto* form = new QFormLayout(bereich);
    form->setContentsMargins(0, 0, 0, 0);
    Label3 = new QLabel(bereich);
    Label3->setObjectName(u"Label3"_s);
    QFont fett = Label3->font();
    fett.setBold(true);
    Label3->setFont(fett);
    form->addRow(u"Fehlgrund:"_s, Label3);
    const QStringList namen = {u"&Oben"_s, u"&Block"_s, u"&Unten"_s};
    for (int k = 0; k < 3; ++k) {
        Text1[k] = new QLineEdit(bereich);
        Text1[k]->setObjectName(SteuerelementName(u"Text1"_s, k));
        // textEdited reports typing but not setText, so filling the fields in zeileGewaehlt does
        // not count as a change.
        connect(Text1[k], &QLineEdit::textEdited, this,
                [this, k](const QString& text) { textGeaendert(k, text); });
        auto* label = new QLabel(namen.at(k), bereich);
        label->setObjectName(SteuerelementName(u"Label1"_s, k));
        label->setBuddy(Text1[k]);
        form->addRow(label, Text1[k]);
    }
    return bereich;
}

QWidget* FehlzeitenauflistungVorschau::platzhalterAufbauen()
{
    auto* bereich = new QWidget(Frame1);
    auto* spalte = new QVBoxLayout(bereich);
    spalte->setContentsMargins(0, 0, 0, 0);
    auto* titel = new QLabel(u"Folgende Angaben können in den Texten erscheinen"_s, bereich);
    titel->setObjectName(u"Label2"_s);
    titel->setWordWrap(true);
    List1 = new QListWidget(bereich);
    List1->setObjectName(u"List1"_s);
    for (const Platzhalter& platzhalter : PlatzhalterTabelle())
        List1->addItem(PlatzhalterZeile(platzhalter));
    titel->setBuddy(List1);
    spalte->addWidget(titel);
    spalte->addWidget(List1, 1);
    return bereich;
}

void FehlzeitenauflistungVorschau::spaltenBreitenSetzen()
{
    const QList<int> breiten = BreitenLesen(m_breitenGeladen);
    // Both limits are needed: a stored text may hold fewer or more numbers than there are columns.
    // Columns without a number keep their present width.
    for (int i = 0; i < breiten.size() && i < LV->columnCount(); ++i)
        LV->setColumnWidth(i, TwipsZuPixel(breiten.at(i), LV));
}

void FehlzeitenauflistungVorschau::listeFuellen()
{
    // Keeps the selected row by its position, since clear() deletes the items. Without a selection
    // the index is -1 and row 0 is taken.
    const int gewaehlt = std::max(0, LV->indexOfTopLevelItem(LV->currentItem()));
    LV->clear();
    for (const AbschnittsText& zeile : m_texte)
        new QTreeWidgetItem(LV, {zeile.FehlGrund, zeile.Texte[0], zeile.Texte[1], zeile.Texte[2]});
    // Limits the old position to the new list: position 5 with three rows left becomes 2. An empty
    // list gives -1, hence a null item and no selection.
    LV->setCurrentItem(LV->topLevelItem(std::min(gewaehlt, LV->topLevelItemCount() - 1)));
    // Called directly as well, because an empty list brings no change signal and the fields would
    // keep the text of a row that is gone.
    zeileGewaehlt(LV->currentItem());
}

void FehlzeitenauflistungVorschau::zeileGewaehlt(QTreeWidgetItem* zeile)
{
    // Rows stand in the order of m_texte, so the row index is also the index there; sorting the
    // list would break this. A null item gives -1, which empties and disables the fields.
    const int i = LV->indexOfTopLevelItem(zeile);
    const bool da = i >= 0 && i < m_texte.size();
    Label3->setText(da ? m_texte.at(i).FehlGrund : QString());
    for (int k = 0; k < 3; ++k) {
        Text1[k]->setText(da ? m_texte.at(i).Texte[k] : QString());
        // Shows the start of a long text instead of its end.
        Text1[k]->setCursorPosition(0);
        Text1[k]->setEnabled(da);
    }
}

void FehlzeitenauflistungVorschau::textGeaendert(int k, const QString& text)
{
    const int i = LV->indexOfTopLevelItem(LV->currentItem());
    if (i < 0 || i >= m_texte.size())
        return;
    // The model, the list and the page lines are updated together; for k = 1 the list column is 2,
    // as column 0 holds the reason. The page itself is redrawn later, when the frame closes.
    m_texte[i].Texte[k] = text;
    LV->currentItem()->setText(k + 1, text);
    m_geaendert = true;
    zeilenBilden();
}

void FehlzeitenauflistungVorschau::rahmenUmschalten()
{
    if (!Frame1->isVisible()) {
        // Taken at each opening, since no layout of the window places the frame.
        if (m_seitenBereich)
            Frame1->setGeometry(m_seitenBereich->geometry());
        Frame1->show();
        Frame1->raise();
        LV->setFocus();
        return;
    }
    // A cancelled question or a failed save keeps the frame open with the edits.
    if (!aenderungenKlaeren())
        return;
    Frame1->hide();
    fenster()->NeuZeichnen();
}

void FehlzeitenauflistungVorschau::AnzeigeAktualisieren()
{
    if (!aenderungenKlaeren())
        return;
    // Texts before entries: eintraegeLesen needs the fresh reasons. Unsaved edits must be settled
    // by then, because this reload replaces them.
    texteLesen();
    eintraegeLesen();
    fenster()->NeuZeichnen();
}

bool FehlzeitenauflistungVorschau::aenderungenKlaeren()
{
    bool abbrechen = false;
    // When the user wants to save, the outcome of the save decides, so a database error stops the
    // caller just as a cancel does.
    if (FrageSpeichern(m_programm.fragen, m_geaendert, abbrechen))
        return Speichern();
    if (abbrechen)
        return false;
    // Texts not wanted are taken back, so the page shows what is stored.
    if (m_geaendert)
        texteLesen();
    return true;
}

// Widths only when they differ from the ones loaded; every row's three texts.
bool FehlzeitenauflistungVorschau::Speichern()
{
    const QList<int> geladen = BreitenLesen(m_breitenGeladen);
    QString breiten;
    for (int i = 0; i < LV->columnCount(); ++i) {
        const int pixel = LV->columnWidth(i);
        // A column that still has the pixel width of its stored value keeps that value exactly.
        // Converting back would round: at 96 dpi a pixel is 15 twips, so 1510 could not be
        // recovered and would be saved as a change.
        const bool gleich = i < geladen.size() && TwipsZuPixel(geladen.at(i), LV) == pixel;
        breiten += QString::number(gleich ? geladen.at(i) : qRound(PixelZuTwips(pixel, LV))) + u'|';
    }
    try {
        if (breiten != m_breitenGeladen)
            ProfilSchreiben(m_programm.db, m_programm.log, BreitenName, breiten);
        AbschnittsTexteSpeichern(m_programm.db, m_programm.log, m_texte);
    } catch (const DatenbankFehler& fehler) {
        fehlerZeigen(fehler.meldung(), SpeichernTitel);
        return false;
    }
    // Reached only when both writes succeeded. After an error the old widths and the change mark
    // remain, so the next attempt writes again what still differs.
    m_breitenGeladen = breiten;
    m_geaendert = false;
    return true;
}

bool FehlzeitenauflistungVorschau::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // Keeps the frame on the page area even while it is hidden.
    if (objekt == m_seitenBereich && (ereignis->type() == QEvent::Resize || ereignis->type() == QEvent::Move))
        Frame1->setGeometry(m_seitenBereich->geometry());
    else if (objekt == fenster() && ereignis->type() == QEvent::Close && !aenderungenKlaeren()) {
        // Both steps are needed: a close event starts out accepted, so it must be ignored to keep
        // the window open, and returning true keeps it from the window's own handler.
        ereignis->ignore();
        return true;
    }
    return QObject::eventFilter(objekt, ereignis);
}

std::unique_ptr<DruckModus> FehlzeitenauflistungModus(Programm& programm)
{
    return std::make_unique<FehlzeitenauflistungVorschau>(programm);
}
