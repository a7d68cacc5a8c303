#pragma once

#include <optional>

// A year's figures set by law for a sole trader. A year past what the law has set yet takes the
// latest figure known of each column, and says from which year it took them: a year is never
// computed without a cap, nor with a column left empty.
struct LegalTaxFigures
{
    int year = 0;
    double fixedContributions = 0;         // НК РФ ст. 430 п. 1.2
    std::optional<double> onePercentCap;   // the most the 1 % contribution can be, ст. 430 п. 1.2
    std::optional<double> usnIncomeLimit;  // ст. 346.13, indexed for the year
    std::optional<double> usnVatThreshold; // ст. 145: income above it brings НДС under УСН; none before 2025
    double npdIncomeLimit = 0;             // 422-ФЗ ст. 4
    // The latest year whose figure stands in for one the law has not set for `year` yet.
    std::optional<int> carriedFrom;
};

// The figures of `year`, or nothing for a year before the table.
std::optional<LegalTaxFigures> legalTaxFigures(int year);
