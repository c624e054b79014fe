/*
 * Draws a student's index card onto a recording surface and compares the recorded texts, positions
 * and pictures with expected values. A test sets up a database through KartenProgramm, takes the
 * card values from Anna and hands both to Karte, which reads the company by the student's ID and
 * draws. The card therefore has two sources: the passed values for the student's part and the
 * database for the company's part. Positions are in page units that shrink with the page's
 * Massstab.
 */
#include "buchfixture.h"
#include "drawing/karteikarte.h"
#include "testregistry.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Card values with each text field filled, so a test needs to change just the field it is about.
// The ID has to come from the database that Karte reads, because the company is looked up through
// it.
KarteikartenDaten Anna(int id)
{
    KarteikartenDaten daten;
    daten.SchuelerID = id;
    daten.Vorname = u"Anna"_s;
    daten.Name = u"Meier"_s;
    daten.Klasse = u"BFS 10a"_s;
    daten.Betrieb = u"Tischlerei Holm"_s;
    daten.Beruf = u"Tischlerin"_s;
    daten.Geburtstag = u"03.04.2008"_s;
    daten.DatumVon = QDate(2026, 8, 1);
    daten.DatumBis = QDate(2029, 7, 31);
    daten.eMail = u"anna@example.org"_s;
    daten.Handy = u"0170 1234567"_s;
    daten.Telefon = u"0201 765432"_s;
    daten.Strasse = u"Lindenweg 4"_s;
    daten.PLZ = u"45127"_s;
    daten.Ort = u"Essen"_s;
    // The picture has 120 by 160 pixels and a print size of 1800 by 2400 units, 15 units to a
    // pixel. The layout tests expect the print size back, halved at scale 0.5.
    daten.Bild = QImage(120, 160, QImage::Format_RGB32);
    daten.Bild.fill(Qt::darkCyan);
    daten.BildGroesse = QSizeF(1800, 2400);
    return daten;
}

// Database with one class and one student, by default linked to a company. With false the
// constructor stops before the company exists, which leaves the student without a link.
struct KartenProgramm : BuchProgramm
{
    int schueler = 0;
    KartenProgramm(bool mitBetrieb = true)
    {
        klasse(1, {6, 6, 6, 6, 6, 0}, QDate(2026, 8, 1), QDate(2027, 7, 1));
        // The member schueler hides the base's function of the same name, so the call needs the
        // qualifier.
        schueler = BuchProgramm::schueler(1, u"Meier"_s, u"Anna"_s);
        if (!mitBetrieb)
            return;
        // The fields passed as parameters go through FeldKodieren before they are stored, while
        // PLZ and Ausbilder are plain literals. The card is expected to show both kinds as
        // readable text.
        db().execute(u"INSERT INTO t_Betrieb (ID, Name, Strasse, PLZ, Ort, Telefon, Handy, eMail, Ausbilder) "
                     "VALUES (5, ?, ?, '45127', ?, ?, ?, ?, 'Herr Holm')"_s,
                     {db().FeldKodieren(u"Tischlerei Holm"_s), db().FeldKodieren(u"Werkstr. 9"_s),
                      db().FeldKodieren(u"Essen"_s), db().FeldKodieren(u"0201 11111"_s),
                      db().FeldKodieren(u"0171 22222"_s), db().FeldKodieren(u"info@holm.example"_s)});
        db().execute(u"UPDATE t_Schüler SET BetriebsID = 5 WHERE ID = ?"_s, {schueler});
    }
};

// Draws one card and returns the recording. The font has to be set before drawing, since the line
// spacing follows the text height; 14 points at scale 0.5 become 7.
AufzeichnendeFlaeche Karte(Datenbank& db, const KarteikartenDaten& daten, const Seite& seite)
{
    AufzeichnendeFlaeche flaeche;
    flaeche.setFontSize(seite.Grundschrift * seite.Massstab);
    KarteikarteZeichnen(flaeche, seite, daten, KarteikartenBetriebLesen(db, daten.SchuelerID));
    return flaeche;
}

Seite KartenPapier(bool quer, double massstab = 1.0)
{
    return quer ? SeitenGeometrie(massstab, 15840, 12240, 14) : SeitenGeometrie(massstab, 12240, 15840, 14);
}

} // namespace

class KarteikarteTest : public QObject
{
    Q_OBJECT

private slots:
    // The lines in order, with the gaps of the card: 2T before a new section, 1.5T inside one.
    void hochformat()
    {
        KartenProgramm t;
        const Seite seite = KartenPapier(false);
        const AufzeichnendeFlaeche flaeche = Karte(t.db(), Anna(t.schueler), seite);
        // The whole list is compared, so an extra line or a changed order fails too. The order
        // differs between the parts: the student has eMail, Handy, Tel, the company Telefon,
        // eMail, Handy.
        QCOMPARE(flaeche.texte(), QStringList({u"Anna Meier"_s,
                                               u"Klasse: BFS 10a"_s,
                                               u"Betrieb: Tischlerei Holm"_s,
                                               u"Beruf: Tischlerin"_s,
                                               u"Geburtstag: 03.04.2008"_s,
                                               u"In der Schule"_s,
                                               u"Von 01.08.2026 bis 31.07.2029"_s,
                                               u"Kontakt:"_s,
                                               u"eMail: anna@example.org"_s,
                                               u"Handy: 0170 1234567"_s,
                                               u"Tel: 0201 765432"_s,
                                               u"Adresse:"_s,
                                               u"Lindenweg 4"_s,
                                               u"45127   Essen"_s,
                                               u"Angaben zum Betrieb: Tischlerei Holm"_s,
                                               u"Adresse:"_s,
                                               u"Werkstr. 9"_s,
                                               u"45127   Essen"_s,
                                               u"Ausbilder: Herr Holm"_s,
                                               u"Telefon: 0201 11111"_s,
                                               u"eMail: info@holm.example"_s,
                                               u"Handy: 0171 22222"_s}));
        const double t_ = flaeche.TextHeight(u"XXX"_s);
        QCOMPARE(flaeche.text(u"Anna Meier"_s)->ort.topLeft(), QPointF(1000, 1000));
        QCOMPARE(flaeche.text(u"Klasse: BFS 10a"_s)->ort.top(), 1000 + 2 * t_);
        QCOMPARE(flaeche.text(u"Betrieb: Tischlerei Holm"_s)->ort.top(), 1000 + 3.5 * t_);
        const auto* strasse = flaeche.text(u"Lindenweg 4"_s);
        // "Adresse:" and the town line occur twice on the card. The comparisons here are about the
        // student's block, which is drawn first.
        const auto* adresse = flaeche.text(u"Adresse:"_s);
        QCOMPARE(strasse->ort.top(), adresse->ort.top());
        // The street stands beside its label. The offset is measured with a trailing blank that
        // the recorded label itself does not have.
        QCOMPARE(strasse->ort.left(), 1000 + flaeche.TextWidth(u"Adresse: "_s));
        QCOMPARE(flaeche.text(u"45127   Essen"_s)->ort.left(), strasse->ort.left());
        QCOMPARE(flaeche.text(u"Adresse:"_s)->punkte, 14.0);

        const auto* firma = flaeche.text(u"Angaben zum Betrieb: Tischlerei Holm"_s);
        QCOMPARE(firma->ort.left(), 1000.0);
        QCOMPARE(firma->ort.top(), flaeche.text(u"45127   Essen"_s)->ort.top() + 6 * t_);
        const auto bilder = flaeche.alle(AufzeichnendeFlaeche::Art::Bild);
        QCOMPARE(bilder.size(), 1);
        // Two thirds of the width of 12240 put the picture's left edge at 8160, level with the
        // name at 1000.
        QCOMPARE(bilder.first().ort, QRectF(2 * 12240 / 3.0, 1000, 1800, 2400));
    }

    // Landscape: the picture from the middle of the page, the company in the lower right quarter.
    void querformat()
    {
        KartenProgramm t;
        const Seite seite = KartenPapier(true, 0.5);
        const AufzeichnendeFlaeche flaeche = Karte(t.db(), Anna(t.schueler), seite);
        // At scale 0.5 the page is 7920 by 6120: the picture starts at 3960, and the margin of
        // 1000 becomes 500.
        QCOMPARE(flaeche.alle(AufzeichnendeFlaeche::Art::Bild).first().ort,
                 QRectF(7920 / 2.0, 500, 900, 1200));
        // Half of 7920 and half of 6120 give the corner 3960, 3060.
        QCOMPARE(flaeche.text(u"Angaben zum Betrieb: Tischlerei Holm"_s)->ort.topLeft(), QPointF(3960, 3060));
        QCOMPARE(flaeche.text(u"Anna Meier"_s)->punkte, 7.0);
    }

    // Without a company the card ends with the student's town line, and the missing record raises
    // no message.
    void ohneBetriebUndBild()
    {
        KartenProgramm t(false);
        KarteikartenDaten daten = Anna(t.schueler);
        // BildGroesse keeps its value, so the empty image alone has to suppress the picture.
        daten.Bild = QImage();
        const AufzeichnendeFlaeche flaeche = Karte(t.db(), daten, KartenPapier(false));
        QVERIFY(flaeche.alle(AufzeichnendeFlaeche::Art::Bild).isEmpty());
        QCOMPARE(flaeche.texte().last(), u"45127   Essen"_s);
        QVERIFY(t.fragen.meldungen.isEmpty());
    }

    // The pane's unsaved text is printed; the company comes from the stored record.
    void ungespeicherteEingaben()
    {
        KartenProgramm t;
        KarteikartenDaten daten = Anna(t.schueler);
        daten.Name = u"Meier-Lindner"_s;
        daten.Betrieb = u"Neuer Betrieb"_s;
        const AufzeichnendeFlaeche flaeche = Karte(t.db(), daten, KartenPapier(false));
        QVERIFY(flaeche.text(u"Anna Meier-Lindner"_s));
        QVERIFY(flaeche.text(u"Betrieb: Neuer Betrieb"_s));
        QVERIFY(flaeche.text(u"Angaben zum Betrieb: Tischlerei Holm"_s));
    }

    // ID 0 stands for a student not stored yet. Nothing is recorded then, neither text nor
    // picture, although the other values are filled in.
    void neuerSchueler()
    {
        KartenProgramm t;
        KarteikartenDaten daten = Anna(0);
        const AufzeichnendeFlaeche flaeche = Karte(t.db(), daten, KartenPapier(false));
        QVERIFY(flaeche.eintraege.isEmpty());
    }
};
PULTINO_TEST(KarteikarteTest)

#include "tst_karteikarte.moc"
