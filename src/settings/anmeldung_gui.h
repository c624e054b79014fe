#pragma once

#include <QString>
#include <QValidator>

// The objectName of element index of a control array of the login dialogs: "Text1(0)".
inline QString Element(const QString& name, int index)
{
    return name + u'(' + QString::number(index) + u')';
}

// Refuses what the password and owner boxes cannot take: the apostrophe and every character
// the field encoding cannot store. A refused key press or paste leaves the box unchanged.
class AnmeldeEingabePruefer : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& eingabe, int& stelle) const override;
};
