// Measures the queries that grow with the ledger on 100 000 operations over ten years.

#include "Await.h"
#include "TestHome.h"
#include "data/AppDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

void seedLedger(TestHome& home, int operations)
{
    await(AppDatabase::instance().getBaseCurrency()); // creates and seeds the file
    home.execSql(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                       "INSERT INTO operations (operation_type, amount, description, operation_date, project_id, "
                       "category_id, payer_type, currency_code) "
                       "SELECT CASE i % 3 WHEN 0 THEN 'EXPENSE' ELSE 'INCOME' END, 100 + i % 5000, 'Операция ' || i, "
                       "date('2016-01-01', '+' || (i % 3650) || ' days'), 1, 1 + i % 2, "
                       "CASE i % 4 WHEN 0 THEN 'LEGAL_ENTITY' ELSE 'INDIVIDUAL' END, "
                       "CASE i % 7 WHEN 0 THEN 'USD' WHEN 1 THEN 'EUR' ELSE NULL END FROM n")
            .arg(operations));
}

// Blocks until the worker is done: here nothing else needs the thread, and polling the event
// loop would add its own latency to every figure.
template <typename T> void finish(QFuture<T> future)
{
    future.waitForFinished();
}

template <typename Run> void measure(const char* name, int repeats, Run run)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < repeats; ++i)
        run();
    std::printf("%-32s %8.2f ms per run (%d runs)\n", name, double(timer.nsecsElapsed()) / 1e6 / repeats, repeats);
}

} // namespace

int main(int argc, char* argv[])
{
    TestHome home;
    QCoreApplication app(argc, argv);
    seedLedger(home, 100000);
    AppDatabase& db = AppDatabase::instance();
    TaxSettings npd;
    npd.regime = TaxRegime::Npd;
    await(db.saveTaxSettings(npd));

    measure("getTaxReport (one year, NPD)", 20, [&] { finish(db.getTaxReport(2020)); });
    measure("exportTaxReportCsv", 20, [&] { finish(db.exportTaxReportCsv(2020)); });
    measure("getAccountBalance", 20, [&] { finish(db.getAccountBalance(1)); });
    measure("getCurrencies + getBaseCurrency", 100, [&] {
        finish(db.getCurrencies());
        finish(db.getBaseCurrency());
    });
    return 0;
}
