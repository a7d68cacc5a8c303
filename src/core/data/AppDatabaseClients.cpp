// AppDatabase: the clients invoices go to.

#include "data/AppDatabase.h"

#include "data/AppDatabaseRun.h"
#include "data/tables/ClientsTable.h"

#include <SQLiteCpp/Transaction.h>

QFuture<QList<Client>> AppDatabase::getClients()
{
    return _run([](SQLite::Database& db) { return ClientsTable::all(db); });
}

QFuture<qint64> AppDatabase::addClient(const Client& client)
{
    return _run([client](SQLite::Database& db) { return ClientsTable::insert(db, client); });
}

QFuture<int> AppDatabase::updateClient(const Client& client)
{
    return _run([client](SQLite::Database& db) { return ClientsTable::update(db, client); });
}

QFuture<int> AppDatabase::deleteClient(qint64 id)
{
    return _run([id](SQLite::Database& db) {
        SQLite::Transaction transaction(db); // the client and its operations' links to it
        const int removed = ClientsTable::remove(db, id);
        transaction.commit();
        return removed;
    });
}
