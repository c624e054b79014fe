#pragma once

#include <QString>

// The objectName of element index of a control array: "Text1(0)".
inline QString SteuerelementName(const QString& name, int index)
{
    return name + u'(' + QString::number(index) + u')';
}
