#pragma once

#include <QString>
#include <optional>

namespace SQLite {
class Database;
}

// Reads and writes of app_settings on the worker's connection.
class SettingsTable
{
public:
    // None when there is no row or its value is NULL.
    static std::optional<QString> get(SQLite::Database& db, const QString& key);
    // One row per key: an existing row is replaced as a whole.
    static void set(SQLite::Database& db, const QString& key, const QString& value);
    // The stored number, or `defaultValue` when the setting is missing or not a finite number.
    static double doubleSetting(SQLite::Database& db, const QString& key, double defaultValue);
};
