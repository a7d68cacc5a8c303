#include "SettingsTable.h"

#include "data/SqlRows.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <cmath>

std::optional<QString> SettingsTable::get(SQLite::Database& db, const QString& key)
{
    SQLite::Statement query(db, "SELECT value FROM app_settings WHERE key = ? LIMIT 1");
    SqlRows::bindAll(query, {key});
    if (!query.executeStep() || query.getColumn(0).isNull())
        return std::nullopt;
    // By byte length: a value may hold a NUL character.
    const SQLite::Column value = query.getColumn(0);
    return QString::fromUtf8(value.getText(), value.getBytes());
}

void SettingsTable::set(SQLite::Database& db, const QString& key, const QString& value)
{
    SQLite::Statement query(db, "INSERT OR REPLACE INTO app_settings (key, value) VALUES (?, ?)");
    SqlRows::bindAll(query, {key, value});
    query.exec();
}

double SettingsTable::doubleSetting(SQLite::Database& db, const QString& key, double defaultValue)
{
    bool ok = false;
    const double value = get(db, key).value_or(QString()).toDouble(&ok);
    return ok && std::isfinite(value) ? value : defaultValue; // "inf" and "nan" parse, but are no amounts
}
