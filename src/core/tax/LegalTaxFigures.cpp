#include "LegalTaxFigures.h"

#include <algorithm>
#include <array>

namespace {
// Sources (the articles in their wording for each year):
// - fixed contributions and the cap of the 1 % contribution: НК РФ ст. 430 п. 1.2 (the sums are
//   set there up to 2027; later years are indexed by the government);
// - УСН income limit: НК РФ ст. 346.13 п. 4 (265.8 mln for 2024 after indexation; 450 mln from
//   2025 by 176-ФЗ of 12.07.2024; 490.5 mln for 2026 after indexation by the deflator 1.090 of
//   приказ Минэкономразвития № 734 of 06.11.2025; 2027's deflator is not known yet);
// - НДС threshold for УСН: НК РФ ст. 145 п. 1 (60 mln for 2025 by 176-ФЗ; 20 mln for 2026,
//   15 mln for 2027 and 10 mln from 2028 in the wording of 425-ФЗ of 28.11.2025); in 2024 УСН
//   was free of НДС whatever the income;
// - НПД limit: 422-ФЗ ст. 4 п. 2 пп. 8 (the regime runs to the end of 2028, ст. 1 п. 1).
constexpr double unknown = -1;
constexpr double notApplicable = -2;

struct Row
{
    int year;
    double fixed;
    double cap;
    double usnLimit;
    double vatThreshold;
    double npdLimit;
};

constexpr std::array<Row, 5> table{{
    {2024, 49500, 277571, 265800000, notApplicable, 2400000},
    {2025, 53658, 300888, 450000000, 60000000, 2400000},
    {2026, 57390, 321818, 490500000, 20000000, 2400000},
    {2027, 61154, 342923, unknown, 15000000, 2400000},
    {2028, unknown, unknown, unknown, 10000000, 2400000},
}};

// The column's figure of `year`, or the latest one before it (noting the year it came from).
double latest(int year, double Row::*column, std::optional<int>& carriedFrom)
{
    for (auto row = table.rbegin(); row != table.rend(); ++row) {
        if (row->year > year || (*row).*column == unknown)
            continue;
        if (row->year != year)
            carriedFrom = std::max(carriedFrom.value_or(row->year), row->year);
        return (*row).*column;
    }
    return unknown;
}

std::optional<double> figure(double value)
{
    return value < 0 ? std::nullopt : std::optional(value);
}
} // namespace

std::optional<LegalTaxFigures> legalTaxFigures(int year)
{
    if (year < table.front().year)
        return std::nullopt;
    LegalTaxFigures figures;
    figures.year = year;
    figures.fixedContributions = latest(year, &Row::fixed, figures.carriedFrom);
    figures.onePercentCap = figure(latest(year, &Row::cap, figures.carriedFrom));
    figures.usnIncomeLimit = figure(latest(year, &Row::usnLimit, figures.carriedFrom));
    figures.usnVatThreshold = figure(latest(year, &Row::vatThreshold, figures.carriedFrom));
    figures.npdIncomeLimit = latest(year, &Row::npdLimit, figures.carriedFrom);
    return figures;
}
