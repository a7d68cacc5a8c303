#pragma once

#include "models/Account.h"
#include "models/CategoryShare.h"
#include "models/DashboardSummary.h"
#include "models/ForecastSummary.h"
#include "models/MonthlyVolume.h"
#include "models/Operation.h"
#include "models/TaxOverview.h"
#include "models/UnpaidInvoices.h"

#include <QDateTime>
#include <QFuture>

// Everything the home page shows, loaded together.
struct DashboardPageData
{
    DashboardSummary summary;
    ForecastSummary forecast;
    QList<Operation> recentOperations;   // at most three, newest first
    QList<Account> accounts;             // the active ones
    QList<CategoryShare> categoryShares; // the month's expenses
    QList<CategoryShare> incomeShares;   // the month's incomes
    QList<MonthlyVolume> monthlyVolumes;
    TaxOverview taxes;            // of the year of `now`
    bool examplesOffered = false; // the seeded examples are still there as seeded
    bool regimeAsked = true;      // the first start's question on the regime was answered
    UnpaidInvoices unpaidInvoices;

    // The eleven loads at once; the first failure among them fails the whole.
    static QFuture<DashboardPageData> load(const QDateTime& now);
};
