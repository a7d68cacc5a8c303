#include "ExampleSeed.h"

#include "OperationTable.h"
#include "SettingKeys.h"
#include "SettingsTable.h"
#include "SqlRows.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

namespace {
// A new file's rows take the first identifiers, which are never given again (AUTOINCREMENT), so an
// identifier and the seeded values together name an example exactly.
constexpr qint64 incomeId = 1;
constexpr qint64 expenseId = 2;
constexpr qint64 templateId = 1;

// The operations still as seeded: the same values, the expense dated the day before the income.
const char* const unchangedOperations =
    "SELECT id FROM operations o WHERE currency_code IS NULL AND payer_type IS NULL AND account_id IS NULL AND ("
    "(id = ?1 AND operation_type = 'INCOME' AND amount = 42000 AND description = 'Оплата проекта') OR "
    "(id = ?2 AND operation_type = 'EXPENSE' AND amount = 3490 AND description = 'Подписки' AND "
    "NOT EXISTS (SELECT 1 FROM operations i WHERE i.id = ?1 AND i.operation_date <> "
    "date(o.operation_date, '+1 day'))))";

const char* const unchangedTemplates =
    "SELECT id FROM recurring_operations WHERE id = ? AND operation_type = 'EXPENSE' AND amount = 1200 AND "
    "description = 'Сервисы' AND is_active = 1 AND currency_code IS NULL";

QList<qint64> unchangedIds(SQLite::Database& db, const char* sql, std::initializer_list<QVariant> ids)
{
    SQLite::Statement query(db, sql);
    SqlRows::bindAll(query, ids);
    QList<qint64> found;
    while (query.executeStep())
        found << query.getColumn(0).getInt64();
    return found;
}

QVariantMap storedTemplate(SQLite::Database& db, qint64 id)
{
    SQLite::Statement query(db, "SELECT * FROM recurring_operations WHERE id = ?");
    SqlRows::bindAll(query, {id});
    return query.executeStep() ? SqlRows::toMap(query) : QVariantMap();
}

void restoreTemplate(SQLite::Database& db, const QVariantMap& row)
{
    // The columns are the table's own names, never taken from the map's keys.
    static const QStringList columns{
        QStringLiteral("id"),          QStringLiteral("operation_type"), QStringLiteral("amount"),
        QStringLiteral("description"), QStringLiteral("day_of_month"),   QStringLiteral("is_active"),
        QStringLiteral("project_id"),  QStringLiteral("category_id"),    QStringLiteral("currency_code")};
    SQLite::Statement query(db, "INSERT INTO recurring_operations (id, operation_type, amount, description, "
                                "day_of_month, is_active, project_id, category_id, currency_code) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (int i = 0; i < columns.size(); ++i)
        SqlRows::bind(query, i + 1, row.value(columns[i]));
    query.exec();
}

void exec(SQLite::Database& db, const char* sql, std::initializer_list<QVariant> values)
{
    SQLite::Statement query(db, sql);
    SqlRows::bindAll(query, values);
    query.exec();
}
} // namespace

void ExampleSeed::insert(SQLite::Database& db, QDate today, qint64 project, qint64 incomeCategory,
                         qint64 expenseCategory)
{
    const char* operationSql = "INSERT INTO operations (operation_type, amount, description, operation_date, "
                               "project_id, category_id, currency_code) VALUES (?, ?, ?, ?, ?, ?, NULL)";
    exec(db, operationSql,
         {QStringLiteral("INCOME"), 42000.0, QStringLiteral("Оплата проекта"), SqlRows::_dateString(today), project,
          incomeCategory});
    exec(db, operationSql,
         {QStringLiteral("EXPENSE"), 3490.0, QStringLiteral("Подписки"), SqlRows::_dateString(today.addDays(-1)),
          project, expenseCategory});
    const int dueDay = std::clamp(today.day() + 3, 1, 28);
    exec(db,
         "INSERT INTO recurring_operations (operation_type, amount, description, day_of_month, is_active, "
         "project_id, category_id, currency_code) VALUES (?, ?, ?, ?, ?, ?, ?, NULL)",
         {QStringLiteral("EXPENSE"), 1200.0, QStringLiteral("Сервисы"), dueDay, 1, project, expenseCategory});
}

bool ExampleSeed::isOffered(SQLite::Database& db)
{
    if (SettingsTable::get(db, SettingKeys::examplesKept) == QStringLiteral("1"))
        return false;
    return !unchangedIds(db, unchangedOperations, {incomeId, expenseId}).isEmpty();
}

ExampleSeed::Removed ExampleSeed::remove(SQLite::Database& db)
{
    SQLite::Transaction transaction(db);
    Removed removed;
    for (const qint64 id : unchangedIds(db, unchangedOperations, {incomeId, expenseId})) {
        removed.operations << OperationTable::stored(db, id);
        exec(db, "DELETE FROM operations WHERE id = ?", {id});
    }
    for (const qint64 id : unchangedIds(db, unchangedTemplates, {templateId})) {
        removed.templates << storedTemplate(db, id);
        exec(db, "DELETE FROM recurring_operations WHERE id = ?", {id});
    }
    transaction.commit();
    return removed;
}

void ExampleSeed::restore(SQLite::Database& db, const Removed& removed)
{
    SQLite::Transaction transaction(db);
    for (const QVariantMap& row : removed.operations)
        OperationTable::restore(db, row);
    for (const QVariantMap& row : removed.templates)
        restoreTemplate(db, row);
    transaction.commit();
}

void ExampleSeed::keep(SQLite::Database& db)
{
    SettingsTable::set(db, SettingKeys::examplesKept, QStringLiteral("1"));
}
