#pragma once

#include "models/TaxPayment.h"
#include "models/TaxPaymentMark.h"

#include <QList>
#include <optional>

// The marks of payment as kept in the setting tax_payments: [{"year": 2026, "kind":
// "usn_advance", "period": "2026-Q1", "date": "2026-04-27", "amount": 95610}, ...].
class TaxPaymentMarks
{
public:
    // Every mark; nothing when the value is damaged (not JSON, a field missing or of the wrong
    // type, a date that is not one, an amount that is not a finite number above 0).
    static std::optional<QList<TaxPaymentMark>> parse(const QString& json);
    static QString toJson(const QList<TaxPaymentMark>& marks);
    // `marks` with `mark` in place of the one for the same payment, or added.
    static QList<TaxPaymentMark> with(QList<TaxPaymentMark> marks, const TaxPaymentMark& mark);
    // `marks` without the one for the payment of `year`, `kind` and `period`.
    static QList<TaxPaymentMark> without(QList<TaxPaymentMark> marks, const TaxPaymentMark& payment);
    // Copies the marks of `year` onto its calendar's payments. A mark whose payment the calendar
    // no longer has (the figures changed so that it is nothing to pay) is left out.
    static void apply(QList<TaxPayment>& payments, int year, const QList<TaxPaymentMark>& marks);
};
