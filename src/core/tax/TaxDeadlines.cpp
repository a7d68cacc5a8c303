#include "TaxDeadlines.h"

#include <QSet>
#include <algorithm>
#include <array>
#include <optional>

namespace {

// One day a decree moves: a weekday made a day off, or a weekend made a working day.
struct MovedDay
{
    int year;
    int month;
    int day;
    bool working;
};

// Постановления Правительства РФ "О переносе выходных дней":
// - 2024: от 10.08.2023 № 1314;
// - 2025: от 04.10.2024 № 1335;
// - 2026: от 24.09.2025 № 1466 (09.01 and 31.12).
// The days off that ТК РФ ст. 112 ч. 2 itself moves (24.02 and 10.03.2025, 09.03 and 11.05.2026)
// follow from the rule below in every year.
constexpr bool dayOff = false;
constexpr bool working = true;
constexpr std::array<MovedDay, 16> movedDays{{
    {2024, 4, 27, working},
    {2024, 4, 29, dayOff},
    {2024, 4, 30, dayOff},
    {2024, 5, 10, dayOff},
    {2024, 11, 2, working},
    {2024, 12, 28, working},
    {2024, 12, 30, dayOff},
    {2024, 12, 31, dayOff},
    {2025, 5, 2, dayOff},
    {2025, 5, 8, dayOff},
    {2025, 6, 13, dayOff},
    {2025, 11, 1, working},
    {2025, 11, 3, dayOff},
    {2025, 12, 31, dayOff},
    {2026, 1, 9, dayOff},
    {2026, 12, 31, dayOff},
}};

// How the decree of the date's year moves it, if it does.
std::optional<bool> movedByDecree(QDate date)
{
    for (const MovedDay& moved : movedDays) {
        if (moved.year == date.year() && moved.month == date.month() && moved.day == date.day())
            return moved.working;
    }
    return std::nullopt;
}

bool isWeekend(QDate date)
{
    return date.dayOfWeek() >= Qt::Saturday;
}

// ТК РФ ст. 112 ч. 2: a holiday on a weekend gives the next working day off, except the
// January holidays, whose days the government moves by its decree.
QSet<QDate> daysOffMovedByLaw(int year)
{
    QSet<QDate> moved;
    for (QDate date(year, 2, 1); date.year() == year; date = date.addDays(1)) {
        if (!TaxDeadlines::isPublicHoliday(date) || !isWeekend(date))
            continue;
        QDate dayOff = date.addDays(1);
        while (isWeekend(dayOff) || TaxDeadlines::isPublicHoliday(dayOff) || moved.contains(dayOff))
            dayOff = dayOff.addDays(1);
        moved.insert(dayOff);
    }
    return moved;
}

} // namespace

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

bool hasDecree(int year)
{
    return std::any_of(movedDays.begin(), movedDays.end(), [year](const MovedDay& day) { return day.year == year; });
}

bool isDayOff(QDate date)
{
    if (const std::optional<bool> working = movedByDecree(date))
        return !*working;
    if (isWeekend(date) || isPublicHoliday(date))
        return true;
    return daysOffMovedByLaw(date.year()).contains(date);
}

QDate nextWorkingDay(QDate date)
{
    while (isDayOff(date))
        date = date.addDays(1);
    return date;
}

} // namespace TaxDeadlines
