#pragma once

#include "models/Currency.h"
#include "models/NewRecurringOperationData.h"
#include "models/RecurringOperation.h"

#include <QList>

namespace SQLite {
class Database;
}

// The reads and writes of recurring_operations on the worker's connection.
class RecurringTable
{
public:
    // Active first, then by day of month, then newest first; a template without currency code
    // reads as in `base`.
    static QList<RecurringOperation> select(SQLite::Database& db, const Currency& base);
    static qint64 insert(SQLite::Database& db, const NewRecurringOperationData& data, const Currency& base);
    static int update(SQLite::Database& db, qint64 id, const NewRecurringOperationData& data, const Currency& base);
    static int remove(SQLite::Database& db, qint64 id);
};
