/*
 * Formats dates for the ruled reports, catching invalid dates before formatting.
 */
#include "drawing/berichtsstil.h"

using namespace Qt::StringLiterals;

QString DruckDatum(const QDate& tag)
{
    return tag.isValid() ? tag.toString(u"dd.MM.yyyy"_s) : QString();
}
