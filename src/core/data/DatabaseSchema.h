#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace SQLite {
class Database;
}

// Creates, upgrades and seeds the schema of brevink.db. Runs on the database worker only.
class DatabaseSchema
{
public:
    static constexpr int SCHEMA_VERSION = 8;

    // A column that files of an older version may lack: the upgrade adds it.
    struct AddedColumn
    {
        const char* table;
        const char* column;
        const char* type;
    };
    static const QList<AddedColumn>& addedColumns();

    // Brings a freshly opened file to SCHEMA_VERSION: creation on version 0, upgrade on an
    // older version, nothing but the version number on a newer one. Whatever runs shares one
    // transaction with the new version number; on failure nothing of it is kept.
    static void migrate(SQLite::Database& db);

    static void _createSchema(SQLite::Database& db);
    static void _upgradeSchema(SQLite::Database& db);
    static void _ensureSchema(SQLite::Database& db);
    // `table`, `column` and `type` are fixed texts of the program, never user input.
    static void _addColumnIfMissing(SQLite::Database& db, const char* table, const char* column, const char* type);
    static void _seed(SQLite::Database& db);
    // The text the seed writes for `key`, if it writes one: a setting still holding it was never
    // saved by the user.
    static std::optional<QString> seedText(const QString& key);
    static void _ensureSeedData(SQLite::Database& db);
    // The indexes that measured queries need; the tables keep their columns.
    static void _ensureIndexes(SQLite::Database& db);

    // An index an earlier version made and this one drops when it opens the file: a copy taken
    // by that version still restores.
    struct RetiredIndex
    {
        const char* name;
        const char* sql;
    };
    static const QList<RetiredIndex>& retiredIndexes();
};
