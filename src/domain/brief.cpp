/*
 * Fills templates with the data of students and companies and writes the results as letters. A
 * single letter finds its record, tests and loads the template, replaces the placeholders and
 * writes the file; a failed step ends the run with its own result, and fields the record lacks are
 * asked through a callback. A serial run turns a selection into a set of students and applies one
 * loaded template to each, taking the values from the rows of a form. Both ways resolve table
 * names against a fixed list before a query is built from them, and both put their files in the
 * folder "Briefe".
 */
#include "domain/brief.h"

#include "basis/ganzedatei.h"
#include "basis/uhr.h"
#include "domain/programm.h"
#include "store/datenbank.h"
#include "store/sql.h"
#include "store/tabellen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

using namespace Qt::StringLiterals;

namespace {

const QString DatumsFormat = u"dd.MM.yyyy"_s;

// The ID field of a student that points to a table the letters can read.
QString BezugsFeld(const QString& tabelle)
{
    // An empty result also tells callers that a student points to no such table.
    if (tabelle.compare(Tabelle::Klasse, Qt::CaseInsensitive) == 0)
        return u"KlassenID"_s;
    if (tabelle.compare(Tabelle::Betrieb, Qt::CaseInsensitive) == 0)
        return u"BetriebsID"_s;
    if (tabelle.compare(Tabelle::Beruf, Qt::CaseInsensitive) == 0)
        return u"BerufsID"_s;
    return {};
}

// The program's own name of a table named in a template; "" for tables letters do not read.
QString BekannteTabelle(const QString& name)
{
    // Gives back the program's constant instead of the template's spelling, so "klasse" and
    // "KLASSE" both work, later comparisons can use ==, and no text from a template gets into a
    // query as a table name.
    for (const QString& tabelle : {Tabelle::Schueler, Tabelle::Klasse, Tabelle::Betrieb, Tabelle::Beruf}) {
        if (name.compare(tabelle, Qt::CaseInsensitive) == 0)
            return tabelle;
    }
    return {};
}

int IdFeld(const Datensatz& satz, const QString& feld)
{
    const int index = satz.feldIndex(feld);
    // A missing column and a null value both read as 0.
    return index < 0 || satz.wert(index).isNull() ? 0 : satz.wert(index).toInt();
}

// The record a student points to in a table of class, company or profession.
Datensatz Bezugssatz(Programm& programm, const Datensatz& schueler, const QString& tabelle)
{
    // The table must be one for which BezugsFeld names a field; callers test that first.
    return programm.db.oeffnen(SqlID(tabelle) + u'?', {IdFeld(schueler, BezugsFeld(tabelle))});
}

QString FeldWertOderEingabe(Programm& programm, const Datensatz& satz, const QString& feld,
                            const UnbekannterWert& unbekannt)
{
    // The callback is asked about a missing column only; a column that exists but is empty gives
    // its empty text.
    if (satz.feldIndex(feld) >= 0)
        return programm.db.FeldLesen(satz, feld);
    return unbekannt(feld);
}

QString AdressatName(Programm& programm, const Datensatz& satz, QChar art)
{
    QString name = programm.db.FeldLesen(satz, u"Name"_s);
    // Trimming removes the joining blank when one of the two names is empty. If both are, the "-"
    // below stands in, which also gives the file name a part for the addressee.
    if (art == Brief::Schueler)
        name = QString(programm.db.FeldLesen(satz, u"Vorname"_s) + u' ' + name).trimmed();
    return name.isEmpty() ? u"-"_s : name;
}

// "Tabelle.Feld": for a student the class, company or profession it points to, or its own
// record; for a company its own record. Other tables give nothing.
QString PlatzhalterAusTabelle(Programm& programm, const Datensatz& satz, QChar art, const QString& name,
                              const UnbekannterWert& unbekannt)
{
    // The first dot separates table and field, and further dots stay in the field name. The caller
    // passes only names that contain one.
    const qsizetype punkt = name.indexOf(u'.');
    const QString tabelle = BekannteTabelle(name.left(punkt));
    const QString feld = name.mid(punkt + 1);
    const QString eigene = art == Brief::Schueler ? Tabelle::Schueler : Tabelle::Betrieb;
    if (tabelle == eigene)
        return FeldWertOderEingabe(programm, satz, feld, unbekannt);
    // An unknown table arrives here as an empty name, for which BezugsFeld gives nothing. A
    // company letter also stops here for every table but its own.
    if (art != Brief::Schueler || BezugsFeld(tabelle).isEmpty())
        return {};
    const Datensatz bezug = Bezugssatz(programm, satz, tabelle);
    // When the student points to no existing record the text is empty and nobody is asked, unlike
    // an existing record that lacks the field.
    return bezug.eof() ? QString() : FeldWertOderEingabe(programm, bezug, feld, unbekannt);
}

// A template that cannot be opened writes no letter; otherwise the folder "Briefe" is made.
// A folder that cannot be made shows as the letter that cannot be written.
bool VorlageVorhanden(const Programm& programm, const QString& vorlage)
{
    // Opened only as a test; the file closes when f goes out of scope, and the template is loaded
    // separately afterwards.
    QFile f(vorlage);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QDir().mkpath(programm.pfad(u"Briefe"_s));
    return true;
}

QString Endung(const QString& pfad)
{
    // Only the file name is searched, so a dot in a folder name is not taken for an ending. The
    // result includes its dot: "Brief.neu.odt" gives ".odt".
    const QString name = QFileInfo(pfad).fileName();
    const qsizetype punkt = name.lastIndexOf(u'.');
    return punkt < 0 ? QString() : name.mid(punkt);
}

} // namespace

QString StandardVorlage(const Programm& programm)
{
    const QString doc = programm.pfad(u"Brief.Doc"_s);
    const QString odt = programm.pfad(u"Brief.odt"_s);
    // The .Doc path is also the answer when neither file exists, so the result is not proof of a
    // usable template.
    return !QFile::exists(doc) && QFile::exists(odt) ? odt : doc;
}

bool IstVorlagenDatei(const QString& dateiName)
{
    for (const QString& endung : {u".doc"_s, u".docx"_s, u".odt"_s, u".rtf"_s, u".txt"_s}) {
        if (dateiName.endsWith(endung, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QStringList VorlagenDateien(const Programm& programm)
{
    // A folder that does not exist lists no files and so gives an empty list.
    const QDir ordner(programm.pfad(u"Vorlagen"_s));
    QStringList pfade;
    for (const QString& datei : ordner.entryList(QDir::Files, QDir::Unsorted)) {
        if (IstVorlagenDatei(datei))
            pfade.append(ordner.filePath(datei));
    }
    return pfade;
}

QString SichererDateiName(const QString& name)
{
    QString sicher;
    for (QChar c : name) {
        // Each refused character becomes one "_", so "A/B: C" turns into "A_B_ C".
        const bool verboten = c.unicode() < 32 || QStringView(u"/\\:*?\"<>|").contains(c);
        sicher += verboten ? u'_' : c;
    }
    // Single dots are allowed and remain; three in a row become "_.".
    while (sicher.contains(u".."_s))
        sicher.replace(u".."_s, u"_"_s);
    return sicher;
}

QString BriefDateiName(const Programm& programm, const QDateTime& jetzt, const QString& name,
                       const QString& vorlage)
{
    QString endung = Endung(vorlage);
    // Other endings keep the template's spelling, so ".docx" is not turned into ".DOC".
    if (endung.compare(u".doc"_s, Qt::CaseInsensitive) == 0 || endung.isEmpty())
        endung = u".DOC"_s;
    const QString datei = jetzt.toString(u"yyyyMMdd_HHmm"_s) + u'_' + QString(name).replace(u' ', u'_');
    // The ending is added after the cleaning, which covers just the time stamp and the name.
    return programm.pfad(u"Briefe"_s) + u'/' + SichererDateiName(datei) + endung;
}

QString SerienbriefDateiName(const Programm& programm, const QString& vorlage, const QString& name,
                             const QString& vorname)
{
    const QString endung = Endung(vorlage);
    const QString datei = QFileInfo(vorlage).fileName();
    // The student's name follows the template's name without a separator: "Einladung.odt" gives
    // "Einladung", name, blank, first name and ".odt". Only the student's part is cleaned, since
    // the rest is the name of a template file.
    return programm.pfad(u"Briefe"_s) + u'/' + datei.left(datei.size() - endung.size()) +
           SichererDateiName(name + u' ' + vorname) + endung;
}

QString BriefPlatzhalterWert(Programm& programm, const Datensatz& satz, QChar art, const QString& name,
                             const UnbekannterWert& unbekannt)
{
    // The order of these tests matters. The fixed names come before the record's fields, because
    // "Name" would otherwise give a student's last name alone instead of the full name; the bare
    // field lookup comes last, as it asks for whatever it does not find.
    if (name.compare(u"DatumHeute"_s, Qt::CaseInsensitive) == 0)
        return programm.uhr.heute().toString(DatumsFormat);
    if (name.compare(u"Name"_s, Qt::CaseInsensitive) == 0)
        return AdressatName(programm, satz, art);
    // A bare table name such as "Klasse" stands for the designation of the record pointed to. A
    // record without the pointing field gives an empty text, and the callback is not asked.
    const QString bezug = BezugsFeld(name);
    if (!bezug.isEmpty())
        return satz.feldIndex(bezug) < 0
                   ? QString()
                   : programm.db.BezeichnungLesen(BekannteTabelle(name), IdFeld(satz, bezug));
    if (name.contains(u'.'))
        return PlatzhalterAusTabelle(programm, satz, art, name, unbekannt);
    return FeldWertOderEingabe(programm, satz, name, unbekannt);
}

BriefErgebnis BriefSchreiben(Programm& programm, QChar art, int id, const QString& vorlage,
                             const UnbekannterWert& unbekannt)
{
    using Art = BriefErgebnis::Art;
    const QString tabelle = art == Brief::Schueler ? Tabelle::Schueler : Tabelle::Betrieb;
    const Datensatz satz = programm.db.oeffnen(SqlID(tabelle) + u'?', {id});
    // The recipient and the template are settled before the replacement, so the callback is not
    // asked for values when one of them is missing.
    if (satz.eof())
        return {Art::OhneEmpfaenger, {}, {}};
    if (!VorlageVorhanden(programm, vorlage))
        return {Art::VorlageFehlt, {}, {}};
    Vorlage text;
    if (!text.laden(vorlage))
        return {Art::VorlageUnlesbar, {}, text.fehler()};
    // Placeholders stand between "##" and "#", as in "##Betrieb.Ort#". The callback gives a text
    // for each of them, even if an empty one.
    const QByteArray brief =
        text.Ersetzen(u"##"_s, u"#"_s, [&](const Platzhalter& p) -> std::optional<QString> {
            return BriefPlatzhalterWert(programm, satz, art, p.name, unbekannt);
        });
    // The clock is read after the replacement, so the time in the file name includes any wait for
    // answers from the callback.
    const QString datei =
        BriefDateiName(programm, programm.uhr.jetzt(), AdressatName(programm, satz, art), vorlage);
    return {DateiGanzSchreiben(datei, brief) ? Art::Geschrieben : Art::NichtGeschrieben, datei, {}};
}

std::optional<int> BetriebDesSchuelers(Programm& programm, int schuelerID)
{
    const Datensatz schueler = programm.db.oeffnen(SqlID(Tabelle::Schueler) + u'?', {schuelerID});
    if (schueler.eof())
        return std::nullopt;
    return IdFeld(schueler, u"BetriebsID"_s);
}

Datensatz SerienSchueler(Programm& programm, const QString& suchErgebnis)
{
    if (suchErgebnis.trimmed().isEmpty())
        return programm.db.oeffnen(SqlTabelle(Tabelle::Schueler));
    // Only the conditions the selection dialog hands out; the ID is bound.
    const QString bedingung = suchErgebnis.left(suchErgebnis.lastIndexOf(u' ') + 1);
    // The text is cut after its last blank: "WHERE KlassenID = 7" gives "WHERE KlassenID = " and
    // "7". The entries therefore need their trailing blank, and a further condition or a blank at
    // the end of the text makes the match fail.
    const QStringList bekannt = {u"WHERE ID = "_s, u"WHERE KlassenID = "_s, u"WHERE BetriebsID = "_s,
                                 u"WHERE BerufsID = "_s};
    // The comparison is exact, including case. "WHERE 0" is true for no row, so callers still get
    // a set they can walk through.
    if (!bekannt.contains(bedingung))
        return programm.db.oeffnen(SqlWhere(Tabelle::Schueler) + u"0"_s);
    // A rest that is no number becomes ID 0.
    const int id = suchErgebnis.mid(bedingung.size()).toInt();
    return programm.db.oeffnen(SqlTabelle(Tabelle::Schueler) + bedingung + u'?', {id});
}

QString SerienFeldWert(Programm& programm, const Datensatz& schueler, const QString& eintrag)
{
    // Drops the first character unchecked; the caller passes only entries that begin with "*".
    const QString name = eintrag.mid(1).trimmed();
    if (name.compare(u"Heute"_s, Qt::CaseInsensitive) == 0)
        return programm.uhr.heute().toString(DatumsFormat);
    // Apart from "Heute", an entry needs the form table, dot, field. Whatever cannot be resolved
    // gives an empty text here, since a serial run has no callback to ask.
    const qsizetype punkt = name.indexOf(u'.');
    if (punkt < 0)
        return {};
    const QString tabelle = BekannteTabelle(name.left(punkt));
    const QString feld = name.mid(punkt + 1);
    if (tabelle == Tabelle::Schueler)
        return schueler.feldIndex(feld) < 0 ? QString() : programm.db.FeldLesen(schueler, feld);
    if (BezugsFeld(tabelle).isEmpty())
        return {};
    const Datensatz bezug = Bezugssatz(programm, schueler, tabelle);
    return bezug.eof() || bezug.feldIndex(feld) < 0 ? QString() : programm.db.FeldLesen(bezug, feld);
}

QStringList SerienFeldNamen(Programm& programm)
{
    QStringList namen;
    for (const QString& tabelle : {Tabelle::Schueler, Tabelle::Betrieb, Tabelle::Klasse, Tabelle::Beruf}) {
        const QList<FeldInfo> felder = programm.db.felder(Tabelle::Voll(tabelle));
        // Starts at 1 to leave out each table's first column. With a "*" in front, the names have
        // the form SerienFeldWert takes apart.
        for (qsizetype i = 1; i < felder.size(); ++i)
            namen.append(tabelle + u'.' + felder.at(i).name);
    }
    return namen;
}

Serienbriefe SerienbriefeSchreiben(Programm& programm, Datensatz& schueler, const Vorlage& vorlage,
                                   const QString& vorlagenPfad, const QString& start, const QString& ende,
                                   const QList<SerienZeile>& zeilen)
{
    Serienbriefe briefe;
    // A folder that cannot be made shows as the letters that cannot be written.
    QDir().mkpath(programm.pfad(u"Briefe"_s));
    // Starts from the first record wherever the set stood before, and leaves it at its end. A
    // letter that cannot be written is noted and the run goes on with the next student.
    for (schueler.moveFirst(); !schueler.eof(); schueler.moveNext()) {
        // Every occurrence has its own row: the k-th placeholder of a name takes the k-th row of that name.
        QHash<QString, int> gesehen;
        const QByteArray brief =
            vorlage.Ersetzen(start, ende, [&](const Platzhalter& p) -> std::optional<QString> {
                // The rows are matched without regard to case, which is why the counter below uses
                // the name in lower case: "Text" and "TEXT" share one count.
                QList<const SerienZeile*> passend;
                for (const SerienZeile& zeile : zeilen) {
                    if (zeile.name.compare(p.name, Qt::CaseInsensitive) == 0)
                        passend.append(&zeile);
                }
                // Besides leaving a name without rows to the template code, this keeps the index
                // below from becoming -1.
                if (passend.isEmpty())
                    return std::nullopt;
                // Once the rows run out, the last one is repeated: with two rows for a name, its
                // first placeholder takes row 0, its second row 1 and its third row 1 again. The
                // counts start anew for each student.
                const QString& wert =
                    passend.at(qMin(gesehen[p.name.toLower()]++, int(passend.size()) - 1))->wert;
                // A leading "*" marks a value looked up for the current student; other texts go
                // into every letter unchanged.
                return wert.startsWith(u'*') ? SerienFeldWert(programm, schueler, wert) : wert;
            });
        const QString datei =
            SerienbriefDateiName(programm, vorlagenPfad, programm.db.FeldLesen(schueler, u"Name"_s),
                                 programm.db.FeldLesen(schueler, u"Vorname"_s));
        (DateiGanzSchreiben(datei, brief) ? briefe.geschrieben : briefe.nichtGeschrieben).append(datei);
    }
    return briefe;
}
