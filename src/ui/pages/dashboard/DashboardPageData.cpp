#include "DashboardPageData.h"

#include "async/JoinFutures.h"
#include "data/AppDatabase.h"

QFuture<DashboardPageData> DashboardPageData::load(const QDateTime& now)
{
    AppDatabase& db = AppDatabase::instance();
    OperationFilter latest;
    latest.limit = 3;
    using Parts = std::tuple<DashboardSummary, ForecastSummary, QList<Operation>, QList<Account>, QList<CategoryShare>,
                             QList<MonthlyVolume>, TaxReport>;
    return joinFutures(db.getDashboardSummary(), db.getForecastSummary(), db.getOperations(latest), db.getAccounts(),
                       db.getCategoryShares(now), db.getMonthlyVolumes(), db.getTaxReport(now.date().year()))
        .then([](const Parts& parts) { return std::make_from_tuple<DashboardPageData>(parts); });
}
