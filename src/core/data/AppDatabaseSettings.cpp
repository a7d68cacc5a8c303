// AppDatabase: the settings operations.

#include "data/AppDatabase.h"

#include "data/AppDatabaseRun.h"
#include "data/tables/OwnDetailsTable.h"
#include "data/tables/SettingsTable.h"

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

QFuture<OwnDetails> AppDatabase::getOwnDetails()
{
    return _run([](SQLite::Database& db) { return OwnDetailsTable::read(db); });
}

QFuture<void> AppDatabase::saveOwnDetails(const OwnDetails& details)
{
    return _run([details](SQLite::Database& db) { OwnDetailsTable::write(db, details); });
}
