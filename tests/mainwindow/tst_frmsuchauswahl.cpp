/*
 * Checks the search dialog from both ends: opened directly as a form, and run modally through
 * SuchAuswahl, which returns the chosen row as a WHERE condition. The dialog tests start from
 * Fuellen, which gives a fresh TestProgramm a few rows whose sorted order differs from their
 * insertion order. Input and result travel through the shared values in t.programm.werte, so a
 * test that builds the form itself sets SuchTabelle first. A modal run blocks its caller, so its
 * mouse and key events are queued on a timer before the call. The last test turns a condition back
 * into its id.
 */
#include "dialogs/frmsuchauswahl.h"
#include "testprogramm.h"
#include "testregistry.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// The table name is joined into the SQL text because a placeholder can stand for a value but not
// for a table. Pass it without the t_ prefix. The name goes through FeldKodieren before it is
// bound, as in SchuelerEintragen.
void Eintragen(Datenbank& db, const QString& tabelle, int id, const QString& name)
{
    db.execute(u"INSERT INTO t_"_s + tabelle + u" (ID, Name) VALUES (?, ?)"_s, {id, db.FeldKodieren(name)});
}

void SchuelerEintragen(Datenbank& db, int id, const QString& name, const QString& vorname)
{
    db.execute(u"INSERT INTO t_Schüler (ID, Name, Vorname) VALUES (?, ?, ?)"_s,
               {id, db.FeldKodieren(name), db.FeldKodieren(vorname)});
}

QStringList Texte(const QListWidget* liste)
{
    QStringList texte;
    for (int i = 0; i < liste->count(); ++i)
        texte.append(liste->item(i)->text());
    return texte;
}

QListWidget* Liste(QWidget* form)
{
    return form->findChild<QListWidget*>(u"List1"_s);
}

QPushButton* Knopf(QWidget* form)
{
    return form->findChild<QPushButton*>(u"btnSave"_s);
}

// Item rectangles are in viewport coordinates, so the click goes to the viewport and not to the
// list itself. The row must exist.
void Klicken(QListWidget* liste, int zeile)
{
    const QRect feld = liste->visualItemRect(liste->item(zeile));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, feld.center());
}

// A double click as the mouse sends it: press and release, then the second press.
void Doppelklicken(QListWidget* liste, int zeile)
{
    // Taken once before the first click, so that both clicks hit the same point whatever the first
    // one changes.
    const QRect feld = liste->visualItemRect(liste->item(zeile));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, feld.center());
    QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, feld.center());
}

} // namespace

class TestFrmSuchAuswahl : public QObject
{
    Q_OBJECT

    static void Fuellen(TestProgramm& t)
    {
        t.einrichten();
        // Ids, mixed case and the umlaut are chosen so that neither insertion order nor plain
        // character order gives the expected list: by character code "Özdemir" would come after
        // "zimmer", and "Albers" before "albers".
        SchuelerEintragen(t.db(), 11, u"zimmer"_s, u"Lea"_s);
        SchuelerEintragen(t.db(), 12, u"Albers"_s, u"Tom"_s);
        SchuelerEintragen(t.db(), 13, u"Özdemir"_s, u"Can"_s);
        SchuelerEintragen(t.db(), 14, u"albers"_s, u"Ann"_s);
        // "IT 2b" goes in first, so in the sorted list row 0 is id 22 and row 1 is id 21.
        Eintragen(t.db(), u"Klasse"_s, 21, u"IT 2b"_s);
        Eintragen(t.db(), u"Klasse"_s, 22, u"IT 1a"_s);
        Eintragen(t.db(), u"Beruf"_s, 31, u"Tischler"_s);
        Eintragen(t.db(), u"Betrieb"_s, 41, u"Werft Nord"_s);
    }

private slots:
    void schuelerAlphabetischMitVorname()
    {
        TestProgramm t;
        Fuellen(t);
        t.programm.werte.SuchTabelle = u"Schüler"_s;
        // A leftover from an earlier search. It must be gone once the form is open, or closing
        // without a choice would hand back the old condition.
        t.programm.werte.SuchErgebnis = u"WHERE ID = 99"_s;
        frmSuchAuswahl form(t.programm);
        form.show();
        QCOMPARE(form.windowTitle(), u"Suchauswahl"_s);
        QCOMPARE(t.programm.werte.SuchErgebnis, QString());
        // The two Albers tie when case is ignored, so the first name decides: Ann before Tom. Ö
        // sorts with O and so comes before z.
        QCOMPARE(Texte(Liste(&form)),
                 (QStringList{u"albers, Ann"_s, u"Albers, Tom"_s, u"Özdemir, Can"_s, u"zimmer, Lea"_s}));
        QVERIFY(!Knopf(&form)->isEnabled());
        QCOMPARE(Knopf(&form)->toolTip(), u"Speichern"_s);
    }

    void doppelklickGibtDieBedingung_data()
    {
        QTest::addColumn<QString>("tabelle");
        QTest::addColumn<int>("zeile");
        QTest::addColumn<QString>("ergebnis");
        QTest::addColumn<int>("klasse");
        // The row number is a position in the sorted list: row 1 is "Albers, Tom" with id 12. The
        // last column stays at the preset -1 except for Klasse, the one table whose choice also
        // sets GewaehlteKlassenID.
        QTest::newRow("Schüler") << u"Schüler"_s << 1 << u"WHERE ID = 12"_s << -1;
        QTest::newRow("Klasse") << u"Klasse"_s << 0 << u"WHERE KlassenID = 22"_s << 22;
        QTest::newRow("Beruf") << u"Beruf"_s << 0 << u"WHERE BerufsID = 31"_s << -1;
        QTest::newRow("Betrieb") << u"Betrieb"_s << 0 << u"WHERE BetriebsID = 41"_s << -1;
    }

    void doppelklickGibtDieBedingung()
    {
        QFETCH(QString, tabelle);
        QFETCH(int, zeile);
        QFETCH(QString, ergebnis);
        QFETCH(int, klasse);
        TestProgramm t;
        Fuellen(t);
        t.programm.werte.GewaehlteKlassenID = -1;
        // SuchAuswahl does not return until the dialog closes, so this must be queued before the
        // call. It then runs inside the dialog's own event loop, where the dialog is the active
        // modal widget.
        QTimer::singleShot(0, this, [&] {
            QWidget* form = QApplication::activeModalWidget();
            QVERIFY(form);
            Doppelklicken(Liste(form), zeile);
            // QFAIL leaves just this lambda. Without the close before it, the modal loop would go
            // on and the test would hang instead of failing.
            if (form->isVisible()) {
                form->close();
                QFAIL("Der Doppelklick hat den Dialog nicht geschlossen");
            }
        });
        QCOMPARE(SuchAuswahl(t.programm, tabelle), ergebnis);
        QCOMPARE(t.programm.werte.SuchTabelle, tabelle);
        QCOMPARE(t.programm.werte.SuchErgebnis, ergebnis);
        QCOMPARE(t.programm.werte.GewaehlteKlassenID, klasse);
        // The id is the part after the last space: "WHERE KlassenID = 22" gives 22.
        QCOMPARE(SuchErgebnisID(ergebnis), ergebnis.section(u' ', -1).toInt());
    }

    void klickGibtKnopfFrei()
    {
        TestProgramm t;
        Fuellen(t);
        t.programm.werte.SuchTabelle = u"Klasse"_s;
        frmSuchAuswahl form(t.programm);
        form.show();
        // One click selects row 1, "IT 2b" with id 21, and enables the button, but the dialog
        // stays open until the button is pressed.
        Klicken(Liste(&form), 1);
        QVERIFY(form.isVisible());
        QVERIFY(Knopf(&form)->isEnabled());
        QTest::mouseClick(Knopf(&form), Qt::LeftButton);
        QVERIFY(!form.isVisible());
        QCOMPARE(t.programm.werte.SuchErgebnis, u"WHERE KlassenID = 21"_s);
        QCOMPARE(t.programm.werte.GewaehlteKlassenID, 21);
    }

    void schliessenOhneWahlGibtNichts()
    {
        TestProgramm t;
        Fuellen(t);
        // A known start value, to show that closing without a choice leaves the class as it was.
        t.programm.werte.GewaehlteKlassenID = 0;
        QTimer::singleShot(0, this, [&] {
            QWidget* form = QApplication::activeModalWidget();
            QVERIFY(form);
            // The help request is recorded in t.welt.hilfen and compared after the dialog has
            // closed. Its keyword carries the table name.
            QTest::keyClick(form, Qt::Key_F1);
            // The focus mark alone chooses nothing.
            QTest::keyClick(Liste(form), Qt::Key_Return);
            QVERIFY(form->isVisible());
            form->close();
        });
        QCOMPARE(SuchAuswahl(t.programm, u"Klasse"_s), QString());
        QCOMPARE(t.programm.werte.GewaehlteKlassenID, 0);
        QCOMPARE(t.welt.hilfen.size(), 1);
        QCOMPARE(t.welt.hilfen.first().second, u"Suchauswahl Klasse"_s);
    }

    void suchErgebnisID_data()
    {
        QTest::addColumn<QString>("ergebnis");
        QTest::addColumn<int>("id");
        // An empty condition, as returned when nothing was chosen, gives id 0.
        QTest::newRow("leer") << QString() << 0;
        QTest::newRow("Schüler") << u"WHERE ID = 7"_s << 7;
        QTest::newRow("Klasse") << u"WHERE KlassenID = 1234"_s << 1234;
    }

    void suchErgebnisID()
    {
        QFETCH(QString, ergebnis);
        QFETCH(int, id);
        QCOMPARE(SuchErgebnisID(ergebnis), id);
    }
};

PULTINO_TEST(TestFrmSuchAuswahl)
#include "tst_frmsuchauswahl.moc"
