#include "TaxQueries.h"

#include "data/tables/CurrencyTable.h"
#include "data/tables/OperationRatesTable.h"

namespace {
// One year's rows in date order: `columns`, then the amount in roubles (named amount_in_base, as
// the readers know it), from the operations joined with `joins`. The conversion's two
// placeholders (the base currency's code, the rouble's) come before the two dates.
QString yearRows(const QString& columns, const QString& joins)
{
    return QStringLiteral("SELECT %1, %2 AS amount_in_base FROM operations o %3 %4 %5 "
                          "WHERE o.operation_date >= ? AND o.operation_date < ? "
                          "ORDER BY o.operation_date ASC, o.id ASC")
        .arg(columns, OperationRatesTable::amountInRoubles(),
             CurrencyTable::conversionJoins(QStringLiteral("o.currency_code")),
             CurrencyTable::targetJoin() + OperationRatesTable::join(), joins);
}
} // namespace

namespace TaxQueries {

QString yearSql()
{
    return yearRows(QStringLiteral("o.id, o.operation_type, o.operation_date, o.payer_type, o.amount"), {});
}

QString bookSql()
{
    return yearRows(QStringLiteral("o.id, o.operation_type, o.operation_date, o.amount, o.description, "
                                   "c.name AS category_name, p.name AS project_name, d.number AS document_number, "
                                   "cl.name AS client_name"),
                    QStringLiteral("LEFT JOIN categories c ON c.id = o.category_id "
                                   "LEFT JOIN projects p ON p.id = o.project_id "
                                   "LEFT JOIN operation_documents d ON d.operation_id = o.id "
                                   "LEFT JOIN operation_clients oc ON oc.operation_id = o.id "
                                   "LEFT JOIN clients cl ON cl.id = oc.client_id"));
}

QString monthTotalsSql()
{
    // Every month before a date, by kind: the year, the month, whether it is income and whether
    // the kind is one at all, the sum in roubles and the group's first row (to name a damaged one).
    // The ledger's rows are summed by day, kind and currency straight from the index that holds
    // those columns, and converted once a group; the few rows with a rate of their own are taken
    // out of their group's sum and counted at that rate. Converting row by row read every row of
    // the table (ten times slower on a ten-year ledger).
    // Placeholders: the date twice, then the base currency's code and the rouble's.
    return QStringLiteral("WITH days AS ("
                          "SELECT o.operation_date AS day, o.operation_type AS kind, o.currency_code AS row_code, "
                          "TOTAL(o.amount) AS plain, 0.0 AS own, MIN(o.id) AS first FROM operations o "
                          "WHERE o.operation_date < ?1 GROUP BY 1, 2, 3 "
                          "UNION ALL SELECT o.operation_date, o.operation_type, o.currency_code, -TOTAL(o.amount), "
                          "TOTAL(o.amount * r.rub_rate), MIN(o.id) FROM operation_rates r "
                          "CROSS JOIN operations o ON o.id = r.operation_id WHERE o.operation_date < ?1 "
                          "GROUP BY 1, 2, 3) "
                          "SELECT CAST(substr(day, 1, 4) AS INTEGER), CAST(substr(day, 6, 2) AS INTEGER), "
                          "UPPER(kind) = 'INCOME', UPPER(kind) IN ('INCOME', 'EXPENSE'), TOTAL(own + %1), MIN(first) "
                          "FROM days %2 %3 GROUP BY 1, 2, 3, 4")
        .arg(CurrencyTable::amountInTarget(QStringLiteral("plain")),
             CurrencyTable::conversionJoins(QStringLiteral("days.row_code")), CurrencyTable::targetJoin());
}

QString npdIncomesSql()
{
    // Oldest first, so that the reader stops once the deduction is used up; kinds and payers in
    // any letter case.
    return QStringLiteral("SELECT UPPER(o.payer_type) = 'LEGAL_ENTITY', %1 FROM operations o %2 %3 "
                          "WHERE o.operation_date >= ? AND o.operation_date < ? AND UPPER(o.operation_type) = 'INCOME' "
                          "ORDER BY o.operation_date")
        .arg(OperationRatesTable::amountInRoubles(), CurrencyTable::conversionJoins(QStringLiteral("o.currency_code")),
             CurrencyTable::targetJoin() + OperationRatesTable::join());
}

} // namespace TaxQueries
