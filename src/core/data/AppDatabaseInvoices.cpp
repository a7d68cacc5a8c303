// AppDatabase: invoices to the clients.

#include "data/AppDatabase.h"

#include "data/AppDatabaseRun.h"
#include "data/Clock.h"
#include "data/tables/ClientsTable.h"
#include "data/tables/CurrencyTable.h"
#include "data/tables/InvoicePaymentChoices.h"
#include "data/tables/InvoicesTable.h"
#include "data/tables/OperationTable.h"
#include "export/ExportFiles.h"
#include "export/InvoicesWorkbook.h"
#include "import/PayerTypeRule.h"

#include <QDir>
#include <SQLiteCpp/Statement.h>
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

namespace {
NewOperationData paymentOperation(const Invoice& invoice, const Client& client, const InvoicePayment& payment)
{
    NewOperationData data;
    data.kind = OperationKind::Income;
    data.amount = double(invoice.totalKopecks()) / 100;
    data.date = payment.date;
    data.projectId = payment.projectId;
    data.categoryId = payment.categoryId;
    data.currencyCode = QStringLiteral("RUB"); // invoices are in roubles
    data.accountId = payment.accountId;
    data.payerType = payerTypeOf(client.inn, client.name, client.account);
    data.description = QStringLiteral("Оплата по счёту № %1").arg(invoice.number);
    data.clientId = client.id;
    return data;
}

// The payment goes to a project that exists and an income category (the editor offers no other).
void requirePlace(SQLite::Database& db, const InvoicePayment& payment)
{
    SQLite::Statement project(db, "SELECT 1 FROM projects WHERE id = ?");
    project.bind(1, static_cast<int64_t>(payment.projectId));
    if (!project.executeStep())
        throw AppError(QStringLiteral("Выберите проект"));
    SQLite::Statement category(db, "SELECT 1 FROM categories WHERE id = ? AND lower(operation_type) = 'income'");
    category.bind(1, static_cast<int64_t>(payment.categoryId));
    if (!category.executeStep())
        throw AppError(QStringLiteral("Выберите категорию дохода"));
}
} // namespace

QFuture<qint64> AppDatabase::markInvoicePaid(const InvoicePayment& payment)
{
    return _run([payment](SQLite::Database& db) {
        SQLite::Transaction transaction(db); // the income and its link, or neither
        const std::optional<Invoice> invoice = InvoicesTable::find(db, payment.invoiceId);
        if (!invoice)
            throw AppError(QStringLiteral("Счёта больше нет"));
        if (invoice->paymentOperationId)
            throw AppError(QStringLiteral("Счёт № %1 уже оплачен").arg(invoice->number));
        requirePlace(db, payment);
        const std::optional<Client> client = ClientsTable::find(db, invoice->clientId);
        if (!client)
            throw AppError(QStringLiteral("Контрагента этого счёта больше нет"));
        const qint64 id = OperationTable::insertWithin(db, paymentOperation(*invoice, *client, payment),
                                                       CurrencyTable::baseCurrency(db));
        InvoicesTable::setPayment(db, invoice->id, id);
        InvoicePaymentChoices::remember(db, client->id, payment);
        transaction.commit();
        return id;
    });
}

QFuture<std::optional<InvoicePayment>> AppDatabase::getInvoicePaymentChoice(qint64 clientId)
{
    return _run([clientId](SQLite::Database& db) { return InvoicePaymentChoices::read(db, clientId); });
}

QFuture<QList<Invoice>> AppDatabase::getUnpaidInvoiceList()
{
    return _run([](SQLite::Database& db) { return InvoicesTable::unpaid(db); });
}

QFuture<UnpaidInvoices> AppDatabase::getUnpaidInvoices(QDate today)
{
    return _run([today](SQLite::Database& db) {
        UnpaidInvoices unpaid;
        for (const Invoice& invoice : InvoicesTable::unpaid(db))
            unpaid.add(invoice, today);
        return unpaid;
    });
}

QFuture<QString> AppDatabase::exportInvoicesWorkbook(const QList<Invoice>& invoices)
{
    return _run([invoices](SQLite::Database& db) {
        QHash<qint64, Client> clients;
        for (const Client& client : ClientsTable::all(db))
            clients.insert(client.id, client);
        const QDateTime now = Clock::now();
        const QString path = ExportFiles::exportsPath(InvoicesWorkbook::fileName(now));
        InvoicesWorkbook::write(path, invoices, clients, now.date());
        return QDir::toNativeSeparators(path);
    });
}
