#pragma once

#include <QString>

struct ProjectInput
{
    QString name;
    QString description;
    bool isActive = true;
};
