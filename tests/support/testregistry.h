#pragma once

#include <QObject>
#include <functional>

// Every test file registers its QtTest classes; the subsystem's executable runs them all.
namespace TestRegistry {
int registrieren(const char* name, std::function<QObject*()> fabrik);
}

#define PULTINO_TEST(Klasse)                                                                                 \
    static const int pultinoTestRegistriert_##Klasse =                                                       \
        TestRegistry::registrieren(#Klasse, [] { return static_cast<QObject*>(new Klasse); });
