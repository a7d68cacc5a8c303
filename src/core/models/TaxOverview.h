#pragma once

#include "models/TaxPayment.h"
#include "models/TaxReport.h"

#include <optional>

// What the home page shows of taxes: the year's report and the payment to name.
struct TaxOverview
{
    TaxReport report;
    std::optional<TaxPayment> nextPayment;
};
