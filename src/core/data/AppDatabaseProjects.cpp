// AppDatabase: projects.

#include "data/AppDatabase.h"

#include "data/AppDatabaseRun.h"
#include "data/SqlRows.h"

#include <SQLiteCpp/Statement.h>

namespace {
QList<Project> readProjects(SQLite::Database& db, const char* sql)
{
    SQLite::Statement query(db, sql);
    return SqlRows::readRecords<Project>(query);
}

QVariant descriptionOrNull(const QString& description)
{
    const QString trimmed = description.trimmed();
    return trimmed.isEmpty() ? QVariant() : QVariant(trimmed);
}
} // namespace

QFuture<QList<Project>> AppDatabase::getAllProjects()
{
    return _run([](SQLite::Database& db) {
        return readProjects(db, "SELECT * FROM projects ORDER BY is_active DESC, name ASC");
    });
}

QFuture<QList<Project>> AppDatabase::getProjects()
{
    return _run([](SQLite::Database& db) {
        return readProjects(db, "SELECT * FROM projects WHERE is_active = 1 ORDER BY name ASC");
    });
}

QFuture<qint64> AppDatabase::addProject(const ProjectInput& input)
{
    return _run([input](SQLite::Database& db) -> qint64 {
        SQLite::Statement query(db, "INSERT INTO projects (name, description, is_active) VALUES (?, ?, ?)");
        SqlRows::bindAll(query, {input.name.trimmed(), descriptionOrNull(input.description), input.isActive ? 1 : 0});
        query.exec();
        return db.getLastInsertRowid();
    });
}

QFuture<int> AppDatabase::updateProject(qint64 id, const ProjectInput& input)
{
    return _run([id, input](SQLite::Database& db) {
        SQLite::Statement query(db, "UPDATE projects SET name = ?, description = ?, is_active = ? WHERE id = ?");
        SqlRows::bindAll(query,
                         {input.name.trimmed(), descriptionOrNull(input.description), input.isActive ? 1 : 0, id});
        return query.exec();
    });
}

QFuture<int> AppDatabase::deleteProject(qint64 id)
{
    return _run([id](SQLite::Database& db) {
        SQLite::Statement query(db, "UPDATE projects SET is_active = 0 WHERE id = ?");
        SqlRows::bindAll(query, {id});
        return query.exec();
    });
}
