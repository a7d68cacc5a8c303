#include "LimitPace.h"

#include "models/TaxReport.h"

#include <cmath>

std::optional<QDate> limitReachDate(const TaxReport& report, QDate today)
{
    if (report.year != today.year() || report.limit <= 0 || report.income <= 0 || report.income >= report.limit)
        return std::nullopt;
    const double perDay = report.income / today.dayOfYear();
    const QDate reached = QDate(report.year, 1, 1).addDays(qint64(std::ceil(report.limit / perDay)) - 1);
    if (reached.year() != report.year || reached <= today)
        return std::nullopt;
    return reached;
}
