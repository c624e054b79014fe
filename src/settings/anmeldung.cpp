/*
 * Controls the sign-in with a password whose code is stored in row 0 of the password table.
 * AnmeldeZustand() has to run first: it derives the state from that row and the stored count of
 * failures, and the instruction text follows from this state. A right password clears the count, a
 * wrong one raises it. A master password, kept in the rows above 0, is used up, marks row 0 as
 * reset and ends the program, so that a new password can be set at the next sign-in. The service
 * code instead prepares the stick again.
 */
#include "anmeldung.h"

#include "app/programm.h"
#include "app/rueckfragen.h"
#include "app/stickvorbereiten.h"
#include "app/uhr.h"
#include "settings/hersteller.h"
#include "store/datenbank.h"
#include "store/kodierung.h"
#include "store/profile.h"
#include "store/sql.h"
#include "store/tabellen.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString PasswortFehler = u"Passwortfehler"_s;
const QString GrossKlein = u"Achten Sie auf Groß/Kleinschreibung"_s;
constexpr int ServiceCodeLaenge = 8;

// Codes are compared as the program compares texts: without regard to case.
bool gleich(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString zeile0()
{
    // The ID stays a placeholder, so each caller passes 0 as the parameter.
    return SqlID(Tabelle::Passwort) + u'?';
}

QString text(const Datensatz& satz, const QString& feld)
{
    return WertOderStandard(satz.wert(feld), QString()).toString();
}

// Only assigns the fields. The record must already be in edit or addNew state, and the caller has
// to write it with update().
void BesitzerSetzen(Datensatz& satz, const QString& code, const Besitzer& daten)
{
    satz.setzeWert(u"Passwort"_s, code);
    satz.setzeWert(u"MW"_s, daten.MW);
    satz.setzeWert(u"BesitzerName"_s, daten.Name);
    satz.setzeWert(u"BesitzerVorname"_s, daten.Vorname);
    satz.setzeWert(u"Schule"_s, daten.Schule);
    satz.setzeWert(u"Strasse"_s, daten.Strasse);
    satz.setzeWert(u"PLZ"_s, daten.PLZ);
    satz.setzeWert(u"Ort"_s, daten.Ort);
}

// Row 0 of t_Passwort, added with ID 0 when it is missing, ready for assigning.
Datensatz Zeile0Bearbeiten(Datenbank& db)
{
    Datensatz satz = db.oeffnen(zeile0(), {0});
    if (satz.eof()) {
        satz.addNew();
        satz.setzeWert(u"ID"_s, 0);
    } else {
        satz.edit();
    }
    return satz;
}

// Keeps the owner in memory, from where Anweisung() takes the name and address for the text of a
// locked stick.
void BesitzerWerteSetzen(Programmwerte& werte, const Besitzer& daten)
{
    werte.BesitzerMW = daten.MW;
    werte.BesitzerName = daten.Name;
    werte.BesitzerVorname = daten.Vorname;
    werte.BesitzerSchule = daten.Schule;
    werte.BesitzerStrasse = daten.Strasse;
    werte.BesitzerPLZ = daten.PLZ;
    werte.BesitzerOrt = daten.Ort;
}

} // namespace

QString ServiceCode(const QDateTime& jetzt)
{
    // Only the tens digit of the minute is used, so a code holds for up to ten minutes: from 14:30
    // to 14:39 the digit is 3 and the text is "33333", the date with the hour 14, then "3333".
    const QChar zehnerMinute = jetzt.toString(u"mm"_s).at(0);
    const QString text =
        QString(5, zehnerMinute) + jetzt.toString(u"dd.MM.yyyy hh"_s) + QString(4, zehnerMinute);
    QString code;
    // Only the letters A to Z are kept, in lower case, until there are eight. If the encoded text
    // has fewer letters, the code is shorter.
    for (const QChar c : Kodierung::CodeBilden(text)) {
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            code += c.toLower();
        if (code.size() == ServiceCodeLaenge)
            break;
    }
    return code;
}

// Accepts only characters the encoding can handle, and no apostrophe. An empty text passes, so
// callers that need an entry must test for that themselves.
bool AnmeldeEingabeZulaessig(const QString& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c != u'\'' && Kodierung::Kodierbar(c); });
}

bool BesitzerSpeichern(Programm& programm, const QString& passwortCode, const Besitzer& daten,
                       bool datenKodieren)
{
    Datenbank& db = programm.db;
    try {
        // The owner row and the encoding of the data share one transaction, because the data are
        // encoded with the very code that the row stores.
        Datenbank::Transaktion t(db);
        Datensatz satz = Zeile0Bearbeiten(db);
        BesitzerSetzen(satz, passwortCode, daten);
        satz.update();
        if (datenKodieren) {
            // A stick prepared elsewhere may hold encoded data; they are encoded once only.
            db.KodierungAufheben();
            db.DatenbestandKodieren(passwortCode);
        }
        t.commit();
    } catch (const DatenbankFehler& fehler) {
        programm.fragen.meldung(fehler.meldung(), u"Speichern"_s, Rueckfragen::Symbol::Fehler);
        return false;
    }
    // Reached only after the commit, so a failed save neither changes the owner in memory nor
    // signs anyone in.
    BesitzerWerteSetzen(programm.werte, daten);
    programm.werte.Angemeldet = true;
    return true;
}

Anmeldung::Anmeldung(Programm& programm, StickVorgaben vorgaben)
    : m_programm(programm), m_vorgaben(std::move(vorgaben))
{
}

// The markers in row 0 take precedence over the count of failures. For an ordinary row the count
// itself is the state: 2 failures give 2, while 7 are cut to 4, the lock.
int Anmeldung::AnmeldeZustand()
{
    const Datensatz satz = m_programm.db.oeffnen(zeile0(), {0});
    const int fehlversuche = Fehlversuche();
    if (satz.eof()) {
        // Only master passwords can be accepted now; failures still lock the stick.
        m_zustand = fehlversuche >= Anmeldestatus::Gesperrt ? Anmeldestatus::Gesperrt : 3;
        return m_zustand;
    }
    const QString code = text(satz, u"Passwort"_s);
    // The row holds codes, not plain words, so the marker words are encoded before they are
    // compared.
    if (gleich(code, Kodierung::CodeBilden(m_vorgaben.NeuerStickWort))) {
        m_programm.db.DateTabelleAnlegen();
        m_zustand = Anmeldestatus::NeuerStick;
    } else if (gleich(code, Kodierung::CodeBilden(m_vorgaben.ResetWort))) {
        m_zustand = Anmeldestatus::Zurueckgesetzt;
    } else {
        // Done only for an ordinary row: after a reset the owner fields hold the name of the
        // manufacturer instead of an owner.
        BesitzerLesen();
        // Any count from 4 on is the lock; it never reaches the numbers of the markers.
        m_zustand = std::clamp(fehlversuche, 0, int(Anmeldestatus::Gesperrt));
    }
    return m_zustand;
}

bool Anmeldung::einrichten() const
{
    // In both of these states no personal password has been set yet.
    return m_zustand == Anmeldestatus::Zurueckgesetzt || m_zustand == Anmeldestatus::NeuerStick;
}

void Anmeldung::BesitzerLesen()
{
    const Datensatz satz = m_programm.db.oeffnen(zeile0(), {0});
    BesitzerWerteSetzen(m_programm.werte,
                        {text(satz, u"MW"_s), text(satz, u"BesitzerName"_s), text(satz, u"BesitzerVorname"_s),
                         text(satz, u"Schule"_s), text(satz, u"Strasse"_s), text(satz, u"PLZ"_s),
                         text(satz, u"Ort"_s)});
}

int Anmeldung::Fehlversuche()
{
    // A negative stored number counts as 0.
    return int(std::max(0LL, FuehrendeZahl(ProfilLesen(m_programm.db, FehlversuchProfil))));
}

void Anmeldung::FehlversucheSchreiben(int anzahl)
{
    ProfilSchreiben(m_programm.db, m_programm.log, FehlversuchProfil, QString::number(anzahl));
}

QString Anmeldung::SupportMail() const
{
    return HerstellerDerEdition(m_programm.werte.Edition).SupportMail;
}

QString Anmeldung::Anweisung() const
{
    // States 0 to 3 are the failures so far, the two markers ask for a first password, and what
    // remains is the lock.
    switch (m_zustand) {
    case 0:
        return u"Geben Sie bitte Ihr Passwort ein oder klicken Sie 'Ändern', um Ihr bestehendes Passwort zu "
               u"ändern."_s;
    case 1:
        return u"Geben Sie bitte Ihr Passwort ein. Sie hatten bereits einen Fehlversuch...\n"_s + GrossKlein;
    case 2:
        return u"Nach zwei Fehlversuchen sollten sie jetzt Ihr richtiges Passwort eingeben\n"_s + GrossKlein;
    case 3:
        return u"Sie haben einen letzten Versuch, Ihr Passwort einzugeben...\n"_s + GrossKlein;
    case Anmeldestatus::Zurueckgesetzt:
    case Anmeldestatus::NeuerStick:
        return u"Das persönliche Passwort, dass Sie jetzt eingeben, bitte gut merken.\n"_s +
               u"Sollten Sie Ihr Passwort vergessen haben, senden Sie uns bitte eine eMail mit "_s +
               u"Ihrer Rechnungsnummer an "_s + SupportMail();
    default:
        break;
    }
    // The text for a locked stick names its owner, so that a finder can return it. The values come
    // from BesitzerLesen(), or keep what they held before if row 0 is missing.
    const Programmwerte& w = m_programm.werte;
    const Hersteller& hersteller = HerstellerDerEdition(w.Edition);
    return u"Anscheinend haben Sie Ihr Passwort vergessen oder Sie sind der hoffentlich"_s +
           u" ehrliche Finder dieses Sticks. Dieser Stick gehört: "_s + u'\n' + w.BesitzerVorname + u' ' +
           w.BesitzerName + u'\n' + w.BesitzerSchule + u'\n' + w.BesitzerStrasse + u'\n' + w.BesitzerPLZ +
           u' ' + w.BesitzerOrt + u'\n' + u"Bitte wenden Sie sich zwecks Klärung an die Firma: "_s + u'\n' +
           hersteller.Firma + u", "_s + hersteller.Strasse + u", "_s + hersteller.Ort + u'\n' +
           u"oder im Internet: "_s + hersteller.Web + u'\n' + u"eMail: "_s + hersteller.SupportMail;
}

QString Anmeldung::AenderungsAnweisung() const
{
    return u"Geben Sie Ihr neues Passwort 2 mal ein. Bitte gut merken. Wenn Sie es vergessen sollten, bitte "
           u"Mail an "_s +
           SupportMail();
}

bool Anmeldung::istServiceCode(const QString& eingabe) const
{
    const QString code = ServiceCode(m_programm.uhr.jetzt());
    // The code is computed from the present time at every check. Without the test for emptiness,
    // an empty entry would match a code without letters.
    return !code.isEmpty() && gleich(eingabe, code);
}

void Anmeldung::ServiceCodeAusfuehren()
{
    StickVorbereiten(m_programm, m_vorgaben);
    m_programm.beenden();
}

bool Anmeldung::PasswortPruefen(const QString& eingabe)
{
    // Once locked, the entry is not compared at all, neither with the password nor with the master
    // passwords, but it still counts as a failure.
    if (!gesperrt()) {
        const QString code = Kodierung::CodeBilden(eingabe);
        const Datensatz satz = m_programm.db.oeffnen(zeile0(), {0});
        if (!satz.eof() && gleich(text(satz, u"Passwort"_s), code)) {
            FehlversucheSchreiben(0);
            return true;
        }
        // False here does not mean a wrong entry: the master password has been carried out, the
        // count is already 0 and the program is ending, so no failure must be added.
        if (SuperpasswortPruefen(code))
            return false;
    }
    FehlversucheSchreiben(Fehlversuche() + 1);
    return false;
}

bool Anmeldung::SuperpasswortPruefen(const QString& code)
{
    // ID > 0 leaves out the owner's row. The loop ends at the first match, whose row has been
    // deleted by then.
    for (Datensatz satz = m_programm.db.oeffnen(SqlWhere(Tabelle::Passwort) + u"ID > 0"_s); !satz.eof();
         satz.moveNext()) {
        if (gleich(text(satz, u"Passwort"_s), code)) {
            SuperpasswortAusfuehren(satz.wert(u"ID"_s).toInt());
            return true;
        }
    }
    return false;
}

// The used master password goes together with the reset of row 0, so it is never spent
// without effect.
void Anmeldung::SuperpasswortAusfuehren(int zeile)
{
    Datenbank& db = m_programm.db;
    {
        // The block ends the transaction before the message below appears, so it is not held open
        // while the user reads.
        Datenbank::Transaktion t(db);
        db.execute(u"DELETE FROM "_s + Tabelle::Voll(Tabelle::Passwort) + u" WHERE ID = ?"_s, {zeile});
        const QString firma = HerstellerDerEdition(m_programm.werte.Edition).Firma;
        Datensatz satz = Zeile0Bearbeiten(db);
        // This code is what AnmeldeZustand() recognises as Zurueckgesetzt at the next start.
        BesitzerSetzen(satz, Kodierung::CodeBilden(m_vorgaben.ResetWort),
                       {u"M"_s, firma, firma, firma, firma, firma, firma});
        satz.update();
        // BesitzerSpeichern() does not touch the count, so without this line the old failures
        // would apply again as soon as a new password is stored.
        FehlversucheSchreiben(0);
        t.commit();
    }
    m_programm.fragen.meldung(u"Es wurde ein Superpasswort eingegeben. Das Programm wird beendet.\n"_s
                              u"Bei der nächsten Anmeldung können Sie ein neues Passwort festlegen..."_s,
                              u"Superpasswort!!!"_s, Rueckfragen::Symbol::Information);
    m_programm.beenden();
}

bool Anmeldung::PasswortSpeichern(const QString& eingabe)
{
    // Changes an existing row 0 only and adds none, unlike Zeile0Bearbeiten(); 0 changed rows
    // therefore mean that the row is missing.
    const int geaendert = m_programm.db.execute(u"UPDATE "_s + Tabelle::Voll(Tabelle::Passwort) +
                                                    u" SET Passwort = ? WHERE ID = 0"_s,
                                                {Kodierung::CodeBilden(eingabe)});
    if (geaendert == 0) {
        m_programm.fragen.meldung(u"Passwortspeicherung fehlerhaft... "_s + SupportMail(), PasswortFehler,
                                  Rueckfragen::Symbol::Fehler);
        return false;
    }
    return true;
}

bool Anmeldung::NeuesPasswortUebernehmen(const QString& eingabe, const QString& wiederholung)
{
    // Upper and lower case are ignored, so "Geheim" and "geheim" count as the same entry. Two
    // empty entries pass this test and are refused by the next one.
    if (!gleich(eingabe, wiederholung)) {
        m_programm.fragen.meldung(
            u"Ihre beiden Eingaben sind nicht identisch. Bitte überprüfen und neu eingeben..."_s,
            PasswortFehler, Rueckfragen::Symbol::Warnung);
        return false;
    }
    // An entry of spaces alone counts as empty; otherwise the entry is passed on with its outer
    // spaces.
    if (eingabe.trimmed().isEmpty()) {
        m_programm.fragen.meldung(u"Sie haben kein Passwort eingegeben..."_s, PasswortFehler,
                                  Rueckfragen::Symbol::Warnung);
        return false;
    }
    PasswortSpeichern(eingabe);
    return true;
}
