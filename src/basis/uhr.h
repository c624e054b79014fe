#pragma once

#include <QDate>
#include <QDateTime>

// Today and now, wherever the program needs them.
class Uhr
{
public:
    virtual ~Uhr() = default;
    virtual QDateTime jetzt() const = 0;
    QDate heute() const { return jetzt().date(); }
};

class SystemUhr : public Uhr
{
public:
    QDateTime jetzt() const override { return QDateTime::currentDateTime(); }
};
