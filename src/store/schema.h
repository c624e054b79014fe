#pragma once

class Datenbank;

// Creates the base tables of a delivered database (the schema before the upgrades) with
// their reference data: federal states, absence reasons and field descriptions.
void BasisSchemaAnlegen(Datenbank& db);
