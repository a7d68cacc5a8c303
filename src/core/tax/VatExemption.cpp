#include "VatExemption.h"

#include "LegalTaxFigures.h"

std::optional<double> vatDueFromJanuary(int year, double previousYearIncome)
{
    const std::optional<LegalTaxFigures> figures = legalTaxFigures(year);
    if (!figures || !figures->usnVatThreshold || previousYearIncome <= *figures->usnVatThreshold)
        return std::nullopt;
    return figures->usnVatThreshold;
}
