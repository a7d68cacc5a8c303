#include "UsnPeriods.h"

#include "TaxCalculator.h"
#include "UsnEnd.h"
#include "UsnRates.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

std::array<UsnPeriod, 4> UsnPeriods::compute(const TaxReport& report, const TaxSettings& settings)
{
    // The contributions of the year count from the first quarter on, before they are paid (НК РФ
    // ст. 346.21 п. 3.1 under 6 %, ст. 346.16 п. 1 пп. 7 under 15 %): the year's fixed part and
    // the 1 % of the period's base over 300 000.
    const bool usn6 = report.regime == TaxRegime::Usn6;
    const double fixed = TaxCalculator::fixedContributions(settings, report.year);
    // Where УСН ends within the year, the months after are not its own (UsnEnd).
    const int lastMonth = UsnEnd::lastMonthOf(report, settings);
    std::array<UsnPeriod, 4> periods;
    double income = 0;
    double expense = 0;
    for (int period = 0; period < 4; ++period) {
        for (int month = 3 * period + 1; month <= std::min(3 * period + 3, lastMonth); ++month) {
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
        // The form's lines are whole roubles (НК РФ ст. 52 п. 6), and each line is computed from
        // the rounded lines it depends on, as the form's filling order has it (приказ ФНС от
        // 26.11.2025 № ЕД-7-3/1017@; for 2024 and 2025 № ЕД-7-3/813@): the tax from the rounded
        // income or base, the advances of section 1 from the rounded taxes.
        const double incomeLine = wholeRoubles(income);
        if (usn6) {
            figures.base = incomeLine;
            figures.taxComputed = wholeRoubles(incomeLine * rate(settings));
            figures.reduction = std::clamp(wholeRoubles(figures.contributions()), 0.0, figures.taxComputed);
            figures.tax = figures.taxComputed - figures.reduction;
        } else {
            if (period == 3)
                figures.earlierMinimumTax = wholeRoubles(report.usnCarry.minimumTaxDifference);
            const double difference =
                incomeLine - wholeRoubles(expense + figures.contributions()) - figures.earlierMinimumTax;
            // Losses of past years reduce the year's base, not the advances' (ст. 346.18 п. 7).
            if (period == 3)
                figures.lossUsed =
                    std::clamp(wholeRoubles(report.usnCarry.lossTotal()), 0.0, std::max(0.0, difference));
            figures.base = std::max(0.0, difference - figures.lossUsed);
            figures.loss = std::max(0.0, -difference);
            figures.taxComputed = wholeRoubles(figures.base * rate(settings));
            figures.tax = figures.taxComputed;
        }
    }
    return periods;
}

double UsnPeriods::rate(const TaxSettings& settings)
{
    return settings.usnRatePercent.value_or(UsnRates::generalPercent(settings.regime)) / 100;
}

double UsnPeriods::wholeRoubles(double amount)
{
    // Less than 50 kopecks is dropped, 50 kopecks and more make a rouble; counted in kopecks, so
    // that 0,5 held as 0,4999… in binary still rounds up.
    const qint64 kopecks = std::llround(std::abs(amount) * 100);
    const double roubles = double((kopecks + 50) / 100);
    return amount < 0 ? -roubles : roubles;
}

double UsnPeriods::minimumTax(const UsnPeriod& year)
{
    return wholeRoubles(wholeRoubles(year.income) * minimumTaxShare);
}

double UsnPeriods::yearTax(const TaxReport& report, const UsnPeriod& year)
{
    return report.regime == TaxRegime::Usn15 ? std::max(year.tax, minimumTax(year)) : year.tax;
}
