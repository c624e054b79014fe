/*
 * Reads, saves, deletes and checks a student's absence for one day, and draws the small symbol
 * that sums the day up. Reading, saving and deleting address the row by the same condition on
 * student and day, and both halves of the day go through one pair of helpers that differ only in
 * the column prefix. Saving and deleting run in a transaction together with their log entry. The
 * symbol is made in two steps: its lines and texts are first computed without a painter, then
 * drawn.
 */
#include "domain/fehlzeit.h"

#include "domain/programm.h"
#include "store/datenbank.h"
#include "store/protokoll.h"
#include "store/sql.h"
#include "store/tabellen.h"

#include <QFont>
#include <QPainter>

namespace {

// Shared by the opening query and the DELETE, so both address the same rows. The parameters are
// bound by position: student first, then day.
const QString Bedingung = QStringLiteral("SchülerID = ? AND Datum = ?");
// The message in FehlzeitPruefen spells this number out, so the two must change together.
constexpr int MaxStunden = 8;

// A day without a record gives a set that is at eof, which each caller handles in its own way.
Datensatz FehlzeitOeffnen(Datenbank& db, int schuelerID, const QDate& tag)
{
    return db.oeffnen(SqlWhere(Tabelle::Gefehlt) + Bedingung, {schuelerID, tag});
}

int ganzzahl(const Datensatz& satz, const QString& feld)
{
    return WertOderStandard(satz.wert(feld), 0).toInt();
}

// The prefix "Anf" or "End" selects the columns. The names must match those in TeilSchreiben, or a
// saved part does not read back.
FehlzeitTeil TeilLesen(Datenbank& db, const Datensatz& satz, const QString& vorsilbe)
{
    FehlzeitTeil teil;
    teil.Anzahl = WertOderStandard(satz.wert(vorsilbe + QStringLiteral("Anzahl")), 0).toDouble();
    teil.Std = ganzzahl(satz, vorsilbe + QStringLiteral("Std")) != 0;
    teil.Entschuldigt = ganzzahl(satz, vorsilbe + QStringLiteral("Entschuldigt")) != 0;
    teil.DatumEntschuldigtAm =
        satz.wert(vorsilbe + QStringLiteral("DatumEntschuldigtAm")).toDateTime().date();
    teil.Text = db.FeldLesen(satz, vorsilbe + QStringLiteral("Text"));
    teil.FehlGrundID = ganzzahl(satz, vorsilbe + QStringLiteral("FehlGrundID"));
    return teil;
}

void TeilSchreiben(Datensatz& satz, const QString& vorsilbe, const FehlzeitTeil& teil, const QDate& tag)
{
    satz.setzeWert(vorsilbe + QStringLiteral("Anzahl"), teil.Anzahl);
    satz.setzeWert(vorsilbe + QStringLiteral("Std"), teil.Std ? 1 : 0);
    satz.setzeWert(vorsilbe + QStringLiteral("Entschuldigt"), teil.Entschuldigt ? 1 : 0);
    // The entered excuse date counts only for an excused part. With day 3 March and excuse date 5
    // March, an excused part stores 5 March and an unexcused one 3 March.
    const bool mitDatum = teil.Entschuldigt && teil.DatumEntschuldigtAm.isValid();
    satz.setzeWert(vorsilbe + QStringLiteral("DatumEntschuldigtAm"),
                   mitDatum ? teil.DatumEntschuldigtAm : tag);
    satz.setzeWert(vorsilbe + QStringLiteral("Text"), teil.Text);
    satz.setzeWert(vorsilbe + QStringLiteral("FehlGrundID"), teil.FehlGrundID);
}

// The limit holds for lessons only: 8 passes and 8.5 is too much, while 90 minutes is not checked
// here.
bool StundenZuViel(const QString& anzahl, bool stunden)
{
    return stunden && AnzahlWert(anzahl) > MaxStunden;
}

// Sizes relative to the side, so the symbol looks the same at every size.
QFont SymbolSchrift(qreal pixel, bool fett)
{
    QFont schrift;
    schrift.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    // Qt needs a pixel size above 0, and a tiny symbol would round to 0: side 2 gives 2 * 0.17 =
    // 0.34.
    schrift.setPixelSize(qMax(1, qRound(pixel)));
    schrift.setBold(fett);
    return schrift;
}

} // namespace

QList<FehlGrund> FehlGruendeLaden(Datenbank& db)
{
    QList<FehlGrund> gruende;
    for (Datensatz satz = db.oeffnen(SqlTabelle(Tabelle::FehlGrund) + QStringLiteral(" ORDER BY ID"));
         !satz.eof(); satz.moveNext()) {
        FehlGrund grund;
        grund.ID = ganzzahl(satz, QStringLiteral("ID"));
        grund.Name = db.FeldLesen(satz, QStringLiteral("Name"));
        grund.KZ = db.FeldLesen(satz, QStringLiteral("KZ"));
        grund.Bemerkung = db.FeldLesen(satz, QStringLiteral("Bemerkung"));
        grund.Entschuldigt = ganzzahl(satz, QStringLiteral("Entschuldigt"));
        gruende.append(grund);
    }
    return gruende;
}

std::optional<Fehlzeit> FehlzeitLesen(Datenbank& db, int schuelerID, const QDate& tag)
{
    const Datensatz satz = FehlzeitOeffnen(db, schuelerID, tag);
    if (satz.eof())
        return std::nullopt;
    return FehlzeitAusSatz(db, satz);
}

// Reads the current row without moving the set, so the caller must have ruled out eof first, as
// FehlzeitLesen does.
Fehlzeit FehlzeitAusSatz(Datenbank& db, const Datensatz& satz)
{
    Fehlzeit fehlzeit;
    fehlzeit.SchuelerID = ganzzahl(satz, QStringLiteral("SchülerID"));
    fehlzeit.Datum = satz.wert(QStringLiteral("Datum")).toDateTime().date();
    fehlzeit.Gefehlt = ganzzahl(satz, QStringLiteral("Gefehlt")) != 0;
    fehlzeit.Anf = TeilLesen(db, satz, QStringLiteral("Anf"));
    fehlzeit.End = TeilLesen(db, satz, QStringLiteral("End"));
    return fehlzeit;
}

int FehlzeitSpeichern(Programm& programm, const Fehlzeit& fehlzeit)
{
    Datenbank& db = programm.db;
    // The log entry and the row are written together or not at all.
    Datenbank::Transaktion transaktion(db);
    Datensatz satz = FehlzeitOeffnen(db, fehlzeit.SchuelerID, fehlzeit.Datum);
    // Works for a found row as well as for an empty set, and has to run before the first field is
    // set.
    const int id = DatensatzVorbereiten(db, programm.log, satz);
    // Student and day are set as well, because a newly added row does not have them yet.
    satz.setzeWert(QStringLiteral("SchülerID"), fehlzeit.SchuelerID);
    satz.setzeWert(QStringLiteral("Datum"), fehlzeit.Datum);
    satz.setzeWert(QStringLiteral("Gefehlt"), fehlzeit.Gefehlt ? 1 : 0);
    TeilSchreiben(satz, QStringLiteral("Anf"), fehlzeit.Anf, fehlzeit.Datum);
    TeilSchreiben(satz, QStringLiteral("End"), fehlzeit.End, fehlzeit.Datum);
    satz.update();
    transaktion.commit();
    return id;
}

bool FehlzeitLoeschen(Programm& programm, int schuelerID, const QDate& tag)
{
    Datenbank& db = programm.db;
    Datenbank::Transaktion transaktion(db);
    const Datensatz satz = FehlzeitOeffnen(db, schuelerID, tag);
    if (satz.eof())
        return false;
    // The log gets the row's contents, so this must happen before the DELETE. Column 0 is taken as
    // the record's ID.
    programm.log.LogLoeschen(satz.wert(0).toInt(), Tabelle::Gefehlt, satz);
    db.execute(QStringLiteral("DELETE FROM t_") + Tabelle::Gefehlt + QStringLiteral(" WHERE ") + Bedingung,
               {schuelerID, tag});
    transaktion.commit();
    return true;
}

double AnzahlWert(const QString& text)
{
    return FuehrendeKommazahl(text);
}

// The sign is checked before the limit, so a negative amount in either part decides the message.
// Empty boxes count as 0 and pass.
QString FehlzeitPruefen(const QString& anfAnzahl, bool anfStd, const QString& endAnzahl, bool endStd)
{
    if (AnzahlWert(anfAnzahl) < 0 || AnzahlWert(endAnzahl) < 0)
        return QStringLiteral("Negative Verpätungen sind nicht möglich!");
    if (StundenZuViel(anfAnzahl, anfStd) || StundenZuViel(endAnzahl, endStd))
        return QStringLiteral("Die maximale Stundenanzahl ist auf 8 begrenzt");
    return {};
}

FehlzeitSymbolInhalt FehlzeitSymbolBerechnen(const FehlzeitAnzeige& anzeige, qreal s)
{
    constexpr qreal m = 3;
    const qreal h = s / 2;
    FehlzeitSymbolInhalt inhalt;
    // With s = 40 the stroke runs at x = 20 from y = 3 to y = 34.
    const QLineF senkrecht(h, m, h, s - 2 * m);
    // Puts the first letter of the reason's code in a square of side h at the left edge; a blank
    // code adds nothing.
    const auto buchstabe = [&](const FehlzeitAnzeige::Teil& teil, qreal oben) {
        const QString kz = teil.kz.trimmed();
        if (!kz.isEmpty())
            inhalt.texte.append({kz.left(1), QRectF(0, oben, h, h), true});
    };
    if (anzeige.komplett) {
        inhalt.linien.append(senkrecht);
        if (anzeige.anf.entschuldigt)
            buchstabe(anzeige.anf, 0);
    }
    const bool spaet = AnzahlWert(anzeige.anf.anzahl) > 0;
    const bool frueh = AnzahlWert(anzeige.end.anzahl) > 0;
    if (!spaet && !frueh)
        return inhalt;
    // A whole day has already added the upright stroke, so it is added here only for a partial
    // absence.
    if (!anzeige.komplett)
        inhalt.linien.append(senkrecht);
    inhalt.linien.append(QLineF(m, h, s - 2 * m, h));
    // Bands 1 to 4 split the right half from top to bottom. With s = 40, band 3 starts at x = 20,
    // y = 20 and is 20 wide and 10 high.
    const auto band = [&](int nummer, const QString& text) {
        inhalt.texte.append({text, QRectF(h, (nummer - 1) * s / 4, h, s / 4), false});
    };
    const auto einheit = [](const FehlzeitAnzeige::Teil& teil) {
        return teil.stunden ? QStringLiteral("h") : QStringLiteral("min");
    };
    if (spaet) {
        if (anzeige.anf.entschuldigt && !anzeige.komplett) // a whole day has shown it already
            buchstabe(anzeige.anf, 0);
        band(1, anzeige.anf.anzahl.trimmed());
        band(2, einheit(anzeige.anf));
    }
    if (frueh) {
        // Needs no check for a whole day, since that shows only the late arrival's letter, in the
        // upper square.
        if (anzeige.end.entschuldigt)
            buchstabe(anzeige.end, h);
        band(3, anzeige.end.anzahl.trimmed());
        band(4, einheit(anzeige.end));
    }
    return inhalt;
}

void FehlzeitSymbol(QPainter& maler, const FehlzeitAnzeige& anzeige, qreal s)
{
    const FehlzeitSymbolInhalt inhalt = FehlzeitSymbolBerechnen(anzeige, s);
    // Pen, font and render hints are changed below; restore() gives the caller's painter its own
    // back.
    maler.save();
    maler.fillRect(QRectF(0, 0, s, s), Qt::white);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setRenderHint(QPainter::TextAntialiasing);
    const QColor blau(0, 0, 255);
    maler.setPen(QPen(blau, 2, Qt::SolidLine, Qt::FlatCap));
    maler.drawLines(inhalt.linien);
    for (const FehlzeitSymbolInhalt::Text& text : inhalt.texte) {
        // With s = 40 the letter gets 12 pixels and the amounts 7 (6.8 rounded).
        maler.setFont(text.buchstabe ? SymbolSchrift(s * 0.3, true) : SymbolSchrift(s * 0.17, false));
        maler.drawText(text.feld, Qt::AlignCenter, text.text);
    }
    maler.restore();
}
