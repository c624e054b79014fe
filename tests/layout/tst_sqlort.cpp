/*
 * Splits C++ source text into bare code and string literals, then looks for SQL keywords in the
 * literals and for calls of the statement builders in the code. The finds come back as readable
 * strings, and an empty list means that the source keeps the rule. One test sends short snippets
 * down this path to pin down what counts as a find. The other walks the real source tree, leaves
 * out the folders that may hold SQL, and fails with the finds and their files.
 */
#include "testregistry.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// SQL is written in the store and the domain only; every other floor asks them.
bool DarfSqlEnthalten(const QString& datei)
{
    // The slash is part of the prefix, so a folder whose name merely begins with "store" does not
    // pass. The path must be relative to src/ and have no leading slash.
    return datei.startsWith(u"store/"_s) || datei.startsWith(u"domain/"_s);
}

// The code of a source file without its comments, and its string literals one by one.
struct Zerlegt
{
    QString code;
    QStringList texte;
};

// Goes through the text once, with lage telling what the current character lies in. Quotes are
// dropped but prefixes and suffixes stay: u"x"_s leaves u_s in code and x in texte. The content of
// a character literal goes into neither.
Zerlegt Zerlegen(const QString& quelle)
{
    Zerlegt ergebnis;
    QString text;
    enum class Lage
    {
        Code,
        Text,
        Zeichen,
        Zeile,
        Block
    } lage = Lage::Code;
    for (qsizetype i = 0; i < quelle.size(); ++i) {
        const QChar c = quelle.at(i);
        // At the last character the lookahead is a null QChar, so the cases below can test it
        // without a bounds check.
        const QChar naechstes = i + 1 < quelle.size() ? quelle.at(i + 1) : QChar();
        switch (lage) {
        case Lage::Code:
            if (c == u'/' && naechstes == u'/')
                lage = Lage::Zeile;
            else if (c == u'/' && naechstes == u'*')
                lage = Lage::Block;
            else if (c == u'"')
                lage = Lage::Text;
            else if (c == u'\'')
                lage = Lage::Zeichen;
            else
                ergebnis.code += c;
            break;
        case Lage::Text:
        case Lage::Zeichen:
            if (c == u'\\') {
                // The character after the backslash is taken as it stands and stepped over, so an
                // escaped quote does not end the literal.
                text += naechstes;
                ++i;
            } else if (c == (lage == Lage::Text ? u'"' : u'\'')) {
                if (lage == Lage::Text)
                    ergebnis.texte << text;
                text.clear();
                lage = Lage::Code;
            } else {
                text += c;
            }
            break;
        case Lage::Zeile:
            if (c == u'\n') {
                // The line break stays in the code, so that the words before and after the comment
                // do not run together.
                ergebnis.code += c;
                lage = Lage::Code;
            }
            break;
        case Lage::Block:
            if (c == u'*' && naechstes == u'/') {
                // Steps over the closing slash, which would otherwise be read as code.
                ++i;
                lage = Lage::Code;
            }
            break;
        }
    }
    return ergebnis;
}

// What in a file outside the store and the domain reads like SQL: a literal with a keyword
// of a statement, or a call of the store's statement builders.
QStringList SqlFunde(const QString& quelle)
{
    // Matching is case-sensitive and by whole words, so "select the update" is not a find.
    static const QRegularExpression Schluesselwort(
        u"\\b(SELECT|INSERT|UPDATE|DELETE|WHERE|FROM|JOIN|ORDER BY|GROUP BY|CREATE|ALTER|DROP|PRAGMA|VALUES)\\b"_s);
    static const QRegularExpression Baustein(u"\\b(SqlTabelle|SqlWhere|SqlID|SqlDatum)\\s*\\("_s);
    const Zerlegt zerlegt = Zerlegen(quelle);
    QStringList funde;
    // A literal gives one find however many keywords it holds. Literals come before builder calls,
    // and erkennung compares that order too.
    for (const QString& text : zerlegt.texte) {
        if (Schluesselwort.match(text).hasMatch())
            funde << u"\"%1\""_s.arg(text);
    }
    for (const auto& treffer : Baustein.globalMatch(zerlegt.code))
        funde << treffer.captured(1) + u"(…)"_s;
    return funde;
}

} // namespace

class tst_SqlOrt : public QObject
{
    Q_OBJECT

private slots:
    void erkennung_data()
    {
        QTest::addColumn<QString>("quelle");
        QTest::addColumn<QStringList>("funde");
        QTest::newRow("Abfrage im Text") << u"db.wert(u\"SELECT COUNT(*) FROM t_X\"_s);"_s
                                         << QStringList{u"\"SELECT COUNT(*) FROM t_X\""_s};
        QTest::newRow("Bedingung im Text") << u"auto s = QStringLiteral(\"WHERE KlassenID = \");"_s
                                           << QStringList{u"\"WHERE KlassenID = \""_s};
        QTest::newRow("Baustein") << u"m_db.oeffnen(SqlID(tabelle) + u'?');"_s << QStringList{u"SqlID(…)"_s};
        QTest::newRow("im Kommentar") << u"// \"WHERE KlassenID = 7\" gives 7, SqlID(x)\n"
                                         "/* SELECT \"FROM\" */ int a = 1;"_s
                                      << QStringList{};
        QTest::newRow("deutscher Text") << u"meldung(u\"Wählen Sie aus, von wo\"_s);"_s << QStringList{};
        QTest::newRow("Kleinschreibung") << u"u\"select the update\"_s"_s << QStringList{};
        QTest::newRow("Anführungszeichen im Text")
            << u"u\"Er sagte \\\"SELECT\\\"\"_s; u\"x\"_s"_s << QStringList{u"\"Er sagte \"SELECT\"\""_s};
        // If '"' were not read as a character literal, its quote would open a string and shift the
        // pairs after it, and DROP would land outside the literals.
        QTest::newRow("Zeichen mit Anführungszeichen")
            << u"c == '\"' ? \"\" : \"DROP\""_s << QStringList{u"\"DROP\""_s};
        QTest::newRow("ähnlicher Name") << u"MySqlIDs(x); SqlDatumText(y);"_s << QStringList{};
    }

    void erkennung()
    {
        QFETCH(QString, quelle);
        QFETCH(QStringList, funde);
        QCOMPARE(SqlFunde(quelle), funde);
    }

    // Windows, dialogs, drawings and the start-up ask the store and the domain instead of
    // writing SQL.
    void quellbaum()
    {
        const QString src = QStringLiteral(PULTINO_QUELLEN) + u"/src"_s;
        QStringList funde;
        int dateien = 0;
        QDirIterator it(src, {u"*.h"_s, u"*.cpp"_s}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile datei(it.next());
            QVERIFY2(datei.open(QIODevice::ReadOnly), qPrintable(datei.fileName()));
            // Cuts off src and the slash after it, which gives the form DarfSqlEnthalten expects,
            // such as "store/sql.h".
            const QString name = datei.fileName().mid(src.size() + 1);
            ++dateien;
            if (DarfSqlEnthalten(name))
                continue;
            for (const QString& fund : SqlFunde(QString::fromUtf8(datei.readAll())))
                funde << name + u": "_s + fund;
        }
        // With a wrong path the loop would find no files and the test would pass without having
        // checked anything. Files of the store and the domain count here too; 100 files fail, 101
        // pass.
        QVERIFY2(dateien > 100, qPrintable(u"nur %1 Quelldateien unter %2"_s.arg(dateien).arg(src)));
        QVERIFY2(funde.isEmpty(), qPrintable(funde.join(u'\n')));
    }
};

PULTINO_TEST(tst_SqlOrt)

#include "tst_sqlort.moc"
