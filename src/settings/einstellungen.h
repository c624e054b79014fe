#pragma once

#include <QString>
#include <QVariant>

// The settings file beside the program, in the profile format: [Section] and key=value
// lines, sections and keys matched without regard to case.

// The value, at most 254 characters; the empty text when the file or the key is missing.
QString IniLesen(const QString& datei, const QString& abschnitt, const QString& schluessel);
// Writes the value, creating file, section or key as needed; false when it could not.
bool IniSchreiben(const QString& datei, const QString& abschnitt, const QString& schluessel, const QVariant& wert);

// The keys of the section Program.
namespace Ini {
inline const QString Program = QStringLiteral("Program");
inline const QString EW = QStringLiteral("EW");
inline const QString Daten = QStringLiteral("Daten");
inline const QString Feiertage = QStringLiteral("Feiertage");
inline const QString Bundesland = QStringLiteral("Bundesland");
inline const QString TageVorGeburtstag = QStringLiteral("TageVorGeburtstag");
inline const QString TageNachGeburtstag = QStringLiteral("TageNachGeburtstag");
}  // namespace Ini
