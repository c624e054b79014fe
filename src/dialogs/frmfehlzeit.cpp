/*
 * Lets the user enter, change or delete one student's absence on one day, with a small preview of
 * the symbol it produces. The constructor builds the controls, connects the signals and only then
 * loads, so that filling the fields also updates what depends on them. Both parts, late arrival
 * and early departure, share the same code through the index teil (0 or 1) into m_teile. Saving
 * gathers the controls into a Fehlzeit, checks the amounts and closes the dialog, while deleting
 * keeps it open with empty fields. m_geladen holds back the preview during loading, and an enabled
 * Save button marks a day that was loaded successfully.
 */
#include "dialogs/frmfehlzeit.h"

#include "basis/aussenwelt.h"
#include "basis/rueckfragen.h"
#include "basis/uhr.h"
#include "dialogs/hilfetaste_gui.h"
#include "dialogs/steuerelementname.h"
#include "dialogs/symbolleiste_gui.h"
#include "dialogs/twips_gui.h"
#include "domain/programm.h"
#include "domain/schueler.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <utility>

namespace {

constexpr int SymbolSeite = 1000;  // twips
constexpr int VorwahlStandard = 4; // the position preselected when the opener asks for none
const QString Titel = QStringLiteral("Fehlzeiteneingabe");

// Zero and negative amounts become an empty field, so a part without an amount looks the same as
// in a new record. The format 'g' drops trailing zeros: 20.0 gives "20" and 1.5 gives "1.5".
QString AnzahlText(double anzahl)
{
    return anzahl > 0 ? QString::number(anzahl, 'g', 15) : QString();
}

QDateEdit* DatumsFeld(const QString& name, QWidget* eltern)
{
    auto* feld = new QDateEdit(eltern);
    feld->setObjectName(name);
    // Has to come before the calendarWidget() calls below, because Qt gives a calendar only while
    // the popup is switched on.
    feld->setCalendarPopup(true);
    feld->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    feld->setLocale(QLocale(QLocale::German, QLocale::Germany));
    feld->calendarWidget()->setLocale(feld->locale());
    feld->calendarWidget()->setFirstDayOfWeek(Qt::Monday);
    return feld;
}

// A read-only box as wide as the name, showing it from its start.
void NameZeigen(QLineEdit* feld, const QString& name)
{
    feld->setText(name);
    feld->setCursorPosition(0);
    // The text width plus four average characters leaves room for frame and margins: a name of 100
    // pixels with an average character of 7 asks for 128. The field's own minimum still applies to
    // short or empty names.
    const int breite =
        feld->fontMetrics().horizontalAdvance(name) + 4 * feld->fontMetrics().averageCharWidth();
    feld->setMinimumWidth(qMax(feld->minimumSizeHint().width(), breite));
}

// Spaced column titles, as the dialog has always shown them.
QLabel* Spaltentitel(const QString& text, QWidget* eltern)
{
    auto* titel = new QLabel(text, eltern);
    QFont schrift = titel->font();
    schrift.setPointSizeF(schrift.pointSizeF() * 0.9);
    titel->setFont(schrift);
    // Disabled only to get the greyed look; the label has no function that could be switched off.
    titel->setEnabled(false);
    return titel;
}

} // namespace

// The symbol of the day as the class register draws it, in a square of 1000 twips.
class FehlzeitVorschau : public QWidget
{
public:
    explicit FehlzeitVorschau(QWidget* eltern) : QWidget(eltern)
    {
        setObjectName(QStringLiteral("Picture1"));
        setFixedSize(TwipsGroesse(SymbolSeite, SymbolSeite, this));
        setToolTip(QStringLiteral("So erscheint der Tag im Klassenbuch."));
    }

    // Keeps the state and merely requests a repaint, so several changes in a row can end in a
    // single paintEvent.
    void setAnzeige(const FehlzeitAnzeige& anzeige)
    {
        m_anzeige = anzeige;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter maler(this);
        FehlzeitSymbol(maler, m_anzeige, width());
        maler.setPen(palette().color(QPalette::Mid));
        // The outline of a rectangle drawn with a one pixel pen reaches one pixel past its width
        // and height. Without the -1 the right and bottom edges would fall outside the widget and
        // be cut off.
        maler.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    // The only input of paintEvent, so the widget can repaint itself, for example after being
    // covered, without asking the dialog.
    FehlzeitAnzeige m_anzeige;
};

// The student's ID is copied from programm.werte once; a later change of AktuellerSchuelerID does
// not move an open dialog to another student.
frmFehlZeit::frmFehlZeit(Programm& programm, QWidget* eltern)
    : QDialog(eltern), m_programm(programm), m_schuelerID(programm.werte.AktuellerSchuelerID)
{
    setObjectName(QStringLiteral("frmFehlZeit"));
    setWindowTitle(Titel);
    setModal(true);
    aufbauen();
    SymbolleisteSetzen(this, QStringLiteral("Save;Delete"));
    verbinden();
    // laden switches Save and Delete off before its first read. When it throws, the dialog still
    // opens, but both buttons stay off and m_geladen stays false, so nothing can be written over a
    // day that was not read.
    try {
        laden();
    } catch (const DatenbankFehler& fehler) {
        fehlerZeigen(Titel, fehler.meldung());
    }
}

void frmFehlZeit::aufbauen()
{
    m_vorschau = new FehlzeitVorschau(this);
    auto* oben = new QGridLayout;
    oben->addWidget(kopfAufbauen(), 0, 0);
    oben->addWidget(komplettAufbauen(), 1, 0);
    // Spans both rows, so the symbol stands beside the name line and the whole-day box together.
    oben->addWidget(m_vorschau, 0, 1, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    oben->setColumnStretch(0, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(oben);
    layout->addWidget(teilAufbauen(0, QStringLiteral("Zeit zu spät gekommen")));
    layout->addWidget(teilAufbauen(1, QStringLiteral("Zeit zu früh gegangen")));
    layout->addWidget(knoepfeAufbauen());

    new HilfeTaste(this, m_programm.welt, [] { return Titel; });
}

QWidget* frmFehlZeit::kopfAufbauen()
{
    auto* kopf = new QWidget(this);
    auto* zeile = new QHBoxLayout(kopf);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->addWidget(new QLabel(QStringLiteral("Schüler:"), kopf));
    for (int i = 0; i < 2; ++i) {
        m_namen[i] = new QLineEdit(kopf);
        m_namen[i]->setObjectName(SteuerelementName(QStringLiteral("Text1"), i));
        m_namen[i]->setReadOnly(true);
        // Without focus the names are skipped by the Tab key, although their text can still be
        // selected with the mouse.
        m_namen[i]->setFocusPolicy(Qt::NoFocus);
        zeile->addWidget(m_namen[i], 1);
    }
    auto* datum = new QLabel(QStringLiteral("&Datum:"), kopf);
    m_tag = DatumsFeld(QStringLiteral("DTPicker1"), kopf);
    // The buddy makes Alt+D from the label's "&D" jump to the date field.
    datum->setBuddy(m_tag);
    zeile->addSpacing(12);
    zeile->addWidget(datum);
    zeile->addWidget(m_tag);
    return kopf;
}

QWidget* frmFehlZeit::komplettAufbauen()
{
    auto* rahmen = new QGroupBox(QStringLiteral("Komplett gefehlt"), this);
    m_komplett = new QCheckBox(QStringLiteral("den ganzen &Tag gefehlt"), rahmen);
    m_komplett->setObjectName(QStringLiteral("Check2"));
    auto* zeile = new QHBoxLayout(rahmen);
    zeile->addWidget(m_komplett);
    zeile->addStretch(1);
    return rahmen;
}

// Option buttons: late arrival 0 "Minuten", 1 "Std a 45 Min"; early departure 3 "Minuten", 2 "Std a 45 Min".
// The remark of the late arrival is Text1(3), that of the early departure Text1(2).
QWidget* frmFehlZeit::teilAufbauen(int teil, const QString& titel)
{
    TeilFelder& f = m_teile[teil];
    auto* rahmen = new QGroupBox(titel, this);
    f.anzahl = new QLineEdit(rahmen);
    f.anzahl->setObjectName(SteuerelementName(QStringLiteral("txtMinuten"), teil));
    f.anzahl->setMaxLength(3);
    // Only digits can be typed, at most three because of the maximum length, so the largest typed
    // amount is 999. An empty field passes and means no amount.
    f.anzahl->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), f.anzahl));
    f.anzahl->setFixedWidth(f.anzahl->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    f.anzahl->setAlignment(Qt::AlignRight);
    // Radio buttons exclude each other among siblings of one parent. As each part has its own
    // group box, the units of late arrival and early departure are chosen independently.
    f.minuten = new QRadioButton(QStringLiteral("Minuten"), rahmen);
    f.minuten->setObjectName(SteuerelementName(QStringLiteral("Option1"), teil == 0 ? 0 : 3));
    f.stunden = new QRadioButton(QStringLiteral("Std a 45 Min"), rahmen);
    f.stunden->setObjectName(SteuerelementName(QStringLiteral("Option1"), teil == 0 ? 1 : 2));
    f.minuten->setChecked(true);
    f.entschuldigt = new QCheckBox(QStringLiteral("Entschuldigt am"), rahmen);
    f.entschuldigt->setObjectName(SteuerelementName(QStringLiteral("Check1"), teil));
    f.entschuldigtAm = DatumsFeld(SteuerelementName(QStringLiteral("DTPicker2"), teil), rahmen);
    // The date is hidden while the part is not excused. Keeping its space stops the row from
    // shifting whenever the box is ticked.
    QSizePolicy platzHalten = f.entschuldigtAm->sizePolicy();
    platzHalten.setRetainSizeWhenHidden(true);
    f.entschuldigtAm->setSizePolicy(platzHalten);
    f.kz = new QLineEdit(rahmen);
    // The name Text1 is shared across the dialog: 0 and 1 are the student's names, 2 and 3 the
    // remarks, 4 and 5 these fields. A new field of that name needs a free index.
    f.kz->setObjectName(SteuerelementName(QStringLiteral("Text1"), 4 + teil));
    f.kz->setReadOnly(true);
    f.kz->setFocusPolicy(Qt::NoFocus);
    f.kz->setAlignment(Qt::AlignCenter);
    f.kz->setFixedWidth(f.anzahl->width());
    f.grund = new QComboBox(rahmen);
    f.grund->setObjectName(SteuerelementName(QStringLiteral("Combo1"), teil));
    f.grund->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    f.bemerkung = new QLineEdit(rahmen);
    f.bemerkung->setObjectName(SteuerelementName(QStringLiteral("Text1"), teil == 0 ? 3 : 2));
    f.bemerkung->setMaxLength(255);
    f.bemerkung->setMinimumWidth(f.bemerkung->fontMetrics().horizontalAdvance(u'M') * 22);

    auto* menge = new QHBoxLayout;
    menge->addWidget(f.anzahl);
    menge->addWidget(f.minuten);
    menge->addWidget(f.stunden);
    menge->addStretch(1);
    menge->addWidget(f.entschuldigt);
    menge->addWidget(f.entschuldigtAm);

    auto* raster = new QGridLayout(rahmen);
    raster->addLayout(menge, 0, 0, 1, 3);
    raster->addWidget(Spaltentitel(QStringLiteral("K Z"), rahmen), 1, 0, Qt::AlignHCenter | Qt::AlignBottom);
    raster->addWidget(Spaltentitel(QStringLiteral("G r u n d"), rahmen), 1, 1, Qt::AlignBottom);
    raster->addWidget(Spaltentitel(QStringLiteral("B e m e r k u n g"), rahmen), 1, 2, Qt::AlignBottom);
    raster->addWidget(f.kz, 2, 0);
    raster->addWidget(f.grund, 2, 1);
    raster->addWidget(f.bemerkung, 2, 2);
    raster->setColumnStretch(2, 1);
    raster->setVerticalSpacing(4);
    return rahmen;
}

QWidget* frmFehlZeit::knoepfeAufbauen()
{
    auto* leiste = new QWidget(this);
    m_save = new QPushButton(QStringLiteral("&Speichern"), leiste);
    m_save->setObjectName(QStringLiteral("btnSave"));
    m_save->setToolTip(QStringLiteral("Speichern"));
    // Enter saves. The other two buttons give up autoDefault, because otherwise they would become
    // the default as soon as they got the focus, and Enter would then delete or close.
    m_save->setDefault(true);
    m_delete = new QPushButton(QStringLiteral("&Löschen"), leiste);
    m_delete->setObjectName(QStringLiteral("btnDelete"));
    m_delete->setToolTip(QStringLiteral("Fehlzeit dieses Tages löschen"));
    m_delete->setAutoDefault(false);
    auto* schliessen = new QPushButton(QStringLiteral("S&chließen"), leiste);
    schliessen->setObjectName(QStringLiteral("btnSchliessen"));
    schliessen->setAutoDefault(false);
    // Closing this way gives a rejected result even if a record was deleted before; callers
    // therefore ask datenGeaendert().
    connect(schliessen, &QPushButton::clicked, this, &QDialog::reject);
    auto* zeile = new QHBoxLayout(leiste);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->addWidget(m_save);
    zeile->addWidget(m_delete);
    zeile->addStretch(1);
    zeile->addWidget(schliessen);
    return leiste;
}

// Must run after aufbauen, which creates the controls, and before laden, whose changes rely on
// these connections.
void frmFehlZeit::verbinden()
{
    for (int teil = 0; teil < 2; ++teil) {
        const TeilFelder& f = m_teile[teil];
        connect(f.grund, &QComboBox::currentIndexChanged, this, [this, teil] { grundGewaehlt(teil); });
        connect(f.entschuldigt, &QCheckBox::toggled, this, [this, teil] { entschuldigtGeaendert(teil); });
        connect(f.anzahl, &QLineEdit::textChanged, this, &frmFehlZeit::neuZeichnen);
        // Listening to one button of the pair is enough, since choosing either unit toggles both.
        connect(f.stunden, &QRadioButton::toggled, this, &frmFehlZeit::neuZeichnen);
    }
    connect(m_komplett, &QCheckBox::toggled, this, &frmFehlZeit::komplettGeaendert);
    // Choosing another day does not call FehlzeitLaden; only the Delete button is brought up to
    // date for that day.
    connect(m_tag, &QDateEdit::dateChanged, this, [this] {
        // The record shown stays; saving writes it for the day now chosen.
        loeschenFreigeben();
        neuZeichnen();
    });
    connect(m_save, &QPushButton::clicked, this, &frmFehlZeit::speichern);
    connect(m_delete, &QPushButton::clicked, this, &frmFehlZeit::loeschen);
}

void frmFehlZeit::laden()
{
    // Stays off until everything is read; loeschenFreigeben also takes this state as its sign that
    // loading succeeded.
    m_save->setEnabled(false);
    m_delete->setEnabled(false);
    if (const auto name = SchuelerNameLesen(m_programm.db, m_schuelerID)) {
        NameZeigen(m_namen[0], name->Name);
        NameZeigen(m_namen[1], name->Vorname);
    }
    const QDate fehlzeitDatum = m_programm.werte.FehlzeitDatum;
    // Can fire dateChanged and so loeschenFreigeben; Save is still off then, so Delete stays off
    // too.
    m_tag->setDate(fehlzeitDatum.isValid() ? fehlzeitDatum : m_programm.uhr.heute());
    // A day given by the opener is fixed; only without one may the user choose.
    m_tag->setEnabled(!fehlzeitDatum.isValid());
    FehlzeitLaden();
    // Before loeschenFreigeben, which would otherwise keep Delete disabled even for an existing
    // record.
    m_save->setEnabled(true);
    loeschenFreigeben();
    // Only now does neuZeichnen take effect, so the preview is drawn from the complete state
    // instead of after each field.
    m_geladen = true;
    neuZeichnen();
}

// The order matters: the preselection needs the filled reason lists, and the record must overwrite
// the empty state, not the other way round. Without a record the empty state remains.
void frmFehlZeit::FehlzeitLaden()
{
    gruendeFuellen();
    leerAnzeigen();
    if (const std::optional<Fehlzeit> fehlzeit = FehlzeitLesen(m_programm.db, m_schuelerID, tag()))
        fehlzeitAnzeigen(*fehlzeit);
}

void frmFehlZeit::gruendeFuellen()
{
    // The position in this list equals the position in both combo boxes, which grundGewaehlt
    // relies on. Sorting or filtering one side alone would show the wrong KZ.
    m_gruende = FehlGruendeLaden(m_programm.db);
    for (TeilFelder& f : m_teile) {
        f.grund->clear();
        for (const FehlGrund& grund : std::as_const(m_gruende))
            f.grund->addItem(grund.Name, grund.ID);
    }
}

// The state of a day without record: no amounts, minutes, nothing excused, the preselected reason.
void frmFehlZeit::leerAnzeigen()
{
    // Holds back the preview while the fields are reset and restores the former value below: it
    // stays false during loading and returns to true after a deletion.
    const bool geladen = std::exchange(m_geladen, false);
    m_komplett->setChecked(false);
    // The preselection counts from 1. With seven reasons, 0 or 9 falls back to position 4, which
    // is index 3; with two reasons the fallback is 2, index 1. Without reasons it becomes 0, and
    // index -1 selects nothing.
    const int anzahl = int(m_gruende.size());
    int vorwahl = m_programm.werte.FehlGrundVorwahl;
    if (vorwahl < 1 || vorwahl > anzahl)
        vorwahl = qMin(VorwahlStandard, anzahl);
    for (int teil = 0; teil < 2; ++teil) {
        TeilFelder& f = m_teile[teil];
        f.anzahl->clear();
        f.minuten->setChecked(true);
        f.entschuldigt->setChecked(false);
        // Set although the field is about to be hidden, so that ticking the box offers today.
        f.entschuldigtAm->setDate(m_programm.uhr.heute());
        f.bemerkung->clear();
        f.grund->setCurrentIndex(vorwahl - 1);
        // Called directly because Qt sends no signal when a value does not change. On a fresh
        // dialog the box is already unticked, and the date would otherwise stay visible.
        entschuldigtGeaendert(teil);
        grundGewaehlt(teil);
    }
    m_geladen = geladen;
    neuZeichnen();
}

void frmFehlZeit::fehlzeitAnzeigen(const Fehlzeit& fehlzeit)
{
    // First the whole day: checking it empties the amounts and the early excuse.
    m_komplett->setChecked(fehlzeit.Gefehlt);
    teilAnzeigen(0, fehlzeit.Anf);
    teilAnzeigen(1, fehlzeit.End);
}

void frmFehlZeit::teilAnzeigen(int teil, const FehlzeitTeil& werte)
{
    TeilFelder& f = m_teile[teil];
    f.anzahl->setText(AnzahlText(werte.Anzahl));
    (werte.Std ? f.stunden : f.minuten)->setChecked(true);
    f.entschuldigt->setChecked(werte.Entschuldigt);
    // A stored date counts only for an excused part; in the other cases the field is prepared with
    // today.
    const bool mitDatum = werte.Entschuldigt && werte.DatumEntschuldigtAm.isValid();
    f.entschuldigtAm->setDate(mitDatum ? werte.DatumEntschuldigtAm : m_programm.uhr.heute());
    f.bemerkung->setText(werte.Text);
    grundWaehlen(teil, werte.FehlGrundID);
}

void frmFehlZeit::grundWaehlen(int teil, int fehlGrundID)
{
    // A reason ID that is not in the list gives -1 and leaves the preselected reason standing.
    const int index = m_teile[teil].grund->findData(fehlGrundID);
    if (index >= 0)
        m_teile[teil].grund->setCurrentIndex(index);
}

// Only a dialog that loaded its day (and so may save) offers to delete that day's record.
void frmFehlZeit::loeschenFreigeben()
{
    // Stays false when the read fails, so after the message Delete is disabled.
    bool vorhanden = false;
    try {
        vorhanden = FehlzeitLesen(m_programm.db, m_schuelerID, tag()).has_value();
    } catch (const DatenbankFehler& fehler) {
        fehlerZeigen(Titel, fehler.meldung());
    }
    m_delete->setEnabled(m_save->isEnabled() && vorhanden);
}

void frmFehlZeit::grundGewaehlt(int teil)
{
    const TeilFelder& f = m_teile[teil];
    const int index = f.grund->currentIndex();
    // An empty combo box has index -1; the KZ field and its tooltip are then cleared.
    const bool gewaehlt = index >= 0 && index < m_gruende.size();
    f.kz->setText(gewaehlt ? m_gruende.at(index).KZ : QString());
    f.kz->setToolTip(gewaehlt ? m_gruende.at(index).Bemerkung : QString());
    neuZeichnen();
}

void frmFehlZeit::entschuldigtGeaendert(int teil)
{
    const TeilFelder& f = m_teile[teil];
    const bool an = f.entschuldigt->isChecked();
    f.entschuldigtAm->setEnabled(an);
    f.entschuldigtAm->setVisible(an);
    neuZeichnen();
}

// A whole day has no amounts; its excuse is that of the late arrival.
void frmFehlZeit::komplettGeaendert()
{
    const bool komplett = m_komplett->isChecked();
    // Both parts lose amount and unit, while reason, remark and excuse stay editable. Unticking
    // enables the fields again but does not bring the amounts back: 20 minutes entered before are
    // gone.
    for (TeilFelder& f : m_teile) {
        for (QWidget* feld : {static_cast<QWidget*>(f.anzahl), static_cast<QWidget*>(f.minuten),
                              static_cast<QWidget*>(f.stunden)})
            feld->setEnabled(!komplett);
        if (komplett)
            f.anzahl->clear();
    }
    if (komplett)
        m_teile[1].entschuldigt->setChecked(false);
    neuZeichnen();
}

void frmFehlZeit::neuZeichnen()
{
    if (m_geladen)
        m_vorschau->setAnzeige(anzeige());
}

FehlzeitAnzeige frmFehlZeit::anzeige() const
{
    FehlzeitAnzeige a;
    a.komplett = m_komplett->isChecked();
    for (int teil = 0; teil < 2; ++teil) {
        const TeilFelder& f = m_teile[teil];
        FehlzeitAnzeige::Teil& t = teil == 0 ? a.anf : a.end;
        t.anzahl = f.anzahl->text();
        t.stunden = f.stunden->isChecked();
        t.entschuldigt = f.entschuldigt->isChecked();
        t.kz = f.kz->text();
    }
    return a;
}

QDate frmFehlZeit::tag() const
{
    return m_tag->date();
}

// The date is passed on even when the box is unticked, so Entschuldigt has to be looked at first.
// Without a selected reason FehlGrundID is 0.
FehlzeitTeil frmFehlZeit::teilEingabe(int teil) const
{
    const TeilFelder& f = m_teile[teil];
    FehlzeitTeil werte;
    werte.Anzahl = AnzahlWert(f.anzahl->text());
    werte.Std = f.stunden->isChecked();
    werte.Entschuldigt = f.entschuldigt->isChecked();
    werte.DatumEntschuldigtAm = f.entschuldigtAm->date();
    werte.Text = f.bemerkung->text();
    werte.FehlGrundID = f.grund->currentIndex() < 0 ? 0 : f.grund->currentData().toInt();
    return werte;
}

// Takes the day from the date field at this moment, which may differ from the day that was loaded.
Fehlzeit frmFehlZeit::eingabe() const
{
    Fehlzeit fehlzeit;
    fehlzeit.SchuelerID = m_schuelerID;
    fehlzeit.Datum = tag();
    fehlzeit.Gefehlt = m_komplett->isChecked();
    fehlzeit.Anf = teilEingabe(0);
    fehlzeit.End = teilEingabe(1);
    return fehlzeit;
}

void frmFehlZeit::speichern()
{
    const TeilFelder& anf = m_teile[0];
    const TeilFelder& end = m_teile[1];
    // An empty text means the amounts are acceptable. Otherwise it is shown as a warning, and the
    // dialog stays open with the entries kept.
    const QString fehler = FehlzeitPruefen(anf.anzahl->text(), anf.stunden->isChecked(), end.anzahl->text(),
                                           end.stunden->isChecked());
    if (!fehler.isEmpty()) {
        m_programm.fragen.meldung(fehler, Titel, Rueckfragen::Symbol::Warnung, Rueckfragen::Knoepfe::OK);
        return;
    }
    try {
        FehlzeitSpeichern(m_programm, eingabe());
    } catch (const DatenbankFehler& fehler) {
        fehlerZeigen(QStringLiteral("Speichern"), fehler.meldung());
        return;
    }
    m_datenGeaendert = true;
    accept();
}

void frmFehlZeit::loeschen()
{
    try {
        // On false nothing is reset, and the dialog does not count as having changed data.
        if (!FehlzeitLoeschen(m_programm, m_schuelerID, tag()))
            return;
    } catch (const DatenbankFehler& fehler) {
        fehlerZeigen(Titel, fehler.meldung());
        return;
    }
    m_datenGeaendert = true;
    // The dialog stays open, ready for a new entry on the same day; loeschenFreigeben then looks
    // the day up again and disables Delete if no record is left.
    leerAnzeigen();
    loeschenFreigeben();
}

void frmFehlZeit::fehlerZeigen(const QString& titel, const QString& text)
{
    m_programm.fragen.meldung(text, titel, Rueckfragen::Symbol::Fehler);
}

bool FehlzeitBearbeiten(Programm& programm, int schuelerID, const QDate& tag, QWidget* eltern,
                        int fehlGrundVorwahl)
{
    // These three values must be set before the dialog is constructed, since its constructor
    // already reads them.
    programm.werte.AktuellerSchuelerID = schuelerID;
    programm.werte.FehlzeitDatum = tag;
    programm.werte.FehlGrundVorwahl = fehlGrundVorwahl;
    frmFehlZeit dialog(programm, eltern);
    dialog.exec();
    // The result of exec would not do: deleting and then closing counts as rejected although data
    // changed.
    return dialog.datenGeaendert();
}
