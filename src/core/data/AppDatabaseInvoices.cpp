// AppDatabase: invoices to the clients.

#include "data/AppDatabase.h"

#include "data/AppDatabaseRun.h"
#include "data/tables/InvoicesTable.h"

#include <SQLiteCpp/Transaction.h>

QFuture<int> AppDatabase::getNextInvoiceNumber(int year)
{
    return _run([year](SQLite::Database& db) { return InvoicesTable::nextNumber(db, year); });
}

QFuture<QList<Invoice>> AppDatabase::getInvoices(std::optional<int> year)
{
    return _run([year](SQLite::Database& db) { return InvoicesTable::all(db, year); });
}

QFuture<qint64> AppDatabase::addInvoice(const Invoice& invoice)
{
    return _run([invoice](SQLite::Database& db) {
        SQLite::Transaction transaction(db); // the invoice and its lines, or nothing
        const qint64 id = InvoicesTable::insert(db, invoice);
        transaction.commit();
        return id;
    });
}

QFuture<int> AppDatabase::updateInvoice(const Invoice& invoice)
{
    return _run([invoice](SQLite::Database& db) {
        SQLite::Transaction transaction(db);
        const int changed = InvoicesTable::update(db, invoice);
        transaction.commit();
        return changed;
    });
}

QFuture<int> AppDatabase::deleteInvoice(qint64 id)
{
    return _run([id](SQLite::Database& db) {
        SQLite::Transaction transaction(db);
        const int removed = InvoicesTable::remove(db, id);
        transaction.commit();
        return removed;
    });
}
