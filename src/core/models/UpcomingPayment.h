#pragma once

#include "RecurringOperation.h"

#include <QDate>
#include <QList>

// An active template with the next date it falls due.
struct UpcomingPayment
{
    RecurringOperation recurring;
    QDate date;

    // The active templates by next date from `today`, ties in list order, at most `count`.
    static QList<UpcomingPayment> next(const QList<RecurringOperation>& templates, QDate today, int count);
};
