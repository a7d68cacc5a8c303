#pragma once

#include "models/Account.h"
#include "models/CategoryShare.h"
#include "models/DashboardSummary.h"
#include "models/ForecastSummary.h"
#include "models/MonthlyVolume.h"
#include "models/Operation.h"
#include "models/TaxPayment.h"
#include "models/TaxReport.h"

#include <QDateTime>
#include <QFuture>
#include <optional>

// Everything the home page shows, loaded together.
struct DashboardPageData
{
    DashboardSummary summary;
    ForecastSummary forecast;
    QList<Operation> recentOperations; // at most three, newest first
    QList<Account> accounts;           // the active ones
    QList<CategoryShare> categoryShares;
    QList<MonthlyVolume> monthlyVolumes;
    TaxReport taxReport;          // of the year of `now`
    bool examplesOffered = false; // the seeded examples are still there as seeded
    std::optional<TaxPayment> nextTaxPayment;

    // The nine loads at once; the first failure among them fails the whole.
    static QFuture<DashboardPageData> load(const QDateTime& now);
};
