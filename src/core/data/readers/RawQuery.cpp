#include "RawQuery.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

#include <memory>

namespace {

void bind(sqlite3_stmt* statement, const QList<QVariant>& values)
{
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& value = values[i];
        if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong) {
            sqlite3_bind_int64(statement, i + 1, value.toLongLong());
        } else if (value.isNull()) {
            sqlite3_bind_null(statement, i + 1);
        } else {
            const QByteArray text = value.toString().toUtf8();
            sqlite3_bind_text(statement, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
    }
}

} // namespace

void RawQuery::each(SQLite::Database& db, const QString& sql, const QList<QVariant>& parameters,
                    const std::function<void(sqlite3_stmt*)>& read)
{
    until(db, sql, parameters, [&read](sqlite3_stmt* row) {
        read(row);
        return true;
    });
}

void RawQuery::until(SQLite::Database& db, const QString& sql, const QList<QVariant>& parameters,
                     const std::function<bool(sqlite3_stmt*)>& read)
{
    sqlite3* handle = db.getHandle();
    sqlite3_stmt* raw = nullptr;
    const QByteArray text = sql.toUtf8();
    int rc = sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &raw, nullptr);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owned(raw, &sqlite3_finalize);
    if (rc != SQLITE_OK)
        throw SQLite::Exception(handle, rc);
    bind(raw, parameters);
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        if (!read(raw))
            return;
    }
    if (rc != SQLITE_DONE)
        throw SQLite::Exception(handle, rc);
}
