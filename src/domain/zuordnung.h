#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Mapping files preset import and export for a foreign system: files "*.INI" in the folder
// "ImportExport", each line "Feld = Quelle". Lines without "=" are ignored.

// The paths of the mapping files in the folder ("*.INI", any case), in directory order.
QStringList ZuordnungsDateien(const QString& ordner);
// The entries of a mapping file, each as trimmed key + "=" + trimmed value; empty when unreadable.
QStringList ZuordnungLaden(const QString& pfad);
QStringList ZuordnungAusText(const QString& text);
// The value of the first entry for a caption (case-insensitive, with or without the
// caption's blanks); nothing when the mapping names it not.
std::optional<QString> ZuordnungsWert(const QStringList& zuordnung, const QString& titel);
// A value in single quotes is a fixed value: its text without the quotes.
std::optional<QString> FesterWert(const QString& wert);
