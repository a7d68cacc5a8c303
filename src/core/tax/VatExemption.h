#pragma once

#include <optional>

// НК РФ ст. 145 п. 1: under УСН the exemption from НДС holds for a year only while the income of
// the year before stayed within the threshold the article sets for that year (60 mln for 2025,
// 20 mln for 2026, 15 mln for 2027, 10 mln from 2028). The threshold exceeded when НДС is due
// from 1 January of `year`, else nothing.
std::optional<double> vatDueFromJanuary(int year, double previousYearIncome);
