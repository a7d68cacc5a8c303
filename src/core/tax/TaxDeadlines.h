#pragma once

#include <QDate>

// When a tax payment is due: a deadline on a Saturday, a Sunday or a public holiday (НК РФ ст.
// 6.1 п. 7; holidays of ТК РФ ст. 112) moves to the next working day. The yearly transfers of
// days off decreed by the government are not modelled, so the day given is never later than
// the real deadline.
namespace TaxDeadlines {
bool isPublicHoliday(QDate date);
QDate nextWorkingDay(QDate date);
} // namespace TaxDeadlines
