#pragma once

#include "app/steuerelementname.h"

#include <QString>
#include <QValidator>

// Refuses what the password and owner boxes cannot take: the apostrophe and every character
// the field encoding cannot store. A refused key press or paste leaves the box unchanged.
class AnmeldeEingabePruefer : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& eingabe, int& stelle) const override;
};
