#pragma once

#include <QDate>
#include <QList>

#include <optional>

// НК РФ ст. 145 п. 1: under УСН the exemption from НДС holds for a year only while the income of
// the year before stayed within the threshold the article sets for that year (60 mln for 2025,
// 20 mln for 2026, 15 mln for 2027, 10 mln from 2028). The threshold exceeded when НДС is due
// from 1 January of `year`, else nothing.
std::optional<double> vatDueFromJanuary(int year, double previousYearIncome);

// НК РФ ст. 145 п. 5 (176-ФЗ from 2025; the thresholds of 425-ФЗ from 2026): once the income of
// the year itself exceeds the threshold, the exemption ends from the 1st of the next month. That
// day, from the year's income by month (January first), else nothing.
std::optional<QDate> vatDueWithinYear(int year, const QList<double>& monthlyIncome);
