#pragma once

#include "grosserbestand.h"
#include "store/besitzer.h"
#include "store/schluesseldatei.h"

#include <QDate>
#include <QString>

class Programm;

// The password of the demo sticks, set as the first set-up sets it.
inline const QString BeispielPasswort = QStringLiteral("pultino-demo");

// The classes of the demo school, in ID order.
namespace BeispielKlasse {
constexpr int Elektro = 1;    // weekly plan
constexpr int Kfz = 2;        // two-week plan
constexpr int Kaufleute = 3;  // weekly plan
constexpr int Informatik = 4; // individual plan of block weeks
} // namespace BeispielKlasse

// The first set-up of a new stick as the password dialog does it: the owner's data, the
// database encrypted under a new key in the password's and a new recovery key's locks. Gives
// the recovery key. Throws DatenbankFehler when the stick is not new or the set-up fails.
QString ErstEinrichten(Programm& programm, const QString& passwort, const Besitzer& besitzer,
                       Schlossaufwand aufwand = Schlossaufwand::Standard());

// The demo school's year of the day: from the Monday on or after 24 August to 9 July.
struct BeispielSchuljahr
{
    int jahr = 0;
    QDate erster;
    QDate letzter;
};
BeispielSchuljahr BeispielSchuljahrVon(const QDate& heute);

// Writes a demo stick into the folder (a replaced database stays beside it as IAS.XLS.alt):
// a vocational school with four classes, about 80 students with photos, companies,
// professions, a term of absences of every kind up to the day before today, free days,
// class events, letter templates in Vorlagen/ and a mapping file with a matching CSV file in
// ImportExport/. An existing database is replaced only with ersetzen. The first set-up is done with
// BeispielPasswort, so the program starts at the password prompt; gives the recovery key.
// Throws DatenbankFehler.
QString BeispielStickAnlegen(const QString& ordner, const QDate& heute, bool ersetzen = false,
                             Schlossaufwand aufwand = Schlossaufwand::Standard());

// A fresh stick with the generated stock of a teacher's ten years (or of the given size), set
// up like the demo stick.
QString GrossenStickAnlegen(const QString& ordner, const QDate& heute, bool ersetzen = false,
                            const BestandsUmfang& umfang = {},
                            Schlossaufwand aufwand = Schlossaufwand::Standard());
