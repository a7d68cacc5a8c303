#include "Await.h"
#include "RowByRowSummary.h"
#include "TestMain.h"
#include "data/AppDatabase.h"
#include "data/Clock.h"
#include "data/SqlRows.h"
#include "data/tables/CurrencyTable.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <cmath>

namespace {
bool closeTo(double actual, double expected)
{
    return std::abs(actual - expected) < 0.005; // to the cent
}
} // namespace

class DashboardDataTest : public QObject
{
    Q_OBJECT

public:
    explicit DashboardDataTest(TestHome& home) : m_home(home) {}

private:
    TestHome& m_home;
    AppDatabase& db() { return AppDatabase::instance(); }
    void exec(const QString& sql) { m_home.execSql(sql); }

    // "type amount date [currency] [category]" rows, without the seed's.
    void operations(const QStringList& rows)
    {
        exec(QStringLiteral("DELETE FROM operations"));
        for (const QString& row : rows) {
            const QStringList f = row.split(QLatin1Char(' '));
            const QString currency = f.size() > 3 && f[3] != QLatin1String("-")
                                         ? QLatin1Char('\'') + f[3] + QLatin1Char('\'')
                                         : QStringLiteral("NULL");
            exec(QStringLiteral("INSERT INTO operations (operation_type, amount, operation_date, project_id, "
                                "category_id, currency_code) VALUES ('%1', %2, '%3', 1, %4, %5)")
                     .arg(f[0], f[1], f[2], f.size() > 4 ? f[4] : QStringLiteral("1"), currency));
        }
    }

    // Rows in every currency state a file can hold (usable, text, zero, beyond the range, NULL,
    // no row at all, no code), in four accounts and none, of kinds in any case.
    void mixedLedger()
    {
        exec("INSERT OR REPLACE INTO currencies (code, name, symbol, rate_to_base) VALUES "
             "('TXT', 'Текст', 'T', 'abc'), ('ZER', 'Ноль', 'Z', 0), ('BIG', 'Много', 'B', 1e12), "
             "('NUL', 'Пусто', 'N', NULL), ('KZT', 'Тенге', '₸', 0.18)");
        exec("INSERT INTO accounts (id, name, currency_code, initial_balance) VALUES (1, 'Карта', 'RUB', 1000.5), "
             "(2, 'Доллары', 'USD', 100), (3, 'Тенге', 'KZT', 0), (4, 'Пустой', 'RUB', 7)");
        exec("DELETE FROM operations");
        const QStringList kinds{"INCOME", "EXPENSE", "income", "Expense", "refund"};
        const QStringList codes{"NULL", "'USD'", "'EUR'", "'TXT'", "'ZER'", "'BIG'", "'NUL'", "'XYZ'", "'KZT'"};
        for (int i = 0; i < 400; ++i) {
            exec(QStringLiteral("INSERT INTO operations (operation_type, amount, operation_date, project_id, "
                                "category_id, currency_code, account_id) VALUES ('%1', %2, '2024-05-01', 1, 1, "
                                "%3, %4)")
                     .arg(kinds[i % kinds.size()], QString::number(0.01 + i * 37.13 + (i % 3) * 1e6, 'f', 2),
                          codes[i % codes.size()], i % 4 == 3 ? QStringLiteral("NULL") : QString::number(1 + i % 3)));
        }
    }

private Q_SLOTS:
    void init()
    {
        TestHome::reset();
        Clock::setNowForTesting(QDateTime(QDate(2025, 1, 20), QTime(10, 0)));
        await(db().getBaseCurrency());
    }

    void summaryOfAnEmptyLedger();
    void summaryConvertsAndReadsKindsInAnyCase();
    void summaryWithABaseWhoseRateIsNotOne();
    void monthlyVolumesCrossTheYear();
    void categorySharesColoursAndPercents();
    void damagedRowsFailTheFigures();
    void damagedAmountNamedByItsFirstRow_data();
    void damagedAmountNamedByItsFirstRow();
    void summaryByGroupsAsRowByRow_data();
    void summaryByGroupsAsRowByRow();
    void accountMovementsAsEachAccountsBalance();
};

void DashboardDataTest::summaryOfAnEmptyLedger()
{
    operations({});
    const DashboardSummary s = await(db().getDashboardSummary());
    QCOMPARE(s.totalIncome, 0.0);
    QCOMPARE(s.totalExpense, 0.0);
    QCOMPARE(s.balance, 0.0);
    QCOMPARE(s.operationCount, 0);
    QCOMPARE(s.currencySymbol, QStringLiteral("₽"));
}

void DashboardDataTest::summaryConvertsAndReadsKindsInAnyCase()
{
    operations({"INCOME 100 2024-03-01 USD", "income 50 2024-03-02", "EXPENSE 10 2024-03-03 EUR",
                "expense 5 2024-03-04 XYZ", "refund 1 2024-03-05"});
    const DashboardSummary s = await(db().getDashboardSummary());
    QCOMPARE(s.totalIncome, 9000.0 + 50);
    QCOMPARE(s.totalExpense, 980.0 + 5 + 1); // any other kind counts as an expense
    QCOMPARE(s.balance, 9050.0 - 986);
    QCOMPARE(s.operationCount, 5);
}

void DashboardDataTest::summaryWithABaseWhoseRateIsNotOne()
{
    operations({"INCOME 100 2024-03-01 USD", "INCOME 98 2024-03-02 EUR", "EXPENSE 900 2024-03-03"});
    await(db().setBaseCurrency(QStringLiteral("USD")));
    const DashboardSummary s = await(db().getDashboardSummary());
    QVERIFY(closeTo(s.totalIncome, 100 + 98 * 98.0 / 90.0));
    QVERIFY(closeTo(s.totalExpense, 900)); // a row without code is in the base currency
    QCOMPARE(s.currencySymbol, QStringLiteral("$"));
    // The tax report counts the same rows by the same rule, in roubles whatever the base: the
    // dollars at 90.
    QVERIFY(closeTo(await(db().getTaxReport(2024)).income, s.totalIncome * 90));
}

void DashboardDataTest::monthlyVolumesCrossTheYear()
{
    operations({"INCOME 100 2024-07-31", "INCOME 200 2024-08-01", "expense 30 2024-08-15", "INCOME 1 2024-12-31 USD",
                "EXPENSE 7 2025-01-20", "INCOME 5 2025-02-01"});
    const QList<MonthlyVolume> volumes = await(db().getMonthlyVolumes());
    QStringList labels;
    for (const MonthlyVolume& v : volumes)
        labels << v.label;
    QCOMPARE(labels, (QStringList{"Авг", "Сен", "Окт", "Ноя", "Дек", "Янв"}));
    QCOMPARE(volumes[0].income, 200.0);
    QCOMPARE(volumes[0].expense, 30.0);
    QCOMPARE(volumes[4].income, 90.0);
    QCOMPARE(volumes[5].expense, 7.0);
    QCOMPARE(volumes[5].income, 0.0);
    QCOMPARE(volumes[1].income + volumes[1].expense, 0.0);
}

void DashboardDataTest::categorySharesColoursAndPercents()
{
    QStringList rows;
    // Nine categories with amounts 90, 80, …, 10, plus an income that never counts.
    for (int i = 0; i < 9; ++i) {
        exec(QStringLiteral("INSERT INTO categories (id, name, operation_type) VALUES (%1, 'К%2', 'EXPENSE')")
                 .arg(100 + i)
                 .arg(i));
        rows << QStringLiteral("EXPENSE %1 2025-01-0%2 - %3").arg(90 - i * 10).arg(i + 1).arg(100 + i);
    }
    rows << QStringLiteral("INCOME 5000 2025-01-05") << QStringLiteral("expense 1 2024-12-31 - 100");
    operations(rows);
    const QList<CategoryShare> shares = await(db().getCategoryShares(Clock::now()));
    QCOMPARE(shares.size(), 9);
    QCOMPARE(shares[0].categoryName, QStringLiteral("К0"));
    QCOMPARE(shares[0].amount, 90.0);
    QCOMPARE(shares[0].percent, 90.0 / 450 * 100);
    QCOMPARE(shares[0].colorHex, QStringLiteral("#FF6B6B"));
    QCOMPARE(shares[7].colorHex, QStringLiteral("#FF9F1C"));
    QCOMPARE(shares[8].colorHex, QStringLiteral("#FF6B6B")); // the ninth repeats the first
    QCOMPARE(shares[8].amount, 10.0);
    // The incomes' own shares hold the income alone, whatever the kind's letter case.
    const QList<CategoryShare> incomes = await(db().getCategoryShares(Clock::now(), OperationKind::Income));
    QCOMPARE(incomes.size(), 1);
    QCOMPARE(incomes[0].amount, 5000.0);
    QCOMPARE(incomes[0].percent, 100.0);

    operations({"INCOME 10 2025-01-05", "income 30 2025-01-06"});
    QVERIFY(await(db().getCategoryShares(Clock::now())).isEmpty()); // incomes never enter the expenses
    QCOMPARE(await(db().getCategoryShares(Clock::now(), OperationKind::Income)).value(0).amount, 40.0);
}

void DashboardDataTest::damagedRowsFailTheFigures()
{
    operations({"INCOME 10 2025-01-05"});
    exec("INSERT INTO operations (id, operation_type, amount, operation_date, project_id, category_id) "
         "VALUES (50, 'EXPENSE', 'x', '2025-01-06', 1, 2)");
    const QString amount = QStringLiteral("Некорректные данные в базе: операция №50, поле amount");
    QCOMPARE(failureOf(db().getDashboardSummary()), amount);
    QCOMPARE(failureOf(db().getMonthlyVolumes()), amount);
    QCOMPARE(failureOf(db().getCategoryShares(Clock::now())), amount);
    exec("UPDATE operations SET amount = 3, operation_date = 'garbage' WHERE id = 50");
    const QString date = QStringLiteral("Некорректные данные в базе: операция №50, поле operation_date");
    QCOMPARE(failureOf(db().getMonthlyVolumes()), date);
    QCOMPARE(failureOf(db().getCategoryShares(Clock::now())), date);
    QCOMPARE(await(db().getDashboardSummary()).totalExpense, 3.0); // the summary reads no dates
}

void DashboardDataTest::damagedAmountNamedByItsFirstRow_data()
{
    QTest::addColumn<QString>("amounts"); // of rows 60 and 50, in that order of insertion
    QTest::addColumn<int>("named");
    QTest::newRow("text") << "'x', 5" << 60;
    QTest::newRow("a blob") << "x'00', 5" << 60;
    QTest::newRow("infinity") << "9e999, 5" << 60;
    QTest::newRow("minus infinity") << "5, -9e999" << 50;
    QTest::newRow("two: the lower number") << "'x', 9e999" << 50;
    QTest::newRow("the largest finite number is no damage") << "1.7976931348623157e308, 5" << 0;
}

void DashboardDataTest::damagedAmountNamedByItsFirstRow()
{
    QFETCH(QString, amounts);
    QFETCH(int, named);
    operations({"INCOME 10 2025-01-05"});
    const QStringList both = amounts.split(QStringLiteral(", "));
    exec(QStringLiteral("INSERT INTO operations (id, operation_type, amount, operation_date, project_id, category_id) "
                        "VALUES (60, 'EXPENSE', %1, '2025-01-06', 1, 2), (50, 'INCOME', %2, '2025-01-06', 1, 1)")
             .arg(both[0], both[1]));
    const QString failure = failureOf(db().getDashboardSummary());
    QCOMPARE(failure,
             named ? QStringLiteral("Некорректные данные в базе: операция №%1, поле amount").arg(named) : QString());
}

void DashboardDataTest::summaryByGroupsAsRowByRow_data()
{
    QTest::addColumn<QString>("baseCode");
    QTest::newRow("roubles") << "RUB";
    QTest::newRow("dollars") << "USD";
    QTest::newRow("a base without a row") << "XYZ";
    QTest::newRow("a base whose rate is out of range") << "BIG";
    QTest::newRow("a base whose rate is NULL") << "NUL";
}

void DashboardDataTest::summaryByGroupsAsRowByRow()
{
    // The sums are added per account, kind and currency and converted per group; converted row
    // by row they must come to the same figures, to far below a kopeck.
    QFETCH(QString, baseCode);
    mixedLedger();
    await(db().setBaseCurrency(baseCode));
    const DashboardSummary grouped = await(db().getDashboardSummary());

    SQLite::Database file(m_home.databasePath().toStdString());
    const Currency base = CurrencyTable::baseCurrency(file);
    SQLite::Statement rowByRow(file, rowByRowSummarySql().toStdString());
    SqlRows::bindAll(rowByRow, {CurrencyTable::baseCodeParameter(base)});
    QVERIFY(rowByRow.executeStep());
    const auto same = [](double a, double b) { return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(b)); };
    QVERIFY2(same(grouped.totalIncome, rowByRow.getColumn(0).getDouble()),
             qPrintable(QString::number(grouped.totalIncome, 'f', 6)));
    QVERIFY2(same(grouped.totalExpense, rowByRow.getColumn(1).getDouble()),
             qPrintable(QString::number(grouped.totalExpense, 'f', 6)));
    QCOMPARE(grouped.operationCount, rowByRow.getColumn(2).getInt64());
    QVERIFY(grouped.totalIncome > 0 && grouped.totalExpense > 0);
}

void DashboardDataTest::accountMovementsAsEachAccountsBalance()
{
    mixedLedger();
    const DashboardSummary summary = await(db().getDashboardSummary());
    for (const Account& account : await(db().getAccounts())) {
        const double alone = await(db().getAccountBalance(account.id));
        QVERIFY2(std::abs(account.initialBalance + summary.accountMovements.value(account.id) - alone) < 1e-6,
                 qPrintable(account.name));
    }
    QCOMPARE(summary.accountMovements.value(4), 0.0); // an account without operations
    QVERIFY(!summary.accountMovements.contains(0));   // rows without an account belong to none
}

BREVINK_TEST_MAIN(DashboardDataTest, QCoreApplication)
#include "tst_dashboard_data.moc"
