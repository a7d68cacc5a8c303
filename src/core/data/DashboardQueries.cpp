#include "DashboardQueries.h"

#include "CurrencyTable.h"
#include "LedgerRows.h"
#include "SqlRows.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <algorithm>
#include <optional>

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
    DashboardSummary summary;
    summary.currencySymbol = base.symbol;
    std::optional<qint64> damaged;
    // Columns: account, income (1, 0, or NULL for a row without kind), the amounts as stored,
    // the same converted, the count, the first damaged row.
    while (query.executeStep()) {
        if (!query.getColumn(5).isNull()) {
            const qint64 id = query.getColumn(5).getInt64();
            damaged = std::min(damaged.value_or(id), id);
        }
        summary.operationCount += query.getColumn(4).getInt64();
        if (query.getColumn(1).isNull())
            continue; // neither an income nor an expense, as "= 'INCOME'" and "<> 'INCOME'" both say
        const bool income = query.getColumn(1).getInt() != 0;
        (income ? summary.totalIncome : summary.totalExpense) += query.getColumn(3).getDouble();
        if (!query.getColumn(0).isNull())
            summary.accountMovements[query.getColumn(0).getInt64()] +=
                income ? query.getColumn(2).getDouble() : -query.getColumn(2).getDouble();
    }
    if (damaged)
        LedgerRows::fail(*damaged, QStringLiteral("amount"));
    summary.balance = summary.totalIncome - summary.totalExpense;
    return summary;
}

QString DashboardQueries::summarySql()
{
    // The amounts summed per account, kind and currency (a few dozen groups) in one pass over
    // the index that holds these columns, which is much smaller than the table; each group is
    // converted afterwards by the rule every converted sum follows. The groups follow the
    // index's order, so nothing is sorted.
    return QStringLiteral("SELECT g.account_id, g.income, g.total, %1, g.count, g.damaged FROM ("
                          "SELECT o.account_id, UPPER(o.operation_type) = 'INCOME' AS income, o.currency_code, "
                          "TOTAL(o.amount) AS total, COUNT(*) AS count, MIN(CASE WHEN %2 THEN o.id END) AS damaged "
                          "FROM operations o GROUP BY o.account_id, o.operation_type, o.currency_code) g %3")
        .arg(CurrencyTable::amountInBase(QStringLiteral("g.total")), QLatin1String(damagedAmount),
             CurrencyTable::conversionJoins(QStringLiteral("g.currency_code")));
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
