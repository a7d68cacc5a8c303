#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <initializer_list>
#include <optional>

namespace SQLite {
class Database;
class Statement;
} // namespace SQLite

// Small bridges between SQLiteCpp statements and the Qt values the records are built from.
class SqlRows
{
public:
    // Binds the values to the placeholders 1..n in order: an invalid QVariant binds NULL.
    static void bindAll(SQLite::Statement& query, std::initializer_list<QVariant> values);
    static void bind(SQLite::Statement& query, int index, const QVariant& value);
    static void bindList(SQLite::Statement& query, const QList<QVariant>& values);

    // One cell of the current row (NULL as an invalid QVariant).
    static QVariant value(const SQLite::Statement& query, int index);
    // The current row as a map from column name to value (NULL as an invalid QVariant).
    static QVariantMap toMap(const SQLite::Statement& query);
    // Steps through the remaining rows.
    static QList<QVariantMap> readAll(SQLite::Statement& query);
    // The remaining rows, each built into a record by its fromMap.
    template <typename Record> static QList<Record> readRecords(SQLite::Statement& query)
    {
        QList<Record> records;
        for (const QVariantMap& row : readAll(query))
            records.append(Record::fromMap(row));
        return records;
    }

    // First column of the first row as an integer; nothing for no row or NULL.
    static std::optional<qint64> _firstIntValue(SQLite::Statement& query);
    // Row count of a table. `table` must be a fixed name from the program, never user input.
    static qint64 _count(SQLite::Database& db, const char* table);

    // The stored date form: year unpadded, two-digit month and day ("2024-03-07").
    static QString _dateString(const QDate& date);
};
