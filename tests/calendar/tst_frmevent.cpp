/*
 * Drives the dialog for cancelled lessons through its own widgets, then checks what reached
 * t_Event, the log and the recorded messages. Mode, days and class go into programm.werte before
 * the dialog is built, because title, period list and fields are already filled from them right
 * after construction. A save or delete click then writes to the database or raises a message,
 * which is read back from t.fragen. Answers to questions have to be queued before the click that
 * asks. Each test builds a KalenderProgramm of its own, so no rows, answers or messages carry
 * over.
 */
#include "dialogs/frmevent.h"
#include "kalenderfixture.h"
#include "testregistry.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Collects the item texts from top to bottom, so that one comparison covers number, order and
// wording of the lines. An empty list gives an empty result.
QStringList zeilen(QListWidget* liste)
{
    QStringList texte;
    for (int i = 0; i < liste->count(); ++i)
        texte.append(liste->item(i)->text());
    return texte;
}

// The dialog for a new entry over the marked days (slot 0 the anchor).
struct NeuerEintrag
{
    // The dialog is created in the body and not in the initializer list, since the mode and the
    // days have to be set first. It works on t.programm, so t must outlive this object; declaring
    // t first in a test ensures that.
    explicit NeuerEintrag(KalenderProgramm& t, const QList<QDate>& markiert, int klasse = 0)
    {
        t.programm.werte.EventModus = Eventaktion::Neu;
        t.programm.werte.EventDaten = markiert;
        dialog = std::make_unique<frmEvent>(t.programm, klasse);
    }
    QLineEdit* text(int i) { return kind<QLineEdit>(dialog.get(), u"Text1(%1)"_s.arg(i)); }
    QLineEdit* menge(int i) { return kind<QLineEdit>(dialog.get(), u"txtMinuten(%1)"_s.arg(i)); }
    QPushButton* knopf(const QString& name) { return kind<QPushButton>(dialog.get(), name); }
    std::unique_ptr<frmEvent> dialog;
};

// The text carries the computed sum, so comparing it also checks that the lessons of both boxes
// were added: 3 + 6 = 9.
const QString NeunFrage = u"Sie haben eine Stundenzahl von 9 eingetragen! Ist das korrekt?"_s;

} // namespace

// Qt Test runs each private slot as a test. Q_OBJECT in a .cpp file needs the .moc include at the
// end, or the class lacks its meta object code.
class FrmEventTest : public QObject
{
    Q_OBJECT
private slots:
    // Two runs of marked days give two lines and two rows with the same texts, for the class
    // the caller names.
    void neuerEintragZweiZeitraeume()
    {
        KalenderProgramm t;
        const QDate d1(2008, 3, 1);
        const QDate d3(2008, 3, 3);
        // The anchor, 10 March, stands in slot 0 and again among the days, and the days are not
        // grouped. The dialog has to join 1, 2 and 3 March into one period and keep the 10th as a
        // second, without a third period for the anchor.
        NeuerEintrag e(t, {QDate(2008, 3, 10), d1, QDate(2008, 3, 2), d3, QDate(2008, 3, 10)}, 7);
        QCOMPARE(e.dialog->windowTitle(), u"Unterrichtsausfall NEU"_s);
        QVERIFY(e.knopf(u"btnDelete"_s)->isHidden());
        QCOMPARE(zeilen(kind<QListWidget>(e.dialog.get(), u"List1"_s)),
                 (QStringList{u"01.03.2008 - 03.03.2008"_s, u"10.03.2008 - 10.03.2008"_s}));
        QVERIFY(!e.knopf(u"btnSave"_s)->isEnabled());
        // An apostrophe would end a text literal in SQL, so it is followed from the key press to
        // the stored row.
        QTest::keyClicks(e.text(0), u"Projekt'tage"_s);
        QCOMPARE(e.text(0)->text(), u"Projekt'tage"_s);
        QVERIFY(e.knopf(u"btnSave"_s)->isEnabled());
        // The amount box drops the letter while typing: 2a5 becomes 25.
        QTest::keyClicks(e.menge(0), u"2a5"_s);
        QCOMPARE(e.menge(0)->text(), u"25"_s);
        // Minutes are chosen here, so the rows must hold AnfStd = 0 and the plain 25 in AnfAnzahl.
        kind<QRadioButton>(e.dialog.get(), u"optMinuten(0)"_s)->setChecked(true);

        // The dialog is shown first because isVisible() would be false anyway for a dialog that
        // was never shown, and the check after the click would prove nothing.
        e.dialog->show();
        QTest::mouseClick(e.knopf(u"btnSave"_s), Qt::LeftButton);
        QVERIFY(!e.dialog->isVisible());
        QVERIFY(t.fragen.meldungen.isEmpty());
        QCOMPARE(
            t.anzahl(u"SELECT COUNT(*) FROM t_Event WHERE KlassenID = 7 AND AnfStd = 0 AND AnfAnzahl = 25"_s),
            2);
        // Sorting by ID puts the row written first in front; it has to be the earlier period, 1 to
        // 3 March.
        const Datensatz satz = t.db().oeffnen(u"SELECT * FROM t_Event ORDER BY ID"_s);
        QCOMPARE(t.db().FeldLesen(satz, u"Name"_s), u"Projekt'tage"_s);
        QCOMPARE(satz.wert(u"DatumVon"_s).toDateTime().date(), d1);
        QCOMPARE(satz.wert(u"DatumBis"_s).toDateTime().date(), d3);
    }

    // 3 lessons later and 6 earlier ask; No saves nothing and the dialog stays open.
    void neunStundenFragen()
    {
        KalenderProgramm t;
        // A single marked day takes two slots, once as the anchor and once as the day itself, and
        // still gives one row.
        NeuerEintrag e(t, {QDate(2008, 3, 1), QDate(2008, 3, 1)});
        QTest::keyClicks(e.text(0), u"Sportfest"_s);
        QTest::keyClicks(e.menge(0), u"3"_s);
        QTest::keyClicks(e.menge(1), u"6"_s);
        // The answers are used up in order: the first click on save gets No, the second Yes. Both
        // clicks ask, so two messages are recorded at the end.
        t.fragen.antworten = {Rueckfragen::Antwort::Nein, Rueckfragen::Antwort::Ja};
        e.dialog->show();
        QTest::mouseClick(e.knopf(u"btnSave"_s), Qt::LeftButton);
        QCOMPARE(t.fragen.letzterText(), NeunFrage);
        QCOMPARE(t.anzahl(u"SELECT COUNT(*) FROM t_Event"_s), 0);
        QVERIFY(e.dialog->isVisible());
        QTest::mouseClick(e.knopf(u"btnSave"_s), Qt::LeftButton);
        QVERIFY(!e.dialog->isVisible());
        QCOMPARE(t.anzahl(u"SELECT COUNT(*) FROM t_Event WHERE KlassenID = 0"_s), 1);
        QCOMPARE(t.fragen.meldungen.size(), 2);
    }

    // 200 minutes are 4 lessons: no question.
    void zweihundertMinutenFragenNicht()
    {
        KalenderProgramm t;
        NeuerEintrag e(t, {QDate(2008, 3, 1), QDate(2008, 3, 1)});
        QTest::keyClicks(e.text(0), u"Konferenz"_s);
        QTest::keyClicks(e.menge(0), u"200"_s);
        // Without this switch the boxes count lessons, as in neunStundenFragen(). The conversion
        // to lessons serves the question alone: the row keeps 200, with AnfStd = 0 marking
        // minutes.
        kind<QRadioButton>(e.dialog.get(), u"optMinuten(0)"_s)->setChecked(true);
        QTest::mouseClick(e.knopf(u"btnSave"_s), Qt::LeftButton);
        QVERIFY(t.fragen.meldungen.isEmpty());
        QCOMPARE(t.anzahl(u"SELECT COUNT(*) FROM t_Event WHERE AnfAnzahl = 200 AND AnfStd = 0"_s), 1);
    }

    // Changing: the entry is shown; more lessons than the class has on that Monday are refused.
    void aendernKlassenStunden()
    {
        KalenderProgramm t;
        // The class gets 4 lessons, the limit that the 5 entered below exceeds by one.
        const int klasse = t.klasse(u"FI1"_s, 4);
        const int id = t.event(u"Exkursion"_s, QDate(2008, 3, 10), QDate(2008, 3, 10), klasse, 0, 0);
        t.programm.werte.EventModus = Eventaktion::Aendern;
        t.programm.werte.EventDatum = QDate(2008, 3, 10);
        t.programm.werte.GewaehlteKlassenID = klasse;
        frmEvent dialog(t.programm);
        QVERIFY(dialog.bereit());
        dialog.show();
        QCOMPARE(dialog.windowTitle(), u"Unterrichtsausfall Ändern"_s);
        QCOMPARE(zeilen(kind<QListWidget>(&dialog, u"List1"_s)), QStringList{u"10.03.2008 - 10.03.2008"_s});
        QCOMPARE(kind<QLineEdit>(&dialog, u"Text1(0)"_s)->text(), u"Exkursion"_s);
        QVERIFY(kind<QRadioButton>(&dialog, u"optStunden(0)"_s)->isChecked());
        auto* menge = kind<QLineEdit>(&dialog, u"txtMinuten(0)"_s);
        QCOMPARE(menge->text(), u"0"_s);
        menge->setText(u"5"_s);
        QTest::mouseClick(kind<QPushButton>(&dialog, u"btnSave"_s), Qt::LeftButton);
        QCOMPARE(t.fragen.letzterText(), u"An diesem Tag hat die Klasse nur 4 Stunden Unterricht..."_s);
        QCOMPARE(t.fragen.meldungen.last().titel, u"Unterricht"_s);
        // The refusal leaves the stored 0 in place and closes the dialog, whereas a No in
        // neunStundenFragen() keeps it open for another try.
        QCOMPARE(t.anzahl(u"SELECT AnfAnzahl FROM t_Event WHERE ID = ?"_s, {id}), 0);
        QVERIFY(!dialog.isVisible());
    }

    // The chosen day, 12 March, lies inside the period from 10 to 14 March, so the entry must be
    // found by range and not by its first day.
    void aendernGespeichert()
    {
        KalenderProgramm t;
        const int id = t.event(u"Ferien"_s, QDate(2008, 3, 10), QDate(2008, 3, 14));
        t.programm.werte.EventModus = Eventaktion::Aendern;
        t.programm.werte.EventDatum = QDate(2008, 3, 12);
        t.programm.werte.GewaehlteKlassenID = 0;
        frmEvent dialog(t.programm);
        auto* name = kind<QLineEdit>(&dialog, u"Text1(0)"_s);
        name->setText(u"  Osterferien "_s);
        kind<QLineEdit>(&dialog, u"txtMinuten(1)"_s)->setText(u"2"_s);
        QTest::mouseClick(kind<QPushButton>(&dialog, u"btnSave"_s), Qt::LeftButton);
        QVERIFY(t.fragen.meldungen.isEmpty());
        // SqlID() gives a statement that ends where the ID belongs, so appending the placeholder
        // completes it.
        const Datensatz satz = t.db().oeffnen(SqlID(Tabelle::Event) + u'?', {id});
        QCOMPARE(t.db().FeldLesen(satz, u"Name"_s), u"Osterferien"_s);
        QCOMPARE(satz.wert(u"EndAnzahl"_s).toDouble(), 2.0);
        // Saving must keep the whole period and not cut it to the day through which the entry was
        // opened.
        QCOMPARE(satz.wert(u"DatumBis"_s).toDateTime().date(), QDate(2008, 3, 14));
        // The last log entry pairs the kind of change with the row's ID: 2 for a change here, 3
        // for the deletion in loeschen().
        QCOMPARE(t.letzterLog(), qMakePair(2, id));
    }

    // Three spaces count as no description, in line with the trimming seen in
    // aendernGespeichert().
    void aendernOhneBeschreibung()
    {
        KalenderProgramm t;
        t.event(u"Ferien"_s, QDate(2008, 3, 10), QDate(2008, 3, 14));
        t.programm.werte.EventModus = Eventaktion::Aendern;
        t.programm.werte.EventDatum = QDate(2008, 3, 10);
        frmEvent dialog(t.programm);
        // Emptying the description disables saving.
        kind<QLineEdit>(&dialog, u"Text1(0)"_s)->setText(u"   "_s);
        QVERIFY(!kind<QPushButton>(&dialog, u"btnSave"_s)->isEnabled());
    }

    // Delete mode swaps the two buttons. One click removes the entry for all five days, though
    // only 11 March was chosen, and no question is asked.
    void loeschen()
    {
        KalenderProgramm t;
        const int id = t.event(u"Ferien"_s, QDate(2008, 3, 10), QDate(2008, 3, 14));
        t.programm.werte.EventModus = Eventaktion::Loeschen;
        t.programm.werte.EventDatum = QDate(2008, 3, 11);
        frmEvent dialog(t.programm);
        QCOMPARE(dialog.windowTitle(), u"Unterrichtsausfall Löschen"_s);
        QVERIFY(kind<QPushButton>(&dialog, u"btnSave"_s)->isHidden());
        QVERIFY(!kind<QPushButton>(&dialog, u"btnDelete"_s)->isHidden());
        QTest::mouseClick(kind<QPushButton>(&dialog, u"btnDelete"_s), Qt::LeftButton);
        QCOMPARE(t.anzahl(u"SELECT COUNT(*) FROM t_Event"_s), 0);
        QCOMPARE(t.letzterLog(), qMakePair(3, id));
        QVERIFY(t.fragen.meldungen.isEmpty());
    }

    // No entry on the day: the message, and the dialog is not shown.
    void datumsFehler()
    {
        KalenderProgramm t;
        t.programm.werte.EventModus = Eventaktion::Aendern;
        t.programm.werte.EventDatum = QDate(2008, 3, 11);
        // The new program holds no entries, so the search for 11 March finds nothing. The call has
        // to return by itself, as nobody is there to close a dialog.
        EventBearbeiten(t.programm, 0, nullptr);
        QCOMPARE(t.fragen.letzterText(), u"Datumsfehler in der Datenbank"_s);
    }
};
PULTINO_TEST(FrmEventTest)

#include "tst_frmevent.moc"
