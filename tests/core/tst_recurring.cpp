#include "Await.h"
#include "TestMain.h"
#include "data/AppDatabase.h"
#include "data/Clock.h"
#include "models/RecurringSchedule.h"
#include "models/UpcomingPayment.h"

class RecurringTest : public QObject
{
    Q_OBJECT

public:
    explicit RecurringTest(TestHome& home) : m_home(home) {}

private:
    TestHome& m_home;
    AppDatabase& db() { return AppDatabase::instance(); }
    void exec(const QString& sql) { m_home.execSql(sql); }

    static NewRecurringOperationData rule(OperationKind kind, double amount, int day, const QString& currency = "RUB",
                                          bool active = true)
    {
        NewRecurringOperationData data;
        data.kind = kind;
        data.amount = amount;
        data.dayOfMonth = day;
        data.projectId = 1;
        data.categoryId = kind == OperationKind::Income ? 1 : 2;
        data.currencyCode = currency;
        data.isActive = active;
        return data;
    }

    QString stored(qint64 id)
    {
        return m_home.rowText(QStringLiteral("SELECT operation_type, amount, description, day_of_month, is_active, "
                                             "currency_code FROM recurring_operations WHERE id = ?"),
                              id);
    }

private Q_SLOTS:
    void init()
    {
        TestHome::reset();
        Clock::setNowForTesting(QDateTime(QDate(2025, 3, 15), QTime(10, 0)));
        await(db().getBaseCurrency());
        exec("DELETE FROM recurring_operations");
        exec("DELETE FROM operations");
    }

    void orderAndStoredForms();
    void storedDaysOutsideTheMonthAreBroughtIn();
    void forecastCountsWhatIsStillDue();
    void nextDate_data();
    void nextDate();
    void upcomingPaymentsKeepTheFiveEarliest();
};

void RecurringTest::orderAndStoredForms()
{
    NewRecurringOperationData rent = rule(OperationKind::Expense, 1200, 5);
    rent.description = QStringLiteral("   ");
    const qint64 a = await(db().addRecurringOperation(rent));
    const qint64 b = await(db().addRecurringOperation(rule(OperationKind::Income, 0.5, 5, "USD")));
    const qint64 c = await(db().addRecurringOperation(rule(OperationKind::Expense, 10, 1, "RUB", false)));
    const qint64 d = await(db().addRecurringOperation(rule(OperationKind::Expense, 10, 2)));
    QCOMPARE(stored(a), QStringLiteral("EXPENSE|1200.0|NULL|5|1|NULL"));
    QCOMPARE(stored(b), QStringLiteral("INCOME|0.5|NULL|5|1|USD"));
    QList<qint64> ids;
    for (const RecurringOperation& r : await(db().getRecurringOperations()))
        ids << r.id;
    QCOMPARE(ids, (QList<qint64>{d, b, a, c})); // active first, by day, newest first

    // A template without code reads as the current base.
    await(db().setBaseCurrency(QStringLiteral("EUR")));
    const QList<RecurringOperation> all = await(db().getRecurringOperations());
    QCOMPARE(all[2].currencyCode, QStringLiteral("EUR"));
    QCOMPARE(all[2].currencySymbol, QStringLiteral("€"));
    QCOMPARE(all[1].currencyCode, QStringLiteral("USD"));

    NewRecurringOperationData changed = rule(OperationKind::Income, 99, 28, "EUR");
    QCOMPARE(await(db().updateRecurringOperation(b, changed)), 1);
    QCOMPARE(stored(b), QStringLiteral("INCOME|99.0|NULL|28|1|NULL")); // the base of the moment: NULL
    QCOMPARE(await(db().deleteRecurringOperation(b)), 1);
    QCOMPARE(await(db().getRecurringOperations()).size(), 3);
}

void RecurringTest::storedDaysOutsideTheMonthAreBroughtIn()
{
    exec("INSERT INTO recurring_operations (operation_type, amount, day_of_month, is_active, project_id, category_id) "
         "VALUES ('EXPENSE', 1, 0, 1, 1, 2), ('EXPENSE', 1, 31, 1, 1, 2)");
    QList<int> days;
    for (const RecurringOperation& r : await(db().getRecurringOperations()))
        days << r.dayOfMonth;
    QCOMPARE(days, (QList<int>{1, 28}));
    QCOMPARE(RecurringSchedule::nextDate(days.last(), QDate(2025, 2, 10)), QDate(2025, 2, 28));
}

void RecurringTest::forecastCountsWhatIsStillDue()
{
    exec("INSERT INTO operations (operation_type, amount, operation_date, project_id, category_id) VALUES "
         "('INCOME', 50000, '2025-03-01', 1, 1), ('EXPENSE', 2000, '2025-03-02', 1, 2)");
    await(db().addRecurringOperation(rule(OperationKind::Income, 100, 15, "USD")));         // due today: counts, 9000
    await(db().addRecurringOperation(rule(OperationKind::Expense, 700, 14)));               // passed: next month
    await(db().addRecurringOperation(rule(OperationKind::Expense, 300, 28)));               // counts
    await(db().addRecurringOperation(rule(OperationKind::Expense, 999, 20, "RUB", false))); // switched off
    const ForecastSummary f = await(db().getForecastSummary());
    QCOMPARE(f.currentBalance, 48000.0);
    QCOMPARE(f.recurringIncome, 9000.0);
    QCOMPARE(f.recurringExpense, 300.0);
    QCOMPARE(f.projectedBalance, 48000.0 + 9000 - 300);
    QCOMPARE(f.activeCount, 2);
    QCOMPARE(f.currencySymbol, QStringLiteral("₽"));
    // From a summary computed by an earlier request: the same figures from one scan.
    const ForecastSummary shared = await(db().getForecastSummary(db().getDashboardSummary()));
    QCOMPARE(shared.projectedBalance, f.projectedBalance);
    QCOMPARE(shared.activeCount, f.activeCount);
    exec("INSERT INTO operations (id, operation_type, amount, operation_date, project_id, category_id) "
         "VALUES (90, 'INCOME', 'abc', '2025-03-03', 1, 1)");
    QCOMPARE(failureOf(db().getForecastSummary(db().getDashboardSummary())),
             QStringLiteral("Некорректные данные в базе: операция №90, поле amount"));
    const RecurringOperation usd = await(db().getRecurringOperations())[1]; // day 15, after day 14
    QCOMPARE(usd.currencyCode, QStringLiteral("USD"));
    QCOMPARE(usd.amount, 100.0); // shown unconverted
}

void RecurringTest::nextDate_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("next");
    QTest::newRow("due today") << 15 << QDate(2025, 3, 15) << QDate(2025, 3, 15);
    QTest::newRow("passed yesterday") << 14 << QDate(2025, 3, 15) << QDate(2025, 4, 14);
    QTest::newRow("later this month") << 28 << QDate(2025, 3, 15) << QDate(2025, 3, 28);
    QTest::newRow("31 December") << 5 << QDate(2025, 12, 31) << QDate(2026, 1, 5);
}

void RecurringTest::nextDate()
{
    QFETCH(int, day);
    QFETCH(QDate, today);
    QFETCH(QDate, next);
    QCOMPARE(RecurringSchedule::nextDate(day, today), next);
}

void RecurringTest::upcomingPaymentsKeepTheFiveEarliest()
{
    const auto recurring = [](qint64 id, int day, bool active = true) {
        RecurringOperation r;
        r.id = id;
        r.dayOfMonth = day;
        r.isActive = active;
        return r;
    };
    // In list order; id 2 and id 5 fall on the same date and keep that order.
    const QList<RecurringOperation> list{recurring(1, 14), recurring(2, 20), recurring(3, 15), recurring(4, 1, false),
                                         recurring(5, 20), recurring(6, 28), recurring(7, 16)};
    QList<qint64> ids;
    QList<QDate> dates;
    for (const UpcomingPayment& payment : UpcomingPayment::next(list, QDate(2025, 3, 15), 5)) {
        ids << payment.recurring.id;
        dates << payment.date;
    }
    QCOMPARE(ids, (QList<qint64>{3, 7, 2, 5, 6})); // the 14th is next month's, the switched-off one never
    QCOMPARE(dates.first(), QDate(2025, 3, 15));
    QCOMPARE(UpcomingPayment::next({recurring(1, 5)}, QDate(2025, 12, 31), 5).first().date, QDate(2026, 1, 5));
    QVERIFY(UpcomingPayment::next({recurring(1, 5, false)}, QDate(2025, 3, 1), 5).isEmpty());
}

BREVINK_TEST_MAIN(RecurringTest, QCoreApplication)
#include "tst_recurring.moc"
