#pragma once

#include "models/TaxPayment.h"
#include "models/TaxReport.h"
#include "models/TaxSettings.h"

#include <QList>
#include <optional>

// What a year's report means in payments: each due date with what is due and how much, in date
// order. The amounts add up to the report's tax and contributions. Pure: no database, no clock.
class TaxCalendar
{
public:
    // НПД: a month's tax below this is carried into the next month's payment (422-ФЗ ст. 11 ч. 3),
    // December's into January's.
    static constexpr double npdMinimumPayment = 100;

    static QList<TaxPayment> compute(const TaxReport& report, const TaxSettings& settings);
    // What the user should see first: the oldest payment not paid in full, overdue or not (a
    // notice or a reduction is not a payment); when every payment is paid, the next notice or
    // declaration from `today` on; nothing when the year has none of either left. `payments` are
    // in date order.
    static std::optional<TaxPayment> nextPayment(const QList<TaxPayment>& payments, QDate today);

private:
    static QList<TaxPayment> _npd(const TaxReport& report, const TaxSettings& settings);
    static QList<TaxPayment> _usn(const TaxReport& report, const TaxSettings& settings);
    static void _contributions(QList<TaxPayment>& payments, const TaxReport& report, const TaxSettings& settings);
};
