#include "domain/berichtsumfang.h"

#include "domain/schueler.h"
#include "store/datenbank.h"
#include "store/tabellen.h"

using namespace Qt::StringLiterals;

QList<AuswahlEintrag> SchuelerImUmfang(Datenbank& db, const SchuelerUmfang& umfang)
{
    // The list turns a class condition into a join over the class links.
    const QString feld = SchuelerUmfangBedingung(umfang.art, u"KlassenID"_s);
    const QString bedingung = feld.isEmpty() ? QString() : u"WHERE "_s + feld;
    return db.AuswahlListe(Tabelle::Schueler, bedingung,
                           bedingung.isEmpty() ? QVariantList() : QVariantList{umfang.id});
}
