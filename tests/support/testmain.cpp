#include "testregistry.h"

#include <QApplication>
#include <QTest>
#include <memory>
#include <utility>
#include <vector>

namespace {
std::vector<std::pair<const char*, std::function<QObject*()>>>& alle()
{
    static std::vector<std::pair<const char*, std::function<QObject*()>>> liste;
    return liste;
}
} // namespace

int TestRegistry::registrieren(const char* name, std::function<QObject*()> fabrik)
{
    alle().emplace_back(name, std::move(fabrik));
    return int(alle().size());
}

// Runs every registered class; "-klasse Name" runs one, further arguments go to QtTest.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pultino-Test"));
    QStringList argumente = app.arguments();
    QString nur;
    if (const auto i = argumente.indexOf(QStringLiteral("-klasse")); i > 0 && i + 1 < argumente.size()) {
        nur = argumente.at(i + 1);
        argumente.remove(i, 2);
    }
    int fehler = 0;
    int gelaufen = 0;
    for (const auto& [name, fabrik] : alle()) {
        if (!nur.isEmpty() && nur != QLatin1String(name))
            continue;
        std::unique_ptr<QObject> test(fabrik());
        fehler += QTest::qExec(test.get(), argumente);
        ++gelaufen;
    }
    // A class asked for by name that is not registered must not pass as an empty run.
    if (gelaufen == 0) {
        qWarning("no test class %s", qPrintable(nur));
        return 1;
    }
    return fehler == 0 ? 0 : 1;
}
