// AppDatabase: the ledger's listing, writes and exports.

#include "data/AppDatabase.h"

#include "data/AppDatabaseRun.h"
#include "data/Clock.h"
#include "data/tables/CurrencyTable.h"
#include "data/tables/InvoicesTable.h"
#include "data/tables/OperationClientsTable.h"
#include "data/tables/OperationDocumentsTable.h"
#include "data/tables/OperationRatesTable.h"
#include "data/tables/OperationTable.h"
#include "export/ExportFiles.h"
#include "export/ExportText.h"
#include "export/OperationsCsv.h"
#include "export/OperationsWorkbook.h"

#include <QDir>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

namespace {

// Lets the statement be stopped between steps once the flag is set; detached again at the end.
class CancelHandler
{
public:
    CancelHandler(SQLite::Database& db, const std::atomic_bool* cancel) : m_handle(db.getHandle())
    {
        if (cancel && cancel->load())
            throw AppError(QStringLiteral("Запрос отменён"));
        if (cancel)
            sqlite3_progress_handler(m_handle, stepsBetweenChecks, &CancelHandler::_check,
                                     const_cast<std::atomic_bool*>(cancel));
    }
    ~CancelHandler() { sqlite3_progress_handler(m_handle, 0, nullptr, nullptr); }
    Q_DISABLE_COPY_MOVE(CancelHandler)

private:
    static constexpr int stepsBetweenChecks = 1000; // virtual machine steps: well under a millisecond

    static int _check(void* flag) { return static_cast<std::atomic_bool*>(flag)->load() ? 1 : 0; }

    sqlite3* m_handle;
};

// What getStoredOperation read beside the operation, written back with it.
void restoreBeside(SQLite::Database& db, const QVariantMap& row)
{
    const QVariant rate = row.value(QStringLiteral("rub_rate"));
    const qint64 id = row.value(QStringLiteral("id")).toLongLong();
    OperationRatesTable::restore(db, id, rate.isValid() ? std::optional(rate.toDouble()) : std::nullopt);
    OperationDocumentsTable::write(db, id, row.value(QStringLiteral("document_number")).toString());
    if (const QVariant client = row.value(QStringLiteral("client_id")); client.isValid())
        OperationClientsTable::write(db, id, client.toLongLong());
    const QVariant invoice = row.value(QStringLiteral("paid_invoice_id"));
    if (invoice.isValid() && InvoicesTable::find(db, invoice.toLongLong()))
        InvoicesTable::setPayment(db, invoice.toLongLong(), id);
}
} // namespace

QFuture<QList<Operation>> AppDatabase::getOperations(const OperationFilter& filter, CancelFlag cancel)
{
    return _run([filter, cancel](SQLite::Database& db) {
        const CancelHandler handler(db, cancel.get());
        return OperationTable::select(db, filter, CurrencyTable::baseCurrency(db)).records();
    });
}

QFuture<OperationRows> AppDatabase::getOperationRows(const OperationFilter& filter, CancelFlag cancel)
{
    return _run([filter, cancel](SQLite::Database& db) {
        const CancelHandler handler(db, cancel.get());
        return OperationTable::select(db, filter, CurrencyTable::baseCurrency(db));
    });
}

QFuture<qint64> AppDatabase::addOperation(const NewOperationData& data)
{
    return _run(
        [data](SQLite::Database& db) { return OperationTable::insert(db, data, CurrencyTable::baseCurrency(db)); });
}

QFuture<int> AppDatabase::updateOperation(qint64 id, const NewOperationData& data)
{
    return _run([id, data](SQLite::Database& db) {
        return OperationTable::update(db, id, data, CurrencyTable::baseCurrency(db));
    });
}

QFuture<qint64> AppDatabase::countOperations(const OperationFilter& filter)
{
    return _run([filter](SQLite::Database& db) {
        OperationFilter unlimited = filter;
        unlimited.limit.reset();
        return OperationTable::count(db, unlimited, CurrencyTable::baseCurrency(db));
    });
}

QFuture<int> AppDatabase::deleteOperation(qint64 id)
{
    return _run([id](SQLite::Database& db) { return OperationTable::remove(db, id); });
}

QFuture<QList<qint64>> AppDatabase::importOperations(const QList<NewOperationData>& rows)
{
    return _run(
        [rows](SQLite::Database& db) { return OperationTable::insertAll(db, rows, CurrencyTable::baseCurrency(db)); });
}

QFuture<int> AppDatabase::deleteOperations(const QList<qint64>& ids)
{
    return _run([ids](SQLite::Database& db) { return OperationTable::removeAll(db, ids); });
}

QFuture<QVariantMap> AppDatabase::getStoredOperation(qint64 id)
{
    return _run([id](SQLite::Database& db) {
        QVariantMap row = OperationTable::stored(db, id);
        if (row.isEmpty())
            return row;
        if (const std::optional<double> rate = OperationRatesTable::read(db, id))
            row.insert(QStringLiteral("rub_rate"), *rate);
        row.insert(QStringLiteral("document_number"), OperationDocumentsTable::read(db, id));
        if (const std::optional<qint64> client = OperationClientsTable::read(db, id))
            row.insert(QStringLiteral("client_id"), *client);
        if (const std::optional<qint64> invoice = InvoicesTable::paidBy(db, id))
            row.insert(QStringLiteral("paid_invoice_id"), *invoice);
        return row;
    });
}

QFuture<void> AppDatabase::restoreOperation(const QVariantMap& row)
{
    return _run([row](SQLite::Database& db) {
        SQLite::Transaction transaction(db);
        OperationTable::restore(db, row);
        restoreBeside(db, row);
        transaction.commit();
    });
}

QFuture<void> AppDatabase::revertOperation(const QVariantMap& row)
{
    return _run([row](SQLite::Database& db) {
        SQLite::Transaction transaction(db);
        OperationTable::replace(db, row);
        restoreBeside(db, row);
        transaction.commit();
    });
}

QFuture<QString> AppDatabase::getOperationDocument(qint64 id)
{
    return _run([id](SQLite::Database& db) { return OperationDocumentsTable::read(db, id); });
}

QFuture<std::optional<double>> AppDatabase::getOperationRubRate(qint64 id)
{
    return _run([id](SQLite::Database& db) { return OperationRatesTable::read(db, id); });
}

QFuture<bool> AppDatabase::hasExamples()
{
    return _run([](SQLite::Database& db) { return ExampleSeed::isOffered(db); });
}

QFuture<ExampleSeed::Removed> AppDatabase::removeExamples()
{
    return _run([](SQLite::Database& db) { return ExampleSeed::remove(db); });
}

QFuture<void> AppDatabase::restoreExamples(const ExampleSeed::Removed& removed)
{
    return _run([removed](SQLite::Database& db) { ExampleSeed::restore(db, removed); });
}

QFuture<void> AppDatabase::keepExamples()
{
    return _run([](SQLite::Database& db) { ExampleSeed::keep(db); });
}

QFuture<QString> AppDatabase::exportOperationsCsv()
{
    return _run([](SQLite::Database& db) {
        const QList<Operation> all = OperationTable::select(db, {}, CurrencyTable::baseCurrency(db)).records();
        return ExportFiles::writeToExports(OperationsCsv::fileName(Clock::now()), OperationsCsv::content(all));
    });
}

QFuture<QString> AppDatabase::exportOperationsWorkbook()
{
    return _run([](SQLite::Database& db) {
        const Currency base = CurrencyTable::baseCurrency(db);
        const QList<Operation> all = OperationTable::select(db, {}, base).records();
        const QString path = ExportFiles::exportsPath(OperationsWorkbook::fileName(Clock::now()));
        OperationsWorkbook::write(path, all, base.code);
        return QDir::toNativeSeparators(path);
    });
}

QString AppDatabase::generateExportString(const QString& format, const QList<Operation>& operations,
                                          const QMap<QString, bool>& columns)
{
    return ExportText::generate(format, operations, columns, Clock::now());
}
