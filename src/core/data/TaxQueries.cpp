#include "TaxQueries.h"

#include "CurrencyTable.h"

namespace TaxQueries {

QString yearSql()
{
    return QStringLiteral("SELECT o.id, o.operation_type, o.operation_date, o.payer_type, o.amount, "
                          "%1 AS amount_in_base "
                          "FROM operations o %2 "
                          "WHERE o.operation_date >= ? AND o.operation_date < ? "
                          "ORDER BY o.operation_date ASC, o.id ASC")
        .arg(CurrencyTable::amountInBase(QStringLiteral("o.amount")),
             CurrencyTable::conversionJoins(QStringLiteral("o.currency_code")));
}

QString bookSql()
{
    return QStringLiteral("SELECT o.id, o.operation_type, o.operation_date, o.amount, o.description, "
                          "c.name AS category_name, p.name AS project_name, %1 AS amount_in_base "
                          "FROM operations o %2 "
                          "LEFT JOIN categories c ON c.id = o.category_id "
                          "LEFT JOIN projects p ON p.id = o.project_id "
                          "WHERE o.operation_date >= ? AND o.operation_date < ? "
                          "ORDER BY o.operation_date ASC, o.id ASC")
        .arg(CurrencyTable::amountInBase(QStringLiteral("o.amount")),
             CurrencyTable::conversionJoins(QStringLiteral("o.currency_code")));
}

} // namespace TaxQueries
