// The marks of tax payments (the tax_payments setting, which a restored copy may carry in any
// shape): reading either refuses the whole value or gives marks that are whole (a valid year,
// kind, period and date, an amount above 0), and marks written back read back the same; copying
// them onto a calendar never fails.
#include "FuzzChecks.h"
#include "tax/TaxPaymentMarks.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString json = QString::fromUtf8(FuzzChecks::bytes(data, size));
    FuzzChecks::refusalsOnly([&] {
        const std::optional<QList<TaxPaymentMark>> marks = TaxPaymentMarks::parse(json);
        if (!marks)
            return;
        for (const TaxPaymentMark& mark : *marks)
            FuzzChecks::require(mark.year >= 1 && mark.year <= 9998 && !mark.kind.isEmpty() && !mark.period.isEmpty() &&
                                    mark.date.isValid() && std::isfinite(mark.amount) && mark.amount > 0,
                                "a mark read is whole");
        const std::optional<QList<TaxPaymentMark>> again = TaxPaymentMarks::parse(TaxPaymentMarks::toJson(*marks));
        FuzzChecks::require(again && again->size() == marks->size(), "marks written back read back");
        for (qsizetype i = 0; i < marks->size(); ++i)
            FuzzChecks::require((*again)[i].sameAs((*marks)[i]) && (*again)[i].date == (*marks)[i].date &&
                                    (*again)[i].amount == (*marks)[i].amount,
                                "a mark written back reads back the same");
        QList<TaxPayment> calendar{{QDate(2026, 4, 28),
                                    QStringLiteral("usn_advance"),
                                    QStringLiteral("1 квартал 2026"),
                                    95610,
                                    QStringLiteral("2026-Q1"),
                                    {},
                                    0}};
        TaxPaymentMarks::apply(calendar, 2026, *marks);
    });
    return 0;
}
