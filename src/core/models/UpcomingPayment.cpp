#include "UpcomingPayment.h"

#include "RecurringSchedule.h"

#include <algorithm>

QList<UpcomingPayment> UpcomingPayment::next(const QList<RecurringOperation>& templates, QDate today, int count)
{
    QList<UpcomingPayment> payments;
    for (const RecurringOperation& recurring : templates) {
        if (recurring.isActive)
            payments.append({recurring, RecurringSchedule::nextDate(recurring.dayOfMonth, today)});
    }
    std::stable_sort(payments.begin(), payments.end(),
                     [](const UpcomingPayment& a, const UpcomingPayment& b) { return a.date < b.date; });
    return payments.mid(0, count);
}
