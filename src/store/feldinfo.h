#pragma once

#include <QString>

// Field types with the numbers of the data access layer.
enum class FeldTyp
{
    Boolean = 1,
    Byte = 2,
    Integer = 3,
    Long = 4,
    Single = 6,
    Double = 7,
    Datum = 8,
    Text = 10,
    Memo = 12,
};

struct FeldInfo
{
    QString name;
    FeldTyp typ = FeldTyp::Text;
    int groesse = 0; // characters for Text; bytes for the others
    bool leerErlaubt = true;
    QString beschreibung;

    // Text(50) fields are stored encoded.
    bool kodiert() const { return typ == FeldTyp::Text && groesse == 50; }
    bool istText() const { return typ == FeldTyp::Text || typ == FeldTyp::Memo; }
    bool istGanzzahl() const
    {
        return typ == FeldTyp::Long || typ == FeldTyp::Integer || typ == FeldTyp::Byte;
    }
};

// A field to create: name, type and (for Text) size in characters.
struct FeldDefinition
{
    QString name;
    FeldTyp typ;
    int groesse = 0;
};

// Declared column type of a field ("TEXT(50)", "LONG", "DATE", ...) and back.
QString DeklarierterTyp(FeldTyp typ, int groesse);
FeldInfo FeldInfoAusDeklaration(const QString& name, const QString& deklaration);
