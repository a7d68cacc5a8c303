#include "Await.h"
#include "TestMain.h"
#include "data/AppDatabase.h"
#include "data/SqlRows.h"
#include "data/tables/CurrencyTable.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace {
QStringList names(const QList<Project>& projects)
{
    QStringList result;
    for (const Project& project : projects)
        result << project.name;
    return result;
}

QStringList names(const QList<Account>& accounts)
{
    QStringList result;
    for (const Account& account : accounts)
        result << account.name;
    return result;
}

QStringList codes(const QList<Currency>& currencies)
{
    QStringList result;
    for (const Currency& currency : currencies)
        result << currency.code + (currency.isActive ? QString() : QStringLiteral("(off)"));
    return result;
}
} // namespace

class ReferenceDataTest : public QObject
{
    Q_OBJECT

public:
    explicit ReferenceDataTest(TestHome& home) : m_home(home) {}

private:
    TestHome& m_home;
    AppDatabase& db() { return AppDatabase::instance(); }

    // A second connection to the same file, for rows whose writers come with later features.
    void exec(const QString& sql) { m_home.execSql(sql); }

private Q_SLOTS:
    void init()
    {
        TestHome::reset();
        await(db().getBaseCurrency()); // the seeded file exists from here on
    }

    void convertToBase_data();
    void convertToBase();
    void conversionSqlAgreesWithConvertToBase_data();
    void conversionSqlAgreesWithConvertToBase();
    void missingBaseRowFallsBackToTheRuble();
    void currencyWrites();
    void deleteCurrency_data();
    void deleteCurrency();
    void duplicateCurrencyCodeIsRefused();
    void rateRange_data();
    void rateRange();
    void unusableStoredBaseRateCountsAsMissing();
    void currencyCodeRule_data();
    void currencyCodeRule();
    void currencySymbolRule_data();
    void currencySymbolRule();
    void nonFiniteBalanceIsRefused();
    void categories();
    void categoryInUseCannotBeDeleted_data();
    void categoryInUseCannotBeDeleted();
    void projectsSwitchedOffStayListedLast();
    void accountsAndBalance();
};

void ReferenceDataTest::convertToBase_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("code");
    QTest::addColumn<double>("expected");

    QTest::newRow("EUR into RUB") << "RUB"
                                  << "EUR" << 9800.0;
    QTest::newRow("RUB into RUB") << "RUB"
                                  << "RUB" << 100.0;
    QTest::newRow("EUR into USD") << "USD"
                                  << "EUR" << 100.0 * 98.0 / 90.0;
    QTest::newRow("RUB into USD") << "USD"
                                  << "RUB" << 100.0 / 90.0;
    QTest::newRow("USD into USD") << "USD"
                                  << "USD" << 100.0;
    QTest::newRow("unknown code") << "USD"
                                  << "XYZ" << 100.0;
}

void ReferenceDataTest::convertToBase()
{
    QFETCH(QString, base);
    QFETCH(QString, code);
    QFETCH(double, expected);
    await(db().setBaseCurrency(base));
    QCOMPARE(await(db().convertToBase(code, 100.0)), expected);
}

void ReferenceDataTest::conversionSqlAgreesWithConvertToBase_data()
{
    QTest::addColumn<QString>("base");
    QTest::newRow("RUB base") << "RUB";
    QTest::newRow("USD base") << "USD";
    QTest::newRow("base without a row") << "XYZ";
}

void ReferenceDataTest::conversionSqlAgreesWithConvertToBase()
{
    QFETCH(QString, base);
    await(db().setBaseCurrency(base));
    exec("UPDATE operations SET amount = 100, currency_code = NULL");
    exec("INSERT INTO operations (operation_type, amount, operation_date, project_id, category_id, currency_code) "
         "VALUES ('INCOME', 100, '2024-01-01', 1, 1, 'EUR'), ('INCOME', 100, '2024-01-01', 1, 1, 'USD'), "
         "('INCOME', 100, '2024-01-01', 1, 1, 'RUB'), ('INCOME', 100, '2024-01-01', 1, 1, 'ABC')");
    const Currency baseCurrency = await(db().getBaseCurrency());

    SQLite::Database file(m_home.databasePath().toStdString());
    SQLite::Statement query(file, QStringLiteral("SELECT o.currency_code, %1 FROM operations o %2")
                                      .arg(CurrencyTable::amountInBase(QStringLiteral("o.amount")),
                                           CurrencyTable::conversionJoins(QStringLiteral("o.currency_code")))
                                      .toStdString());
    SqlRows::bindAll(query, {CurrencyTable::baseCodeParameter(baseCurrency)});
    int rows = 0;
    while (query.executeStep()) {
        const QString code =
            query.getColumn(0).isNull() ? baseCurrency.code : QString::fromStdString(query.getColumn(0));
        const double viaSql = query.getColumn(1).getDouble();
        const double direct = await(db().convertToBase(code, 100.0));
        QVERIFY2(std::abs(viaSql - direct) < 0.005, qPrintable(code));
        ++rows;
    }
    QCOMPARE(rows, 6);
}

void ReferenceDataTest::missingBaseRowFallsBackToTheRuble()
{
    exec("DELETE FROM app_settings WHERE key = 'base_currency'");
    exec("DELETE FROM currencies WHERE code = 'RUB'");
    const Currency base = await(db().getBaseCurrency());
    QCOMPARE(base.id, 0);
    QCOMPARE(base.code, QStringLiteral("RUB"));
    QCOMPARE(base.symbol, QStringLiteral("₽"));
    QCOMPARE(base.rateToBase, 1.0);
    QCOMPARE(await(db().convertToBase(QStringLiteral("USD"), 2.0)), 180.0);
}

void ReferenceDataTest::currencyWrites()
{
    await(db().addCurrency({QStringLiteral(" kzt "), QStringLiteral(" Тенге "), QStringLiteral(" ₸ "), 0.18, false}));
    QList<Currency> all = await(db().getCurrencies());
    QCOMPARE(codes(all), (QStringList{"EUR", "KZT(off)", "RUB", "USD"}));
    const Currency kzt = all[1];
    QCOMPARE(kzt.name, QStringLiteral("Тенге"));
    QCOMPARE(kzt.symbol, QStringLiteral("₸"));
    QCOMPARE(kzt.rateToBase, 0.18);

    // The code never changes, whatever the input says.
    QCOMPARE(
        await(db().updateCurrency(QStringLiteral("KZT"), {QStringLiteral("XXX"), QStringLiteral("Казахстанский тенге"),
                                                          QStringLiteral("₸"), 0.2, true})),
        1);
    all = await(db().getCurrencies());
    QCOMPARE(codes(all), (QStringList{"EUR", "KZT", "RUB", "USD"}));
    QCOMPARE(all[1].name, QStringLiteral("Казахстанский тенге"));
    QCOMPARE(all[1].rateToBase, 0.2);

    await(db().setBaseCurrency(QStringLiteral("KZT")));
    QCOMPARE(await(db().getBaseCurrency()).code, QStringLiteral("KZT"));
}

void ReferenceDataTest::deleteCurrency_data()
{
    QTest::addColumn<QString>("useSql");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("failure");

    QTest::newRow("unused") << ""
                            << "EUR" << QStringList{"RUB", "USD"} << "";
    QTest::newRow("the base") << ""
                              << "RUB" << QStringList{"EUR", "RUB", "USD"} << "Базовую валюту нельзя удалить";
    QTest::newRow("used by an operation") << "UPDATE operations SET currency_code = 'USD' WHERE id = 1"
                                          << "USD" << QStringList{"EUR", "RUB", "USD(off)"} << "";
    QTest::newRow("used by a template") << "UPDATE recurring_operations SET currency_code = 'EUR'"
                                        << "EUR" << QStringList{"EUR(off)", "RUB", "USD"} << "";
    QTest::newRow("used by an account only") << "INSERT INTO accounts (name, currency_code) VALUES ('Карта', 'USD')"
                                             << "USD" << QStringList{"EUR", "RUB", "USD(off)"} << "";
}

void ReferenceDataTest::deleteCurrency()
{
    QFETCH(QString, useSql);
    QFETCH(QString, code);
    QFETCH(QStringList, after);
    QFETCH(QString, failure);
    if (!useSql.isEmpty())
        exec(useSql);
    QCOMPARE(failureOf(db().deleteCurrency(code)), failure);
    QCOMPARE(codes(await(db().getCurrencies())), after);
    if (!useSql.isEmpty() && useSql.contains(QLatin1String("accounts")))
        QCOMPARE(names(await(db().getAllAccounts())), QStringList{"Карта"}); // the account stays listed
}

void ReferenceDataTest::duplicateCurrencyCodeIsRefused()
{
    const QString failure = failureOf(
        db().addCurrency({QStringLiteral("usd"), QStringLiteral("Ещё доллар"), QStringLiteral("$"), 1, true}));
    QVERIFY2(failure.contains(QLatin1String("UNIQUE")), qPrintable(failure));
    QCOMPARE(codes(await(db().getCurrencies())), (QStringList{"EUR", "RUB", "USD"}));
}

void ReferenceDataTest::rateRange_data()
{
    QTest::addColumn<double>("rate");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("0") << 0.0 << false;
    QTest::newRow("-1") << -1.0 << false;
    QTest::newRow("1e-320") << 1e-320 << false;
    QTest::newRow("1e-6") << 1e-6 << true;
    QTest::newRow("1e9") << 1e9 << true;
    QTest::newRow("2e9") << 2e9 << false;
    QTest::newRow("inf") << std::numeric_limits<double>::infinity() << false;
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << false;
}

void ReferenceDataTest::rateRange()
{
    QFETCH(double, rate);
    QFETCH(bool, accepted);
    const QString refusal = accepted ? QString() : QStringLiteral("Курс должен быть от 0.000001 до 1000000000");
    QCOMPARE(
        failureOf(db().addCurrency({QStringLiteral("KZT"), QStringLiteral("Тенге"), QStringLiteral("₸"), rate, true})),
        refusal);
    QCOMPARE(failureOf(db().updateCurrency(QStringLiteral("USD"), {QStringLiteral("USD"), QStringLiteral("Доллар"),
                                                                   QStringLiteral("$"), rate, true})),
             refusal);
    const QList<Currency> all = await(db().getCurrencies());
    QCOMPARE(all.size(), accepted ? 4 : 3);
    const double usd =
        std::find_if(all.begin(), all.end(), [](const Currency& c) { return c.code == "USD"; })->rateToBase;
    QCOMPARE(usd, accepted ? rate : 90.0);
}

void ReferenceDataTest::unusableStoredBaseRateCountsAsMissing()
{
    // An older or hand-edited file: the factor falls back to 1, the same in C++ and in SQL.
    exec("UPDATE currencies SET rate_to_base = 0 WHERE code = 'RUB'");
    exec("UPDATE currencies SET rate_to_base = 'abc' WHERE code = 'EUR'");
    QCOMPARE(await(db().convertToBase(QStringLiteral("USD"), 2.0)), 180.0);
    QCOMPARE(await(db().convertToBase(QStringLiteral("EUR"), 2.0)), 2.0);

    exec("DELETE FROM operations");
    exec("INSERT INTO operations (operation_type, amount, operation_date, project_id, category_id, currency_code) "
         "VALUES ('INCOME', 2, '2024-05-01', 1, 1, 'USD'), ('INCOME', 2, '2024-05-02', 1, 1, 'EUR'), "
         "('INCOME', 2, '2024-05-03', 1, 1, NULL)");
    QCOMPARE(await(db().getTaxReport(2024)).income, 184.0);
}

void ReferenceDataTest::currencyCodeRule_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // empty: refused
    QTest::newRow("lower case, blanks") << " kzt "
                                        << "KZT";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("blanks only") << "   "
                                 << "";
    QTest::newRow("two letters") << "KZ"
                                 << "";
    QTest::newRow("5000 characters") << QString(5000, QLatin1Char('A')) << "";
}

void ReferenceDataTest::currencyCodeRule()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    const QString failure =
        failureOf(db().addCurrency({typed, QStringLiteral("Тенге"), QStringLiteral("₸"), 0.18, true}));
    QCOMPARE(failure, stored.isEmpty() ? QStringLiteral("Код валюты должен состоять из трёх символов") : QString());
    QCOMPARE(codes(await(db().getCurrencies())).size(), stored.isEmpty() ? 3 : 4);
}

void ReferenceDataTest::currencySymbolRule_data()
{
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("failure"); // empty: stored trimmed
    const QString rule = QStringLiteral("Символ — от 1 до 5 печатных знаков");
    QTest::newRow("₸") << "₸" << QString();
    QTest::newRow("five, with blanks around") << " US$ab " << QString();
    QTest::newRow("a semicolon and a quote") << "a;\"b" << QString(); // quoted where written
    QTest::newRow("an emoji of two UTF-16 units") << "💰" << QString();
    QTest::newRow("empty") << "  " << QStringLiteral("Введите символ");
    QTest::newRow("six") << "ABCDEF" << rule;
    QTest::newRow("a line break") << "a\nb" << rule;
    QTest::newRow("NUL") << QStringLiteral("a") + QChar(0) << rule;
    QTest::newRow("BEL") << "a\ab" << rule;
    QTest::newRow("ESC") << "\x1b[1m" << rule;
}

// The same rule for every caller: the symbol is written beside amounts on screen and in files.
void ReferenceDataTest::currencySymbolRule()
{
    QFETCH(QString, symbol);
    QFETCH(QString, failure);
    QCOMPARE(failureOf(db().addCurrency({QStringLiteral("KZT"), QStringLiteral("Тенге"), symbol, 0.18, true})),
             failure);
    QCOMPARE(failureOf(db().updateCurrency(QStringLiteral("USD"),
                                           {QStringLiteral("USD"), QStringLiteral("Доллар"), symbol, 90, true})),
             failure);
    if (failure.isEmpty())
        QCOMPARE(await(db().getCurrencies()).last().symbol, symbol.trimmed());
}

void ReferenceDataTest::nonFiniteBalanceIsRefused()
{
    const double inf = std::numeric_limits<double>::infinity();
    const QString refusal = QStringLiteral("Начальный баланс должен быть числом");
    QCOMPARE(failureOf(db().addAccount({QStringLiteral("Карта"), QStringLiteral("RUB"), inf, true})), refusal);
    const qint64 id = await(db().addAccount({QStringLiteral("Карта"), QStringLiteral("RUB"), 10, true}));
    QCOMPARE(failureOf(db().updateAccount(
                 id, {QStringLiteral("Карта"), QStringLiteral("RUB"), std::numeric_limits<double>::quiet_NaN(), true})),
             refusal);
    QCOMPARE(await(db().getAccountBalance(id)), 10.0);
}

void ReferenceDataTest::categories()
{
    await(db().addCategory({QStringLiteral(" Аренда "), OperationKind::Expense}));
    await(db().addCategory({QStringLiteral("Аренда"), OperationKind::Expense})); // names need not be unique
    await(db().addCategory({QStringLiteral("Бонусы"), OperationKind::Income}));
    QStringList all;
    for (const Category& category : await(db().getAllCategories()))
        all << category.name + QLatin1Char('/') + toStorage(category.kind);
    QCOMPARE(all, (QStringList{"Аренда/EXPENSE", "Аренда/EXPENSE", "Рабочие расходы/EXPENSE", "Бонусы/INCOME",
                               "Услуги/INCOME"}));
    QCOMPARE(await(db().getCategories(OperationKind::Income)).size(), 2);

    // The kind of a used category can change; its operations keep it. The seed icon is cleared.
    QCOMPARE(await(db().updateCategory(1, {QStringLiteral("Услуги"), OperationKind::Expense})), 1);
    QCOMPARE(await(db().getCategories(OperationKind::Income)).size(), 1);
    SQLite::Database file(m_home.databasePath().toStdString());
    QVERIFY(file.execAndGet("SELECT icon FROM categories WHERE id = 1").isNull());
    QCOMPARE(file.execAndGet("SELECT COUNT(*) FROM operations WHERE category_id = 1").getInt(), 1);
}

void ReferenceDataTest::categoryInUseCannotBeDeleted_data()
{
    QTest::addColumn<QString>("prepare");
    QTest::addColumn<QString>("failure");
    // Seed: category 1 (Услуги) has an operation; category 2 has an operation and the template.
    QTest::newRow("operation") << ""
                               << "Категория используется в операциях";
    QTest::newRow("template only") << "DELETE FROM operations WHERE category_id = 1; "
                                      "UPDATE recurring_operations SET category_id = 1"
                                   << "Категория используется в операциях";
    QTest::newRow("unused") << "DELETE FROM operations WHERE category_id = 1"
                            << "";
}

void ReferenceDataTest::categoryInUseCannotBeDeleted()
{
    QFETCH(QString, prepare);
    QFETCH(QString, failure);
    if (!prepare.isEmpty())
        exec(prepare);
    QCOMPARE(failureOf(db().deleteCategory(1)), failure);
    QCOMPARE(await(db().getAllCategories()).size(), failure.isEmpty() ? 1 : 2);
}

void ReferenceDataTest::projectsSwitchedOffStayListedLast()
{
    const qint64 alpha = await(db().addProject({QStringLiteral("  Альфа "), QStringLiteral("   "), true}));
    await(db().addProject({QStringLiteral("Бета"), QStringLiteral(" Сайт "), true}));
    QCOMPARE(await(db().deleteProject(alpha)), 1);
    QCOMPARE(names(await(db().getAllProjects())), (QStringList{"Бета", "Основной проект", "Альфа"}));
    QCOMPARE(names(await(db().getProjects())), (QStringList{"Бета", "Основной проект"}));

    const QList<Project> all = await(db().getAllProjects());
    QCOMPARE(all[0].description, std::optional<QString>(QStringLiteral("Сайт")));
    QCOMPARE(all[2].description, std::optional<QString>()); // blanks only are stored as NULL
    QVERIFY(!all[2].isActive);

    const QString duplicate = failureOf(db().addProject({QStringLiteral(" Бета "), QString(), true}));
    QVERIFY2(duplicate.contains(QLatin1String("UNIQUE")), qPrintable(duplicate));
    QCOMPARE(await(db().addProject({QStringLiteral("бета"), QString(), true})) > 0, true); // case matters

    // Switched on again only through an update.
    await(db().updateProject(alpha, {QStringLiteral("Альфа"), QString(), true}));
    QCOMPARE(names(await(db().getProjects())).first(), QStringLiteral("Альфа"));
}

void ReferenceDataTest::accountsAndBalance()
{
    const qint64 card = await(db().addAccount({QStringLiteral(" Карта "), QStringLiteral("RUB"), 1000, true}));
    const qint64 cash = await(db().addAccount({QStringLiteral("Наличные"), QStringLiteral("USD"), 0.5, true}));
    exec(QStringLiteral("INSERT INTO operations (operation_type, amount, operation_date, project_id, category_id, "
                        "account_id) VALUES ('INCOME', 500, '2024-01-01', 1, 1, %1), ('expense', 200, '2024-01-02', "
                        "1, 2, %1), ('income', 7, '2024-01-03', 1, 1, %2), ('EXPENSE', 1, '2024-01-03', 1, 2, NULL)")
             .arg(card)
             .arg(cash));
    QCOMPARE(await(db().getAccountBalance(card)), 1300.0);
    QCOMPARE(await(db().getAccountBalance(cash)), 7.5);
    QCOMPARE(await(db().getAccountBalance(999)), 0.0);

    await(db().deleteAccount(card));
    QCOMPARE(names(await(db().getAllAccounts())), (QStringList{"Наличные", "Карта"}));
    QCOMPARE(names(await(db().getAccounts())), QStringList{"Наличные"});
    QCOMPARE(await(db().getAccountBalance(card)), 1300.0); // switched off, balance kept

    const QList<Account> all = await(db().getAllAccounts());
    QCOMPARE(all[0].currencySymbol, QStringLiteral("$"));
    QCOMPARE(all[1].initialBalance, 1000.0);

    // An account whose currency row is gone is listed nowhere.
    exec("DELETE FROM currencies WHERE code = 'USD'");
    QCOMPARE(names(await(db().getAllAccounts())), QStringList{"Карта"});
}

BREVINK_TEST_MAIN(ReferenceDataTest, QCoreApplication)
#include "tst_reference_data.moc"
