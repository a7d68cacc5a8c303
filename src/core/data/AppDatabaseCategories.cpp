// AppDatabase: categories.

#include "data/AppDatabase.h"

#include "data/AppDatabaseRun.h"
#include "data/SqlRows.h"

#include <SQLiteCpp/Statement.h>

QFuture<QList<Category>> AppDatabase::getAllCategories()
{
    return _run([](SQLite::Database& db) {
        SQLite::Statement query(db, "SELECT * FROM categories ORDER BY operation_type ASC, name ASC");
        return SqlRows::readRecords<Category>(query);
    });
}

QFuture<QList<Category>> AppDatabase::getCategories(OperationKind kind)
{
    return _run([kind](SQLite::Database& db) {
        SQLite::Statement query(db, "SELECT * FROM categories WHERE operation_type = ? ORDER BY name ASC");
        SqlRows::bindAll(query, {toStorage(kind)});
        return SqlRows::readRecords<Category>(query);
    });
}

QFuture<qint64> AppDatabase::addCategory(const CategoryInput& input)
{
    return _run([input](SQLite::Database& db) -> qint64 {
        SQLite::Statement query(db, "INSERT INTO categories (name, operation_type, icon) VALUES (?, ?, NULL)");
        SqlRows::bindAll(query, {input.name.trimmed(), toStorage(input.kind)});
        query.exec();
        return db.getLastInsertRowid();
    });
}

QFuture<int> AppDatabase::updateCategory(qint64 id, const CategoryInput& input)
{
    return _run([id, input](SQLite::Database& db) {
        SQLite::Statement query(db, "UPDATE categories SET name = ?, operation_type = ?, icon = NULL WHERE id = ?");
        SqlRows::bindAll(query, {input.name.trimmed(), toStorage(input.kind), id});
        return query.exec();
    });
}

QFuture<int> AppDatabase::deleteCategory(qint64 id)
{
    return _run([id](SQLite::Database& db) {
        SQLite::Statement uses(db, "SELECT (SELECT COUNT(*) FROM operations WHERE category_id = ?1)"
                                   " + (SELECT COUNT(*) FROM recurring_operations WHERE category_id = ?1)");
        SqlRows::bindAll(uses, {id});
        if (SqlRows::_firstIntValue(uses).value_or(0) > 0)
            throw AppError(QStringLiteral("Категория используется в операциях"));
        SQLite::Statement remove(db, "DELETE FROM categories WHERE id = ?");
        SqlRows::bindAll(remove, {id});
        return remove.exec();
    });
}
