#include "DashboardQueries.h"

#include "data/SqlRows.h"
#include "data/readers/LedgerRows.h"
#include "data/tables/CurrencyTable.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

DashboardSummary DashboardQueries::summary(SQLite::Database& db)
{
    LedgerRows::requireFiniteAmounts(db);
    const Currency base = CurrencyTable::baseCurrency(db);
    SQLite::Statement query(db, summarySql().toStdString());
    SqlRows::bindAll(query, {CurrencyTable::baseCodeParameter(base)});
    DashboardSummary summary;
    summary.currencySymbol = base.symbol;
    // Columns: account, income (1, 0, or NULL for a row without kind), the amounts as stored,
    // the same converted, the count.
    while (query.executeStep()) {
        summary.operationCount += query.getColumn(4).getInt64();
        if (query.getColumn(1).isNull())
            continue; // neither an income nor an expense, as "= 'INCOME'" and "<> 'INCOME'" both say
        const bool income = query.getColumn(1).getInt() != 0;
        (income ? summary.totalIncome : summary.totalExpense) += query.getColumn(3).getDouble();
        if (!query.getColumn(0).isNull())
            summary.accountMovements[query.getColumn(0).getInt64()] +=
                income ? query.getColumn(2).getDouble() : -query.getColumn(2).getDouble();
    }
    summary.balance = summary.totalIncome - summary.totalExpense;
    return summary;
}

QString DashboardQueries::summarySql()
{
    // The amounts summed per account, kind and currency (a few dozen groups) in one pass over
    // the index that holds these columns, which is much smaller than the table; each group is
    // converted afterwards by the rule every converted sum follows. The groups follow the
    // index's order, so nothing is sorted.
    return QStringLiteral("SELECT g.account_id, g.income, g.total, %1, g.count FROM ("
                          "SELECT o.account_id, UPPER(o.operation_type) = 'INCOME' AS income, o.currency_code, "
                          "TOTAL(o.amount) AS total, COUNT(*) AS count "
                          "FROM operations o GROUP BY o.account_id, o.operation_type, o.currency_code) g %2")
        .arg(CurrencyTable::amountInBase(QStringLiteral("g.total")),
             CurrencyTable::conversionJoins(QStringLiteral("g.currency_code")));
}

QString DashboardQueries::rangeSql(std::optional<OperationKind> sharesOf)
{
    const QString kindCondition = !sharesOf ? QString()
                                  : *sharesOf == OperationKind::Income
                                      ? QStringLiteral("AND UPPER(o.operation_type) = 'INCOME'")
                                      : QStringLiteral("AND UPPER(o.operation_type) <> 'INCOME'");
    return QStringLiteral("SELECT o.id, o.operation_type, o.operation_date, o.amount, %1, o.category_id, "
                          "cat.name FROM operations o %2 %3 "
                          "WHERE o.operation_date >= ? AND o.operation_date < ? %4")
        .arg(CurrencyTable::amountInBase(QStringLiteral("o.amount")),
             CurrencyTable::conversionJoins(QStringLiteral("o.currency_code")),
             sharesOf ? QStringLiteral("JOIN categories cat ON cat.id = o.category_id")
                      : QStringLiteral("LEFT JOIN categories cat ON cat.id = o.category_id"),
             kindCondition);
}
