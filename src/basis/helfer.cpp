/*
 * Holds small helpers for questions, mail links, the version text and file names. The mail
 * functions work in two stages: a link is put together in plain text and escaped as a whole by
 * MailKodieren, then MailOeffnen passes it on without escaping it again. The file name functions
 * both rest on LetzterTrenner, which accepts either kind of slash.
 */
#include "basis/helfer.h"

#include "basis/aussenwelt.h"
#include "basis/hersteller.h"
#include "basis/rueckfragen.h"

#include <QUrl>
#include <algorithm>

namespace {

// Line breaks inside mail links, escaped by MailKodieren.
const QString Umbruch = QStringLiteral("\r\n");

// Hands the link over with its escapes exactly as built.
void MailOeffnen(Aussenwelt& welt, const QString& link)
{
    // fromEncoded takes the %XX sequences as escapes already made.
    welt.oeffnen(QUrl::fromEncoded(link.toUtf8(), QUrl::TolerantMode));
}

// Gives -1 when there is no separator, a value the callers count on: adding 1 makes mid() start at
// 0 and return the whole text.
qsizetype LetzterTrenner(const QString& pfad)
{
    return std::max(pfad.lastIndexOf(u'\\'), pfad.lastIndexOf(u'/'));
}

} // namespace

// No and Cancel both give false, so a caller must look at abbrechen to tell them apart. It is only
// ever set to true here, never reset, so it has to be false before the call.
bool FrageSpeichern(Rueckfragen& fragen, bool geaendert, bool& abbrechen)
{
    if (!geaendert)
        return false;
    const auto antwort = fragen.meldung(
        QStringLiteral("Daten wurden verändert. Wollen Sie diese Daten speichern?"),
        QStringLiteral("Speichern?"), Rueckfragen::Symbol::Frage, Rueckfragen::Knoepfe::JaNeinAbbrechen);
    if (antwort == Rueckfragen::Antwort::Abbrechen)
        abbrechen = true;
    return antwort == Rueckfragen::Antwort::Ja;
}

void DruckFehlerMelden(Rueckfragen& fragen, int nummer, const QString& beschreibung)
{
    fragen.meldung(QStringLiteral("Beim Drucken ist ein Fehler aufgetreten \nFehler: ") +
                       QString::number(nummer) + QStringLiteral("  ") + beschreibung,
                   QStringLiteral("Druckerfehler"), Rueckfragen::Symbol::Fehler);
}

// Works on a complete link: "mailto:", "?", "&" and "=" pass unchanged and keep their meaning.
// "Guten Tag" becomes "%47uten%20%54ag".
QString MailKodieren(const QString& text)
{
    QString ergebnis;
    // Three times the length is the upper limit, as one character becomes at most three and a line
    // break of two becomes six.
    ergebnis.reserve(text.size() * 3);
    for (const QChar c : text) {
        if (c == u' ')
            ergebnis += QStringLiteral("%20");
        else if (c >= u'A' && c <= u'Z')
            ergebnis += u'%' + QString::number(c.unicode(), 16).toUpper();
        else
            ergebnis += c;
    }
    // Done after the loop, which lets line breaks through untouched; escaped earlier, the letters
    // D and A of "%0D%0A" would themselves be turned into escapes.
    return ergebnis.replace(QStringLiteral("\r\n"), QStringLiteral("%0D%0A"), Qt::CaseInsensitive);
}

QString MailLinkAnAdresse(const QString& adresse)
{
    return MailKodieren(QStringLiteral("mailto:") + adresse + QStringLiteral("?subject=Hinweis: ") +
                        QStringLiteral("&body=Guten Tag, ") + Umbruch);
}

// The maker's address and the version text are escaped along with the rest, so they are put in as
// plain text.
QString SupportMailLink(int edition)
{
    return MailKodieren(QStringLiteral("mailto:") + HerstellerDerEdition(edition).SupportMail +
                        QStringLiteral("?subject=Anfrage zum Programm: Pultino") +
                        QStringLiteral("&body=Guten Tag, ") + Umbruch +
                        QStringLiteral("ich nutze Ihr Programm 'Pultino' Version: ") + VersionsText() +
                        Umbruch + QStringLiteral("Ich habe folgendes Problem: ") + Umbruch);
}

void MailAnAdresse(Aussenwelt& welt, const QString& adresse)
{
    MailOeffnen(welt, MailLinkAnAdresse(adresse));
}

void SupportMail(Aussenwelt& welt, int edition)
{
    MailOeffnen(welt, SupportMailLink(edition));
}

QString VersionsText(int major, int minor, int patch)
{
    const QString anfang = major == 0 ? QStringLiteral("Beta 0.") : QString::number(major) + u'.';
    return anfang + QString::number(minor) + u'.' + QString::number(patch);
}

QString VersionsText()
{
    return VersionsText(PULTINO_VERSION_MAJOR, PULTINO_VERSION_MINOR, PULTINO_VERSION_PATCH);
}

// A path that ends in a separator gives an empty name.
QString DateiNameAusPfad(const QString& pfad)
{
    return pfad.mid(LetzterTrenner(pfad) + 1);
}

QString DateiNameOhneEndung(const QString& pfad)
{
    QString name = pfad.trimmed();
    // Only a point in the file name itself starts an extension, not one in a folder name.
    const qsizetype punkt = name.lastIndexOf(u'.');
    // In "C:\a.b\datei" the last point is at 4 and the last separator at 6, so nothing is cut. In
    // "C:\a.b\x.das" the point at 8 lies behind it and "x" remains. Only the last extension goes:
    // "a.b.das" gives "a.b". Without point and separator both are -1 and the name stays whole.
    if (punkt > LetzterTrenner(name))
        name.truncate(punkt);
    return DateiNameAusPfad(name);
}
