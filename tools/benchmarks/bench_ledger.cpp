// Measures the queries that grow with the ledger on 100 000 operations over ten years. Each
// listing is printed beside its floor: the same SQL, with the same parameters, stepped through
// the SQLite C API in this process reading every column, so the ratio is what the project adds
// on top of SQLite whatever the machine is doing.

#include "Await.h"
#include "BenchSupport.h"
#include "RowByRowSummary.h"
#include "StatementFixture.h"
#include "TestHome.h"
#include "data/AppDatabase.h"
#include "data/Clock.h"
#include "data/DatabaseConnection.h"
#include "data/HeapTuning.h"
#include "data/SqlRows.h"
#include "data/readers/DashboardPageData.h"
#include "data/readers/DashboardQueries.h"
#include "data/readers/TaxQueries.h"
#include "data/tables/CurrencyTable.h"
#include "data/tables/OperationTable.h"
#include "import/BankStatementParser.h"
#include "import/CsvReader.h"
#include "import/CsvStatementBuilder.h"
#include "import/ImportPlanner.h"
#include "import/StatementFile.h"
#include "models/OperationSearch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int ledgerSize = 100000;

// Steps the listing's statement through the C API and reads every column of every row.
int stepFloor(sqlite3* handle, const OperationTable::Listing& listing)
{
    sqlite3_stmt* statement = nullptr;
    const QByteArray sql = listing.sql.toUtf8();
    sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &statement, nullptr);
    std::vector<QByteArray> texts; // the bound texts must live until the statement is done
    for (int i = 0; i < listing.parameters.size(); ++i) {
        const QVariant& value = listing.parameters[i];
        if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong) {
            sqlite3_bind_int64(statement, i + 1, value.toLongLong());
        } else {
            texts.push_back(value.toString().toUtf8());
            sqlite3_bind_text(statement, i + 1, texts.back().constData(), int(texts.back().size()), SQLITE_STATIC);
        }
    }
    int rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            switch (sqlite3_column_type(statement, column)) {
            case SQLITE_INTEGER:
                (void)sqlite3_column_int64(statement, column);
                break;
            case SQLITE_FLOAT:
                (void)sqlite3_column_double(statement, column);
                break;
            case SQLITE_TEXT:
                (void)sqlite3_column_text(statement, column);
                (void)sqlite3_column_bytes(statement, column);
                break;
            default:
                break;
            }
        }
        ++rows;
    }
    sqlite3_finalize(statement);
    return rows;
}

void compareListing(const char* name, const OperationFilter& filter, SQLite::Database& floorDb, const Currency& base)
{
    AppDatabase& db = AppDatabase::instance();
    const OperationTable::Listing listing = OperationTable::listing(filter, base);
    OperationRows kept; // freed outside the timing, as the page frees a list when it is replaced
    int floorRows = 0;
    std::vector<double> project;
    std::vector<double> floor;
    // Alternated run by run, so that whatever else the machine does weighs on both alike.
    for (int run = 0; run < 9; ++run) {
        kept = {};
        QElapsedTimer timer;
        timer.start();
        kept = db.getOperationRows(filter).result();
        project.push_back(double(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        floorRows = stepFloor(floorDb.getHandle(), listing);
        floor.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    const double p = median(project);
    const double f = median(floor);
    std::printf("%-36s %8.2f ms   floor %8.2f ms   ratio %5.2f   rows %lld%s\n", name, p, f, p / f,
                static_cast<long long>(kept.size()), kept.size() == floorRows ? "" : "  (ROW COUNTS DIFFER)");
}

// The same rows inserted through the C API in one transaction with one prepared statement, then
// taken away again (outside the timing).
double insertFloor(sqlite3* handle, const QList<NewOperationData>& rows)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* statement = nullptr;
    const char* sql = "INSERT INTO operations (operation_type, amount, description, operation_date, project_id, "
                      "category_id, currency_code, payer_type, account_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
    sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr);
    for (const NewOperationData& row : rows) {
        const QByteArray kind = toStorage(row.kind).toUtf8();
        const QByteArray description = row.description.toUtf8();
        const QByteArray date = row.date.toString(Qt::ISODate).toUtf8();
        const QByteArray payer = row.payerType ? toStorage(*row.payerType).toUtf8() : QByteArray();
        sqlite3_bind_text(statement, 1, kind.constData(), int(kind.size()), SQLITE_STATIC);
        sqlite3_bind_double(statement, 2, row.amount);
        sqlite3_bind_text(statement, 3, description.constData(), int(description.size()), SQLITE_STATIC);
        sqlite3_bind_text(statement, 4, date.constData(), int(date.size()), SQLITE_STATIC);
        sqlite3_bind_int64(statement, 5, row.projectId);
        sqlite3_bind_int64(statement, 6, row.categoryId);
        sqlite3_bind_null(statement, 7); // roubles, the base currency of the seeded ledger
        if (payer.isEmpty())
            sqlite3_bind_null(statement, 8);
        else
            sqlite3_bind_text(statement, 8, payer.constData(), int(payer.size()), SQLITE_STATIC);
        sqlite3_bind_null(statement, 9);
        sqlite3_step(statement);
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    const QByteArray removeSql = QByteArray("DELETE FROM operations WHERE id > ") +
                                 QByteArray::number(sqlite3_last_insert_rowid(handle) - rows.size());
    sqlite3_exec(handle, removeSql.constData(), nullptr, nullptr, nullptr);
    return ms;
}

// importOperations beside its floor, alternated run by run; each run's rows are deleted again.
void compareImport(const QList<NewOperationData>& rows, SQLite::Database& floorDb)
{
    AppDatabase& db = AppDatabase::instance();
    std::vector<double> project;
    std::vector<double> floor;
    qsizetype imported = 0;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        const QList<qint64> ids = db.importOperations(rows).result();
        project.push_back(double(timer.nsecsElapsed()) / 1e6);
        imported = ids.size();
        db.deleteOperations(ids).waitForFinished();
        floor.push_back(insertFloor(floorDb.getHandle(), rows));
    }
    const double p = median(project);
    const double f = median(floor);
    std::printf("%-36s %8.2f ms   floor %8.2f ms   ratio %5.2f   rows %lld\n", "importOperations (10 000)", p, f, p / f,
                static_cast<long long>(imported));
}

// A load made of several queries beside the sum of their floors.
template <typename Run>
void compareQueries(const char* name, Run run, SQLite::Database& floorDb, const QList<OperationTable::Listing>& floors)
{
    std::vector<double> project;
    std::vector<double> floor;
    for (int i = 0; i < 9; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        project.push_back(double(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        for (const OperationTable::Listing& sql : floors)
            stepFloor(floorDb.getHandle(), sql);
        floor.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    const double p = median(project);
    const double f = median(floor);
    std::printf("%-36s %8.2f ms   floor %8.2f ms   ratio %5.2f\n", name, p, f, p / f);
}

// A query of the home section beside its floor, runs alternated as for the listings.
template <typename Run>
void compareQuery(const char* name, Run run, SQLite::Database& floorDb, const OperationTable::Listing& floorSql)
{
    compareQueries(name, run, floorDb, {floorSql});
}

template <typename Run> void measure(const char* name, int repeats, Run run)
{
    std::printf("%-36s %8.2f ms (median of %d)\n", name, timeOf(repeats, run), repeats);
}

// The all-time totals as they were summed before the grouped index.
OperationTable::Listing rowByRowSummary(const QVariant& baseCode)
{
    return {rowByRowSummarySql(), {baseCode}};
}

// What the home page's statements cost stepped through the C API, in June 2020: the grouped
// totals, the latest three, this month's expenses and incomes, six months, the year of the tax
// report.
QList<OperationTable::Listing> homeFloors(const Currency& base)
{
    const QVariant baseCode = CurrencyTable::baseCodeParameter(base);
    OperationFilter latest;
    latest.limit = 3;
    return {
        {DashboardQueries::summarySql(), {baseCode}},
        OperationTable::listing(latest, base),
        {DashboardQueries::rangeSql(OperationKind::Expense),
         {baseCode, QStringLiteral("2020-06-01"), QStringLiteral("2020-07-01")}},
        {DashboardQueries::rangeSql(OperationKind::Income),
         {baseCode, QStringLiteral("2020-06-01"), QStringLiteral("2020-07-01")}},
        {DashboardQueries::rangeSql(std::nullopt),
         {baseCode, QStringLiteral("2020-01-01"), QStringLiteral("2020-07-01")}},
        {TaxQueries::yearSql(), {baseCode, baseCode, QStringLiteral("2020-01-01"), QStringLiteral("2021-01-01")}},
        // Last year's payments that fall due this year (its December tax, its 1 %) come from its rows.
        {TaxQueries::yearSql(), {baseCode, baseCode, QStringLiteral("2019-01-01"), QStringLiteral("2020-01-01")}},
    };
}

// The least any filter in memory can cost: one pass that reads every character of every
// description and the project and category of every row (their names are the same few texts).
double readTextsFloor(const OperationRows& rows)
{
    QElapsedTimer timer;
    timer.start();
    quint64 sum = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        for (const QChar c : rows.description(i).value_or(QStringView()))
            sum += c.unicode();
        sum += rows.project(i) + rows.category(i);
    }
    [[maybe_unused]] static volatile quint64 kept = 0; // stored, so that the pass is not optimised away
    kept = sum;
    return double(timer.nsecsElapsed()) / 1e6;
}

// The floor of holding `rows`: what no layout can do without, each row's number, amount and day
// (8 + 8 + 4 bytes) and its description in UTF-8.
double packedMb(const OperationRows& rows)
{
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < rows.size(); ++i)
        bytes += 20 + rows.description(i).value_or(QStringView()).toUtf8().size();
    return double(bytes) / (1024.0 * 1024.0);
}

// One keystroke narrowing the rows shown of those listed, timed as the section runs it.
double narrowing(const OperationRows& listed, const QString& query, std::optional<QList<qsizetype>>& shown)
{
    QElapsedTimer timer;
    timer.start();
    shown = OperationSearch(query).narrow(listed, shown);
    return double(timer.nsecsElapsed()) / 1e6;
}

struct Figure
{
    double value = 0;
    double floor = 0;
};

struct Scale
{
    int operations = 0;
    Figure all, month, search, keystroke, home, tax, import, memory;
    // The same listings of a ledger written day by day and of one written out of date order.
    Figure allSorted, allScattered, yearSorted, yearScattered;
};

template <typename Run> Figure alternated(int runs, Run project, const std::function<double()>& floor)
{
    std::vector<double> p;
    std::vector<double> f;
    for (int i = 0; i < runs; ++i) {
        p.push_back(timeOf(1, project));
        f.push_back(floor());
    }
    return {median(p), median(f)};
}

Figure listingFigure(int runs, const OperationFilter& filter, SQLite::Database& floorDb, const Currency& base)
{
    const OperationTable::Listing listing = OperationTable::listing(filter, base);
    OperationRows kept;
    return alternated(
        runs,
        [&] {
            kept = {};
            kept = AppDatabase::instance().getOperationRows(filter).result();
        },
        [&] { return timeOf(1, [&] { stepFloor(floorDb.getHandle(), listing); }); });
}

// Every listing and a year's, on the ledger written in date order and then out of it.
void measureDateOrders(TestHome& home, Scale& scale, SQLite::Database& floorDb, const Currency& base)
{
    const int runs = scale.operations >= 1000000 ? 3 : 7;
    OperationFilter year;
    year.startDate = QDate(2020, 1, 1);
    year.endDate = QDate(2020, 12, 31);
    seedOperations(home, scale.operations, DateOrder::Sorted);
    scale.allSorted = listingFigure(runs, {}, floorDb, base);
    scale.yearSorted = listingFigure(runs, year, floorDb, base);
    seedOperations(home, scale.operations, DateOrder::Scattered);
    scale.allScattered = listingFigure(runs, {}, floorDb, base);
    scale.yearScattered = listingFigure(runs, year, floorDb, base);
}

Scale measureScale(TestHome& home, int operations, SQLite::Database& floorDb, const QList<NewOperationData>& imported)
{
    seedOperations(home, operations);
    AppDatabase& db = AppDatabase::instance();
    const Currency base = CurrencyTable::baseCurrency(floorDb);
    const int runs = operations >= 1000000 ? 3 : 7;
    Scale scale;
    scale.operations = operations;
    OperationFilter month;
    month.startDate = QDate(2020, 3, 1);
    month.endDate = QDate(2020, 3, 31);
    OperationFilter services;
    services.query = QStringLiteral("услуги");
    scale.month = listingFigure(runs, month, floorDb, base);
    scale.search = listingFigure(runs, services, floorDb, base);
    Clock::setNowForTesting(QDateTime(QDate(2020, 6, 15), QTime(12, 0)));
    const QList<OperationTable::Listing> floors = homeFloors(base);
    scale.home = alternated(
        runs, [&] { DashboardPageData::load(Clock::now()).waitForFinished(); },
        [&] {
            return timeOf(1, [&] {
                for (const OperationTable::Listing& sql : floors)
                    stepFloor(floorDb.getHandle(), sql);
            });
        });
    const OperationTable::Listing year = floors[floors.size() - 2];
    scale.tax = alternated(
        runs, [&] { db.getTaxReport(2020).waitForFinished(); },
        [&] { return timeOf(1, [&] { stepFloor(floorDb.getHandle(), year); }); });
    Clock::resetForTesting();
    scale.import = alternated(
        3,
        [&] {
            const QList<qint64> ids = db.importOperations(imported).result();
            db.deleteOperations(ids).waitForFinished();
        },
        [&] { return insertFloor(floorDb.getHandle(), imported); });

    // Last, as the section holds it: every operation listed.
    scale.all = listingFigure(runs, {}, floorDb, base);
    const double heapBefore = heapInUseMb();
    const OperationRows held = db.getOperationRows().result();
    scale.memory = {heapInUseMb() - heapBefore, packedMb(held)};
    scale.keystroke = alternated(
        runs,
        [&] {
            std::optional<QList<qsizetype>> shown;
            narrowing(held, QStringLiteral("у"), shown);
        },
        [&] { return readTextsFloor(held); });
    if (operations >= 100000)
        measureDateOrders(home, scale, floorDb, base);
    return scale;
}

void printScales(const QList<Scale>& scales)
{
    std::printf("\nScaling (each cell: project / floor, ms; the list's heap in MB, floor: its numbers, amounts, days "
                "and descriptions in UTF-8)\n");
    std::printf("%-34s", "");
    for (const Scale& scale : scales)
        std::printf(" %22d", scale.operations);
    std::printf("\n");
    const auto row = [&](const char* name, Figure Scale::*figure) {
        std::printf("%-34s", name);
        for (const Scale& scale : scales) {
            const Figure& f = scale.*figure;
            std::printf(" %10.1f / %9.1f", f.value, f.floor);
        }
        std::printf("\n");
    };
    row("listing: all", &Scale::all);
    row("listing: one month", &Scale::month);
    row("listing: search \"услуги\"", &Scale::search);
    row("keystroke narrowing \"у\", all held", &Scale::keystroke);
    row("home page: its loads together", &Scale::home);
    row("tax report of 2020", &Scale::tax);
    row("import of 10 000 rows", &Scale::import);
    row("heap MB of all operations held", &Scale::memory);

    std::printf("\nDate order of the written rows (project / floor, ms; ratio: out of order against in order)\n");
    for (const Scale& scale : scales) {
        if (scale.allScattered.value == 0)
            continue;
        const auto pair = [](const char* name, const Figure& sorted, const Figure& scattered) {
            std::printf("  %-32s in order %9.1f / %9.1f   out of order %9.1f / %9.1f   ratio %5.2f\n", name,
                        sorted.value, sorted.floor, scattered.value, scattered.floor, scattered.value / sorted.value);
        };
        std::printf("%d operations\n", scale.operations);
        pair("listing: all", scale.allSorted, scale.allScattered);
        pair("listing: one year", scale.yearSorted, scale.yearScattered);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    HeapTuning::apply(); // as the application does
    TestHome home;
    QCoreApplication app(argc, argv);
    seedLedger(home, ledgerSize);
    AppDatabase& db = AppDatabase::instance();
    TaxSettings npd = await(db.getTaxSettings(Clock::now().date().year()));
    npd.regime = TaxRegime::Npd;
    await(db.saveTaxSettings(npd));

    // The floor's own connection, opened as the application opens its own (same functions).
    DatabaseConnection floorConnection;
    SQLite::Database& floorDb = floorConnection.database(0, home.databasePath());
    const Currency base = CurrencyTable::baseCurrency(floorDb);
    const double startMb = residentMb();

    std::printf("Ledger: %d operations, 2016-2025\n", ledgerSize);
    OperationFilter month;
    month.startDate = QDate(2020, 3, 1);
    month.endDate = QDate(2020, 3, 31);
    OperationFilter year;
    year.startDate = QDate(2020, 1, 1);
    year.endDate = QDate(2020, 12, 31);
    OperationFilter services;
    services.query = QStringLiteral("услуги");
    OperationFilter nothing;
    nothing.query = QStringLiteral("нет такого текста");
    OperationFilter latest;
    latest.limit = 3;
    compareListing("getOperationRows: all", {}, floorDb, base);
    compareListing("getOperationRows: one month", month, floorDb, base);
    compareListing("getOperationRows: one year", year, floorDb, base);
    compareListing("getOperationRows: \"услуги\"", services, floorDb, base);
    compareListing("getOperationRows: matches nothing", nothing, floorDb, base);
    compareListing("getOperationRows: latest 3", latest, floorDb, base);
    {
        // Typing "услуги" once "Все даты" is listed: every keystroke narrows the rows held.
        const OperationRows held = db.getOperationRows().result();
        std::optional<QList<qsizetype>> shown;
        QString typed;
        double slowest = 0;
        for (const QChar letter : QStringLiteral("услуги")) {
            typed += letter;
            slowest = std::max(slowest, narrowing(held, typed, shown));
        }
        std::printf("%-36s %8.2f ms   floor %8.2f ms   (slowest of six keystrokes; floor: reading the "
                    "descriptions of all rows; rows %lld)\n",
                    "search: keystroke narrowing", slowest, readTextsFloor(held),
                    static_cast<long long>(shown->size()));
    }

    // The home section's figures, in a month of the ledger.
    Clock::setNowForTesting(QDateTime(QDate(2020, 6, 15), QTime(12, 0)));
    const QVariant baseCode = CurrencyTable::baseCodeParameter(base);
    compareQuery("getDashboardSummary", [&] { db.getDashboardSummary().waitForFinished(); }, floorDb,
                 {DashboardQueries::summarySql(), {baseCode}});
    compareQuery(
        "getDashboardSummary (old floor)", [&] { db.getDashboardSummary().waitForFinished(); }, floorDb,
        rowByRowSummary(baseCode));
    compareQuery("getMonthlyVolumes", [&] { db.getMonthlyVolumes().waitForFinished(); }, floorDb,
                 {DashboardQueries::rangeSql(std::nullopt),
                  {baseCode, QStringLiteral("2020-01-01"), QStringLiteral("2020-07-01")}});
    compareQuery("getCategoryShares", [&] { db.getCategoryShares(Clock::now()).waitForFinished(); }, floorDb,
                 {DashboardQueries::rangeSql(OperationKind::Expense),
                  {baseCode, QStringLiteral("2020-06-01"), QStringLiteral("2020-07-01")}});
    compareQuery("getForecastSummary (summary floor)", [&] { db.getForecastSummary().waitForFinished(); }, floorDb,
                 {DashboardQueries::summarySql(), {baseCode}});
    // The whole home page: everything it asks for (its accounts' balances come with the totals)
    // against the floors of its statements, and against the old floors: the row-by-row totals
    // and, per account, the two scans of the table its balance took before the grouped index.
    compareQueries(
        "home page: all its loads", [&] { DashboardPageData::load(Clock::now()).waitForFinished(); }, floorDb,
        homeFloors(base));
    QList<OperationTable::Listing> oldHome = homeFloors(base);
    oldHome.first() = rowByRowSummary(baseCode);
    for (const Account& account : db.getAccounts().result()) {
        oldHome.append({QStringLiteral("SELECT (SELECT SUM(amount) FROM operations NOT INDEXED WHERE account_id = ?1 "
                                       "AND UPPER(operation_type) = 'INCOME'), (SELECT SUM(amount) FROM operations "
                                       "NOT INDEXED WHERE account_id = ?1 AND UPPER(operation_type) <> 'INCOME')"),
                        {account.id}});
    }
    compareQueries(
        "home page (old floor, with balances)", [&] { DashboardPageData::load(Clock::now()).waitForFinished(); },
        floorDb, oldHome);
    Clock::resetForTesting();

    const OperationRows all = db.getOperationRows().result();
    std::printf("%-36s %8.1f MB resident (%.1f MB before any listing; %lld rows held)\n",
                "memory: all operations listed", residentMb(), startMb, static_cast<long long>(all.size()));

    measure("getTaxReport (one year, NPD)", 9, [&] { db.getTaxReport(2020).waitForFinished(); });
    measure("exportTaxReportCsv", 9, [&] { db.exportTaxReportCsv(2020).waitForFinished(); });
    {
        // Under 15 % a year carries what the years before left (losses, a minimum tax): the
        // report also sums every month before it. Floor: the year's rows and those sums.
        TaxSettings usn15 = npd;
        usn15.regime = TaxRegime::Usn15;
        await(db.saveTaxSettings(usn15));
        const QVariant baseCode = CurrencyTable::baseCodeParameter(base);
        const QVariant rubCode = CurrencyTable::baseCodeParameter(CurrencyTable::ruble(floorDb));
        compareQueries(
            "getTaxReport (2025, 15 %, 9 years)", [&] { db.getTaxReport(2025).waitForFinished(); }, floorDb,
            {{TaxQueries::yearSql(), {baseCode, rubCode, QStringLiteral("2025-01-01"), QStringLiteral("2026-01-01")}},
             {TaxQueries::monthTotalsSql(), {QStringLiteral("2025-01-01"), baseCode, rubCode}}});
        await(db.saveTaxSettings(npd));
    }
    // A statement of 10 000 payments: read and previewed, then imported in one transaction.
    QList<NewOperationData> imported;
    {
        const QByteArray statement = statementFixture(10000);
        QList<ImportCandidate> plan;
        BankStatement parsed;
        measure("statement: parse + plan (10 000)", 5, [&] {
            parsed = BankStatementParser::parse(statement);
            plan = ImportPlanner::plan(parsed, {},
                                       {db.getProjects().result(), db.getCategories(OperationKind::Income).result(),
                                        db.getCategories(OperationKind::Expense).result(), QString()},
                                       {});
        });
        for (const ImportCandidate& candidate : plan)
            imported.append(ImportPlanner::operation(candidate, parsed.documents.at(candidate.document)));
        compareImport(imported, floorDb);

        const QByteArray cardExport = cardExportFixture(10000);
        measure("card CSV: read + build + plan (10 000)", 5, [&] {
            const CsvTable table = CsvReader::read(cardExport);
            plan = ImportPlanner::plan(CsvStatementBuilder::build(table, CsvMapping::guess(table.header)), {},
                                       {db.getProjects().result(), db.getCategories(OperationKind::Income).result(),
                                        db.getCategories(OperationKind::Expense).result(), QString()},
                                       {});
        });
        // A statement of about 50 MB is read whole, not refused.
        const QByteArray large = statementFixture(int(10000 * 50.0 * 1024 * 1024 / statement.size()));
        qsizetype documents = 0;
        const double largeMs =
            timeOf(1, [&] { documents = StatementFile::fromBytes(large).statement->documents.size(); });
        std::printf("%-36s %8.2f ms (%.1f MB, %lld payments)\n", "statement of 50 MB: parse", largeMs,
                    large.size() / (1024.0 * 1024.0), static_cast<long long>(documents));
    }
    {
        // The workbook beside the plainest file of the same rows: what the format itself costs.
        const double csv = timeOf(3, [&] { db.exportOperationsCsv().waitForFinished(); });
        const double xlsx = timeOf(3, [&] { db.exportOperationsWorkbook().waitForFinished(); });
        std::printf("%-36s %8.2f ms   floor %8.2f ms   ratio %5.2f   (floor: the CSV of the same rows)\n",
                    "exportOperationsWorkbook", xlsx, csv, xlsx / csv);
    }
    measure("getAccountBalance", 9, [&] { db.getAccountBalance(1).waitForFinished(); });
    measure("getCurrencies + getBaseCurrency", 51, [&] {
        db.getCurrencies().waitForFinished();
        db.getBaseCurrency().waitForFinished();
    });

    // The same measures on ten thousand, a hundred thousand and a million operations (the
    // million written once into this run's temporary folder).
    QList<Scale> scales;
    for (const int operations : {10000, 100000, 1000000})
        scales.append(measureScale(home, operations, floorDb, imported));
    printScales(scales);
    return 0;
}
