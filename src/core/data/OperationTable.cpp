#include "OperationTable.h"

#include "LedgerRows.h"
#include "SqlRows.h"
#include "async/AppError.h"

#include <QStringList>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

namespace {

enum Column
{
    Id,
    Type,
    Amount,
    Description,
    Date,
    ProjectId,
    ProjectName,
    CategoryId,
    CategoryName,
    CurrencyCode,
    CurrencySymbol,
    Payer,
    AccountId,
    AccountName
};

const char* const selectList = "SELECT o.id, o.operation_type, o.amount, o.description, o.operation_date, "
                               "o.project_id, p.name, o.category_id, cat.name, COALESCE(o.currency_code, ?), "
                               "COALESCE(c.symbol, ?), o.payer_type, o.account_id, acc.name "
                               "FROM operations o "
                               "JOIN projects p ON p.id = o.project_id "
                               "JOIN categories cat ON cat.id = o.category_id "
                               "LEFT JOIN currencies c ON c.code = o.currency_code "
                               "LEFT JOIN accounts acc ON acc.id = o.account_id ";

// Column names as the records name them, for the message about a damaged row.
const char* const columnNames[] = {
    "id",           "operation_type", "amount",        "description",   "operation_date",  "project_id",
    "project_name", "category_id",    "category_name", "currency_code", "currency_symbol", "payer_type",
    "account_id",   "account_name"};

QString text(const SQLite::Statement& query, int column)
{
    const SQLite::Column value = query.getColumn(column);
    return QString::fromUtf8(value.getText(), value.getBytes());
}

// Read straight from the statement: a ten-year ledger is built here row by row.
class RowReading
{
public:
    explicit RowReading(const SQLite::Statement& query) : m_query(query) {}

    int type(int column) const { return m_query.getColumn(column).getType(); }

    [[noreturn]] void fail(int column) const
    {
        throw AppError(QStringLiteral("Некорректные данные в базе: операция №%1, поле %2")
                           .arg(m_query.getColumn(Id).getInt64())
                           .arg(QLatin1String(columnNames[column])));
    }

    qint64 integer(int column) const
    {
        if (type(column) != SQLITE_INTEGER)
            fail(column);
        return m_query.getColumn(column).getInt64();
    }

    QString requiredText(int column) const
    {
        if (type(column) != SQLITE_TEXT)
            fail(column);
        return text(m_query, column);
    }

    std::optional<QString> optionalText(int column) const
    {
        if (type(column) == SQLITE_NULL)
            return std::nullopt;
        return requiredText(column);
    }

    std::optional<qint64> optionalInteger(int column) const
    {
        if (type(column) == SQLITE_NULL)
            return std::nullopt;
        return integer(column);
    }

private:
    const SQLite::Statement& m_query;
};

Operation readOperation(const SQLite::Statement& query)
{
    const RowReading row(query);
    Operation op;
    op.id = row.integer(Id);
    op.kind = operationKindFromStorage(row.requiredText(Type));
    const int amountType = row.type(Amount);
    if (amountType != SQLITE_INTEGER && amountType != SQLITE_FLOAT)
        row.fail(Amount);
    op.amount = query.getColumn(Amount).getDouble();
    op.description = row.optionalText(Description);
    op.operationDate = LedgerRows::date(op.id, row.requiredText(Date));
    op.projectId = row.integer(ProjectId);
    op.projectName = row.requiredText(ProjectName);
    op.categoryId = row.integer(CategoryId);
    op.categoryName = row.requiredText(CategoryName);
    op.currencyCode = row.requiredText(CurrencyCode);
    op.currencySymbol = row.requiredText(CurrencySymbol);
    op.payerType = payerTypeFromStorage(row.optionalText(Payer));
    op.accountId = row.optionalInteger(AccountId);
    op.accountName = row.optionalText(AccountName);
    return op;
}

// The nine written columns, in the order of the insert and the update.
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

void bindValues(SQLite::Statement& query, const QList<QVariant>& values)
{
    for (int i = 0; i < values.size(); ++i)
        SqlRows::bind(query, i + 1, values[i]);
}

} // namespace

QList<Operation> OperationTable::select(SQLite::Database& db, const OperationFilter& filter, const Currency& base)
{
    QList<QVariant> parameters{base.code, base.symbol};
    QStringList conditions;
    if (filter.kind) {
        conditions << QStringLiteral("o.operation_type = ?");
        parameters << toStorage(*filter.kind);
    }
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
        conditions << QStringLiteral("(LOWER(o.description) LIKE ? OR LOWER(p.name) LIKE ? OR LOWER(cat.name) LIKE ?)");
        const QString pattern = QStringLiteral("%") + query + QStringLiteral("%");
        parameters << pattern << pattern << pattern;
    }
    QString sql = QString::fromLatin1(selectList);
    if (!conditions.isEmpty())
        sql += QStringLiteral("WHERE ") + conditions.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY o.operation_date DESC, o.id DESC");
    if (filter.limit) {
        sql += QStringLiteral(" LIMIT ?");
        parameters << *filter.limit;
    }

    SQLite::Statement statement(db, sql.toStdString());
    bindValues(statement, parameters);
    QList<Operation> operations;
    while (statement.executeStep())
        operations.append(readOperation(statement));
    return operations;
}

qint64 OperationTable::insert(SQLite::Database& db, const NewOperationData& data, const Currency& base)
{
    SQLite::Statement query(db, "INSERT INTO operations (operation_type, amount, description, operation_date, "
                                "project_id, category_id, currency_code, payer_type, account_id) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    bindValues(query, storedValues(data, base));
    query.exec();
    return db.getLastInsertRowid();
}

int OperationTable::update(SQLite::Database& db, qint64 id, const NewOperationData& data, const Currency& base)
{
    SQLite::Statement query(db, "UPDATE operations SET operation_type = ?, amount = ?, description = ?, "
                                "operation_date = ?, project_id = ?, category_id = ?, currency_code = ?, "
                                "payer_type = ?, account_id = ? WHERE id = ?");
    QList<QVariant> values = storedValues(data, base);
    values << id;
    bindValues(query, values);
    return query.exec();
}

int OperationTable::remove(SQLite::Database& db, qint64 id)
{
    SQLite::Statement query(db, "DELETE FROM operations WHERE id = ?");
    SqlRows::bindAll(query, {id});
    return query.exec();
}
