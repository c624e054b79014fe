/*
 * Supplies the default colours and the dialog captions of the year grid as two tables indexed
 * directly by slot number, so the order of the entries in both must follow the Slot enum.
 */
#include "domain/kalenderfarben.h"

#include <QStringList>

std::array<QColor, KalenderFarben::Anzahl + 1> KalenderFarben::Standard()
{
    return {QColor(0, 0, 0),     QColor(0, 0, 140),     QColor(0, 0, 170),     QColor(0, 0, 0),
            QColor(200, 200, 0), QColor(240, 240, 240), QColor(0, 0, 0),       QColor(0, 0, 80),
            QColor(0, 0, 50),    QColor(0, 200, 255),   QColor(200, 200, 200), QColor(233, 244, 94)};
}

QString KalenderFarben::Name(int slot)
{
    static const QStringList Namen = {
        QString(),
        QStringLiteral("MonatsKopfFarbe"),
        QStringLiteral("MonatsRasterFarbe"),
        QStringLiteral("Nicht belegt"),
        QStringLiteral("HinterGrundFarbe"),
        QStringLiteral("MonatsTextFarbe"),
        QStringLiteral("StrichFarbe"),
        QStringLiteral("FarbeKalenderWochen"),
        QStringLiteral("FarbeWochenTage"),
        QStringLiteral("MarkierungsFarbe"),
        QStringLiteral("Generelle freie Tage /Geb.Tage"),
        QStringLiteral("Unterrichtsausfall für eine Klasse"),
    };
    // value() gives an empty string for a number outside the list, so Name(12) is empty, whereas
    // the colour operators throw for slot 12.
    return Namen.value(slot);
}
