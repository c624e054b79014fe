#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One page of the manual: its file in the help folder, its title, the keywords that lead
// to it (the windows' help keywords among them) and its text for the full-text search.
struct HilfeSeite
{
    QString datei;
    QString titel;
    QStringList stichwoerter;
    QString text;
};

struct HilfeIndexEintrag
{
    QString wort;
    QString datei;
};

struct HilfeTreffer
{
    QString datei;
    QString titel;
    int anzahl = 0;
};

// The manual in the help folder. Every page names its keywords in
// <meta name="keywords" content="Klasse; Klassenbuch">, so the keyword table stays with
// the pages; the start page index.html lists the chapters in the order of the contents.
class HilfeVerzeichnis
{
public:
    static inline const QString StartSeite = QStringLiteral("index.html");

    explicit HilfeVerzeichnis(const QString& ordner);

    const QString& ordner() const { return m_ordner; }
    QString pfad(const QString& datei) const;
    bool leer() const { return m_seiten.isEmpty(); }

    // The pages in the order of the contents: the start page, the chapters it links to,
    // then any other page by title.
    const QList<HilfeSeite>& seiten() const { return m_seiten; }
    const HilfeSeite* seite(const QString& datei) const;
    // The start page, else the first page; empty without pages.
    QString start() const;

    // The page of a keyword (trimmed, case-insensitive); empty when no page names it.
    QString seiteZumStichwort(const QString& stichwort) const;
    // All keywords in alphabetical order.
    const QList<HilfeIndexEintrag>& stichwoerter() const { return m_stichwoerter; }
    // The index entries for what the user typed: those containing the whole text; when
    // none does, those containing one of its words, so that an unknown keyword still
    // leads to related pages. An empty text gives all.
    QList<HilfeIndexEintrag> stichwoerterZu(const QString& eingabe) const;

    // The pages containing every word of the query (case-insensitive, also inside longer
    // words), most hits first.
    QList<HilfeTreffer> suchen(const QString& anfrage) const;

private:
    void seitenLesen();
    void ordnen(const QStringList& kapitel);

    QString m_ordner;
    QList<HilfeSeite> m_seiten;
    QList<HilfeIndexEintrag> m_stichwoerter;
};

// Reads one page from its HTML; the links it makes to other pages come back in kapitel.
HilfeSeite HilfeSeiteLesen(const QString& datei, const QString& html, QStringList* kapitel = nullptr);
