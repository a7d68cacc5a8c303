#pragma once

#include "OperationKind.h"

#include <QString>

struct CategoryInput
{
    QString name;
    OperationKind kind = OperationKind::Income;
};
