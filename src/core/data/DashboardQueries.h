#pragma once

#include "models/DashboardSummary.h"

namespace SQLite {
class Database;
}

// The all-time totals of the ledger, shared by the home section and the month-end forecast. Runs
// on the database worker.
class DashboardQueries
{
public:
    // One scan of every operation: both sums in the base currency and the count. A row whose
    // amount is not a finite number fails it with its number.
    static DashboardSummary summary(SQLite::Database& db);
};
