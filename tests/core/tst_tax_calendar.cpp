#include "Await.h"
#include "TestMain.h"
#include "data/AppDatabase.h"
#include "tax/LegalTaxFigures.h"
#include "tax/TaxCalculator.h"
#include "tax/TaxCalendar.h"
#include "tax/TaxDeadlines.h"

#include <cmath>

class TaxCalendarTest : public QObject
{
    Q_OBJECT

public:
    explicit TaxCalendarTest(TestHome& home) : m_home(home) {}

private:
    TestHome& m_home;

    static TaxSettings settings(TaxRegime regime)
    {
        TaxSettings s;
        s.regime = regime;
        s.npdBonusRemaining = 0; // no deduction: the month's tax is 4 % of it
        s.ipInsuranceFixed = 53658;
        return s;
    }

    // Income (positive) or expense (negative) per month, as the report reads them.
    static TaxReport report(int year, const TaxSettings& s, const QList<std::pair<int, double>>& months)
    {
        QList<TaxRow> rows;
        for (const auto& [month, amount] : months)
            rows.append({amount > 0, month, std::abs(amount), PayerType::Individual});
        return TaxCalculator::compute(year, s, rows, QStringLiteral("₽"));
    }

    static QStringList lines(const QList<TaxPayment>& payments)
    {
        QStringList list;
        for (const TaxPayment& p : payments)
            list << QStringLiteral("%1 %2 %3 %4")
                        .arg(p.dueDate.toString(QStringLiteral("dd.MM.yyyy")), p.kind, p.period)
                        .arg(p.amount, 0, 'f', 2);
        return list;
    }

    static double total(const QList<TaxPayment>& payments)
    {
        double sum = 0;
        for (const TaxPayment& p : payments)
            sum += p.amount;
        return sum;
    }

private Q_SLOTS:
    void init() { TestHome::reset(); }

    void legalFigures_data();
    void legalFigures();
    void yearsOutsideTheTableHaveNone();
    void deadlines_data();
    void deadlines();
    void onePercentIsCapped();
    void npdMonthsWithCarry();
    void usn6NeverNegativeAndAddsUp();
    void usn15MinimumOnlyInTheYearLine();
    void calendarFromTheDatabase();
};

void TaxCalendarTest::legalFigures_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<double>("fixed");
    QTest::addColumn<double>("cap"); // -1: none
    QTest::addColumn<double>("usnLimit");
    QTest::addColumn<double>("vat");
    QTest::addColumn<double>("npdLimit");
    QTest::newRow("2024") << 2024 << 49500.0 << 277571.0 << 265800000.0 << -1.0 << 2400000.0;
    QTest::newRow("2025") << 2025 << 53658.0 << 300888.0 << 450000000.0 << 60000000.0 << 2400000.0;
    QTest::newRow("2026") << 2026 << 57390.0 << 321818.0 << 490500000.0 << 20000000.0 << 2400000.0;
    QTest::newRow("2027") << 2027 << 61154.0 << -1.0 << -1.0 << 15000000.0 << 2400000.0;
}

void TaxCalendarTest::legalFigures()
{
    QFETCH(int, year);
    QFETCH(double, fixed);
    QFETCH(double, cap);
    QFETCH(double, usnLimit);
    QFETCH(double, vat);
    QFETCH(double, npdLimit);
    const std::optional<LegalTaxFigures> figures = legalTaxFigures(year);
    QVERIFY(figures);
    QCOMPARE(figures->year, year);
    QCOMPARE(figures->fixedContributions, fixed);
    QCOMPARE(figures->onePercentCap.value_or(-1), cap);
    QCOMPARE(figures->usnIncomeLimit.value_or(-1), usnLimit);
    QCOMPARE(figures->usnVatThreshold.value_or(-1), vat);
    QCOMPARE(figures->npdIncomeLimit, npdLimit);
}

void TaxCalendarTest::yearsOutsideTheTableHaveNone()
{
    QVERIFY(!legalTaxFigures(2023));
    QVERIFY(!legalTaxFigures(2028));
}

void TaxCalendarTest::deadlines_data()
{
    QTest::addColumn<QDate>("deadline");
    QTest::addColumn<QDate>("due");
    QTest::newRow("Sunday 28.04.2024") << QDate(2024, 4, 28) << QDate(2024, 4, 29);
    QTest::newRow("Sunday 28.07.2024") << QDate(2024, 7, 28) << QDate(2024, 7, 29);
    QTest::newRow("Sunday 28.12.2025") << QDate(2025, 12, 28) << QDate(2025, 12, 29);
    QTest::newRow("Saturday 25.10.2025") << QDate(2025, 10, 25) << QDate(2025, 10, 27);
    QTest::newRow("holiday 08.01.2025") << QDate(2025, 1, 8) << QDate(2025, 1, 9);
    QTest::newRow("holidays then a weekend") << QDate(2028, 1, 1) << QDate(2028, 1, 10);
    QTest::newRow("Tuesday 1 July 2025") << QDate(2025, 7, 1) << QDate(2025, 7, 1);
    QTest::newRow("Monday 12.06.2028") << QDate(2028, 6, 12) << QDate(2028, 6, 13);
}

void TaxCalendarTest::deadlines()
{
    QFETCH(QDate, deadline);
    QFETCH(QDate, due);
    QCOMPARE(TaxDeadlines::nextWorkingDay(deadline), due);
}

void TaxCalendarTest::onePercentIsCapped()
{
    QCOMPARE(TaxCalculator::_insurance(50000000, 53658, 2025), 53658.0 + 300888); // 497 000 uncapped
    QCOMPARE(TaxCalculator::_insurance(50000000, 53658, 2023), 53658.0 + 497000); // no known cap
    QCOMPARE(TaxCalculator::_insurance(1000000, 53658, 2025), 53658.0 + 7000);
    // The УСН 6 % tax of a high-income year is no longer understated.
    TaxSettings s = settings(TaxRegime::Usn6);
    const TaxReport year = report(2025, s, {{3, 50000000}});
    QCOMPARE(year.insurancePaid, 53658.0 + 300888);
    QCOMPARE(year.taxPayable, 3000000.0 - 53658 - 300888);
}

void TaxCalendarTest::npdMonthsWithCarry()
{
    // 90 ₽ in January waits for February; June's tax is due on Saturday 28.06 → Monday 30.06.
    const TaxReport year = report(2025, settings(TaxRegime::Npd), {{1, 2250}, {2, 10000}, {5, 5000}, {12, 1000}});
    const QList<TaxPayment> payments = TaxCalendar::compute(year, settings(TaxRegime::Npd));
    QCOMPARE(lines(payments), (QStringList{"28.03.2025 npd февраль 2025 490.00", "30.06.2025 npd май 2025 200.00",
                                           "28.01.2026 npd декабрь 2025 40.00"}));
    QCOMPARE(total(payments), year.taxPayable);
}

void TaxCalendarTest::usn6NeverNegativeAndAddsUp()
{
    const TaxSettings s = settings(TaxRegime::Usn6);
    // Q1 only: 60 000 − 53 658 − 7 000 is below zero, so nothing is due but the contributions.
    const TaxReport q1 = report(2025, s, {{2, 1000000}});
    QCOMPARE(lines(TaxCalendar::compute(q1, s)),
             (QStringList{"25.04.2025 usn_notice 1 квартал 2025 0.00", "28.04.2025 usn_advance 1 квартал 2025 0.00",
                          "25.07.2025 usn_notice полугодие 2025 0.00", "28.07.2025 usn_advance полугодие 2025 0.00",
                          "27.10.2025 usn_notice 9 месяцев 2025 0.00", "28.10.2025 usn_advance 9 месяцев 2025 0.00",
                          "29.12.2025 contributions_fixed 2025 год 53658.00", "28.04.2026 usn_tax 2025 год 0.00",
                          "01.07.2026 contributions_1pct 2025 год 7000.00"}));

    // Three million a quarter: each period's tax less the advances before it.
    const TaxReport spread = report(2025, s, {{1, 3000000}, {4, 3000000}, {7, 3000000}, {10, 3000000}});
    const QList<TaxPayment> payments = TaxCalendar::compute(spread, s);
    QStringList advances;
    double tax = 0;
    for (const TaxPayment& p : payments) {
        if (p.kind == QLatin1String("usn_advance") || p.kind == QLatin1String("usn_tax")) {
            advances << QString::number(p.amount, 'f', 2);
            tax += p.amount;
        }
    }
    QCOMPARE(advances, (QStringList{"99342.00", "150000.00", "150000.00", "150000.00"}));
    QCOMPARE(tax, spread.taxPayable);
    QCOMPARE(total(payments), spread.taxPayable + spread.insurancePaid);
}

void TaxCalendarTest::usn15MinimumOnlyInTheYearLine()
{
    const TaxSettings s = settings(TaxRegime::Usn15);
    // 1 500 of advance from income less expenses; the year ends at the minimum tax of 10 000.
    const TaxReport year = report(2025, s, {{1, 1000000}, {2, -990000}});
    QCOMPARE(year.taxPayable, 10000.0);
    QStringList due;
    for (const TaxPayment& p : TaxCalendar::compute(year, s)) {
        if (p.kind == QLatin1String("usn_advance") || p.kind == QLatin1String("usn_tax"))
            due << QString::number(p.amount, 'f', 2);
    }
    QCOMPARE(due, (QStringList{"1500.00", "0.00", "0.00", "8500.00"}));
    QVERIFY(TaxCalendar::compute(report(2025, settings(TaxRegime::None), {{1, 5000}}), settings(TaxRegime::None))
                .isEmpty());
}

void TaxCalendarTest::calendarFromTheDatabase()
{
    AppDatabase& db = AppDatabase::instance();
    await(db.saveTaxSettings(settings(TaxRegime::Npd)));
    m_home.execSql("DELETE FROM operations");
    m_home.execSql("INSERT INTO operations (operation_type, amount, operation_date, project_id, category_id, "
                   "payer_type) VALUES ('INCOME', 10000, '2025-03-05', 1, 1, 'INDIVIDUAL'), "
                   "('INCOME', 100, '2025-03-06', 1, 1, 'INDIVIDUAL'), ('INCOME', 99999, '2024-03-06', 1, 1, NULL)");
    QCOMPARE(lines(await(db.getTaxCalendar(2025))), QStringList{"28.04.2025 npd март 2025 404.00"});
    QCOMPARE(failureOf(db.getTaxCalendar(0)), QStringLiteral("Год должен быть от 1 до 9998"));
}

BREVINK_TEST_MAIN(TaxCalendarTest, QCoreApplication)
#include "tst_tax_calendar.moc"
