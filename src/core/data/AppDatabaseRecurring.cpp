// AppDatabase: monthly templates and the month-end forecast.

#include "data/AppDatabase.h"

#include "data/AppDatabaseRun.h"
#include "data/Clock.h"
#include "data/readers/DashboardQueries.h"
#include "data/tables/CurrencyTable.h"
#include "data/tables/RecurringTable.h"

namespace {
// The month-end forecast from the all-time summary: the active templates still due this month
// (today's included), converted, added to its balance.
ForecastSummary forecastFrom(SQLite::Database& db, const DashboardSummary& summary)
{
    const QList<RecurringOperation> templates = RecurringTable::select(db, CurrencyTable::baseCurrency(db));
    const int today = Clock::now().date().day();
    ForecastSummary forecast;
    for (const RecurringOperation& rule : templates) {
        if (!rule.isActive || rule.dayOfMonth < today)
            continue; // switched off, or its day has passed (a template due today still counts)
        const double amount = CurrencyTable::convert(db, rule.currencyCode, rule.amount);
        (rule.kind == OperationKind::Income ? forecast.recurringIncome : forecast.recurringExpense) += amount;
        ++forecast.activeCount;
    }
    forecast.currentBalance = summary.balance;
    forecast.projectedBalance = summary.balance + forecast.recurringIncome - forecast.recurringExpense;
    forecast.currencySymbol = summary.currencySymbol;
    return forecast;
}
} // namespace

QFuture<QList<RecurringOperation>> AppDatabase::getRecurringOperations()
{
    return _run([](SQLite::Database& db) { return RecurringTable::select(db, CurrencyTable::baseCurrency(db)); });
}

QFuture<qint64> AppDatabase::addRecurringOperation(const NewRecurringOperationData& data)
{
    return _run(
        [data](SQLite::Database& db) { return RecurringTable::insert(db, data, CurrencyTable::baseCurrency(db)); });
}

QFuture<int> AppDatabase::updateRecurringOperation(qint64 id, const NewRecurringOperationData& data)
{
    return _run([id, data](SQLite::Database& db) {
        return RecurringTable::update(db, id, data, CurrencyTable::baseCurrency(db));
    });
}

QFuture<int> AppDatabase::deleteRecurringOperation(qint64 id)
{
    return _run([id](SQLite::Database& db) { return RecurringTable::remove(db, id); });
}

QFuture<ForecastSummary> AppDatabase::getForecastSummary()
{
    return _run([](SQLite::Database& db) { return forecastFrom(db, DashboardQueries::summary(db)); });
}

QFuture<ForecastSummary> AppDatabase::getForecastSummary(const QFuture<DashboardSummary>& summary)
{
    // Requests run in the order issued, so `summary` (issued earlier) is done when this runs; its
    // failure is rethrown here.
    return _run([summary](SQLite::Database& db) { return forecastFrom(db, summary.result()); });
}
