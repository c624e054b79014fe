#pragma once

#include <QString>

class Datenbank;

// A database is taken as the program's own only when it has the shape of one of the program's
// schema versions: the tables and fields of the base schema or of the state after an upgrade,
// nothing missing and nothing added (but the key table of earlier versions), and no objects
// but the indexes of those tables: no trigger, no view. A file that merely has the right table
// names cannot run code in the program's statements or feed it a name it would put into SQL.

// Empty when the open database has a known shape; otherwise what differs, in German.
QString SchemaAbweichung(Datenbank& db);

// The spelling of a table of the program's schemas (any version) whose name equals the given
// one without regard to case; empty for any other name. Names read from a file reach SQL only
// through this.
QString ProgrammTabelle(const QString& name);
