#include "VatExemption.h"

#include "LegalTaxFigures.h"

std::optional<double> vatDueFromJanuary(int year, double previousYearIncome)
{
    const std::optional<LegalTaxFigures> figures = legalTaxFigures(year);
    if (!figures || !figures->usnVatThreshold || previousYearIncome <= *figures->usnVatThreshold)
        return std::nullopt;
    return figures->usnVatThreshold;
}

std::optional<QDate> vatDueWithinYear(int year, const QList<double>& monthlyIncome)
{
    const std::optional<LegalTaxFigures> figures = legalTaxFigures(year);
    if (!figures || !figures->usnVatThreshold)
        return std::nullopt;
    double income = 0;
    for (int month = 0; month < monthlyIncome.size() && month < 12; ++month) {
        income += monthlyIncome[month];
        if (income > *figures->usnVatThreshold)
            return QDate(year, month + 1, 1).addMonths(1);
    }
    return std::nullopt;
}
