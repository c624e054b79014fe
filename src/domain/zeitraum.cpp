/*
 * Computes whole calendar months by going to the first of a month and stepping from there, which
 * leaves month lengths, leap years and the turn of the year to QDate.
 */
#include "domain/zeitraum.h"

QDate MonatsLetzter(const QDate& tag)
{
    // For 15 February 2024 the steps are 1 February, 1 March and 29 February.
    return QDate(tag.year(), tag.month(), 1).addMonths(1).addDays(-1);
}

Zeitraum Vormonat(const QDate& heute)
{
    const QDate letzter = QDate(heute.year(), heute.month(), 1).addDays(-1);
    return {QDate(letzter.year(), letzter.month(), 1), letzter};
}

Zeitraum AktuellerMonat(const QDate& heute)
{
    const QDate erster(heute.year(), heute.month(), 1);
    return {erster, MonatsLetzter(erster)};
}

Zeitraum NaechsterMonat(const QDate& heute)
{
    const QDate erster = QDate(heute.year(), heute.month(), 1).addMonths(1);
    return {erster, MonatsLetzter(erster)};
}
