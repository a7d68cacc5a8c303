#pragma once

#include <QDate>
#include <optional>

struct TaxReport;

// When the year's income would reach the regime's limit at the pace so far (income ÷ days
// elapsed): only for the current year, and only when that day falls within it and is still
// ahead.
std::optional<QDate> limitReachDate(const TaxReport& report, QDate today);
