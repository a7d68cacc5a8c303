// AppDatabase: accounts and their balances.

#include "data/AppDatabase.h"

#include "data/AppDatabaseRun.h"
#include "data/SqlRows.h"

#include <SQLiteCpp/Statement.h>
#include <cmath>

namespace {
// Only accounts whose currency row exists are listed (inner join).
QList<Account> readAccounts(SQLite::Database& db, const char* whereAndOrder)
{
    SQLite::Statement query(db, std::string("SELECT a.*, c.symbol AS currency_symbol FROM accounts a "
                                            "JOIN currencies c ON c.code = a.currency_code ") +
                                    whereAndOrder);
    return SqlRows::readRecords<Account>(query);
}

void requireFiniteBalance(const AccountInput& input)
{
    if (!std::isfinite(input.initialBalance))
        throw AppError(QStringLiteral("Начальный баланс должен быть числом"));
}
} // namespace

QFuture<QList<Account>> AppDatabase::getAllAccounts()
{
    return _run([](SQLite::Database& db) { return readAccounts(db, "ORDER BY a.is_active DESC, a.name ASC"); });
}

QFuture<QList<Account>> AppDatabase::getAccounts()
{
    return _run([](SQLite::Database& db) { return readAccounts(db, "WHERE a.is_active = 1 ORDER BY a.name ASC"); });
}

QFuture<qint64> AppDatabase::addAccount(const AccountInput& input)
{
    return _run([input](SQLite::Database& db) -> qint64 {
        requireFiniteBalance(input);
        SQLite::Statement query(db, "INSERT INTO accounts (name, currency_code, initial_balance, is_active) "
                                    "VALUES (?, ?, ?, ?)");
        SqlRows::bindAll(query,
                         {input.name.trimmed(), input.currencyCode, input.initialBalance, input.isActive ? 1 : 0});
        query.exec();
        return db.getLastInsertRowid();
    });
}

QFuture<int> AppDatabase::updateAccount(qint64 id, const AccountInput& input)
{
    return _run([id, input](SQLite::Database& db) {
        requireFiniteBalance(input);
        SQLite::Statement query(db, "UPDATE accounts SET name = ?, currency_code = ?, initial_balance = ?, "
                                    "is_active = ? WHERE id = ?");
        SqlRows::bindAll(query,
                         {input.name.trimmed(), input.currencyCode, input.initialBalance, input.isActive ? 1 : 0, id});
        return query.exec();
    });
}

QFuture<int> AppDatabase::deleteAccount(qint64 id)
{
    return _run([id](SQLite::Database& db) {
        SQLite::Statement query(db, "UPDATE accounts SET is_active = 0 WHERE id = ?");
        SqlRows::bindAll(query, {id});
        return query.exec();
    });
}

QFuture<double> AppDatabase::getAccountBalance(qint64 id)
{
    // Amounts add up as stored, unconverted: an account's operations are in its currency.
    return _run([id](SQLite::Database& db) {
        SQLite::Statement query(db, "SELECT COALESCE((SELECT initial_balance FROM accounts WHERE id = ?1), 0.0)"
                                    " + COALESCE((SELECT SUM(amount) FROM operations WHERE account_id = ?1"
                                    "             AND UPPER(operation_type) = 'INCOME'), 0.0)"
                                    " - COALESCE((SELECT SUM(amount) FROM operations WHERE account_id = ?1"
                                    "             AND UPPER(operation_type) <> 'INCOME'), 0.0)");
        SqlRows::bindAll(query, {id});
        query.executeStep();
        return query.getColumn(0).getDouble();
    });
}
