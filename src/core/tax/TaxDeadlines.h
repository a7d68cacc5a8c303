#pragma once

#include <QDate>

// When a tax payment is due: a deadline on a day off moves to the next working day (НК РФ ст. 6.1
// п. 7). Days off are the weekends, the public holidays of ТК РФ ст. 112 ч. 1, the days ст. 112
// ч. 2 moves (a holiday on a weekend gives the next working day off, January excepted) and the
// transfers of the government's decree of the year where the table has it. For a year without a
// known decree its transfers are unknown and may still move a deadline later.
namespace TaxDeadlines {
bool isPublicHoliday(QDate date);
// Whether the table holds the decree that moves the days off of `year`.
bool hasDecree(int year);
bool isDayOff(QDate date);
QDate nextWorkingDay(QDate date);
} // namespace TaxDeadlines
