#include "RecurringTable.h"

#include "data/SqlRows.h"
#include "models/RecurringSchedule.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace {
// The eight written columns, in the order of the insert and the update.
QList<QVariant> storedValues(const NewRecurringOperationData& data, const Currency& base)
{
    const QString description = data.description.trimmed();
    return {toStorage(data.kind),
            data.amount,
            description.isEmpty() ? QVariant() : QVariant(description),
            RecurringSchedule::clampedDay(data.dayOfMonth),
            data.isActive ? 1 : 0,
            data.projectId,
            data.categoryId,
            data.currencyCode == base.code ? QVariant() : QVariant(data.currencyCode)};
}
} // namespace

QList<RecurringOperation> RecurringTable::select(SQLite::Database& db, const Currency& base)
{
    SQLite::Statement query(db,
                            "SELECT r.id, r.operation_type, r.amount, r.description, r.day_of_month, r.is_active, "
                            "r.project_id, p.name AS project_name, r.category_id, cat.name AS category_name, "
                            "COALESCE(r.currency_code, ?) AS currency_code, COALESCE(c.symbol, ?) AS currency_symbol "
                            "FROM recurring_operations r "
                            "JOIN projects p ON p.id = r.project_id "
                            "JOIN categories cat ON cat.id = r.category_id "
                            "LEFT JOIN currencies c ON c.code = r.currency_code "
                            "ORDER BY r.is_active DESC, r.day_of_month ASC, r.id DESC");
    SqlRows::bindAll(query, {base.code, base.symbol});
    return SqlRows::readRecords<RecurringOperation>(query);
}

qint64 RecurringTable::insert(SQLite::Database& db, const NewRecurringOperationData& data, const Currency& base)
{
    SQLite::Statement query(db, "INSERT INTO recurring_operations (operation_type, amount, description, day_of_month, "
                                "is_active, project_id, category_id, currency_code) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    SqlRows::bindList(query, storedValues(data, base));
    query.exec();
    return db.getLastInsertRowid();
}

int RecurringTable::update(SQLite::Database& db, qint64 id, const NewRecurringOperationData& data, const Currency& base)
{
    SQLite::Statement query(db, "UPDATE recurring_operations SET operation_type = ?, amount = ?, description = ?, "
                                "day_of_month = ?, is_active = ?, project_id = ?, category_id = ?, currency_code = ? "
                                "WHERE id = ?");
    QList<QVariant> values = storedValues(data, base);
    values << id;
    SqlRows::bindList(query, values);
    return query.exec();
}

int RecurringTable::remove(SQLite::Database& db, qint64 id)
{
    SQLite::Statement query(db, "DELETE FROM recurring_operations WHERE id = ?");
    SqlRows::bindAll(query, {id});
    return query.exec();
}
