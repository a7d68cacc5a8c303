#pragma once

#include <QString>

namespace SQLite {
class Database;
}

// The primary document of an operation ("Документ": the bank's payment number, an act's number),
// kept beside it (operation_documents) for the book's column 2. An operation without one has no
// row. Runs on the database worker.
class OperationDocumentsTable
{
public:
    // Keeps `number` (trimmed) as the operation's document; an empty one removes it.
    static void write(SQLite::Database& db, qint64 operationId, const QString& number);
    // The operation's document number; empty when it has none.
    static QString read(SQLite::Database& db, qint64 operationId);
    static void remove(SQLite::Database& db, qint64 operationId);
};
