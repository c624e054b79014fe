#pragma once

#include <QApplication>

// The wait cursor while an object of this lives, e.g. during the key derivation of a login.
class Wartezeiger
{
public:
    Wartezeiger() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Wartezeiger() { QApplication::restoreOverrideCursor(); }
    Wartezeiger(const Wartezeiger&) = delete;
    Wartezeiger& operator=(const Wartezeiger&) = delete;
};
