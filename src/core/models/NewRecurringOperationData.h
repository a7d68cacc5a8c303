#pragma once

#include "OperationKind.h"

#include <QString>

struct NewRecurringOperationData
{
    OperationKind kind = OperationKind::Expense;
    double amount = 0.0;
    int dayOfMonth = 1;
    qint64 projectId = 0;
    qint64 categoryId = 0;
    QString currencyCode;
    bool isActive = true;
    QString description;
};
