#pragma once

#include "tax/TaxCalculator.h"

#include <QList>
#include <cmath>
#include <utility>

// Income (positive) or expense (negative) per month.
using Months = QList<std::pair<int, double>>;

// The report of `year` from `months` as the report reads them, every income from an individual.
inline TaxReport reportOf(int year, const TaxSettings& settings, const Months& months)
{
    QList<TaxRow> rows;
    for (const auto& [month, amount] : months)
        rows.append({amount > 0, month, std::abs(amount), PayerType::Individual});
    return TaxCalculator::compute(year, settings, rows, QStringLiteral("₽"));
}
