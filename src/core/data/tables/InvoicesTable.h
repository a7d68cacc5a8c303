#pragma once

#include "models/Invoice.h"

#include <QList>
#include <optional>

namespace SQLite {
class Database;
}

// Invoices and their lines, in the invoices and invoice_lines tables, on the worker's connection.
// Every write is held to the editor's rules (Invoice::problem) and to a number free within the
// year, whoever calls; the caller holds the transaction that makes an invoice and its lines one.
class InvoicesTable
{
public:
    // The next free number of `year`: one past the largest used.
    static int nextNumber(SQLite::Database& db, int year);
    // Of `year` (all years without one), newest number first, with their lines.
    static QList<Invoice> all(SQLite::Database& db, std::optional<int> year = std::nullopt);
    static std::optional<Invoice> find(SQLite::Database& db, qint64 id);
    // Those no income has paid yet.
    static QList<Invoice> unpaid(SQLite::Database& db);
    static qint64 insert(SQLite::Database& db, const Invoice& invoice);
    static int update(SQLite::Database& db, const Invoice& invoice);
    // The invoice and its lines.
    static int remove(SQLite::Database& db, qint64 id);
    // The income that paid the invoice, or none again.
    static void setPayment(SQLite::Database& db, qint64 id, std::optional<qint64> operationId);
    // Links an imported income to the invoice it pays, unless another income paid it meanwhile.
    static void payIfUnpaid(SQLite::Database& db, qint64 id, qint64 operationId);
    // The invoice `operationId` paid, if any; and that invoice unpaid again (the operation is gone).
    static std::optional<qint64> paidBy(SQLite::Database& db, qint64 operationId);
    static void releasePaymentOf(SQLite::Database& db, qint64 operationId);
    // How many invoices go to the client: a client with invoices stays.
    static int countForClient(SQLite::Database& db, qint64 clientId);

private:
    static void _requireStorable(SQLite::Database& db, const Invoice& invoice);
    static void _writeLines(SQLite::Database& db, qint64 id, const QList<InvoiceLine>& lines);
    static QList<Invoice> _read(SQLite::Database& db, const QString& where, const QList<QVariant>& values);
};
