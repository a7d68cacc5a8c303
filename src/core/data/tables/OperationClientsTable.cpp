#include "OperationClientsTable.h"

#include "data/SqlRows.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

void OperationClientsTable::write(SQLite::Database& db, qint64 operationId, std::optional<qint64> clientId)
{
    if (!clientId)
        return;
    SQLite::Statement query(db, "INSERT OR REPLACE INTO operation_clients (operation_id, client_id) "
                                "SELECT ?, id FROM clients WHERE id = ?");
    SqlRows::bindAll(query, {operationId, *clientId});
    query.exec();
}

std::optional<qint64> OperationClientsTable::read(SQLite::Database& db, qint64 operationId)
{
    SQLite::Statement query(db, "SELECT client_id FROM operation_clients WHERE operation_id = ?");
    SqlRows::bindAll(query, {operationId});
    return query.executeStep() ? std::optional(query.getColumn(0).getInt64()) : std::nullopt;
}

void OperationClientsTable::remove(SQLite::Database& db, qint64 operationId)
{
    SQLite::Statement query(db, "DELETE FROM operation_clients WHERE operation_id = ?");
    SqlRows::bindAll(query, {operationId});
    query.exec();
}

void OperationClientsTable::removeClient(SQLite::Database& db, qint64 clientId)
{
    SQLite::Statement query(db, "DELETE FROM operation_clients WHERE client_id = ?");
    SqlRows::bindAll(query, {clientId});
    query.exec();
}
