#include "LedgerRows.h"

#include "async/AppError.h"
#include "data/SqlRows.h"
#include "models/RowReader.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <cmath>
#include <limits>

double LedgerRows::amount(qint64 id, const QVariant& stored)
{
    const int type = stored.typeId();
    const bool number = type == QMetaType::LongLong || type == QMetaType::Int || type == QMetaType::Double;
    if (!number || !std::isfinite(stored.toDouble()))
        fail(id, QStringLiteral("amount"));
    return stored.toDouble();
}

QDate LedgerRows::date(qint64 id, const QVariant& stored)
{
    // Read as the records read it, so a row that the lists show is never refused here.
    const QDate date = stored.typeId() == QMetaType::QString ? RowReader::parseDate(stored.toString()) : QDate();
    if (!date.isValid())
        fail(id, QStringLiteral("operation_date"));
    return date;
}

void LedgerRows::requireDatedRows(SQLite::Database& db)
{
    // Stored dates start with a digit: numbers sort before every text, anything else after the
    // digits. Two seeks in the date index; one query with OR would scan the table.
    for (const char* sql : {"SELECT id FROM operations WHERE operation_date < '0' ORDER BY operation_date LIMIT 1",
                            "SELECT id FROM operations WHERE operation_date >= ':' ORDER BY operation_date LIMIT 1"}) {
        SQLite::Statement query(db, sql);
        if (const std::optional<qint64> id = SqlRows::_firstIntValue(query))
            fail(*id, QStringLiteral("operation_date"));
    }
}

void LedgerRows::requireFiniteAmounts(SQLite::Database& db)
{
    // Text and blobs sort after every number, NULL before; an infinity beyond the largest double.
    // The largest double is bound, not written in the SQL: SQLite reads a number's text in long
    // double, which on Windows has a double's precision outside the main thread (and always in an
    // MSVC build), and there the text of the largest double reads as infinity.
    SQLite::Statement query(db, "SELECT MIN(id) FROM ("
                                "SELECT id FROM operations WHERE amount IS NULL "
                                "UNION ALL SELECT id FROM operations WHERE amount >= '' "
                                "UNION ALL SELECT id FROM operations WHERE amount > ?1 "
                                "UNION ALL SELECT id FROM operations WHERE amount < ?2)");
    const double largest = std::numeric_limits<double>::max();
    SqlRows::bindAll(query, {largest, -largest});
    if (const std::optional<qint64> id = SqlRows::_firstIntValue(query))
        fail(*id, QStringLiteral("amount"));
}

void LedgerRows::fail(qint64 id, const QString& column)
{
    throw AppError(QStringLiteral("Некорректные данные в базе: операция №%1, поле %2").arg(id).arg(column));
}
