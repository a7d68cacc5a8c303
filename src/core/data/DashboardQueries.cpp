#include "DashboardQueries.h"

#include "CurrencyTable.h"
#include "LedgerRows.h"
#include "SqlRows.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace {
// An amount that is not a finite number: the summary names the first such row.
const char* const damagedAmount =
    "(typeof(o.amount) NOT IN ('integer', 'real') OR abs(o.amount) > 1.7976931348623157e308)";
} // namespace

DashboardSummary DashboardQueries::summary(SQLite::Database& db)
{
    const Currency base = CurrencyTable::baseCurrency(db);
    SQLite::Statement query(db, summarySql().toStdString());
    SqlRows::bindAll(query, {CurrencyTable::baseCodeParameter(base)});
    query.executeStep();
    if (!query.getColumn(3).isNull())
        LedgerRows::fail(query.getColumn(3).getInt64(), QStringLiteral("amount"));
    DashboardSummary summary;
    summary.totalIncome = query.getColumn(0).getDouble();
    summary.totalExpense = query.getColumn(1).getDouble();
    summary.balance = summary.totalIncome - summary.totalExpense;
    summary.operationCount = query.getColumn(2).getInt64();
    summary.currencySymbol = base.symbol;
    return summary;
}

QString DashboardQueries::summarySql()
{
    // One scan: both sums, the count, and the first row whose amount is not a number.
    const QString converted = CurrencyTable::amountInBase(QStringLiteral("o.amount"));
    return QStringLiteral("SELECT COALESCE(SUM(CASE WHEN UPPER(o.operation_type) = 'INCOME' THEN %1 END), 0.0), "
                          "COALESCE(SUM(CASE WHEN UPPER(o.operation_type) <> 'INCOME' THEN %1 END), 0.0), "
                          "COUNT(*), MIN(CASE WHEN %2 THEN o.id END) FROM operations o %3")
        .arg(converted, QLatin1String(damagedAmount),
             CurrencyTable::conversionJoins(QStringLiteral("o.currency_code")));
}

QString DashboardQueries::rangeSql(bool expensesOnly)
{
    return QStringLiteral("SELECT o.id, o.operation_type, o.operation_date, o.amount, %1, o.category_id, "
                          "cat.name FROM operations o %2 %3 "
                          "WHERE o.operation_date >= ? AND o.operation_date < ? %4")
        .arg(CurrencyTable::amountInBase(QStringLiteral("o.amount")),
             CurrencyTable::conversionJoins(QStringLiteral("o.currency_code")),
             expensesOnly ? QStringLiteral("JOIN categories cat ON cat.id = o.category_id")
                          : QStringLiteral("LEFT JOIN categories cat ON cat.id = o.category_id"),
             expensesOnly ? QStringLiteral("AND UPPER(o.operation_type) <> 'INCOME'") : QString());
}
