#include "SqlRows.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <cmath>
#include <sqlite3.h>

void SqlRows::bindAll(SQLite::Statement& query, std::initializer_list<QVariant> values)
{
    int index = 1;
    for (const QVariant& value : values)
        bind(query, index++, value);
}

void SqlRows::bindList(SQLite::Statement& query, const QList<QVariant>& values)
{
    for (int i = 0; i < values.size(); ++i)
        bind(query, i + 1, values[i]);
}

void SqlRows::bind(SQLite::Statement& query, int index, const QVariant& value)
{
    if (value.isNull()) {
        query.bind(index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
        query.bind(index, static_cast<int64_t>(value.toLongLong()));
        break;
    case QMetaType::Double:
        query.bind(index, value.toDouble());
        break;
    default:
        query.bind(index, value.toString().toStdString());
        break;
    }
}

QVariant SqlRows::value(const SQLite::Statement& query, int index)
{
    const SQLite::Column column = query.getColumn(index);
    switch (column.getType()) {
    case SQLITE_INTEGER:
        return static_cast<qint64>(column.getInt64());
    case SQLITE_FLOAT:
        return column.getDouble();
    case SQLITE_TEXT:
        return QString::fromUtf8(column.getText(), column.getBytes());
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(column.getBlob()), column.getBytes());
    default:
        return {}; // NULL
    }
}

QVariantMap SqlRows::toMap(const SQLite::Statement& query)
{
    QVariantMap row;
    for (int i = 0; i < query.getColumnCount(); ++i)
        row.insert(QString::fromUtf8(query.getColumnName(i)), value(query, i));
    return row;
}

QList<QVariantMap> SqlRows::readAll(SQLite::Statement& query)
{
    QList<QVariantMap> rows;
    while (query.executeStep())
        rows.append(toMap(query));
    return rows;
}

std::optional<qint64> SqlRows::_firstIntValue(SQLite::Statement& query)
{
    if (!query.executeStep() || query.getColumnCount() == 0)
        return std::nullopt;
    const SQLite::Column column = query.getColumn(0);
    switch (column.getType()) {
    case SQLITE_INTEGER:
        return column.getInt64();
    case SQLITE_FLOAT:
        return static_cast<qint64>(std::trunc(column.getDouble()));
    case SQLITE_TEXT: {
        bool ok = false;
        const qint64 value = QString::fromUtf8(column.getText()).trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(value) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

qint64 SqlRows::_count(SQLite::Database& db, const char* table)
{
    SQLite::Statement query(db, std::string("SELECT COUNT(*) FROM ") + table);
    return _firstIntValue(query).value_or(0);
}

QString SqlRows::_dateString(const QDate& date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.year())
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}
