/*
 * Finds the students whose birthday falls near a given day and prepares what a greeting shows of
 * one of them. GeburtstagsSpanneLesen supplies the window that GeburtstagsKinder searches; the IDs
 * it returns can then go to GeburtstagsGrussLesen, which builds name, phrase, age and picture
 * path. The day counted as today comes in as a parameter and nothing is kept between calls. The
 * search and the age both apply the same December and January rule, so a change to one needs the
 * same change in the other.
 */
#include "domain/geburtstage.h"

#include "basis/helfer.h"
#include "domain/einstellungen.h"
#include "domain/programm.h"
#include "store/datenbank.h"
#include "store/sql.h"
#include "store/tabellen.h"

namespace {

int TageLesen(const Programm& programm, const QString& schluessel)
{
    return qRound(FuehrendeKommazahl(programm.IniLesen(schluessel)));
}

// A school period includes today; an unknown start or end leaves that side open.
bool AnDerSchule(const QDate& von, const QDate& bis, const QDate& heute)
{
    // An invalid QDate compares as earlier than a valid one, so without the isValid test an empty
    // end date would shut the student out instead of leaving the period open.
    return (!von.isValid() || von <= heute) && (!bis.isValid() || heute <= bis);
}

} // namespace

GeburtstagsSpanne GeburtstagsSpanneLesen(const Programm& programm)
{
    return {TageLesen(programm, Ini::TageVorGeburtstag), TageLesen(programm, Ini::TageNachGeburtstag)};
}

QDate GeburtstagImJahr(const QDate& geburt, int jahr)
{
    // QDate(2023, 2, 29) would be invalid and could not be compared with the window, hence the
    // move to the 28th.
    if (geburt.month() == 2 && geburt.day() == 29 && !QDate::isLeapYear(jahr))
        return QDate(jahr, 2, 28);
    return QDate(jahr, geburt.month(), geburt.day());
}

QDate ZuPruefenderGeburtstag(const QDate& geburt, const QDate& heute)
{
    int jahr = heute.year();
    // For a birth on 28 December and today 2 January 2025 this picks 28 December 2024, five days
    // ago, instead of the one almost a year ahead.
    if (heute.month() == 1 && geburt.month() == 12)
        --jahr;
    else if (heute.month() == 12 && geburt.month() == 1)
        ++jahr;
    return GeburtstagImJahr(geburt, jahr);
}

QList<int> GeburtstagsKinder(Datenbank& db, const QDate& heute, GeburtstagsSpanne spanne)
{
    // The sides look swapped but are not: a birthday already past lies before today, so nach
    // reaches backwards. With vor 7 and nach 2, 10 May gives 8 to 17 May, both ends included.
    const QDate von = heute.addDays(-spanne.nach);
    const QDate bis = heute.addDays(spanne.vor);
    QList<int> kinder;
    Datensatz satz =
        db.oeffnen(QStringLiteral("SELECT ID, Geburtsdatum, DatumVon, DatumBis FROM t_") + Tabelle::Schueler);
    for (; !satz.eof(); satz.moveNext()) {
        const QDate geburt = GespeicherterTag(satz.wert(1));
        if (!geburt.isValid() ||
            !AnDerSchule(GespeicherterTag(satz.wert(2)), GespeicherterTag(satz.wert(3)), heute))
            continue;
        const QDate geburtstag = ZuPruefenderGeburtstag(geburt, heute);
        if (von <= geburtstag && geburtstag <= bis)
            kinder.append(satz.wert(0).toInt());
    }
    return kinder;
}

// Around New Year the birthday meant lies in the other year; the age counts from it, so
// that nobody is greeted for the day of their birth.
int GeburtstagsAlter(const QDate& geburt, const QDate& heute)
{
    // Born 30 December 2015, seen on 2 January 2025: 10 - 1 = 9, the age reached three days ago.
    // Born 3 January 2015, seen on 30 December 2024: 9 + 1 = 10, the age about to be reached.
    int alter = heute.year() - geburt.year();
    if (heute.month() == 1 && geburt.month() == 12)
        --alter;
    else if (geburt.month() == 1 && heute.month() == 12)
        ++alter;
    // A birth date after today would give a negative number; 0 makes GeburtstagsGrussLesen leave
    // out the phrase.
    return qMax(alter, 0);
}

QDate GefeierterGeburtstag(const QDate& geburt, int alter)
{
    // Undoes the subtraction in GeburtstagsAlter: born 30 December 2015 with age 9 leads back to
    // 30 December 2024, the same day ZuPruefenderGeburtstag picks.
    return GeburtstagImJahr(geburt, geburt.year() + alter);
}

QString GeburtstagsText(const QDate& geburtstag, const QDate& heute)
{
    const qint64 d = heute.daysTo(geburtstag);
    QString text;
    switch (d) {
    case 0:
        text = QStringLiteral("hat heute");
        break;
    case 1:
        text = QStringLiteral("hat morgen");
        break;
    case 2:
        text = QStringLiteral("hat übermorgen");
        break;
    case -1:
        text = QStringLiteral("hatte gestern");
        break;
    case -2:
        text = QStringLiteral("hatte vorgestern");
        break;
    default:
        // The sign chooses the tense and -d removes it from the number, so -3 reads "hatte vor 3
        // Tagen".
        text = d > 0 ? QStringLiteral("hat in ") + QString::number(d) + QStringLiteral(" Tagen")
                     : QStringLiteral("hatte vor ") + QString::number(-d) + QStringLiteral(" Tagen");
    }
    return text + QStringLiteral(" Geburtstag!");
}

std::array<int, 3> AlterZiffern(int alter)
{
    const int hunderter = (alter % 1000) / 100;
    const int rest = alter % 100;
    // A zero in the tens place is kept once there is a hundreds digit: 105 gives 1, 0, 5, while 12
    // gives -1, 1, 2 and 7 gives -1, -1, 7.
    return {hunderter > 0 ? hunderter : -1, hunderter > 0 || rest / 10 > 0 ? rest / 10 : -1, rest % 10};
}

std::optional<GeburtstagsGruss> GeburtstagsGrussLesen(Programm& programm, int schuelerID, const QDate& heute)
{
    Datenbank& db = programm.db;
    const Datensatz satz = db.oeffnen(SqlID(Tabelle::Schueler) + u'?', {schuelerID});
    if (satz.eof())
        return std::nullopt;
    GeburtstagsGruss gruss;
    gruss.name = u' ' + db.FeldLesen(satz, QStringLiteral("Vorname")) + u' ' +
                 db.FeldLesen(satz, QStringLiteral("Name"));
    const QDate geburt = GespeicherterTag(satz.wert(QStringLiteral("Geburtsdatum")));
    if (geburt.isValid()) {
        gruss.datum = geburt.toString(QStringLiteral("dd.MM.yyyy"));
        gruss.alter = GeburtstagsAlter(geburt, heute);
    }
    // Without a valid birth date the age is still 0 here, so this test also keeps an invalid date
    // out of the calculation.
    if (gruss.alter > 0)
        gruss.name += u' ' + GeburtstagsText(GefeierterGeburtstag(geburt, gruss.alter), heute);
    gruss.bild = SchuelerBildDatei(programm, db.FeldLesen(satz, QStringLiteral("Picture")));
    return gruss;
}

QRect BildEinpassenFeld(const QSize& bild, int seite)
{
    // QSize counts as empty when either side is 0 or less, so this also guards the divisions
    // below.
    if (bild.isEmpty())
        return {};
    if (bild.height() > bild.width()) {
        // The conversion to qreal comes first so that the division keeps its fraction. A 300 x 400
        // picture in a box of 100 becomes 75 wide and starts at x = 12.
        const int breite = qRound(qreal(seite) * bild.width() / bild.height());
        return {(seite - breite) / 2, 0, breite, seite};
    }
    const int hoehe = qRound(qreal(seite) * bild.height() / bild.width());
    return {0, (seite - hoehe) / 2, seite, hoehe};
}

QString SchuelerBildDatei(const Programm& programm, const QString& gespeichert)
{
    const QString name = DateiNameAusPfad(gespeichert);
    // "." and ".." name a folder rather than a picture, and a null character can cut a path short
    // where it is passed on as a C string.
    if (name.trimmed().isEmpty() || name == u"." || name == u".." || name.contains(QChar(0)))
        return {};
    return programm.pfad(QStringLiteral("Bilder")) + u'/' + name;
}
