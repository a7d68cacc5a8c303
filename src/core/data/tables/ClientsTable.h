#pragma once

#include "models/Client.h"

#include <QList>
#include <optional>

namespace SQLite {
class Database;
}

// The clients an invoice goes to, in the clients table, on the worker's connection. Every write
// is held to the rules of the form (Client::problem), whoever calls.
class ClientsTable
{
public:
    // By name.
    static QList<Client> all(SQLite::Database& db);
    static std::optional<Client> find(SQLite::Database& db, qint64 id);
    static qint64 insert(SQLite::Database& db, const Client& client);
    static int update(SQLite::Database& db, const Client& client);
    static int remove(SQLite::Database& db, qint64 id);

private:
    static void _requireStorable(const Client& client);
};
