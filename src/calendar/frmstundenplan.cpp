/*
 * Edits the lessons planned for single days of one class. The plan is held in m_plan as a list of
 * dates with hours: a left click gives a day the number from the counter or, in removal mode,
 * takes the day out, and a change sets m_geaendert. The database is written only by
 * StundenplanSpeichern, which passes on the whole list. Class and period come from
 * m_programm.werte and must be set before the window is built. Closing goes through reject, which
 * deals with unsaved changes.
 */
#include "calendar/frmstundenplan.h"

#include "basis/fehler.h"
#include "basis/helfer.h"
#include "basis/rueckfragen.h"
#include "dialogs/hilfetaste_gui.h"
#include "dialogs/symbolleiste_gui.h"
#include "domain/feiertage.h"
#include "domain/programm.h"
#include "drawing/zeichenflaeche.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString Titel = QStringLiteral("Universeller Stundenplan");
// Appended directly to the name of an entry or holiday, which is why it begins with the
// exclamation mark.
const QString KeineStunden = QStringLiteral("! Hier können keine Stunden festgelegt werden.");
const QString EntfernenText = QStringLiteral("Einige Unterrichtstage entfernen");
const QString FertigText = QStringLiteral("Fertig");

// Returns the index of the first plan day with this date, or -1 if there is none. Callers test for
// >= 0 because index 0 is a valid hit.
qsizetype PlanStelle(const QList<PlanTag>& plan, const QDate& tag)
{
    for (qsizetype i = 0; i < plan.size(); ++i) {
        if (plan.at(i).Datum == tag)
            return i;
    }
    return -1;
}

} // namespace

void StundenPlanZeigen(Programm& programm, QWidget* eltern)
{
    try {
        // The constructor already reads the plan, so it has to stand inside the try: a failed read
        // then ends in a message and no window appears.
        frmStundenPlan fenster(programm, eltern);
        fenster.exec();
    } catch (const DatenbankFehler& fehler) {
        programm.fragen.fehlerMelden(fehler, Titel);
    }
}

frmStundenPlan::frmStundenPlan(Programm& programm, QWidget* eltern) : JahresFenster(programm, eltern)
{
    setObjectName(QStringLiteral("frmStundenPlan"));
    const Programmwerte& w = m_programm.werte;
    setWindowTitle(QStringLiteral("Universeller Stundenplan für Klasse: ") + w.PlanKlassenName);
    aufbauen();
    SymbolleisteSetzen(this, QStringLiteral("Save;Ende;Druck"));
    new HilfeTaste(this, m_programm.welt, [] { return QStringLiteral("Universeller Stundenplan"); });
    // The plan must be in m_plan before setzeStart, whose drawing paints it. aufbauen has to
    // precede that drawing too, since it ends with nachDemZeichnen, which uses btnSave.
    m_plan = UniversalPlanLesen(m_programm.db, w.PlanKlassenID);
    setzeStart(w.PlanVon);
    m_geaendert = false;
    nachDemZeichnen();
}

void frmStundenPlan::aufbauen()
{
    const Programmwerte& w = m_programm.werte;
    lblHinweis = new QLabel(this);
    lblHinweis->setObjectName(QStringLiteral("lblHinweis"));
    lblHinweis->setText(
        QStringLiteral("Eingabe oder Ändern der Planstunden für den Zeitraum vom ") +
        w.PlanVon.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" bis ") +
        w.PlanBis.toString(QStringLiteral("dd.MM.yyyy")) + u'\n' +
        QStringLiteral("Geben Sie eine Stundenzahl vor und markieren Sie dann mit der Maus die "
                       "betreffenden Tage..."));

    btnSave = werkzeug(QStringLiteral("btnSave"), QStringLiteral("Speichern"), QStringLiteral("Speichern"));
    auto* ende =
        werkzeug(QStringLiteral("btnEnde"), QStringLiteral("Schließen"), QStringLiteral("Schließen"));
    auto* druck =
        werkzeug(QStringLiteral("btnDruck"), QStringLiteral("Drucken"), QStringLiteral("Kalender drucken"));
    connect(btnSave, &QToolButton::clicked, this, &frmStundenPlan::StundenplanSpeichern);
    connect(ende, &QToolButton::clicked, this, &frmStundenPlan::reject);
    connect(druck, &QToolButton::clicked, this, &frmStundenPlan::drucken);

    btnEntfernen = new QPushButton(EntfernenText, this);
    btnEntfernen->setObjectName(QStringLiteral("btnEntfernen"));
    // Push buttons in a dialog are auto-default buttons; left that way, Enter could switch the
    // removal mode.
    btnEntfernen->setAutoDefault(false);
    connect(btnEntfernen, &QPushButton::clicked, this, &frmStundenPlan::EntfernenUmschalten);

    fraEntfernen = new QFrame(this);
    fraEntfernen->setObjectName(QStringLiteral("fraEntfernen"));
    fraEntfernen->setFrameShape(QFrame::StyledPanel);
    auto* entfernenText =
        new QLabel(QStringLiteral("Markieren Sie die zu entfernenden Unterrichtstage mit der "
                                  "Maus und klicken Sie auf den Button \"Fertig\"."),
                   fraEntfernen);
    entfernenText->setWordWrap(true);
    (new QHBoxLayout(fraEntfernen))->addWidget(entfernenText);
    fraEntfernen->hide();

    auto* werkzeuge = new QHBoxLayout;
    for (QWidget* knopf : std::initializer_list<QWidget*>{btnSave, druck, ende})
        werkzeuge->addWidget(knopf);
    werkzeuge->addSpacing(12);
    werkzeuge->addWidget(zaehlerAufbauen());
    werkzeuge->addStretch();
    navigationAnfuegen(werkzeuge);

    auto* entfernen = new QHBoxLayout;
    entfernen->addWidget(btnEntfernen);
    entfernen->addWidget(fraEntfernen, 1);
    entfernen->addStretch();

    lblHinweis->setWordWrap(true);
    auto* haupt = new QVBoxLayout(this);
    haupt->addLayout(werkzeuge);
    haupt->addWidget(lblHinweis);
    haupt->addLayout(entfernen);
    haupt->addWidget(bild());
    // Ties the window to the size its layout asks for, so it can adapt when the removal hint
    // appears or goes, and the user cannot resize it.
    haupt->setSizeConstraint(QLayout::SetFixedSize);

    connect(bild(), &JahresBild::flaecheGedrueckt, this, &frmStundenPlan::flaecheGedrueckt);
    connect(bild(), &JahresBild::bildGedrueckt, this, &frmStundenPlan::bildGedrueckt);
}

// Builds the hours counter from a read-only box and two arrow buttons. As the user cannot type
// into the box, its text changes only through hoch and runter and stays a whole number from 0 to
// 99, which zaehler relies on.
QWidget* frmStundenPlan::zaehlerAufbauen()
{
    auto* zaehler = new QWidget(this);
    txtStunden = new QLineEdit(QStringLiteral("0"), zaehler);
    txtStunden->setObjectName(QStringLiteral("txtStunden"));
    txtStunden->setReadOnly(true);
    txtStunden->setMaxLength(2);
    txtStunden->setAlignment(Qt::AlignCenter);
    txtStunden->setToolTip(QStringLiteral("Stunden pro Tag"));
    txtStunden->setFixedWidth(txtStunden->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12);
    auto* pfeile = new QVBoxLayout;
    pfeile->setSpacing(0);
    const std::array<Qt::ArrowType, 2> richtungen = {Qt::UpArrow, Qt::DownArrow};
    for (int i = 0; i < 2; ++i) {
        auto* pfeil = new QToolButton(zaehler);
        pfeil->setObjectName(QStringLiteral("UpDown1(") + QString::number(i) + u')');
        pfeil->setArrowType(richtungen.at(i));
        pfeil->setToolTip(i == 0 ? QStringLiteral("Eine Stunde mehr")
                                 : QStringLiteral("Eine Stunde weniger"));
        pfeil->setFixedSize(20, 14);
        connect(pfeil, &QToolButton::clicked, this, i == 0 ? &frmStundenPlan::hoch : &frmStundenPlan::runter);
        pfeile->addWidget(pfeil);
    }
    auto* beschriftung = new QLabel(QStringLiteral("Stunden:"), zaehler);
    auto* zeile = new QHBoxLayout(zaehler);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->addWidget(beschriftung);
    zeile->addWidget(txtStunden);
    zeile->addLayout(pfeile);
    return zaehler;
}

int frmStundenPlan::zaehler() const
{
    return txtStunden->text().toInt();
}

// Raises the counter by one. From 7 to 8 goes without a question; at 8 the step to 9 needs a Yes,
// and so does each later step, because the test looks at the value before raising it. At 99 the
// value stays.
void frmStundenPlan::hoch()
{
    if (zaehler() > 7 &&
        m_programm.fragen.meldung(
            QStringLiteral("Sind Sie sicher, mehr als 8 Stunden für diesen Tag einzutragen?"),
            QStringLiteral("Daten OK?"), Rueckfragen::Symbol::Frage,
            Rueckfragen::Knoepfe::JaNein) != Rueckfragen::Antwort::Ja)
        return;
    // The box holds two digits.
    if (zaehler() < 99)
        txtStunden->setText(QString::number(zaehler() + 1));
}

void frmStundenPlan::runter()
{
    if (zaehler() >= 1)
        txtStunden->setText(QString::number(zaehler() - 1));
}

// Loads the entries for the plan's class and adds the holidays. The planned hours are not part of
// this list: TagFaerben paints them from m_plan, so unsaved changes survive a reload.
QList<TagesEintrag> frmStundenPlan::EintraegeLaden()
{
    const QDate erster = KalenderStart();
    const QDate letzter = RasterEnde(erster);
    QList<TagesEintrag> eintraege =
        EventTageLaden(m_programm.db, erster, letzter, m_programm.werte.PlanKlassenID, true);
    FeiertageAnfuegen(eintraege, erster, letzter,
                      [this](const QDate& tag) { return FeiertagsWertung(m_programm, tag); });
    return eintraege;
}

// Paints in layers, the last one winning. Days outside PlanVon to PlanBis turn black and are done;
// both end dates belong to the period. Inside it come mark and entries, then the plan, which
// covers them in white with a black frame and replaces the tooltip by the hours. A half holiday
// with 4 planned hours thus looks like a plan day, not like a holiday.
QString frmStundenPlan::TagFaerben(Zeichenflaeche& flaeche, const QDate& tag, const QRectF& zelle)
{
    const Programmwerte& w = m_programm.werte;
    if (tag < w.PlanVon || tag > w.PlanBis) {
        JahresRaster::ZelleFuellen(flaeche, zelle, Qt::black);
        return {};
    }
    if (markiert(tag))
        JahresRaster::ZelleFuellen(flaeche, zelle, farben()[KalenderFarben::Markierung]);
    QString tipp = eintraegeFaerben(flaeche, tag, zelle);
    for (const PlanTag& plan : std::as_const(m_plan)) {
        if (plan.Datum != tag)
            continue;
        JahresRaster::ZelleFuellen(flaeche, zelle, Qt::white);
        flaeche.DrawWidth = 1;
        flaeche.Rechteck(zelle.left(), zelle.top(), zelle.right(), zelle.bottom(), Qt::black);
        tipp = StundenText(plan.Stunden);
    }
    return tipp;
}

void frmStundenPlan::nachDemZeichnen()
{
    btnSave->setEnabled(m_geaendert);
}

void frmStundenPlan::flaecheGedrueckt(const QDate& tag, Qt::MouseButton knopf, Qt::KeyboardModifiers,
                                      QMouseEvent* ereignis)
{
    // A right click goes on to the picture, which names the day's entry.
    if (knopf != Qt::LeftButton)
        return;
    ereignis->accept();
    StundenSetzen(tag);
}

// A left click arrives here from a spot of the picture where no area took it. A right click shows
// disabled items with the name of the day's first entry, or of the holiday if its ID is -1.
void frmStundenPlan::bildGedrueckt(const QDate& tag, Qt::MouseButton knopf, const QPoint& ort)
{
    if (knopf == Qt::LeftButton) {
        StundenSetzen(tag);
        return;
    }
    const QList<TagesEintrag> eintraege = eintraegeAm(tag);
    if (knopf != Qt::RightButton || eintraege.isEmpty())
        return;
    // Only names the entry: the plan window does not change entries.
    auto* menue = new QMenu(this);
    menue->setObjectName(QStringLiteral("mnuPopUp"));
    // Each right click builds a new menu and popup returns at once, so the menu has to delete
    // itself on closing; otherwise menus would pile up until the window goes.
    menue->setAttribute(Qt::WA_DeleteOnClose);
    const int id = eintraege.first().ID;
    if (id == -1) {
        menue->addAction(QStringLiteral("&Feiertag: ") + FeiertagsName(m_programm, tag))->setEnabled(false);
    } else {
        menue->addAction(QStringLiteral("&Eintrag ändern: ") + eventName(id))->setEnabled(false);
        menue->addAction(QStringLiteral("&Löschen: ") + eventName(id))->setEnabled(false);
    }
    menue->popup(ort);
}

// Handles a left click in either mode. In removal mode no check applies. Otherwise an existing day
// is overwritten, not added again: clicking a day first with 4 and then with 6 leaves one entry
// with 6. A refused day gets a message and leaves plan and flag untouched.
void frmStundenPlan::StundenSetzen(const QDate& tag)
{
    if (m_entfernen) {
        Entfernen(tag);
        return;
    }
    const QString verweigert = Verweigerung(tag);
    if (!verweigert.isEmpty()) {
        meldung(verweigert);
    } else {
        const qsizetype stelle = PlanStelle(m_plan, tag);
        if (stelle >= 0)
            m_plan[stelle].Stunden = zaehler();
        else
            m_plan.append({tag, zaehler()});
        m_geaendert = true;
    }
    FarbenAktualisieren();
}

// Returns the reason why the day takes no hours, or an empty text if it may have them. The order
// decides the message: with the counter at 0 the user is told so first, whatever day was clicked.
QString frmStundenPlan::Verweigerung(const QDate& tag)
{
    const Programmwerte& w = m_programm.werte;
    if (zaehler() == 0)
        return QStringLiteral("Legen Sie bitte vor dem Markieren oben links eine Stundenanzahl fest.");
    if (tag < w.PlanVon || tag > w.PlanBis)
        return QStringLiteral(
            "Sie können keine Stunden außerhalb des eingestellten Zeitraums für diese Klasse festlegen.");
    if (tag.dayOfWeek() == Qt::Sunday)
        return QStringLiteral("Für Sonntag können keine Stunden festgelegt werden.");
    const QList<TagesEintrag> eintraege = eintraegeAm(tag);
    // A holiday in the list has ID -1 and passes this test, so that the rating below can decide
    // about it.
    if (!eintraege.isEmpty() && eintraege.first().ID > 0)
        return eventName(eintraege.first().ID) + KeineStunden;
    // Half holidays take lessons.
    if (FeiertagsWertung(m_programm, tag) == 1)
        return FeiertagsName(m_programm, tag) + KeineStunden;
    return {};
}

void frmStundenPlan::Entfernen(const QDate& tag)
{
    const qsizetype stelle = PlanStelle(m_plan, tag);
    // A click on a day without hours is no change and must not enable saving.
    if (stelle >= 0) {
        m_plan.removeAt(stelle);
        m_geaendert = true;
    }
    FarbenAktualisieren();
}

void frmStundenPlan::EntfernenUmschalten()
{
    // Switches only how the next left clicks are read; leaving the mode does not save the plan.
    m_entfernen = !m_entfernen;
    btnEntfernen->setText(m_entfernen ? FertigText : EntfernenText);
    fraEntfernen->setVisible(m_entfernen);
}

// Returns true only once the plan is written. No and Cancel both count as refusal. After a
// database error m_geaendert stays set, so btnSave remains enabled for another try.
bool frmStundenPlan::StundenplanSpeichern()
{
    if (m_programm.fragen.meldung(
            QStringLiteral(
                "Achtung, diese Aktion kann mit der Rückgängig-Funktion nicht wieder annuliert werden. "
                "Soll die Speicherung durchgeführt werden?"),
            QStringLiteral("Speichern"), Rueckfragen::Symbol::Frage,
            Rueckfragen::Knoepfe::JaNeinAbbrechen) != Rueckfragen::Antwort::Ja)
        return false;
    try {
        UniversalPlanSchreiben(m_programm.db, m_programm.werte.PlanKlassenID, m_plan);
    } catch (const DatenbankFehler& fehler) {
        datenbankFehler(fehler.meldung());
        return false;
    }
    m_geaendert = false;
    nachDemZeichnen();
    return true;
}

// Overrides the dialog's own reject so that Escape, the window's close button and btnEnde all pass
// through the question. FrageSpeichern reports the wish to save by its return value and a cancel
// through abbrechen, in which case the window stays open with its changes.
void frmStundenPlan::reject()
{
    bool abbrechen = false;
    if (FrageSpeichern(m_programm.fragen, m_geaendert, abbrechen))
        StundenplanSpeichern();
    if (!abbrechen)
        QDialog::reject();
}

void frmStundenPlan::meldung(const QString& text)
{
    m_programm.fragen.meldung(text, windowTitle());
}
