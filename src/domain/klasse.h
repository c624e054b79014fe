#pragma once

#include "domain/zeitraum.h"

#include <QString>
#include <optional>

class Datenbank;

// The classes (t_Klasse).

// The school period of the class of that name: its first and last school day, each invalid when
// the class has none. Nothing when there is no class of that name.
std::optional<Zeitraum> KlassenZeitraum(Datenbank& db, const QString& klassenName);
