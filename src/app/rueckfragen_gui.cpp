/*
 * Answers the program's questions with modal Qt dialogs placed over whichever window is active at
 * that moment. Messages translate the program's own symbols and buttons to Qt's and the pressed
 * button back to an Antwort. Text entries and passwords share one input dialog, and the file
 * dialogs first widen their filter to both letter cases. A cancelled text or colour dialog gives
 * nullopt, a cancelled file dialog an empty text.
 */
#include "app/rueckfragen_gui.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QRegularExpression>

namespace {

const QString ProgrammName = QStringLiteral("Pultino");

// Null when no window of the program is active, for example during start-up; the dialog then opens
// without a parent.
QWidget* elternFenster()
{
    return QApplication::activeWindow();
}

QString fensterTitel(const QString& titel)
{
    return titel.isEmpty() ? ProgrammName : titel;
}

QMessageBox::Icon boxSymbol(Rueckfragen::Symbol symbol)
{
    switch (symbol) {
    case Rueckfragen::Symbol::Information:
        return QMessageBox::Information;
    case Rueckfragen::Symbol::Warnung:
        return QMessageBox::Warning;
    case Rueckfragen::Symbol::Frage:
        return QMessageBox::Question;
    case Rueckfragen::Symbol::Fehler:
        return QMessageBox::Critical;
    case Rueckfragen::Symbol::Keins:
        break;
    }
    // Reached for Keins: the break leaves the switch, and having no default lets the compiler warn
    // about a new Symbol that is not handled.
    return QMessageBox::NoIcon;
}

// One button of a message: Qt's identity for it, the answer it stands for and its German label.
struct Knopf
{
    QMessageBox::StandardButton knopf;
    Rueckfragen::Antwort antwort;
    QString text;
};

// The order in the list carries meaning for meldung: the first button becomes the default, the
// last one the answer to Escape and to closing the box. JaNeinAbbrechen, for example, has Ja as
// default and Abbrechen for Escape. The list must never be empty, since meldung calls first() and
// last() on it.
QList<Knopf> knoepfeVon(Rueckfragen::Knoepfe knoepfe)
{
    const Knopf ok{QMessageBox::Ok, Rueckfragen::Antwort::OK, QStringLiteral("OK")};
    const Knopf abbrechen{QMessageBox::Cancel, Rueckfragen::Antwort::Abbrechen, QStringLiteral("Abbrechen")};
    const Knopf ja{QMessageBox::Yes, Rueckfragen::Antwort::Ja, QStringLiteral("&Ja")};
    const Knopf nein{QMessageBox::No, Rueckfragen::Antwort::Nein, QStringLiteral("&Nein")};
    switch (knoepfe) {
    case Rueckfragen::Knoepfe::OKAbbrechen:
        return {ok, abbrechen};
    case Rueckfragen::Knoepfe::JaNein:
        return {ja, nein};
    case Rueckfragen::Knoepfe::JaNeinAbbrechen:
        return {ja, nein, abbrechen};
    case Rueckfragen::Knoepfe::OK:
        break;
    }
    return {ok};
}

} // namespace

Rueckfragen::Antwort QtRueckfragen::meldung(const QString& text, const QString& titel, Symbol symbol,
                                            Knoepfe knoepfe, const QString& details)
{
    // Windows line ends in the text become plain ones; a copy is changed because replace() works
    // in place and text is const.
    QMessageBox box(boxSymbol(symbol), fensterTitel(titel),
                    QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                    QMessageBox::NoButton, elternFenster());
    box.setDetailedText(details);
    const QList<Knopf> liste = knoepfeVon(knoepfe);
    for (const Knopf& k : liste)
        box.addButton(k.knopf)->setText(k.text);
    box.setDefaultButton(liste.first().knopf);
    // Without a Cancel button, closing the box counts as the last answer (OK or No).
    box.setEscapeButton(liste.last().knopf);
    // exec() gives the pressed standard button as an int, which is looked up in the same list the
    // buttons were made from.
    const auto gedrueckt = QMessageBox::StandardButton(box.exec());
    for (const Knopf& k : liste) {
        if (k.knopf == gedrueckt)
            return k.antwort;
    }
    // A result that matches no button in the list counts like closing the box.
    return liste.last().antwort;
}

namespace {
// Shared by eingabe and passwort, which differ in the preset text and the echo mode. OK on an
// empty field gives an empty text, which callers can tell from the nullopt of a cancel.
std::optional<QString> Eingabedialog(QWidget* eltern, const QString& titel, const QString& text,
                                     const QString& vorgabe, QLineEdit::EchoMode anzeige)
{
    QInputDialog dialog(eltern);
    dialog.setWindowTitle(titel);
    dialog.setLabelText(text);
    dialog.setTextValue(vorgabe);
    dialog.setTextEchoMode(anzeige);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Abbrechen"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}
} // namespace

std::optional<QString> QtRueckfragen::eingabe(const QString& text, const QString& titel,
                                              const QString& vorgabe)
{
    return Eingabedialog(elternFenster(), fensterTitel(titel), text, vorgabe, QLineEdit::Normal);
}

// Replaces the base class's version, which would show the typed characters, and starts with an
// empty field.
std::optional<QString> QtRueckfragen::passwort(const QString& text, const QString& titel)
{
    return Eingabedialog(elternFenster(), fensterTitel(titel), text, {}, QLineEdit::Password);
}

QString QtRueckfragen::dateiOeffnen(const QString& titel, const QString& filter, const QString& vorgabe)
{
    return QFileDialog::getOpenFileName(elternFenster(), titel, vorgabe, FilterOhneGrossKlein(filter));
}

QString QtRueckfragen::dateiSpeichern(const QString& titel, const QString& filter, const QString& vorgabe)
{
    return QFileDialog::getSaveFileName(elternFenster(), titel, vorgabe, FilterOhneGrossKlein(filter));
}

// Qt reports a cancelled colour dialog as an invalid colour, which becomes nullopt here, so a
// returned colour is always valid.
std::optional<QColor> QtRueckfragen::farbe(const QColor& vorgabe)
{
    const QColor gewaehlt = QColorDialog::getColor(vorgabe, elternFenster());
    if (!gewaehlt.isValid())
        return std::nullopt;
    return gewaehlt;
}

// The dialog works on the caller's printer itself, so the choices made on acceptance are found in
// that object afterwards.
bool QtRueckfragen::drucker(QPrinter& drucker)
{
    QPrintDialog dialog(&drucker, elternFenster());
    return dialog.exec() == QDialog::Accepted;
}

// Adds the lower-case and upper-case form of each pattern inside the first pair of brackets,
// keeping those already there in front. "Daten (*.DAS)" becomes "Daten (*.DAS *.das)", and
// "(*.Das)" becomes "(*.Das *.das *.DAS)". A filter without brackets comes back unchanged.
QString FilterOhneGrossKlein(const QString& filter)
{
    static const QRegularExpression muster(QStringLiteral("\\(([^)]*)\\)"));
    const QRegularExpressionMatch treffer = muster.match(filter);
    if (!treffer.hasMatch())
        return filter;
    QStringList endungen = treffer.captured(1).split(u' ', Qt::SkipEmptyParts);
    // Runs over a copy, because appending to the list being iterated would invalidate the loop's
    // iterators and also feed it the new entries.
    for (const QString& endung : QStringList(endungen)) {
        for (const QString& variante : {endung.toLower(), endung.toUpper()}) {
            // Keeps duplicates out: for "*.DAS" the upper-case form is already in the list, and
            // "*.*" stays a single entry.
            if (!endungen.contains(variante))
                endungen.append(variante);
        }
    }
    // Replaces by position only the text between the brackets, so the description in front stays
    // as it is even if it contains the same characters.
    return QString(filter).replace(treffer.capturedStart(1), treffer.capturedLength(1), endungen.join(u' '));
}
