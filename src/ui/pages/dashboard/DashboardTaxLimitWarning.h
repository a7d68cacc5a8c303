#pragma once

#include "models/TaxReport.h"

#include <QFrame>

// A warning that the year's income nears the regime's limit: orange from 80 %, red from 95 %.
class DashboardTaxLimitWarning final : public QFrame
{
    Q_OBJECT

public:
    static constexpr double warnFrom = 80;
    static constexpr double criticalFrom = 95;

    explicit DashboardTaxLimitWarning(const TaxReport& report, QWidget* parent = nullptr);
    ~DashboardTaxLimitWarning() override;

    // Whether the home page shows the card for this report.
    static bool appliesTo(const TaxReport& report);
};
