#pragma once

#include <QString>
#include <optional>

// The recovery key: 160 random bits, written as 32 characters of an alphabet without
// look-alikes (no I, L, O, U) in eight groups of four, e.g. "7K2Q-M9XD-...". It is shown
// once at the first set-up and opens the stick when the password is forgotten.
QString WiederherstellungsSchluesselErzeugen();

// The canonical form of a typed recovery key (upper case, without blanks and hyphens,
// look-alikes read as the digits they resemble), or nothing when it cannot be one.
std::optional<QString> WiederherstellungsSchluesselNormieren(const QString& eingabe);

// The canonical form in its groups, as it is shown and printed.
QString WiederherstellungsSchluesselGruppiert(const QString& normiert);
