#pragma once

#include "models/TaxReport.h"
#include "models/TaxSettings.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// Where УСН ends before the year does: the right lost when the year's income passed the limit,
// or the business ended. The months after `lastMonth` are not УСН's: their income is left out of
// the periods, no advance is due for a period that did not end under УСН, and the declaration and
// the tax are due earlier than after a whole year.
struct UsnEnd
{
    enum class Reason
    {
        RightLost,
        BusinessEnded
    };

    Reason reason = Reason::RightLost;
    QDate lastDay;        // the last day under УСН
    int lastMonth = 12;   // the last month whose figures count under УСН; 0 when none of the year's do
    QDate declarationDue; // as the law gives it, before a day off moves it
    QDate taxDue;

    // Nothing when the whole year is under УСН, or the regime is not УСН.
    static std::optional<UsnEnd> of(const TaxReport& report, const TaxSettings& settings);
    // The last month of `report.year` under УСН: 12 unless it ended earlier.
    static int lastMonthOf(const TaxReport& report, const TaxSettings& settings);
    // The first day without the right to УСН when the year's income passed `limit`, from the
    // year's income by month (January first), else nothing.
    static std::optional<QDate> rightLostFrom(int year, double limit, const QList<double>& monthlyIncome);
    // What crossing the limit costs in `year`, in one sentence for the warnings; with the day
    // when the right is already lost.
    static QString lossText(int year, std::optional<QDate> lostFrom);
};
