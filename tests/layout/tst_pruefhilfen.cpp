#include "testprogramm.h"
#include "testregistry.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_Pruefhilfen : public QObject
{
    Q_OBJECT

private slots:
    // A control that is there is the window's own.
    void kindFindetSteuerelement()
    {
        QWidget fenster;
        auto* knopf = new QPushButton(&fenster);
        knopf->setObjectName(u"btnSave"_s);
        QCOMPARE(kind<QPushButton>(&fenster, u"btnSave"_s), knopf);
    }

    // A missing control fails the test function instead of ending the run, and the stand-in
    // the test goes on with goes away with the window.
    void kindFehltScheitertDerTest()
    {
        QPointer<QPushButton> ersatz;
        {
            QWidget fenster;
            QEXPECT_FAIL("", "the control is missing on purpose", Continue);
            ersatz = kind<QPushButton>(&fenster, u"btnFehlt"_s);
            QVERIFY(ersatz);
            QVERIFY(!ersatz->parent());
            QTest::mouseClick(ersatz, Qt::LeftButton);
        }
        QVERIFY(!ersatz);
    }
};

PULTINO_TEST(tst_Pruefhilfen)

#include "tst_pruefhilfen.moc"
