/*
 * Drives the student selection dialog with its three lists for class, company and profession,
 * partly as a form built on the stack and partly through the modal call SchuelerAuswahl. Fuellen
 * seeds a fixture database, and Liste finds a list by its index, which is also the position of its
 * id in SchuelerAuswahlIDs. The modal call blocks until the dialog closes, so tests that use it
 * queue the user's clicks with a timer beforehand.
 */
#include "dialogs/frmschuelerauswahl.h"
#include "testprogramm.h"
#include "testregistry.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

void Eintragen(Datenbank& db, const QString& tabelle, int id, const QString& name)
{
    // A table name cannot be bound as an SQL parameter, so it is joined into the text, while id
    // and name are bound. The name has to pass through FeldKodieren, the form in which the tables
    // hold it.
    db.execute(u"INSERT INTO t_"_s + tabelle + u" (ID, Name) VALUES (?, ?)"_s, {id, db.FeldKodieren(name)});
}

QComboBox* Liste(QWidget* form, int i)
{
    return kind<QComboBox>(form, u"Combo1("_s + QString::number(i) + u')');
}

} // namespace

class TestFrmSchuelerAuswahl : public QObject
{
    Q_OBJECT

    static void Fuellen(TestProgramm& t)
    {
        t.einrichten();
        // The classes go in against their alphabetical order, so that the list test can tell
        // sorting by name from sorting by ID.
        Eintragen(t.db(), u"Klasse"_s, 21, u"IT 2b"_s);
        Eintragen(t.db(), u"Klasse"_s, 22, u"IT 1a"_s);
        Eintragen(t.db(), u"Betrieb"_s, 41, u"Werft Nord"_s);
        Eintragen(t.db(), u"Beruf"_s, 31, u"Tischler"_s);
        // Two professions of one name stay apart.
        Eintragen(t.db(), u"Beruf"_s, 32, u"Tischler"_s);
    }

private slots:
    void listenBeginnenMitAlle()
    {
        TestProgramm t;
        Fuellen(t);
        frmSchuelerAuswahl form(t.programm);
        form.show();
        QCOMPARE(form.objectName(), u"frmSchülerAuswahl"_s);
        QCOMPARE(form.windowTitle(), u"Welche Schüler?"_s);
        const QStringList beschriftungen = {u"Klasse"_s, u"Betrieb"_s, u"Beruf"_s};
        const QStringList alle = {u" Alle Klassen"_s, u" Alle Betriebe"_s, u" Alle Berufe"_s};
        for (int i = 0; i < 3; ++i) {
            auto* label = form.findChild<QLabel*>(u"Label1("_s + QString::number(i) + u')');
            QVERIFY(label);
            QCOMPARE(label->text(), beschriftungen.at(i));
            QCOMPARE(Liste(&form, i)->currentIndex(), 0);
            QCOMPARE(Liste(&form, i)->itemText(0), alle.at(i));
        }
        QCOMPARE(Liste(&form, 0)->itemText(1), u"IT 1a"_s);
        QCOMPARE(Liste(&form, 0)->itemText(2), u"IT 2b"_s);
        // One company plus the leading entry for all companies makes two.
        QCOMPARE(Liste(&form, 1)->count(), 2);
    }

    void alleGibtDreiNullen()
    {
        TestProgramm t;
        Fuellen(t);
        // Values other than zero beforehand prove that the call really overwrites the stored
        // selection.
        t.programm.werte.SchuelerAuswahlIDs = {5, 5, 5};
        // The timer fires once the dialog's own event loop runs; queued after the blocking call,
        // it would come too late.
        QTimer::singleShot(0, this, [&] {
            QWidget* form = QApplication::activeModalWidget();
            QVERIFY(form);
            QTest::mouseClick(form->findChild<QPushButton*>(u"btnSave"_s), Qt::LeftButton);
        });
        QCOMPARE(SchuelerAuswahl(t.programm), (QList<int>{0, 0, 0}));
        QCOMPARE(t.programm.werte.SchuelerAuswahlIDs, (QList<int>{0, 0, 0}));
    }

    void auswahlGibtDieIDs_data()
    {
        QTest::addColumn<bool>("schliessfeld");
        QTest::newRow("btnSave") << false;
        QTest::newRow("Schließfeld") << true;
    }

    void auswahlGibtDieIDs()
    {
        QFETCH(bool, schliessfeld);
        TestProgramm t;
        Fuellen(t);
        QTimer::singleShot(0, this, [&] {
            QWidget* form = QApplication::activeModalWidget();
            QVERIFY(form);
            // Index 0 stands for all, and the names are sorted, so index 2 is the class with ID
            // 21. The company list stays at index 0 and yields 0, which gives {21, 0, 32}.
            Liste(form, 0)->setCurrentIndex(2); // IT 2b
            Liste(form, 2)->setCurrentIndex(2); // the second "Tischler"
            if (schliessfeld)
                form->close();
            else
                QTest::mouseClick(form->findChild<QPushButton*>(u"btnSave"_s), Qt::LeftButton);
        });
        QCOMPARE(SchuelerAuswahl(t.programm), (QList<int>{21, 0, 32}));
    }

    void geloeschterEintragGibtNull()
    {
        TestProgramm t;
        Fuellen(t);
        frmSchuelerAuswahl form(t.programm);
        form.show();
        Liste(&form, 1)->setCurrentIndex(1);
        // The chosen company disappears while the dialog is still open. Closing must then store 0
        // for it and not the stale 41.
        t.db().execute(u"DELETE FROM t_Betrieb WHERE ID = ?"_s, {41});
        form.close();
        QCOMPARE(t.programm.werte.SchuelerAuswahlIDs, (QList<int>{0, 0, 0}));
    }

    void f1ZeigtHilfe()
    {
        TestProgramm t;
        frmSchuelerAuswahl form(t.programm);
        form.show();
        QTest::keyClick(Liste(&form, 0), Qt::Key_F1);
        QCOMPARE(t.welt.hilfen.size(), 1);
        QCOMPARE(t.welt.hilfen.first().second, u"Welche Schüler?"_s);
    }
};

PULTINO_TEST(TestFrmSchuelerAuswahl)
#include "tst_frmschuelerauswahl.moc"
