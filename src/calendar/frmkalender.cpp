/*
 * Runs a year calendar in which days are marked with the mouse and then get entries, or which
 * shows birthdays without editing them. A change ends in FarbenAktualisieren of the base window,
 * which calls back EintraegeLaden, TagFaerben and nachDemZeichnen. Marked days, the clicked day,
 * the chosen class and the pending action are not members but live in m_programm.werte, shared
 * with the dialogs opened from here. They must therefore be set before a dialog opens.
 */
#include "calendar/frmkalender.h"

#include "basis/fehler.h"
#include "basis/rueckfragen.h"
#include "basis/uhr.h"
#include "calendar/frmfarbenkalender.h"
#include "calendar/frmfeiertage.h"
#include "dialogs/frmevent.h"
#include "dialogs/frmsuchauswahl.h"
#include "dialogs/hilfetaste_gui.h"
#include "dialogs/symbolleiste_gui.h"
#include "domain/feiertage.h"
#include "domain/kalendertage.h"
#include "domain/programm.h"
#include "drawing/zeichenflaeche.h"
#include "store/tabellen.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString Titel = QStringLiteral("Kalender freie Tage");

} // namespace

void KalenderZeigen(Programm& programm, Kalenderart modus, QWidget* eltern)
{
    // The constructor copies this value into m_modus, so it must be set before the window is
    // built; a later change does not switch an open window.
    programm.werte.KalenderModus = modus;
    frmKalender kalender(programm, eltern);
    kalender.exec();
}

frmKalender::frmKalender(Programm& programm, QWidget* eltern)
    : JahresFenster(programm, eltern), m_modus(programm.werte.KalenderModus)
{
    setObjectName(QStringLiteral("frmKalender"));
    // Kept apart from the window title because klasseGewaehlt builds the title from it at each
    // load; appending to the current title would repeat the class name.
    m_titel = m_modus == Kalenderart::Geburtstage ? QStringLiteral("Geburtstage") : Titel;
    setWindowTitle(m_titel);
    aufbauen();
    SymbolleisteSetzen(this, QStringLiteral("Save;Delete;Ende;Druck;Farbe"));
    new HilfeTaste(this, m_programm.welt, [] { return QStringLiteral("Kalender freie Tage"); });
    // An empty result makes klasseGewaehlt open the chooser during the first load. A result left
    // from an earlier search would be taken for the chosen class without a question.
    m_programm.werte.SuchErgebnis.clear();
    const QDate heute = m_programm.uhr.heute();
    // Draws for the first time through overrides that need the mode, the caption and the buttons,
    // so it comes last. On 15 May 2024 the picture starts with January 2024.
    setzeStart(QDate(heute.year(), 1, 1));
}

void frmKalender::aufbauen()
{
    btnSave = werkzeug(QStringLiteral("btnSave"), QStringLiteral("Neu"), QStringLiteral("Neuer Eintrag"));
    btnDelete = werkzeug(QStringLiteral("btnDelete"), QStringLiteral("Löschen"), QStringLiteral("Löschen"));
    btnDelete->setEnabled(false);
    auto* ende =
        werkzeug(QStringLiteral("btnEnde"), QStringLiteral("Schließen"), QStringLiteral("Schließen"));
    auto* druck =
        werkzeug(QStringLiteral("btnDruck"), QStringLiteral("Drucken"), QStringLiteral("Kalender drucken"));
    auto* farbe = werkzeug(QStringLiteral("btnFarbe"), QStringLiteral("Farben"),
                           QStringLiteral("Kalendereinstellungen"));
    auto* feiertage = new QPushButton(QStringLiteral("F"), this);
    feiertage->setObjectName(QStringLiteral("btnFeierTage"));
    feiertage->setToolTip(QStringLiteral("Feiertage einstellen"));
    feiertage->setStyleSheet(QStringLiteral("QPushButton { color: rgb(255, 0, 0); font-weight: bold; }"));
    feiertage->setFixedWidth(feiertage->fontMetrics().horizontalAdvance(QStringLiteral("MM")) + 12);
    feiertage->setAutoDefault(false);
    connect(btnSave, &QToolButton::clicked, this, &frmKalender::NeuerEintrag);
    connect(ende, &QToolButton::clicked, this, &QDialog::reject);
    connect(druck, &QToolButton::clicked, this, &frmKalender::drucken);
    connect(farbe, &QToolButton::clicked, this, &frmKalender::farbenWaehlen);
    connect(feiertage, &QPushButton::clicked, this, &frmKalender::feiertageEinstellen);

    auto* werkzeuge = new QHBoxLayout;
    for (QWidget* knopf : std::initializer_list<QWidget*>{btnSave, btnDelete, druck, farbe, ende})
        werkzeuge->addWidget(knopf);
    werkzeuge->addSpacing(12);
    werkzeuge->addWidget(feiertage);
    werkzeuge->addStretch();
    navigationAnfuegen(werkzeuge);

    auto* haupt = new QVBoxLayout(this);
    haupt->addLayout(werkzeuge);
    haupt->addWidget(bild());
    haupt->setSizeConstraint(QLayout::SetFixedSize);

    mnuPopUp = new QMenu(this);
    mnuPopUp->setObjectName(QStringLiteral("mnuPopUp"));
    mnuNeu = mnuPopUp->addAction(QStringLiteral("&Neuer Eintrag"));
    mnuNeu->setObjectName(QStringLiteral("mnuNeu"));
    mnuEintrag = mnuPopUp->addAction(QStringLiteral("&Eintrag ändern"));
    mnuEintrag->setObjectName(QStringLiteral("mnuEintrag"));
    mnuLoeschen = mnuPopUp->addAction(QStringLiteral("Eintrag &löschen"));
    mnuLoeschen->setObjectName(QStringLiteral("mnuLöschen"));
    connect(mnuNeu, &QAction::triggered, this, &frmKalender::NeuerEintrag);
    connect(mnuEintrag, &QAction::triggered, this, [this] { eventOeffnen(Eventaktion::Aendern); });
    connect(mnuLoeschen, &QAction::triggered, this, [this] { eventOeffnen(Eventaktion::Loeschen); });

    connect(bild(), &JahresBild::flaecheGedrueckt, this, &frmKalender::flaecheGedrueckt);
    connect(bild(), &JahresBild::bildGedrueckt, this, &frmKalender::bildGedrueckt);
}

// Returns whether a class is known, asking at most once per call. After a choice SuchErgebnis
// stays filled and later redraws skip the chooser; after a cancel it stays empty, the load yields
// no entries and the next redraw asks again.
bool frmKalender::klasseGewaehlt()
{
    Programmwerte& w = m_programm.werte;
    if (w.SuchErgebnis.isEmpty())
        SuchAuswahl(m_programm, Tabelle::Klasse, this);
    if (w.SuchErgebnis.isEmpty())
        return false;
    setWindowTitle(m_titel + QStringLiteral(" Klasse: ") +
                   m_programm.db.BezeichnungLesen(Tabelle::Klasse, w.GewaehlteKlassenID));
    return true;
}

QList<TagesEintrag> frmKalender::EintraegeLaden()
{
    const QDate erster = KalenderStart();
    const QDate letzter = RasterEnde(erster);
    if (m_modus == Kalenderart::Geburtstage)
        return GeburtstageLaden(m_programm.db, erster, letzter);
    if (m_modus == Kalenderart::Klasse) {
        if (!klasseGewaehlt())
            return {};
    } else {
        // Clears a class left by an earlier calendar, so that the shared value agrees with the 0
        // passed below.
        m_programm.werte.GewaehlteKlassenID = 0;
    }
    // The chosen class is the number at the end of the chooser's condition; it is bound, not
    // pasted into the statement.
    const int klasse = m_modus == Kalenderart::Klasse ? SuchErgebnisID(m_programm.werte.SuchErgebnis) : 0;
    QList<TagesEintrag> eintraege = EventTageLaden(m_programm.db, erster, letzter, klasse, false);
    FeiertageAnfuegen(eintraege, erster, letzter,
                      [this](const QDate& tag) { return FeiertagsWertung(m_programm, tag); });
    return eintraege;
}

// Paints from the bottom up: the mark first, then the entries, so an entry's colour covers a mark
// on the same day. A database error from the name lookup is left to the callers, since both
// FarbenAktualisieren and RasterDrucken catch it.
QString frmKalender::TagFaerben(Zeichenflaeche& flaeche, const QDate& tag, const QRectF& zelle)
{
    if (markiert(tag))
        JahresRaster::ZelleFuellen(flaeche, zelle, farben()[KalenderFarben::Markierung]);
    if (m_modus != Kalenderart::Geburtstage)
        return eintraegeFaerben(flaeche, tag, zelle);
    if (eintraegeAm(tag).isEmpty())
        return {};
    JahresRaster::ZelleFuellen(flaeche, zelle, farben()[KalenderFarben::Generell]);
    return GeburtstagsNamen(m_programm.db, tag);
}

void frmKalender::nachDemZeichnen()
{
    btnSave->setEnabled(!MarkierteTage(m_programm.werte.EventDaten).isEmpty());
}

void frmKalender::flaecheGedrueckt(const QDate& tag, Qt::MouseButton knopf, Qt::KeyboardModifiers tasten,
                                   QMouseEvent* ereignis)
{
    // In the birthday view the areas take no press.
    if (m_modus == Kalenderart::Geburtstage)
        return;
    // Accepting stops Qt from passing the press to the picture below; otherwise bildGedrueckt
    // would handle the same click again.
    ereignis->accept();
    if (knopf == Qt::LeftButton) {
        TageMarkieren(m_programm.werte.EventDaten, tag, tasten);
        FarbenAktualisieren();
    } else if (knopf == Qt::RightButton) {
        menueZeigen(tag, ereignis->globalPosition().toPoint());
    }
}

void frmKalender::bildGedrueckt(const QDate& tag, Qt::MouseButton knopf, const QPoint& ort)
{
    if (m_modus == Kalenderart::Geburtstage) {
        if (knopf == Qt::RightButton)
            geburtstagsMenue(tag, ort);
        return;
    }
    if (knopf == Qt::LeftButton) {
        // This signal carries no modifier keys, so the current keyboard state is read instead.
        TageMarkieren(m_programm.werte.EventDaten, tag, QGuiApplication::keyboardModifiers());
        FarbenAktualisieren();
    } else if (knopf == Qt::RightButton) {
        menueZeigen(tag, ort);
    }
}

// Decides by the state of the day. A marked day allows only a new entry, a day with an entry only
// changing or deleting it, a holiday (ID -1) neither, and an unmarked day without entries gets no
// menu. With several entries the first one decides and gives the name.
void frmKalender::menueZeigen(const QDate& tag, const QPoint& ort)
{
    // The menu object is reused, so the name from the last right click would otherwise remain.
    mnuEintrag->setText(QStringLiteral("&Eintrag ändern"));
    mnuLoeschen->setText(QStringLiteral("Eintrag &löschen"));
    if (markiert(tag)) {
        mnuNeu->setEnabled(true);
        mnuEintrag->setEnabled(false);
        mnuLoeschen->setEnabled(false);
        mnuPopUp->popup(ort);
        return;
    }
    const QList<TagesEintrag> eintraege = eintraegeAm(tag);
    if (eintraege.isEmpty())
        return;
    const TagesEintrag& erster = eintraege.first();
    // popup returns at once and the action fires later without a date, so the clicked day is
    // stored here.
    m_programm.werte.EventDatum = tag;
    mnuNeu->setEnabled(false);
    const bool feiertag = erster.ID == -1;
    if (feiertag) {
        mnuEintrag->setText(QStringLiteral("&Feiertag: ") + FeiertagsName(m_programm, tag));
    } else {
        const QString name = eventName(erster.ID);
        mnuEintrag->setText(QStringLiteral("&Eintrag ändern: ") + name);
        mnuLoeschen->setText(QStringLiteral("&Löschen: ") + name);
    }
    mnuEintrag->setEnabled(!feiertag);
    mnuLoeschen->setEnabled(!feiertag);
    mnuPopUp->popup(ort);
}

void frmKalender::geburtstagsMenue(const QDate& tag, const QPoint& ort)
{
    if (eintraegeAm(tag).isEmpty())
        return;
    // A right click runs outside the error handling of FarbenAktualisieren, and an exception must
    // not escape into Qt's event loop.
    try {
        mnuEintrag->setText(QStringLiteral("&Eintrag: ") + GeburtstagsNamen(m_programm.db, tag));
    } catch (const DatenbankFehler& fehler) {
        datenbankFehler(fehler.meldung());
        return;
    }
    mnuLoeschen->setText(QStringLiteral("Eintrag &löschen"));
    for (QAction* eintrag : {mnuNeu, mnuEintrag, mnuLoeschen})
        eintrag->setEnabled(false);
    mnuPopUp->popup(ort);
}

// Checks the marked days before anything opens. If three days are marked and one has an entry, a
// message appears, no dialog opens and all three marks stay, so the user can correct them.
void frmKalender::NeuerEintrag()
{
    for (const QDate& tag : MarkierteTage(m_programm.werte.EventDaten)) {
        if (!eintraegeAm(tag).isEmpty()) {
            m_programm.fragen.meldung(QStringLiteral("Markierung besteht bereits an dieser Stelle!"),
                                      QStringLiteral("Kalender"), Rueckfragen::Symbol::Information);
            return;
        }
    }
    m_programm.werte.EventModus = Eventaktion::Neu;
    EventBearbeiten(m_programm, SuchErgebnisID(m_programm.werte.SuchErgebnis), this);
    // The marks are used up whatever the dialog did. Cleared before the redraw, they vanish from
    // the picture and btnSave is disabled.
    m_programm.werte.EventDaten.clear();
    FarbenAktualisieren();
}

// Passes the action in EventModus; the day was stored in EventDatum by menueZeigen. The redraw
// also drops cached names, so a renamed entry shows its new name.
void frmKalender::eventOeffnen(Eventaktion aktion)
{
    m_programm.werte.EventModus = aktion;
    EventBearbeiten(m_programm, 0, this);
    FarbenAktualisieren();
}

void frmKalender::farbenWaehlen()
{
    FarbenKalenderZeigen(m_programm, *this);
    FarbenAktualisieren();
}

void frmKalender::feiertageEinstellen()
{
    frmFeierTage dialog(m_programm, this);
    dialog.exec();
    // Holiday ratings are worked out anew at each drawing, so a redraw is enough to apply changed
    // settings.
    FarbenAktualisieren();
}
