/*
 * Reads a folder of HTML pages into memory and answers lookups by file name, keyword and full text
 * from there. The constructor does the whole load: seitenLesen parses the pages with
 * HilfeSeiteLesen, puts them in order by the links of the start page and then builds the sorted
 * keyword index. The query methods are const and work on these two lists, so a page changed on
 * disk later is not noticed by an existing object. Page order also decides ties, both between
 * equal keywords and between search results with equal counts.
 */
#include "domain/hilfe.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The dot has to match line breaks too, because a title or a script block may run over several
// lines.
constexpr auto Optionen =
    QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption;

QString EntitaetenLoesen(QString text)
{
    static const QRegularExpression zahl(u"&#(x?)([0-9a-f]+);"_s, QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch treffer;
    qsizetype ab = 0;
    while ((treffer = zahl.match(text, ab)).hasMatch()) {
        // "&#228;" is read as decimal and "&#xE4;" as hexadecimal; both give "ä".
        const int basis = treffer.captured(1).isEmpty() ? 10 : 16;
        const char32_t code = treffer.captured(2).toUInt(nullptr, basis);
        const QString zeichen = QString::fromUcs4(&code, 1);
        text.replace(treffer.capturedStart(), treffer.capturedLength(), zeichen);
        // Continuing behind the inserted character keeps this loop from reading its own output
        // again. The size is 2 for characters that need a surrogate pair.
        ab = treffer.capturedStart() + zeichen.size();
    }
    // The names a German page uses; &amp; comes last so that "&amp;lt;" stays "&lt;".
    static const QList<QPair<QString, QString>> namen = {
        {u"&nbsp;"_s, u" "_s},  {u"&auml;"_s, u"ä"_s},   {u"&ouml;"_s, u"ö"_s},  {u"&uuml;"_s, u"ü"_s},
        {u"&Auml;"_s, u"Ä"_s},  {u"&Ouml;"_s, u"Ö"_s},   {u"&Uuml;"_s, u"Ü"_s},  {u"&szlig;"_s, u"ß"_s},
        {u"&ndash;"_s, u"–"_s}, {u"&mdash;"_s, u"—"_s},  {u"&bdquo;"_s, u"„"_s}, {u"&ldquo;"_s, u"“"_s},
        {u"&rdquo;"_s, u"”"_s}, {u"&hellip;"_s, u"…"_s}, {u"&euro;"_s, u"€"_s},  {u"&shy;"_s, QString()},
        {u"&quot;"_s, u"\""_s}, {u"&lt;"_s, u"<"_s},     {u"&gt;"_s, u">"_s},    {u"&amp;"_s, u"&"_s}};
    // The replacement respects case, which keeps "&auml;" and "&Auml;" apart.
    for (const auto& [name, zeichen] : namen)
        text.replace(name, zeichen);
    return text;
}

QString TitelLesen(const QString& html)
{
    static const QRegularExpression titel(u"<title>(.*?)</title>"_s, Optionen);
    // A page without a title element yields an empty capture and so an empty title.
    return EntitaetenLoesen(titel.match(html).captured(1)).simplified();
}

QStringList StichwoerterLesen(const QString& html)
{
    // The pattern expects name directly before content, both in double quotes; a page that writes
    // the tag differently has no keywords.
    static const QRegularExpression meta(u"<meta\\s+name=\"keywords\"\\s+content=\"([^\"]*)\""_s, Optionen);
    QStringList woerter;
    // Entities are resolved before the split because they end in a semicolon themselves:
    // "Sch&uuml;ler; Klasse" would otherwise break inside the first word.
    for (const QString& wort : EntitaetenLoesen(meta.match(html).captured(1)).split(u';')) {
        if (!wort.trimmed().isEmpty())
            woerter.append(wort.simplified());
    }
    return woerter;
}

// The text a reader sees: no head, no scripts or styles, no tags.
QString TextLesen(QString html)
{
    // The \b keeps <header> from being taken for <head>, and \1 demands the closing tag of the
    // same name.
    static const QRegularExpression unsichtbar(u"<(head|script|style)\\b.*?</\\1>"_s, Optionen);
    static const QRegularExpression marke(u"<[^>]*>"_s, Optionen);
    // These blocks must go before the single tags do; once the tags are gone, nothing marks where
    // script text begins and ends.
    html.remove(unsichtbar);
    // A space takes the place of the tag so that neighbouring table cells such as "Klasse" and "5"
    // do not run together.
    html.replace(marke, u" "_s);
    // Entities come after the tags, so an example written as "&lt;b&gt;" stays in the text as
    // "<b>" instead of being removed.
    return EntitaetenLoesen(html).simplified();
}

QStringList KapitelLesen(const QString& html)
{
    // Excluding colon, slash and # from the name leaves out web addresses, other folders and jumps
    // within the page. "klasse.html#neu" counts as klasse.html.
    static const QRegularExpression verweis(u"<a\\s[^>]*href=\"([^\":#/]+\\.html)(#[^\"]*)?\""_s, Optionen);
    QStringList kapitel;
    for (auto it = verweis.globalMatch(html); it.hasNext();) {
        const QString datei = it.next().captured(1);
        if (!kapitel.contains(datei))
            kapitel.append(datei);
    }
    return kapitel;
}

bool GleichOhneGrossKlein(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

int Vorkommen(const QString& text, const QString& wort)
{
    // Hits inside longer words count as well, so "Klasse" is also found in "Klassenbuch".
    return int(text.count(wort, Qt::CaseInsensitive));
}

} // namespace

HilfeSeite HilfeSeiteLesen(const QString& datei, const QString& html, QStringList* kapitel)
{
    if (kapitel)
        *kapitel = KapitelLesen(html);
    return {datei, TitelLesen(html), StichwoerterLesen(html), TextLesen(html)};
}

HilfeVerzeichnis::HilfeVerzeichnis(const QString& ordner) : m_ordner(ordner)
{
    seitenLesen();
}

QString HilfeVerzeichnis::pfad(const QString& datei) const
{
    return QDir(m_ordner).filePath(datei);
}

void HilfeVerzeichnis::seitenLesen()
{
    QStringList kapitel;
    // A missing folder gives an empty list, which leaves the object without pages rather than
    // failing.
    const QStringList dateien = QDir(m_ordner).entryList({u"*.html"_s}, QDir::Files, QDir::Name);
    for (const QString& datei : dateien) {
        QFile f(pfad(datei));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QStringList verweise;
        m_seiten.append(HilfeSeiteLesen(datei, QString::fromUtf8(f.readAll()), &verweise));
        if (datei == StartSeite)
            kapitel = verweise;
    }
    // Must run before the index is built: the stable sort below keeps page order among equal
    // keywords, and seiteZumStichwort takes the first match, so the page earlier in the contents
    // wins.
    ordnen(kapitel);

    for (const HilfeSeite& seite : std::as_const(m_seiten)) {
        for (const QString& wort : seite.stichwoerter)
            m_stichwoerter.append({wort, seite.datei});
    }
    // The German collation places "ä" near "a", where a plain comparison of character codes would
    // put it after "z".
    QCollator sortierung{QLocale(QLocale::German)};
    sortierung.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(m_stichwoerter.begin(), m_stichwoerter.end(),
                     [&](const HilfeIndexEintrag& a, const HilfeIndexEintrag& b) {
                         return sortierung.compare(a.wort, b.wort) < 0;
                     });
}

void HilfeVerzeichnis::ordnen(const QStringList& kapitel)
{
    QCollator sortierung{QLocale(QLocale::German)};
    // With links to a.html and b.html the ranks are -1 for the start page, 0 and 1 for these two,
    // and 2 for the remaining pages, which are then sorted by title. The start page is tested
    // first, so a link to itself does not move it.
    const auto rang = [&](const HilfeSeite& seite) {
        if (seite.datei == StartSeite)
            return qsizetype(-1);
        const qsizetype stelle = kapitel.indexOf(seite.datei);
        return stelle < 0 ? kapitel.size() : stelle;
    };
    std::stable_sort(m_seiten.begin(), m_seiten.end(), [&](const HilfeSeite& a, const HilfeSeite& b) {
        const qsizetype ra = rang(a), rb = rang(b);
        return ra != rb ? ra < rb : sortierung.compare(a.titel, b.titel) < 0;
    });
}

const HilfeSeite* HilfeVerzeichnis::seite(const QString& datei) const
{
    // The name must match exactly, including case. The pointer leads into m_seiten and is valid no
    // longer than this object.
    for (const HilfeSeite& s : m_seiten) {
        if (s.datei == datei)
            return &s;
    }
    return nullptr;
}

QString HilfeVerzeichnis::start() const
{
    if (seite(StartSeite))
        return StartSeite;
    return m_seiten.isEmpty() ? QString() : m_seiten.first().datei;
}

QString HilfeVerzeichnis::seiteZumStichwort(const QString& stichwort) const
{
    // Stored keywords went through simplified() too, so extra spaces between words do not prevent
    // a match.
    const QString gesucht = stichwort.simplified();
    if (gesucht.isEmpty())
        return {};
    for (const HilfeIndexEintrag& eintrag : m_stichwoerter) {
        if (GleichOhneGrossKlein(eintrag.wort, gesucht))
            return eintrag.datei;
    }
    return {};
}

QList<HilfeIndexEintrag> HilfeVerzeichnis::stichwoerterZu(const QString& eingabe) const
{
    const QString text = eingabe.simplified();
    const auto auswahl = [&](auto passt) {
        QList<HilfeIndexEintrag> gefunden;
        std::copy_if(m_stichwoerter.begin(), m_stichwoerter.end(), std::back_inserter(gefunden), passt);
        return gefunden;
    };
    // An empty text is contained in any keyword, which is how empty input returns the full index.
    const QList<HilfeIndexEintrag> ganz =
        auswahl([&](const HilfeIndexEintrag& e) { return e.wort.contains(text, Qt::CaseInsensitive); });
    if (!ganz.isEmpty())
        return ganz;
    const QStringList woerter = text.split(u' ', Qt::SkipEmptyParts);
    // For "Klasse drucken", when no entry contains the whole phrase, those with "Klasse" or
    // "drucken" are returned, still in alphabetical order.
    return auswahl([&](const HilfeIndexEintrag& e) {
        return std::any_of(woerter.begin(), woerter.end(),
                           [&](const QString& wort) { return e.wort.contains(wort, Qt::CaseInsensitive); });
    });
}

QList<HilfeTreffer> HilfeVerzeichnis::suchen(const QString& anfrage) const
{
    const QStringList woerter = anfrage.simplified().split(u' ', Qt::SkipEmptyParts);
    QList<HilfeTreffer> treffer;
    if (woerter.isEmpty())
        return treffer;
    for (const HilfeSeite& seite : m_seiten) {
        // TextLesen drops the head and the title with it, so the title is added here to be
        // searchable.
        const QString text = seite.titel + u' ' + seite.text;
        int anzahl = 0;
        bool alle = true;
        for (const QString& wort : woerter) {
            const int n = Vorkommen(text, wort);
            // One missing word rules the page out however often the others occur: 3 and 2 hits
            // give 5, while 9 and 0 give no result.
            alle = alle && n > 0;
            anzahl += n;
        }
        if (alle)
            treffer.append({seite.datei, seite.titel, anzahl});
    }
    // Pages with equal counts stay in the order of the contents because the sort is stable.
    std::stable_sort(treffer.begin(), treffer.end(),
                     [](const HilfeTreffer& a, const HilfeTreffer& b) { return a.anzahl > b.anzahl; });
    return treffer;
}
