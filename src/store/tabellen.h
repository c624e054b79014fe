#pragma once

#include <QString>

// The program's table names without their "t_" prefix. Names are matched without
// regard to case, so LOG names t_Log and TextBlock names t_Textblock.
namespace Tabelle {
inline const QString Beruf = QStringLiteral("Beruf");
inline const QString Betrieb = QStringLiteral("Betrieb");
inline const QString Bundesland = QStringLiteral("Bundesland");
inline const QString DruckProtokoll = QStringLiteral("DruckProtokoll");
inline const QString Event = QStringLiteral("Event");
inline const QString FehlGrund = QStringLiteral("FehlGrund");
inline const QString FeierTage = QStringLiteral("FeierTage");
inline const QString Gefehlt = QStringLiteral("Gefehlt");
inline const QString Klasse = QStringLiteral("Klasse");
inline const QString LOG = QStringLiteral("LOG");
inline const QString Passwort = QStringLiteral("Passwort");
inline const QString Profile = QStringLiteral("Profile");
inline const QString Schueler = QStringLiteral("Schüler");
inline const QString TextBlock = QStringLiteral("TextBlock");
inline const QString KlassenListe = QStringLiteral("KlassenListe"); // a list name only, no table
inline const QString Lehrer = QStringLiteral("Lehrer");
inline const QString Fach = QStringLiteral("Fach");

// Tables of the upgrades and of the first set-up.
inline const QString KlasseSchueler = QStringLiteral("KlasseSchüler");
inline const QString UniversalStunden = QStringLiteral("UniversalStunden");
inline const QString Date = QStringLiteral("Date");

// The full name of a table: "t_" + stem.
inline QString Voll(const QString& stamm)
{
    return QStringLiteral("t_") + stamm;
}
} // namespace Tabelle
