#pragma once

#include <QDate>
#include <QList>
#include <QVariantMap>

namespace SQLite {
class Database;
}

// The two example operations and the template a new file starts with. They count in the balance
// and the taxes like any row, so the home page offers to remove them while they are still as
// seeded; once the user changes one, it is theirs and stays.
class ExampleSeed
{
public:
    // The rows a removal took, as stored, so that "Отменить" puts back exactly them.
    struct Removed
    {
        QList<QVariantMap> operations;
        QList<QVariantMap> templates;
    };

    // Writes the examples of a file created on `today` with the seeded project and categories.
    static void insert(SQLite::Database& db, QDate today, qint64 project, qint64 incomeCategory,
                       qint64 expenseCategory);
    // Whether an example operation is still as seeded and the user has not chosen to keep them.
    static bool isOffered(SQLite::Database& db);
    // Deletes the examples still as seeded, in one transaction.
    static Removed remove(SQLite::Database& db);
    static void restore(SQLite::Database& db, const Removed& removed);
    // The user keeps the examples: the offer is not made again.
    static void keep(SQLite::Database& db);
};
