#pragma once

#include <QHash>
#include <QString>

// The all-time totals of the ledger in the base currency.
struct DashboardSummary
{
    double totalIncome = 0;
    double totalExpense = 0;
    double balance = 0;
    qint64 operationCount = 0;
    // Per account: its incomes minus its other operations, as stored (an account keeps one
    // currency); the balance is the opening balance plus this.
    QHash<qint64, double> accountMovements;
    QString currencySymbol;
};
