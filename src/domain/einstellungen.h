#pragma once

#include <QString>
#include <QVariant>

// The settings file beside the program, in the profile format: [Section] and key=value
// lines, sections and keys matched without regard to case. The file is UTF-8; a file of
// another tool that is not valid UTF-8 is read as Windows-1252 and keeps that encoding.

// The value, at most 254 characters; the empty text when the file or the key is missing.
QString IniLesen(const QString& datei, const QString& abschnitt, const QString& schluessel);
// Writes the value on one line, creating file, section or key as needed and keeping every
// other line as it stands. The file is replaced as a whole or not at all; false when it
// could not be written.
bool IniSchreiben(const QString& datei, const QString& abschnitt, const QString& schluessel,
                  const QVariant& wert);

// The keys of the section Program.
namespace Ini {
inline const QString Program = QStringLiteral("Program");
inline const QString EW = QStringLiteral("EW");
inline const QString Daten = QStringLiteral("Daten");
inline const QString Feiertage = QStringLiteral("Feiertage");
inline const QString Bundesland = QStringLiteral("Bundesland");
inline const QString TageVorGeburtstag = QStringLiteral("TageVorGeburtstag");
inline const QString TageNachGeburtstag = QStringLiteral("TageNachGeburtstag");
} // namespace Ini
