#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

struct sqlite3_stmt;
namespace SQLite {
class Database;
}

// A query stepped through SQLite's C API: the rows of a ten-year ledger are read column by
// column, and the wrapper's per-column objects would cost as much as SQLite's own work.
class RawQuery
{
public:
    // Binds the parameters (texts and whole numbers) and calls `read` for each row; SQLite's
    // errors are thrown as the wrapper throws them.
    static void each(SQLite::Database& db, const QString& sql, const QList<QVariant>& parameters,
                     const std::function<void(sqlite3_stmt*)>& read);
    // The same, stopping at the first row for which `read` says false.
    static void until(SQLite::Database& db, const QString& sql, const QList<QVariant>& parameters,
                      const std::function<bool(sqlite3_stmt*)>& read);
};
