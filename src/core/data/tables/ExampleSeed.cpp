#include "ExampleSeed.h"

#include "data/SettingKeys.h"
#include "data/SqlRows.h"
#include "data/tables/OperationTable.h"
#include "data/tables/SettingsTable.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

namespace {
// A new file's rows take the first identifiers, which are never given again (AUTOINCREMENT), so an
// identifier and the seeded values together name an example exactly.
constexpr qint64 incomeId = 1;
constexpr qint64 expenseId = 2;
constexpr qint64 templateId = 1;

// A file seeded before the seed kept its rows: the operations still as seeded as far as can be
// told (the same values, project and categories, the expense dated the day before the income).
const char* const unchangedOperations =
    "SELECT id FROM operations o WHERE currency_code IS NULL AND payer_type IS NULL AND account_id IS NULL AND "
    "project_id = 1 AND ("
    "(id = ?1 AND operation_type = 'INCOME' AND amount = 42000 AND description = 'Оплата проекта' AND "
    "category_id = 1) OR "
    "(id = ?2 AND operation_type = 'EXPENSE' AND amount = 3490 AND description = 'Подписки' AND category_id = 2 AND "
    "NOT EXISTS (SELECT 1 FROM operations i WHERE i.id = ?1 AND i.operation_date <> "
    "date(o.operation_date, '+1 day'))))";

const char* const unchangedTemplates =
    "SELECT id FROM recurring_operations WHERE id = ? AND operation_type = 'EXPENSE' AND amount = 1200 AND "
    "description = 'Сервисы' AND is_active = 1 AND currency_code IS NULL AND project_id = 1 AND category_id = 2";

// Every stored column of a seeded row but its creation time, as compact JSON: a row with any
// other value (a date, a project, a day of the month changed) is the user's.
QString fingerprint(QVariantMap row)
{
    row.remove(QStringLiteral("created_at"));
    return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(row)).toJson(QJsonDocument::Compact));
}

QString operationKey(qint64 id)
{
    return QStringLiteral("operation %1").arg(id);
}

QString templateKey(qint64 id)
{
    return QStringLiteral("template %1").arg(id);
}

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

// The rows as seeded, kept when the file was made; nothing for a file made before they were.
std::optional<QJsonObject> seededRows(SQLite::Database& db)
{
    const std::optional<QString> json = SettingsTable::get(db, SettingKeys::exampleRows);
    const QJsonDocument document = QJsonDocument::fromJson(json.value_or(QString()).toUtf8());
    if (!json || !document.isObject())
        return std::nullopt;
    return document.object();
}

QList<qint64> unchangedOperationIds(SQLite::Database& db)
{
    const std::optional<QJsonObject> seeded = seededRows(db);
    if (!seeded)
        return unchangedIds(db, unchangedOperations, {incomeId, expenseId});
    QList<qint64> ids;
    for (const qint64 id : {incomeId, expenseId}) {
        const QVariantMap row = OperationTable::stored(db, id);
        if (!row.isEmpty() && fingerprint(row) == seeded->value(operationKey(id)).toString())
            ids << id;
    }
    return ids;
}

QList<qint64> unchangedTemplateIds(SQLite::Database& db)
{
    const std::optional<QJsonObject> seeded = seededRows(db);
    if (!seeded)
        return unchangedIds(db, unchangedTemplates, {templateId});
    const QVariantMap row = storedTemplate(db, templateId);
    if (!row.isEmpty() && fingerprint(row) == seeded->value(templateKey(templateId)).toString())
        return {templateId};
    return {};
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
    const QJsonObject seeded{{operationKey(incomeId), fingerprint(OperationTable::stored(db, incomeId))},
                             {operationKey(expenseId), fingerprint(OperationTable::stored(db, expenseId))},
                             {templateKey(templateId), fingerprint(storedTemplate(db, templateId))}};
    SettingsTable::set(db, SettingKeys::exampleRows,
                       QString::fromUtf8(QJsonDocument(seeded).toJson(QJsonDocument::Compact)));
}

bool ExampleSeed::isOffered(SQLite::Database& db)
{
    if (SettingsTable::get(db, SettingKeys::examplesKept) == QStringLiteral("1"))
        return false;
    return !unchangedOperationIds(db).isEmpty();
}

ExampleSeed::Removed ExampleSeed::remove(SQLite::Database& db)
{
    SQLite::Transaction transaction(db);
    Removed removed;
    for (const qint64 id : unchangedOperationIds(db)) {
        removed.operations << OperationTable::stored(db, id);
        exec(db, "DELETE FROM operations WHERE id = ?", {id});
    }
    for (const qint64 id : unchangedTemplateIds(db)) {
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
