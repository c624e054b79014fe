/*
 * Builds the entry form of a class and keeps its week plan, its weekly average and its stored text
 * in step. The plan is stored as one text with a semicolon after each day, held in the hidden
 * field Periode: PeriodeVerteilen spreads it over the day boxes after loading, and
 * PeriodeZusammensetzen joins it again before saving. A spin button changes a box, and the box's
 * textChanged signal leads to WochenTagGeaendert, which updates the average and reports the input.
 * With no weeks set, the average comes from m_universalPlan, read for the class and period that
 * PlanKlasseSetzen puts into m_programm.werte.
 */
#include "mainwindow/klassenpane.h"

#include "basis/rueckfragen.h"
#include "basis/uhr.h"
#include "calendar/frmstundenplan.h"
#include "dialogs/steuerelementname.h"
#include "domain/programm.h"
#include "store/sql.h"
#include "store/tabellen.h"

#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Boxes 0 to 27 are the days of four weeks (4 * 7 = 28), so 28 is the first index after them.
// PeriodeVerteilen also uses it as the limit of its loop over the days.
constexpr int Wochenanzahl = 28; // txtWochenTag(28) holds the number of weeks
// Tied to the array sizes in the header: fraWoche has 5 places for the indexes up to 4, and
// txtWochenTag has 29. A higher value needs larger arrays and a new Wochenanzahl.
constexpr int MaxWochen = 4;

// These texts are both the headings of the columns and the names handed to binden, so changing one
// for display also changes what its box is bound to.
const QStringList& Wochentage()
{
    static const QStringList tage = {QStringLiteral("MO"), QStringLiteral("DI"), QStringLiteral("MI"),
                                     QStringLiteral("DO"), QStringLiteral("FR"), QStringLiteral("SA")};
    return tage;
}

// Writes a decimal comma whatever the system's locale, 7.5 as "7,50". pruefen reads this text back
// from the label.
QString Zweistellig(double wert)
{
    return QLocale(QLocale::German, QLocale::Germany).toString(wert, 'f', 2);
}

} // namespace

KlassenPane::KlassenPane(Programm& programm, QWidget* eltern)
    : DatensatzPane(programm, 0, Tabelle::Klasse, eltern)
{
    m_spalte = new QVBoxLayout(this);
    m_spalte->setContentsMargins(20, 16, 20, 16);
    m_spalte->setSpacing(10);
    // The three parts are appended to m_spalte in the order they have on screen. FussAnlegen must
    // also follow WochenplanAnlegen, which creates the box for the number of weeks.
    KopfAnlegen();
    WochenplanAnlegen();
    FussAnlegen();
    // The field is never seen, but it takes part in generic loading and saving and so carries the
    // plan text between the database and the day boxes.
    QLineEdit* periode = freiesTextFeld(this, TextFeld::Periode, QStringLiteral("Periode"));
    periode->hide();
}

void KlassenPane::KopfAnlegen()
{
    auto* kopf = new QGridLayout;
    kopf->setHorizontalSpacing(10);
    kopf->addWidget(new QLabel(QStringLiteral("Klasse"), this), 0, 0);
    kopf->addWidget(textFeld(this, TextFeld::Name, QStringLiteral("Name"), 50), 0, 1, 1, 3);
    kopf->addWidget(new QLabel(QStringLiteral("Startdatum"), this), 1, 0);
    // The date fields are kept because the check, the average of the individual plan and the
    // shared plan values all read them.
    DTPicker1[DatumFeld::ErsterSchultag] =
        datumsFeld(this, DatumFeld::ErsterSchultag, QStringLiteral("ErsterSchultag"));
    kopf->addWidget(DTPicker1[DatumFeld::ErsterSchultag], 1, 1);
    kopf->addWidget(new QLabel(QStringLiteral("Endedatum"), this), 1, 2, Qt::AlignRight);
    DTPicker1[DatumFeld::LetzterSchultag] =
        datumsFeld(this, DatumFeld::LetzterSchultag, QStringLiteral("LetzterSchultag"));
    kopf->addWidget(DTPicker1[DatumFeld::LetzterSchultag], 1, 3);
    kopf->setColumnStretch(4, 1);
    btnKlassenBuch = new QPushButton(QStringLiteral("K l a s s e n b u c h"), this);
    btnKlassenBuch->setObjectName(QStringLiteral("btnKlassenBuch"));
    connect(btnKlassenBuch, &QPushButton::clicked, this, &KlassenPane::klassenbuchGewuenscht);
    btnKlassenBuch->setMinimumHeight(40);
    kopf->addWidget(btnKlassenBuch, 0, 5, 2, 1);
    m_spalte->addLayout(kopf);
}

// A day box with its spin buttons UpDown1(index) beside it.
QWidget* KlassenPane::TagesFeld(QWidget* eltern, int index)
{
    auto* zelle = new QWidget(eltern);
    // The cell keeps its width in a wide window, so that it stays below its weekday's heading.
    zelle->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* zeile = new QHBoxLayout(zelle);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(1);
    // The box was created with the pane as its parent and moves into the cell here. From now on
    // parentWidget() of a box is its cell, and hiding the cell hides the box together with its
    // buttons.
    txtWochenTag[index]->setParent(zelle);
    zeile->addWidget(txtWochenTag[index]);
    auto* knoepfe = new QWidget(zelle);
    knoepfe->setObjectName(SteuerelementName(QStringLiteral("UpDown1"), index));
    auto* spalte = new QVBoxLayout(knoepfe);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    // The first pass makes the upper button, the second the lower one; auf and index are copied
    // into the handler, as both are gone when it runs.
    for (const bool auf : {true, false}) {
        auto* knopf = new QToolButton(knoepfe);
        knopf->setObjectName(auf ? QStringLiteral("hoch") : QStringLiteral("runter"));
        knopf->setArrowType(auf ? Qt::UpArrow : Qt::DownArrow);
        knopf->setFixedSize(16, 11);
        knopf->setAutoRepeat(false);
        connect(knopf, &QToolButton::clicked, this,
                [this, index, auf] { auf ? WochenTagHoch(index) : WochenTagRunter(index); });
        spalte->addWidget(knopf);
    }
    zeile->addWidget(knoepfe);
    return zelle;
}

void KlassenPane::WochenplanAnlegen()
{
    for (int i = 0; i < int(txtWochenTag.size()); ++i) {
        auto* feld = new QLineEdit(QStringLiteral("0"), this);
        feld->setObjectName(SteuerelementName(QStringLiteral("txtWochenTag"), i));
        // Users change the value only through the spin buttons, so the limits in WochenTagHoch and
        // WochenTagRunter cannot be passed by typing.
        feld->setReadOnly(true);
        feld->setAlignment(Qt::AlignCenter);
        feld->setMaxLength(2);
        feld->setFixedWidth(30);
        // Connected after the box has received its starting "0", so building the form reports no
        // input.
        connect(feld, &QLineEdit::textChanged, this, [this, i] { WochenTagGeaendert(i); });
        txtWochenTag[i] = feld;
    }
    // Only Monday to Saturday of the first week are bound to fields of their own. The Sundays and
    // the weeks 2 to 4 exist in the database solely as part of the Periode text.
    for (int i = 0; i < 6; ++i)
        binden(txtWochenTag[i], Wochentage().at(i));

    auto* plan = new QGroupBox(QStringLiteral("Unterrichtsstunden pro Tag"), this);
    plan->setObjectName(QStringLiteral("fraPlan"));
    auto* wochen = new QVBoxLayout(plan);
    wochen->setSpacing(6);
    // Every line has the same columns, so that the days of all weeks stand one below the other.
    const int namensBreite = plan->fontMetrics().horizontalAdvance(QStringLiteral("0. Woche")) + 8;
    // Starts a line with a label of fixed width. The heading line passes an empty name and still
    // gets the same indent as the week lines.
    auto zeileAnlegen = [&](QWidget* zeile, const QString& name) {
        auto* layout = new QHBoxLayout(zeile);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(10);
        auto* beschriftung = new QLabel(name, zeile);
        beschriftung->setFixedWidth(namensBreite);
        layout->addWidget(beschriftung);
        return layout;
    };
    auto* kopfZeile = new QWidget(plan);
    QHBoxLayout* kopfLayout = zeileAnlegen(kopfZeile, {});
    QList<QLabel*> koepfe;
    for (int tag = 0; tag < 6; ++tag) {
        auto* rahmen = new QLabel(Wochentage().at(tag), kopfZeile);
        rahmen->setObjectName(SteuerelementName(QStringLiteral("Frame1"), tag));
        rahmen->setAlignment(Qt::AlignCenter);
        kopfLayout->addWidget(rahmen);
        koepfe.append(rahmen);
    }
    kopfLayout->addStretch();
    wochen->addWidget(kopfZeile);
    for (int woche = 1; woche <= MaxWochen; ++woche) {
        auto* zeile = new QFrame(plan);
        QHBoxLayout* layout = zeileAnlegen(zeile, QString::number(woche) + QStringLiteral(". Woche"));
        // The box index is (week - 1) * 7 + day: Tuesday of week 3 is 2 * 7 + 1 = 15. Day 6 is the
        // Sunday, so the indexes 6, 13, 20 and 27 are the cells hidden at the end.
        for (int tag = 0; tag < 7; ++tag)
            layout->addWidget(TagesFeld(zeile, (woche - 1) * 7 + tag));
        layout->addStretch();
        wochen->addWidget(zeile);
        // The first week is always visible and is not stored. The others are filed under their
        // week number, so places 0 and 1 of fraWoche stay null and loops over it must start at 2.
        if (woche >= 2) {
            zeile->setObjectName(SteuerelementName(QStringLiteral("fraWoche"), woche));
            fraWoche[woche] = zeile;
            zeile->hide();
        }
    }
    // Each heading is as wide as a day box with its buttons, so that it stands above its column.
    const int zellenBreite = txtWochenTag[0]->parentWidget()->sizeHint().width();
    for (QLabel* kopf : koepfe)
        kopf->setFixedWidth(zellenBreite);
    // The Sundays are part of the stored plan but never shown.
    for (int woche = 0; woche < MaxWochen; ++woche)
        txtWochenTag[woche * 7 + 6]->parentWidget()->hide();
    m_spalte->addWidget(plan);
}

void KlassenPane::FussAnlegen()
{
    auto* fuss = new QGridLayout;
    fuss->setHorizontalSpacing(10);
    fuss->addWidget(new QLabel(QStringLiteral(" Wochenanzahl"), this), 0, 0);
    fuss->addWidget(TagesFeld(this, Wochenanzahl), 0, 1, Qt::AlignLeft);
    fuss->addWidget(new QLabel(QStringLiteral("Unterrichtsstunden pro Woche:"), this), 1, 0);
    lblStundenProWoche = new QLabel(QStringLiteral("0,00"), this);
    lblStundenProWoche->setObjectName(QStringLiteral("lblStundenProWoche"));
    QFont fett = lblStundenProWoche->font();
    fett.setBold(true);
    lblStundenProWoche->setFont(fett);
    // A QLabel has no clicked signal, so its mouse events are caught in eventFilter.
    lblStundenProWoche->installEventFilter(this);
    fuss->addWidget(lblStundenProWoche, 1, 1);
    fuss->setColumnStretch(2, 1);
    m_spalte->addLayout(fuss);

    btnUneinheitlich = new QPushButton(this);
    btnUneinheitlich->setObjectName(QStringLiteral("btnUneinheitlich"));
    // A QPushButton does not wrap its text, so a wrapping label lies on top of it; the label
    // ignores mouse clicks, which then reach the button.
    auto* hinweis =
        new QLabel(QStringLiteral("Falls Sie die Wochenanzahl auf 0 stellen, haben Sie die Möglichkeit "
                                  "durch einen Mausklick auf diesen Text einen ganz individuellen Plan "
                                  "für diese Klasse einzustellen."),
                   btnUneinheitlich);
    hinweis->setWordWrap(true);
    auto* hinweisZeile = new QHBoxLayout(btnUneinheitlich);
    hinweisZeile->setContentsMargins(8, 6, 8, 6);
    hinweisZeile->addWidget(hinweis);
    btnUneinheitlich->setMinimumHeight(48);
    // Two conditions govern this button separately: IndividuellenPlanAnbieten enables it,
    // WochenRahmenZeigen shows it.
    btnUneinheitlich->setEnabled(false);
    btnUneinheitlich->hide();
    connect(btnUneinheitlich, &QPushButton::clicked, this,
            [this] { sicher([this] { IndividuellenPlanOeffnen(); }); });
    m_spalte->addWidget(btnUneinheitlich);
    m_spalte->addStretch();
}

// The click frees the save button without asking speicherbar; pruefen still runs when the button
// is used. The event is not consumed but handed on to the base class.
bool KlassenPane::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt == lblStundenProWoche && ereignis->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(ereignis)->button() == Qt::LeftButton)
        emit speichernFreigegeben();
    return DatensatzPane::eventFilter(objekt, ereignis);
}

bool KlassenPane::speicherbar() const
{
    return !txtDaten(TextFeld::Name)->text().trimmed().isEmpty();
}

int KlassenPane::WochenAnzahl() const
{
    return txtWochenTag[Wochenanzahl]->text().toInt();
}

bool KlassenPane::hatUnterricht() const
{
    // Adds up the seven boxes of the first week. Only if they give 0 and the number of weeks is 0
    // as well does the individual plan decide.
    int stunden = 0;
    for (int i = 0; i < 7; ++i)
        stunden += txtWochenTag[i]->text().toInt();
    // A class with an individual plan has its lessons in the plan, not in the week.
    return stunden != 0 || (WochenAnzahl() == 0 && !m_universalPlan.isEmpty());
}

// A new class keeps the plan boxes of the class shown before.
void KlassenPane::neuenSatzZeigen()
{
    // Both dates start as today, which pruefen refuses because the first day must lie before the
    // last: the user has to choose a period before saving.
    DTPicker1[DatumFeld::ErsterSchultag]->setDate(m_programm.uhr.heute());
    DTPicker1[DatumFeld::LetzterSchultag]->setDate(m_programm.uhr.heute());
    // IndividuellenPlanOeffnen lets a class plan under its future number before it is saved. Plans
    // left behind without a class are cleared here, so that a new class does not take them over.
    VerwaisteUniversalPlaeneLoeschen(m_programm.db);
    // Since the boxes keep their values, the visible weeks must be matched to the number still
    // standing there.
    WochenRahmenZeigen();
}

// After the generic loading: the plan, the number of weeks and the averages.
void KlassenPane::nachDemLaden()
{
    int summe = 0;
    for (int i = 0; i < 7; ++i)
        summe += txtWochenTag[i]->text().toInt();
    QString periode = txtDaten(TextFeld::Periode)->text().trimmed();
    if ((periode.isEmpty() || periode == QStringLiteral("-")) && summe > 0) {
        // A class stored before the plan field existed: its week is the weekday fields.
        periode.clear();
        // Hours of 8, 8, 6, 8, 5, 0 and 0 become "8;8;6;8;5;0;0;", the same form
        // PeriodeZusammensetzen writes for one week.
        for (int i = 0; i < 7; ++i)
            periode += txtWochenTag[i]->text() + u';';
        txtDaten(TextFeld::Periode)->setText(periode);
    }
    // Each day ends with a semicolon, so 14 of them make 2 weeks. An empty text or "-" gives 0
    // weeks, and the integer division drops an incomplete week.
    txtWochenTag[Wochenanzahl]->setText(QString::number(periode.count(u';') / 7));
    // Must come before UniversalPlanLaden, which takes the class and the period from these shared
    // values. A record without a number is passed as 0.
    PlanKlasseSetzen(gezeigterSatz().value_or(0));
    // Writes the average of the individual plan into the label. WochenstundenBerechnen below
    // replaces it if there is at least one week, so the two must stay in this order.
    UniversalPlanLaden();
    IndividuellenPlanAnbieten();
    // The boxes of weeks 2 to 4 still hold the class shown before: the plan goes into them
    // before the average is taken.
    PeriodeVerteilen();
    WochenstundenBerechnen();
    WochenRahmenZeigen();
}

// Copies what the controls show now, not what is stored, so dates not yet saved count as well.
void KlassenPane::PlanKlasseSetzen(int klassenID)
{
    Programmwerte& w = m_programm.werte;
    w.PlanVon = DTPicker1[DatumFeld::ErsterSchultag]->date();
    w.PlanBis = DTPicker1[DatumFeld::LetzterSchultag]->date();
    w.PlanKlassenID = klassenID;
    w.PlanKlassenName = txtDaten(TextFeld::Name)->text().trimmed();
}

void KlassenPane::felderSchreiben(Speichervorgang& vorgang)
{
    // The base class writes the content of the fields, so the plan text must be joined first;
    // otherwise the plan as it was loaded would be saved.
    PeriodeZusammensetzen();
    DatensatzPane::felderSchreiben(vorgang);
}

// Boxes beyond the stored plan are emptied: weeks of the class shown before must not show, nor
// be saved when the number of weeks is raised.
void KlassenPane::PeriodeVerteilen()
{
    // A text for one week splits into eight pieces, as the closing semicolon leaves an empty one
    // at the end.
    const QStringList stuecke = txtDaten(TextFeld::Periode)->text().split(u';');
    for (int n = 0; n < Wochenanzahl; ++n) {
        // An empty last piece is not a day, so its box gets "0" like all boxes after it. An empty
        // piece in the middle is a stored day and stays empty, which counts as 0 hours. Pieces
        // after the 28th are ignored.
        const bool gespeichert = n < stuecke.size() && (!stuecke.at(n).isEmpty() || n < stuecke.size() - 1);
        txtWochenTag[n]->setText(gespeichert ? stuecke.at(n) : QStringLiteral("0"));
    }
}

void KlassenPane::PeriodeZusammensetzen()
{
    QString periode;
    // With 2 weeks the first 14 boxes are written, hidden Sundays included; with 0 weeks the text
    // becomes empty. The clamp keeps the index inside the day boxes.
    for (int i = 0; i < 7 * std::clamp(WochenAnzahl(), 0, MaxWochen); ++i)
        periode += txtWochenTag[i]->text() + u';';
    txtDaten(TextFeld::Periode)->setText(periode);
}

void KlassenPane::WochenstundenBerechnen()
{
    const int wochen = std::clamp(WochenAnzahl(), 0, MaxWochen);
    // Without weeks the label keeps the average that UniversalPlanLaden has written, and a
    // division by zero is avoided.
    if (wochen <= 0)
        return;
    int summe = 0;
    for (int i = 0; i < 7 * wochen; ++i)
        summe += txtWochenTag[i]->text().toInt();
    // Two weeks with 30 and 33 hours give 63 / 2, shown as "31,50".
    lblStundenProWoche->setText(Zweistellig(double(summe) / wochen));
}

void KlassenPane::UniversalPlanLaden()
{
    // Class 0 stands for no class: the plan is then empty and the label shows "0,00".
    const int klasse = m_programm.werte.PlanKlassenID;
    m_universalPlan = klasse != 0 ? UniversalPlanLesen(m_programm.db, klasse) : QList<PlanTag>();
    lblStundenProWoche->setText(Zweistellig(UniversalWochenstunden()));
}

double KlassenPane::UniversalWochenstunden() const
{
    double summe = 0;
    for (const PlanTag& tag : m_universalPlan)
        summe += tag.Stunden;
    // Both the first and the last day count, hence the + 1: from the 1st to the 14th are 14 days
    // or 2 weeks, so 60 hours give an average of 30. A last day before the first gives 0 or less
    // and is caught below.
    const qint64 tage = m_programm.werte.PlanVon.daysTo(m_programm.werte.PlanBis) + 1;
    // A period without days has no weekly average.
    return tage > 0 ? summe / (double(tage) / 7) : 0;
}

void KlassenPane::WochenRahmenZeigen()
{
    const int wochen = WochenAnzahl();
    for (int woche = 2; woche <= MaxWochen; ++woche)
        fraWoche[woche]->setVisible(wochen >= woche);
    btnUneinheitlich->setVisible(wochen == 0);
}

void KlassenPane::WochenTagHoch(int index)
{
    const int wert = txtWochenTag[index]->text().toInt();
    // A fourth week is the limit: the click then only explains this and leaves the box unchanged.
    if (index == Wochenanzahl && wert >= MaxWochen) {
        m_programm.fragen.meldung(QStringLiteral(
            "Ein sich wiederholender Stundenplan wird in der Regel pro Woche (1 Woche) festgelegt! Es "
            "können mit Pultino allerdings auch Stundenpläne, die sich über max. 4 Wochen erstrecken, "
            "festgelegt werden. Z.B. Jeden 2. Dienstag eine Stunde länger..."));
        return;
    }
    // The step from 7 to 8 needs no answer; from 8 on each further step asks again, and anything
    // but yes leaves the value as it is. The number of weeks is exempt.
    if (index != Wochenanzahl && wert > 7 &&
        m_programm.fragen.meldung(
            QStringLiteral("Sind Sie sicher, mehr als 8 Stunden Regelschulzeit für diesen Tag einzutragen?"),
            QStringLiteral("Daten OK?"), Rueckfragen::Symbol::Frage,
            Rueckfragen::Knoepfe::JaNein) != Rueckfragen::Antwort::Ja)
        return;
    // The box holds two digits.
    if (wert < 99)
        txtWochenTag[index]->setText(QString::number(wert + 1));
}

void KlassenPane::WochenTagRunter(int index)
{
    const int wert = txtWochenTag[index]->text().toInt();
    if (wert < (index == Wochenanzahl ? 2 : 1))
        return;
    txtWochenTag[index]->setText(QString::number(wert - 1));
}

void KlassenPane::WochenTagGeaendert(int index)
{
    // While a record is loading, nachDemLaden takes these steps itself once all boxes are filled.
    // Reacting to each box would work on a half-filled plan and report loading as input.
    if (laedt())
        return;
    IndividuellenPlanAnbieten();
    WochenstundenBerechnen();
    if (index == Wochenanzahl)
        WochenRahmenZeigen();
    // The main window answers by asking speicherbar and setting the save button.
    emit eingabeGeaendert();
}

// Does not stop at the first problem: each failed check shows its own message, and one is enough
// to refuse saving. The average must reach a full hour: 3 hours spread over 4 weeks show as "0,75"
// and are refused.
bool KlassenPane::pruefen()
{
    bool gut = true;
    auto melden = [this, &gut](const QString& text) {
        m_programm.fragen.meldung(text, QStringLiteral("Speichern"), Rueckfragen::Symbol::Information);
        gut = false;
    };
    // Equal dates are refused too, so a class lasts at least two days.
    if (DTPicker1[DatumFeld::ErsterSchultag]->date() >= DTPicker1[DatumFeld::LetzterSchultag]->date())
        melden(QStringLiteral("Von Bis Datum nur ein Tag bzw. unplausibel!"));
    // Only the whole part of the shown average counts.
    if (FuehrendeZahl(lblStundenProWoche->text()) <= 0)
        melden(QStringLiteral("Es wurde keine Stunden eingetragen"));
    // No weeks means the class follows its individual plan.
    const int wochen = WochenAnzahl();
    if (wochen < 0 || wochen > MaxWochen)
        melden(QStringLiteral("Ein Stundenplan kann für 1-4 Wochen festgelegt werden."));
    return gut;
}

void KlassenPane::IndividuellenPlanAnbieten()
{
    // The decision rests on the current content of the controls, so it must be taken again after
    // loading and after a box has changed.
    btnUneinheitlich->setEnabled(IndividuellerPlanMoeglich(
        txtDaten(TextFeld::Name)->text(), DTPicker1[DatumFeld::ErsterSchultag]->date(),
        DTPicker1[DatumFeld::LetzterSchultag]->date(), txtWochenTag[Wochenanzahl]->text()));
}

// The timetable of a class without a repeating plan. A class not saved yet plans under the
// number it will get when it is saved.
void KlassenPane::IndividuellenPlanOeffnen()
{
    const std::optional<int> klasse = gezeigterSatz();
    // Sets the class before anything is read: UniversalPlanLaden looks up the plan by this number,
    // and the timetable reads its class from the same shared values.
    PlanKlasseSetzen(klasse ? *klasse : m_programm.db.NaechsteID(Tabelle::Klasse));
    UniversalPlanLaden();
    StundenPlanZeigen(m_programm, window());
    // Read a second time because the plan may have been changed in the timetable; this also
    // refreshes the average that pruefen checks.
    UniversalPlanLaden();
}
