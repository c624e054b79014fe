/*
 * Edits one holiday rule at a time from a list read from the database. m_position selects the
 * rule, regelZeigen spreads it over five text fields and two state lists, and eingabe gathers it
 * from there for saving. zustandSetzen is the one place that switches between showing, editing and
 * entering a new rule, and it keeps m_geaendert and the buttons in step. After saving or deleting,
 * the rules are read again instead of being patched in memory, so list and position are renewed
 * together.
 */
#include "calendar/frmfeiertagsupdate.h"

#include "basis/rueckfragen.h"
#include "dialogs/symbolleiste_gui.h"
#include "domain/programm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr int IdRolle = Qt::UserRole;
constexpr int OrdnungRolle = Qt::UserRole + 1; // position in the states' stored order

// The whole trimmed text must be a number: " 1990 " gives 1990, while "1990a" and an empty field
// give no value.
std::optional<int> ganzeZahl(const QString& text)
{
    bool ok = false;
    const int zahl = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(zahl) : std::nullopt;
}

// Accepts the decimal point and the German decimal comma.
std::optional<double> kommazahl(const QString& text)
{
    bool ok = false;
    // "0,5" becomes "0.5" and is accepted; "1.000,5" becomes "1.000.5" and is refused.
    const double zahl = QString(text.trimmed()).replace(u',', u'.').toDouble(&ok);
    return ok && std::isfinite(zahl) ? std::optional<double>(zahl) : std::nullopt;
}

// Pads to four digits, so year 0 is shown as "0000".
QString jahrText(int jahr)
{
    return QStringLiteral("%1").arg(jahr, 4, 10, QChar(u'0'));
}

// Keeps a list in the states' stored order, so a state moved back returns to its place.
void einsortieren(QListWidget* liste, QListWidgetItem* eintrag)
{
    // Relies on the list being sorted already, which regelZeigen ensures by adding the states in
    // order. With positions 0, 2 and 5 present, an entry with position 3 stops before the 5 and
    // goes to row 2.
    const int ordnung = eintrag->data(OrdnungRolle).toInt();
    int zeile = 0;
    while (zeile < liste->count() && liste->item(zeile)->data(OrdnungRolle).toInt() < ordnung)
        ++zeile;
    liste->insertItem(zeile, eintrag);
}

} // namespace

frmFeiertagsUpdate::frmFeiertagsUpdate(Programm& programm, QWidget* eltern)
    : QDialog(eltern), m_programm(programm)
{
    setObjectName(QStringLiteral("frmFeiertagsUpdate"));
    setWindowTitle(QStringLiteral("Feiertage Update"));
    setModal(true);
    // Comes first, because the icons below are set on buttons that it creates.
    aufbauen();
    SymbolleisteSetzen(this, QStringLiteral("Save;Ende;Delete;New"));
    for (int i = Erste; i <= Letzte; ++i)
        m_jm[i]->setIcon(Symbol(QStringLiteral("JM") + QString::number(i)));
    m_jm[NachRechts]->setIcon(m_jm[Naechste]->icon());
    m_jm[NachLinks]->setIcon(m_jm[Vorige]->icon());
    try {
        // The states must be known before a rule is shown, since regelZeigen distributes them over
        // the two lists.
        m_staaten = StaatenListe(m_programm.db);
        regelnOeffnen(0);
        RegelAnzeigen();
    } catch (const DatenbankFehler& fehler) {
        datenbankFehler(fehler, windowTitle());
    }
}

int frmFeiertagsUpdate::exec()
{
    // Also covers a failed load in the constructor: the list is then still empty, and the window
    // doesn't open after the error message.
    if (m_regeln.isEmpty())
        return QDialog::Rejected;
    return QDialog::exec();
}

int frmFeiertagsUpdate::aktuelleID() const
{
    // While a new rule is entered, m_position still points at the rule shown before. Without the
    // test for Neu, the new entry would carry that rule's ID.
    if (m_zustand == Zustand::Neu || !stehtAufRegel())
        return 0;
    return m_regeln.at(m_position).ID;
}

// ---- layout --------------------------------------------------------------------------

void frmFeiertagsUpdate::aufbauen()
{
    auto* layout = new QVBoxLayout(this);
    // The order of these calls matters: listenAufbauen creates all six arrow buttons, and
    // knoepfeAufbauen places four of them in the bottom row.
    layout->addLayout(felderAufbauen());
    layout->addLayout(listenAufbauen(), 1);
    layout->addLayout(knoepfeAufbauen());

    // Follows the window from top to bottom, with the two transfer buttons between the lists;
    // needs all widgets to exist.
    QWidget* reihenfolge[] = {m_text[0], m_text[1], m_text[2],  m_text[3], m_text[4], m_liste[0],
                              m_jm[5],   m_jm[4],   m_liste[1], m_jm[0],   m_jm[1],   m_jm[2],
                              m_jm[3],   m_new,     m_save,     m_delete,  m_ende};
    for (size_t i = 1; i < std::size(reihenfolge); ++i)
        setTabOrder(reihenfolge[i - 1], reihenfolge[i]);
}

QLayout* frmFeiertagsUpdate::felderAufbauen()
{
    for (int i = 0; i < 5; ++i) {
        auto* feld = new QLineEdit(this);
        feld->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        // textEdited fires for typing but not for setText, so showing a rule doesn't mark it as
        // edited. Neu is left alone, because turning it into Bearbeitet would make aktuelleID
        // return the ID of the previous rule.
        connect(feld, &QLineEdit::textEdited, this, [this] {
            if (m_zustand == Zustand::Anzeigen)
                zustandSetzen(Zustand::Bearbeitet);
        });
        m_text.append(feld);
    }
    m_text[0]->setMaxLength(50);
    m_text[0]->setAlignment(Qt::AlignCenter);
    m_text[0]->setPlaceholderText(QStringLiteral("Bezeichnung des Feiertages"));
    QFont gross = m_text[0]->font();
    gross.setPointSizeF(gross.pointSizeF() * 1.2);
    gross.setBold(true);
    m_text[0]->setFont(gross);
    m_text[4]->setMaxLength(50);
    m_text[4]->setToolTip(
        QStringLiteral("\"TT.MM.\", \"#Ostern\", \"#Ostern+N\", \"#Ostern-N\" oder \"#BB\""));
    const int ziffer = fontMetrics().horizontalAdvance(QStringLiteral("0"));
    for (int i = 1; i <= 3; ++i) {
        // Four characters limit a year to 9999, which is also the last year eingabe falls back to.
        m_text[i]->setMaxLength(i == 3 ? 6 : 4);
        m_text[i]->setAlignment(Qt::AlignCenter);
        m_text[i]->setMinimumWidth(ziffer * 8);
    }
    m_text[1]->setToolTip(QStringLiteral("Erstes Jahr, in dem der Feiertag gilt"));
    m_text[2]->setToolTip(QStringLiteral("Letztes Jahr, in dem der Feiertag gilt"));
    m_text[3]->setToolTip(QStringLiteral("1 = ganzer Tag frei, 0.5 = halber Tag"));
    m_text[4]->setMinimumWidth(ziffer * 16);

    auto* gitter = new QGridLayout;
    gitter->addWidget(m_text[0], 0, 0, 1, 4);
    gitter->addWidget(new QLabel(QStringLiteral("Von Bis Jahr"), this), 1, 0, 1, 2);
    gitter->addWidget(new QLabel(QStringLiteral(" Wertung"), this), 1, 2);
    gitter->addWidget(new QLabel(QStringLiteral("Berechnung"), this), 1, 3);
    // Fields 1 to 4 go into columns 0 to 3; the first heading spans two columns because it belongs
    // to both years.
    for (int i = 1; i <= 4; ++i)
        gitter->addWidget(m_text[i], 2, i - 1);
    gitter->setColumnStretch(3, 1);
    gitter->setRowMinimumHeight(0, m_text[0]->sizeHint().height() + ziffer);
    return gitter;
}

QLayout* frmFeiertagsUpdate::listenAufbauen()
{
    const QStringList titel = {QStringLiteral("Gilt für Bundesland"), QStringLiteral("Übrige Bundesländer")};
    auto* zeile = new QHBoxLayout;
    QList<QVBoxLayout*> spalten;
    // The first pass creates the list of states the rule holds for, the second the list of the
    // remaining ones. The other methods rely on these indexes 0 and 1.
    for (int i = 0; i < 2; ++i) {
        auto* liste = new QListWidget(this);
        liste->setObjectName(QStringLiteral("List1(%1)").arg(i));
        liste->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // Wide and tall enough for all sixteen states without scrolling.
        const int breite = fontMetrics().horizontalAdvance(QStringLiteral("Mecklenburg-Vorpommern")) * 5 / 4;
        liste->setMinimumSize(breite, (fontMetrics().lineSpacing() + 3) * 16 + 2 * liste->frameWidth());
        connect(liste, &QListWidget::itemSelectionChanged, this, &frmFeiertagsUpdate::listenknoepfeSetzen);
        m_liste.append(liste);
        auto* spalte = new QVBoxLayout;
        auto* beschriftung = new QLabel(titel.at(i), this);
        beschriftung->setBuddy(liste);
        spalte->addWidget(beschriftung);
        spalte->addWidget(liste, 1);
        spalten.append(spalte);
    }
    // Created in the order of the Knopf values, which serve as indexes into m_jm.
    for (int i = 0; i < 6; ++i) {
        auto* knopf = new QPushButton(this);
        knopf->setObjectName(QStringLiteral("btnJM(%1)").arg(i));
        knopf->setAutoDefault(false);
        m_jm.append(knopf);
    }
    // Same order as Knopf. Index 4 moves states to the left, into the list of those that apply,
    // and so is the one that adds.
    const QStringList hinweise = {QStringLiteral("Erster Feiertag"),
                                  QStringLiteral("Vorheriger Feiertag"),
                                  QStringLiteral("Nächster Feiertag"),
                                  QStringLiteral("Letzter Feiertag"),
                                  QStringLiteral("Gewählte Bundesländer hinzufügen"),
                                  QStringLiteral("Gewählte Bundesländer entfernen")};
    for (int i = 0; i < 6; ++i) {
        m_jm[i]->setToolTip(hinweise.at(i));
        // The buttons carry an icon but no text, so a screen reader needs this name.
        m_jm[i]->setAccessibleName(hinweise.at(i));
    }
    auto* mitte = new QVBoxLayout;
    mitte->addStretch();
    mitte->addWidget(m_jm[NachRechts]);
    mitte->addWidget(m_jm[NachLinks]);
    mitte->addStretch();
    zeile->addLayout(spalten[0], 1);
    zeile->addLayout(mitte);
    zeile->addLayout(spalten[1], 1);
    connect(m_jm[NachRechts], &QPushButton::clicked, this, [this] { verschieben(m_liste[0], m_liste[1]); });
    connect(m_jm[NachLinks], &QPushButton::clicked, this, [this] { verschieben(m_liste[1], m_liste[0]); });
    return zeile;
}

QLayout* frmFeiertagsUpdate::knoepfeAufbauen()
{
    auto* zeile = new QHBoxLayout;
    for (int i = Erste; i <= Letzte; ++i) {
        zeile->addWidget(m_jm[i]);
        // i is captured by value, since the loop variable is gone by the time a button is clicked.
        connect(m_jm[i], &QPushButton::clicked, this, [this, i] { bewegen(i); });
    }
    zeile->addStretch(1);
    auto knopf = [this, zeile](const QString& name, const QString& text, const QString& hinweis) {
        auto* k = new QPushButton(text, this);
        k->setObjectName(name);
        k->setToolTip(hinweis);
        k->setAutoDefault(false);
        zeile->addWidget(k);
        return k;
    };
    m_new = knopf(QStringLiteral("btnNew"), QStringLiteral("&Neu"), QStringLiteral("Neuen Feiertag anlegen"));
    m_save = knopf(QStringLiteral("btnSave"), QStringLiteral("&Speichern"), QStringLiteral("Speichern"));
    m_delete =
        knopf(QStringLiteral("btnDelete"), QStringLiteral("&Löschen"), QStringLiteral("Feiertag löschen"));
    m_ende =
        knopf(QStringLiteral("btnEnde"), QStringLiteral("S&chließen"), QStringLiteral("Fenster schließen"));
    connect(m_new, &QPushButton::clicked, this, &frmFeiertagsUpdate::neueRegel);
    // Goes through the check of the input; RegelSpeichern itself doesn't check.
    connect(m_save, &QPushButton::clicked, this, &frmFeiertagsUpdate::speichernOderMelden);
    connect(m_delete, &QPushButton::clicked, this, &frmFeiertagsUpdate::regelLoeschen);
    connect(m_ende, &QPushButton::clicked, this, &frmFeiertagsUpdate::reject);
    return zeile;
}

// ---- showing -------------------------------------------------------------------------

// Reads the rules in stored order and stands on the rule with the ID, or else on the
// position given (the last rule when there are fewer).
void frmFeiertagsUpdate::regelnOeffnen(int zeigeID, int position)
{
    // If reading throws, the old list and position are still in place and still match.
    m_regeln = FeiertagsRegelnLesen(m_programm.db);
    m_position = -1;
    if (m_regeln.isEmpty())
        return;
    const auto gesucht = std::find_if(m_regeln.cbegin(), m_regeln.cend(),
                                      [&](const FeiertagsRegel& r) { return r.ID == zeigeID; });
    // An ID of 0 means that no particular rule is wanted. If the last of 12 rules was deleted at
    // position 11, 11 rules remain and min(11, 10) gives 10.
    if (zeigeID != 0 && gesucht != m_regeln.cend())
        m_position = int(gesucht - m_regeln.cbegin());
    else
        m_position = std::min(position, int(m_regeln.size()) - 1);
}

bool frmFeiertagsUpdate::stehtAufRegel() const
{
    // -1 means no rule. Callers test this before using at(), which must not be given an index
    // outside the list.
    return m_position >= 0 && m_position < m_regeln.size();
}

void frmFeiertagsUpdate::RegelAnzeigen()
{
    if (!stehtAufRegel())
        return;
    // Overwrites all fields with the stored rule and returns to Anzeigen, which is how an edit or
    // a new entry is discarded.
    regelZeigen(m_regeln.at(m_position));
    zustandSetzen(Zustand::Anzeigen);
}

void frmFeiertagsUpdate::regelZeigen(const FeiertagsRegel& regel)
{
    m_text[0]->setText(regel.Name);
    m_text[1]->setText(jahrText(regel.Abjahr));
    m_text[2]->setText(jahrText(regel.BisJahr));
    m_text[3]->setText(QString::number(regel.Wertung, 'f', 1));
    m_text[4]->setText(regel.Berechnung);
    for (QListWidget* liste : std::as_const(m_liste))
        liste->clear();
    // A blank state list means that the rule holds everywhere, so all states go to the left.
    const bool alle = regel.BundesLand.trimmed().isEmpty();
    for (int i = 0; i < m_staaten.size(); ++i) {
        const AuswahlEintrag& staat = m_staaten.at(i);
        auto* eintrag = new QListWidgetItem(staat.Text);
        eintrag->setData(IdRolle, staat.ID);
        // The index is kept as the sort position that einsortieren uses when a state is moved
        // later.
        eintrag->setData(OrdnungRolle, i);
        const bool gilt = alle || BundeslandInListe(regel.BundesLand, staat.ID);
        // Each state lands in exactly one list. Bundeslandliste depends on this when it takes an
        // empty right list to mean all states.
        m_liste[gilt ? 0 : 1]->addItem(eintrag);
    }
    // The new entries are not selected, so both transfer buttons end up disabled.
    listenknoepfeSetzen();
}

void frmFeiertagsUpdate::zustandSetzen(Zustand zustand)
{
    m_zustand = zustand;
    m_geaendert = zustand != Zustand::Anzeigen;
    // Anzeigen allows deleting and creating, Bearbeitet creating and saving, Neu only saving. A
    // rule can thus be deleted only while its stored values are on display.
    m_delete->setEnabled(zustand == Zustand::Anzeigen);
    m_new->setEnabled(zustand != Zustand::Neu);
    m_save->setEnabled(zustand != Zustand::Anzeigen);
}

void frmFeiertagsUpdate::listenknoepfeSetzen()
{
    m_jm[NachRechts]->setEnabled(!m_liste[0]->selectedItems().isEmpty());
    m_jm[NachLinks]->setEnabled(!m_liste[1]->selectedItems().isEmpty());
}

// ---- editing -------------------------------------------------------------------------

// Moving to another rule drops unsaved changes of the shown one.
void frmFeiertagsUpdate::bewegen(int knopf)
{
    if (m_regeln.isEmpty())
        return;
    // The position is held between 0 and the last index: with 12 rules, going forward from 11
    // stays at 11. The rule is shown afresh even then, so edits are dropped at the ends too.
    const int letzte = int(m_regeln.size()) - 1;
    switch (knopf) {
    case Erste:
        m_position = 0;
        break;
    case Vorige:
        m_position = std::max(m_position - 1, 0);
        break;
    case Naechste:
        m_position = std::min(m_position + 1, letzte);
        break;
    case Letzte:
        m_position = letzte;
        break;
    }
    RegelAnzeigen();
}

void frmFeiertagsUpdate::verschieben(QListWidget* von, QListWidget* nach)
{
    // A copy of the selection, because taking entries out changes the selection while the loop
    // runs.
    const QList<QListWidgetItem*> gewaehlt = von->selectedItems();
    if (gewaehlt.isEmpty())
        return;
    // takeItem removes the entry without deleting it, and einsortieren hands it to the other list.
    // The row is looked up for each entry, as rows shift with every removal.
    for (QListWidgetItem* eintrag : gewaehlt)
        einsortieren(nach, von->takeItem(von->row(eintrag)));
    von->clearSelection();
    nach->clearSelection();
    listenknoepfeSetzen();
    // A new rule stays Neu, for the same reason as when typing in the text fields.
    if (m_zustand == Zustand::Anzeigen)
        zustandSetzen(Zustand::Bearbeitet);
}

QStringList frmFeiertagsUpdate::RegelPruefen() const
{
    // Gathers all errors instead of stopping at the first, so that one message names everything to
    // correct.
    QStringList fehler;
    if (m_text[0]->text().trimmed().isEmpty())
        fehler.append(QStringLiteral("Fehlende Bezeichnung des Feiertages."));
    if (!ganzeZahl(m_text[1]->text()))
        fehler.append(QStringLiteral("Jahresangabe VON ist nicht numerisch."));
    if (!ganzeZahl(m_text[2]->text()))
        fehler.append(QStringLiteral("Jahresangabe BIS ist nicht numerisch."));
    if (!kommazahl(m_text[3]->text()))
        fehler.append(QStringLiteral("Wertung nicht numerisch."));
    // Returns the error text, or an empty string if the formula is accepted.
    const QString formel = BerechnungPruefen(m_text[4]->text());
    if (!formel.isEmpty())
        fehler.append(formel);
    // Must be refused: a list without states would be stored as empty, and an empty list is read
    // as all states.
    if (m_liste[0]->count() == 0)
        fehler.append(KeinBundeslandText);
    return fehler;
}

// The state list to store: a blank when every state applies, else each ID followed by ";".
QString frmFeiertagsUpdate::Bundeslandliste() const
{
    if (m_liste[1]->count() == 0)
        return AlleBundeslaender;
    QString liste;
    // States with the IDs 2 and 11 give "2;11;", in the order shown.
    for (int i = 0; i < m_liste[0]->count(); ++i)
        liste += QString::number(m_liste[0]->item(i)->data(IdRolle).toInt()) + u';';
    return liste;
}

FeiertagsRegel frmFeiertagsUpdate::eingabe() const
{
    FeiertagsRegel regel;
    // 0 for a new rule, otherwise the ID of the rule being changed.
    regel.ID = aktuelleID();
    regel.Name = m_text[0]->text().trimmed();
    regel.BundesLand = Bundeslandliste();
    // The fallbacks in this method don't take effect on saving, since RegelPruefen has refused
    // unreadable numbers with the same conversions beforehand.
    regel.Abjahr = ganzeZahl(m_text[1]->text()).value_or(0);
    regel.BisJahr = ganzeZahl(m_text[2]->text()).value_or(9999);
    regel.Wertung = kommazahl(m_text[3]->text()).value_or(1);
    regel.Berechnung = m_text[4]->text().trimmed();
    return regel;
}

void frmFeiertagsUpdate::speichernOderMelden()
{
    const QStringList fehler = RegelPruefen();
    if (!fehler.isEmpty()) {
        // The input stays as it is, so it can be corrected and saved again.
        m_programm.fragen.meldung(QStringLiteral("Daten wurden nicht gespeichert:") + u'\n' +
                                      fehler.join(u'\n'),
                                  QStringLiteral("Fehler beim Speichern"), Rueckfragen::Symbol::Fehler);
        return;
    }
    // If saving throws, fields and state remain unchanged, so the save button stays enabled for
    // another try.
    try {
        RegelSpeichern();
    } catch (const DatenbankFehler& fehler) {
        datenbankFehler(fehler, QStringLiteral("Speichern"));
    }
}

// Changes the shown rule, or adds the new one with the next free ID; logged either way.
void frmFeiertagsUpdate::RegelSpeichern()
{
    // The returned ID finds the rule again after rereading, even if its position in the list has
    // changed.
    regelnOeffnen(FeiertagsRegelSpeichern(m_programm, eingabe()));
    RegelAnzeigen();
}

void frmFeiertagsUpdate::neueRegel()
{
    FeiertagsRegel leer;
    // Makes regelZeigen put all states on the left, so a new rule starts out valid everywhere.
    leer.BundesLand = AlleBundeslaender;
    regelZeigen(leer);
    // m_position is left as it is, so moving on from an unsaved new rule starts at the one shown
    // before.
    zustandSetzen(Zustand::Neu);
    m_text[0]->setFocus();
}

void frmFeiertagsUpdate::regelLoeschen()
{
    const int id = aktuelleID();
    if (id == 0)
        return;
    const auto antwort = m_programm.fragen.meldung(
        QStringLiteral("Soll der Feiertag \"") + m_text[0]->text() + QStringLiteral("\" gelöscht werden?"),
        QStringLiteral("Löschen"), Rueckfragen::Symbol::Frage, Rueckfragen::Knoepfe::JaNein);
    if (antwort != Rueckfragen::Antwort::Ja)
        return;
    try {
        // If deleting fails, the rule stays on display and the position is unchanged.
        FeiertagsRegelLoeschen(m_programm, id);
        // The rule that took the deleted one's place is shown.
        regelnOeffnen(0, m_position);
    } catch (const DatenbankFehler& fehler) {
        datenbankFehler(fehler, QStringLiteral("Löschen nicht möglich"));
        return;
    }
    // With the last rule gone there is nothing left to show, so the window closes, just as exec
    // refuses to open on an empty list.
    if (m_regeln.isEmpty()) {
        accept();
        return;
    }
    RegelAnzeigen();
}

void frmFeiertagsUpdate::datenbankFehler(const DatenbankFehler& fehler, const QString& titel)
{
    m_programm.fragen.fehlerMelden(fehler, titel);
}
