#include "RecurringSchedule.h"

#include <algorithm>

int RecurringSchedule::clampedDay(qint64 stored)
{
    return int(std::clamp<qint64>(stored, firstDay, lastDay));
}

QDate RecurringSchedule::nextDate(int day, QDate today)
{
    const auto inMonth = [day](QDate month) {
        return QDate(month.year(), month.month(), std::clamp(day, 1, month.daysInMonth()));
    };
    const QDate candidate = inMonth(today);
    return candidate < today ? inMonth(QDate(today.year(), today.month(), 1).addMonths(1)) : candidate;
}
