#pragma once

#include "models/DashboardSummary.h"
#include "models/OperationKind.h"

#include <QString>
#include <optional>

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
    // the first day and the day after the last; for the shares of `sharesOf` (expenses or
    // incomes) only those rows, with an existing category.
    static QString summarySql();
    static QString rangeSql(std::optional<OperationKind> sharesOf);
};
