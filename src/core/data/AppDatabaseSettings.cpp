// AppDatabase: the settings operations.

#include "AppDatabase.h"

#include "AppDatabaseRun.h"
#include "SettingsTable.h"

QFuture<std::optional<QString>> AppDatabase::getSetting(const QString& key)
{
    return _run([key](SQLite::Database& db) { return SettingsTable::get(db, key); });
}

QFuture<void> AppDatabase::setSetting(const QString& key, const QString& value)
{
    return _run([key, value](SQLite::Database& db) { SettingsTable::set(db, key, value); });
}

QFuture<double> AppDatabase::_doubleSetting(const QString& key, double defaultValue)
{
    return _run(
        [key, defaultValue](SQLite::Database& db) { return SettingsTable::doubleSetting(db, key, defaultValue); });
}
