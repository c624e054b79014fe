/*
 * Keeps the database's data key available through either of two secrets. Each secret is stretched
 * with a random salt into a wrapping key that encrypts the data key, so both locks hold the same
 * key and either one gives it back. For storage, daten turns the object into JSON and schreiben
 * puts it on disk; on the way back lesen limits the size, and ausDaten checks form and cost before
 * a secret is tried. Opening a lock or setting a password touches only the object in memory, so a
 * change lasts only once schreiben has run.
 */
#include "store/schluesseldatei.h"

#include "basis/ganzedatei.h"
#include "store/verschluesselung.h"
#include "store/wiederherstellung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <sodium.h>

using namespace Qt::StringLiterals;

namespace {

// Format and Version also go into the associated data of every lock. Changing either one makes
// existing locks impossible to open, even with the right secret.
const QString Format = u"Pultino-Schlüsseldatei"_s;
constexpr int Version = 1;
const QString Verfahren = u"argon2id13+xchacha20poly1305"_s;
// A key file is a few kilobytes; anything much larger is not one.
constexpr qint64 HoechstGroesse = 64 * 1024;
// Bounds for the cost read from a file, so that a crafted file cannot make a login take
// hours or all memory.
constexpr quint64 HoechstDurchlaeufe = 32;
// The cast comes before the shift because 2 << 30 does not fit a 32-bit int; the result is
// 2147483648 bytes, or 2 GiB.
constexpr quint64 HoechstSpeicher = quint64(2) << 30;

// Never returns, so the checks below can call it as a plain statement and go on knowing that their
// condition holds.
[[noreturn]] void beschaedigt(const QString& was)
{
    throw SchluesseldateiFehler(u"Die Schlüsseldatei ist beschädigt: "_s + was);
}

// The bytes of a secret as the key derivation takes them: composed Unicode in UTF-8, so a
// character typed in either of its Unicode forms gives the same key.
QByteArray geheimnisBytes(const QString& geheimnis)
{
    return geheimnis.normalized(QString::NormalizationForm_C).toUtf8();
}

// The associated data bind a lock to its purpose and to this file format.
QByteArray zusatzDaten(const QByteArray& zweck)
{
    // The password lock gets "Pultino-Schlüsseldatei 1 passwort". Because the purpose is
    // authenticated, a password lock moved into the recovery slot does not open there.
    return Format.toUtf8() + ' ' + QByteArray::number(Version) + ' ' + zweck;
}

// The wrapping key of a secret; wiped when the caller's object goes.
Datenschluessel umhuellungsSchluessel(const QString& geheimnis, const QByteArray& salz,
                                      Schlossaufwand aufwand)
{
    QByteArray bytes = geheimnisBytes(geheimnis);
    Datenschluessel schluessel;
    // The derivation reads exactly crypto_pwhash_SALTBYTES from the salt whatever the array's
    // size, so callers must pass a full one: anlegen creates it at that length and oeffnen checks
    // it first.
    const int ergebnis =
        crypto_pwhash(schluessel.bytes(), Datenschluessel::Laenge, bytes.constData(), quint64(bytes.size()),
                      reinterpret_cast<const unsigned char*>(salz.constData()), aufwand.durchlaeufe,
                      std::size_t(aufwand.speicher), crypto_pwhash_ALG_ARGON2ID13);
    // Wiped before the result is looked at, so that the throw below does not leave these bytes
    // behind either.
    sodium_memzero(bytes.data(), std::size_t(bytes.size()));
    if (ergebnis != 0)
        throw DatenbankFehler(u"Für die Schlüsselableitung war nicht genug Speicher frei."_s);
    return schluessel;
}

QByteArray zufall(int laenge)
{
    QByteArray bytes(laenge, '\0');
    randombytes_buf(bytes.data(), std::size_t(laenge));
    return bytes;
}

QString b64(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

// A missing or non-text entry decodes to no bytes and so fails the length check, as does a value
// that is too short or too long. A negative length switches that check off.
QByteArray ausB64(const QJsonObject& o, const QString& name, int laenge)
{
    const auto ergebnis = QByteArray::fromBase64Encoding(o.value(name).toString().toLatin1(),
                                                         QByteArray::AbortOnBase64DecodingErrors);
    if (!ergebnis || (laenge >= 0 && ergebnis.decoded.size() != laenge))
        beschaedigt(name);
    return ergebnis.decoded;
}

QJsonObject schlossJson(const Schloss& s)
{
    return {{u"verfahren"_s, Verfahren},
            {u"durchlaeufe"_s, qint64(s.aufwand.durchlaeufe)},
            {u"speicher"_s, qint64(s.aufwand.speicher)},
            {u"salz"_s, b64(s.salz)},
            {u"nonce"_s, b64(s.nonce)},
            {u"chiffrat"_s, b64(s.chiffrat)}};
}

Schloss schlossAusJson(const QJsonObject& o)
{
    if (o.value(u"verfahren"_s).toString() != Verfahren)
        beschaedigt(u"unbekanntes Verfahren"_s);
    Schloss s;
    s.aufwand.durchlaeufe = quint64(o.value(u"durchlaeufe"_s).toInteger());
    s.aufwand.speicher = quint64(o.value(u"speicher"_s).toInteger());
    // Checked here, before any derivation can run with these values. A missing number reads as 0
    // and falls below the minimum; a negative one wraps in the unsigned type, -1 becoming
    // 18446744073709551615, and exceeds the maximum.
    if (s.aufwand.durchlaeufe < crypto_pwhash_OPSLIMIT_MIN || s.aufwand.durchlaeufe > HoechstDurchlaeufe ||
        s.aufwand.speicher < crypto_pwhash_MEMLIMIT_MIN || s.aufwand.speicher > HoechstSpeicher)
        beschaedigt(u"unzulässiger Aufwand"_s);
    s.salz = ausB64(o, u"salz"_s, crypto_pwhash_SALTBYTES);
    s.nonce = ausB64(o, u"nonce"_s, crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
    // The encrypted key is as long as the key itself plus the authentication tag.
    s.chiffrat =
        ausB64(o, u"chiffrat"_s, int(Datenschluessel::Laenge + crypto_aead_xchacha20poly1305_ietf_ABYTES));
    return s;
}

QJsonObject besitzerJson(const Besitzer& b)
{
    return {{u"mw"_s, b.MW},         {u"name"_s, b.Name},       {u"vorname"_s, b.Vorname},
            {u"schule"_s, b.Schule}, {u"strasse"_s, b.Strasse}, {u"plz"_s, b.PLZ},
            {u"ort"_s, b.Ort}};
}

// The order must follow the members of Besitzer, since the list fills them by position. Missing
// entries become empty texts and are no error.
Besitzer besitzerAusJson(const QJsonObject& o)
{
    const auto t = [&o](const QString& name) { return o.value(name).toString(); };
    return {t(u"mw"_s),      t(u"name"_s), t(u"vorname"_s), t(u"schule"_s),
            t(u"strasse"_s), t(u"plz"_s),  t(u"ort"_s)};
}

} // namespace

Schlossaufwand Schlossaufwand::Standard()
{
    return {crypto_pwhash_OPSLIMIT_MODERATE, crypto_pwhash_MEMLIMIT_MODERATE};
}

Schlossaufwand Schlossaufwand::Minimal()
{
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

// Draws a new salt and nonce on every call, so the same secret and data key give a different lock
// each time. The cost is stored in the lock because oeffnen needs the same values to derive the
// same wrapping key.
Schloss Schloss::anlegen(const QString& geheimnis, const Datenschluessel& schluessel, Schlossaufwand aufwand,
                         const QByteArray& zweck)
{
    KryptoBereit();
    Schloss s;
    s.aufwand = aufwand;
    s.salz = zufall(crypto_pwhash_SALTBYTES);
    s.nonce = zufall(crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
    const Datenschluessel huelle = umhuellungsSchluessel(geheimnis, s.salz, aufwand);
    const QByteArray zusatz = zusatzDaten(zweck);
    s.chiffrat.resize(qsizetype(Datenschluessel::Laenge + crypto_aead_xchacha20poly1305_ietf_ABYTES));
    unsigned long long laenge = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(
        reinterpret_cast<unsigned char*>(s.chiffrat.data()), &laenge, schluessel.bytes(),
        Datenschluessel::Laenge, reinterpret_cast<const unsigned char*>(zusatz.constData()),
        quint64(zusatz.size()), nullptr, reinterpret_cast<const unsigned char*>(s.nonce.constData()),
        huelle.bytes());
    return s;
}

// An empty result means a wrong secret, a different purpose or altered data; the authentication
// cannot tell these apart. Too little memory for the derivation is not among them: that throws
// DatenbankFehler, so it is not mistaken for a wrong password.
std::optional<Datenschluessel> Schloss::oeffnen(const QString& geheimnis, const QByteArray& zweck) const
{
    KryptoBereit();
    // A default-constructed lock has empty arrays, and the calls below would read past their ends.
    if (!vollstaendig())
        return std::nullopt;
    const Datenschluessel huelle = umhuellungsSchluessel(geheimnis, salz, aufwand);
    const QByteArray zusatz = zusatzDaten(zweck);
    Datenschluessel schluessel;
    unsigned long long laenge = 0;
    const int ergebnis = crypto_aead_xchacha20poly1305_ietf_decrypt(
        schluessel.bytes(), &laenge, nullptr, reinterpret_cast<const unsigned char*>(chiffrat.constData()),
        quint64(chiffrat.size()), reinterpret_cast<const unsigned char*>(zusatz.constData()),
        quint64(zusatz.size()), reinterpret_cast<const unsigned char*>(nonce.constData()), huelle.bytes());
    if (ergebnis != 0 || laenge != Datenschluessel::Laenge)
        return std::nullopt;
    return schluessel;
}

// Checks sizes only, not the cost and not whether the contents can be decrypted.
bool Schloss::vollstaendig() const
{
    return salz.size() == crypto_pwhash_SALTBYTES &&
           nonce.size() == crypto_aead_xchacha20poly1305_ietf_NPUBBYTES &&
           chiffrat.size() == qsizetype(Datenschluessel::Laenge + crypto_aead_xchacha20poly1305_ietf_ABYTES);
}

Schluesseldatei Schluesseldatei::anlegen(const Datenschluessel& schluessel, const QString& passwort,
                                         const QString& wiederherstellungsSchluessel,
                                         const Besitzer& besitzer, Schlossaufwand aufwand)
{
    // Normalised before locking, just as mitWiederherstellungOeffnen does before opening. Both
    // sides must use the same form, or a correctly typed recovery key would derive a different
    // wrapping key.
    const auto normiert = WiederherstellungsSchluesselNormieren(wiederherstellungsSchluessel);
    if (!normiert)
        throw DatenbankFehler(u"Der Wiederherstellungsschlüssel hat nicht seine Form."_s);
    Schluesseldatei datei;
    datei.passwort = Schloss::anlegen(passwort, schluessel, aufwand, PasswortZweck);
    datei.wiederherstellung = Schloss::anlegen(*normiert, schluessel, aufwand, WiederherstellungZweck);
    datei.finder = besitzer;
    return datei;
}

Schluesseldatei Schluesseldatei::lesen(const QString& pfad)
{
    QFile datei(pfad);
    if (!datei.exists())
        throw SchluesseldateiFehler(u"Die Schlüsseldatei '"_s + QDir::toNativeSeparators(pfad) +
                                    u"' fehlt."_s);
    // Checked before reading, so an oversized file is never loaded into memory. Exactly 65536
    // bytes are still accepted.
    if (datei.size() > HoechstGroesse)
        beschaedigt(u"zu groß"_s);
    if (!datei.open(QIODevice::ReadOnly))
        throw SchluesseldateiFehler(u"Die Schlüsseldatei '"_s + QDir::toNativeSeparators(pfad) +
                                    u"' kann nicht gelesen werden: "_s + datei.errorString());
    return ausDaten(datei.readAll());
}

// Goes from the outside in: JSON, format, version, database settings, then the locks. A foreign
// file or another version is thus named as such before its contents are judged. Failures and the
// finder text are read leniently, because the key can be recovered without them.
Schluesseldatei Schluesseldatei::ausDaten(const QByteArray& daten)
{
    QJsonParseError fehler;
    const QJsonDocument dokument = QJsonDocument::fromJson(daten, &fehler);
    if (fehler.error != QJsonParseError::NoError || !dokument.isObject())
        beschaedigt(u"kein lesbarer Inhalt"_s);
    const QJsonObject o = dokument.object();
    if (o.value(u"format"_s).toString() != Format)
        beschaedigt(u"unbekanntes Format"_s);
    if (o.value(u"version"_s).toInt() != Version)
        throw SchluesseldateiFehler(
            u"Die Schlüsseldatei stammt von einer neueren Version von Pultino und kann nicht gelesen werden."_s);
    // The settings must match the program's own exactly; an extra or missing entry is refused as
    // well.
    if (o.value(u"datenbank"_s).toObject() != VerschluesselungsEinstellungen())
        beschaedigt(u"unbekannte Einstellungen der Datenbank"_s);
    Schluesseldatei s;
    const QJsonObject schloesser = o.value(u"schloesser"_s).toObject();
    s.passwort = schlossAusJson(schloesser.value(u"passwort"_s).toObject());
    s.wiederherstellung = schlossAusJson(schloesser.value(u"wiederherstellung"_s).toObject());
    // A missing or non-numeric count becomes 0, and a negative one is raised to 0.
    s.fehlversuche = qMax(0, o.value(u"fehlversuche"_s).toInt());
    s.letzterFehlversuch = QDateTime::fromString(o.value(u"letzterFehlversuch"_s).toString(), Qt::ISODate);
    s.finder = besitzerAusJson(o.value(u"finder"_s).toObject());
    return s;
}

// The counterpart of ausDaten: a name changed here must be changed there too, or files already
// written stop being readable.
QByteArray Schluesseldatei::daten() const
{
    QJsonObject o{{u"format"_s, Format},
                  {u"version"_s, Version},
                  {u"datenbank"_s, VerschluesselungsEinstellungen()},
                  {u"schloesser"_s, QJsonObject{{u"passwort"_s, schlossJson(passwort)},
                                                {u"wiederherstellung"_s, schlossJson(wiederherstellung)}}},
                  {u"fehlversuche"_s, fehlversuche},
                  {u"finder"_s, besitzerJson(finder)}};
    // Left out when there was no failure; ausDaten turns the missing entry back into an invalid
    // time. The ISO form keeps whole seconds only.
    if (letzterFehlversuch.isValid())
        o.insert(u"letzterFehlversuch"_s, letzterFehlversuch.toString(Qt::ISODate));
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

void Schluesseldatei::schreiben(const QString& pfad) const
{
    if (!DateiGanzSchreiben(pfad, daten()))
        throw DatenbankFehler(u"Die Schlüsseldatei '"_s + QDir::toNativeSeparators(pfad) +
                              u"' konnte nicht geschrieben werden."_s);
}

std::optional<Datenschluessel> Schluesseldatei::mitPasswortOeffnen(const QString& eingabe) const
{
    return passwort.oeffnen(eingabe, PasswortZweck);
}

// Input that does not have the form of a recovery key returns at once, without the slow
// derivation.
std::optional<Datenschluessel> Schluesseldatei::mitWiederherstellungOeffnen(const QString& eingabe) const
{
    const auto normiert = WiederherstellungsSchluesselNormieren(eingabe);
    if (!normiert)
        return std::nullopt;
    return wiederherstellung.oeffnen(*normiert, WiederherstellungZweck);
}

// The key must be the one that the recovery lock holds, usually just obtained by opening a lock;
// otherwise the two locks would give different keys. The failure count is left as it is.
void Schluesseldatei::passwortSetzen(const Datenschluessel& schluessel, const QString& neuesPasswort)
{
    // Takes over the cost of the old lock, so a file made with the minimal cost keeps it.
    passwort = Schloss::anlegen(neuesPasswort, schluessel, passwort.aufwand, PasswortZweck);
}

QString SchluesseldateiPfad(const QString& programmordner)
{
    return QDir(programmordner).filePath(Schluesseldatei::DateiName);
}

// Counts code points: an emoji stored as two UTF-16 units counts as 1, while a separate combining
// accent counts as a character of its own.
int ZeichenAnzahl(const QString& text)
{
    return int(text.toUcs4().size());
}
