// The text part of an OpenDocument letter template: any XML a word processor (or a
// hand-edited file) may hold, packed the way the program finds it in a template.
#include "domain/vorlage.h"
#include "domain/zip.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

using namespace Qt::StringLiterals;

namespace {

QByteArray Dokument(const QByteArray& inhalt)
{
    return ZipSchreiben({{u"mimetype"_s, "application/vnd.oasis.opendocument.text", false},
                         {u"content.xml"_s, inhalt, true},
                         {u"styles.xml"_s, "<office:document-styles/>", true}});
}

std::optional<QString> Wert(const Platzhalter& p)
{
    switch (p.name.size() % 4) {
    case 0:
        return std::nullopt;
    case 1:
        return u"A & B <c> \"d\"   e\tf"_s;
    case 2:
        return QString();
    default:
        return p.name.repeated(3) + u"«»"_s;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t laenge)
{
    const QByteArray inhalt(reinterpret_cast<const char*>(daten), qsizetype(laenge));
    Vorlage vorlage;
    vorlage.setzeDaten(Dokument(inhalt));
    if (vorlage.art() != Vorlage::Art::OpenDocument)
        __builtin_trap();

    const QList<Platzhalter> gefunden = vorlage.PlatzhalterSuchen(u"##"_s, u"#"_s);
    qsizetype gefragt = 0;
    const QByteArray neu = vorlage.Ersetzen(u"##"_s, u"#"_s, [&](const Platzhalter& p) {
        if (gefragt >= gefunden.size() || gefunden.at(gefragt).name != p.name)
            __builtin_trap();
        ++gefragt;
        return Wert(p);
    });
    if (gefragt != gefunden.size())
        __builtin_trap();

    // The written letter is a readable document whose untouched parts are unchanged.
    const std::optional<QList<ZipEintrag>> teile = ZipLesen(neu);
    if (!teile || teile->size() != 3 || teile->at(0).daten != "application/vnd.oasis.opendocument.text" ||
        teile->at(0).komprimiert || teile->at(2).daten != "<office:document-styles/>")
        __builtin_trap();
    // A document without placeholders comes out as it went in.
    if (gefunden.isEmpty() && teile->at(1).daten != QString::fromUtf8(inhalt).toUtf8())
        __builtin_trap();
    return 0;
}
