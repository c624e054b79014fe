#pragma once

#include <QColor>
#include <QString>
#include <optional>

class DatenbankFehler;
class QPrinter;

// Questions and messages to the user. Windows never open a message box or a common
// dialog themselves; the program answers through Qt's dialogs, tests from a script.
class Rueckfragen
{
public:
    enum class Symbol
    {
        Keins,
        Information,
        Warnung,
        Frage,
        Fehler
    };
    enum class Knoepfe
    {
        OK,
        OKAbbrechen,
        JaNein,
        JaNeinAbbrechen
    };
    enum class Antwort
    {
        OK,
        Abbrechen,
        Ja,
        Nein
    };

    virtual ~Rueckfragen() = default;

    // details: what a support person needs (the engine's own words, a path), shown on demand.
    virtual Antwort meldung(const QString& text, const QString& titel = {}, Symbol symbol = Symbol::Keins,
                            Knoepfe knoepfe = Knoepfe::OK, const QString& details = {}) = 0;
    // A store error as an error message: its German text, the engine's words in the details.
    void fehlerMelden(const DatenbankFehler& fehler, const QString& titel = {});
    // The entered text, or nothing when the user cancelled.
    virtual std::optional<QString> eingabe(const QString& text, const QString& titel,
                                           const QString& vorgabe) = 0;
    // An entry whose characters are not shown, e.g. a password.
    virtual std::optional<QString> passwort(const QString& text, const QString& titel)
    {
        return eingabe(text, titel, {});
    }
    // The chosen file, or the empty text when the user cancelled. The filter has the
    // form "Beschreibung (*.DAS)"; vorgabe is a file name or path to start with.
    virtual QString dateiOeffnen(const QString& titel, const QString& filter, const QString& vorgabe) = 0;
    virtual QString dateiSpeichern(const QString& titel, const QString& filter, const QString& vorgabe) = 0;
    virtual std::optional<QColor> farbe(const QColor& vorgabe) = 0;
    // Lets the user choose and set up a printer; false when cancelled.
    virtual bool drucker(QPrinter& drucker) = 0;
};
