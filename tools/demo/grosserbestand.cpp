/*
 * Fills a database with generated school data, drawing names, plans, dates and links from one
 * seeded generator. GrossenBestandAnlegen runs the steps in a fixed order inside one transaction:
 * classes, professions and companies, students, absences, events. The tables filled here get IDs
 * from 1 without gaps, so a later step links to a row by drawing a number instead of asking the
 * database. School years are counted back from the given day, and an index computed from the ID
 * ties classes, students and absences to the same year. Because the steps share the generator, an
 * added or dropped draw changes what follows it.
 */
#include "grosserbestand.h"

#include "basis/zufall.h"
#include "domain/klassenmitgliedschaft.h"
#include "store/datenbank.h"
#include "store/tabellen.h"

#include <QSet>
#include <QStringList>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A change to these lists also changes the stock that a seed gives, since their entries are picked
// by draws.
const QStringList Nachnamen = {
    u"Müller"_s, u"Schmidt"_s, u"Schneider"_s, u"Fischer"_s, u"Weber"_s,    u"Meyer"_s,      u"Wagner"_s,
    u"Becker"_s, u"Schulz"_s,  u"Hoffmann"_s,  u"Schäfer"_s, u"Koch"_s,     u"Bauer"_s,      u"Richter"_s,
    u"Klein"_s,  u"Wolf"_s,    u"Schröder"_s,  u"Neumann"_s, u"Schwarz"_s,  u"Zimmermann"_s, u"Braun"_s,
    u"Krüger"_s, u"Hofmann"_s, u"Hartmann"_s,  u"Lange"_s,   u"Schmitt"_s,  u"Werner"_s,     u"Krause"_s,
    u"Meier"_s,  u"Lehmann"_s, u"Özdemir"_s,   u"Yilmaz"_s,  u"Kowalski"_s, u"Nowak"_s,      u"Öztürk"_s};
const QStringList Maedchen = {u"Anna"_s,  u"Lena"_s, u"Lea"_s,   u"Sarah"_s, u"Hannah"_s, u"Laura"_s,
                              u"Julia"_s, u"Lisa"_s, u"Marie"_s, u"Emily"_s, u"Zeynep"_s, u"Jana"_s};
const QStringList Jungen = {u"Lukas"_s,  u"Jonas"_s, u"Leon"_s,  u"Finn"_s, u"Paul"_s, u"Tim"_s,
                            u"Niklas"_s, u"Ben"_s,   u"Elias"_s, u"Emre"_s, u"Jan"_s,  u"Felix"_s};
const QStringList Orte = {u"Dortmund"_s, u"Bochum"_s, u"Essen"_s, u"Hagen"_s,
                          u"Unna"_s,     u"Witten"_s, u"Herne"_s, u"Schwerte"_s};
const QStringList Strassen = {u"Hauptstraße"_s, u"Schulstraße"_s, u"Gartenweg"_s, u"Bahnhofstraße"_s,
                              u"Lindenallee"_s, u"Am Markt"_s,    u"Ringstraße"_s};
const QStringList Branchen = {u"Elektro"_s,  u"Sanitär"_s,    u"Metallbau"_s, u"Autohaus"_s,
                              u"Bäckerei"_s, u"Tischlerei"_s, u"Maler"_s,     u"Dachdecker"_s};
const QStringList Berufsstaemme = {u"Elektroniker/in"_s,
                                   u"Anlagenmechaniker/in"_s,
                                   u"Kfz-Mechatroniker/in"_s,
                                   u"Bäcker/in"_s,
                                   u"Tischler/in"_s,
                                   u"Maler/in"_s,
                                   u"Industriekaufmann/-frau"_s,
                                   u"Fachinformatiker/in"_s};
// Used for school-wide and class events alike.
const QStringList Feiertagsnamen = {u"Herbstferien"_s, u"Weihnachtsferien"_s,     u"Osterferien"_s,
                                    u"Sommerferien"_s, u"Pädagogischer Tag"_s,    u"Sportfest"_s,
                                    u"Klassenfahrt"_s, u"Betriebsbesichtigung"_s, u"Zeugniskonferenz"_s};

// A plan of one to four weeks; most classes have one, a few none (individual plan).
QString PlanText(Zufall& z, int wochen)
{
    // Seven numbers for a week, Monday first, with a semicolon after each one, so two weeks give
    // 14 numbers. A day without lessons is 0.
    QString periode;
    for (int w = 0; w < wochen; ++w) {
        for (int tag = 0; tag < 7; ++tag) {
            // The test for the weekday comes first, so Saturday and Sunday use up no draw.
            const bool schultag = tag < 5 && z.chance(45);
            periode += QString::number(schultag ? 6 + z.bis(3) : 0) + u';';
        }
    }
    return periode;
}

void KlassenAnlegen(Datenbank& db, Zufall& z, const QDate& heute, const BestandsUmfang& umfang)
{
    // Classes get their school year in blocks of IDs: 300 classes over 10 years make 30 a year, so
    // class 31 gets (31 - 1) / 30 = 1, the year before the current one. A remainder goes to the
    // oldest year by the cap below. KlasseImJahr must use the same division, or students land in
    // classes of another year.
    const int proJahr = std::max(1, umfang.Klassen / std::max(1, umfang.Schuljahre));
    for (int id = 1; id <= umfang.Klassen; ++id) {
        const BestandsSchuljahr jahr =
            BestandsSchuljahrNr(heute, std::min((id - 1) / proJahr, umfang.Schuljahre - 1));
        // 0 weeks stands for a class without a weekly plan.
        const int wochen = z.chance(5) ? 0 : (z.chance(85) ? 1 : 2 + z.bis(3));
        // Even a class with 0 weeks gets one week of text, because MO to SA are filled from the
        // first six fields; its Periode then holds "-" instead of the text.
        const QString periode = PlanText(z, std::max(wochen, 1));
        const QStringList tage = periode.split(u';');
        // Grade and letter can repeat within a year, so the ID at the end keeps the names apart,
        // as in "11b 25/26 #7".
        const QString name = QString::number(10 + z.bis(4)) + QChar(u'a' + z.bis(6)) + u' ' +
                             QString::number(jahr.von.year() % 100) + u'/' +
                             QString::number(jahr.bis.year() % 100) + u" #"_s + QString::number(id);
        db.execute(
            u"INSERT INTO t_Klasse (ID, Name, MO, DI, MI, DO, FR, SA, ErsterSchultag, LetzterSchultag, "
            u"Periode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
            {id, name, tage.at(0).toInt(), tage.at(1).toInt(), tage.at(2).toInt(), tage.at(3).toInt(),
             tage.at(4).toInt(), tage.at(5).toInt(), jahr.von.startOfDay(), jahr.bis.startOfDay(),
             wochen == 0 ? QVariant(u"-"_s) : QVariant(periode)});
    }
}

void BetriebeUndBerufeAnlegen(Datenbank& db, Zufall& z, const BestandsUmfang& umfang)
{
    // The few name stems repeat many times over 150 professions; the ID behind them makes each
    // name unique.
    for (int id = 1; id <= umfang.Berufe; ++id)
        db.execute(u"INSERT INTO t_Beruf (ID, Name) VALUES (?, ?)"_s,
                   {id, QString(z.aus(Berufsstaemme) + u' ' + QString::number(id))});
    for (int id = 1; id <= umfang.Betriebe; ++id) {
        // Drawn once and used twice, so the company and its trainer match: "Maler Weber GmbH" has
        // "Herr Weber".
        const QString inhaber = z.aus(Nachnamen);
        // The address carries the ID and lies under .example, a domain ending reserved for
        // examples, so it belongs to no real company.
        db.execute(
            u"INSERT INTO t_Betrieb (ID, Name, Strasse, PLZ, Ort, Telefon, eMail, Ausbilder, BerufsID) "
            u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
            {id, QString(z.aus(Branchen) + u' ' + inhaber + u" GmbH"_s),
             QString(z.aus(Strassen) + u' ' + QString::number(1 + z.bis(120))),
             QString::number(44000 + z.bis(2000)), z.aus(Orte),
             QString(u"0231 "_s + QString::number(100000 + z.bis(899999))),
             QString(u"ausbildung"_s + QString::number(id) + u"@betrieb.example"_s),
             QString(u"Herr "_s + inhaber), 1 + z.bis(umfang.Berufe)});
    }
}

int KlasseImJahr(Zufall& z, int jahrIndex, const BestandsUmfang& umfang)
{
    // The block of a year starts at jahrIndex * proJahr + 1: with 30 classes a year, index 2 and a
    // draw of 4 give class 65. With fewer classes than years the result could pass the last ID, so
    // it is cut to the last class, which then belongs to a more recent year.
    const int proJahr = std::max(1, umfang.Klassen / std::max(1, umfang.Schuljahre));
    return std::min(umfang.Klassen, jahrIndex * proJahr + 1 + z.bis(proJahr));
}

void SchuelerAnlegen(Datenbank& db, Zufall& z, const QDate& heute, const BestandsUmfang& umfang)
{
    for (int id = 1; id <= umfang.Schueler; ++id) {
        const bool weiblich = z.chance(45);
        // Students are dealt to the years in turn: with 10 years, students 1 and 11 both get index
        // 0. FehlzeitenAnlegen repeats this formula to find a student's year, so both must change
        // together.
        const int jahrIndex = (id - 1) % std::max(1, umfang.Schuljahre);
        const BestandsSchuljahr jahr = BestandsSchuljahrNr(heute, jahrIndex);
        const int klasse = KlasseImJahr(z, jahrIndex, umfang);
        // Counted from the start of the school year: 1 August 2025 with draws of 2 and 100 gives 1
        // August 2006 plus 100 days, 9 November 2006.
        const QDate geburt = jahr.von.addYears(-17 - z.bis(4)).addDays(z.bis(365));
        // DatumBis lies two years after the end of the first school year, so a student stays for
        // three school years.
        db.execute(u"INSERT INTO t_Schüler (ID, Name, Vorname, MW, KlassenID, BetriebsID, BerufsID, "
                   u"Geburtsdatum, DatumVon, DatumBis, eMail, Handy, Strasse, PLZ, Ort) "
                   u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                   {id, z.aus(Nachnamen), z.aus(weiblich ? Maedchen : Jungen), weiblich ? u"W"_s : u"M"_s,
                    klasse, 1 + z.bis(umfang.Betriebe), 1 + z.bis(umfang.Berufe), geburt.startOfDay(),
                    jahr.von.startOfDay(), jahr.bis.addYears(2).startOfDay(),
                    QString(u"schueler"_s + QString::number(id) + u"@schule.example"_s),
                    QString(u"0170 "_s + QString::number(1000000 + z.bis(8999999))),
                    QString(z.aus(Strassen) + u' ' + QString::number(1 + z.bis(80))),
                    QString::number(44000 + z.bis(2000)), z.aus(Orte)});
        // The main class is kept twice, in KlassenID and as a membership; a further class is a
        // membership alone.
        Klassenmitgliedschaft::eintragen(db, klasse, id);
        // Many students also attend a second class (a course or the next year's class).
        if (z.chance(40)) {
            // The second draw may hit the main class again. It is then dropped, so that the
            // student is not entered there twice.
            const int weitere = KlasseImJahr(z, jahrIndex, umfang);
            if (weitere != klasse)
                Klassenmitgliedschaft::eintragen(db, weitere, id);
        }
    }
}

// One part of a day's absence as the absence dialog stores it.
struct Teil
{
    // Counts hours when stunden is set. It stays 0 in the unused part and for a whole day.
    double anzahl = 0;
    bool stunden = false;
    bool entschuldigt = false;
    // 0 in the part that is not used.
    int grund = 0;
};

// The five values follow the order of the Anf columns and of the End columns in the INSERT of
// FehlzeitenAnlegen. An excused part gets a date some days after the absence, an unexcused one the
// day itself: 3 March with 4 days gives 7 March.
QVariantList TeilWerte(const Teil& teil, const QDate& tag, int tageBisEntschuldigt)
{
    return {teil.anzahl, teil.stunden ? 1 : 0, teil.entschuldigt ? 1 : 0,
            (teil.entschuldigt ? tag.addDays(tageBisEntschuldigt) : tag).startOfDay(), teil.grund};
}

// Whole days, late arrivals and early departures, excused or not, on weekdays; stored in the
// order of their days, as a teacher enters them day by day.
void FehlzeitenAnlegen(Datenbank& db, Zufall& z, const QDate& heute, const BestandsUmfang& umfang)
{
    // The reasons must be in the database already, with IDs from 1 up without gaps, as the draw
    // below takes a number for an ID. The lower limit of 1 keeps that draw from an empty range.
    const int gruende = std::max(1, db.wert(u"SELECT count(*) FROM t_FehlGrund"_s).toInt());
    QSet<QPair<int, qint64>> belegt;
    QList<QVariantList> zeilen; // without their ID, which follows the order of the days
    zeilen.reserve(umfang.Fehlzeiten);
    for (int n = 1; n <= umfang.Fehlzeiten; ++n) {
        // Absences go round the students: 200000 of them for 10000 students make 20 each.
        const int schueler = 1 + (n - 1) % umfang.Schueler;
        const BestandsSchuljahr jahr =
            BestandsSchuljahrNr(heute, (schueler - 1) % std::max(1, umfang.Schuljahre));
        // A day on a weekend or already taken by this student moves forward to the next free
        // weekday, so a Saturday becomes the Monday after it.
        QDate tag = jahr.von.addDays(20 + z.bis(300));
        // One record per student and day, as the program keeps it.
        while (tag.dayOfWeek() > 5 || belegt.contains({schueler, tag.toJulianDay()}))
            tag = tag.addDays(1);
        belegt.insert({schueler, tag.toJulianDay()});

        const int art = z.bis(10);
        const bool ganz = art < 5;
        Teil anf;
        Teil end;
        // Whole days and late arrivals go into the first part, early departures (from 8 on) into
        // the second. The reference is bound before the values are set, so excuse and reason land
        // in the right part.
        Teil& teil = art < 8 ? anf : end;
        teil.entschuldigt = z.chance(60);
        teil.grund = 1 + z.bis(gruende);
        if (art >= 5 && art < 8)
            teil.anzahl = 5 + 5 * z.bis(6);
        if (art >= 8) {
            teil.anzahl = 1 + z.bis(3);
            teil.stunden = true;
        }
        QVariantList werte = {schueler, tag.startOfDay(), ganz ? 1 : 0};
        // Both lists are appended value by value, which makes 13 values in a row; the ID put in
        // front later fills the 14 placeholders.
        werte << TeilWerte(anf, tag, z.bis(10)) << TeilWerte(end, tag, z.bis(10));
        zeilen.append(werte);
    }
    // Stable, so records of the same day keep the order of their creation and a seed gives them
    // the same IDs with any standard library.
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const QVariantList& a, const QVariantList& b) {
        return a.at(1).toDateTime() < b.at(1).toDateTime();
    });
    for (int i = 0; i < zeilen.size(); ++i) {
        db.execute(
            u"INSERT INTO t_Gefehlt (ID, SchülerID, Datum, Gefehlt, AnfAnzahl, AnfStd, AnfEntschuldigt, "
            u"AnfDatumEntschuldigtAm, AnfFehlGrundID, EndAnzahl, EndStd, EndEntschuldigt, "
            u"EndDatumEntschuldigtAm, EndFehlGrundID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
            QVariantList{i + 1} + zeilen.at(i));
    }
}

void EreignisseAnlegen(Datenbank& db, Zufall& z, const QDate& heute, const BestandsUmfang& umfang)
{
    for (int id = 1; id <= umfang.Ereignisse; ++id) {
        const BestandsSchuljahr jahr = BestandsSchuljahrNr(heute, z.bis(std::max(1, umfang.Schuljahre)));
        const bool schule = z.chance(30);
        const QDate von = jahr.von.addDays(z.bis(330));
        // Days added to the first one; 0 makes an event of a single day.
        const int dauer = schule ? z.bis(14) : z.bis(2);
        // Class events alone may take part of a day. Both counts stay 0 otherwise.
        const bool kuerzer = !schule && z.chance(40);
        db.execute(u"INSERT INTO t_Event (ID, Name, KlassenID, DatumVon, DatumBis, Text, AnfStd, AnfAnzahl, "
                   u"EndStd, EndAnzahl) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                   {id, z.aus(Feiertagsnamen), schule ? 0 : 1 + z.bis(umfang.Klassen), von.startOfDay(),
                    von.addDays(dauer).startOfDay(), QVariant(), 1, kuerzer ? 1 + z.bis(2) : 0, 1,
                    kuerzer ? z.bis(2) : 0});
    }
}

} // namespace

BestandsUmfang BestandsUmfang::mal(int faktor) const
{
    // Checked before multiplying: the largest default, 200000 absences, reaches 200 million at
    // 1000 and still fits an int. The limit holds for one call, not for a chain of them.
    if (faktor < 1 || faktor > 1000)
        throw DatenbankFehler(u"Der Faktor des Datenbestands muss zwischen 1 und 1000 liegen."_s);
    BestandsUmfang umfang = *this;
    umfang.Schueler *= faktor;
    umfang.Klassen *= faktor;
    umfang.Betriebe *= faktor;
    umfang.Fehlzeiten *= faktor;
    return umfang;
}

BestandsSchuljahr BestandsSchuljahrNr(const QDate& heute, int jahreZurueck)
{
    // Up to July the running school year began in the calendar year before: 15 March 2026 with 0
    // gives 1 August 2025, with 1 gives 1 August 2024.
    const int beginn = (heute.month() >= 8 ? heute.year() : heute.year() - 1) - jahreZurueck;
    return {QDate(beginn, 8, 1), QDate(beginn + 1, 7, 31)};
}

void GrossenBestandAnlegen(Datenbank& db, const QDate& heute, const BestandsUmfang& umfang, quint32 saat)
{
    Zufall z(saat);
    // An exception in one of the steps skips the commit at the end.
    Datenbank::Transaktion t(db);
    KlassenAnlegen(db, z, heute, umfang);
    BetriebeUndBerufeAnlegen(db, z, umfang);
    SchuelerAnlegen(db, z, heute, umfang);
    FehlzeitenAnlegen(db, z, heute, umfang);
    EreignisseAnlegen(db, z, heute, umfang);
    t.commit();
}
