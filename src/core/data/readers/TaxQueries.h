#pragma once

#include <QString>

// The SQL of the tax report, shared with the benchmark that measures it against its floor.
namespace TaxQueries {
// One year's operations in date order with their amounts in the base currency; parameters: the
// base currency's code, the first day of the year and the first day of the next (as stored).
QString yearSql();
// The same rows with what the book of incomes and expenses shows of them: the description and the
// names of the category and the project.
QString bookSql();
// НПД: the incomes of a span of days, oldest first: whether a firm paid, the amount in roubles;
// parameters: the base currency's code, the rouble's, the first day and the day after.
QString npdIncomesSql();
// УСН 15 %: the sums of every month before a day, by kind, in roubles, for what past years carry
// on; parameters: the day, the base currency's code, the rouble's.
QString monthTotalsSql();
} // namespace TaxQueries
