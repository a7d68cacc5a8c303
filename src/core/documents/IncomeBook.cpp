#include "IncomeBook.h"

#include <algorithm>

namespace {
int dateQuarter(QDate date)
{
    return (date.month() - 1) / 3 + 1;
}
} // namespace

IncomeBook::Totals IncomeBook::quarter(int quarter) const
{
    Totals totals;
    for (const IncomeBookEntry& entry : entries) {
        if (dateQuarter(entry.date) == quarter) {
            totals.income += entry.income;
            totals.expense += entry.expense;
        }
    }
    return totals;
}

IncomeBook::Totals IncomeBook::upTo(int quarter) const
{
    Totals totals;
    for (int q = 1; q <= quarter; ++q) {
        const Totals one = this->quarter(q);
        totals.income += one.income;
        totals.expense += one.expense;
    }
    return totals;
}

double IncomeBook::contributionsIn(int quarter) const
{
    double total = 0;
    for (const IncomeBookContribution& contribution : contributions)
        total += quarterOf(contribution) == quarter ? contribution.amount : 0;
    return total;
}

int IncomeBook::quarterOf(const IncomeBookContribution& contribution) const
{
    const int paidIn = contribution.date.year();
    return paidIn > year ? 4 : paidIn < year ? 1 : dateQuarter(contribution.date);
}

double IncomeBook::base() const
{
    const Totals year = upTo(4);
    return std::max(0.0, year.income - year.expense - previousMinimumDifference);
}

double IncomeBook::loss() const
{
    const Totals year = upTo(4);
    return std::max(0.0, year.expense + previousMinimumDifference - year.income);
}

QString IncomeBook::objectOfTaxation() const
{
    return regime == TaxRegime::Usn15 ? QStringLiteral("Доходы, уменьшенные на величину расходов")
                                      : QStringLiteral("Доходы");
}
