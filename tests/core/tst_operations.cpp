#include "Await.h"
#include "TestMain.h"
#include "XlsxReader.h"
#include "async/AppError.h"
#include "data/AppDatabase.h"
#include "data/Clock.h"
#include "data/SettingKeys.h"
#include "data/SqlRows.h"
#include "data/tables/CurrencyTable.h"
#include "data/tables/OperationTable.h"
#include "export/ExportColumn.h"
#include "export/OperationsWorkbook.h"
#include "import/ImportAccounts.h"
#include "import/ImportPlanner.h"
#include "models/OperationSearch.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif
#include <QThread>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <algorithm>

namespace {
QList<qint64> ids(const QList<Operation>& operations)
{
    QList<qint64> result;
    for (const Operation& op : operations)
        result << op.id;
    return result;
}

OperationFilter dates(QDate start, QDate end)
{
    OperationFilter filter;
    filter.startDate = start;
    filter.endDate = end;
    return filter;
}

// An income of 100 on 7 March 2024 in the seeded project and category.
NewOperationData income100(const QString& currency)
{
    NewOperationData data;
    data.amount = 100;
    data.date = QDate(2024, 3, 7);
    data.projectId = 1;
    data.categoryId = 1;
    data.currencyCode = currency;
    return data;
}

OperationFilter search(const QString& query)
{
    OperationFilter filter;
    filter.query = query;
    return filter;
}
} // namespace

Q_DECLARE_METATYPE(OperationFilter)

class OperationsTest : public QObject
{
    Q_OBJECT

public:
    explicit OperationsTest(TestHome& home) : m_home(home) {}

private:
    TestHome& m_home;
    AppDatabase& db() { return AppDatabase::instance(); }
    void exec(const QString& sql) { m_home.execSql(sql); }

    // The stored columns of one row, "|"-joined, NULL as "NULL".
    QString storedRow(qint64 id)
    {
        return m_home.rowText(QStringLiteral("SELECT operation_type, amount, description, operation_date, project_id, "
                                             "category_id, currency_code, payer_type, account_id FROM operations "
                                             "WHERE id = ?"),
                              id);
    }

    // Two operations that show every rule of the files: a quoted project name, one without
    // description or account, one in another currency.
    void exportFixture()
    {
        exec("DELETE FROM operations");
        exec("INSERT INTO projects (id, name) VALUES (7, 'Проект \"Альфа\"')");
        exec("INSERT INTO accounts (id, name, currency_code) VALUES (3, 'Карта', 'USD')");
        exec("INSERT INTO operations (id, operation_type, amount, description, operation_date, project_id, "
             "category_id, currency_code, payer_type, account_id) VALUES "
             "(1, 'INCOME', 42000, 'Оплата проекта', '2024-03-15', 7, 1, NULL, 'INDIVIDUAL', NULL), "
             "(2, 'EXPENSE', 12.5, NULL, '2024-03-16', 1, 2, 'USD', NULL, 3)");
    }

    // The ledger of the listing tests: ids 1 to 6 over four days.
    void listingFixture()
    {
        exec("DELETE FROM operations");
        exec("INSERT INTO projects (id, name) VALUES (5, 'Сайт для ПРОДАЖ')");
        exec("INSERT INTO operations (id, operation_type, amount, description, operation_date, project_id, "
             "category_id) VALUES "
             "(1, 'INCOME', 100, 'Консультация', '2024-12-30', 1, 1), "
             "(2, 'EXPENSE', 50, 'Хостинг', '2024-12-31', 1, 2), "
             "(3, 'INCOME', 70, NULL, '2024-12-31', 5, 1), "
             "(4, 'EXPENSE', 20, 'Такси к клиенту', '2025-01-01', 1, 2), "
             "(5, 'INCOME', 30, 'Доп. УСЛУГИ по сайту', '2024-12-31', 1, 1), "
             "(6, 'expense', 10, 'Подписка 100%', '2024-11-01', 1, 2)");
    }

    // Texts that each fold or match in their own way: the database's quick rule (ASCII and
    // Cyrillic) and Unicode's, pattern characters, quotes, emoji, an empty and a missing
    // description, a historic capital the quick rule leaves as it is.
    void searchFixture()
    {
        exec("DELETE FROM operations");
        exec("INSERT INTO projects (id, name) VALUES (5, '🎨 Дизайн СТУДИИ'), (6, 'O''Brien & Co')");
        exec("INSERT INTO operations (id, operation_type, amount, description, operation_date, project_id, "
             "category_id) VALUES "
             "(1, 'INCOME', 100, 'Консультация', '2024-12-30', 1, 1), "
             "(2, 'EXPENSE', 50, 'Хостинг', '2024-12-31', 1, 2), "
             "(3, 'INCOME', 70, NULL, '2024-12-31', 5, 1), "
             "(4, 'EXPENSE', 20, 'Подписка 100%', '2025-01-01', 1, 2), "
             "(5, 'EXPENSE', 5, '☕ Кофе 🚀 с клиентом', '2025-01-02', 6, 2), "
             "(6, 'INCOME', 10, 'ЁЛКИ и Ѐ', '2025-01-03', 1, 1), "
             "(7, 'INCOME', 11, 'Ѣ старая буква', '2025-01-04', 1, 1), "
             "(8, 'EXPENSE', 12, 'ÉCOLE Straße', '2025-01-05', 1, 2), "
             "(9, 'EXPENSE', 13, 'İstanbul ΣΟΦΙΑ', '2025-01-06', 1, 2), "
             "(10, 'INCOME', 14, '', '2025-01-07', 1, 1), "
             "(11, 'EXPENSE', 15, 'snake_case и 50% скидки', '2025-01-08', 1, 2), "
             "(12, 'INCOME', 16, 'Ѣ и КОФЕ', '2025-01-09', 6, 1)");
        // Found by their amounts, currencies and account.
        exec("INSERT INTO accounts (id, name, currency_code) VALUES (100, 'Тинькофф Бизнес', 'RUB')");
        exec("INSERT INTO operations (id, operation_type, amount, description, operation_date, project_id, "
             "category_id, currency_code, account_id) VALUES "
             "(13, 'EXPENSE', 49.99, 'Облако', '2025-01-10', 1, 2, 'USD', 100), "
             "(14, 'INCOME', 150000, 'Проект', '2025-01-11', 1, 1, NULL, 100), "
             "(15, 'INCOME', 1200.5, 'Разработка', '2025-01-12', 1, 1, 'EUR', NULL), "
             "(16, 'EXPENSE', 0.29, 'Комиссия', '2025-01-13', 1, 2, NULL, NULL)");
    }

private Q_SLOTS:
    void init()
    {
        TestHome::reset();
        await(db().getBaseCurrency());
    }

    void listing_data();
    void listing();
    void searchInMemoryAsTheDatabase_data();
    void searchInMemoryAsTheDatabase();
    void searchFoldsEveryCapitalAsTheDatabase();
    void searchFindsAmountsCurrenciesAndAccounts_data();
    void searchFindsAmountsCurrenciesAndAccounts();
    void rowsHoldWhatIsStored();
    void baseCurrencyOfRowsWithoutCode();
    void storedForms();
    void descriptionRuleOfTheDataLayer_data();
    void descriptionRuleOfTheDataLayer();
    void updateAndDelete();
    void importIsAllOrNothingAndUndoes();
    void statementPlannedAgainstTheLedger();
    void damagedRowFailsTheListing();
    void cancelledRequestStops();
    void operationsCsvFile();
    void formulasStayText();
    void operationsWorkbook();
    void failedWorkbookLeavesNothing();
    void exportsHaveTheUsersPermissions();
    void builderTable_data();
    void builderTable();
    void builderReport_data();
    void builderReport();
    void indexesOnCurrentFilesOnly();
    void listingsReadTheirIndexAlone_data();
    void listingsReadTheirIndexAlone();
};

void OperationsTest::listing_data()
{
    QTest::addColumn<OperationFilter>("filter");
    QTest::addColumn<QList<qint64>>("expected");

    QTest::newRow("all, date then id, newest first") << OperationFilter{} << QList<qint64>{4, 5, 3, 2, 1, 6};
    QTest::newRow("one day") << dates({2024, 12, 31}, {2024, 12, 31}) << QList<qint64>{5, 3, 2};
    QTest::newRow("31 December ends the year") << dates({2024, 1, 1}, {2024, 12, 31}) << QList<qint64>{5, 3, 2, 1, 6};
    OperationFilter from;
    from.startDate = QDate(2024, 12, 31);
    QTest::newRow("from a date") << from << QList<qint64>{4, 5, 3, 2};
    OperationFilter incomes;
    incomes.kind = OperationKind::Income;
    QTest::newRow("incomes") << incomes << QList<qint64>{5, 3, 1};
    OperationFilter expenses;
    expenses.kind = OperationKind::Expense;
    QTest::newRow("expenses, a lower-case one among them") << expenses << QList<qint64>{4, 2, 6};
    OperationFilter combined = dates({2024, 12, 1}, {2024, 12, 31});
    combined.kind = OperationKind::Expense;
    combined.query = QStringLiteral("хост");
    QTest::newRow("kind, range and query together") << combined << QList<qint64>{2};
    QTest::newRow("УСЛУГИ: category and description, any case")
        << search(QStringLiteral("УСЛУГИ")) << QList<qint64>{5, 3, 1};
    QTest::newRow("услуги with spaces around") << search(QStringLiteral("  услуги ")) << QList<qint64>{5, 3, 1};
    QTest::newRow("project name, mixed case") << search(QStringLiteral("продаж")) << QList<qint64>{3};
    QTest::newRow("NULL description found through its category")
        << search(QStringLiteral("Услуг")) << QList<qint64>{5, 3, 1};
    QTest::newRow("spaces only: no search") << search(QStringLiteral("   ")) << QList<qint64>{4, 5, 3, 2, 1, 6};
    QTest::newRow("percent keeps its pattern meaning") << search(QStringLiteral("100%")) << QList<qint64>{6};
    QTest::newRow("underscore matches one character") << search(QStringLiteral("хо_тинг")) << QList<qint64>{2};
    QTest::newRow("nothing matches") << search(QStringLiteral("нет такого")) << QList<qint64>{};
    QTest::newRow("quote in the query is only text") << search(QStringLiteral("' OR 1=1 --")) << QList<qint64>{};
    QTest::newRow("an amount with a comma") << search(QStringLiteral("50,00")) << QList<qint64>{2};
    QTest::newRow("an amount's digits with a space") << search(QStringLiteral("1 0")) << QList<qint64>{1, 6};
    QTest::newRow("the base currency's code") << search(QStringLiteral("RUB")) << QList<qint64>{4, 5, 3, 2, 1, 6};
    OperationFilter three;
    three.limit = 3;
    QTest::newRow("limit 3: the newest") << three << QList<qint64>{4, 5, 3};
}

void OperationsTest::listing()
{
    QFETCH(OperationFilter, filter);
    QFETCH(QList<qint64>, expected);
    listingFixture();
    QCOMPARE(ids(await(db().getOperations(filter))), expected);
}

void OperationsTest::searchInMemoryAsTheDatabase_data()
{
    QTest::addColumn<QString>("query");
    const QStringList queries{"",
                              "  ",
                              "к",
                              "КОНС",
                              "ко",
                              "кофе",
                              "КОФЕ",
                              "%",
                              "%%",
                              "_",
                              "__",
                              "100%",
                              "0%",
                              "50% ",
                              "х_ст",
                              "%ка",
                              "e_c",
                              "snake_",
                              "'",
                              "o'b",
                              "o''b",
                              "& co",
                              "☕",
                              "🚀",
                              "_кофе",
                              "☕ _офе",
                              "🎨",
                              "ё",
                              "Ё",
                              "ёлки",
                              "ѐ",
                              "Ѐ",
                              "ѣ",
                              "Ѣ",
                              "ѣ и",
                              "école",
                              "ÉCOLE",
                              "straße",
                              "STRASSE",
                              "ss",
                              "i̇stanbul",
                              "istanbul",
                              "σοφια",
                              "σοφια%",
                              "студии",
                              "услуг",
                              "У",
                              "и",
                              " и ",
                              "нет такого",
                              "' OR 1=1 --",
                              "\\",
                              "%_%",
                              "_%_",
                              "49,99",
                              "49.99",
                              "49",
                              "1 200,5",
                              "1200.50",
                              "150 000",
                              "150\u00A0000",
                              ".",
                              ",",
                              "0",
                              "00",
                              ".29",
                              "usd",
                              "$",
                              "€",
                              "rub",
                              "₽",
                              "тинькофф",
                              "бизнес",
                              "1-2"};
    for (const QString& query : queries)
        QTest::newRow(qPrintable(QStringLiteral("«%1»").arg(query))) << query;
}

void OperationsTest::searchInMemoryAsTheDatabase()
{
    QFETCH(QString, query);
    searchFixture();
    const OperationRows all = await(db().getOperationRows());
    const QList<qint64> expected = ids(await(db().getOperations(search(query))));

    const auto idsAt = [&all](const QList<qsizetype>& positions) {
        QList<qint64> found;
        for (const qsizetype position : positions)
            found << all.id(position);
        return found;
    };
    QCOMPARE(idsAt(OperationSearch(query).narrow(all)), expected);

    // Typed letter by letter: each keystroke that narrows looks only at the rows of the one before.
    std::optional<QList<qsizetype>> shown;
    QString typed;
    for (const char32_t c : query.toUcs4()) {
        const QString next = typed + QString::fromUcs4(&c, 1);
        QVERIFY(OperationSearch::narrows(typed, next));
        shown = OperationSearch(next).narrow(all, shown);
        typed = next;
    }
    QCOMPARE(shown ? idsAt(*shown) : ids(all.records()), expected);
}

void OperationsTest::searchFindsAmountsCurrenciesAndAccounts_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QList<qint64>>("expected");
    QTest::newRow("amount with a comma") << "49,99" << QList<qint64>{13};
    QTest::newRow("amount with a point") << "49.99" << QList<qint64>{13};
    QTest::newRow("grouped as shown") << QStringLiteral("150\u00A0000") << QList<qint64>{14};
    QTest::newRow("kopecks left out") << "1 200,5" << QList<qint64>{15};
    QTest::newRow("kopecks only") << ",29" << QList<qint64>{16};
    QTest::newRow("currency code, any case") << "usd" << QList<qint64>{13};
    QTest::newRow("currency symbol") << "€" << QList<qint64>{15};
    QTest::newRow("account name") << "тинькофф" << QList<qint64>{14, 13};
}

void OperationsTest::searchFindsAmountsCurrenciesAndAccounts()
{
    QFETCH(QString, query);
    QFETCH(QList<qint64>, expected);
    searchFixture();
    QCOMPARE(ids(await(db().getOperations(search(query)))), expected);
}

// One row per Cyrillic capital of the quick folding rule (А–Я, Ѐ–Џ): each small letter finds
// exactly the rows the database's LIKE finds, the last of the range («Я») included.
void OperationsTest::searchFoldsEveryCapitalAsTheDatabase()
{
    exec("DELETE FROM operations");
    QList<char16_t> capitals;
    for (char16_t c = u'\u0400'; c <= u'\u042F'; ++c)
        capitals << c;
    for (const char16_t capital : capitals)
        exec(QStringLiteral("INSERT INTO operations (operation_type, amount, description, operation_date, project_id, "
                            "category_id) VALUES ('INCOME', 1, '%1 row', '2024-03-01', 1, 1)")
                 .arg(QChar(capital)));
    const OperationRows all = await(db().getOperationRows());
    for (const char16_t capital : capitals) {
        const QString small = QChar(capital).toLower();
        const QList<qint64> expected = ids(await(db().getOperations(search(small))));
        QList<qint64> found;
        for (const qsizetype position : OperationSearch(small).narrow(all))
            found << all.id(position);
        QVERIFY2(found == expected, qPrintable(small));
        // Its own row is among them, whatever the names of the project and category add.
        const QList<Operation> records = all.records();
        const auto own = std::find_if(records.begin(), records.end(), [capital](const Operation& op) {
            return op.description.value_or(QString()).startsWith(QChar(capital));
        });
        QVERIFY2(own != records.end() && found.contains(own->id), qPrintable(small));
    }
}

void OperationsTest::rowsHoldWhatIsStored()
{
    // Over two blocks of the compact store: missing, empty, long and malformed descriptions,
    // a leading byte order mark, more currencies than the reader keeps at hand (with and
    // without a usable rate), accounts with and without a name, payers in any case. The rows are
    // written out of date order, three to a day, so the listing is ordered after reading.
    exec("DELETE FROM operations");
    exec("INSERT INTO accounts (id, name, currency_code) VALUES (3, 'Карта', 'RUB')");
    exec("INSERT INTO projects (id, name) VALUES (2, 'Второй')");
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
         "INSERT INTO currencies (code, name, symbol, rate_to_base) "
         "SELECT 'C' || i, 'Валюта ' || i, 'c' || i, CASE i % 5 WHEN 0 THEN 0 ELSE i * 0.37 END FROM n");
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 9000) "
         "INSERT INTO operations (operation_type, amount, description, operation_date, project_id, "
         "category_id, currency_code, payer_type, account_id) "
         "SELECT CASE i % 3 WHEN 0 THEN 'expense' ELSE 'INCOME' END, i * 1.25, "
         "CASE i % 7 WHEN 0 THEN NULL WHEN 1 THEN '' WHEN 2 THEN char(65279) || 'С меткой ' || i "
         "WHEN 3 THEN CAST(x'C328' || CAST(i AS BLOB) AS TEXT) WHEN 4 THEN printf('%.*c', 300 + i % 50, 'ж') "
         "ELSE '☕ Операция ' || i END, date('2001-01-01', '+' || (i * 7919 % 3000) || ' days'), 1 + i % 2, "
         "1 + i % 2, CASE WHEN i % 11 = 0 THEN NULL ELSE 'C' || (1 + i % 45) END, "
         "CASE i % 4 WHEN 0 THEN NULL WHEN 1 THEN 'individual' WHEN 2 THEN 'LEGAL_ENTITY' ELSE 'нечто' END, "
         "CASE i % 3 WHEN 0 THEN NULL WHEN 1 THEN 3 ELSE 99 END FROM n");

    const OperationRows rows = await(db().getOperationRows());
    SQLite::Database file(m_home.databasePath().toStdString());
    SQLite::Statement stored(file, "SELECT o.id, o.description, o.operation_date, o.amount, p.name, cat.name, "
                                   "COALESCE(o.currency_code, 'RUB'), COALESCE(c.symbol, '₽'), c.rate_to_base, "
                                   "o.payer_type, o.account_id, acc.name FROM operations o "
                                   "JOIN projects p ON p.id = o.project_id "
                                   "JOIN categories cat ON cat.id = o.category_id "
                                   "LEFT JOIN currencies c ON c.code = o.currency_code "
                                   "LEFT JOIN accounts acc ON acc.id = o.account_id "
                                   "ORDER BY o.operation_date DESC, o.id DESC");
    const auto text = [&stored](int column) {
        const SQLite::Column value = stored.getColumn(column);
        return value.isNull()
                   ? std::nullopt
                   : std::optional(QString::fromUtf8(static_cast<const char*>(value.getBlob()), value.getBytes()));
    };
    qsizetype i = 0;
    for (; stored.executeStep(); ++i) {
        QVERIFY(i < rows.size());
        const Operation op = rows.at(i);
        QCOMPARE(op.id, stored.getColumn(0).getInt64());
        QCOMPARE(op.description, text(1));
        QCOMPARE(rows.description(i).has_value(), op.description.has_value());
        QCOMPARE(op.operationDate, QDate::fromString(*text(2), Qt::ISODate));
        QCOMPARE(op.amount, stored.getColumn(3).getDouble());
        QCOMPARE(op.projectName, *text(4));
        QCOMPARE(op.categoryName, *text(5));
        QCOMPARE(op.currencyCode, *text(6));
        QCOMPARE(op.currencySymbol, *text(7));
        const double rate = stored.getColumn(8).getDouble();
        QCOMPARE(op.amountInBase, op.amount * (rate > 0 ? rate : 1.0));
        QCOMPARE(op.amountInBase, rows.amountInBase(i));
        QCOMPARE(op.payerType, payerTypeFromStorage(text(9)));
        QCOMPARE(op.accountId,
                 stored.getColumn(10).isNull() ? std::nullopt : std::optional(stored.getColumn(10).getInt64()));
        QCOMPARE(op.accountName, text(11));
        QCOMPARE(op.kind, rows.kind(i));
    }
    QCOMPARE(rows.size(), i);
    QCOMPARE(i, 9000);
}

void OperationsTest::baseCurrencyOfRowsWithoutCode()
{
    exportFixture();
    QList<Operation> all = await(db().getOperations());
    QCOMPARE(all[1].currencyCode, QStringLiteral("RUB"));
    QCOMPARE(all[1].currencySymbol, QStringLiteral("₽"));
    QCOMPARE(all[0].currencySymbol, QStringLiteral("$"));
    QCOMPARE(all[0].accountName, std::optional<QString>(QStringLiteral("Карта")));
    QCOMPARE(all[1].accountName, std::nullopt);
    QCOMPARE(all[0].description, std::nullopt);

    await(db().setBaseCurrency(QStringLiteral("EUR")));
    all = await(db().getOperations());
    QCOMPARE(all[1].currencyCode, QStringLiteral("EUR"));
    QCOMPARE(all[1].currencySymbol, QStringLiteral("€"));
    QCOMPARE(all[0].currencyCode, QStringLiteral("USD"));

    // A base that names no row: the built-in rouble.
    await(db().setBaseCurrency(QStringLiteral("XYZ")));
    all = await(db().getOperations());
    QCOMPARE(all[1].currencyCode, QStringLiteral("RUB"));
    QCOMPARE(all[1].currencySymbol, QStringLiteral("₽"));
}

void OperationsTest::storedForms()
{
    NewOperationData data;
    data.kind = OperationKind::Income;
    data.amount = 12.345;
    data.date = QDate(2024, 3, 7);
    data.projectId = 1;
    data.categoryId = 1;
    data.currencyCode = QStringLiteral("RUB");
    data.payerType = PayerType::LegalEntity;
    data.description = QStringLiteral("  Оплата; \"счёт\", 🚀 вторая строка  ");
    const qint64 income = await(db().addOperation(data));
    QCOMPARE(storedRow(income), QStringLiteral("INCOME|12.345|Оплата; \"счёт\", 🚀 вторая строка|2024-03-07|1|1|NULL|"
                                               "LEGAL_ENTITY|NULL"));

    data.kind = OperationKind::Expense; // keeps its payer type, which must not be stored
    data.currencyCode = QStringLiteral("USD");
    data.accountId = 1;
    data.description = QStringLiteral("   ");
    const qint64 expense = await(db().addOperation(data));
    QCOMPARE(storedRow(expense), QStringLiteral("EXPENSE|12.345|NULL|2024-03-07|1|1|USD|NULL|1"));
}

void OperationsTest::descriptionRuleOfTheDataLayer_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("failure"); // empty: stored as given
    const QString tooLong = QStringLiteral("Описание должно быть не длиннее 200 символов");
    const QString control = QStringLiteral("Описание не должно содержать переводов строки и управляющих символов");
    QTest::newRow("200 characters") << QString(200, QChar(u'ж')) << QString();
    QTest::newRow("201 characters") << QString(201, QChar(u'ж')) << tooLong;
    QTest::newRow("10 000 with NUL") << QString(9999, QLatin1Char('a')) + QChar(0) << tooLong;
    QTest::newRow("NUL") << QStringLiteral("до") + QChar(0) + QStringLiteral("после") << control;
    QTest::newRow("CR LF") << QStringLiteral("строка\r\nвторая") << control;
    QTest::newRow("ESC") << QStringLiteral("\x1b[31mкрасный") << control;
}

// The rule the editor and the import keep holds for any caller of the core: nothing is written.
void OperationsTest::descriptionRuleOfTheDataLayer()
{
    QFETCH(QString, description);
    QFETCH(QString, failure);
    NewOperationData data = income100(QStringLiteral("RUB"));
    data.description = description;
    const int before = await(db().getOperations()).size();
    QCOMPARE(failureOf(db().addOperation(data)), failure);
    QCOMPARE(await(db().getOperations()).size(), before + (failure.isEmpty() ? 1 : 0));
    data.description.clear();
    const qint64 id = await(db().addOperation(data));
    data.description = description;
    QCOMPARE(failureOf(db().updateOperation(id, data)), failure);
}

void OperationsTest::updateAndDelete()
{
    NewOperationData data = income100(QStringLiteral("EUR"));
    const qint64 id = await(db().addOperation(data));
    data.amount = 250;
    data.currencyCode = QStringLiteral("RUB");
    data.date = QDate(2025, 1, 2);
    QCOMPARE(await(db().updateOperation(id, data)), 1);
    QCOMPARE(storedRow(id), QStringLiteral("INCOME|250.0|NULL|2025-01-02|1|1|NULL|NULL|NULL"));
    QCOMPARE(await(db().updateOperation(9999, data)), 0);

    const int before = await(db().getOperations()).size();
    QCOMPARE(await(db().deleteOperation(id)), 1);
    QCOMPARE(await(db().deleteOperation(id)), 0);
    QCOMPARE(await(db().getOperations()).size(), before - 1);

    // Undo puts back the very row: its id and every column as stored.
    exec("UPDATE operations SET created_at = '2020-01-02 03:04:05' WHERE id = 1");
    const QString original = storedRow(1);
    const QVariantMap row = await(db().getStoredOperation(1));
    QCOMPARE(await(db().deleteOperation(1)), 1);
    await(db().restoreOperation(row));
    QCOMPARE(storedRow(1), original);
    QCOMPARE(await(db().getStoredOperation(1)), row);
    QVERIFY(await(db().getStoredOperation(9999)).isEmpty());
}

void OperationsTest::damagedRowFailsTheListing()
{
    exec("INSERT INTO operations (id, operation_type, amount, operation_date, project_id, category_id) "
         "VALUES (40, 'INCOME', 10, '2024-02-30', 1, 1)");
    QCOMPARE(failureOf(db().getOperations()),
             QStringLiteral("Некорректные данные в базе: операция №40, поле operation_date"));
    exec("UPDATE operations SET operation_date = '2024-02-28', amount = 'много' WHERE id = 40");
    QCOMPARE(failureOf(db().getOperations()), QStringLiteral("Некорректные данные в базе: операция №40, поле amount"));
    // Another listing that does not reach the row still works.
    QVERIFY(failureOf(db().getOperations(dates({2025, 1, 1}, {2025, 12, 31}))).isEmpty());
}

void OperationsTest::cancelledRequestStops()
{
    auto cancel = std::make_shared<std::atomic_bool>(true);
    QCOMPARE(failureOf(db().getOperations({}, cancel)), QStringLiteral("Запрос отменён"));

    // A long search is cut short on the worker once its flag is set.
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300000) "
         "INSERT INTO operations (operation_type, amount, description, operation_date, project_id, category_id) "
         "SELECT 'INCOME', i, 'Операция ' || i, '2020-01-01', 1, 1 FROM n");
    cancel = std::make_shared<std::atomic_bool>(false);
    QElapsedTimer timer;
    timer.start();
    const auto running = db().getOperations(search(QStringLiteral("нет такого")), cancel);
    QThread::msleep(30);
    cancel->store(true);
    QVERIFY2(failureOf(running).contains(QStringLiteral("interrupted")), qPrintable(failureOf(running)));
    QVERIFY(!await(db().getOperations(search(QStringLiteral("Операция 299999")))).isEmpty()); // the worker goes on
}

void OperationsTest::exportsHaveTheUsersPermissions()
{
#ifdef Q_OS_UNIX
    // An export is made to be opened and passed on: it is created as any new file of the user
    // is (0666 less the umask), not private as a temporary file.
    exportFixture();
    const mode_t before = umask(022);
    const QString workbook = await(db().exportOperationsWorkbook());
    const QString csv = await(db().exportOperationsCsv());
    umask(before);
    const QFile::Permissions expected =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther;
    QCOMPARE(QFileInfo(workbook).permissions(), expected);
    QCOMPARE(QFileInfo(csv).permissions(), expected);
#else
    QSKIP("Windows files have no mode bits");
#endif
}

void OperationsTest::operationsCsvFile()
{
    exportFixture();
    Clock::setNowForTesting(QDateTime(QDate(2024, 3, 15), QTime(14, 5, 9, 123)));
    const QString path = await(db().exportOperationsCsv());
    QCOMPARE(path, QDir::toNativeSeparators(
                       QDir(m_home.documentsPath()).filePath("exports/operations-2024-03-15T14-05-09-123.csv")));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("id,type,amount,currency,date,project,category,description\n"
                                        "2,EXPENSE,12.5,USD,2024-03-16,\"Основной проект\",\"Рабочие расходы\",\"\"\n"
                                        "1,INCOME,42000.0,RUB,2024-03-15,\"Проект \"\"Альфа\"\"\",\"Услуги\","
                                        "\"Оплата проекта\"\n"));
}

// A payment's purpose is written by whoever paid: a spreadsheet must not run it.
void OperationsTest::formulasStayText()
{
    exec("DELETE FROM operations");
    exec("INSERT INTO projects (id, name) VALUES (7, '+79001234567')");
    exec("UPDATE currencies SET symbol = '=1+1' WHERE code = 'USD'");
    exec("INSERT INTO operations (id, operation_type, amount, description, operation_date, project_id, category_id, "
         "currency_code) VALUES (1, 'INCOME', 10, '=HYPERLINK(\"http://x.example\",\"Счёт\")', '2024-03-15', 7, 1, "
         "'USD'), (2, 'INCOME', 20, '@SUM(A1)', '2024-03-14', 1, 1, NULL), "
         "(3, 'INCOME', 30, '-5+3', '2024-03-13', 1, 1, NULL), (4, 'INCOME', 40, char(9) || 'tab', '2024-03-12', 1, "
         "1, NULL), (5, 'INCOME', 50, 'обычный - текст', '2024-03-11', 1, 1, NULL)");
    QFile file(await(db().exportOperationsCsv()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    QCOMPARE(lines.mid(1, 5),
             (QStringList{"1,INCOME,10.0,USD,2024-03-15,\"'+79001234567\",\"Услуги\",\"'=HYPERLINK(\"\"http://"
                          "x.example\"\",\"\"Счёт\"\")\"",
                          "2,INCOME,20.0,RUB,2024-03-14,\"Основной проект\",\"Услуги\",\"'@SUM(A1)\"",
                          "3,INCOME,30.0,RUB,2024-03-13,\"Основной проект\",\"Услуги\",\"'-5+3\"",
                          "4,INCOME,40.0,RUB,2024-03-12,\"Основной проект\",\"Услуги\",\"'\ttab\"",
                          "5,INCOME,50.0,RUB,2024-03-11,\"Основной проект\",\"Услуги\",\"обычный - текст\""}));
    QMap<QString, bool> columns{{"amount", true}, {"currency", true}, {"description", true}};
    const QString table =
        AppDatabase::generateExportString(QStringLiteral("csv"), await(db().getOperations()), columns);
    QCOMPARE(table.split(QLatin1Char('\n')).value(1),
             QStringLiteral("10.0;'=1+1;\"'=HYPERLINK(\"\"http://x.example\"\","
                            "\"\"Счёт\"\")\""));
}

// What Excel shows: Russian headers, dates as dates, signed amounts as grouped numbers, a frozen
// and filtered header and a total that follows the filter; text stays text.
void OperationsTest::operationsWorkbook()
{
    exportFixture();
    exec("UPDATE currencies SET rate_to_base = 90 WHERE code = 'USD'");
    exec("INSERT INTO operations (id, operation_type, amount, description, operation_date, project_id, category_id) "
         "VALUES (3, 'INCOME', 5, '=HYPERLINK(\"http://x.example\")', '2024-03-01', 1, 1)");
    Clock::setNowForTesting(QDateTime(QDate(2024, 3, 15), QTime(14, 5, 9, 123)));
    const QString path = await(db().exportOperationsWorkbook());
    QCOMPARE(path, QDir::toNativeSeparators(
                       QDir(m_home.documentsPath()).filePath("exports/operations-2024-03-15T14-05-09-123.xlsx")));
    const XlsxReader book(path);
    QVERIFY2(book.error().isEmpty(), qPrintable(book.error()));
    QCOMPARE(book.sheetNames(), QStringList{"Операции"});
    const QMap<QString, XlsxReader::Cell> cells = book.cells(1);
    QStringList headers;
    for (const char* column : {"A1", "B1", "C1", "D1", "E1", "F1", "G1", "H1", "I1"})
        headers << cells.value(QLatin1String(column)).value;
    QCOMPARE(headers, (QStringList{"Дата", "Тип", "Сумма", "Валюта", "Сумма в RUB", "Проект", "Категория", "Плательщик",
                                   "Описание"}));
    const auto shown = [&cells](const char* at) {
        const XlsxReader::Cell cell = cells.value(QLatin1String(at));
        return QStringList{cell.type, cell.value, cell.numberFormat};
    };
    const QString march16 = QString::number(QDate(1899, 12, 30).daysTo(QDate(2024, 3, 16)));
    QCOMPARE(shown("A2"), (QStringList{"n", march16, "dd.mm.yyyy"}));
    QCOMPARE(shown("B2"), (QStringList{"inlineStr", "Расход", ""}));
    QCOMPARE(shown("C2"), (QStringList{"n", "-12.5", "#,##0.00"}));
    QCOMPARE(shown("D2"), (QStringList{"inlineStr", "USD", ""}));
    QCOMPARE(shown("E2"), (QStringList{"n", "-1125", "#,##0.00"}));
    QCOMPARE(shown("G2"), (QStringList{"inlineStr", "Рабочие расходы", ""}));
    QVERIFY(!cells.contains("H2") && !cells.contains("I2")); // no payer, no description: blank
    QCOMPARE(shown("C3"), (QStringList{"n", "42000", "#,##0.00"}));
    QCOMPARE(shown("F3"), (QStringList{"inlineStr", "Проект \"Альфа\"", ""}));
    QCOMPARE(shown("H3"), (QStringList{"inlineStr", "Физлицо", ""}));
    QCOMPARE(shown("I4"), (QStringList{"inlineStr", "=HYPERLINK(\"http://x.example\")", ""}));
    QVERIFY(cells.value("I4").formula.isEmpty());
    QCOMPARE(shown("A5"), (QStringList{"inlineStr", "Итого", ""}));
    QCOMPARE(cells.value("E5").formula, QStringLiteral("SUBTOTAL(109,E2:E4)"));
    QCOMPARE(shown("E5"), (QStringList{"n", "40880", "#,##0.00"}));
    QVERIFY(!cells.contains("C5")); // dollars and roubles are not added up

    const QByteArray sheet = book.part("xl/worksheets/sheet1.xml");
    QVERIFY(sheet.contains("<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" state=\"frozen\"/>"));
    QVERIFY(sheet.contains("<autoFilter ref=\"A1:I4\"/>"));
    // Widths that fit: the type's longest word beside the filter button, the whole description.
    QVERIFY(sheet.contains("<col min=\"2\" max=\"2\" width=\"8.7"));
    QVERIFY(sheet.contains("<col min=\"9\" max=\"9\" width=\"32.7"));
}

// A write that cannot finish leaves neither the file nor its half beside it.
void OperationsTest::failedWorkbookLeavesNothing()
{
    exportFixture();
    const QDir folder(QDir(m_home.documentsPath()).filePath("exports"));
    QVERIFY(folder.mkpath("taken.xlsx")); // a folder where the file should go
    const QList<Operation> operations = await(db().getOperations());
    try {
        OperationsWorkbook::write(folder.filePath("taken.xlsx"), operations, QStringLiteral("RUB"));
        QFAIL("the write over a folder succeeded");
    } catch (const AppError& error) {
        QVERIFY2(error.message().startsWith(QStringLiteral("Не удалось записать файл ")), qPrintable(error.message()));
    }
    QCOMPARE(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"taken.xlsx"});
    try {
        OperationsWorkbook::write(folder.filePath("missing/operations.xlsx"), operations, QStringLiteral("RUB"));
        QFAIL("the write into a missing folder succeeded");
    } catch (const AppError&) {
    }
}

void OperationsTest::builderTable_data()
{
    QTest::addColumn<QStringList>("columns"); // empty: the initial selection
    QTest::addColumn<QString>("expected");
    QTest::newRow("initial columns")
        << QStringList{}
        << "Дата;Тип;Сумма;Валюта;Кошелек;Проект;Категория;Описание\n"
           "2024-03-16;Расход;12.5;$;\"Карта\";\"Основной проект\";\"Рабочие расходы\";\"\"\n"
           "2024-03-15;Доход;42000.0;₽;\"\";\"Проект \"\"Альфа\"\"\";\"Услуги\";"
           "\"Оплата проекта\"\n";
    QTest::newRow("none") << QStringList{"-"} << "\n\n\n";
    QTest::newRow("id and currency") << QStringList{"id", "currency"} << "ID;Валюта\n2;$\n1;₽\n";
    // A symbol with the separator or a quote in it (a restored copy's) stays in its own cell.
    QTest::newRow("a symbol that would split the line")
        << QStringList{"id", "type", "currency"}
        << "ID;Тип;Валюта\n2;Расход;\"a;\"\"b\"\n1;Доход;₽\n";
}

void OperationsTest::builderTable()
{
    QFETCH(QStringList, columns);
    QFETCH(QString, expected);
    exportFixture();
    if (QString(QTest::currentDataTag()).contains(QLatin1String("split")))
        exec("UPDATE currencies SET symbol = 'a;\"b' WHERE code = 'USD'");
    QMap<QString, bool> selection = ExportColumn::initialSelection();
    if (!columns.isEmpty()) {
        for (auto it = selection.begin(); it != selection.end(); ++it)
            it.value() = columns.contains(it.key());
    }
    QCOMPARE(AppDatabase::generateExportString(QStringLiteral("csv"), await(db().getOperations()), selection),
             expected);
}

void OperationsTest::builderReport_data()
{
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("lines"); // the operation lines
    QTest::newRow("every column")
        << QStringList{"id", "date", "type", "amount", "currency", "account", "project", "category", "description"}
        << QStringList{
               "16.03.2024  [РАСХОД]  Рабочие расходы  -12.5 $  (Карта)  Проект: Основной проект",
               "15.03.2024  [ДОХОД]  Услуги  +42000.0 ₽  Проект: Проект \"Альфа\"  "
               "\"Оплата "
               "проекта\""};
    QTest::newRow("none") << QStringList{} << QStringList{"", ""};
    QTest::newRow("id and currency") << QStringList{"id", "currency"} << QStringList{"", ""};
}

void OperationsTest::builderReport()
{
    QFETCH(QStringList, columns);
    QFETCH(QStringList, lines);
    exportFixture();
    Clock::setNowForTesting(QDateTime(QDate(2024, 4, 1), QTime(10, 30, 45)));
    QMap<QString, bool> selection;
    for (const ExportColumn& column : ExportColumn::all())
        selection.insert(column.key, columns.contains(column.key));
    const QString equals(50, QLatin1Char('='));
    const QString dashes(50, QLatin1Char('-'));
    const QStringList expected =
        QStringList{equals,
                    QString(15, QLatin1Char(' ')) + "ФИНАНСОВЫЙ ОТЧЕТ" + QString(19, QLatin1Char(' ')),
                    QString(13, QLatin1Char(' ')) + "Brevink" + QString(30, QLatin1Char(' ')),
                    equals,
                    "Экспортировано: 2 операций",
                    "Дата экспорта: 01.04.2024 10:30",
                    dashes} +
        lines +
        // 12.5 $ at 90 ₽: the totals are in the base currency (they used to add 12.5 as roubles).
        QStringList{
            dashes, "ИТОГИ:", "Всего доходов  : +42000.0", "Всего расходов : -1125.0", "Чистый баланс  : 40875.0",
            equals, ""};
    QCOMPARE(AppDatabase::generateExportString(QStringLiteral("txt"), await(db().getOperations()), selection)
                 .split(QLatin1Char('\n')),
             expected);
}

void OperationsTest::indexesOnCurrentFilesOnly()
{
    const auto indexes = [this] {
        SQLite::Database file(m_home.databasePath().toStdString());
        return file
            .execAndGet("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name IN "
                        "('idx_operations_listing', 'idx_operations_sums', 'idx_operations_amount', "
                        "'idx_operations_days', 'idx_operations_date')")
            .getInt();
    };
    const auto version = [this] {
        SQLite::Database file(m_home.databasePath().toStdString());
        return file.execAndGet("PRAGMA user_version").getInt();
    };
    QCOMPARE(indexes(), 4); // a new file
    await(db().closeDatabase());
    exec("DROP INDEX idx_operations_listing");
    exec("DROP INDEX idx_operations_sums");
    exec("DROP INDEX idx_operations_amount");
    exec("DROP INDEX idx_operations_days");
    exec("PRAGMA user_version = 9"); // a newer program's file: its layout is left alone
    await(db().getBaseCurrency());
    await(db().closeDatabase());
    QCOMPARE(indexes(), 0);
    exec("CREATE INDEX idx_operations_date ON operations (operation_date)"); // an earlier version's
    exec("PRAGMA user_version = 8");
    await(db().getBaseCurrency());
    await(db().closeDatabase());
    // An existing current file gets them when opened, loses the one they replace, and keeps its version.
    QCOMPARE(indexes(), 4);
    QCOMPARE(version(), 8);
}

void OperationsTest::listingsReadTheirIndexAlone_data()
{
    QTest::addColumn<OperationFilter>("filter");
    QTest::newRow("all") << OperationFilter{};
    QTest::newRow("all, searched") << search(QStringLiteral("услуги"));
    QTest::newRow("a month") << dates({2024, 3, 1}, {2024, 3, 31});
    OperationFilter searched = dates({2024, 1, 1}, {2024, 12, 31});
    searched.kind = OperationKind::Income;
    searched.query = QStringLiteral("услуги");
    QTest::newRow("a year's incomes, searched") << searched;
    OperationFilter from;
    from.startDate = QDate(2024, 12, 31);
    QTest::newRow("from a date") << from;
    OperationFilter newest;
    newest.limit = 3;
    QTest::newRow("the newest three") << newest;
}

// A ledger written out of date order (an imported archive) lists as fast as one written day by
// day only while the listing reads the rows from its index, in the order shown: never a page of
// the table per row, never a sort.
void OperationsTest::listingsReadTheirIndexAlone()
{
    QFETCH(OperationFilter, filter);
    await(db().getBaseCurrency());
    await(db().closeDatabase());
    SQLite::Database file(m_home.databasePath().toStdString());
    const Currency base = CurrencyTable::baseCurrency(file);
    const OperationTable::Listing listing = OperationTable::listing(filter, base);
    SQLite::Statement plan(file, "EXPLAIN QUERY PLAN " + listing.sql.toStdString());
    SqlRows::bindList(plan, listing.parameters);
    QStringList steps;
    while (plan.executeStep())
        steps << QString::fromStdString(plan.getColumn(3).getString());
    const QString operations = steps.filter(QRegularExpression(QStringLiteral("\\bo\\b"))).join(QLatin1Char('|'));
    QVERIFY2(operations.contains(QLatin1String("USING COVERING INDEX idx_operations_listing")),
             qPrintable(steps.join('|')));
    QVERIFY2(!steps.join(QLatin1Char('|')).contains(QLatin1String("TEMP B-TREE")), qPrintable(steps.join('|')));
}

void OperationsTest::importIsAllOrNothingAndUndoes()
{
    const auto row = [](double amount, qint64 category, const QString& description) {
        NewOperationData data;
        data.kind = OperationKind::Income;
        data.amount = amount;
        data.date = QDate(2025, 3, 5);
        data.projectId = 1;
        data.categoryId = category;
        data.currencyCode = QStringLiteral("RUB");
        data.description = description;
        return data;
    };
    const qint64 before = await(db().getOperations()).size();
    // The third row names a category that does not exist: nothing of the import is kept.
    QCOMPARE(failureOf(db().importOperations({row(100, 1, "А"), row(200, 1, "Б"), row(300, 999, "В")})),
             QStringLiteral("Строка 3 импорта: категория №999 не найдена. Ничего не импортировано."));
    QCOMPARE(await(db().getOperations()).size(), before);

    const QList<qint64> ids = await(db().importOperations({row(100, 1, "А"), row(200, 1, "Б")}));
    QCOMPARE(ids.size(), 2);
    QCOMPARE(await(db().getOperations()).size(), before + 2);
    QCOMPARE(m_home.rowText("SELECT amount, description FROM operations WHERE id = ?", ids[1]),
             QStringLiteral("200.0|Б"));
    // Undo removes exactly the imported rows.
    QCOMPARE(await(db().deleteOperations(ids)), 2);
    QCOMPARE(await(db().getOperations()).size(), before);
    QVERIFY(await(db().importOperations({})).isEmpty());

    // A statement's rows go to its account, and the choice is kept with them or not at all.
    const QString key = QStringLiteral("40802810900000000001");
    const qint64 account = await(db().addAccount({QStringLiteral("Точка"), QStringLiteral("RUB"), 0, true}));
    QVERIFY(!failureOf(db().importStatement({row(100, 1, "А"), row(300, 999, "В")}, key, account)).isEmpty());
    QCOMPARE(await(db().getOperations()).size(), before);
    QVERIFY(!await(db().getSetting(SettingKeys::importAccounts)));
    const QList<qint64> placed = await(db().importStatement({row(100, 1, "А")}, key, account));
    QCOMPARE(m_home.rowText("SELECT account_id FROM operations WHERE id = ?", placed[0]), QString::number(account));
    QCOMPARE(
        ImportAccounts::suggested(key, *await(db().getSetting(SettingKeys::importAccounts)), await(db().getAccounts())),
        std::optional(account));
}

// One call plans a statement with the ledger's own projects, categories, import rules and rows:
// a payment already stored is known again, a rule sets the other one.
void OperationsTest::statementPlannedAgainstTheLedger()
{
    const QString own = QStringLiteral("40802810900000000001");
    const auto payment = [&](const QString& number, double amount, const QString& purpose) {
        BankDocument d;
        d.editOrder().number = number;
        d.date = QDate(2025, 3, 5);
        d.amount = amount;
        d.payerName = QStringLiteral("ООО Ромашка");
        d.editOrder().payerAccount = QStringLiteral("40702810000000000777");
        d.editOrder().payeeAccount = own;
        d.purpose = purpose;
        return d;
    };
    BankStatement statement;
    statement.ownAccounts = {own};
    statement.documents = {payment("7", 100, QStringLiteral("Оплата счёта 7")),
                           payment("8", 250, QStringLiteral("Аренда оборудования"))};
    NewOperationData stored;
    stored.kind = OperationKind::Income;
    stored.amount = 100;
    stored.date = QDate(2025, 3, 5);
    stored.projectId = 1;
    stored.categoryId = 1;
    stored.currencyCode = QStringLiteral("RUB");
    stored.description = ImportPlanner::storedDescription(QStringLiteral("Оплата счёта 7"), QStringLiteral("7"));
    await(db().addOperation(stored));
    const qint64 category = await(db().addCategory({QStringLiteral("Аренда"), OperationKind::Income}));
    await(db().setSetting(SettingKeys::importRules,
                          ImportRule::toJson({{QStringLiteral("аренда"), 1, category, QString()}})));

    const ImportPlan plan = await(db().planImport(statement));

    QCOMPARE(plan.candidates.size(), 2);
    QVERIFY(plan.candidates[0].duplicate);
    QVERIFY(!plan.candidates[0].selected);
    QVERIFY(!plan.candidates[1].duplicate);
    QVERIFY(plan.candidates[1].selected);
    QVERIFY(!plan.candidates[1].needsAttention);
    QCOMPARE(plan.candidates[1].categoryId, category);
    QCOMPARE(ImportPlanner::operation(plan.candidates[1], plan.statement.documents[1]).documentNumber,
             QStringLiteral("8")); // the payment order's, for the book
    QCOMPARE(plan.rules.size(), 1);
    QVERIFY(std::ranges::any_of(plan.reference.incomeCategories, [&](const Category& c) { return c.id == category; }));
}

BREVINK_TEST_MAIN(OperationsTest, QCoreApplication)
#include "tst_operations.moc"
