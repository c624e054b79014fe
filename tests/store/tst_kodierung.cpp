#include "store/kodierung.h"
#include "testregistry.h"

#include <QTest>

class KodierungTest : public QObject
{
    Q_OBJECT
private slots:
    void alphabetHat114Zeichen() { QCOMPARE(Kodierung::Alphabet().size(), 114); }
};
PULTINO_TEST(KodierungTest)
#include "tst_kodierung.moc"
