#pragma once

#include <QString>

// The all-time totals of the ledger in the base currency.
struct DashboardSummary
{
    double totalIncome = 0;
    double totalExpense = 0;
    double balance = 0;
    qint64 operationCount = 0;
    QString currencySymbol;
};
