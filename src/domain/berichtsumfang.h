#pragma once

#include "domain/schueler.h"

#include <QList>

class Datenbank;
struct AuswahlEintrag;

// The students a report covers, as the selection lists show them ("Name, Vorname") and in their
// order. A class scope means the members of the class through the class links, so a student
// counts in every class it is linked to.
QList<AuswahlEintrag> SchuelerImUmfang(Datenbank& db, const SchuelerUmfang& umfang);
