#pragma once

#include "models/DashboardSummary.h"

#include <QString>

namespace SQLite {
class Database;
}

// The all-time totals of the ledger, shared by the home section and the month-end forecast. Runs
// on the database worker.
class DashboardQueries
{
public:
    // Both sums of every operation in the base currency, the count, and what each account's
    // operations add to its opening balance. A row whose amount is not a finite number fails
    // it with its number.
    static DashboardSummary summary(SQLite::Database& db);

    // The statements behind them, for the benchmark's floor as much as for the queries: the
    // summary binds the base code and gives one row per account, kind and currency; a date range binds the base code,
    // the first day and the day after the last (expenses only and only with an existing category, for the shares).
    static QString summarySql();
    static QString rangeSql(bool expensesOnly);
};
