#pragma once

#include <QString>

// The balance at the end of the current month if every active template still due is paid or
// received, in the base currency.
struct ForecastSummary
{
    double currentBalance = 0;
    double recurringIncome = 0;
    double recurringExpense = 0;
    double projectedBalance = 0;
    int activeCount = 0;
    QString currencySymbol;
};
