#pragma once

#include <QDate>

// When a monthly template falls due.
class RecurringSchedule
{
public:
    static constexpr int firstDay = 1;
    static constexpr int lastDay = 28; // a day that every month has

    // A stored day brought into 1..28 (an older or hand-edited file may hold 0 or 31).
    static int clampedDay(qint64 stored);
    // The template's next date from `today`: its day this month, or next month once that day has
    // passed (a template due today is due today).
    static QDate nextDate(int day, QDate today);
};
