/*
 * Every function here throws a DatenbankFehler with the text PLATZHALTER as soon as it is called,
 * without reading its arguments or touching the database or the disk.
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
bool FaxFeldFehlt(Datenbank&) { OFFEN; }
int SchemaAnpassen(Datenbank&) { OFFEN; }
void BasisSchemaAnlegen(Datenbank&) { OFFEN; }
StickVorgaben StickVorgaben::Standard() { OFFEN; }
void StickOrdnerAnlegen(const QString&, const StickVorgaben&) { OFFEN; }
