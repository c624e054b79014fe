/*
 * Builds a ready-to-use demo stick in a folder, with database, photos, letter templates and import
 * files, and returns the recovery key of its first set-up. StickEinrichten is the frame for both
 * public builders: it opens the database, adapts the schema, enters the holidays, runs the filling
 * function it was given and then sets up the owner. The demo content comes from the tables here
 * and from one random generator passed by reference from step to step, so an added or removed draw
 * changes the data after it. Row numbers follow list positions, which is how companies, students
 * and absences refer to one another. Failures travel as exceptions, and messages meant for a user
 * are collected and turned into one.
 */
#include "beispielstick.h"

#include "basis/aussenwelt.h"
#include "basis/ganzedatei.h"
#include "basis/rueckfragen.h"
#include "basis/uhr.h"
#include "basis/zufall.h"
#include "domain/anmeldung.h"
#include "domain/feiertage.h"
#include "domain/kalendertage.h"
#include "domain/klassenmitgliedschaft.h"
#include "domain/klassentag.h"
#include "domain/programm.h"
#include "domain/stick.h"
#include "domain/zip.h"
#include "grosserbestand.h"
#include "store/anpassung.h"
#include "store/datenbank.h"

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The services of a program that runs without a user: every message is kept, and one
// that arrives means the stick could not be written as planned.
class OhneBenutzer : public Rueckfragen, public Aussenwelt, public Uhr
{
public:
    // The clock stands still at noon of the given day, so "today" is the parameter and not the
    // date of the machine.
    explicit OhneBenutzer(const QDate& heute) : m_jetzt(heute, QTime(12, 0)) {}

    // Cancel is the answer to every question, so nothing is confirmed on behalf of a user who
    // isn't there. The text is kept for pruefen().
    Antwort meldung(const QString& text, const QString&, Symbol, Knoepfe, const QString&) override
    {
        m_meldungen.append(text);
        return Antwort::Abbrechen;
    }
    // A request for input counts as a message too: it is recorded and answered with no value.
    std::optional<QString> eingabe(const QString& text, const QString&, const QString&) override
    {
        m_meldungen.append(text);
        return std::nullopt;
    }
    // The services from here on refuse without recording anything, so a call to one of them
    // doesn't make pruefen() throw.
    QString dateiOeffnen(const QString&, const QString&, const QString&) override { return {}; }
    QString dateiSpeichern(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QColor> farbe(const QColor&) override { return std::nullopt; }
    bool drucker(QPrinter&) override { return false; }
    bool oeffnen(const QUrl&) override { return false; }
    void hilfeZeigen(Hilfe, const QString&) override {}
    QDateTime jetzt() const override { return m_jetzt; }

    // Throws all messages so far as one error, one per line. The list isn't cleared, so a later
    // call would report the same messages again.
    void pruefen() const
    {
        if (!m_meldungen.isEmpty())
            throw DatenbankFehler(m_meldungen.join(u'\n'));
    }

private:
    QDateTime m_jetzt;
    QStringList m_meldungen;
};

// The first day on or after ab that falls on the weekday, 1 for Monday to 7 for Sunday; ab itself
// is returned if it already matches. The date must be valid and the number within 1 to 7,
// otherwise the loop finds no end.
QDate Wochentag(const QDate& ab, int wochentag)
{
    QDate tag = ab;
    while (tag.dayOfWeek() != wochentag)
        tag = tag.addDays(1);
    return tag;
}

// ---- professions, companies, classes ----------------------------------------------------

const QStringList BerufNamen = {u"Elektroniker/in für Betriebstechnik"_s, u"Kfz-Mechatroniker/in"_s,
                                u"Industriekaufmann/-frau"_s, u"Fachinformatiker/in Anwendungsentwicklung"_s,
                                u"Fachinformatiker/in Systemintegration"_s};

struct BetriebVorgabe
{
    QString name;
    QString strasse;
    QString plz;
    QString ort;
    QString ausbilder;
    // The ID in t_Beruf, which is the position in BerufNamen plus one: 4 stands for the fourth
    // entry.
    int beruf;
};

// A company's ID is its position plus one, and its telephone numbers are computed from the
// position as well, so new entries belong at the end. Each profession used in Klassen needs at
// least one company here, because BetriebFuer draws from the matching ones.
const QList<BetriebVorgabe> Betriebe = {
    {u"Elektro Brandt GmbH"_s, u"Kanalstraße 12"_s, u"44147"_s, u"Dortmund"_s, u"Herr Brandt"_s, 1},
    {u"Stadtwerke Hagenau"_s, u"Werkstraße 1"_s, u"58089"_s, u"Hagen"_s, u"Frau Lindqvist"_s, 1},
    {u"Hüttenwerk Nord AG"_s, u"Hochofenweg 5"_s, u"44339"_s, u"Dortmund"_s, u"Herr Ostermann"_s, 1},
    {u"Gebäudetechnik Salewski"_s, u"Lindenallee 40"_s, u"59423"_s, u"Unna"_s, u"Frau Salewski"_s, 1},
    {u"Autohaus Kemper"_s, u"Bundesstraße 233"_s, u"58239"_s, u"Schwerte"_s, u"Herr Kemper"_s, 2},
    {u"Kfz-Technik Yildiz"_s, u"Am Gewerbepark 7"_s, u"44805"_s, u"Bochum"_s, u"Herr Yildiz"_s, 2},
    {u"Nutzfahrzeuge Rhein-Ruhr"_s, u"Logistikring 3"_s, u"45307"_s, u"Essen"_s, u"Frau Pohl"_s, 2},
    {u"Reifen und Service Mertens"_s, u"Ringstraße 88"_s, u"58452"_s, u"Witten"_s, u"Herr Mertens"_s, 2},
    {u"Westfalia Maschinenbau GmbH"_s, u"Industriestraße 21"_s, u"44149"_s, u"Dortmund"_s,
     u"Frau Dr. Evers"_s, 3},
    {u"Spedition Krull & Söhne"_s, u"Hafenweg 9"_s, u"44147"_s, u"Dortmund"_s, u"Herr Krull"_s, 3},
    {u"Versicherungsbüro Adler"_s, u"Markt 2"_s, u"59425"_s, u"Unna"_s, u"Frau Adler"_s, 3},
    {u"Papierfabrik Lennetal"_s, u"Lennestraße 60"_s, u"58093"_s, u"Hagen"_s, u"Herr Brockhaus"_s, 3},
    {u"Softwarehaus Phönix"_s, u"Technologiepark 14"_s, u"44227"_s, u"Dortmund"_s, u"Frau Jankowski"_s, 4},
    {u"Klinikum Westfalen IT"_s, u"Am Klinikum 1"_s, u"44137"_s, u"Dortmund"_s, u"Herr Sommer"_s, 5},
    {u"Netzwerkservice Rupprecht"_s, u"Bahnhofstraße 17"_s, u"44623"_s, u"Herne"_s, u"Herr Rupprecht"_s, 5},
    {u"Logistik Digital GmbH"_s, u"Speicherstraße 3"_s, u"44147"_s, u"Dortmund"_s, u"Frau Nguyen"_s, 4},
};

struct KlassenVorgabe
{
    int id;
    QString name;
    QString periode; // lessons per day, weeks starting Monday; "-" for an individual plan
    // Each student gets one of these, so a class with two entries is a mix of both professions.
    QList<int> berufe;
    // Moves the entry date, the end of training and the year of birth of the students.
    int jahrgang; // 1 for the first year of training
    int schueler;
};

// The order and the class sizes fix the student IDs, which run on through the classes: 1 to 20, 21
// to 40, 41 to 61 and 62 to 80. FehlzeitenAnlegen counts through the same ranges again, and
// SchuelerAnlegen names 21 to 23 directly, so a change of the first size or of the order has to be
// carried over there.
const QList<KlassenVorgabe> Klassen = {
    {BeispielKlasse::Elektro, u"EBT 26A"_s, u"8;0;6;0;0;0;0;"_s, {1}, 1, 20},
    {BeispielKlasse::Kfz, u"KFZ 25B"_s, u"0;8;0;6;0;0;0;0;8;0;0;0;0;0;"_s, {2}, 2, 20},
    {BeispielKlasse::Kaufleute, u"IK 26C"_s, u"6;0;0;7;0;0;0;"_s, {3}, 1, 21},
    {BeispielKlasse::Informatik, u"FI 25 Block"_s, u"-"_s, {4, 5}, 2, 19},
};

// Professions go in before the companies that refer to them by BerufsID.
void BerufeUndBetriebeAnlegen(Datenbank& db)
{
    for (int i = 0; i < BerufNamen.size(); ++i)
        db.execute(u"INSERT INTO t_Beruf (ID, Name) VALUES (?, ?)"_s, {i + 1, BerufNamen.at(i)});
    for (int i = 0; i < Betriebe.size(); ++i) {
        const BetriebVorgabe& b = Betriebe.at(i);
        // The dialling code follows the postcode: 58089 gives 02331, while 44147 and 59423 both
        // give 0231.
        const QString vorwahl = b.plz.startsWith(u"58"_s) ? u"02331"_s : u"0231"_s;
        // The first word of the name becomes the host name of the mail and web address. It is put
        // in lower case first, so that only small umlauts have to be replaced: "Hüttenwerk Nord
        // AG" gives "huettenwerk", "Kfz-Technik Yildiz" gives "kfztechnik".
        QString kurz = b.name.section(u' ', 0, 0).toLower();
        kurz.replace(u"ü"_s, u"ue"_s).replace(u"ö"_s, u"oe"_s).replace(u"ä"_s, u"ae"_s).remove(u'-');
        // Telephone and fax both advance by 37 per company from starting points 88 apart. As 88 is
        // no multiple of 37, no fax number equals the telephone number of another company. The
        // remark goes to IDs 1, 6, 11 and 16; the others get a null.
        db.execute(u"INSERT INTO t_Betrieb (ID, Name, Strasse, PLZ, Ort, Telefon, Handy, eMail, Ausbilder, "
                   u"Fax, Internet, Bemerkung, BerufsID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                   {i + 1, b.name, b.strasse, b.plz, b.ort,
                    QString(vorwahl + u' ' + QString::number(4711 + 37 * i)),
                    QString(u"0171 55"_s + QString::number(20300 + 11 * i)),
                    QString(u"ausbildung@"_s + kurz + u".example"_s), b.ausbilder,
                    QString(vorwahl + u' ' + QString::number(4799 + 37 * i)),
                    QString(u"www."_s + kurz + u".example"_s),
                    i % 5 == 0 ? QVariant(u"Ausbildersprechtag zugesagt"_s) : QVariant(), b.beruf});
    }
}

// Block weeks of the individual plan, counted in weeks from the first school day.
const QList<int> BlockWochen = {3, 4, 11, 12, 15, 21, 22, 27, 28, 35, 36, 42, 43};

// Cuts the seven days of one week out of a period and starts over when the period is used up. With
// 14 entries, week 3 begins at 21 % 14 = 7, the second week. The period needs at least one entry
// for the division, and whole weeks for a full result.
QString PeriodeWoche(const QString& periode, int woche)
{
    // The period ends with a semicolon; without SkipEmptyParts this would add an empty fifteenth
    // entry to a two-week period and shift the later weeks.
    const QStringList tage = periode.split(u';', Qt::SkipEmptyParts);
    const int beginn = (woche * 7) % int(tage.size());
    return tage.mid(beginn, 7).join(u';');
}

// Writes one row per class. The columns MO to SA hold the first week of the period, while Periode
// keeps the whole text.
void KlassenAnlegen(Datenbank& db, const BeispielSchuljahr& jahr)
{
    for (const KlassenVorgabe& k : Klassen) {
        const bool einzelplan = k.periode == u"-";
        // An individual plan has no repeating week, so its six day columns are filled with zeros.
        // A period yields seven values, of which the Sunday isn't stored.
        const QStringList woche =
            einzelplan ? QString(u"0;0;0;0;0;0"_s).split(u';') : PeriodeWoche(k.periode, 0).split(u';');
        db.execute(
            u"INSERT INTO t_Klasse (ID, Name, MO, DI, MI, DO, FR, SA, ErsterSchultag, LetzterSchultag, "
            u"Periode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
            {k.id, k.name, woche.at(0).toInt(), woche.at(1).toInt(), woche.at(2).toInt(), woche.at(3).toInt(),
             woche.at(4).toInt(), woche.at(5).toInt(), jahr.erster.startOfDay(), jahr.letzter.startOfDay(),
             k.periode});
        if (!einzelplan)
            continue;
        // Each block week gives four days of 8 lessons and a Friday of 6, which is 38 lessons; the
        // 13 weeks together make 65 plan days. Adding multiples of seven to jahr.erster lands on
        // Mondays only because BeispielSchuljahrVon returns a Monday.
        QList<PlanTag> plan;
        for (int nummer : BlockWochen) {
            const QDate montag = jahr.erster.addDays(7 * nummer);
            for (int tag = 0; tag < 5; ++tag)
                plan.append({montag.addDays(tag), tag == 4 ? 6 : 8});
        }
        UniversalPlanSchreiben(db, k.id, plan);
    }
}

// ---- free days and class events --------------------------------------------------------

struct Ereignis
{
    QString name;
    int klasse; // 0 for the whole school
    QDate von;
    QDate bis;
    QString text;
    int anfStunden = 0; // lessons that fall away at the start or the end of the day
    int endStunden = 0;

    // An event without partial lessons takes up its days completely; a count at either end turns
    // it into a shortened school day.
    bool ganzerTag() const { return anfStunden == 0 && endStunden == 0; }
};

// Only the holidays have fixed dates. The other events are tied to weekdays on which their class
// has lessons, so that they show in the plan in any year: Wednesday for Elektro, Monday to
// Thursday for Kaufleute, Tuesday for Kfz. The event of Informatik is the Thursday of week 12,
// which is one of the BlockWochen. Changing a class's period can leave its event on a day without
// lessons.
QList<Ereignis> EreignisseDesJahres(const BeispielSchuljahr& s)
{
    using namespace BeispielKlasse;
    const int y = s.jahr;
    return {
        {u"Herbstferien"_s, 0, QDate(y, 10, 17), QDate(y, 10, 31), {}},
        {u"Weihnachtsferien"_s, 0, QDate(y, 12, 23), QDate(y + 1, 1, 6), {}},
        {u"Osterferien"_s, 0, QDate(y + 1, 3, 29), QDate(y + 1, 4, 10), {}},
        {u"Pädagogischer Tag"_s, 0, Wochentag(QDate(y, 11, 16), 3), Wochentag(QDate(y, 11, 16), 3),
         u"Fortbildung des Kollegiums, kein Unterricht"_s},
        {u"Betriebsbesichtigung"_s, Elektro, Wochentag(QDate(y, 11, 2), 3), Wochentag(QDate(y, 11, 2), 3),
         u"Umspannwerk der Stadtwerke"_s},
        {u"Klassenfahrt Berlin"_s, Kaufleute, Wochentag(QDate(y, 9, 21), 1),
         Wochentag(QDate(y, 9, 21), 1).addDays(3), u"Bundestag und Industriemuseum"_s},
        {u"Zeugniskonferenz"_s,
         0,
         Wochentag(QDate(y + 1, 1, 18), 4),
         Wochentag(QDate(y + 1, 1, 18), 4),
         {},
         0,
         2},
        {u"Prüfungsvorbereitung"_s, Kfz, Wochentag(QDate(y, 12, 1), 2), Wochentag(QDate(y, 12, 1), 2),
         u"Teil 1 der Gesellenprüfung"_s, 0, 3},
        {u"Projektpräsentation"_s, Informatik, s.erster.addDays(7 * 12 + 3), s.erster.addDays(7 * 12 + 3),
         u"Präsentation im Betrieb, Beginn 3. Stunde"_s, 2, 0},
    };
}

// AnfStd and EndStd are set to 1 for every event; only the two counts differ, and for whole-day
// events both are 0. An empty text is stored as null.
void EreignisseAnlegen(Datenbank& db, const QList<Ereignis>& ereignisse)
{
    for (int i = 0; i < ereignisse.size(); ++i) {
        const Ereignis& e = ereignisse.at(i);
        db.execute(u"INSERT INTO t_Event (ID, Name, KlassenID, DatumVon, DatumBis, Text, AnfStd, AnfAnzahl, "
                   u"EndStd, EndAnzahl) VALUES (?, ?, ?, ?, ?, ?, 1, ?, 1, ?)"_s,
                   {i + 1, e.name, e.klasse, e.von.startOfDay(), e.bis.startOfDay(),
                    e.text.isEmpty() ? QVariant() : QVariant(e.text), e.anfStunden, e.endStunden});
    }
}

// True if a whole-day event of the school or of this class covers the day, first and last day
// included. Shortened days don't count, so an absence can still fall on the day of the
// Zeugniskonferenz.
bool Unterrichtsfrei(const QList<Ereignis>& ereignisse, int klasse, const QDate& tag)
{
    return std::any_of(ereignisse.begin(), ereignisse.end(), [&](const Ereignis& e) {
        return e.ganzerTag() && (e.klasse == 0 || e.klasse == klasse) && tag >= e.von && tag <= e.bis;
    });
}

// ---- students and their photos ----------------------------------------------------------

const QStringList Nachnamen = {
    u"Albers"_s,   u"Baran"_s,  u"Becker"_s,    u"Bergmann"_s, u"Brinkmann"_s, u"Demir"_s,    u"Dietrich"_s,
    u"Engel"_s,    u"Franke"_s, u"Friedrich"_s, u"Gerlach"_s,  u"Götze"_s,     u"Haas"_s,     u"Hartmann"_s,
    u"Heinrich"_s, u"Hesse"_s,  u"Jansen"_s,    u"Kaiser"_s,   u"Kaya"_s,      u"Keller"_s,   u"Kirchner"_s,
    u"Koch"_s,     u"König"_s,  u"Kowalczyk"_s, u"Krämer"_s,   u"Kuhn"_s,      u"Lorenz"_s,   u"Ludwig"_s,
    u"Marx"_s,     u"Meier"_s,  u"Möller"_s,    u"Nowak"_s,    u"Otto"_s,      u"Peters"_s,   u"Petrovic"_s,
    u"Pohl"_s,     u"Reuter"_s, u"Roth"_s,      u"Sahin"_s,    u"Sauer"_s,     u"Schubert"_s, u"Schulte"_s,
    u"Seidel"_s,   u"Simon"_s,  u"Stein"_s,     u"Thiel"_s,    u"Vogel"_s,     u"Voss"_s,     u"Walter"_s,
    u"Winkler"_s,  u"Wolff"_s,  u"Ziegler"_s,   u"Zimmer"_s,   u"Arslan"_s,    u"Brandt"_s,   u"Ebert"_s};
const QStringList Maedchen = {u"Amelie"_s, u"Aylin"_s,   u"Clara"_s, u"Elif"_s,  u"Emma"_s,   u"Hanna"_s,
                              u"Jana"_s,   u"Johanna"_s, u"Lara"_s,  u"Lea"_s,   u"Lina"_s,   u"Maja"_s,
                              u"Marie"_s,  u"Mia"_s,     u"Nele"_s,  u"Paula"_s, u"Sophie"_s, u"Zoe"_s};
const QStringList Jungen = {u"Ben"_s,   u"David"_s, u"Elias"_s,  u"Emil"_s,   u"Finn"_s,   u"Hamza"_s,
                            u"Jakob"_s, u"Jonas"_s, u"Julian"_s, u"Kevin"_s,  u"Leon"_s,   u"Luca"_s,
                            u"Lukas"_s, u"Mats"_s,  u"Mehmet"_s, u"Moritz"_s, u"Niklas"_s, u"Noah"_s,
                            u"Ole"_s,   u"Paul"_s,  u"Tim"_s,    u"Tom"_s};
const QStringList Orte = {u"Dortmund"_s, u"Bochum"_s, u"Hagen"_s,    u"Unna"_s,
                          u"Witten"_s,   u"Herne"_s,  u"Schwerte"_s, u"Lünen"_s};
const QStringList Strassen = {u"Hauptstraße"_s, u"Schulstraße"_s, u"Gartenweg"_s,  u"Bahnhofstraße"_s,
                              u"Lindenallee"_s, u"Am Markt"_s,    u"Ringstraße"_s, u"Kirchplatz"_s};
// Two entries appear twice to give them more weight in the draw.
const QStringList Religionen = {u"ev."_s, u"rk."_s, u"islam."_s, u"ohne"_s, u"ev."_s, u"rk."_s};
const QStringList Bemerkungen = {u"Klassensprecherin"_s, u"Nachteilsausgleich bei Prüfungen"_s,
                                 u"verkürzte Ausbildung"_s, u"Fahrgemeinschaft mit Betrieb"_s};

// A portrait of shapes only: background, shoulders, face and hair in the colours of the seed.
QImage Portraet(Zufall& z, bool weiblich)
{
    static const QList<QColor> haut = {QColor(0xf1, 0xc2, 0x9f), QColor(0xe0, 0xac, 0x84),
                                       QColor(0xc6, 0x8c, 0x63), QColor(0x8d, 0x5a, 0x3b),
                                       QColor(0xf6, 0xd5, 0xbc)};
    static const QList<QColor> haare = {QColor(0x2b, 0x1e, 0x16), QColor(0x5a, 0x3a, 0x22),
                                        QColor(0x9a, 0x6b, 0x3c), QColor(0xd8, 0xb0, 0x6a),
                                        QColor(0x1a, 0x1a, 0x1a), QColor(0xa0, 0x3c, 0x1e)};
    static const QList<QColor> hemden = {QColor(0x2f, 0x5d, 0x8a), QColor(0x7a, 0x2e, 0x3b),
                                         QColor(0x3d, 0x6b, 0x4f), QColor(0x55, 0x55, 0x60),
                                         QColor(0xc9, 0x8b, 0x2b), QColor(0x6a, 0x4c, 0x93)};
    // A new QImage has undefined pixels. The gradient fill over the whole rectangle below is what
    // gives each of them a value.
    QImage bild(150, 180, QImage::Format_RGB32);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient grund(0, 0, 0, 180);
    const int ton = 180 + z.bis(50);
    grund.setColorAt(0, QColor(ton, ton + 10 > 255 ? 255 : ton + 10, 235));
    grund.setColorAt(1, QColor(ton - 60, ton - 50, 190));
    p.fillRect(bild.rect(), grund);
    p.setPen(Qt::NoPen);

    const QColor haar = z.aus(haare);
    const QColor gesicht = z.aus(haut);
    // Long hair is painted before neck and face, which then cover its middle. The shapes go from
    // back to front, so the order of the drawing calls matters.
    if (weiblich) {
        p.setBrush(haar);
        p.drawRoundedRect(QRectF(37, 38, 76, 95 + z.bis(25)), 30, 30);
    }
    p.setBrush(z.aus(hemden));
    p.drawEllipse(QRectF(15, 140, 120, 90));
    // A slightly darker skin tone sets the neck off from the face, whose ellipse overlaps its
    // upper end.
    p.setBrush(gesicht.darker(108));
    p.drawRect(QRectF(63, 110, 24, 35));
    p.setBrush(gesicht);
    p.drawEllipse(QRectF(45, 45, 60, 74));
    p.setBrush(haar);
    // The front hair is a closed shape: one curve over the head from the left temple to the right,
    // and a flatter one back along the forehead. The random part moves the hairline.
    QPainterPath scheitel;
    scheitel.moveTo(44, 78);
    scheitel.cubicTo(40, 30, 110, 30, 106, 78);
    scheitel.cubicTo(100, 56, 60, 52 + z.bis(8), 44, 78);
    p.drawPath(scheitel);
    p.setBrush(QColor(0x30, 0x26, 0x20));
    // The eyes are centred at x = 65 and x = 85, equally far from the middle of the face at 75.
    p.drawEllipse(QRectF(62, 80, 6, 5));
    p.drawEllipse(QRectF(82, 80, 6, 5));
    p.setPen(QPen(gesicht.darker(140), 2));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. From 200
    // degrees over a span of 140 the arc passes the lowest point at 270, which makes a smile.
    p.drawArc(QRectF(66, 92, 18, 12), 200 * 16, 140 * 16);
    return bild;
}

struct Person
{
    int id;
    QString name;
    QString vorname;
    bool weiblich;
};

// Draws until there are enough different full names. Duplicates are refused because the mail
// address is made of first name and surname. The lists allow 56 * 40 = 2240 combinations; a larger
// anzahl would never be reached and the loop wouldn't end.
QList<Person> NamenZiehen(Zufall& z, int anzahl)
{
    QList<Person> leute;
    QSet<QString> vergeben;
    while (leute.size() < anzahl) {
        const bool weiblich = z.chance(45);
        // The number comes from the length of the list, not from the number of attempts, so a
        // refused name leaves no gap in the IDs.
        Person p{int(leute.size()) + 1, z.aus(Nachnamen), z.aus(weiblich ? Maedchen : Jungen), weiblich};
        if (vergeben.contains(p.name + p.vorname))
            continue;
        vergeben.insert(p.name + p.vorname);
        leute.append(p);
    }
    return leute;
}

// Draws one of the companies that train for the profession and returns its ID, not its index:
// profession 4 is found at positions 12 and 15 and gives 13 or 16.
int BetriebFuer(Zufall& z, int beruf)
{
    QList<int> passend;
    for (int i = 0; i < Betriebe.size(); ++i) {
        if (Betriebe.at(i).beruf == beruf)
            passend.append(i + 1);
    }
    return z.aus(passend);
}

// The birthday of a student; a few fall on the days around today, so the birthday list has entries.
QDate Geburtstag(Zufall& z, const QDate& heute, int jahrgang, int nummer)
{
    // The first of January of the birth year; a higher jahrgang makes the student older by a year
    // each.
    const QDate neujahr(heute.year() - 17 - jahrgang - z.bis(3), 1, 1);
    // Among IDs 1 to 80 this picks 5, 28, 51 and 74. Their remainders by 3 place the birthdays one
    // day after, on, one day before and one day after today. The day is counted from New Year, so
    // a leap year can move it by one.
    if (nummer % 23 == 5)
        return neujahr.addDays(heute.dayOfYear() - 1 + nummer % 3 - 1);
    return neujahr.addDays(z.bis(365));
}

void SchuelerSchreiben(Datenbank& db, Zufall& z, const Person& p, const KlassenVorgabe& k,
                       const BeispielSchuljahr& jahr, const QDate& heute, const QString& bild)
{
    // The profession is drawn before the company, which has to match it.
    const int beruf = z.aus(k.berufe);
    const QString mail = QString(p.vorname + u'.' + p.name).toLower();
    // Training ends at the end of July, but in January for first-year students of profession 3.
    // With jahr.jahr = 2026 this gives January 2029 for them, July 2029 for other first years and
    // July 2028 for second years. Both months have 31 days, so the date is valid either way.
    const QDate ende = QDate(jahr.jahr + 4 - k.jahrgang, k.jahrgang == 1 && beruf == 3 ? 1 : 7, 31);
    db.execute(u"INSERT INTO t_Schüler (ID, Name, Vorname, MW, KlassenID, BetriebsID, BerufsID, Picture, "
               u"Geburtsdatum, DatumVon, DatumBis, eMail, Handy, Telefon, Strasse, PLZ, Ort, Bemerkung, "
               u"Staat, Religion) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
               {p.id,
                p.name,
                p.vorname,
                p.weiblich ? u"W"_s : u"M"_s,
                k.id,
                BetriebFuer(z, beruf),
                beruf,
                bild,
                Geburtstag(z, heute, k.jahrgang, p.id).startOfDay(),
                jahr.erster.addYears(1 - k.jahrgang).startOfDay(),
                ende.startOfDay(),
                QString(mail + u"@mail.example"_s),
                QString(u"01"_s + QString::number(51 + z.bis(26)) + u' ' +
                        QString::number(1000000 + z.bis(8999999))),
                QString(u"0231 "_s + QString::number(100000 + z.bis(899999))),
                QString(z.aus(Strassen) + u' ' + QString::number(1 + z.bis(90))),
                QString::number(44000 + z.bis(15000)),
                z.aus(Orte),
                p.id % 17 == 3 ? QVariant(z.aus(Bemerkungen)) : QVariant(),
                u"deutsch"_s,
                z.aus(Religionen)});
    // The class is noted a second time as a membership, in addition to KlassenID. Further classes
    // of a student are added by the same call.
    Klassenmitgliedschaft::eintragen(db, k.id, p.id);
}

QString BildSpeichern(Zufall& z, const QString& bilderOrdner, const Person& p)
{
    // Most photos are PNG files, every fourth one a JPEG as a camera would give it.
    const QString name =
        u"S"_s + QString::number(p.id).rightJustified(3, u'0') + (p.id % 4 == 0 ? u".jpg"_s : u".png"_s);
    const QString pfad = QDir(bilderOrdner).filePath(name);
    // QImage picks the file format from the suffix, so the name alone decides between PNG and
    // JPEG.
    if (!Portraet(z, p.weiblich).save(pfad))
        throw DatenbankFehler(u"Das Bild '"_s + pfad + u"' konnte nicht geschrieben werden."_s);
    return name;
}

void SchuelerAnlegen(Datenbank& db, Zufall& z, const BeispielSchuljahr& jahr, const QDate& heute,
                     const QString& bilderOrdner)
{
    int anzahl = 0;
    for (const KlassenVorgabe& k : Klassen)
        anzahl += k.schueler;
    // The names of all classes are drawn in one go, so that no full name occurs twice in the whole
    // school and not just within a class.
    const QList<Person> leute = NamenZiehen(z, anzahl);
    int naechster = 0;
    for (const KlassenVorgabe& k : Klassen) {
        for (int i = 0; i < k.schueler; ++i, ++naechster) {
            const Person& p = leute.at(naechster);
            // The photo is written while the arguments are evaluated, before the row that names it
            // is inserted; a failed save leaves no student with a missing picture.
            SchuelerSchreiben(db, z, p, k, jahr, heute, BildSpeichern(z, bilderOrdner, p));
        }
    }
    // Three students of the car class also attend the block class's database course.
    for (int id = 21; id <= 23; ++id)
        Klassenmitgliedschaft::eintragen(db, BeispielKlasse::Informatik, id);
}

// ---- absences ------------------------------------------------------------------------------

// The reasons of a new stick: 1 Attest, 2 Betrieb, 3 entschuldigt, 4 unentschuldigt,
// 5 Verspätung, 6 Krankmeldung.
enum class Art
{
    // The kind decides which columns AbwesenheitSchreiben fills: a whole day sets Gefehlt, the two
    // kinds of lateness use the Anf columns and leaving early uses the End columns.
    GanzerTag,
    VerspaetungMinuten,
    VerspaetungStunden,
    FrueherGehen
};

struct Abwesenheit
{
    Art art;
    int grund;
    bool entschuldigt;
    // Minutes or lessons, depending on art; 0 for a whole day.
    double anzahl;
    QString text;
};

const QStringList Anlaesse = {u"Arzttermin"_s,         u"Bus ausgefallen"_s, u"Führerscheinprüfung"_s,
                              u"Einsatz im Betrieb"_s, u"Beerdigung"_s,      u"Behördengang"_s};

// One throw picks the kind: about half are whole days, 22 percent minutes late, 10 percent lessons
// late, and the rest leave early. Each branch chooses from reasons that suit its kind, and the
// excuse it sets is provisional until the check below.
Abwesenheit AbwesenheitZiehen(Zufall& z, bool jungerTag)
{
    Abwesenheit a{};
    const int wurf = z.bis(100);
    if (wurf < 50) {
        // Reasons 1, 3 and 6 are listed twice and so come up more often than 2 and 4.
        static const QList<int> gruende = {1, 2, 3, 4, 6, 6, 3, 1};
        a = {Art::GanzerTag, z.aus(gruende), true, 0, {}};
    } else if (wurf < 72) {
        // Delays are multiples of five minutes, starting at 5.
        a = {Art::VerspaetungMinuten, z.chance(75) ? 5 : 4, false, double(5 + 5 * z.bis(6)), {}};
    } else if (wurf < 82) {
        a = {Art::VerspaetungStunden, z.chance(50) ? 2 : 3, true, double(1 + z.bis(2)), {}};
    } else {
        a = {Art::FrueherGehen, z.chance(40) ? 6 : (z.chance(50) ? 3 : 2), true, double(1 + z.bis(4)), {}};
    }
    // Unexcused reasons stay unexcused; an excuse for the last days may still be missing.
    if (a.grund == 4 || a.grund == 5)
        a.entschuldigt = false;
    else if (jungerTag && z.chance(50))
        a.entschuldigt = false;
    if (z.chance(25))
        a.text = z.aus(Anlaesse);
    return a;
}

// A row of t_Gefehlt has one group of six columns for the start of the day and one for the end.
// One group gets the absence and the other neutral values. A whole day is stored in the start
// group with count 0, so that its reason and excuse have a place.
void AbwesenheitSchreiben(Datenbank& db, int id, int schueler, const QDate& tag, const Abwesenheit& a,
                          int tageBisEntschuldigt)
{
    const bool ende = a.art == Art::FrueherGehen;
    // Without an excuse the date column holds the day of the absence itself; the flag beside it
    // tells the two cases apart.
    const QDate entschuldigtAm = a.entschuldigt ? tag.addDays(tageBisEntschuldigt) : tag;
    const QVariant text = a.text.isEmpty() ? QVariant() : QVariant(a.text);
    // Both lists must keep the same order, since either can land in either group: count, unit,
    // excused, date, text, reason. The unit is 0 for minutes and 1 for lessons.
    const QVariantList leer = {0, 0, 0, tag.startOfDay(), QVariant(), 0};
    const QVariantList teil = {a.art == Art::GanzerTag ? 0.0 : a.anzahl,
                               a.art == Art::VerspaetungMinuten ? 0 : 1,
                               a.entschuldigt ? 1 : 0,
                               entschuldigtAm.startOfDay(),
                               text,
                               a.grund};
    QVariantList werte = {id, schueler, tag.startOfDay(), a.art == Art::GanzerTag ? 1 : 0};
    // Streaming a list into a list appends its elements, so 4 + 6 + 6 values meet the 16
    // placeholders. Three lessons missed at the end of the day give a neutral start group,
    // followed by 3 and 1 at the head of the end group.
    werte << (ende ? leer : teil) << (ende ? teil : leer);
    db.execute(u"INSERT INTO t_Gefehlt (ID, SchülerID, Datum, Gefehlt, AnfAnzahl, AnfStd, AnfEntschuldigt, "
               u"AnfDatumEntschuldigtAm, AnfText, AnfFehlGrundID, EndAnzahl, EndStd, EndEntschuldigt, "
               u"EndDatumEntschuldigtAm, EndText, EndFehlGrundID) "
               u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
               werte);
}

// The days with lessons of a class from its first school day to yesterday.
QList<QDate> Unterrichtstage(Programm& programm, const QList<Ereignis>& ereignisse, int klasse)
{
    const QDate heute = programm.uhr.heute();
    // The plan is read back from the database, so the class and its individual plan must have been
    // written before this is called.
    const KlassenTag plan(KlassenDatenLaden(programm.db, klasse, heute));
    QList<QDate> tage;
    // Today is left out. If the school year hasn't begun yet, the loop doesn't run and the list
    // stays empty.
    for (QDate tag = plan.daten().ErsterSchultag; tag < heute; tag = tag.addDays(1)) {
        // A day counts only if the plan has lessons, no whole-day event covers it and the holiday
        // table gives it no positive value.
        if (plan.StundenAmTag(tag) > 0 && !Unterrichtsfrei(ereignisse, klasse, tag) &&
            FeiertagsWertung(programm, tag) <= 0)
            tage.append(tag);
    }
    return tage;
}

// Gives each student a random number of absences on different school days of the class. The
// student IDs aren't read from the database but counted along in the order of Klassen, just as
// SchuelerAnlegen assigned them.
void FehlzeitenAnlegen(Programm& programm, Zufall& z, const QList<Ereignis>& ereignisse)
{
    const QDate heute = programm.uhr.heute();
    int id = 0;
    int schueler = 1;
    for (const KlassenVorgabe& k : Klassen) {
        const QList<QDate> tage = Unterrichtstage(programm, ereignisse, k.id);
        for (int i = 0; i < k.schueler; ++i, ++schueler) {
            // The check sits inside the student loop on purpose: the counter still advances for a
            // class without school days, and the next class starts with the right ID.
            if (tage.isEmpty())
                continue;
            // Most students miss a little, a few a lot, some never.
            const int anzahl = z.chance(15) ? 0 : (z.chance(15) ? 6 + z.bis(6) : 1 + z.bis(4));
            QSet<QDate> belegt;
            // A day drawn twice uses up an attempt instead of being drawn again, so a student may
            // end up with fewer absences than planned. The second condition stops once every
            // school day is taken.
            for (int n = 0; n < anzahl && belegt.size() < tage.size(); ++n) {
                QDate tag = z.aus(tage);
                if (belegt.contains(tag))
                    continue;
                belegt.insert(tag);
                // Absences of the last ten days count as recent, for which AbwesenheitZiehen may
                // leave out the excuse. The last argument is the number of days until the excuse
                // was handed in.
                AbwesenheitSchreiben(programm.db, ++id, schueler, tag,
                                     AbwesenheitZiehen(z, tag.daysTo(heute) <= 10), 1 + z.bis(9));
            }
        }
    }
}

void BeispielBestandAnlegen(Programm& programm)
{
    Datenbank& db = programm.db;
    // The seed is a constant, so the draws depend neither on the time of the run nor on the
    // machine.
    Zufall z(20261213);
    const BeispielSchuljahr jahr = BeispielSchuljahrVon(programm.uhr.heute());
    const QList<Ereignis> ereignisse = EreignisseDesJahres(jahr);
    // One transaction spans all rows, committed only after the last step, so an exception on the
    // way skips the commit. The photos are ordinary files and not part of it.
    Datenbank::Transaktion t(db);
    // The order matters: students refer to companies and classes, and the absences need the stored
    // class plans as well as the student numbering.
    BerufeUndBetriebeAnlegen(db);
    KlassenAnlegen(db, jahr);
    EreignisseAnlegen(db, ereignisse);
    SchuelerAnlegen(db, z, jahr, programm.uhr.heute(), programm.pfad(u"Bilder"_s));
    FehlzeitenAnlegen(programm, z, ereignisse);
    t.commit();
}

// ---- letter templates and the import files ------------------------------------------------

void DateiSchreiben(const QString& pfad, const QByteArray& inhalt)
{
    // The false result becomes an exception, which reaches StickEinrichten and ends the whole
    // build.
    if (!DateiGanzSchreiben(pfad, inhalt))
        throw DatenbankFehler(u"Die Datei '"_s + pfad + u"' konnte nicht geschrieben werden."_s);
}

// A placeholder as the letters find it: start marker, name, blanks to the length of the value.
QString Feld(const QString& name, int laenge)
{
    // The three marker characters count towards the length: "Name" with 30 is padded to 27 and
    // gives exactly 30 characters. The name is never cut, so "DatumHeute" with 12 keeps its 10
    // letters and comes out 13 long.
    return u"##"_s + name.leftJustified(std::max<int>(laenge - 3, int(name.size())), u' ') + u'#';
}

// One entry is one paragraph, and an empty string is a blank line. The text carries no formatting,
// so RtfText and OdtText can both build their file from it.
QStringList ElternbriefZeilen()
{
    return {Feld(u"Name"_s, 30),
            Feld(u"Strasse"_s, 30),
            Feld(u"PLZ"_s, 8) + u' ' + Feld(u"Ort"_s, 24),
            QString(),
            u"Dortmund, "_s + Feld(u"DatumHeute"_s, 12),
            QString(),
            u"Fehlzeiten im laufenden Schulhalbjahr"_s,
            QString(),
            u"Sehr geehrte Erziehungsberechtigte,"_s,
            QString(),
            u"in der Klasse "_s + Feld(u"Klasse"_s, 14) + u" hat "_s + Feld(u"Vorname"_s, 16) +
                u" in den letzten Wochen mehrfach im Unterricht gefehlt."_s,
            u"Bitte reichen Sie die fehlenden Entschuldigungen innerhalb einer Woche nach."_s,
            QString(),
            u"Mit freundlichen Grüßen"_s,
            QString(),
            u"Katrin Berger, Klassenleitung"_s};
}

// Addressed to the company, hence the fields Ausbilder and Beruf, which the letter to parents
// doesn't have.
QStringList BetriebsbriefZeilen()
{
    return {Feld(u"Name"_s, 34),
            u"z. Hd. "_s + Feld(u"Ausbilder"_s, 26),
            Feld(u"Strasse"_s, 30),
            Feld(u"PLZ"_s, 8) + u' ' + Feld(u"Ort"_s, 24),
            QString(),
            u"Dortmund, "_s + Feld(u"DatumHeute"_s, 12),
            QString(),
            u"Einladung zum Ausbildersprechtag"_s,
            QString(),
            u"Sehr geehrte Ausbilderinnen und Ausbilder,"_s,
            QString(),
            u"wir laden Sie herzlich zum Ausbildersprechtag am Berufskolleg ein. Wir sprechen über die"_s,
            u"Leistungen und die Fehlzeiten Ihrer Auszubildenden im Beruf "_s + Feld(u"Beruf"_s, 30) + u'.',
            QString(),
            u"Mit freundlichen Grüßen"_s,
            QString(),
            u"Katrin Berger, Klassenleitung"_s};
}

// Turns each line into a paragraph of a minimal RTF document. Backslashes and braces are copied as
// they are and would act as RTF commands, so the lines must not contain them.
QByteArray RtfText(const QStringList& zeilen)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs22\n";
    for (const QString& zeile : zeilen) {
        for (QChar c : zeile) {
            // RTF is written in ASCII; other characters appear as a hexadecimal byte of code page
            // 1252. For the German letters this byte equals the Unicode value: ü is U+00FC and
            // becomes \'fc. That holds from U+00A0 to U+00FF, so a euro sign or a typographic
            // quote can't be written this way.
            if (c.unicode() < 128)
                rtf += char(c.unicode());
            else
                rtf += "\\'" + QByteArray::number(c.unicode(), 16);
        }
        rtf += "\\par\n";
    }
    return rtf + "}\n";
}

// Packs the lines into the smallest OpenDocument text: the type entry, the content and a manifest
// that lists it.
QByteArray OdtText(const QStringList& zeilen)
{
    QString absaetze;
    // Escaping keeps characters such as & and < from breaking the XML.
    for (const QString& zeile : zeilen)
        absaetze += u"<text:p>"_s + zeile.toHtmlEscaped() + u"</text:p>"_s;
    const QString inhalt =
        u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        u"<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        u"xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\">"
        u"<office:body><office:text>"_s +
        absaetze + u"</office:text></office:body></office:document-content>"_s;
    const QByteArray manifest =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
        "manifest:version=\"1.2\"><manifest:file-entry manifest:full-path=\"/\" "
        "manifest:media-type=\"application/vnd.oasis.opendocument.text\"/><manifest:file-entry "
        "manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/></manifest:manifest>";
    // OpenDocument wants the mimetype entry first and uncompressed, so that the type can be read
    // at a fixed place near the start of the file. Order and the flag false therefore have to
    // stay.
    return ZipSchreiben({{u"mimetype"_s, "application/vnd.oasis.opendocument.text", false},
                         {u"content.xml"_s, inhalt.toUtf8(), true},
                         {u"META-INF/manifest.xml"_s, manifest, true}});
}

// Writes the same letter to parents as RTF and ODT, the invitation as plain text and the standard
// letter. Brief.Doc holds RTF in spite of its suffix.
void VorlagenSchreiben(const Programm& programm)
{
    const QDir vorlagen(programm.pfad(u"Vorlagen"_s));
    const QStringList eltern = ElternbriefZeilen();
    DateiSchreiben(vorlagen.filePath(u"Elternbrief Fehlzeiten.rtf"_s), RtfText(eltern));
    DateiSchreiben(vorlagen.filePath(u"Elternbrief Fehlzeiten.odt"_s), OdtText(eltern));
    // Joining puts line breaks only between the lines, so the last one gets its own.
    DateiSchreiben(vorlagen.filePath(u"Einladung Ausbildersprechtag.txt"_s),
                   BetriebsbriefZeilen().join(u"\r\n"_s).toUtf8() + "\r\n");
    // The standard template of single letters to students and their companies.
    DateiSchreiben(
        programm.pfad(u"Brief.Doc"_s),
        RtfText({Feld(u"Name"_s, 30), Feld(u"Strasse"_s, 30), Feld(u"PLZ"_s, 8) + u' ' + Feld(u"Ort"_s, 24),
                 QString(), u"Dortmund, "_s + Feld(u"DatumHeute"_s, 12)}));
}

// The export of a school administration program, with the mapping of its column names.
void AustauschDateienSchreiben(const Programm& programm)
{
    const QDir ordner(programm.pfad(u"ImportExport"_s));
    // On the left stands the field of this program, on the right the column heading of the CSV
    // file, which must match the first line of zeilen exactly. Staat has no such column and gets a
    // fixed value in quotes. The line starting with a semicolon is a comment.
    const QString zuordnung =
        u"; Spalten der Schulverwaltung für Schüler-Importe\r\n"
        u"Name = Nachname\r\nVorname = Rufname\r\nMW = Geschlecht\r\n"
        u"Klasse = Klasse\r\nBetrieb = Ausbildungsbetrieb\r\nBeruf = Ausbildungsberuf\r\n"
        u"Geburtsdatum = Geburtstag\r\nStrasse = Straße\r\nPLZ = PLZ\r\nOrt = Wohnort\r\n"
        u"eMail = E-Mail\r\nHandy = Mobil\r\nDatumVon = Eintritt\r\nDatumBis = Austritt\r\n"
        u"Staat = 'deutsch'\r\n"_s;
    DateiSchreiben(ordner.filePath(u"Schulverwaltung.INI"_s), zuordnung.toUtf8());
    // Each row has the 14 fields of the heading, in its order. Classes, companies and professions
    // are spelled as in the tables above, so that they can be found by name. One row is in quotes
    // because its street contains a semicolon, which would otherwise split the field. The dates
    // are fixed text and don't move with the school year.
    const QStringList zeilen = {
        u"Nachname;Rufname;Geschlecht;Klasse;Ausbildungsbetrieb;Ausbildungsberuf;Geburtstag;Straße;PLZ;"
        u"Wohnort;E-Mail;Mobil;Eintritt;Austritt"_s,
        u"Hoffmann;Greta;W;IK 26C;Spedition Krull & Söhne;Industriekaufmann/-frau;14.03.2008;"
        u"Gartenweg 3;44137;Dortmund;greta.hoffmann@mail.example;0152 4418810;01.12.2026;31.01.2029"_s,
        u"Nguyen;Minh;M;IK 26C;Westfalia Maschinenbau GmbH;Industriekaufmann/-frau;02.11.2007;"
        u"Am Markt 11;44135;Dortmund;minh.nguyen@mail.example;0157 3390121;01.12.2026;31.01.2029"_s,
        u"Schäfer;Lotta;W;EBT 26A;Stadtwerke Hagenau;Elektroniker/in für Betriebstechnik;27.06.2008;"
        u"Ringstraße 40;58095;Hagen;lotta.schaefer@mail.example;0160 7781234;07.12.2026;31.07.2030"_s,
        u"\"Özkan\";\"Deniz\";\"M\";\"KFZ 25B\";\"Autohaus Kemper\";\"Kfz-Mechatroniker/in\";19.09.2006;"
        u"\"Lindenallee 2; Hinterhaus\";58239;Schwerte;deniz.oezkan@mail.example;0176 2223344;01.12.2026;"
        u"31.01.2029"_s,
        u"Brückner;Jonas;M;FI 25 Block;Softwarehaus Phönix;Fachinformatiker/in Anwendungsentwicklung;"
        u"05.05.2006;Kirchplatz 1;44623;Herne;jonas.brueckner@mail.example;0151 9988776;01.12.2026;"
        u"31.07.2028"_s,
    };
    DateiSchreiben(ordner.filePath(u"Schulverwaltung.csv"_s), (zeilen.join(u"\r\n"_s) + u"\r\n"_s).toUtf8());
}

// ---- the set-up ---------------------------------------------------------------------------

// The demo school's owner, set up with BeispielPasswort.
QString ErsteEinrichtung(Programm& programm, Schlossaufwand aufwand)
{
    const Besitzer besitzer{u"W"_s,           u"Berger"_s, u"Katrin"_s,  u"Berufskolleg am Lindenhof"_s,
                            u"Lindenhof 4"_s, u"44135"_s,  u"Dortmund"_s};
    return ErstEinrichten(programm, BeispielPasswort, besitzer, aufwand);
}

// Common path of both builders: fuellen runs on an open database with a current schema and
// holidays, but before the owner is set up. On failure the database is closed and the error passed
// on; files already written stay in the folder.
QString StickEinrichten(const QString& ordner, const QDate& heute, bool ersetzen, Schlossaufwand aufwand,
                        const std::function<void(Programm&)>& fuellen)
{
    StickOrdnerAnlegen(ordner, ersetzen);
    // One object fills all three service roles. It is declared before programm and so outlives it.
    OhneBenutzer dienste(heute);
    Programm programm(ordner, ProgrammDateiName, dienste, dienste, dienste);
    programm.setzeAusstieg([](int) {});
    // Stands before the try block, so the handler at the end only deals with a database that was
    // opened.
    programm.db.DatenbankOeffnen(ordner);
    try {
        // Zero means that the schema is up to date; another number names the step that failed.
        const int schritt = SchemaAnpassen(programm.db);
        if (schritt != 0)
            throw DatenbankFehler(u"Die Anpassung "_s + QString::number(schritt) + u" ist gescheitert."_s);
        // The holidays must be there before fuellen, because Unterrichtstage asks for them when it
        // picks days for absences. The check right after it stops on a message before the filling
        // starts.
        FeiertageErstbelegen(programm);
        dienste.pruefen();
        fuellen(programm);
        QString wiederherstellung;
        try {
            wiederherstellung = ErsteEinrichtung(programm, aufwand);
        } catch (const DatenbankFehler&) {
            dienste.pruefen(); // the set-up's own message says more
            throw;
        }
        // A message counts as a failure even if the set-up itself succeeded.
        dienste.pruefen();
        programm.db.DatenbankSchliessen();
        return wiederherstellung;
    } catch (...) {
        // Catches every kind of exception, so the database is closed before the error leaves,
        // whatever fuellen throws.
        programm.db.DatenbankSchliessen();
        throw;
    }
}

} // namespace

// Sets up the owner and password on a new stick and returns the recovery key. The state is checked
// first, so a stick that already has an owner is refused and not set up again. The key is read
// from the same Anmeldung object that did the set-up, before that object goes out of scope.
QString ErstEinrichten(Programm& programm, const QString& passwort, const Besitzer& besitzer,
                       Schlossaufwand aufwand)
{
    Anmeldung anmeldung(programm, aufwand);
    if (anmeldung.AnmeldeZustand() != Anmeldestatus::NeuerStick)
        throw DatenbankFehler(u"Der Stick ist nicht neu."_s);
    if (!anmeldung.Einrichten(passwort, besitzer))
        throw DatenbankFehler(u"Die erste Einrichtung ist fehlgeschlagen."_s);
    return anmeldung.neuerWiederherstellungsSchluessel();
}

// A school year belongs to the calendar year in which it starts, with August as the turning point:
// July 2026 still gives 2025, August 2026 gives 2026. The first day is the first Monday from 24
// August on, the last one 9 July of the following year. In August, today can therefore lie before
// the first day.
BeispielSchuljahr BeispielSchuljahrVon(const QDate& heute)
{
    const int jahr = heute.month() >= 8 ? heute.year() : heute.year() - 1;
    return {jahr, Wochentag(QDate(jahr, 8, 24), Qt::Monday), QDate(jahr + 1, 7, 9)};
}

// The files follow after the database content has been committed. The function needs no date of
// its own, since the steps ask the clock of programm, which stands at heute.
QString BeispielStickAnlegen(const QString& ordner, const QDate& heute, bool ersetzen, Schlossaufwand aufwand)
{
    return StickEinrichten(ordner, heute, ersetzen, aufwand, [](Programm& programm) {
        BeispielBestandAnlegen(programm);
        VorlagenSchreiben(programm);
        AustauschDateienSchreiben(programm);
    });
}

QString GrossenStickAnlegen(const QString& ordner, const QDate& heute, bool ersetzen,
                            const BestandsUmfang& umfang, Schlossaufwand aufwand)
{
    // Capturing by reference is fine here because StickEinrichten calls the function before it
    // returns. This variant fills only the database and adds no letter templates or import files.
    return StickEinrichten(ordner, heute, ersetzen, aufwand,
                           [&](Programm& programm) { GrossenBestandAnlegen(programm.db, heute, umfang); });
}
