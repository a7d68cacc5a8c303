#include "LegalTaxFigures.h"

#include <array>

namespace {
// Sources (the articles in their wording for each year):
// - fixed contributions and the cap of the 1 % contribution: НК РФ ст. 430 п. 1.2 (the cap for
//   2027 is not set in a fixed sum there, so it is absent);
// - УСН income limit: НК РФ ст. 346.13 п. 4 (265.8 mln for 2024 after indexation; 450 mln from
//   2025 by 176-ФЗ of 12.07.2024; 490.5 mln for 2026 after indexation by the year's deflator);
// - НДС threshold for УСН: НК РФ ст. 145 п. 1 (60 mln for 2025 by 176-ФЗ; 20 mln for 2026 and
//   15 mln for 2027 in the article's later wording);
// - НПД limit: 422-ФЗ ст. 4 п. 2 пп. 8.
constexpr double none = -1;

struct Row
{
    int year;
    double fixed;
    double cap;
    double usnLimit;
    double vatThreshold;
    double npdLimit;
};

constexpr std::array<Row, 4> table{{
    {2024, 49500, 277571, 265800000, none, 2400000},
    {2025, 53658, 300888, 450000000, 60000000, 2400000},
    {2026, 57390, 321818, 490500000, 20000000, 2400000},
    {2027, 61154, none, none, 15000000, 2400000},
}};

std::optional<double> figure(double value)
{
    return value == none ? std::nullopt : std::optional(value);
}
} // namespace

std::optional<LegalTaxFigures> legalTaxFigures(int year)
{
    for (const Row& row : table) {
        if (row.year == year)
            return LegalTaxFigures{
                row.year, row.fixed, figure(row.cap), figure(row.usnLimit), figure(row.vatThreshold), row.npdLimit};
    }
    return std::nullopt;
}
