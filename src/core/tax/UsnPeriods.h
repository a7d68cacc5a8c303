#pragma once

#include "models/TaxReport.h"
#include "models/TaxSettings.h"

#include <array>

// The figures of one УСН period counted from 1 January: the first quarter, the half-year, nine
// months or the year.
struct UsnPeriod
{
    double income = 0;
    double expense = 0; // the ledger's expenses, without the contributions
    double fixedContributions = 0;
    double onePercent = 0; // 1 % of the period's base over 300 000, capped
    // The declaration's figures, in whole roubles, each from the rounded lines before it.
    double base = 0; // 6 %: the income; 15 %: the income less the expenses and contributions, ≥ 0
    double loss = 0; // 15 %: the expenses and contributions above the income
    // 15 %, the year only: the year before's minimum tax above its general tax, an expense of the
    // year (НК РФ ст. 346.18 п. 6), and the losses of past years the base took (п. 7).
    double earlierMinimumTax = 0;
    double lossUsed = 0;
    double taxComputed = 0;
    double reduction = 0; // 6 %: the contributions that reduce the tax, never above it
    double tax = 0;       // the period's tax after the reduction (the minimum tax is the year's only)

    double contributions() const { return fixedContributions + onePercent; }
    // 15 %: the expenses of the declaration's line 220–223.
    double declaredExpense() const { return expense + contributions() + earlierMinimumTax; }
};

// The cumulative figures of УСН's three reporting periods and the year, from which the calendar's
// advances and the declaration's lines both come. The income, expenses and contributions are
// kept to the kopeck (the contributions are paid so); the tax figures are whole roubles. Pure:
// no database, no clock.
class UsnPeriods
{
public:
    static constexpr double minimumTaxShare = 0.01; // НК РФ ст. 346.18 п. 6, whatever the region's rate

    // The year's rate as a share: the region's where the user set one (НК РФ ст. 346.20 пп. 1–2,
    // 0 under the tax holidays of п. 4), else the general 6 % or 15 %.
    static double rate(const TaxSettings& settings);

    // Periods 0..3: the first quarter, the half-year, nine months, the year.
    static std::array<UsnPeriod, 4> compute(const TaxReport& report, const TaxSettings& settings);
    // The year's tax as due: under 15 % the minimum tax when the computed tax is below it.
    static double yearTax(const TaxReport& report, const UsnPeriod& year);
    // 15 %: the minimum tax of the year, 1 % of its income, in whole roubles.
    static double minimumTax(const UsnPeriod& year);
    // A tax figure of the declaration in whole roubles (НК РФ ст. 52 п. 6).
    static double wholeRoubles(double amount);
};
