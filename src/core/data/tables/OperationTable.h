#pragma once

#include "models/Currency.h"
#include "models/NewOperationData.h"
#include "models/OperationFilter.h"
#include "models/OperationRows.h"

#include <QList>

namespace SQLite {
class Database;
}

// The reads and writes of the operations table on the worker's connection.
class OperationTable
{
public:
    // The listing's one statement and its parameters, in binding order.
    struct Listing
    {
        QString sql;
        QList<QVariant> parameters;
    };
    static Listing listing(const OperationFilter& filter, const Currency& base);

    // Newest date first, then highest id; rows whose project or category row is gone are not
    // listed. A row without currency code reads as in `base`.
    static OperationRows select(SQLite::Database& db, const OperationFilter& filter, const Currency& base);
    // How many rows `select` would give.
    static qint64 count(SQLite::Database& db, const OperationFilter& filter, const Currency& base);

    static qint64 insert(SQLite::Database& db, const NewOperationData& data, const Currency& base);
    // insert within the caller's transaction.
    static qint64 insertWithin(SQLite::Database& db, const NewOperationData& data, const Currency& base);
    static int update(SQLite::Database& db, qint64 id, const NewOperationData& data, const Currency& base);
    static int remove(SQLite::Database& db, qint64 id);
    // Many rows in one transaction with one prepared statement: all are inserted or none. A row
    // whose project or category does not exist, or whose amount or date is unusable, fails the
    // whole with its position (1-based).
    static QList<qint64> insertAll(SQLite::Database& db, const QList<NewOperationData>& rows, const Currency& base);
    // insertAll's rows within the caller's transaction (nothing is stored if it is rolled back).
    static QList<qint64> insertRows(SQLite::Database& db, const QList<NewOperationData>& rows, const Currency& base);
    // Deletes exactly these rows, in one transaction; gives how many there were.
    static int removeAll(SQLite::Database& db, const QList<qint64>& ids);

    // The row as stored, every column (empty when there is none), and that row put back as it
    // was, its id included: what undoing a deletion needs.
    static QVariantMap stored(SQLite::Database& db, qint64 id);
    static void restore(SQLite::Database& db, const QVariantMap& row);
    // The operation of the row's id replaced by the row as it was stored, what it keeps beside it
    // gone with it (undoing an edit), within the caller's transaction.
    static void replace(SQLite::Database& db, const QVariantMap& row);
};
