#pragma once

#include <QtGlobal>
#include <optional>

namespace SQLite {
class Database;
}

// The client an operation came from or went to (an imported payment, an invoice's payment), kept
// beside it (operation_clients). An operation without one has no row. Runs on the database worker.
class OperationClientsTable
{
public:
    // Links the operation to `clientId` when the client exists; none leaves a link as it is.
    static void write(SQLite::Database& db, qint64 operationId, std::optional<qint64> clientId);
    static std::optional<qint64> read(SQLite::Database& db, qint64 operationId);
    static void remove(SQLite::Database& db, qint64 operationId);
    // The links of a client being deleted: its operations stay, without it.
    static void removeClient(SQLite::Database& db, qint64 clientId);
};
