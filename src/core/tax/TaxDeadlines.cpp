#include "TaxDeadlines.h"

namespace TaxDeadlines {

bool isPublicHoliday(QDate date)
{
    const int day = date.day();
    switch (date.month()) {
    case 1:
        return day <= 8;
    case 2:
        return day == 23;
    case 3:
        return day == 8;
    case 5:
        return day == 1 || day == 9;
    case 6:
        return day == 12;
    case 11:
        return day == 4;
    default:
        return false;
    }
}

QDate nextWorkingDay(QDate date)
{
    while (date.dayOfWeek() >= Qt::Saturday || isPublicHoliday(date))
        date = date.addDays(1);
    return date;
}

} // namespace TaxDeadlines
