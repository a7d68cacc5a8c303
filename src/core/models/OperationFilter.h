#pragma once

#include "OperationKind.h"

#include <QDate>
#include <QString>
#include <optional>

// What getOperations lists: every given condition holds together; nothing given lists all.
struct OperationFilter
{
    std::optional<OperationKind> kind;
    std::optional<QDate> startDate;
    std::optional<QDate> endDate; // included
    QString query;                // matched anywhere in description, project or category name
    std::optional<int> limit;     // the newest ones
};
