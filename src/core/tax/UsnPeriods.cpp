#include "UsnPeriods.h"

#include "TaxCalculator.h"

#include <algorithm>

std::array<UsnPeriod, 4> UsnPeriods::compute(const TaxReport& report, const TaxSettings& settings)
{
    // The contributions of the year count from the first quarter on, before they are paid (НК РФ
    // ст. 346.21 п. 3.1 under 6 %, ст. 346.16 п. 1 пп. 7 under 15 %): the year's fixed part and
    // the 1 % of the period's base over 300 000.
    const bool usn6 = report.regime == TaxRegime::Usn6;
    const double fixed = TaxCalculator::fixedContributions(settings, report.year);
    std::array<UsnPeriod, 4> periods;
    double income = 0;
    double expense = 0;
    for (int period = 0; period < 4; ++period) {
        for (int month = 3 * period + 1; month <= 3 * period + 3; ++month) {
            income += report.months[month - 1].income;
            expense += report.months[month - 1].expense;
        }
        UsnPeriod& figures = periods[period];
        figures.income = income;
        figures.expense = usn6 ? 0 : expense;
        figures.fixedContributions = fixed;
        figures.onePercent = TaxCalculator::_insurance(TaxCalculator::onePercentBase(report.regime, income, expense),
                                                       fixed, report.year) -
                             fixed;
        if (usn6) {
            figures.base = income;
            figures.taxComputed = income * usn6Rate;
            figures.reduction = std::clamp(figures.contributions(), 0.0, figures.taxComputed);
            figures.tax = figures.taxComputed - figures.reduction;
        } else {
            const double difference = income - expense - figures.contributions();
            figures.base = std::max(0.0, difference);
            figures.loss = std::max(0.0, -difference);
            figures.taxComputed = figures.base * usn15Rate;
            figures.tax = figures.taxComputed;
        }
    }
    return periods;
}

double UsnPeriods::yearTax(const TaxReport& report, const UsnPeriod& year)
{
    return report.regime == TaxRegime::Usn15 ? std::max(year.tax, minimumTax(year)) : year.tax;
}
