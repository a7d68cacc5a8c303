#include "Await.h"
#include "TestMain.h"
#include "data/AppDatabase.h"
#include "data/Clock.h"
#include "data/DatabaseConnection.h"
#include "data/SqlRows.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTimer>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace {

QStringList rowsOf(SQLite::Database& db, const std::string& sql)
{
    QStringList rows;
    SQLite::Statement query(db, sql);
    while (query.executeStep()) {
        QStringList cells;
        for (int i = 0; i < query.getColumnCount(); ++i)
            cells << (query.getColumn(i).isNull() ? QStringLiteral("NULL")
                                                  : QString::fromUtf8(query.getColumn(i).getText()));
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

int userVersion(SQLite::Database& db)
{
    return db.execAndGet("PRAGMA user_version").getInt();
}

} // namespace

class DatabaseTest : public QObject
{
    Q_OBJECT

public:
    explicit DatabaseTest(TestHome& home) : m_home(home) {}

private:
    TestHome& m_home;

    // Opens brevink.db through AppDatabase (any request will do), then closes it so the test
    // can look at the file with a connection of its own.
    void openAndClose()
    {
        await(AppDatabase::instance().getSetting(QStringLiteral("base_currency")));
        await(AppDatabase::instance().closeDatabase());
    }

    SQLite::Database file(int flags = SQLite::OPEN_READONLY)
    {
        QDir().mkpath(m_home.documentsPath());
        return SQLite::Database(m_home.databasePath().toStdString(), flags);
    }

    SQLite::Database newFile() { return file(SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE); }

private Q_SLOTS:
    void init() { TestHome::reset(); }

    void newFileHasTheSchema_data();
    void newFileHasTheSchema();
    void newFileHasTheSeedRows();
    void seedDatesFollowTheClock_data();
    void seedDatesFollowTheClock();
    void examplesOfferedWhileAsSeeded_data();
    void examplesOfferedWhileAsSeeded();
    void removingExamplesTakesExactlyThem();
    void upgradeFromVersion3AddsColumnsAndMissingSettings();
    void upgradeFromVersion2WithoutProjectsSeedsEverything();
    void newerVersionIsSetBackUntouched();
    void failingUpgradeRollsEverythingBack();
    void unusableFileFailsEveryWaitingCaller_data();
    void unusableFileFailsEveryWaitingCaller();
    void concurrentRequestsOpenOnce();
    void requestWaitsForAnotherProgramsLock();
    void missingDocumentsFolderIsCreated();
    void lowerFoldsCyrillic();
    void countAndFirstIntValue();
    void exitWithQueriesQueued();
};

void DatabaseTest::newFileHasTheSchema_data()
{
    // Each column as name|type|notnull|default|pk, in table order.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("foreignKeys");

    QTest::newRow("projects") << "projects"
                              << QStringList{"id|INTEGER|0|NULL|1", "name|TEXT|1|NULL|0", "description|TEXT|0|NULL|0",
                                             "is_active|INTEGER|1|1|0", "created_at|TEXT|1|CURRENT_TIMESTAMP|0"}
                              << QStringList{};
    QTest::newRow("categories") << "categories"
                                << QStringList{"id|INTEGER|0|NULL|1", "name|TEXT|1|NULL|0",
                                               "operation_type|TEXT|1|NULL|0", "icon|TEXT|0|NULL|0",
                                               "created_at|TEXT|1|CURRENT_TIMESTAMP|0"}
                                << QStringList{};
    QTest::newRow("currencies") << "currencies"
                                << QStringList{"id|INTEGER|0|NULL|1",
                                               "code|TEXT|1|NULL|0",
                                               "name|TEXT|1|NULL|0",
                                               "symbol|TEXT|1|NULL|0",
                                               "rate_to_base|REAL|1|1.0|0",
                                               "is_active|INTEGER|1|1|0",
                                               "updated_at|TEXT|1|CURRENT_TIMESTAMP|0"}
                                << QStringList{};
    QTest::newRow("accounts") << "accounts"
                              << QStringList{"id|INTEGER|0|NULL|1", "name|TEXT|1|NULL|0", "currency_code|TEXT|1|NULL|0",
                                             "initial_balance|REAL|1|0.0|0", "is_active|INTEGER|1|1|0"}
                              << QStringList{"currencies|currency_code|code|NO ACTION"};
    QTest::newRow("operations") << "operations"
                                << QStringList{"id|INTEGER|0|NULL|1",          "operation_type|TEXT|1|NULL|0",
                                               "amount|REAL|1|NULL|0",         "description|TEXT|0|NULL|0",
                                               "operation_date|TEXT|1|NULL|0", "created_at|TEXT|1|CURRENT_TIMESTAMP|0",
                                               "project_id|INTEGER|1|NULL|0",  "category_id|INTEGER|1|NULL|0",
                                               "payer_type|TEXT|0|NULL|0",     "currency_code|TEXT|0|NULL|0",
                                               "account_id|INTEGER|0|NULL|0"}
                                << QStringList{"accounts|account_id|id|SET NULL", "categories|category_id|id|NO ACTION",
                                               "projects|project_id|id|NO ACTION"};
    QTest::newRow("recurring_operations")
        << "recurring_operations"
        << QStringList{"id|INTEGER|0|NULL|1",         "operation_type|TEXT|1|NULL|0",  "amount|REAL|1|NULL|0",
                       "description|TEXT|0|NULL|0",   "day_of_month|INTEGER|1|NULL|0", "is_active|INTEGER|1|1|0",
                       "project_id|INTEGER|1|NULL|0", "category_id|INTEGER|1|NULL|0",  "currency_code|TEXT|0|NULL|0"}
        << QStringList{"categories|category_id|id|NO ACTION", "projects|project_id|id|NO ACTION"};
    QTest::newRow("app_settings") << "app_settings"
                                  << QStringList{"id|INTEGER|0|NULL|1", "key|TEXT|1|NULL|0", "value|TEXT|0|NULL|0"}
                                  << QStringList{};
}

void DatabaseTest::newFileHasTheSchema()
{
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, foreignKeys);
    openAndClose();
    SQLite::Database db = file();
    const std::string name = table.toStdString();
    QCOMPARE(rowsOf(db, "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info('" + name + "')"),
             columns);
    QStringList keys =
        rowsOf(db, "SELECT \"table\", \"from\", \"to\", on_delete FROM pragma_foreign_key_list('" + name + "')");
    keys.sort();
    QCOMPARE(keys, foreignKeys);
    const bool unique = table == QLatin1String("projects") || table == QLatin1String("currencies") ||
                        table == QLatin1String("app_settings");
    QCOMPARE(rowsOf(db, "SELECT COUNT(*) FROM pragma_index_list('" + name + "') WHERE \"unique\" = 1"),
             QStringList{unique ? "1" : "0"});
    QCOMPARE(
        rowsOf(db, "SELECT COUNT(*) FROM sqlite_master WHERE name = '" + name + "' AND sql LIKE '%AUTOINCREMENT%'"),
        QStringList{"1"});
}

void DatabaseTest::newFileHasTheSeedRows()
{
    Clock::setNowForTesting(QDateTime(QDate(2024, 3, 10), QTime(12, 0)));
    openAndClose();
    SQLite::Database db = file();
    QCOMPARE(userVersion(db), 8); // version 8: the operations' clients
    QCOMPARE(rowsOf(db, "SELECT id, name, description, is_active FROM projects"),
             QStringList{"1|Основной проект|Проект по умолчанию|1"});
    QCOMPARE(rowsOf(db, "SELECT id, name, operation_type, icon FROM categories"),
             (QStringList{"1|Услуги|INCOME|work", "2|Рабочие расходы|EXPENSE|receipt"}));
    QCOMPARE(
        rowsOf(db, "SELECT code, name, symbol, rate_to_base, is_active FROM currencies ORDER BY id"),
        (QStringList{"RUB|Российский рубль|₽|1.0|1", "USD|Доллар США|$|90.0|1", "EUR|Евро|€|98.0|1"}));
    QCOMPARE(rowsOf(db, "SELECT operation_type, amount, description, operation_date, project_id, category_id, "
                        "payer_type, currency_code, account_id FROM operations ORDER BY id"),
             (QStringList{"INCOME|42000.0|Оплата проекта|2024-03-10|1|1|NULL|NULL|NULL",
                          "EXPENSE|3490.0|Подписки|2024-03-09|1|2|NULL|NULL|NULL"}));
    QCOMPARE(rowsOf(db, "SELECT operation_type, amount, description, day_of_month, is_active, project_id, "
                        "category_id, currency_code FROM recurring_operations"),
             QStringList{"EXPENSE|1200.0|Сервисы|13|1|1|2|NULL"});
    // The examples as seeded are kept beside them, to tell later whether the user changed one.
    QCOMPARE(rowsOf(db, "SELECT count(*) FROM app_settings WHERE key = 'example_rows' AND "
                        "value LIKE '%\"operation 1\"%\"operation 2\"%\"template 1\"%'"),
             QStringList{"1"});
    QCOMPARE(rowsOf(db, "SELECT key, value FROM app_settings WHERE key != 'example_rows' ORDER BY id"),
             (QStringList{"base_currency|RUB", "tax_regime|none", "npd_bonus_remaining|10000",
                          "ip_insurance_fixed|53658", "npd_limit|2400000", "usn_limit|265800000",
                          "auto_backup|1"})); // a new ledger is backed up from its first day
}

void DatabaseTest::seedDatesFollowTheClock_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("dueDay");
    QTest::addColumn<QString>("expenseDate");

    QTest::newRow("first of March") << QDateTime(QDate(2024, 3, 1), QTime(0, 30)) << 4 << "2024-02-29";
    QTest::newRow("first of January") << QDateTime(QDate(2025, 1, 1), QTime(9, 0)) << 4 << "2024-12-31";
    QTest::newRow("day 25") << QDateTime(QDate(2024, 5, 25), QTime(9, 0)) << 28 << "2024-05-24";
    QTest::newRow("day 26") << QDateTime(QDate(2024, 5, 26), QTime(9, 0)) << 28 << "2024-05-25";
    QTest::newRow("day 31") << QDateTime(QDate(2024, 5, 31), QTime(23, 59)) << 28 << "2024-05-30";
}

void DatabaseTest::seedDatesFollowTheClock()
{
    QFETCH(QDateTime, now);
    QFETCH(int, dueDay);
    QFETCH(QString, expenseDate);
    Clock::setNowForTesting(now);
    openAndClose();
    SQLite::Database db = file();
    QCOMPARE(rowsOf(db, "SELECT day_of_month FROM recurring_operations"), QStringList{QString::number(dueDay)});
    QCOMPARE(rowsOf(db, "SELECT operation_date FROM operations WHERE description = 'Подписки'"),
             QStringList{expenseDate});
    QCOMPARE(rowsOf(db, "SELECT operation_date FROM operations WHERE description = 'Оплата проекта'"),
             QStringList{now.date().toString(Qt::ISODate)});
}

void DatabaseTest::examplesOfferedWhileAsSeeded_data()
{
    QTest::addColumn<QString>("change"); // SQL run on the fresh file
    QTest::addColumn<bool>("offered");

    QTest::newRow("as seeded") << QString() << true;
    QTest::newRow("another operation added")
        << "INSERT INTO operations (operation_type, amount, operation_date, project_id, category_id) "
           "VALUES ('INCOME', 5, '2024-03-10', 1, 1)"
        << true;
    QTest::newRow("the income's amount changed, the expense as seeded")
        << "UPDATE operations SET amount = 50000 WHERE id = 1" << true;
    QTest::newRow("the income deleted, the expense as seeded") << "DELETE FROM operations WHERE id = 1" << true;
    QTest::newRow("both amounts changed") << "UPDATE operations SET amount = amount + 1" << false;
    QTest::newRow("both descriptions changed") << "UPDATE operations SET description = 'Моя'" << false;
    QTest::newRow("both in dollars") << "UPDATE operations SET currency_code = 'USD'" << false;
    QTest::newRow("both on an account") << "INSERT INTO accounts (id, name, currency_code) VALUES (1, 'Карта', 'RUB'); "
                                           "UPDATE operations SET account_id = 1"
                                        << false;
    QTest::newRow("income changed, expense moved to another day")
        << "UPDATE operations SET amount = 1 WHERE id = 1; "
           "UPDATE operations SET operation_date = '2024-01-01' WHERE id = 2"
        << false;
    QTest::newRow("both deleted") << "DELETE FROM operations" << false;
    // Every stored column counts: a changed project, category or date makes an example the user's.
    QTest::newRow("both moved to another project")
        << "INSERT INTO projects (id, name) VALUES (2, 'Мой'); UPDATE operations SET project_id = 2" << false;
    QTest::newRow("both in another category")
        << "INSERT INTO categories (id, name, operation_type) VALUES (3, 'Моя', 'INCOME'); "
           "UPDATE operations SET category_id = 3"
        << false;
    QTest::newRow("both dated a week earlier")
        << "UPDATE operations SET operation_date = date(operation_date, '-7 days')" << false;
    QTest::newRow("a payer type given to the income, the expense deleted")
        << "UPDATE operations SET payer_type = 'INDIVIDUAL' WHERE id = 1; DELETE FROM operations WHERE id = 2" << false;
    // A file seeded before each row was kept as seeded: the values that can be told still count.
    QTest::newRow("an older file, as seeded") << "DELETE FROM app_settings WHERE key = 'example_rows'" << true;
    QTest::newRow("an older file, both in another project")
        << "DELETE FROM app_settings WHERE key = 'example_rows'; INSERT INTO projects (id, name) VALUES (2, 'Мой'); "
           "UPDATE operations SET project_id = 2"
        << false;
    QTest::newRow("kept by the user") << "INSERT INTO app_settings (key, value) VALUES ('examples_kept', '1')" << false;
}

void DatabaseTest::examplesOfferedWhileAsSeeded()
{
    QFETCH(QString, change);
    QFETCH(bool, offered);
    Clock::setNowForTesting(QDateTime(QDate(2024, 3, 10), QTime(12, 0)));
    openAndClose();
    if (!change.isEmpty())
        m_home.execSql(change);
    QCOMPARE(await(AppDatabase::instance().hasExamples()), offered);
}

void DatabaseTest::removingExamplesTakesExactlyThem()
{
    Clock::setNowForTesting(QDateTime(QDate(2024, 3, 10), QTime(12, 0)));
    openAndClose();
    // The user's own rows around the examples stay; so does an example the user has changed.
    m_home.execSql("UPDATE recurring_operations SET day_of_month = 20 WHERE id = 1; "
                   "INSERT INTO recurring_operations (operation_type, amount, description, day_of_month, "
                   "project_id, category_id) VALUES ('EXPENSE', 1200, 'Сервисы', 13, 1, 2); "
                   "INSERT INTO operations (operation_type, amount, description, operation_date, project_id, "
                   "category_id) VALUES ('INCOME', 42000, 'Оплата проекта', '2024-03-10', 1, 1)");
    const auto all = [this] {
        openAndClose();
        SQLite::Database db = file();
        return rowsOf(db, "SELECT * FROM operations ORDER BY id") +
               rowsOf(db, "SELECT * FROM recurring_operations ORDER BY id");
    };
    const QStringList before = all();
    AppDatabase& app = AppDatabase::instance();
    const ExampleSeed::Removed removed = await(app.removeExamples());
    QCOMPARE(removed.operations.size(), 2);
    QCOMPARE(removed.templates.size(), 0); // its day of the month changed by the user
    QStringList after = all();
    QCOMPARE(after.size(), 3);
    QVERIFY(after[0].startsWith(QStringLiteral("3|INCOME|42000.0|Оплата проекта|2024-03-10|")));
    QVERIFY(!await(app.hasExamples()));

    await(app.restoreExamples(removed));
    QCOMPARE(all(), before); // the same rows with the same identifiers
    QVERIFY(await(app.hasExamples()));
    await(app.keepExamples());
    QVERIFY(!await(app.hasExamples()));
    QCOMPARE(all(), before);
}

void DatabaseTest::upgradeFromVersion3AddsColumnsAndMissingSettings()
{
    {
        SQLite::Database db = newFile();
        db.exec("CREATE TABLE projects (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL UNIQUE, "
                "description TEXT, created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP)");
        db.exec("CREATE TABLE operations (id INTEGER PRIMARY KEY AUTOINCREMENT, operation_type TEXT NOT NULL, "
                "amount REAL NOT NULL, description TEXT, operation_date TEXT NOT NULL, "
                "created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP, project_id INTEGER NOT NULL, "
                "category_id INTEGER NOT NULL, payer_type TEXT, currency_code TEXT)");
        db.exec("CREATE TABLE app_settings (id INTEGER PRIMARY KEY AUTOINCREMENT, key TEXT NOT NULL UNIQUE, "
                "value TEXT)");
        db.exec("INSERT INTO projects (name) VALUES ('Старый проект')");
        db.exec("INSERT INTO operations (operation_type, amount, operation_date, project_id, category_id) "
                "VALUES ('INCOME', 500, '2023-05-01', 1, 1)");
        db.exec("INSERT INTO app_settings (key, value) VALUES ('tax_regime', 'npd'), ('npd_limit', '100')");
        db.exec("PRAGMA user_version = 3");
    }
    openAndClose();
    SQLite::Database db = file();
    QCOMPARE(userVersion(db), 8);
    QCOMPARE(rowsOf(db, "SELECT amount, account_id FROM operations"), QStringList{"500.0|NULL"});
    QCOMPARE(rowsOf(db, "SELECT name, is_active FROM projects"), QStringList{"Старый проект|1"});
    QCOMPARE(rowsOf(db, "SELECT key, value FROM app_settings ORDER BY key"),
             (QStringList{"base_currency|RUB", "ip_insurance_fixed|53658", "npd_bonus_remaining|10000", "npd_limit|100",
                          "tax_regime|npd", "usn_limit|265800000"}));
    QCOMPARE(rowsOf(db, "SELECT code, name, symbol, rate_to_base, is_active FROM currencies"),
             QStringList{"RUB|Российский рубль|₽|1.0|1"});
    QCOMPARE(rowsOf(db, "SELECT COUNT(*) FROM categories"), QStringList{"0"}); // no seed: projects existed
    // The seven tables, and beside them the rates of the day, the document numbers, the clients,
    // the invoices with their lines and the operations' clients.
    QCOMPARE(rowsOf(db, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"),
             QStringList{"13"});
}

void DatabaseTest::upgradeFromVersion2WithoutProjectsSeedsEverything()
{
    {
        SQLite::Database db = newFile();
        db.exec("CREATE TABLE projects (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL UNIQUE, "
                "description TEXT, created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP)");
        db.exec("PRAGMA user_version = 2");
    }
    openAndClose();
    SQLite::Database db = file();
    QCOMPARE(userVersion(db), 8);
    QCOMPARE(rowsOf(db, "SELECT (SELECT COUNT(*) FROM projects) || (SELECT COUNT(*) FROM categories) || "
                        "(SELECT COUNT(*) FROM currencies) || (SELECT COUNT(*) FROM operations) || "
                        "(SELECT COUNT(*) FROM recurring_operations) || (SELECT COUNT(*) FROM app_settings)"),
             QStringList{"123218"}); // the seed's settings, automatic copies on, the examples as seeded
}

void DatabaseTest::newerVersionIsSetBackUntouched()
{
    {
        SQLite::Database db = newFile();
        db.exec("CREATE TABLE future_things (x TEXT)");
        db.exec("PRAGMA user_version = 8");
    }
    // Nothing is created, so the settings table is missing.
    QCOMPARE(failureOf(AppDatabase::instance().getSetting(QStringLiteral("tax_regime"))),
             QStringLiteral("no such table: app_settings"));
    await(AppDatabase::instance().closeDatabase());
    SQLite::Database db = file();
    QCOMPARE(userVersion(db), 8);
    QCOMPARE(rowsOf(db, "SELECT name FROM sqlite_master"), QStringList{"future_things"});
}

void DatabaseTest::failingUpgradeRollsEverythingBack()
{
    {
        SQLite::Database db = newFile();
        db.exec("CREATE TABLE projects (id INTEGER PRIMARY KEY, name TEXT)");
        db.exec("CREATE VIEW operations AS SELECT 1 AS id"); // a column cannot be added to a view
        db.exec("PRAGMA user_version = 3");
    }
    const QString failure = failureOf(AppDatabase::instance().getSetting(QStringLiteral("tax_regime")));
    QVERIFY2(failure.contains(QLatin1String("view")), qPrintable(failure));

    await(AppDatabase::instance().closeDatabase());
    SQLite::Database db = file();
    QCOMPARE(userVersion(db), 3);
    QCOMPARE(rowsOf(db, "SELECT name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY name"),
             (QStringList{"operations", "projects"}));
}

void DatabaseTest::unusableFileFailsEveryWaitingCaller_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");

    QByteArray truncated = QByteArray("SQLite format 3") + '\0';
    truncated += QByteArray::fromHex("10000101004020200000000500000002");
    truncated += QByteArray(68, '\0');
    QTest::newRow("not a database") << QByteArray(4096, 'x') << "file is not a database";
    QTest::newRow("truncated") << truncated << "database disk image is malformed";
}

void DatabaseTest::unusableFileFailsEveryWaitingCaller()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QDir().mkpath(m_home.documentsPath());
    QFile bad(m_home.databasePath());
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write(content);
    bad.close();

    AppDatabase& db = AppDatabase::instance();
    QSignalSpy opened(&db, &AppDatabase::opened);
    const auto first = db.getSetting(QStringLiteral("a"));
    const auto second = db.setSetting(QStringLiteral("b"), QStringLiteral("1"));
    const auto third = db._doubleSetting(QStringLiteral("c"), 1.0);
    QVERIFY2(failureOf(first).contains(message), qPrintable(failureOf(first)));
    QCOMPARE(failureOf(second), failureOf(first));
    QCOMPARE(failureOf(third), failureOf(first));
    QCOMPARE(opened.count(), 0);

    QVERIFY(bad.open(QIODevice::ReadOnly));
    QCOMPARE(bad.readAll(), content); // never overwritten
    bad.close();

    // The next request opens afresh instead of repeating the old failure.
    QVERIFY(QFile::remove(m_home.databasePath()));
    QCOMPARE(await(db.getSetting(QStringLiteral("base_currency"))), std::optional<QString>(QStringLiteral("RUB")));
    QTRY_COMPARE(opened.count(), 1);
}

void DatabaseTest::concurrentRequestsOpenOnce()
{
    AppDatabase& db = AppDatabase::instance();
    QSignalSpy opened(&db, &AppDatabase::opened);
    const auto a = db.getSetting(QStringLiteral("tax_regime"));
    const auto b = db.getSetting(QStringLiteral("npd_limit"));
    const auto c = db._doubleSetting(QStringLiteral("usn_limit"), 0);
    QCOMPARE(await(a), std::optional<QString>(QStringLiteral("none")));
    QCOMPARE(await(b), std::optional<QString>(QStringLiteral("2400000")));
    QCOMPARE(await(c), 265800000.0);
    QTest::qWait(50);
    QCOMPARE(opened.count(), 1);
}

void DatabaseTest::requestWaitsForAnotherProgramsLock()
{
    openAndClose();
    // Another program (antivirus, a sync tool) holds the file exclusively for a second.
    auto other = std::make_unique<SQLite::Database>(file(SQLite::OPEN_READWRITE));
    other->exec("BEGIN EXCLUSIVE");
    const auto write = AppDatabase::instance().setSetting(QStringLiteral("locked"), QStringLiteral("1"));
    QTimer::singleShot(1000, this, [&other] {
        other->exec("COMMIT");
        other.reset();
    });
    await(write); // rethrows "database is locked" if the request gave up
    QVERIFY(!other);
    QCOMPARE(await(AppDatabase::instance().getSetting(QStringLiteral("locked"))),
             std::optional<QString>(QStringLiteral("1")));
}

void DatabaseTest::missingDocumentsFolderIsCreated()
{
    QVERIFY(!QDir(m_home.documentsPath()).exists());
    openAndClose();
    QVERIFY(QFile::exists(m_home.databasePath()));
    QCOMPARE(AppDatabase::instance().databasePath(), QDir::toNativeSeparators(m_home.databasePath()));
}

void DatabaseTest::lowerFoldsCyrillic()
{
    DatabaseConnection connection;
    SQLite::Database& db = connection.database(0, m_home.databasePath());
    QCOMPARE(QString::fromStdString(db.execAndGet("SELECT lower('УСЛУГИ Ёлка ABC')").getString()),
             QStringLiteral("услуги ёлка abc"));
    QVERIFY(db.execAndGet("SELECT lower(NULL)").isNull());
    // Every letter of the Cyrillic block and texts outside it fold as Qt folds them.
    QString cyrillic;
    for (char16_t c = 0x0400; c <= 0x04FF; ++c)
        cyrillic += QChar(c);
    const QStringList texts{cyrillic,
                            QStringLiteral("ÄÖÜ Straße"),
                            QStringLiteral("ΑΒΓ ДОМ"),
                            QStringLiteral("🚀 Ракета"),
                            QStringLiteral("Ш"),
                            QStringLiteral("")};
    for (const QString& text : texts) {
        SQLite::Statement query(db, "SELECT lower(?)");
        query.bind(1, text.toStdString());
        QVERIFY(query.executeStep());
        QCOMPARE(QString::fromStdString(query.getColumn(0).getString()), text.toLower());
    }
}

void DatabaseTest::countAndFirstIntValue()
{
    DatabaseConnection connection;
    SQLite::Database& db = connection.database(0, m_home.databasePath());
    db.exec("DELETE FROM recurring_operations");
    QCOMPARE(SqlRows::_count(db, "recurring_operations"), 0);
    QCOMPARE(SqlRows::_count(db, "currencies"), 3);

    const std::pair<const char*, std::optional<qint64>> cases[] = {
        {"SELECT 42", 42},   {"SELECT -2.9", -2},          {"SELECT NULL", std::nullopt},
        {"SELECT '17'", 17}, {"SELECT 'x'", std::nullopt}, {"SELECT 1 WHERE 0", std::nullopt},
    };
    for (const auto& [sql, expected] : cases) {
        SQLite::Statement query(db, sql);
        QCOMPARE(SqlRows::_firstIntValue(query), expected);
    }
    QCOMPARE(SqlRows::_dateString(QDate(2024, 3, 7)), QStringLiteral("2024-03-07"));
    QCOMPARE(SqlRows::_dateString(QDate(987, 12, 31)), QStringLiteral("987-12-31"));
}

void DatabaseTest::exitWithQueriesQueued()
{
    // The last test leaves work queued: the process must still end cleanly, the queue dropped
    // and the connection closed on the worker when the application object goes away.
    for (int i = 0; i < 500; ++i)
        AppDatabase::instance().setSetting(QStringLiteral("key%1").arg(i), QStringLiteral("value"));
}

BREVINK_TEST_MAIN(DatabaseTest, QCoreApplication)
#include "tst_database.moc"
