/*
 * Judges the whole text at each change: one apostrophe anywhere makes it Invalid, and any other
 * text, even an empty one, is Acceptable.
 */
#include "ohneapostroph_gui.h"

QValidator::State OhneApostroph::validate(QString& eingabe, int&) const
{
    return eingabe.contains(u'\'') ? Invalid : Acceptable;
}
