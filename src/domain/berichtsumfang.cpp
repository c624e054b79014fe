#include "domain/berichtsumfang.h"

#include "store/datenbank.h"
#include "store/tabellen.h"

using namespace Qt::StringLiterals;

namespace {

// The condition of the selection list; the list turns the class condition into a join over
// the class links.
QString Bedingung(SchuelerUmfang::Art art)
{
    switch (art) {
    case SchuelerUmfang::Art::Klasse:
        return u"WHERE KlassenID = ?"_s;
    case SchuelerUmfang::Art::Betrieb:
        return u"WHERE BetriebsID = ?"_s;
    case SchuelerUmfang::Art::Beruf:
        return u"WHERE BerufsID = ?"_s;
    case SchuelerUmfang::Art::Alle:
        break;
    }
    return {};
}

} // namespace

QList<AuswahlEintrag> SchuelerImUmfang(Datenbank& db, const SchuelerUmfang& umfang)
{
    const QString bedingung = Bedingung(umfang.art);
    return db.AuswahlListe(Tabelle::Schueler, bedingung,
                           bedingung.isEmpty() ? QVariantList() : QVariantList{umfang.id});
}
