// AppDatabase: the home section's all-time totals and its two charts.

#include "data/AppDatabase.h"

#include "data/AppDatabaseRun.h"
#include "data/Clock.h"
#include "data/SqlRows.h"
#include "data/readers/DashboardQueries.h"
#include "data/readers/LedgerRows.h"
#include "data/tables/CurrencyTable.h"

#include <QHash>
#include <SQLiteCpp/Statement.h>
#include <algorithm>

namespace {

const char* const shortMonthNames[] = {"Янв", "Фев", "Мар", "Апр", "Май", "Июн",
                                       "Июл", "Авг", "Сен", "Окт", "Ноя", "Дек"};
const char* const categoryPalette[] = {"#FF6B6B", "#4ECDC4", "#45B6FE", "#FFD166",
                                       "#9B5DE5", "#F15BB5", "#00F5D4", "#FF9F1C"};

QDate monthStart(QDate day)
{
    return {day.year(), day.month(), 1};
}

// The rows of a date range with their kind, date and converted amount, each checked.
struct DatedRow
{
    bool income;
    QDate date;
    double amount;
    qint64 categoryId;
    QString categoryName;
};

QList<DatedRow> readRange(SQLite::Database& db, const Currency& base, QDate from, QDate until,
                          std::optional<OperationKind> sharesOf)
{
    LedgerRows::requireDatedRows(db);
    SQLite::Statement query(db, DashboardQueries::rangeSql(sharesOf).toStdString());
    SqlRows::bindAll(query,
                     {CurrencyTable::baseCodeParameter(base), SqlRows::_dateString(from), SqlRows::_dateString(until)});
    QList<DatedRow> rows;
    // Cells by position (the columns of rangeSql), not by name: a month of a large ledger is read
    // in a few milliseconds.
    while (query.executeStep()) {
        const qint64 id = query.getColumn(0).getInt64();
        LedgerRows::amount(id, SqlRows::value(query, 3));
        const QDate date = LedgerRows::date(id, SqlRows::value(query, 2));
        if (date < from || date >= until) // sorts into the range as text, but names another day
            LedgerRows::fail(id, QStringLiteral("operation_date"));
        const bool income =
            operationKindFromStorage(QString::fromUtf8(query.getColumn(1).getText())) == OperationKind::Income;
        rows.append({income, date, query.getColumn(4).getDouble(), query.getColumn(5).getInt64(),
                     sharesOf ? QString::fromUtf8(query.getColumn(6).getText()) : QString()});
    }
    return rows;
}

} // namespace

QFuture<DashboardSummary> AppDatabase::getDashboardSummary()
{
    return _run([](SQLite::Database& db) { return DashboardQueries::summary(db); });
}

QFuture<QList<MonthlyVolume>> AppDatabase::getMonthlyVolumes()
{
    return _run([](SQLite::Database& db) {
        const Currency base = CurrencyTable::baseCurrency(db);
        const QDate current = monthStart(Clock::now().date());
        const QDate first = current.addMonths(-5);
        // The six months in one range read over the date index, then summed month by month.
        QList<MonthlyVolume> volumes;
        for (int n = 0; n < 6; ++n)
            volumes.append({QString::fromUtf8(shortMonthNames[first.addMonths(n).month() - 1]), 0, 0});
        for (const DatedRow& row : readRange(db, base, first, current.addMonths(1), std::nullopt)) {
            const int index = (row.date.year() - first.year()) * 12 + row.date.month() - first.month();
            (row.income ? volumes[index].income : volumes[index].expense) += row.amount;
        }
        return volumes;
    });
}

QFuture<QList<CategoryShare>> AppDatabase::getCategoryShares(const QDateTime& time, OperationKind kind)
{
    return _run([time, kind](SQLite::Database& db) {
        const Currency base = CurrencyTable::baseCurrency(db);
        const QDate from = monthStart(time.date());
        QList<qint64> order; // categories in the order first met
        QHash<qint64, CategoryShare> groups;
        for (const DatedRow& row : readRange(db, base, from, from.addMonths(1), kind)) {
            if (!groups.contains(row.categoryId)) {
                order.append(row.categoryId);
                groups.insert(row.categoryId, {row.categoryName, 0, 0, {}});
            }
            groups[row.categoryId].amount += row.amount;
        }
        QList<CategoryShare> shares;
        double total = 0;
        for (qint64 id : order) {
            shares.append(groups.value(id));
            total += shares.last().amount;
        }
        std::stable_sort(shares.begin(), shares.end(),
                         [](const CategoryShare& a, const CategoryShare& b) { return a.amount > b.amount; });
        for (int i = 0; i < shares.size(); ++i) {
            shares[i].percent = total > 0 ? shares[i].amount / total * 100 : 0;
            shares[i].colorHex = QString::fromLatin1(categoryPalette[i % 8]);
        }
        return shares;
    });
}
