/*
 * Reading or writing a setting and asking for the version text all end in a DatenbankFehler with
 * the text PLATZHALTER; no value is returned.
 */
#include "anpassung.h"
#include "datenbank.h"
#include "profile.h"
#include "protokoll.h"
#include "schema.h"
#include "settings/einstellungen.h"
#include "settings/helfer.h"
#include "settings/stick.h"
#define OFFEN throw DatenbankFehler(QStringLiteral("PLATZHALTER"))
QString IniLesen(const QString&, const QString&, const QString&) { OFFEN; }
bool IniSchreiben(const QString&, const QString&, const QString&, const QVariant&) { OFFEN; }
QString VersionsText() { OFFEN; }
