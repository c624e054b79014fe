/*
 * Ties the controls of a pane to the fields of one table and moves a record between them. A
 * derived pane creates its boxes through the protected helpers, which enter each bound control in
 * m_gebunden; anzeigen walks that list to fill the controls from a Stammsatz, and speichern walks
 * it again to hand their values to a Speichervorgang. While anzeigen runs, m_laedt holds back
 * eingabeGeaendert, so that filling the controls does not count as input. The character limit of a
 * box is a property of the box itself, set anew each time a record is shown.
 */
#include "mainwindow/datensatzpane.h"

#include "basis/rueckfragen.h"
#include "basis/uhr.h"
#include "dialogs/steuerelementname.h"
#include "domain/programm.h"
#include "domain/stammsatz.h"
#include "mainwindow/panerahmen.h"
#include "mainwindow/sicher.h"
#include "store/schluesseldatei.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>
#include <algorithm>

namespace {

// Keeps a text within the characters its field holds: counted as characters, so a letter
// outside the basic plane counts once. A paste that would go beyond is refused as a whole.
class Zeichengrenze : public QValidator
{
public:
    explicit Zeichengrenze(QObject* eltern) : QValidator(eltern) {}

    // Invalid makes QLineEdit refuse the edit, where Intermediate would let it through. The limit
    // is read from the parent at each check, so feldGrenzenSetzen can change it without a new
    // validator; the parent must therefore be the box.
    State validate(QString& text, int&) const override
    {
        return ZeichenAnzahl(text) <= parent()->property("Grenze").toInt() ? Acceptable : Invalid;
    }
};

} // namespace

DatensatzPane::DatensatzPane(Programm& programm, int nummer, const QString& tabelle, QWidget* eltern)
    : QFrame(eltern), m_programm(programm), m_tabelle(tabelle)
{
    PaneRahmenEinrichten(this, nummer);
}

QLineEdit* DatensatzPane::textFeldAnlegen(QWidget* eltern, int index)
{
    auto* feld = new QLineEdit(eltern);
    feld->setObjectName(SteuerelementName(QStringLiteral("txtDaten"), index));
    // Each index may be used once per pane: a second box with the same index would take the place
    // of the first in txtDaten and textFelderLeeren.
    m_texte.insert(index, feld);
    return feld;
}

QLineEdit* DatensatzPane::textFeld(QWidget* eltern, int index, const QString& feld, int laenge)
{
    QLineEdit* text = textFeldAnlegen(eltern, index);
    // Laenge keeps the limit the pane asked for, Grenze the one in force. feldGrenzenSetzen starts
    // from Laenge each time, so a lower table limit never becomes the new starting point.
    text->setProperty("Laenge", laenge);
    zeichenBegrenzen(text, laenge);
    if (!feld.isEmpty())
        binden(text, feld);
    // textChanged also fires for setText and clear, not just for typing, hence the check of
    // m_laedt.
    connect(text, &QLineEdit::textChanged, this, [this] {
        if (!m_laedt)
            emit eingabeGeaendert();
    });
    return text;
}

QLineEdit* DatensatzPane::freiesTextFeld(QWidget* eltern, int index, const QString& feld)
{
    QLineEdit* text = textFeldAnlegen(eltern, index);
    // Without the property Laenge this box is passed over by feldGrenzenSetzen, and its changes do
    // not raise eingabeGeaendert.
    binden(text, feld);
    return text;
}

QDateEdit* DatensatzPane::datumsFeld(QWidget* eltern, int index, const QString& feld)
{
    auto* datum = new QDateEdit(eltern);
    datum->setObjectName(SteuerelementName(QStringLiteral("DTPicker1"), index));
    datum->setCalendarPopup(true);
    datum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    binden(datum, feld);
    connect(datum, &QDateEdit::dateChanged, this, [this] {
        if (!m_laedt)
            emit eingabeGeaendert();
    });
    return datum;
}

void DatensatzPane::binden(QWidget* steuerelement, const QString& feld)
{
    m_gebunden.append({steuerelement, feld});
}

QLabel* DatensatzPane::beschriftung(const QString& text, QWidget* eltern)
{
    auto* label = new QLabel(text, eltern);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

void DatensatzPane::zeichenBegrenzen(QLineEdit* feld, int grenze)
{
    // The property has to be there before the validator checks anything: a missing one reads as 0
    // and would refuse every character.
    feld->setProperty("Grenze", grenze);
    feld->setValidator(new Zeichengrenze(feld));
}

void DatensatzPane::sicher(const std::function<void()>& aktion)
{
    Sicher(m_programm.fragen, aktion);
}

void DatensatzPane::textFelderLeeren(const QList<int>& ausser)
{
    for (auto it = m_texte.cbegin(); it != m_texte.cend(); ++it) {
        if (!ausser.contains(it.key()))
            it.value()->clear();
    }
}

void DatensatzPane::eingabenLeeren()
{
    // Date boxes keep their date here; feldLaden or a derived pane sets them.
    textFelderLeeren();
}

void DatensatzPane::anzeigen(std::optional<int> id)
{
    // Set before anything is emptied, as clearing a filled box already raises textChanged. m_id
    // follows at once, so the virtual steps below can ask gezeigterSatz.
    m_laedt = true;
    m_id = id;
    eingabenLeeren();
    feldGrenzenSetzen();
    if (id) {
        felderLaden(*id);
        nachDemLaden();
    } else {
        neuenSatzZeigen();
    }
    m_laedt = false;
}

// A text box takes no more characters than its field holds, as the table is stored.
void DatensatzPane::feldGrenzenSetzen()
{
    const QHash<QString, int> grenzen = TextGrenzen(m_programm.db, m_tabelle);
    for (const Bindung& bindung : std::as_const(m_gebunden)) {
        auto* text = qobject_cast<QLineEdit*>(bindung.steuerelement);
        if (!text || !text->property("Laenge").isValid())
            continue;
        const int laenge = text->property("Laenge").toInt();
        // The smaller limit wins: with Laenge 50 and a table limit of 30 the box takes 30, and a
        // field the table gives no limit for stays at 50.
        text->setProperty("Grenze", std::min(laenge, grenzen.value(bindung.feld.toCaseFolded(), laenge)));
    }
}

void DatensatzPane::felderLaden(int id)
{
    const std::optional<Stammsatz> satz = Stammsatz::lesen(m_programm.db, m_tabelle, id);
    // With no such record the inputs stay empty as eingabenLeeren left them, and anzeigen still
    // calls nachDemLaden.
    if (!satz)
        return;
    for (const Bindung& bindung : std::as_const(m_gebunden))
        feldLaden(bindung.steuerelement, bindung.feld, *satz);
}

void DatensatzPane::feldLaden(QWidget* steuerelement, const QString& feld, const Stammsatz& satz)
{
    if (auto* text = qobject_cast<QLineEdit*>(steuerelement)) {
        text->setText(satz.text(feld));
    } else if (auto* datum = qobject_cast<QDateEdit*>(steuerelement)) {
        const QVariant wert = satz.wert(feld);
        // An empty date field shows today's date, and saving the record then writes that date.
        datum->setDate(wert.isNull() ? m_programm.uhr.heute() : wert.toDateTime().date());
    }
}

void DatensatzPane::speichern(std::optional<int> id)
{
    Speichervorgang vorgang(m_programm, m_tabelle, id);
    // Every field is handed over before abschliessen completes the step. m_id is left as it was,
    // even after a new record.
    felderSchreiben(vorgang);
    vorgang.abschliessen();
}

void DatensatzPane::felderSchreiben(Speichervorgang& vorgang)
{
    for (const Bindung& bindung : std::as_const(m_gebunden))
        feldSchreiben(bindung.steuerelement, bindung.feld, vorgang);
}

void DatensatzPane::feldSchreiben(QWidget* steuerelement, const QString& feld, Speichervorgang& vorgang)
{
    // The text goes out as typed, without trimming. Controls of another kind are ignored here and
    // in feldLaden, so a pane that binds one overrides both.
    if (auto* text = qobject_cast<QLineEdit*>(steuerelement))
        vorgang.text(feld, text->text());
    else if (auto* datum = qobject_cast<QDateEdit*>(steuerelement))
        vorgang.wert(feld, datum->date());
}
