#include "DashboardPageData.h"

#include "async/FutureChain.h"
#include "async/JoinFutures.h"
#include "data/AppDatabase.h"
#include "data/SettingKeys.h"

QFuture<DashboardPageData> DashboardPageData::load(const QDateTime& now)
{
    AppDatabase& db = AppDatabase::instance();
    OperationFilter latest;
    latest.limit = 3;
    using Parts = std::tuple<DashboardSummary, ForecastSummary, QList<Operation>, QList<Account>, QList<CategoryShare>,
                             QList<CategoryShare>, QList<MonthlyVolume>, TaxOverview, bool, bool, UnpaidInvoices>;
    // The forecast starts from the summary's balance: one scan of the ledger serves both.
    const QFuture<DashboardSummary> summary = db.getDashboardSummary();
    return FutureChain::chain(
        joinFutures(
            summary, db.getForecastSummary(summary), db.getOperations(latest), db.getAccounts(),
            db.getCategoryShares(now), db.getCategoryShares(now, OperationKind::Income), db.getMonthlyVolumes(),
            db.getTaxOverview(now.date()), db.hasExamples(),
            FutureChain::chain(db.getSetting(SettingKeys::regimeAsked),
                               [](const std::optional<QString>& asked) { return asked == QStringLiteral("1"); }),
            db.getUnpaidInvoices(now.date())),
        [](const Parts& parts) {
            return std::apply([](const auto&... part) { return DashboardPageData{part...}; }, parts);
        });
}
