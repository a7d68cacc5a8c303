#pragma once

#include "data/tables/CurrencyTable.h"

#include <QString>

// The all-time totals as they were summed before the grouped index: every row converted on its
// own through the two currency joins, and the first damaged amount. Columns: income, expense,
// count, damaged id; binds the base code. The tests hold the grouped totals against it; the
// benchmark steps it as the old floor.
inline QString rowByRowSummarySql()
{
    const QString converted = CurrencyTable::amountInBase(QStringLiteral("o.amount"));
    return QStringLiteral("SELECT COALESCE(SUM(CASE WHEN UPPER(o.operation_type) = 'INCOME' THEN %1 END), 0.0), "
                          "COALESCE(SUM(CASE WHEN UPPER(o.operation_type) <> 'INCOME' THEN %1 END), 0.0), "
                          "COUNT(*), MIN(CASE WHEN typeof(o.amount) NOT IN ('integer', 'real') OR "
                          "abs(o.amount) > 1.7976931348623157e308 THEN o.id END) FROM operations o %2")
        .arg(converted, CurrencyTable::conversionJoins(QStringLiteral("o.currency_code")));
}
