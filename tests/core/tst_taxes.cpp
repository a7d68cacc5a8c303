#include "Await.h"
#include "TestMain.h"
#include "data/AppDatabase.h"

#include <QDir>
#include <QFile>
#include <SQLiteCpp/Database.h>

namespace {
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

bool closeTo(double actual, double expected)
{
    return std::abs(actual - expected) < 0.005; // to the cent
}
} // namespace

Q_DECLARE_METATYPE(Expected)

class TaxesTest : public QObject
{
    Q_OBJECT

public:
    explicit TaxesTest(TestHome& home) : m_home(home) {}

private:
    TestHome& m_home;
    AppDatabase& db() { return AppDatabase::instance(); }

    void exec(const QString& sql) { m_home.execSql(sql); }

    // Operations as "type amount date [payer] [currency]" rows, without the seed's.
    void operations(const QStringList& rows)
    {
        exec(QStringLiteral("DELETE FROM operations"));
        for (const QString& row : rows) {
            const QStringList f = row.split(QLatin1Char(' '));
            const auto optional = [&](int i) {
                return f.size() > i && f[i] != QLatin1String("-") ? QLatin1Char('\'') + f[i] + QLatin1Char('\'')
                                                                  : QStringLiteral("NULL");
            };
            exec(QStringLiteral("INSERT INTO operations (operation_type, amount, operation_date, project_id, "
                                "category_id, payer_type, currency_code) VALUES ('%1', %2, '%3', 1, 1, %4, %5)")
                     .arg(f[0], f[1], f[2], optional(3), optional(4)));
        }
    }

    void settings(TaxRegime regime, double bonus, double fixed)
    {
        TaxSettings s;
        s.regime = regime;
        s.npdBonusRemaining = bonus;
        s.ipInsuranceFixed = fixed;
        await(db().saveTaxSettings(s));
    }

private Q_SLOTS:
    void init()
    {
        TestHome::reset();
        await(db().getBaseCurrency());
    }

    void report_data();
    void report();
    void monthsAndBoundaries();
    void monthTax_data();
    void monthTax();
    void damagedRowFailsTheReport_data();
    void damagedRowFailsTheReport();
    void yearOutOfRangeIsRefused();
    void nonFiniteSettingsAreRefused();
    void settingsRoundTrip();
    void unreadableSettingsFallBack();
    void csvFile_data();
    void csvFile();
    void exportReplacesTheFileAndFailsCleanly();
};

void TaxesTest::report_data()
{
    QTest::addColumn<TaxRegime>("regime");
    QTest::addColumn<double>("bonus");
    QTest::addColumn<double>("fixed");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<Expected>("expected");

    const QStringList individual{"INCOME 100000 2025-03-10 INDIVIDUAL"};
    QTest::newRow("НПД individual") << TaxRegime::Npd << 10000.0 << 53658.0 << individual
                                    << Expected{100000, 0, 100000, 3000, 9000, 0, 100000 / 2400000.0 * 100};
    QTest::newRow("НПД legal entity") << TaxRegime::Npd << 10000.0 << 53658.0
                                      << QStringList{"INCOME 100000 2025-03-10 LEGAL_ENTITY"}
                                      << Expected{100000, 0, 100000, 4000, 8000, 0, 100000 / 2400000.0 * 100};
    QTest::newRow("НПД 500 left, then full rate")
        << TaxRegime::Npd << 500.0 << 53658.0
        << QStringList{"INCOME 100000 2025-03-10 INDIVIDUAL", "INCOME 100000 2025-04-10 LEGAL_ENTITY"}
        << Expected{200000, 0, 200000, 3500 + 6000, 0, 0, 200000 / 2400000.0 * 100};
    QTest::newRow("НПД without payer type, expenses ignored")
        << TaxRegime::Npd << 10000.0 << 53658.0 << QStringList{"INCOME 100000 2025-03-10", "EXPENSE 50000 2025-03-11"}
        << Expected{100000, 50000, 100000, 3000, 9000, 0, 100000 / 2400000.0 * 100};
    QTest::newRow("НПД lower-case kind and payer")
        << TaxRegime::Npd << 10000.0 << 53658.0 << QStringList{"income 100000 2025-03-10 legal_entity"}
        << Expected{100000, 0, 100000, 4000, 8000, 0, 100000 / 2400000.0 * 100};
    QTest::newRow("НПД limit 83.3 %") << TaxRegime::Npd << 0.0 << 53658.0
                                      << QStringList{"INCOME 2000000 2025-03-10 INDIVIDUAL"}
                                      << Expected{2000000, 0, 2000000, 80000, 0, 0, 83.33333333333334};
    QTest::newRow("НПД limit capped at 999")
        << TaxRegime::Npd << 0.0 << 53658.0 << QStringList{"INCOME 30000000 2025-03-10 INDIVIDUAL"}
        << Expected{30000000, 0, 30000000, 1200000, 0, 0, 999};
    QTest::newRow("УСН 6% at 1 000 000") << TaxRegime::Usn6 << 10000.0 << 53658.0
                                         << QStringList{"INCOME 1000000 2025-03-10"}
                                         << Expected{1000000, 0, 1000000, 0, 10000, 60658, 1000000 / 265800000.0 * 100};
    QTest::newRow("УСН 6% at 2 000 000") << TaxRegime::Usn6 << 10000.0 << 53658.0
                                         << QStringList{"INCOME 2000000 2025-03-10"}
                                         << Expected{
                                                2000000, 0, 2000000, 49342, 10000, 70658, 2000000 / 265800000.0 * 100};
    QTest::newRow("УСН 15% with expenses 600 000")
        << TaxRegime::Usn15 << 10000.0 << 53658.0
        << QStringList{"INCOME 1000000 2025-03-10", "EXPENSE 600000 2025-04-10"}
        << Expected{1000000, 660658, 339342, 50901.3, 10000, 60658, 1000000 / 265800000.0 * 100};
    QTest::newRow("УСН 15% minimum") << TaxRegime::Usn15 << 10000.0 << 53658.0
                                     << QStringList{"INCOME 1000000 2025-03-10", "EXPENSE 980000 2025-04-10"}
                                     << Expected{1000000, 1040658, 0, 10000, 10000, 60658, 1000000 / 265800000.0 * 100};
    QTest::newRow("no regime") << TaxRegime::None << 10000.0 << 53658.0 << QStringList{"INCOME 500000 2025-03-10"}
                               << Expected{500000, 0, 0, 0, 10000, 0, 0};
    QTest::newRow("year without operations")
        << TaxRegime::Usn6 << 10000.0 << 53658.0 << QStringList{} << Expected{0, 0, 0, 0, 10000, 53658, 0};
    QTest::newRow("USD income converted")
        << TaxRegime::Usn6 << 10000.0 << 0.0 << QStringList{"INCOME 1000 2025-03-10 - USD"}
        << Expected{90000, 0, 90000, 5400, 10000, 0, 90000 / 265800000.0 * 100};
    QTest::newRow("negative deduction counts as none")
        << TaxRegime::Npd << -100.0 << 53658.0 << individual
        << Expected{100000, 0, 100000, 4000, 0, 0, 100000 / 2400000.0 * 100};
    QTest::newRow("negative contributions count as none")
        << TaxRegime::Usn6 << 10000.0 << -100000.0 << QStringList{"INCOME 1000000 2025-03-10"}
        << Expected{1000000, 0, 1000000, 60000, 10000, 0, 1000000 / 265800000.0 * 100};
}

void TaxesTest::report()
{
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
    QCOMPARE(r.months.size(), 12);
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
    if (regime == TaxRegime::None) {
        QCOMPARE(r.limit, 0.0);
        QCOMPARE(r.note, QStringLiteral("Выберите налоговый режим, чтобы увидеть расчёт."));
        for (const MonthlyTaxReport& month : r.months)
            QCOMPARE(month.tax, 0.0);
    }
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
    operations({"INCOME 1000 2024-12-31", "INCOME 100 2025-01-01", "EXPENSE 300 2025-01-15", "INCOME 50 2025-12-31",
                "INCOME 7 2026-01-01"});
    const TaxReport r = await(db().getTaxReport(2025));
    QCOMPARE(r.income, 150.0);
    QCOMPARE(r.months[0].month, 1);
    QCOMPARE(r.months[0].income, 100.0);
    QCOMPARE(r.months[0].expense, 300.0);
    QCOMPARE(r.months[0].tax, 0.0); // 15 % of a negative month is 0
    QCOMPARE(r.months[11].income, 50.0);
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
    QTest::newRow("УСН 6% taxes income only")
        << TaxRegime::Usn6 << 0.0 << QStringList{"INCOME 1000 2025-01-10", "EXPENSE 300 2025-01-11"}
        << QList<double>{60, 0, 0, 0};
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
    for (int month = 0; month < tax.size(); ++month)
        QVERIFY2(closeTo(r.months[month].tax, tax[month]), qPrintable(QString::number(r.months[month].tax)));
}

void TaxesTest::damagedRowFailsTheReport_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("column");
    QTest::newRow("text amount") << "'abc'"
                                 << "'2025-03-10'"
                                 << "amount";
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
    operations({"INCOME 100000 2025-03-15"});
    exec(QStringLiteral("INSERT INTO operations (id, operation_type, amount, operation_date, project_id, category_id) "
                        "VALUES (77, 'INCOME', %1, %2, 1, 1)")
             .arg(amount, date));
    const QString expected = QStringLiteral("Некорректные данные в базе: операция №77, поле %1").arg(column);
    QCOMPARE(failureOf(db().getTaxReport(2025)), expected);
    QCOMPARE(failureOf(db().exportTaxReportCsv(2025)), expected);
}

void TaxesTest::yearOutOfRangeIsRefused()
{
    const QString refusal = QStringLiteral("Год должен быть от 1 до 9998");
    QCOMPARE(failureOf(db().getTaxReport(0)), refusal);
    QCOMPARE(failureOf(db().getTaxReport(9999)), refusal);
    QCOMPARE(failureOf(db().getTaxReport(std::numeric_limits<int>::max())), refusal);
    QCOMPARE(failureOf(db().exportTaxReportCsv(-5)), refusal);
    QCOMPARE(await(db().getTaxReport(9998)).year, 9998);
}

void TaxesTest::nonFiniteSettingsAreRefused()
{
    settings(TaxRegime::Usn6, 500, 40000);
    TaxSettings s;
    s.regime = TaxRegime::Npd;
    s.usnLimit = std::numeric_limits<double>::infinity();
    QCOMPARE(failureOf(db().saveTaxSettings(s)), QStringLiteral("Суммы в настройках налога должны быть числами"));
    s.usnLimit = 1;
    s.npdLimit = std::numeric_limits<double>::quiet_NaN();
    QVERIFY(!failureOf(db().saveTaxSettings(s)).isEmpty());
    const TaxSettings read = await(db().getTaxSettings());
    QCOMPARE(read.regime, TaxRegime::Usn6); // nothing was written
    QCOMPARE(read.npdBonusRemaining, 500.0);
}

void TaxesTest::settingsRoundTrip()
{
    TaxSettings s;
    s.regime = TaxRegime::Usn15;
    s.npdBonusRemaining = 12345.67;
    s.ipInsuranceFixed = 53658;
    s.npdLimit = 2400000;
    s.usnLimit = 1e21;
    await(db().saveTaxSettings(s));
    const TaxSettings read = await(db().getTaxSettings());
    QCOMPARE(read.regime, TaxRegime::Usn15);
    QCOMPARE(read.npdBonusRemaining, 12345.67);
    QCOMPARE(read.usnLimit, 1e21);
    QCOMPARE(await(db().getSetting(QStringLiteral("npd_limit"))), std::optional<QString>(QStringLiteral("2400000.0")));
    QCOMPARE(await(db().getSetting(QStringLiteral("usn_limit"))), std::optional<QString>(QStringLiteral("1e+21")));
    QCOMPARE(await(db().getSetting(QStringLiteral("tax_regime"))), std::optional<QString>(QStringLiteral("usn_15")));
    QCOMPARE(await(db().getSetting(QStringLiteral("npd_enabled"))), std::optional<QString>(QStringLiteral("0")));
    s.regime = TaxRegime::Npd;
    await(db().saveTaxSettings(s));
    QCOMPARE(await(db().getSetting(QStringLiteral("npd_enabled"))), std::optional<QString>(QStringLiteral("1")));
}

void TaxesTest::unreadableSettingsFallBack()
{
    await(db().setSetting(QStringLiteral("npd_limit"), QStringLiteral("много")));
    await(db().setSetting(QStringLiteral("usn_limit"), QStringLiteral("inf")));
    await(db().setSetting(QStringLiteral("tax_regime"), QStringLiteral("NPD")));
    exec(QStringLiteral("DELETE FROM app_settings WHERE key = 'ip_insurance_fixed'"));
    const TaxSettings read = await(db().getTaxSettings());
    QCOMPARE(read.regime, TaxRegime::None);
    QCOMPARE(read.npdLimit, 2400000.0);
    QCOMPARE(read.usnLimit, 265800000.0);
    QCOMPARE(read.ipInsuranceFixed, 53658.0);
    QCOMPARE(read.npdBonusRemaining, 10000.0); // the seed's "10000"
}

void TaxesTest::csvFile_data()
{
    QTest::addColumn<TaxRegime>("regime");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<QByteArray>("march");

    QTest::newRow("НПД") << TaxRegime::Npd
                         << QByteArray("2025,npd,100000.0,0.0,100000.0,3000.0,2400000.0,4.166666666666666,9000.0,0.0")
                         << QByteArray("3,100000.0,0.0,3000.0");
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
    QCOMPARE(path, QDir::toNativeSeparators(QDir(m_home.documentsPath()).filePath("exports/tax-report-2025.csv")));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray expected = "year,regime,income,expense,tax_base,tax_payable,limit,limit_used_percent,bonus_remaining,"
                          "insurance_paid\n" +
                          second + "\n\nmonth,income,expense,tax\n";
    for (int month = 1; month <= 12; ++month)
        expected += month == 3 ? march + '\n' : QByteArray::number(month) + ",0.0,0.0,0.0\n";
    QCOMPARE(file.readAll(), expected);
}

void TaxesTest::exportReplacesTheFileAndFailsCleanly()
{
    settings(TaxRegime::Npd, 10000, 53658);
    operations({"INCOME 100000 2025-03-15"});
    const QString path = await(db().exportTaxReportCsv(2025));
    operations({});
    QCOMPARE(await(db().exportTaxReportCsv(2025)), path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("2025,npd,0.0,"));
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), QStringList{"tax-report-2025.csv"});

    // A file where the exports folder should be: the export fails and writes nothing.
    QDir(QFileInfo(path).absolutePath()).removeRecursively();
    QFile blocker(QFileInfo(path).absolutePath());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(!failureOf(db().exportTaxReportCsv(2025)).isEmpty());
    QVERIFY(QFileInfo(QFileInfo(path).absolutePath()).isFile());
}

BREVINK_TEST_MAIN(TaxesTest, QCoreApplication)
#include "tst_taxes.moc"
