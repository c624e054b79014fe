/*
 * Fills a tree with the holiday rules, ticks those that hold for the state chosen in the combo
 * box, and on saving passes on just the rows whose tick differs from the one remembered when the
 * row was filled. The constructor builds the widgets before it loads data into them. Changes
 * arrive through signals and set m_geaendert and the save button together; a successful speichern
 * resets both. The save button and reject both go through speichern, and a failed save keeps the
 * dialog open.
 */
#include "calendar/frmfeiertage.h"

#include "basis/aussenwelt.h"
#include "basis/helfer.h"
#include "basis/rueckfragen.h"
#include "calendar/frmfeiertagsupdate.h"
#include "dialogs/hilfetaste_gui.h"
#include "dialogs/symbolleiste_gui.h"
#include "domain/einstellungen.h"
#include "domain/feiertage.h"
#include "domain/programm.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Holds the rule's ID, which identifies a row across a refill and names the rule when saving.
constexpr int IdRolle = Qt::UserRole;
constexpr int GemerktRolle = Qt::UserRole + 1; // the check state the row had when filled

// Compares with the remembered state instead of counting clicks, so a tick removed and set again
// is not written.
bool hatGeaendert(const QTreeWidgetItem* zeile)
{
    return zeile->checkState(0) != zeile->data(0, GemerktRolle).toInt();
}

// Formula, years and weight of a rule, for the row's tool tip: rules of the same name
// differ only there.
QString regelHinweis(const FeiertagsRegel& regel)
{
    QStringList teile = {regel.Berechnung};
    // A first year of 0 or less and a last year of 9999 or more count as no limit and are left out
    // of the text.
    const bool offenerAnfang = regel.Abjahr <= 0;
    const bool offenesEnde = regel.BisJahr >= 9999;
    // Equal years are tested first, so 2017 to 2017 reads "nur 2017" and not "2017 bis 2017". 1990
    // to 9999 gives "ab 1990", 0 to 1994 gives "bis 1994", and 0 to 9999 adds nothing.
    if (regel.Abjahr == regel.BisJahr)
        teile.append(QStringLiteral("nur ") + QString::number(regel.Abjahr));
    else if (!offenerAnfang && offenesEnde)
        teile.append(QStringLiteral("ab ") + QString::number(regel.Abjahr));
    else if (offenerAnfang && !offenesEnde)
        teile.append(QStringLiteral("bis ") + QString::number(regel.BisJahr));
    else if (!offenerAnfang)
        teile.append(QString::number(regel.Abjahr) + QStringLiteral(" bis ") +
                     QString::number(regel.BisJahr));
    // A weight of 1 is the normal case and is not mentioned; 0.5 adds "Wertung 0.5".
    if (regel.Wertung != 1)
        teile.append(QStringLiteral("Wertung ") + QString::number(regel.Wertung));
    return teile.join(QStringLiteral(", "));
}

} // namespace

frmFeierTage::frmFeierTage(Programm& programm, QWidget* eltern) : QDialog(eltern), m_programm(programm)
{
    setObjectName(QStringLiteral("frmFeierTage"));
    setWindowTitle(QStringLiteral("Jährlich wiederkehrende Feiertage"));
    setModal(true);
    aufbauen();
    SymbolleisteSetzen(this, QStringLiteral("Save;Ende"));
    // Errors are reported here, so the constructor finishes even when the rules or states can't be
    // read.
    try {
        laden();
    } catch (const DatenbankFehler& fehler) {
        m_programm.fragen.fehlerMelden(fehler, windowTitle());
    }
}

void frmFeierTage::aufbauen()
{
    auto* beschriftung = new QLabel(QStringLiteral("&Bundesland:"), this);
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("Combo1"));
    m_combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    beschriftung->setBuddy(m_combo);

    m_lv = new QTreeWidget(this);
    m_lv->setObjectName(QStringLiteral("LV"));
    m_lv->setColumnCount(1);
    m_lv->setHeaderLabels({QStringLiteral("Feiertag")});
    m_lv->header()->setStretchLastSection(true);
    m_lv->setRootIsDecorated(false);
    m_lv->setUniformRowHeights(true);
    m_lv->setContextMenuPolicy(Qt::CustomContextMenu);
    m_lv->setToolTip(QStringLiteral("Haken: Feiertag gilt im gewählten Bundesland.\n"
                                    "Rechte Maustaste: Feiertage ändern"));
    // The minimum size follows the font: with a font height of 16 a row counts 22 pixels, and 17
    // rows make 374.
    const int zeile = m_lv->fontMetrics().height() + 6;
    m_lv->setMinimumSize(m_lv->fontMetrics().horizontalAdvance(u'M') * 28, zeile * 17);

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("mnuPopUp"));
    m_aendern = m_popup->addAction(QStringLiteral("Feiertage ändern"));
    m_aendern->setObjectName(QStringLiteral("mnuÄndern"));

    m_save = new QPushButton(QStringLiteral("&Speichern"), this);
    m_save->setObjectName(QStringLiteral("btnSave"));
    m_save->setToolTip(QStringLiteral("Speichern"));
    m_ende = new QPushButton(QStringLiteral("S&chließen"), this);
    m_ende->setObjectName(QStringLiteral("btnEnde"));
    m_ende->setToolTip(QStringLiteral("Fenster schließen"));
    for (QPushButton* knopf : {m_save, m_ende})
        knopf->setAutoDefault(false);

    auto* oben = new QHBoxLayout;
    oben->addWidget(beschriftung);
    oben->addWidget(m_combo, 1);
    auto* knoepfe = new QDialogButtonBox(this);
    knoepfe->addButton(m_save, QDialogButtonBox::AcceptRole);
    knoepfe->addButton(m_ende, QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(oben);
    layout->addWidget(m_lv, 1);
    layout->addWidget(knoepfe);

    // itemChanged also fires for changes made by code, which is why RegelnAnzeigen blocks the
    // signals of the tree while it fills it.
    connect(m_lv, &QTreeWidget::itemChanged, this, &frmFeierTage::hakenGeaendert);
    // A scroll area reports the position in viewport coordinates, so it is mapped through the
    // viewport; mapping through the tree itself would shift the menu by the header.
    connect(m_lv, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& stelle) { m_popup->exec(m_lv->viewport()->mapToGlobal(stelle)); });
    connect(m_aendern, &QAction::triggered, this, &frmFeierTage::regelnAendern);
    connect(m_save, &QPushButton::clicked, this, [this] {
        if (speichern())
            accept();
    });
    connect(m_ende, &QPushButton::clicked, this, &frmFeierTage::reject);
    new HilfeTaste(this, m_programm.welt, [] { return QStringLiteral("Feiertage"); });
}

void frmFeierTage::laden()
{
    for (const AuswahlEintrag& staat : StaatenListe(m_programm.db))
        m_combo->addItem(staat.Text, staat.ID);
    // The match ignores case but needs the whole name. Without a match the result is -1, no state
    // is selected and the list stays empty.
    const int gewaehlt =
        m_combo->findText(BundeslandName(m_programm.EinstellungsDatei()), Qt::MatchFixedString);
    m_combo->setCurrentIndex(gewaehlt);
    if (gewaehlt >= 0)
        RegelnAnzeigen();
    m_save->setEnabled(false);
    m_geaendert = false;
    // Connected last: adding the first entry and selecting the stored state also change the index,
    // and would otherwise count as a change by the user.
    connect(m_combo, &QComboBox::currentIndexChanged, this, &frmFeierTage::staatGewaehlt);
}

int frmFeierTage::gewaehlterStaat() const
{
    // 0 stands for "no state chosen"; speichern and regelnAendern stop on it.
    return m_combo->currentIndex() < 0 ? 0 : m_combo->currentData().toInt();
}

void frmFeierTage::aenderungMerken()
{
    m_geaendert = true;
    m_save->setEnabled(true);
}

void frmFeierTage::staatGewaehlt()
{
    try {
        RegelnAnzeigen();
    } catch (const DatenbankFehler& fehler) {
        m_programm.fragen.fehlerMelden(fehler, windowTitle());
    }
    // The chosen state is itself a setting that speichern stores, so switching it counts as a
    // change even if no tick is touched.
    aenderungMerken();
}

void frmFeierTage::RegelnAnzeigen()
{
    const int land = gewaehlterStaat();
    // Without the blocker each ticked row would report a change while it is being filled, because
    // its remembered state is not set yet.
    const QSignalBlocker sperre(m_lv);
    m_lv->clear();
    for (const FeiertagsRegel& regel : FeiertagsRegelnLesen(m_programm.db)) {
        const bool gilt = regel.BundesLand.isEmpty() || BundeslandInListe(regel.BundesLand, land);
        auto* zeile = new QTreeWidgetItem(m_lv, {regel.Name});
        zeile->setFlags(zeile->flags() | Qt::ItemIsUserCheckable);
        zeile->setData(0, IdRolle, regel.ID);
        zeile->setToolTip(0, regelHinweis(regel));
        zeile->setCheckState(0, gilt ? Qt::Checked : Qt::Unchecked);
        // Taken after the tick is set, so a freshly filled row compares as unchanged.
        zeile->setData(0, GemerktRolle, int(zeile->checkState(0)));
    }
}

void frmFeierTage::hakenGeaendert(QTreeWidgetItem* zeile)
{
    if (hatGeaendert(zeile))
        aenderungMerken();
}

// The rule editor may rename, add or delete rules; the list shows them afterwards and keeps
// the check marks the user has changed but not yet saved.
void frmFeierTage::regelnAendern()
{
    frmFeiertagsUpdate editor(m_programm, this);
    editor.exec();
    if (gewaehlterStaat() == 0)
        return;
    // Collected before the refill, because clearing the tree deletes its rows. The ID is the key
    // since rows may move when rules are added or deleted.
    QHash<int, Qt::CheckState> offen;
    for (int i = 0; i < m_lv->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* zeile = m_lv->topLevelItem(i);
        if (hatGeaendert(zeile))
            offen.insert(zeile->data(0, IdRolle).toInt(), zeile->checkState(0));
    }
    try {
        RegelnAnzeigen();
    } catch (const DatenbankFehler& fehler) {
        m_programm.fragen.fehlerMelden(fehler, windowTitle());
        return;
    }
    for (int i = 0; i < m_lv->topLevelItemCount(); ++i) {
        QTreeWidgetItem* zeile = m_lv->topLevelItem(i);
        // Rules deleted in the editor find no row and drop out. For the others the tick is set
        // again on top of the newly remembered state, so the row still counts as changed.
        const auto gewuenscht = offen.constFind(zeile->data(0, IdRolle).toInt());
        if (gewuenscht != offen.cend())
            zeile->setCheckState(0, gewuenscht.value());
    }
}

bool frmFeierTage::speichern()
{
    const int land = gewaehlterStaat();
    if (land == 0)
        return false;
    try {
        if (!HakenSpeichern(land))
            return false;
    } catch (const DatenbankFehler& fehler) {
        m_programm.fragen.fehlerMelden(fehler, QStringLiteral("Speichern"));
        return false;
    }
    // Reached only after the rules are stored, so a refusal or database error leaves the stored
    // state, the flag and the save button as they were.
    m_programm.IniSchreiben(Ini::Bundesland, m_combo->currentText());
    FeiertageZuruecksetzen(m_programm);
    m_save->setEnabled(false);
    m_geaendert = false;
    return true;
}

// Writes the state lists of the rules whose check mark changed. A rule would never hold for
// no state at all (its stored blank means all states), so such a change is refused as a whole.
bool frmFeierTage::HakenSpeichern(int land)
{
    QList<RegelImLand> geaendert;
    for (int i = 0; i < m_lv->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* zeile = m_lv->topLevelItem(i);
        if (hatGeaendert(zeile))
            geaendert.append({zeile->data(0, IdRolle).toInt(), zeile->checkState(0) == Qt::Checked});
    }
    // Returns the names of the rules that would be left without a state; an empty list means the
    // changes were accepted.
    QStringList ohneLand = FeiertageImLandSetzen(m_programm, land, geaendert);
    if (ohneLand.isEmpty())
        return true;
    for (QString& name : ohneLand)
        name = u'"' + name + u'"';
    m_programm.fragen.meldung(KeinBundeslandText + u'\n' + ohneLand.join(QStringLiteral(", ")),
                              QStringLiteral("Fehler beim Speichern"), Rueckfragen::Symbol::Fehler);
    return false;
}

void frmFeierTage::reject()
{
    bool abbrechen = false;
    // True means the user wants to save, and a failed save then keeps the dialog open. False with
    // abbrechen set means stay; otherwise the changes are dropped.
    if (FrageSpeichern(m_programm.fragen, m_geaendert, abbrechen)) {
        if (!speichern())
            return;
    } else if (abbrechen) {
        return;
    }
    // Also reached after a successful save, so the result code is Rejected there too and does not
    // tell whether anything was stored.
    QDialog::reject();
}
