#include "DatabaseSchema.h"

#include "data/Clock.h"
#include "data/SettingKeys.h"
#include "data/SqlRows.h"
#include "data/tables/CurrencyTable.h"
#include "data/tables/ExampleSeed.h"
#include "data/tables/OperationRatesTable.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <algorithm>

namespace {

const char* const createStatements[] = {
    "CREATE TABLE IF NOT EXISTS projects ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "name TEXT NOT NULL UNIQUE, "
    "description TEXT, "
    "is_active INTEGER NOT NULL DEFAULT 1, "
    "created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP)",

    "CREATE TABLE IF NOT EXISTS categories ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "name TEXT NOT NULL, "
    "operation_type TEXT NOT NULL, "
    "icon TEXT, "
    "created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP)",

    "CREATE TABLE IF NOT EXISTS currencies ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "code TEXT NOT NULL UNIQUE, "
    "name TEXT NOT NULL, "
    "symbol TEXT NOT NULL, "
    "rate_to_base REAL NOT NULL DEFAULT 1.0, "
    "is_active INTEGER NOT NULL DEFAULT 1, "
    "updated_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP)",

    "CREATE TABLE IF NOT EXISTS accounts ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "name TEXT NOT NULL, "
    "currency_code TEXT NOT NULL, "
    "initial_balance REAL NOT NULL DEFAULT 0.0, "
    "is_active INTEGER NOT NULL DEFAULT 1, "
    "FOREIGN KEY (currency_code) REFERENCES currencies (code))",

    "CREATE TABLE IF NOT EXISTS operations ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "operation_type TEXT NOT NULL, "
    "amount REAL NOT NULL, "
    "description TEXT, "
    "operation_date TEXT NOT NULL, "
    "created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP, "
    "project_id INTEGER NOT NULL REFERENCES projects(id), "
    "category_id INTEGER NOT NULL REFERENCES categories(id), "
    "payer_type TEXT, "
    "currency_code TEXT, "
    "account_id INTEGER REFERENCES accounts(id) ON DELETE SET NULL)",

    "CREATE TABLE IF NOT EXISTS recurring_operations ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "operation_type TEXT NOT NULL, "
    "amount REAL NOT NULL, "
    "description TEXT, "
    "day_of_month INTEGER NOT NULL, "
    "is_active INTEGER NOT NULL DEFAULT 1, "
    "project_id INTEGER NOT NULL REFERENCES projects(id), "
    "category_id INTEGER NOT NULL REFERENCES categories(id), "
    "currency_code TEXT)",

    "CREATE TABLE IF NOT EXISTS app_settings ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "key TEXT NOT NULL UNIQUE, "
    "value TEXT)",

    // Beside the operations, not in them: an operation in another currency keeps the rouble rate
    // of its day (OperationRatesTable). Version 6.
    "CREATE TABLE IF NOT EXISTS operation_rates ("
    "operation_id INTEGER PRIMARY KEY, "
    "rub_rate REAL NOT NULL)",

    // The primary document of an operation ("Документ": a payment's number, an act's), kept
    // beside it. Version 6.
    "CREATE TABLE IF NOT EXISTS operation_documents ("
    "operation_id INTEGER PRIMARY KEY, "
    "number TEXT NOT NULL)",

    // The clients invoices go to (Client). Version 6.
    "CREATE TABLE IF NOT EXISTS clients ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "name TEXT NOT NULL, "
    "inn TEXT NOT NULL DEFAULT '', "
    "kpp TEXT NOT NULL DEFAULT '', "
    "address TEXT NOT NULL DEFAULT '', "
    "bik TEXT NOT NULL DEFAULT '', "
    "account TEXT NOT NULL DEFAULT '', "
    "note TEXT NOT NULL DEFAULT '', "
    "created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP)",

    // Invoices to the clients (InvoicesTable): a number unique within the year of its date, and
    // the income operation that paid it. Version 7.
    "CREATE TABLE IF NOT EXISTS invoices ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "number INTEGER NOT NULL, "
    "invoice_date TEXT NOT NULL, "
    "client_id INTEGER NOT NULL REFERENCES clients(id), "
    "due_date TEXT, "
    "operation_id INTEGER, "
    "created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP)",

    // An invoice's lines, in their order. Version 7.
    "CREATE TABLE IF NOT EXISTS invoice_lines ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "invoice_id INTEGER NOT NULL REFERENCES invoices(id), "
    "position INTEGER NOT NULL, "
    "description TEXT NOT NULL, "
    "quantity REAL NOT NULL, "
    "unit TEXT NOT NULL, "
    "price REAL NOT NULL)",

    // The client an operation came from or went to (OperationClientsTable). Version 8.
    "CREATE TABLE IF NOT EXISTS operation_clients ("
    "operation_id INTEGER PRIMARY KEY, "
    "client_id INTEGER NOT NULL REFERENCES clients(id))",
};

struct SettingSeed
{
    const QString& key;
    const char* value;
};

const SettingSeed seedSettings[] = {
    {SettingKeys::baseCurrency, "RUB"},        {SettingKeys::taxRegime, "none"},
    {SettingKeys::npdBonusRemaining, "10000"}, {SettingKeys::ipInsuranceFixed, "53658"},
    {SettingKeys::npdLimit, "2400000"},        {SettingKeys::usnLimit, "265800000"},
};

const char* const rubleColumns = "(code, name, symbol, rate_to_base, is_active) VALUES (?, ?, ?, ?, ?)";

qint64 insert(SQLite::Database& db, const std::string& sql, std::initializer_list<QVariant> values)
{
    SQLite::Statement query(db, sql);
    SqlRows::bindAll(query, values);
    query.exec();
    return db.getLastInsertRowid();
}

void insertRuble(SQLite::Database& db, const char* verb)
{
    insert(db, std::string(verb) + " INTO currencies " + rubleColumns,
           {QStringLiteral("RUB"), QStringLiteral("Российский рубль"), QStringLiteral("₽"), 1.0, 1});
}

void insertSettings(SQLite::Database& db, const char* verb)
{
    for (const SettingSeed& setting : seedSettings)
        insert(db, std::string(verb) + " INTO app_settings (key, value) VALUES (?, ?)",
               {setting.key, QString::fromLatin1(setting.value)});
}

} // namespace

void DatabaseSchema::migrate(SQLite::Database& db)
{
    const int version = db.execAndGet("PRAGMA user_version").getInt();
    if (version != SCHEMA_VERSION) { // a current file is used as it is, even with tables missing
        SQLite::Transaction transaction(db);
        if (version == 0) {
            _createSchema(db);
            _seed(db);
        } else if (version < SCHEMA_VERSION) {
            _upgradeSchema(db);
        } // a newer file only gets its version number set back
        db.exec("PRAGMA user_version = " + std::to_string(SCHEMA_VERSION));
        transaction.commit();
    }
    if (version <= SCHEMA_VERSION) // a newer file's layout is not ours to extend
        _ensureIndexes(db);
}

const QList<DatabaseSchema::RetiredIndex>& DatabaseSchema::retiredIndexes()
{
    // The date alone: the listing's index below begins with it and serves all it served.
    static const QList<RetiredIndex> indexes{
        {"idx_operations_date", "CREATE INDEX idx_operations_date ON operations (operation_date)"},
    };
    return indexes;
}

void DatabaseSchema::_ensureIndexes(SQLite::Database& db)
{
    // Every listing of the ledger (all of it, a month, a year, a search, the newest few) reads the
    // first index alone: it holds every column a listed row shows, in date order, so a ledger
    // written out of date order (an imported archive) lists as fast as one written day by day,
    // instead of reading a page of the table for each row.
    // The all-time sums (per account, kind and currency) and an account's balance read the
    // second, which holds every column they need; the third finds a damaged amount without
    // reading every row. The fourth holds what the sums by day (or month) read, in date order,
    // so that summing ten years does not read the rows themselves.
    if (db.tableExists("operations")) {
        for (const RetiredIndex& retired : retiredIndexes())
            db.exec(std::string("DROP INDEX IF EXISTS ") + retired.name);
        db.exec("CREATE INDEX IF NOT EXISTS idx_operations_listing ON operations (operation_date, id, "
                "operation_type, amount, description, project_id, category_id, currency_code, payer_type, "
                "account_id)");
        db.exec("CREATE INDEX IF NOT EXISTS idx_operations_sums ON operations "
                "(account_id, operation_type, currency_code, amount)");
        db.exec("CREATE INDEX IF NOT EXISTS idx_operations_amount ON operations (amount)");
        db.exec("CREATE INDEX IF NOT EXISTS idx_operations_days ON operations "
                "(operation_date, operation_type, currency_code, amount)");
    }
    // One number per year: the year is the first four characters of the invoice's date.
    if (db.tableExists("invoices"))
        db.exec("CREATE UNIQUE INDEX IF NOT EXISTS idx_invoices_number ON invoices "
                "(substr(invoice_date, 1, 4), number)");
    if (db.tableExists("invoice_lines"))
        db.exec("CREATE INDEX IF NOT EXISTS idx_invoice_lines_invoice ON invoice_lines (invoice_id, position)");
}

void DatabaseSchema::_createSchema(SQLite::Database& db)
{
    for (const char* statement : createStatements)
        db.exec(statement);
}

void DatabaseSchema::_upgradeSchema(SQLite::Database& db)
{
    _ensureSchema(db);
    // Operations stored before they kept their rate take the one their currency has now.
    OperationRatesTable::fillMissing(db, CurrencyTable::baseCurrency(db));
}

void DatabaseSchema::_ensureSchema(SQLite::Database& db)
{
    _createSchema(db);
    for (const AddedColumn& added : addedColumns())
        _addColumnIfMissing(db, added.table, added.column, added.type);
    _ensureSeedData(db);
}

const QList<DatabaseSchema::AddedColumn>& DatabaseSchema::addedColumns()
{
    static const QList<AddedColumn> columns{
        {"operations", "currency_code", "TEXT"},
        {"operations", "payer_type", "TEXT"},
        {"operations", "account_id", "INTEGER"},
        {"recurring_operations", "currency_code", "TEXT"},
        {"projects", "is_active", "INTEGER NOT NULL DEFAULT 1"},
    };
    return columns;
}

void DatabaseSchema::_addColumnIfMissing(SQLite::Database& db, const char* table, const char* column, const char* type)
{
    SQLite::Statement info(db, std::string("PRAGMA table_info(") + table + ")");
    while (info.executeStep()) {
        if (info.getColumn("name").getString() == column)
            return;
    }
    db.exec(std::string("ALTER TABLE ") + table + " ADD COLUMN " + column + " " + type);
}

std::optional<QString> DatabaseSchema::seedText(const QString& key)
{
    for (const SettingSeed& setting : seedSettings) {
        if (setting.key == key)
            return QString::fromLatin1(setting.value);
    }
    return std::nullopt;
}

void DatabaseSchema::_seed(SQLite::Database& db)
{

    const qint64 project = insert(db, "INSERT INTO projects (name, description, is_active) VALUES (?, ?, ?)",
                                  {QStringLiteral("Основной проект"), QStringLiteral("Проект по умолчанию"), 1});
    const char* categorySql = "INSERT INTO categories (name, operation_type, icon) VALUES (?, ?, ?)";
    const qint64 income =
        insert(db, categorySql, {QStringLiteral("Услуги"), QStringLiteral("INCOME"), QStringLiteral("work")});
    const qint64 expense = insert(
        db, categorySql, {QStringLiteral("Рабочие расходы"), QStringLiteral("EXPENSE"), QStringLiteral("receipt")});

    insertRuble(db, "INSERT");
    const char* currencySql =
        "INSERT INTO currencies (code, name, symbol, rate_to_base, is_active) VALUES (?, ?, ?, ?, ?)";
    insert(db, currencySql, {QStringLiteral("USD"), QStringLiteral("Доллар США"), QStringLiteral("$"), 90.0, 1});
    insert(db, currencySql, {QStringLiteral("EUR"), QStringLiteral("Евро"), QStringLiteral("€"), 98.0, 1});

    ExampleSeed::insert(db, Clock::now().date(), project, income, expense);

    insertSettings(db, "INSERT");
    // A new ledger is backed up from its first day; a file from before keeps its own choice (no
    // value there is "off"), so this is not among the settings an upgrade adds.
    insert(db, "INSERT INTO app_settings (key, value) VALUES (?, ?)", {SettingKeys::autoBackup, QStringLiteral("1")});
}

void DatabaseSchema::_ensureSeedData(SQLite::Database& db)
{
    if (SqlRows::_count(db, "projects") == 0) {
        _seed(db);
        return;
    }
    insertSettings(db, "INSERT OR IGNORE");
    insertRuble(db, "INSERT OR IGNORE");
}
