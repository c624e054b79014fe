#include "anmeldung_gui.h"

#include "settings/anmeldung.h"

QValidator::State AnmeldeEingabePruefer::validate(QString& eingabe, int&) const
{
    return AnmeldeEingabeZulaessig(eingabe) ? Acceptable : Invalid;
}
