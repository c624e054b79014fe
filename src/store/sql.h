#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

// Statement prefixes that callers complete with a condition. Values in the condition are
// bound as parameters ("?"); table names come only from the program's own constants.
QString SqlTabelle(const QString& tabelle); // "SELECT * FROM t_X "
QString SqlWhere(const QString& tabelle);   // "SELECT * FROM t_X WHERE "
QString SqlID(const QString& tabelle);      // "SELECT * FROM t_X WHERE ID = "

// The stored form of dates: "YYYY-MM-DD HH:MM:SS"; text order is date order.
QString DatumText(const QDateTime& zeitpunkt);
QString DatumText(const QDate& datum);
QDateTime DatumAusText(const QString& text); // invalid QDateTime when the text is no date
// A date literal for SQL texts built by the program (quoted stored form).
QString SqlDatum(const QDateTime& zeitpunkt);
QString SqlDatum(const QDate& datum);
// Day 0 of the date arithmetic, stored for time-of-day values.
QDate DatumNull();
// The day of a stored date; Null and day 0 both mean none (an invalid QDate).
QDate GespeicherterTag(const QVariant& wert);

// The field's value, or the default when it is Null.
QVariant WertOderStandard(const QVariant& wert, const QVariant& standard);

// The leading number of a text, as the program reads numbers from texts:
// blanks before it are skipped, "1a" gives 1, "x" gives 0.
long long FuehrendeZahl(const QString& text);
double FuehrendeKommazahl(const QString& text);

// The text cut after so many characters (not UTF-16 units: a character outside the basic
// plane is kept or dropped whole).
QString AufZeichenGekuerzt(const QString& text, int zeichen);
// The text without the blanks at its ends (other white space stays).
QString OhneBlanks(const QString& text);
