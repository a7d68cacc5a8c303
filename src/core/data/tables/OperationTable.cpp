#include "OperationTable.h"

#include "async/AppError.h"
#include "data/SqlRows.h"
#include "data/readers/OperationRowReader.h"
#include "data/readers/RawQuery.h"
#include "data/tables/InvoicesTable.h"
#include "data/tables/OperationClientsTable.h"
#include "data/tables/OperationDocumentsTable.h"
#include "data/tables/OperationRatesTable.h"
#include "models/OperationRules.h"
#include "models/OperationSearch.h"

#include <QSet>
#include <QStringList>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <cmath>
#include <memory>
#include <sqlite3.h>

namespace {
const char* const insertSql = "INSERT INTO operations (operation_type, amount, description, operation_date, "
                              "project_id, category_id, currency_code, payer_type, account_id) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
const char* const deleteSql = "DELETE FROM operations WHERE id = ?";

const char* const selectList = "SELECT o.id, o.operation_type, o.amount, o.description, o.operation_date, "
                               "o.project_id, p.name, o.category_id, cat.name, COALESCE(o.currency_code, ?), "
                               "COALESCE(c.symbol, ?), o.payer_type, o.account_id, acc.name, c.rate_to_base "
                               "FROM operations o "
                               "JOIN projects p ON p.id = o.project_id "
                               "JOIN categories cat ON cat.id = o.category_id "
                               "LEFT JOIN currencies c ON c.code = o.currency_code "
                               "LEFT JOIN accounts acc ON acc.id = o.account_id ";

// The nine written columns, in the order of the insert and the update.
// The editor checks the same; a caller that did not is refused here, before anything is written.
void requireStorable(const NewOperationData& data)
{
    if (const std::optional<QString> problem = OperationRules::problem(data))
        throw AppError(*problem);
}

QList<QVariant> storedValues(const NewOperationData& data, const Currency& base)
{
    const QString description = data.description.trimmed();
    const bool payer = data.kind == OperationKind::Income && data.payerType.has_value();
    return {toStorage(data.kind),
            data.amount,
            description.isEmpty() ? QVariant() : QVariant(description),
            SqlRows::_dateString(data.date),
            data.projectId,
            data.categoryId,
            data.currencyCode == base.code ? QVariant() : QVariant(data.currencyCode),
            payer ? QVariant(toStorage(*data.payerType)) : QVariant(),
            data.accountId ? QVariant(*data.accountId) : QVariant()};
}

// What is kept beside an operation: its rate of the day and its document's number.
void writeBeside(SQLite::Database& db, qint64 id, const NewOperationData& data, const Currency& base)
{
    OperationRatesTable::write(db, id, data, base);
    OperationDocumentsTable::write(db, id, data.documentNumber);
    OperationClientsTable::write(db, id, data.clientId);
    if (data.paidInvoiceId)
        InvoicesTable::payIfUnpaid(db, *data.paidInvoiceId, id);
}

// A deleted income no longer pays its invoice; undoing the deletion links them again.
void removeBeside(SQLite::Database& db, qint64 id)
{
    OperationRatesTable::remove(db, id);
    OperationDocumentsTable::remove(db, id);
    InvoicesTable::releasePaymentOf(db, id);
    OperationClientsTable::remove(db, id);
}

} // namespace

OperationTable::Listing OperationTable::listing(const OperationFilter& filter, const Currency& base)
{
    QList<QVariant> parameters{base.code, base.symbol};
    QStringList conditions;
    if (filter.kind) {
        // Every reader of the ledger takes the stored kind in any case ("income"); so does the filter.
        conditions << QStringLiteral("upper(o.operation_type) = ?");
        parameters << toStorage(*filter.kind);
    }
    // Rows are read from the listing's index, which holds every column of a listed row in the
    // order the list shows them: a ledger written out of date order (an imported archive) reads
    // as one written day by day, never a page of the table per row, and nothing is sorted.
    if (filter.startDate) {
        conditions << QStringLiteral("o.operation_date >= ?");
        parameters << SqlRows::_dateString(*filter.startDate);
    }
    if (filter.endDate) {
        conditions << QStringLiteral("o.operation_date < ?"); // the day after: the end day is included
        parameters << SqlRows::_dateString(filter.endDate->addDays(1));
    }
    const QString query = filter.query.trimmed().toLower();
    if (!query.isEmpty()) {
        // Only the pattern is bound; "%" and "_" typed in the query keep their pattern meaning.
        // The same rules as the search in memory (OperationSearch), which narrows these rows. The
        // pattern, the base currency's code and symbol and the amount's pattern by number.
        const int at = int(parameters.size()) + 1;
        QString matches =
            QStringLiteral("LOWER(o.description) LIKE ?%1 OR LOWER(p.name) LIKE ?%1 OR LOWER(cat.name) "
                           "LIKE ?%1 OR LOWER(acc.name) LIKE ?%1 OR LOWER(COALESCE(o.currency_code, ?%2)) "
                           "LIKE ?%1 OR LOWER(COALESCE(c.symbol, ?%3)) LIKE ?%1")
                .arg(at)
                .arg(at + 1)
                .arg(at + 2);
        QList<QVariant> values{QStringLiteral("%") + query + QStringLiteral("%"), base.code, base.symbol};
        const QString amount = OperationSearch::amountPattern(query);
        if (!amount.isEmpty()) {
            matches += QStringLiteral(" OR printf('%.2f', o.amount) LIKE ?%1").arg(at + 3);
            values << QStringLiteral("%") + amount + QStringLiteral("%");
        }
        conditions << QStringLiteral("(") + matches + QStringLiteral(")");
        parameters << values;
    }
    QString sql = QString::fromLatin1(selectList);
    if (!conditions.isEmpty())
        sql += QStringLiteral("WHERE ") + conditions.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY o.operation_date DESC, o.id DESC");
    if (filter.limit) {
        sql += QStringLiteral(" LIMIT ?");
        parameters << *filter.limit;
    }
    return {sql, parameters};
}

OperationRows OperationTable::select(SQLite::Database& db, const OperationFilter& filter, const Currency& base)
{
    const Listing query = listing(filter, base);
    OperationRowReader reader(base.rateToBase);
    RawQuery::each(db, query.sql, query.parameters, [&reader](sqlite3_stmt* row) { reader.read(row); });
    return reader.finish();
}

qint64 OperationTable::count(SQLite::Database& db, const OperationFilter& filter, const Currency& base)
{
    const Listing query = listing(filter, base);
    qint64 rows = 0;
    RawQuery::each(db, QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(query.sql), query.parameters,
                   [&rows](sqlite3_stmt* row) { rows = sqlite3_column_int64(row, 0); });
    return rows;
}

qint64 OperationTable::insert(SQLite::Database& db, const NewOperationData& data, const Currency& base)
{
    SQLite::Transaction transaction(db); // the operation and its rate of the day, or neither
    const qint64 id = insertWithin(db, data, base);
    transaction.commit();
    return id;
}

qint64 OperationTable::insertWithin(SQLite::Database& db, const NewOperationData& data, const Currency& base)
{
    requireStorable(data);
    SQLite::Statement query(db, insertSql);
    SqlRows::bindList(query, storedValues(data, base));
    query.exec();
    const qint64 id = db.getLastInsertRowid();
    writeBeside(db, id, data, base);
    return id;
}

int OperationTable::update(SQLite::Database& db, qint64 id, const NewOperationData& data, const Currency& base)
{
    requireStorable(data);
    SQLite::Statement query(db, "UPDATE operations SET operation_type = ?, amount = ?, description = ?, "
                                "operation_date = ?, project_id = ?, category_id = ?, currency_code = ?, "
                                "payer_type = ?, account_id = ? WHERE id = ?");
    QList<QVariant> values = storedValues(data, base);
    values << id;
    SqlRows::bindList(query, values);
    SQLite::Transaction transaction(db);
    const int updated = query.exec();
    if (updated > 0)
        writeBeside(db, id, data, base);
    transaction.commit();
    return updated;
}

QList<qint64> OperationTable::insertAll(SQLite::Database& db, const QList<NewOperationData>& rows, const Currency& base)
{
    SQLite::Transaction transaction(db); // rolled back unless committed below
    const QList<qint64> inserted = insertRows(db, rows, base);
    transaction.commit();
    return inserted;
}

QList<qint64> OperationTable::insertRows(SQLite::Database& db, const QList<NewOperationData>& rows,
                                         const Currency& base)
{
    const auto ids = [&db](const char* sql) {
        QSet<qint64> found;
        SQLite::Statement query(db, sql);
        while (query.executeStep())
            found.insert(query.getColumn(0).getInt64());
        return found;
    };
    const QSet<qint64> projects = ids("SELECT id FROM projects");
    const QSet<qint64> categories = ids("SELECT id FROM categories");
    SQLite::Statement query(db, insertSql);
    QList<qint64> inserted;
    inserted.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const NewOperationData& row = rows[i];
        const auto refuse = [i](const QString& why) {
            throw AppError(QStringLiteral("Строка %1 импорта: %2. Ничего не импортировано.").arg(i + 1).arg(why));
        };
        if (!projects.contains(row.projectId))
            refuse(QStringLiteral("проект №%1 не найден").arg(row.projectId));
        if (!categories.contains(row.categoryId))
            refuse(QStringLiteral("категория №%1 не найдена").arg(row.categoryId));
        if (const std::optional<QString> problem = OperationRules::problem(row))
            refuse(problem->toLower());
        query.reset();
        query.clearBindings();
        SqlRows::bindList(query, storedValues(row, base));
        query.exec();
        inserted.append(db.getLastInsertRowid());
        writeBeside(db, inserted.last(), row, base);
    }
    return inserted;
}

int OperationTable::removeAll(SQLite::Database& db, const QList<qint64>& ids)
{
    SQLite::Transaction transaction(db);
    SQLite::Statement query(db, deleteSql);
    int removed = 0;
    for (qint64 id : ids) {
        query.reset();
        SqlRows::bindAll(query, {id});
        removed += query.exec();
        removeBeside(db, id);
    }
    transaction.commit();
    return removed;
}

int OperationTable::remove(SQLite::Database& db, qint64 id)
{
    SQLite::Transaction transaction(db);
    SQLite::Statement query(db, deleteSql);
    SqlRows::bindAll(query, {id});
    const int removed = query.exec();
    removeBeside(db, id);
    transaction.commit();
    return removed;
}

QVariantMap OperationTable::stored(SQLite::Database& db, qint64 id)
{
    SQLite::Statement query(db, "SELECT * FROM operations WHERE id = ?");
    SqlRows::bindAll(query, {id});
    return query.executeStep() ? SqlRows::toMap(query) : QVariantMap();
}

void OperationTable::replace(SQLite::Database& db, const QVariantMap& row)
{
    const qint64 id = row.value(QStringLiteral("id")).toLongLong();
    SQLite::Statement query(db, deleteSql);
    SqlRows::bindAll(query, {id});
    query.exec();
    removeBeside(db, id);
    restore(db, row);
}

void OperationTable::restore(SQLite::Database& db, const QVariantMap& row)
{
    // The columns are the table's own names, never taken from the map's keys.
    static const QStringList columns{QStringLiteral("id"),
                                     QStringLiteral("operation_type"),
                                     QStringLiteral("amount"),
                                     QStringLiteral("description"),
                                     QStringLiteral("operation_date"),
                                     QStringLiteral("created_at"),
                                     QStringLiteral("project_id"),
                                     QStringLiteral("category_id"),
                                     QStringLiteral("payer_type"),
                                     QStringLiteral("currency_code"),
                                     QStringLiteral("account_id")};
    SQLite::Statement query(db, "INSERT INTO operations (id, operation_type, amount, description, operation_date, "
                                "created_at, project_id, category_id, payer_type, currency_code, account_id) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (int i = 0; i < columns.size(); ++i)
        SqlRows::bind(query, i + 1, row.value(columns[i]));
    query.exec();
}
