#include "ClientsTable.h"

#include "async/AppError.h"
#include "data/SqlRows.h"
#include "data/tables/InvoicesTable.h"
#include "data/tables/OperationClientsTable.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace {
// The columns after the id, in the order of the insert and the update.
QList<QVariant> storedValues(const Client& client)
{
    return {client.name.trimmed(), client.inn,           client.kpp, client.address.trimmed(), client.bik,
            client.account,        client.note.trimmed()};
}
} // namespace

void ClientsTable::_requireStorable(const Client& client)
{
    if (const auto problem = client.firstProblem())
        throw AppError(problem->second);
}

QList<Client> ClientsTable::all(SQLite::Database& db)
{
    SQLite::Statement query(db, "SELECT * FROM clients ORDER BY name, id");
    return SqlRows::readRecords<Client>(query);
}

std::optional<Client> ClientsTable::find(SQLite::Database& db, qint64 id)
{
    SQLite::Statement query(db, "SELECT * FROM clients WHERE id = ?");
    SqlRows::bindAll(query, {id});
    const QList<Client> found = SqlRows::readRecords<Client>(query);
    return found.isEmpty() ? std::nullopt : std::optional(found.first());
}

qint64 ClientsTable::insert(SQLite::Database& db, const Client& client)
{
    _requireStorable(client);
    SQLite::Statement query(db, "INSERT INTO clients (name, inn, kpp, address, bik, account, note) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?)");
    SqlRows::bindList(query, storedValues(client));
    query.exec();
    return db.getLastInsertRowid();
}

int ClientsTable::update(SQLite::Database& db, const Client& client)
{
    _requireStorable(client);
    SQLite::Statement query(db, "UPDATE clients SET name = ?, inn = ?, kpp = ?, address = ?, bik = ?, account = ?, "
                                "note = ? WHERE id = ?");
    QList<QVariant> values = storedValues(client);
    values << client.id;
    SqlRows::bindList(query, values);
    return query.exec();
}

int ClientsTable::remove(SQLite::Database& db, qint64 id)
{
    if (const int invoices = InvoicesTable::countForClient(db, id); invoices > 0)
        throw AppError(QStringLiteral("У контрагента есть счета (%1): удалите сначала их").arg(invoices));
    OperationClientsTable::removeClient(db, id);
    SQLite::Statement query(db, "DELETE FROM clients WHERE id = ?");
    SqlRows::bindAll(query, {id});
    return query.exec();
}
