#pragma once

#include <optional>

// A year's figures set by law for a sole trader. A figure the law has not (yet) set for that
// year is absent: the application says so and never guesses.
struct LegalTaxFigures
{
    int year = 0;
    double fixedContributions = 0;         // НК РФ ст. 430 п. 1.2
    std::optional<double> onePercentCap;   // the most the 1 % contribution can be, ст. 430
    std::optional<double> usnIncomeLimit;  // ст. 346.13, indexed for the year
    std::optional<double> usnVatThreshold; // ст. 145: income above it brings НДС under УСН
    double npdIncomeLimit = 0;             // 422-ФЗ ст. 4
};

// The figures of `year`, or nothing for a year outside the table.
std::optional<LegalTaxFigures> legalTaxFigures(int year);
