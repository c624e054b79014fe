// Letter templates are the teacher's own documents: plain text, RTF, word-processor files,
// OpenDocument and Word documents, searched for placeholders whatever else they hold.
#include "domain/vorlage.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {

struct Marken
{
    QString start;
    QString ende;
};

const Marken markenSaetze[] = {{u"##"_s, u"#"_s}, {u"<<"_s, u">>"_s}, {u"["_s, u"]"_s},
                               {u"%"_s, u"%"_s},  {u" «"_s, u"» "_s}, {u"Ä"_s, u"ß"_s}};

// Values of every kind: shorter and longer than the placeholder, characters outside the
// code page, markers inside the value, none at all.
std::optional<QString> Wert(const Platzhalter& p)
{
    switch (p.name.size() % 5) {
    case 0:
        return std::nullopt;
    case 1:
        return QString();
    case 2:
        return u"Müller-Lüdenscheidt € & <x> \"q\""_s;
    case 3:
        return p.name + u"<<>>[]%"_s + p.name;
    default:
        return u"漢字 \u2028 \t x"_s.repeated(int(p.laenge % 7));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t laenge)
{
    if (laenge < 1)
        return 0;
    const Marken& marken = markenSaetze[daten[0] % std::size(markenSaetze)];
    Vorlage vorlage;
    vorlage.setzeDaten(QByteArray(reinterpret_cast<const char*>(daten + 1), qsizetype(laenge - 1)));

    const QList<Platzhalter> gefunden = vorlage.PlatzhalterSuchen(marken.start, marken.ende);
    qsizetype gefragt = 0;
    const QByteArray neu = vorlage.Ersetzen(marken.start, marken.ende, [&](const Platzhalter& p) {
        if (gefragt >= gefunden.size() || gefunden.at(gefragt).name != p.name ||
            gefunden.at(gefragt).laenge != p.laenge)
            __builtin_trap();
        ++gefragt;
        return Wert(p);
    });
    // Each placeholder is asked once, in the order the search found them.
    if (gefragt != gefunden.size())
        __builtin_trap();
    // Documents searched byte-wise keep every byte offset; the others stay the kind of
    // document they were.
    if (vorlage.art() == Vorlage::Art::Bytes) {
        if (neu.size() != vorlage.daten().size())
            __builtin_trap();
        return 0;
    }
    Vorlage wieder;
    wieder.setzeDaten(neu);
    if (wieder.art() != vorlage.art())
        __builtin_trap();
    return 0;
}
