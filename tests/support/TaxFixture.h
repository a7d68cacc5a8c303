#pragma once

#include "tax/TaxCalculator.h"

#include <QList>
#include <QTest>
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

// The calendar examples of the tax tests as rows of a data table with the columns "regime",
// "year" and "months": every regime, a carry, a spread year, the capped 1 %, the minimum tax,
// advances above the year's tax, contributions with expenses. `usnOnly` leaves НПД out.
inline void addCalendarExamples(bool usnOnly)
{
    QTest::addColumn<TaxRegime>("regime");
    QTest::addColumn<int>("year");
    QTest::addColumn<Months>("months");
    if (!usnOnly)
        QTest::newRow("НПД with carry") << TaxRegime::Npd << 2025
                                        << Months{{1, 2250}, {2, 10000}, {5, 5000}, {12, 1000}};
    QTest::newRow("УСН 6% spread") << TaxRegime::Usn6 << 2025
                                   << Months{{1, 3000000}, {4, 3000000}, {7, 3000000}, {10, 3000000}};
    QTest::newRow("УСН 6% Q1 only") << TaxRegime::Usn6 << 2025 << Months{{2, 1000000}};
    QTest::newRow("УСН 6% capped 1 %") << TaxRegime::Usn6 << 2026 << Months{{3, 60000000}};
    QTest::newRow("УСН 15% minimum") << TaxRegime::Usn15 << 2025 << Months{{1, 1000000}, {2, -990000}};
    QTest::newRow("УСН 15% to reduce") << TaxRegime::Usn15 << 2026 << Months{{2, 1000000}, {11, -1000000}};
    QTest::newRow("УСН 15% contributions")
        << TaxRegime::Usn15 << 2026 << Months{{2, 1000000}, {5, -200000}, {8, 600000}};
    QTest::newRow("УСН 15% spread") << TaxRegime::Usn15 << 2024
                                    << Months{{1, 900000}, {3, -100000}, {6, 700000}, {9, -50000}, {12, 400000}};
}
