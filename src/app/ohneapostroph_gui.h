#pragma once

#include <QValidator>

// Text boxes whose texts end up in stored names refuse the apostrophe (typed or pasted).
class OhneApostroph : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& eingabe, int& stelle) const override;
};
