#include "store/verschluesselung.h"

#include <QFile>

using namespace Qt::StringLiterals;

QStringList Verschluesselung::Einstellungen(const QString& schema)
{
    const QString p = u"PRAGMA "_s + schema + u'.';
    // The engine ignores the names it does not know; the later versions need them to read
    // the files written here.
    return {p + u"cipher_page_size = "_s + QString::number(Seitengroesse),
            p + u"kdf_iter = "_s + QString::number(KdfDurchlaeufe),
            p + u"fast_kdf_iter = "_s + QString::number(SchnelleKdfDurchlaeufe),
            p + u"cipher_use_hmac = ON"_s,
            p + u"cipher_hmac_algorithm = "_s + Hmac,
            p + u"cipher_kdf_algorithm = "_s + Kdf,
            p + u"cipher_plaintext_header_size = 0"_s};
}

QJsonObject VerschluesselungsEinstellungen()
{
    using namespace Verschluesselung;
    return {{u"chiffre"_s, u"aes-256-cbc"_s},
            {u"seitengroesse"_s, Seitengroesse},
            {u"hmac"_s, Hmac},
            {u"kdf"_s, Kdf},
            {u"kdfDurchlaeufe"_s, KdfDurchlaeufe},
            {u"schnelleKdfDurchlaeufe"_s, SchnelleKdfDurchlaeufe}};
}

Dateiart DateiartVon(const QString& pfad)
{
    QFile datei(pfad);
    if (!datei.exists())
        return Dateiart::Fehlt;
    if (!datei.open(QIODevice::ReadOnly))
        return Dateiart::Verschluesselt;
    // The length 16 takes in the zero byte that ends the header. A shorter file, even an empty
    // one, yields fewer bytes, compares unequal and so counts as Verschluesselt.
    static const QByteArray kopf("SQLite format 3\0", 16);
    return datei.read(kopf.size()) == kopf ? Dateiart::Klartext : Dateiart::Verschluesselt;
}
