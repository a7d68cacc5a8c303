/*
 * Checks the yearly tax figures on their way from stored operations and settings to the report,
 * the overview, the payment calendar and the CSV export. init() resets the test home before each
 * test; a test then stores its settings, replaces the operations with its own rows and compares
 * what AppDatabase answers. Values that saveTaxSettings would refuse go in by raw SQL or
 * setSetting. The database and Clock's test time are shared state, so settings, rows and clock
 * must be in place before a report is asked for. The НПД limit and the table of registration dates
 * are checked on TaxCalculator directly, without the database.
 */
#include "Await.h"
#include "TestMain.h"
#include "data/AppDatabase.h"
#include "data/Clock.h"
#include "tax/TaxCalculator.h"

#include <QDir>
#include <QFile>
#include <SQLiteCpp/Database.h>

namespace {
// The figures one row of report_data() expects. Rows fill it by position, so a field added or
// moved here silently shifts the numbers of the rows unless they are changed too.
struct Expected
{
    double income;
    double expense;
    double taxBase;
    double taxPayable;
    double bonusRemaining;
    double insurancePaid;
    double limitUsedPercent;
};

// The tolerance is absolute, unlike QCOMPARE on doubles, which is relative: 51 801.004 passes for
// 51 801 and 51 801.01 does not. A NaN on either side makes the comparison false, so it counts as
// a failure.
bool closeTo(double actual, double expected)
{
    return std::abs(actual - expected) < 0.005; // to the cent
}
} // namespace

// Lets Expected be a column type of QtTest's data tables. The macro has to stand at global scope,
// hence after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Expected)

class TaxesTest : public QObject
{
    Q_OBJECT

public:
    // The home is kept by reference, so it must outlive the test object.
    explicit TaxesTest(TestHome& home) : m_home(home) {}

private:
    TestHome& m_home;
    AppDatabase& db() { return AppDatabase::instance(); }

    // Raw SQL goes past the checks of AppDatabase, which is what lets a test plant rows and
    // settings the application would refuse.
    void exec(const QString& sql) { m_home.execSql(sql); }

    // Operations as "type amount date [payer] [currency]" rows, without the seed's.
    void operations(const QStringList& rows)
    {
        // Clearing first makes each call replace the rows of the one before, so a test may call
        // operations() twice; an empty list leaves a year with nothing in it.
        exec(QStringLiteral("DELETE FROM operations"));
        for (const QString& row : rows) {
            // Fields are found by position between single spaces. The first three are read without
            // a check, so a row needs at least type, amount and date.
            const QStringList f = row.split(QLatin1Char(' '));
            // Gives a quoted SQL text, or NULL for a field that is absent or "-". The dash keeps
            // the place of a skipped payer: "INCOME 1000 2025-03-10 - USD" stores a NULL payer and
            // 'USD'.
            const auto optional = [&](int i) {
                return f.size() > i && f[i] != QLatin1String("-") ? QLatin1Char('\'') + f[i] + QLatin1Char('\'')
                                                                  : QStringLiteral("NULL");
            };
            // The amount is put in unquoted so that SQLite takes it as a number. All five texts go
            // to one arg() call, which fills the markers in a single pass, so a "%1" inside a
            // value would not be filled again.
            exec(QStringLiteral("INSERT INTO operations (operation_type, amount, operation_date, project_id, "
                                "category_id, payer_type, currency_code) VALUES ('%1', %2, '%3', 1, 1, %4, %5)")
                     .arg(f[0], f[1], f[2], optional(3), optional(4)));
        }
    }

    // УСН 6 % with the figures of `year` as the user typed them.
    static TaxSettings usn6(int year, double fixed, double usnLimit)
    {
        // Fields not set here keep the defaults of TaxSettings; a test that needs a registration
        // date or a deduction sets it on the result.
        TaxSettings s;
        s.regime = TaxRegime::Usn6;
        s.year = year;
        s.ipInsuranceFixed = fixed;
        s.npdLimit = 2400000;
        s.usnLimit = usnLimit;
        return s;
    }

    // The user's settings, their figures those of 2025. A negative figure, which the settings
    // refuse, is written into the stored settings as a damaged or restored file would hold it.
    void settings(TaxRegime regime, double bonus, double fixed)
    {
        // Stands in for a negative figure during the save and is then found again by its text. The
        // number here and the '12345.5' in the SQL below must stay the same, and no other stored
        // figure may contain it, or replace() would change that one too.
        constexpr double placeholder = 12345.5;
        // npdLimit and usnLimit are left at their defaults. That is why the 2025 rows of
        // report_data() expect shares of 2 400 000 and 265 800 000, while a fresh file would give
        // 2025 a limit of 450 000 000.
        TaxSettings s;
        s.year = 2025;
        s.regime = regime;
        s.npdBonusRemaining = bonus < 0 ? placeholder : bonus;
        s.ipInsuranceFixed = fixed < 0 ? placeholder : fixed;
        // The save has to finish before the updates below, which edit the rows it writes.
        await(db().saveTaxSettings(s));
        // The deduction has a key of its own, so the whole value can be overwritten.
        if (bonus < 0)
            exec(QStringLiteral("UPDATE app_settings SET value = '%1' WHERE key = 'npd_bonus_remaining'").arg(bonus));
        // The fixed figure can stand in two places, inside the JSON of figures by year and under
        // the old key. replace() swaps just the number, keeping the JSON around it readable, and
        // leaves a value without the placeholder as it was.
        if (fixed < 0)
            exec(QStringLiteral("UPDATE app_settings SET value = replace(value, '12345.5', '%1') "
                                "WHERE key IN ('tax_year_figures', 'ip_insurance_fixed')")
                     .arg(fixed));
    }

private Q_SLOTS:
    // QtTest calls this before every test function, and again before each data row, so rows do not
    // see one another's settings. Waiting for the base currency means the database has answered
    // once before a test sends raw SQL.
    void init()
    {
        TestHome::reset();
        await(db().getBaseCurrency());
    }

    // QtTest fills a test's table from the slot of the same name with _data added. Rename the two
    // together, or the test runs without rows and its QFETCH finds no data.
    void report_data();
    void report();
    void monthsAndBoundaries();
    void monthTax_data();
    void monthTax();
    void damagedRowFailsTheReport_data();
    void damagedRowFailsTheReport();
    void yearOutOfRangeIsRefused();
    void settingsOutOfBoundsAreRefused_data();
    void settingsOutOfBoundsAreRefused();
    void settingsRoundTrip();
    void storedFiguresOutOfBoundsAreNotUsed_data();
    void storedFiguresOutOfBoundsAreNotUsed();
    void unreadableSettingsFallBack();
    void figuresOfAYear_data();
    void figuresOfAYear();
    void savingAYearKeepsTheOthers();
    void freshFileComputesEachYearByItsLaw();
    void registrationYearProratesTheFixedPart();
    void npdDeductionGivenOnceForLife();
    void npdStopsAtTheLimit();
    void usn15OnePercentOfIncomeLessExpenses();
    void previousYearIncomeUnderUsn();
    void csvFile_data();
    void csvFile();
    void exportReplacesTheFileAndFailsCleanly();
};

void TaxesTest::report_data()
{
    // The types streamed into a row must be exactly those of the columns, in the same order:
    // 10000.0 fits a double column, 10000 would not.
    QTest::addColumn<TaxRegime>("regime");
    QTest::addColumn<double>("bonus");
    QTest::addColumn<double>("fixed");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<Expected>("expected");

    const QStringList individual{"INCOME 100000 2025-03-10 INDIVIDUAL"};
    // Income from an individual is taxed at 4 %, and the deduction takes 1 % of it off: 4 000 − 1
    // 000 = 3 000. The 1 000 used leaves 9 000 of the 10 000.
    QTest::newRow("НПД individual") << TaxRegime::Npd << 10000.0 << 53658.0 << individual
                                    << Expected{100000, 0, 100000, 3000, 9000, 0, 100000 / 2400000.0 * 100};
    // From a legal entity the rate is 6 % and the deduction gives 2 %: 6 000 − 2 000 = 4 000, with
    // 8 000 left.
    QTest::newRow("НПД legal entity") << TaxRegime::Npd << 10000.0 << 53658.0
                                      << QStringList{"INCOME 100000 2025-03-10 LEGAL_ENTITY"}
                                      << Expected{100000, 0, 100000, 4000, 8000, 0, 100000 / 2400000.0 * 100};
    // The first income could use 1 000 of deduction but finds 500: 4 000 − 500 = 3 500. The second
    // pays its full 6 %, 6 000, and the remainder stops at 0 rather than going below it.
    QTest::newRow("НПД 500 left, then full rate")
        << TaxRegime::Npd << 500.0 << 53658.0
        << QStringList{"INCOME 100000 2025-03-10 INDIVIDUAL", "INCOME 100000 2025-04-10 LEGAL_ENTITY"}
        << Expected{200000, 0, 200000, 3500 + 6000, 0, 0, 200000 / 2400000.0 * 100};
    // An income without a payer type is taxed as one from an individual. The expense is shown in
    // the report but does not lower the base.
    QTest::newRow("НПД without payer type, expenses ignored")
        << TaxRegime::Npd << 10000.0 << 53658.0 << QStringList{"INCOME 100000 2025-03-10", "EXPENSE 50000 2025-03-11"}
        << Expected{100000, 50000, 100000, 3000, 9000, 0, 100000 / 2400000.0 * 100};
    // The case of the stored type and payer must not matter: taken as an unknown payer, this row
    // would give the individual's 3 000 instead of 4 000.
    QTest::newRow("НПД lower-case kind and payer")
        << TaxRegime::Npd << 10000.0 << 53658.0 << QStringList{"income 100000 2025-03-10 legal_entity"}
        << Expected{100000, 0, 100000, 4000, 8000, 0, 100000 / 2400000.0 * 100};
    // With no deduction left the tax is the plain 4 %, 80 000. The share of the limit is not
    // rounded to whole percent.
    QTest::newRow("НПД limit 83.3 %") << TaxRegime::Npd << 0.0 << 53658.0
                                      << QStringList{"INCOME 2000000 2025-03-10 INDIVIDUAL"}
                                      << Expected{2000000, 0, 2000000, 80000, 0, 0, 83.33333333333334};
    // Past the limit the income is not НПД's (422-ФЗ ст. 4 ч. 2 п. 8): the tax is 4 % of the
    // 2 400 000 it allows, the use of the limit still shows all of it.
    QTest::newRow("НПД limit capped at 999")
        << TaxRegime::Npd << 0.0 << 53658.0 << QStringList{"INCOME 30000000 2025-03-10 INDIVIDUAL"}
        << Expected{30000000, 0, 2400000, 96000, 0, 0, 999};
    // The tax of 60 000 is reduced by the contributions, 53 658 plus 1 % of the income over 300
    // 000: 53 658 + 7 000 = 60 658. They exceed the tax, so it ends at 0 and not at −658.
    QTest::newRow("УСН 6% at 1 000 000") << TaxRegime::Usn6 << 10000.0 << 53658.0
                                         << QStringList{"INCOME 1000000 2025-03-10"}
                                         << Expected{1000000, 0, 1000000, 0, 10000, 60658, 1000000 / 265800000.0 * 100};
    // Here the contributions no longer cover the tax: 120 000 − (53 658 + 17 000) = 49 342.
    QTest::newRow("УСН 6% at 2 000 000") << TaxRegime::Usn6 << 10000.0 << 53658.0
                                         << QStringList{"INCOME 2000000 2025-03-10"}
                                         << Expected{
                                                2000000, 0, 2000000, 49342, 10000, 70658, 2000000 / 265800000.0 * 100};
    // Under 15 % the 1 % contribution is of income less expenses over 300 000 (НК РФ ст. 430
    // п. 9), no longer of income: 1 000 here, not 7 000.
    QTest::newRow("УСН 15% with expenses 600 000")
        << TaxRegime::Usn15 << 10000.0 << 53658.0
        << QStringList{"INCOME 1000000 2025-03-10", "EXPENSE 600000 2025-04-10"}
        << Expected{1000000, 654658, 345342, 51801, 10000, 54658, 1000000 / 265800000.0 * 100};
    // The contributions count as an expense: 980 000 + 53 658 = 1 033 658, more than the income,
    // so the base is 0 and the minimum of 1 % of income, 10 000, is due. Income less expenses is
    // just 20 000, under the 300 000 threshold, so no 1 % contribution is added to the fixed part.
    QTest::newRow("УСН 15% minimum") << TaxRegime::Usn15 << 10000.0 << 53658.0
                                     << QStringList{"INCOME 1000000 2025-03-10", "EXPENSE 980000 2025-04-10"}
                                     << Expected{1000000, 1033658, 0, 10000, 10000, 53658, 1000000 / 265800000.0 * 100};
    // Without a regime the income is still counted, but base, tax, contributions and use of the
    // limit are 0 and the deduction stays untouched.
    QTest::newRow("no regime") << TaxRegime::None << 10000.0 << 53658.0 << QStringList{"INCOME 500000 2025-03-10"}
                               << Expected{500000, 0, 0, 0, 10000, 0, 0};
    // The fixed contributions are due even with no income, while the tax they would reduce is
    // already 0.
    QTest::newRow("year without operations")
        << TaxRegime::Usn6 << 10000.0 << 53658.0 << QStringList{} << Expected{0, 0, 0, 0, 10000, 53658, 0};
    // The amount is converted before anything is computed: 1 000 USD count as 90 000 roubles at
    // the rate of the test's database. With a fixed part of 0 and income under 300 000 there are
    // no contributions, so the full 6 %, 5 400, remains.
    QTest::newRow("USD income converted")
        << TaxRegime::Usn6 << 10000.0 << 0.0 << QStringList{"INCOME 1000 2025-03-10 - USD"}
        << Expected{90000, 0, 90000, 5400, 10000, 0, 90000 / 265800000.0 * 100};
    // A stored −100 must not raise the tax to 4 100 or come back as the remainder: the tax is the
    // full 4 000 and the remainder 0.
    QTest::newRow("negative deduction counts as none")
        << TaxRegime::Npd << -100.0 << 53658.0 << individual
        << Expected{100000, 0, 100000, 4000, 0, 0, 100000 / 2400000.0 * 100};
    // A negative stored figure is no figure the settings take: damaged, so the law's 53 658 apply
    // with the 1 % part (7 000), and they cover the 60 000 of tax; the limit is the law's too.
    QTest::newRow("negative fixed contributions: the law's apply")
        << TaxRegime::Usn6 << 10000.0 << -100000.0 << QStringList{"INCOME 1000000 2025-03-10"}
        << Expected{1000000, 0, 1000000, 0, 10000, 60658, 1000000 / 450000000.0 * 100};
}

void TaxesTest::report()
{
    // QFETCH finds a column by the variable's name and needs the same type that addColumn was
    // given.
    QFETCH(TaxRegime, regime);
    QFETCH(double, bonus);
    QFETCH(double, fixed);
    QFETCH(QStringList, rows);
    QFETCH(Expected, expected);
    settings(regime, bonus, fixed);
    operations(rows);
    const TaxReport r = await(db().getTaxReport(2025));
    QCOMPARE(r.year, 2025);
    QCOMPARE(r.regime, regime);
    QCOMPARE(r.currencySymbol, QStringLiteral("₽"));
    // The report carries twelve months even when the year has no operations, so the indexes used
    // below exist.
    QCOMPARE(r.months.size(), 12);
    // Each figure is paired with its name so that a failure says which one differs; a bare
    // closeTo() would just report false.
    const std::pair<const char*, std::pair<double, double>> checks[] = {
        {"income", {r.income, expected.income}},
        {"expense", {r.expense, expected.expense}},
        {"taxBase", {r.taxBase, expected.taxBase}},
        {"taxPayable", {r.taxPayable, expected.taxPayable}},
        {"bonusRemaining", {r.bonusRemaining, expected.bonusRemaining}},
        {"insurancePaid", {r.insurancePaid, expected.insurancePaid}},
        {"limitUsedPercent", {r.limitUsedPercent, expected.limitUsedPercent}},
    };
    for (const auto& [name, values] : checks)
        QVERIFY2(closeTo(values.first, values.second), qPrintable(QStringLiteral("%1: %2 instead of %3")
                                                                      .arg(QLatin1String(name))
                                                                      .arg(values.first, 0, 'f', 6)
                                                                      .arg(values.second, 0, 'f', 6)));
    // With no regime the limit is 0 and the report asks the user to choose one, so no month may
    // show a tax either.
    if (regime == TaxRegime::None) {
        QCOMPARE(r.limit, 0.0);
        QCOMPARE(r.note, QStringLiteral("Выберите налоговый режим, чтобы увидеть расчёт."));
        for (const MonthlyTaxReport& month : r.months)
            QCOMPARE(month.tax, 0.0);
    }
    // This is asked of НПД alone. Under УСН the months leave out the contributions that reduce the
    // year's tax: monthTax_data() has a month of 60 on an income of 1 000, although the year's
    // contributions of 53 658 cover it.
    if (regime == TaxRegime::Npd) { // the months' tax adds up to the year's
        double sum = 0;
        for (const MonthlyTaxReport& month : r.months)
            sum += month.tax;
        QVERIFY(closeTo(sum, r.taxPayable));
    }
}

void TaxesTest::monthsAndBoundaries()
{
    settings(TaxRegime::Usn15, 10000, 53658);
    // The first and last day of 2025 have a neighbour just outside the year. Counting either
    // neighbour would turn the income of 150 into 1 150 or 157.
    operations({"INCOME 1000 2024-12-31", "INCOME 100 2025-01-01", "EXPENSE 300 2025-01-15", "INCOME 50 2025-12-31",
                "INCOME 7 2026-01-01"});
    const TaxReport r = await(db().getTaxReport(2025));
    QCOMPARE(r.income, 150.0);
    // The list is indexed from 0 while the month's own number starts at 1.
    QCOMPARE(r.months[0].month, 1);
    QCOMPARE(r.months[0].income, 100.0);
    QCOMPARE(r.months[0].expense, 300.0);
    QCOMPARE(r.months[0].tax, 0.0); // 15 % of a negative month is 0
    QCOMPARE(r.months[11].income, 50.0);
    // 50 × 15 % = 7.50: a month's tax keeps its kopecks, though the year's УСН tax is given in
    // whole roubles.
    QVERIFY(closeTo(r.months[11].tax, 7.5));
    QCOMPARE(r.months[5].income + r.months[5].expense + r.months[5].tax, 0.0);
}

void TaxesTest::monthTax_data()
{
    QTest::addColumn<TaxRegime>("regime");
    QTest::addColumn<double>("bonus");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QList<double>>("tax"); // January to April

    // The deduction is used up by the earliest incomes first.
    QTest::newRow("НПД deduction in date order")
        << TaxRegime::Npd << 500.0
        << QStringList{"INCOME 100000 2025-04-10 LEGAL_ENTITY", "INCOME 100000 2025-03-10 INDIVIDUAL"}
        << QList<double>{0, 0, 3500, 6000};
    // 1 000 × 6 % = 60; the expense does not count, and the contributions of the year are not
    // taken off the month.
    QTest::newRow("УСН 6% taxes income only")
        << TaxRegime::Usn6 << 0.0 << QStringList{"INCOME 1000 2025-01-10", "EXPENSE 300 2025-01-11"}
        << QList<double>{60, 0, 0, 0};
    // (1 000 − 300) × 15 % = 105, without the contributions as a further expense.
    QTest::newRow("УСН 15% taxes income less expense")
        << TaxRegime::Usn15 << 0.0 << QStringList{"INCOME 1000 2025-02-10", "EXPENSE 300 2025-02-11"}
        << QList<double>{0, 105, 0, 0};
}

void TaxesTest::monthTax()
{
    QFETCH(TaxRegime, regime);
    QFETCH(double, bonus);
    QFETCH(QStringList, rows);
    QFETCH(QList<double>, tax);
    settings(regime, bonus, 53658);
    operations(rows);
    const TaxReport r = await(db().getTaxReport(2025));
    // The loop runs over the months the row lists, January to April; later ones are not compared.
    for (int month = 0; month < tax.size(); ++month)
        QVERIFY2(closeTo(r.months[month].tax, tax[month]), qPrintable(QString::number(r.months[month].tax)));
}

void TaxesTest::damagedRowFailsTheReport_data()
{
    // Amount and date are SQL literals with their own quotes. That is what lets a row store a text
    // where a number belongs, or a number where a date belongs.
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("column");
    QTest::newRow("text amount") << "'abc'"
                                 << "'2025-03-10'"
                                 << "amount";
    // SQLite reads a literal too large for a double as infinity, so the stored value is a number
    // by type and still must be refused.
    QTest::newRow("infinite amount") << "9e999"
                                     << "'2025-03-10'"
                                     << "amount";
    QTest::newRow("garbage date") << "100"
                                  << "'garbage'"
                                  << "operation_date";
    QTest::newRow("empty date") << "100"
                                << "''"
                                << "operation_date";
    QTest::newRow("number as date") << "100"
                                    << "20250310"
                                    << "operation_date";
    // This date and the next have the right form but no such day exists, so a check of the pattern
    // alone would let them through.
    QTest::newRow("month 13") << "100"
                              << "'2025-13-01'"
                              << "operation_date";
    QTest::newRow("30 February") << "100"
                                 << "'2025-02-30'"
                                 << "operation_date";
}

void TaxesTest::damagedRowFailsTheReport()
{
    QFETCH(QString, amount);
    QFETCH(QString, date);
    QFETCH(QString, column);
    settings(TaxRegime::Npd, 10000, 53658);
    // A good income stands beside the damaged one: the report must fail as a whole and not return
    // the sum of the rows it could read.
    operations({"INCOME 100000 2025-03-15"});
    // The row is written here and not by operations() because the message names its id, 77, and
    // because the literals must go in as they are. A date such as 'garbage' belongs to no year,
    // yet it still fails the report for 2025.
    exec(QStringLiteral("INSERT INTO operations (id, operation_type, amount, operation_date, project_id, category_id) "
                        "VALUES (77, 'INCOME', %1, %2, 1, 1)")
             .arg(amount, date));
    const QString expected = QStringLiteral("Некорректные данные в базе: операция №77, поле %1").arg(column);
    QCOMPARE(failureOf(db().getTaxReport(2025)), expected);
    QCOMPARE(failureOf(db().exportTaxReportCsv(2025)), expected);
}

void TaxesTest::yearOutOfRangeIsRefused()
{
    // Both ends are tried from outside, 0 and 9999, and 9998 from inside. The largest int has no
    // next year an int could hold, so the refusal has to come before any year + 1.
    const QString refusal = QStringLiteral("Год должен быть от 1 до 9998");
    QCOMPARE(failureOf(db().getTaxReport(0)), refusal);
    QCOMPARE(failureOf(db().getTaxReport(9999)), refusal);
    QCOMPARE(failureOf(db().getTaxReport(std::numeric_limits<int>::max())), refusal);
    QCOMPARE(failureOf(db().exportTaxReportCsv(-5)), refusal);
    QCOMPARE(await(db().getTaxReport(9998)).year, 9998);
}

void TaxesTest::settingsOutOfBoundsAreRefused_data()
{
    // "field" names the member of TaxSettings to spoil and "value" carries its bad content in a
    // QVariant, since the members differ in type. Each row spoils one member, so the message can
    // be traced to it.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("failure");
    const QString figures = QStringLiteral("Суммы в настройках налога должны быть от 0 до 1 000 000 000");
    const QString registration = QStringLiteral("Дата регистрации должна быть в 1990–2100 годах");
    QTest::newRow("an infinite limit") << "usnLimit" << QVariant(std::numeric_limits<double>::infinity()) << figures;
    // NaN compares false with both bounds, so a check written as "below 0 or above the maximum"
    // would accept it.
    QTest::newRow("a NaN limit") << "npdLimit" << QVariant(std::numeric_limits<double>::quiet_NaN()) << figures;
    QTest::newRow("negative contributions") << "insurance" << QVariant(-5000.0) << figures;
    QTest::newRow("1e300 contributions") << "insurance" << QVariant(1e300) << figures;
    QTest::newRow("a negative deduction") << "bonus" << QVariant(-1.0) << figures;
    QTest::newRow("year 0") << "year" << QVariant(0) << QStringLiteral("Год должен быть от 1 до 9998");
    QTest::newRow("registered in year 1") << "registration" << QVariant(QDate(1, 1, 1)) << registration;
    QTest::newRow("registered in 3000") << "registration" << QVariant(QDate(3000, 1, 1)) << registration;
    QTest::newRow("a name of 10 000 characters")
        << "name" << QVariant(QString(10000, QChar(u'Я'))) << QStringLiteral("ФИО должно быть не длиннее 200 символов");
    QTest::newRow("a name with a line break")
        << "name" << QVariant(QStringLiteral("Иванов\nИван"))
        << QStringLiteral("ФИО не должно содержать переводов строки и управляющих символов");
}

// What the settings page refuses, the core refuses too, and nothing of the save is written.
void TaxesTest::settingsOutOfBoundsAreRefused()
{
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(QString, failure);
    // A good state is stored first. The refused save below carries another regime, so even a
    // partial write would show as Npd in place of Usn6.
    settings(TaxRegime::Usn6, 500, 40000);
    TaxSettings s;
    s.year = 2025;
    s.regime = TaxRegime::Npd;
    if (field == QLatin1String("usnLimit"))
        s.usnLimit = value.toDouble();
    else if (field == QLatin1String("npdLimit"))
        s.npdLimit = value.toDouble();
    else if (field == QLatin1String("insurance"))
        s.ipInsuranceFixed = value.toDouble();
    else if (field == QLatin1String("bonus"))
        s.npdBonusRemaining = value.toDouble();
    else if (field == QLatin1String("year"))
        s.year = value.toInt();
    else if (field == QLatin1String("registration"))
        s.registrationDate = value.toDate();
    else
        s.taxpayerName = value.toString();
    QCOMPARE(failureOf(db().saveTaxSettings(s)), failure);
    // The settings are read for 2025 in every row, also where the refused save had year 0, since
    // 2025 is where the good state was stored.
    const TaxSettings read = await(db().getTaxSettings(2025));
    QCOMPARE(read.regime, TaxRegime::Usn6); // nothing was written
    QCOMPARE(read.npdBonusRemaining, 500.0);
}

void TaxesTest::settingsRoundTrip()
{
    // The current year's figures go to the old keys too.
    TaxSettings s;
    // It has to be the current year: a save for another year leaves the old keys alone, as
    // savingAYearKeepsTheOthers() shows, and the checks on them below would fail.
    s.year = Clock::now().date().year();
    s.regime = TaxRegime::Usn15;
    s.npdBonusRemaining = 12345.67;
    s.ipInsuranceFixed = 53658;
    s.npdLimit = 2400000;
    // Ten significant digits, so a figure written with the usual six would not come back the same.
    s.usnLimit = 987654321.5; // near the largest figure the settings take
    await(db().saveTaxSettings(s));
    const TaxSettings read = await(db().getTaxSettings(s.year));
    QVERIFY(read.figuresByUser);
    QCOMPARE(read.regime, TaxRegime::Usn15);
    QCOMPARE(read.npdBonusRemaining, 12345.67);
    QCOMPARE(read.usnLimit, 987654321.5);
    // Figures are stored as text with a decimal part even when whole: "2400000.0", not "2400000".
    QCOMPARE(await(db().getSetting(QStringLiteral("npd_limit"))), std::optional<QString>(QStringLiteral("2400000.0")));
    QCOMPARE(await(db().getSetting(QStringLiteral("usn_limit"))),
             std::optional<QString>(QStringLiteral("987654321.5")));
    QCOMPARE(await(db().getSetting(QStringLiteral("tax_regime"))), std::optional<QString>(QStringLiteral("usn_15")));
    // npd_enabled follows the regime on each save, "0" under usn_15 and "1" once Npd is saved
    // below.
    QCOMPARE(await(db().getSetting(QStringLiteral("npd_enabled"))), std::optional<QString>(QStringLiteral("0")));
    s.regime = TaxRegime::Npd;
    await(db().saveTaxSettings(s));
    QCOMPARE(await(db().getSetting(QStringLiteral("npd_enabled"))), std::optional<QString>(QStringLiteral("1")));
}

// Old keys that are not numbers were never the user's figures: the year's legal ones apply.
// A restored copy's figures outside what the settings take are damaged: the law's apply, never a
// limit of −1e308 or contributions of 1e300.
void TaxesTest::storedFiguresOutOfBoundsAreNotUsed_data()
{
    // Each row spoils just the contributions and leaves both limits good, yet the test expects
    // figuresByUser to be false: one bad figure discards the user's set for that year.
    QTest::addColumn<QString>("json");
    QTest::newRow("−1e308") << R"({"2026":{"ip_insurance_fixed":-1e308,"npd_limit":2400000,"usn_limit":490500000}})";
    QTest::newRow("1e300") << R"({"2026":{"ip_insurance_fixed":1e300,"npd_limit":2400000,"usn_limit":490500000}})";
    QTest::newRow("−5000") << R"({"2026":{"ip_insurance_fixed":-5000,"npd_limit":2400000,"usn_limit":490500000}})";
}

void TaxesTest::storedFiguresOutOfBoundsAreNotUsed()
{
    QFETCH(QString, json);
    // The clock is set inside 2026 so that 2026 is the current year, the one for which the old
    // keys can count.
    Clock::setNowForTesting(QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
    await(db().setSetting(QStringLiteral("tax_year_figures"), json));
    // The old key is made unreadable as well, so neither stored source can supply the figure and
    // the law's 57 390 is left.
    await(db().setSetting(QStringLiteral("ip_insurance_fixed"), QStringLiteral("много")));
    const TaxSettings read = await(db().getTaxSettings(2026));
    QVERIFY(!read.figuresByUser);
    QCOMPARE(read.ipInsuranceFixed, 57390.0);
    QCOMPARE(read.usnLimit, 490500000.0);
}

// Each setting is spoiled in a different way: a word, a number that is not finite, a value in the
// wrong case and a missing row. Reading must not fail on any of them.
void TaxesTest::unreadableSettingsFallBack()
{
    await(db().setSetting(QStringLiteral("npd_limit"), QStringLiteral("много")));
    // Qt's conversion to double accepts "inf", so a successful conversion is not enough; the
    // result must be finite too.
    await(db().setSetting(QStringLiteral("usn_limit"), QStringLiteral("inf")));
    // The stored names of the regimes are in lower case and compared exactly, so "NPD" is unknown
    // and reads as None.
    await(db().setSetting(QStringLiteral("tax_regime"), QStringLiteral("NPD")));
    exec(QStringLiteral("DELETE FROM app_settings WHERE key = 'ip_insurance_fixed'"));
    Clock::setNowForTesting(QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
    const TaxSettings read = await(db().getTaxSettings(2026));
    QCOMPARE(read.regime, TaxRegime::None);
    QVERIFY(!read.figuresByUser);
    QCOMPARE(read.npdLimit, 2400000.0);
    QCOMPARE(read.usnLimit, 490500000.0);
    QCOMPARE(read.ipInsuranceFixed, 57390.0);
    QCOMPARE(read.npdBonusRemaining, 10000.0); // the seed's "10000"
}

// Where the figures of a year come from: the user's own for that year, else (in a file from
// before the figures had years) the old keys for the current year, else the law's, else the
// latest the law set. Today is 2026 here.
void TaxesTest::figuresOfAYear_data()
{
    QTest::addColumn<QStringList>("stored"); // "key=value" rows of app_settings
    QTest::addColumn<int>("year");
    QTest::addColumn<QList<double>>("figures"); // fixed, НПД limit, УСН limit
    QTest::addColumn<bool>("byUser");

    // A set for 2025 that differs from the law in all three figures, so a mix of the two sources
    // would show.
    const QString byYear = QStringLiteral("tax_year_figures={\"2025\":{\"ip_insurance_fixed\":40000,"
                                          "\"npd_limit\":2000000,\"usn_limit\":300000000}}");
    QTest::newRow("seed, 2024") << QStringList{} << 2024 << QList<double>{49500, 2400000, 265800000} << false;
    QTest::newRow("seed, 2025") << QStringList{} << 2025 << QList<double>{53658, 2400000, 450000000} << false;
    QTest::newRow("seed, 2026") << QStringList{} << 2026 << QList<double>{57390, 2400000, 490500000} << false;
    // The law's contributions for 2027 are known but not its УСН limit, so each figure falls back
    // by itself to the latest one known.
    QTest::newRow("seed, 2027: УСН limit of 2026")
        << QStringList{} << 2027 << QList<double>{61154, 2400000, 490500000} << false;
    QTest::newRow("seed, 2040: the latest known")
        << QStringList{} << 2040 << QList<double>{61154, 2400000, 490500000} << false;
    // For a year earlier than the law's first the seeded keys give the figures, and figuresByUser
    // stays false since nobody typed them.
    QTest::newRow("seed, 2023: before the table, the keys")
        << QStringList{} << 2023 << QList<double>{53658, 2400000, 265800000} << false;
    // npd_limit is not among the saved keys and keeps its seeded 2 400 000; one changed key is
    // enough for the set to count as the user's.
    QTest::newRow("old keys saved by the user, current year")
        << QStringList{"ip_insurance_fixed=60000.0", "usn_limit=300000000.0"} << 2026
        << QList<double>{60000, 2400000, 300000000} << true;
    QTest::newRow("old keys saved by the user, another year")
        << QStringList{"ip_insurance_fixed=60000.0"} << 2025 << QList<double>{53658, 2400000, 450000000} << false;
    // These are the seed's own values, so although the keys are present they do not count as
    // typed, and 2026 gets the law's figures.
    QTest::newRow("old keys as the seed wrote them")
        << QStringList{"ip_insurance_fixed=53658", "npd_limit=2400000", "usn_limit=265800000"} << 2026
        << QList<double>{57390, 2400000, 490500000} << false;
    QTest::newRow("figures by year, that year")
        << QStringList{byYear} << 2025 << QList<double>{40000, 2000000, 300000000} << true;
    // Once figures by year exist, a year missing from them takes the law's figures, not the old
    // keys: the 60 000 is ignored although 2026 is the current year.
    QTest::newRow("figures by year, old keys no longer count")
        << QStringList{byYear, "ip_insurance_fixed=60000.0"} << 2026 << QList<double>{57390, 2400000, 490500000}
        << false;
    QTest::newRow("damaged figures by year: the law")
        << QStringList{"tax_year_figures={\"2025\":{\"ip_insurance_fixed\":\"много\"}}", "ip_insurance_fixed=60000.0"}
        << 2025 << QList<double>{53658, 2400000, 450000000} << false;
}

void TaxesTest::figuresOfAYear()
{
    QFETCH(QStringList, stored);
    QFETCH(int, year);
    QFETCH(QList<double>, figures);
    QFETCH(bool, byUser);
    Clock::setNowForTesting(QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
    for (const QString& row : stored) {
        // Cut at the first '=', so a value may contain further ones.
        const qsizetype equals = row.indexOf(QLatin1Char('='));
        await(db().setSetting(row.left(equals), row.mid(equals + 1)));
    }
    const TaxSettings read = await(db().getTaxSettings(year));
    QCOMPARE(read.year, year);
    // The extra parentheses are needed: QCOMPARE is a macro, and the commas inside the braces
    // would otherwise split its arguments.
    QCOMPARE((QList<double>{read.ipInsuranceFixed, read.npdLimit, read.usnLimit}), figures);
    QCOMPARE(read.figuresByUser, byUser);
}

void TaxesTest::savingAYearKeepsTheOthers()
{
    Clock::setNowForTesting(QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
    // A file from before the figures had years, its current year's figures typed by the user.
    await(db().setSetting(QStringLiteral("ip_insurance_fixed"), QStringLiteral("60000.0")));
    // Saving 2024 is the first save by year in this file. From then on the old keys stop counting,
    // so the 60 000 must be carried over as 2026's figure during that save, or it would be lost.
    TaxSettings s = usn6(2024, 45000, 265800000);
    await(db().saveTaxSettings(s));
    QCOMPARE(await(db().getTaxSettings(2024)).ipInsuranceFixed, 45000.0);
    QCOMPARE(await(db().getTaxSettings(2026)).ipInsuranceFixed, 60000.0); // kept as the current year's
    // 2025 was neither typed nor the current year, so it keeps the law's figure and gets neither
    // the 45 000 nor the 60 000.
    QCOMPARE(await(db().getTaxSettings(2025)).ipInsuranceFixed, 53658.0);
    QCOMPARE(await(db().getSetting(QStringLiteral("ip_insurance_fixed"))),
             std::optional<QString>(QStringLiteral("60000.0"))); // another year leaves the old keys
    QCOMPARE(await(db().getTaxReport(2024)).insurancePaid, 45000.0);

    // The same settings object now goes in for the current year, and this time the old key follows
    // the save.
    s.year = 2026;
    s.ipInsuranceFixed = 57390;
    await(db().saveTaxSettings(s));
    QCOMPARE(await(db().getSetting(QStringLiteral("ip_insurance_fixed"))),
             std::optional<QString>(QStringLiteral("57390.0")));
    QCOMPARE(await(db().getTaxSettings(2024)).ipInsuranceFixed, 45000.0);
    // Next year the old keys are no longer that year's figures: the law's are.
    Clock::setNowForTesting(QDateTime(QDate(2027, 1, 10), QTime(12, 0)));
    QCOMPARE(await(db().getTaxSettings(2027)).ipInsuranceFixed, 61154.0);
}

// A fresh file computes 2024 with 2024's contributions and 2026 with 2026's, not one set for all.
void TaxesTest::freshFileComputesEachYearByItsLaw()
{
    // Just the regime is stored, by setSetting(). saveTaxSettings() would store figures for a year
    // as well, and the law's would no longer be used for it.
    await(db().setSetting(QStringLiteral("tax_regime"), QStringLiteral("usn_6")));
    operations({"INCOME 100000 2024-03-10", "INCOME 100000 2026-03-10"});
    const TaxReport y2024 = await(db().getTaxReport(2024));
    QCOMPARE(y2024.insurancePaid, 49500.0);
    QCOMPARE(y2024.limit, 265800000.0);
    const TaxReport y2026 = await(db().getTaxReport(2026));
    QCOMPARE(y2026.insurancePaid, 57390.0);
    QCOMPARE(y2026.limit, 490500000.0);
    // Computing a report must not store the law's figures; they would then look like the user's
    // own.
    QCOMPARE(await(db().getSetting(QStringLiteral("tax_year_figures"))), std::nullopt); // nothing written
}

void TaxesTest::registrationYearProratesTheFixedPart()
{
    // A null date means no bound on that side: registered before the year, or still in business.
    // For 15 March, 17 of March's 31 days and nine full months remain: 57 390 ÷ 12 × (9 + 17/31) =
    // 45 665.16.
    struct Case
    {
        QDate registered;
        int year;
        double fixed;
        // Defaults to a null date, so the cases without an end of business can leave it out.
        QDate deregistered = {};
    };
    // 57 390 × (full months after the month + the month's days from the registration day ÷ its
    // days) ÷ 12, НК РФ ст. 430 п. 3; in the year the business ends, the months before the
    // deregistration and that month's days up to it, the day counted (п. 5).
    const Case cases[] = {
        {QDate(2026, 3, 15), 2026, 45665.16},
        {QDate(2026, 1, 1), 2026, 57390},
        {QDate(2026, 12, 31), 2026, 154.27},
        {QDate(2026, 2, 28), 2026, 47825 + 170.80},
        {QDate(2025, 6, 1), 2026, 57390},
        {QDate(2027, 2, 1), 2026, 0},
        {QDate(), 2026, 57390},
        // January to May and 15 of June's 30 days: 5.5 months, 26 303,75.
        {QDate(), 2026, 26303.75, QDate(2026, 6, 15)},
        // 22 of March's 31 days, April to September, 20 of October's 31: 7.3548 months.
        {QDate(2026, 3, 10), 2026, 35174.52, QDate(2026, 10, 20)},
        // Registered and closed on 1 January: one day of 31.
        {QDate(2026, 1, 1), 2026, 154.27, QDate(2026, 1, 1)},
        {QDate(), 2026, 57390, QDate(2026, 12, 31)},
        {QDate(), 2026, 0, QDate(2025, 6, 1)},
        {QDate(), 2026, 57390, QDate(2027, 1, 15)},
    };
    // fixedContributions() is given the whole year's sum and the two dates, without a database.
    // Both dates are printed on failure because cases may share one of them.
    for (const Case& c : cases) {
        TaxSettings s;
        s.ipInsuranceFixed = 57390;
        s.registrationDate = c.registered;
        s.deregistrationDate = c.deregistered;
        QVERIFY2(closeTo(TaxCalculator::fixedContributions(s, c.year), c.fixed),
                 qPrintable(c.registered.toString() + QLatin1Char(' ') + c.deregistered.toString() + QLatin1Char(' ') +
                            QString::number(TaxCalculator::fixedContributions(s, c.year), 'f', 4)));
    }
    // Kept with the settings, and the report and calendar of that year use it.
    TaxSettings s = usn6(2026, 57390, 490500000);
    s.registrationDate = QDate(2026, 3, 15);
    await(db().saveTaxSettings(s));
    // The registration date belongs to the user, not to a year: saved with 2026, it is read back
    // with 2025 too.
    QCOMPARE(await(db().getTaxSettings(2025)).registrationDate, QDate(2026, 3, 15));
    operations({});
    // QCOMPARE's tolerance is far below a kopeck here, so the report has to give the sum rounded
    // to kopecks; the unrounded 45 665.1613 would fail.
    QCOMPARE(await(db().getTaxReport(2026)).insurancePaid, 45665.16);
    // The whole of 2025 lies before the registration, so nothing is due for it.
    QCOMPARE(await(db().getTaxReport(2025)).insurancePaid, 0.0);
    const QList<TaxPayment> calendar = await(db().getTaxCalendar(2026));
    const auto fixed = std::find_if(calendar.begin(), calendar.end(),
                                    [](const TaxPayment& p) { return p.kind == QLatin1String("contributions_fixed"); });
    // Without this check a calendar lacking the payment would lead to reading past its end on the
    // next line.
    QVERIFY(fixed != calendar.end());
    QCOMPARE(fixed->amount, 45665.16);
    // Saving a null date must clear the stored one, not leave the old date in place.
    s.registrationDate = QDate();
    await(db().saveTaxSettings(s));
    QCOMPARE(await(db().getTaxSettings(2026)).registrationDate, QDate());

    // The end of the business is kept beside it, and is never before the registration.
    s.deregistrationDate = QDate(2026, 6, 15);
    await(db().saveTaxSettings(s));
    QCOMPARE(await(db().getTaxSettings(2027)).deregistrationDate, QDate(2026, 6, 15));
    QCOMPARE(await(db().getTaxReport(2026)).insurancePaid, 26303.75);
    // 1 July is after the deregistration of 15 June still held in the same object, so the save is
    // refused for the order of the dates.
    s.registrationDate = QDate(2026, 7, 1);
    QCOMPARE(failureOf(db().saveTaxSettings(s)),
             QStringLiteral("Дата снятия с учёта не может быть раньше даты регистрации"));
    // The registration is cleared first so that the order of the dates cannot be the cause, and
    // 2101 is refused for its range alone.
    s.registrationDate = QDate();
    s.deregistrationDate = QDate(2101, 1, 1);
    QCOMPARE(failureOf(db().saveTaxSettings(s)), QStringLiteral("Дата снятия с учёта должна быть в 1990–2100 годах"));
    // Neither refused save has touched the stored date.
    QCOMPARE(await(db().getTaxSettings(2026)).deregistrationDate, QDate(2026, 6, 15));
}

// The deduction is given once: what the years before took is gone. 2025: 500 000 from
// individuals take 1 % = 5 000 of the 10 000. 2026: 600 000 from individuals and 100 000 from
// firms: 24 000 + 6 000 of tax, reduced by the 5 000 left (not by the 8 000 they would allow):
// 25 000. 2027 has nothing left.
void TaxesTest::npdDeductionGivenOnceForLife()
{
    settings(TaxRegime::Npd, 10000, 53658);
    operations({"INCOME 500000 2025-05-10 INDIVIDUAL", "INCOME 600000 2026-03-10 INDIVIDUAL",
                "INCOME 100000 2026-04-10 LEGAL_ENTITY", "INCOME 100000 2027-02-10 INDIVIDUAL"});
    // 500 000 × 4 % = 20 000, less the 5 000 of deduction, gives 15 000.
    QCOMPARE(await(db().getTaxReport(2025)).taxPayable, 15000.0);
    const TaxReport year = await(db().getTaxReport(2026));
    QCOMPARE(year.taxPayable, 25000.0);
    QCOMPARE(year.bonusRemaining, 0.0);
    // 100 000 × 4 % = 4 000 in full. Had the deduction started afresh, it would be 3 000.
    QCOMPARE(await(db().getTaxReport(2027)).taxPayable, 4000.0);
    // The home page's overview reads 2026 after 2025 and starts from what 2025 left.
    QCOMPARE(await(db().getTaxOverview(QDate(2026, 6, 1))).report.taxPayable, 25000.0);
}

// 422-ФЗ ст. 4 ч. 2 п. 8: 2 000 000 from individuals on 10 March, then 600 000 from a firm on
// 15 June pass the 2 400 000 limit: НПД counts that receipt up to the limit, 400 000.
// 4 % × 2 000 000 + 6 % × 400 000 = 80 000 + 24 000 = 104 000 (no deduction left).
void TaxesTest::npdStopsAtTheLimit()
{
    // The calculator is called directly, so no stored setting or earlier year plays a part. The
    // operations are given with month and day, which the date of passing the limit is made of.
    TaxSettings s;
    s.regime = TaxRegime::Npd;
    s.year = 2026;
    s.npdBonusRemaining = 0;
    s.npdLimit = 2400000;
    const TaxReport report = TaxCalculator::compute(
        2026, s, {{true, 3, 2000000, PayerType::Individual, 10}, {true, 6, 600000, PayerType::LegalEntity, 15}},
        QStringLiteral("₽"));
    QCOMPARE(report.taxPayable, 104000.0);
    // June's tax is 6 % of the 400 000 that still fit, not of the 600 000 received, which would be
    // 36 000.
    QCOMPARE(report.months[5].tax, 24000.0);
    QCOMPARE(report.taxBase, 2400000.0);
    QCOMPARE(report.income, 2600000.0); // the limit's use shows all of it
    // The date is that of the receipt that passes the limit, and the note shows it to the user as
    // day.month.year.
    QCOMPARE(report.npdRightLostOn, std::optional(QDate(2026, 6, 15)));
    QVERIFY2(report.note.contains(QStringLiteral("15.06.2026")), qPrintable(report.note));
    // Within the limit nothing changes.
    const TaxReport within =
        TaxCalculator::compute(2026, s, {{true, 3, 2400000, PayerType::Individual, 10}}, QStringLiteral("₽"));
    // Income exactly equal to the limit is still within it: the full 4 %, 96 000, is due and no
    // date of loss is given.
    QCOMPARE(within.taxPayable, 96000.0);
    QCOMPARE(within.npdRightLostOn, std::nullopt);
}

void TaxesTest::usn15OnePercentOfIncomeLessExpenses()
{
    // 2026: 1 % of (10 000 000 − 8 000 000 − 300 000) = 17 000; (2 000 000 − 57 390 − 17 000) × 15 %
    // = 288 841.50, 288 842 in whole roubles.
    await(db().setSetting(QStringLiteral("tax_regime"), QStringLiteral("usn_15")));
    // The expenses lower both the 1 % contribution and the base of the tax. Taken from income
    // alone, the 1 % would be 97 000 instead of 17 000.
    operations({"INCOME 10000000 2026-02-10", "EXPENSE 8000000 2026-05-10"});
    const TaxReport r = await(db().getTaxReport(2026));
    QCOMPARE(r.insurancePaid, 57390.0 + 17000);
    QCOMPARE(r.taxPayable, 288842.0);
    // The 1 % stays within its cap: 1 % of 60 000 000 would be 597 000.
    operations({"INCOME 70000000 2026-02-10", "EXPENSE 10000000 2026-05-10"});
    QCOMPARE(await(db().getTaxReport(2026)).insurancePaid, 57390.0 + 321818);
}

void TaxesTest::previousYearIncomeUnderUsn()
{
    // The previous year is given as income alone: the expense of 1 000 is there to show that it is
    // not subtracted from the 30 000 000.
    operations({"INCOME 30000000 2025-06-10", "EXPENSE 1000 2025-06-11", "INCOME 500000 2026-02-10"});
    await(db().setSetting(QStringLiteral("tax_regime"), QStringLiteral("usn_6")));
    QCOMPARE(await(db().getTaxReport(2026)).previousYearIncome, std::optional<double>(30000000.0));
    // A damaged row of 2025 fails 2025's report, and leaves 2026's question open.
    exec(QStringLiteral("INSERT INTO operations (id, operation_type, amount, operation_date, project_id, "
                        "category_id) VALUES (90, 'INCOME', 'abc', '2025-05-01', 1, 1)"));
    QVERIFY(!failureOf(db().getTaxReport(2025)).isEmpty());
    const TaxReport report = await(db().getTaxReport(2026));
    QCOMPARE(report.income, 500000.0);
    // An unreadable row makes the figure unknown, not 0 and not the 30 000 000 of the readable
    // rows, which could be too low. The report for 2026 itself does not fail, since the row
    // belongs to another year.
    QCOMPARE(report.previousYearIncome, std::nullopt);
    await(db().setSetting(QStringLiteral("tax_regime"), QStringLiteral("npd")));
    QCOMPARE(await(db().getTaxReport(2026)).previousYearIncome, std::nullopt); // НДС is no question under НПД
}

void TaxesTest::csvFile_data()
{
    // "second" is the file's second line, the figures of the year; "march" is the line of the one
    // month that has an operation.
    QTest::addColumn<TaxRegime>("regime");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<QByteArray>("march");

    // 100 000 of 2 400 000 is written with all its digits, 4.166666666666666, not rounded for
    // display, and whole numbers end in ".0".
    QTest::newRow("НПД") << TaxRegime::Npd
                         << QByteArray("2025,npd,100000.0,0.0,100000.0,3000.0,2400000.0,4.166666666666666,9000.0,0.0")
                         << QByteArray("3,100000.0,0.0,3000.0");
    // With no regime the limit is 0, and its use has to be written as 0.0, not as the result of a
    // division by it.
    QTest::newRow("none") << TaxRegime::None << QByteArray("2025,none,100000.0,0.0,0.0,0.0,0.0,0.0,10000.0,0.0")
                          << QByteArray("3,100000.0,0.0,0.0");
}

void TaxesTest::csvFile()
{
    QFETCH(TaxRegime, regime);
    QFETCH(QByteArray, second);
    QFETCH(QByteArray, march);
    settings(regime, 10000, 53658);
    operations({"INCOME 100000 2025-03-15 INDIVIDUAL"});
    const QString path = await(db().exportTaxReportCsv(2025));
    // The export returns the path with the platform's own separators, so the expected one is
    // converted before the comparison.
    QCOMPARE(path, QDir::toNativeSeparators(QDir(m_home.documentsPath()).filePath("exports/tax-report-2025.csv")));
    QFile file(path);
    // Opened without text mode, so line ends are not translated and the comparison below is byte
    // for byte.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray expected = "year,regime,income,expense,tax_base,tax_payable,limit,limit_used_percent,bonus_remaining,"
                          "insurance_paid\n" +
                          second + "\n\nmonth,income,expense,tax\n";
    // All twelve months are listed in order, the empty ones with zeros, after one blank line that
    // separates them from the figures of the year.
    for (int month = 1; month <= 12; ++month)
        expected += month == 3 ? march + '\n' : QByteArray::number(month) + ",0.0,0.0,0.0\n";
    QCOMPARE(file.readAll(), expected);
}

void TaxesTest::exportReplacesTheFileAndFailsCleanly()
{
    settings(TaxRegime::Npd, 10000, 53658);
    operations({"INCOME 100000 2025-03-15"});
    const QString path = await(db().exportTaxReportCsv(2025));
    // The operations are removed between the two exports so that the contents must differ;
    // otherwise an export that kept the old file would go unnoticed.
    operations({});
    QCOMPARE(await(db().exportTaxReportCsv(2025)), path);
    {
        QFile file(path); // closed before the folder goes: Windows keeps an open file's folder
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("2025,npd,0.0,"));
    }
    // The second export must leave one file: no numbered copy beside it and no leftover of the
    // writing.
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), QStringList{"tax-report-2025.csv"});

    // A file where the exports folder should be: the export fails and writes nothing.
    QDir(QFileInfo(path).absolutePath()).removeRecursively();
    // The folder is removed first because a file of that name cannot be created while it exists.
    QFile blocker(QFileInfo(path).absolutePath());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(!failureOf(db().exportTaxReportCsv(2025)).isEmpty());
    // The failed export must not clear the way by deleting what stands there: the user's file is
    // still a file.
    QVERIFY(QFileInfo(QFileInfo(path).absolutePath()).isFile());
}

// QCoreApplication is enough, as no test here opens a window. The .moc include after it is needed
// because the class with Q_OBJECT is defined in a .cpp and not in a header.
BREVINK_TEST_MAIN(TaxesTest, QCoreApplication)
#include "tst_taxes.moc"
