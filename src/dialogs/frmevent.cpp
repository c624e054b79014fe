/*
 * Creates, changes or deletes an entry for cancelled lessons, in the mode that werte.EventModus
 * holds when the dialog is built. For a new entry, List1 shows the periods formed from
 * werte.EventDaten, and saving hands those lines to EventsAnlegen. Otherwise EintragLaden finds
 * the entry by werte.EventDatum and werte.GewaehlteKlassenID and fills the fields. On saving,
 * eingaben turns the fields back into an Unterrichtsausfall and stunden derives the hours from it;
 * StundenBestaetigen or StundenPruefen must accept them before anything is written.
 */
#include "dialogs/frmevent.h"

#include "basis/fehler.h"
#include "basis/rueckfragen.h"
#include "dialogs/hilfetaste_gui.h"
#include "dialogs/steuerelementname.h"
#include "dialogs/symbolleiste_gui.h"
#include "domain/programm.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

const QString Titel = QStringLiteral("Unterrichtsausfall");
const QString DatumsFehler = QStringLiteral("Datumsfehler in der Datenbank");

} // namespace

// Hours up to StundenOhneRueckfrage pass without a question. Above that only Ja counts, so Nein
// and Abbrechen both refuse.
bool StundenBestaetigen(Rueckfragen& fragen, int stunden)
{
    if (stunden <= StundenOhneRueckfrage)
        return true;
    return fragen.meldung(QStringLiteral("Sie haben eine Stundenzahl von ") + QString::number(stunden) +
                              QStringLiteral(" eingetragen! Ist das korrekt?"),
                          Titel, Rueckfragen::Symbol::Frage,
                          Rueckfragen::Knoepfe::JaNeinAbbrechen) == Rueckfragen::Antwort::Ja;
}

// Above the threshold the user's answer alone decides and the class's lessons are not read. Up to
// it, the hours may not exceed the lessons of that day: with 4 lessons, 4 hours pass and 5 are
// refused with a message, provided 5 is still within the threshold.
bool StundenPruefen(Programm& programm, int stunden, int klassenID, const QDate& tag)
{
    if (stunden > StundenOhneRueckfrage)
        return StundenBestaetigen(programm.fragen, stunden);
    // Class ID 0 is accepted without a lookup, so there is no lesson count to compare with.
    if (klassenID == 0)
        return true;
    const std::optional<int> unterricht = UnterrichtAmTag(programm.db, klassenID, tag);
    // An empty result means the class is missing, which is not the same as a class with 0 lessons
    // that day.
    if (!unterricht) {
        programm.fragen.meldung(QStringLiteral("Datenfehler: Fehlende Klasse ") + QString::number(klassenID),
                                Titel, Rueckfragen::Symbol::Fehler);
        return false;
    }
    if (*unterricht >= stunden)
        return true;
    programm.fragen.meldung(QStringLiteral("An diesem Tag hat die Klasse nur ") +
                                QString::number(*unterricht) + QStringLiteral(" Stunden Unterricht..."),
                            QStringLiteral("Unterricht"), Rueckfragen::Symbol::Information);
    return false;
}

void EventBearbeiten(Programm& programm, int neueKlasseID, QWidget* eltern)
{
    frmEvent dialog(programm, neueKlasseID, eltern);
    // When loading fails, the constructor has already shown the message, so the dialog is not
    // opened.
    if (dialog.bereit())
        dialog.exec();
}

frmEvent::frmEvent(Programm& programm, int neueKlasseID, QWidget* eltern)
    : QDialog(eltern), m_programm(programm), m_aktion(programm.werte.EventModus), m_neueKlasseID(neueKlasseID)
{
    setObjectName(QStringLiteral("frmEvent"));
    setModal(true);
    aufbauen();
    SymbolleisteSetzen(this, QStringLiteral("Save;Ende;Delete"));
    new HilfeTaste(this, m_programm.welt, [] { return QStringLiteral("Unterrichtsausfall"); });

    // The number of the mode picks the suffix, so this order must follow Eventaktion. value()
    // gives an empty text for a number outside the list.
    static const QStringList Zusatz = {QStringLiteral(" NEU"), QStringLiteral(" Ändern"),
                                       QStringLiteral(" Löschen")};
    setWindowTitle(Titel + Zusatz.value(int(m_aktion)));
    btnDelete->setVisible(m_aktion == Eventaktion::Loeschen);
    btnSave->setVisible(m_aktion != Eventaktion::Loeschen);
    // A new entry has nothing to load, so m_bereit keeps its initial value here.
    if (m_aktion == Eventaktion::Neu) {
        ZeitraeumeZeigen();
        return;
    }
    try {
        m_bereit = EintragLaden();
    } catch (const DatenbankFehler& fehler) {
        fehlerZeigen(fehler.meldung());
        m_bereit = false;
    }
}

void frmEvent::aufbauen()
{
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    // The list only displays periods: it takes neither a selection nor the focus.
    List1->setSelectionMode(QAbstractItemView::NoSelection);
    List1->setFocusPolicy(Qt::NoFocus);
    List1->setMinimumWidth(List1->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000 - 00.00.0000")) +
                           40);

    const QStringList beschriftungen = {QStringLiteral("&Beschreibung (z.B. Sommerferien)"),
                                        QStringLiteral("Bei Bedarf weitere &Erläuterungen")};
    auto* texte = new QVBoxLayout;
    for (int i = 0; i < 2; ++i) {
        Text1[i] = new QLineEdit(this);
        Text1[i]->setObjectName(SteuerelementName(QStringLiteral("Text1"), i));
        Text1[i]->setMaxLength(i == 0 ? 50 : 255);
        // SpeichernMoeglich uses btnSave, which is created further down, so no text may be set in
        // these boxes before then. The same holds for the amount boxes.
        connect(Text1[i], &QLineEdit::textChanged, this, &frmEvent::SpeichernMoeglich);
        auto* beschriftung = new QLabel(beschriftungen.at(i), this);
        beschriftung->setBuddy(Text1[i]);
        texte->addWidget(beschriftung);
        texte->addWidget(Text1[i]);
    }
    Text1[0]->setMinimumWidth(Text1[0]->fontMetrics().horizontalAdvance(u'M') * 26);

    auto* rahmen = new QHBoxLayout;
    rahmen->addWidget(mengenRahmen(0, QStringLiteral("Beginn später")));
    rahmen->addWidget(mengenRahmen(1, QStringLiteral("Ende früher")));
    texte->addLayout(rahmen);
    texte->addStretch();

    btnSave = new QPushButton(QStringLiteral("&Speichern"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnSave->setToolTip(QStringLiteral("Speichern"));
    btnSave->setEnabled(false);
    btnDelete = new QPushButton(QStringLiteral("&Löschen"), this);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    btnDelete->setToolTip(QStringLiteral("Eintrag löschen"));
    btnEnde = new QPushButton(QStringLiteral("S&chließen"), this);
    btnEnde->setObjectName(QStringLiteral("btnEnde"));
    btnEnde->setToolTip(QStringLiteral("Schließen ohne zu speichern"));
    auto* knoepfe = new QDialogButtonBox(this);
    for (QPushButton* knopf : {btnSave, btnDelete, btnEnde}) {
        // With auto-default off and the action role, Enter in a text box presses none of these
        // buttons. The role also makes the button box send neither accepted nor rejected, so each
        // button is connected by itself.
        knopf->setAutoDefault(false);
        knoepfe->addButton(knopf, QDialogButtonBox::ActionRole);
    }
    connect(btnSave, &QPushButton::clicked, this, &frmEvent::speichern);
    connect(btnDelete, &QPushButton::clicked, this, &frmEvent::loeschen);
    connect(btnEnde, &QPushButton::clicked, this, &QDialog::reject);

    auto* mitte = new QHBoxLayout;
    mitte->addWidget(List1);
    mitte->addLayout(texte, 1);
    auto* haupt = new QVBoxLayout(this);
    haupt->addLayout(mitte);
    haupt->addWidget(knoepfe);
}

QGroupBox* frmEvent::mengenRahmen(int index, const QString& titel)
{
    auto* rahmen = new QGroupBox(titel, this);
    rahmen->setObjectName(SteuerelementName(QStringLiteral("fraMinuten"), index));
    txtMinuten[index] = new QLineEdit(rahmen);
    txtMinuten[index]->setObjectName(SteuerelementName(QStringLiteral("txtMinuten"), index));
    txtMinuten[index]->setMaxLength(3);
    // The user can type at most three digits. An empty box is allowed, and eingaben reads it as 0.
    txtMinuten[index]->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), txtMinuten[index]));
    txtMinuten[index]->setMaximumWidth(txtMinuten[index]->fontMetrics().horizontalAdvance(u'0') * 5 + 16);
    connect(txtMinuten[index], &QLineEdit::textChanged, this, &frmEvent::SpeichernMoeglich);
    optMinuten[index] = new QRadioButton(QStringLiteral("Minuten"), rahmen);
    optMinuten[index]->setObjectName(SteuerelementName(QStringLiteral("optMinuten"), index));
    optStunden[index] = new QRadioButton(QStringLiteral("Std a 45 Min"), rahmen);
    optStunden[index]->setObjectName(SteuerelementName(QStringLiteral("optStunden"), index));
    optStunden[index]->setChecked(true);
    // Each frame has its own group, so the unit for the later start and the unit for the earlier
    // end are chosen independently.
    auto* gruppe = new QButtonGroup(rahmen);
    gruppe->addButton(optMinuten[index]);
    gruppe->addButton(optStunden[index]);

    auto* raster = new QGridLayout(rahmen);
    raster->addWidget(txtMinuten[index], 0, 0, 2, 1, Qt::AlignVCenter);
    raster->addWidget(optMinuten[index], 0, 1);
    raster->addWidget(optStunden[index], 1, 1);
    return rahmen;
}

void frmEvent::ZeitraeumeZeigen()
{
    // These lines are data as well as display: NeuSpeichern reads them back from the list, so
    // their format must stay one that EventsAnlegen can read.
    List1->addItems(ZeitraeumeBilden(m_programm.werte.EventDaten));
}

bool frmEvent::EintragLaden()
{
    const Programmwerte& w = m_programm.werte;
    // The loaded entry is kept because eingaben later builds the changed entry on top of it.
    m_eintrag = EventZumTag(m_programm.db, w.EventDatum, w.GewaehlteKlassenID);
    if (!m_eintrag) {
        m_programm.fragen.meldung(DatumsFehler, Titel, Rueckfragen::Symbol::Fehler);
        return false;
    }
    const Unterrichtsausfall& e = *m_eintrag;
    List1->addItem(e.DatumVon.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" - ") +
                   e.DatumBis.toString(QStringLiteral("dd.MM.yyyy")));
    Text1[0]->setText(e.Name);
    Text1[1]->setText(e.Text);
    const std::array<bool, 2> inStunden = {e.AnfStd, e.EndStd};
    const std::array<double, 2> mengen = {e.AnfAnzahl, e.EndAnzahl};
    // Index 0 is the later start, 1 the earlier end. With AnfStd true and AnfAnzahl 2, the first
    // frame gets its lesson option checked and shows 2.
    for (int i = 0; i < 2; ++i) {
        (inStunden[i] ? optStunden[i] : optMinuten[i])->setChecked(true);
        txtMinuten[i]->setText(QString::number(mengen[i]));
    }
    return true;
}

void frmEvent::SpeichernMoeglich()
{
    // Changes to the explanation or the amounts lead here too, but only the description decides;
    // spaces alone keep the button disabled.
    btnSave->setEnabled(!Text1[0]->text().trimmed().isEmpty());
}

Unterrichtsausfall frmEvent::eingaben() const
{
    // Starting from the loaded entry keeps the members that have no control here, such as the ID
    // and the dates. For a new entry it starts from an empty one.
    Unterrichtsausfall e = m_eintrag.value_or(Unterrichtsausfall{});
    e.Name = Text1[0]->text().trimmed();
    e.Text = Text1[1]->text().trimmed();
    // Whatever is not marked as minutes counts as lessons, in line with the option preselected in
    // mengenRahmen.
    e.AnfStd = !optMinuten[0]->isChecked();
    e.AnfAnzahl = txtMinuten[0]->text().toInt();
    e.EndStd = !optMinuten[1]->isChecked();
    e.EndAnzahl = txtMinuten[1]->text().toInt();
    return e;
}

int frmEvent::stunden() const
{
    // Going through eingaben means the hours checked come from the same values that are saved.
    const Unterrichtsausfall e = eingaben();
    return AusfallStunden(e.AnfAnzahl, e.AnfStd, e.EndAnzahl, e.EndStd);
}

void frmEvent::speichern()
{
    // A database error leaves either method before accept or reject, so the dialog stays open with
    // the input and the user can try again.
    try {
        if (m_aktion == Eventaktion::Neu)
            NeuSpeichern();
        else
            AenderungSpeichern();
    } catch (const DatenbankFehler& fehler) {
        fehlerZeigen(fehler.meldung());
    }
}

void frmEvent::NeuSpeichern()
{
    // A refused amount keeps the dialog open, so the user can correct it.
    if (!StundenBestaetigen(m_programm.fragen, stunden()))
        return;
    Unterrichtsausfall vorlage = eingaben();
    // The class comes from the constructor's argument, not from werte.GewaehlteKlassenID as when
    // changing an entry.
    vorlage.KlassenID = m_neueKlasseID;
    QStringList zeilen;
    for (int i = 0; i < List1->count(); ++i)
        zeilen.append(List1->item(i)->text());
    // One template goes with all the period lines in a single call. If it throws, accept is not
    // reached.
    EventsAnlegen(m_programm, vorlage, zeilen);
    accept();
}

void frmEvent::AenderungSpeichern()
{
    if (Text1[0]->text().trimmed().isEmpty()) {
        m_programm.fragen.meldung(QStringLiteral("Fehlender Eintrag. Es wurde nicht gespeichert!"), Titel,
                                  Rueckfragen::Symbol::Information);
        reject();
        return;
    }
    const Programmwerte& w = m_programm.werte;
    // The entry is looked up again just before writing, and if it is gone nothing is changed. The
    // result serves only as this test; the values written come from m_eintrag and the fields.
    if (!EventZumTag(m_programm.db, w.EventDatum, w.GewaehlteKlassenID)) {
        m_programm.fragen.meldung(DatumsFehler, Titel, Rueckfragen::Symbol::Fehler);
        reject();
        return;
    }
    if (StundenPruefen(m_programm, stunden(), w.GewaehlteKlassenID, w.EventDatum)) {
        EventAendern(m_programm, eingaben());
        accept();
        return;
    }
    // Refused hours close the dialog without saving, whereas NeuSpeichern keeps it open.
    reject();
}

void frmEvent::loeschen()
{
    try {
        const Programmwerte& w = m_programm.werte;
        // Deletion uses the ID found at this moment, not the one from the entry loaded when the
        // dialog was built.
        const auto eintrag = EventZumTag(m_programm.db, w.EventDatum, w.GewaehlteKlassenID);
        if (!eintrag)
            m_programm.fragen.meldung(DatumsFehler, Titel, Rueckfragen::Symbol::Fehler);
        else
            EventLoeschen(m_programm, eintrag->ID);
    } catch (const DatenbankFehler& fehler) {
        fehlerZeigen(fehler.meldung());
    }
    // Reached in each case, so the dialog also closes after a missing entry or a database error,
    // once the message has been shown.
    accept();
}

void frmEvent::fehlerZeigen(const QString& text)
{
    m_programm.fragen.meldung(text, Titel, Rueckfragen::Symbol::Fehler);
}
