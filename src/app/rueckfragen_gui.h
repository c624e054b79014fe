#pragma once

#include "basis/rueckfragen.h"

// The program's answers to Rueckfragen: Qt's dialogs over the active window.
class QtRueckfragen : public Rueckfragen
{
public:
    Antwort meldung(const QString& text, const QString& titel = {}, Symbol symbol = Symbol::Keins,
                    Knoepfe knoepfe = Knoepfe::OK, const QString& details = {}) override;
    std::optional<QString> eingabe(const QString& text, const QString& titel,
                                   const QString& vorgabe) override;
    std::optional<QString> passwort(const QString& text, const QString& titel) override;
    QString dateiOeffnen(const QString& titel, const QString& filter, const QString& vorgabe) override;
    QString dateiSpeichern(const QString& titel, const QString& filter, const QString& vorgabe) override;
    std::optional<QColor> farbe(const QColor& vorgabe) override;
    bool drucker(QPrinter& drucker) override;
};

// A file filter "Text (*.DAS)" that also matches the lower-case endings, since file names
// on this system are case-sensitive and sticks carry files named either way.
QString FilterOhneGrossKlein(const QString& filter);
